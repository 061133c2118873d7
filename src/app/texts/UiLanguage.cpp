#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <atomic>

namespace {

std::atomic<UiLanguage> currentLanguage { UiLanguage::Russian };

// Owned by the application, so they go with it; a test's next application gets its own.
QPointer<QTranslator> programTexts;
QPointer<QTranslator> qtTexts;

void remove(QPointer<QTranslator>& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator.data();
}

void install(QPointer<QTranslator>& slot, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator))
        slot = translator;
    else
        delete translator;
}

} // namespace

namespace UiLanguages {

void set(UiLanguage language)
{
    currentLanguage.store(language);
    if (!QCoreApplication::instance())
        return;
    remove(programTexts);
    remove(qtTexts);
    switch (language) {
    case UiLanguage::Russian:
        install(qtTexts, QStringLiteral("qtbase_ru"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        break;
    case UiLanguage::English:
        // Built into the app library by qt_add_translations.
        install(programTexts, QStringLiteral("kommivoyazher_en"), QStringLiteral(":/i18n"));
        break;
    }
}

UiLanguage current() { return currentLanguage.load(); }

QLocale numberLocale()
{
    // Made once: the table's cells and the status line ask for it at every number.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return current() == UiLanguage::English ? english : russian;
}

QString code(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<UiLanguage> fromCode(const QString& code)
{
    if (code == QLatin1String("ru"))
        return UiLanguage::Russian;
    if (code == QLatin1String("en"))
        return UiLanguage::English;
    return std::nullopt;
}

} // namespace UiLanguages
