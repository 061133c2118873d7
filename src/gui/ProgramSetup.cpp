#include "ProgramSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace ProgramSetup {

void apply(QApplication& application)
{
    QApplication::setOrganizationName(QStringLiteral("kommivoyazher"));
    QApplication::setApplicationName(QStringLiteral("kommivoyazher"));
    QApplication::setApplicationDisplayName(QStringLiteral("Коммивояжёр"));

    // The windows speak Russian whatever the system's language, and so do Qt's own buttons.
    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(
            QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);

    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    QApplication::setFont(font);
}

} // namespace ProgramSetup
