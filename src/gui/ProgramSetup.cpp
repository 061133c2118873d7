#include "ProgramSetup.h"

#include "app/files/StoredSettings.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace ProgramSetup {

void apply(QApplication&)
{
    QApplication::setOrganizationName(QStringLiteral("kommivoyazher"));
    QApplication::setApplicationName(QStringLiteral("kommivoyazher"));

    // The windows speak the stored language whatever the system's, and so do Qt's own buttons.
    UiLanguages::set(StoredSettings::loadLanguage());
    retranslate();

    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    QApplication::setFont(font);
}

void retranslate()
{
    // Every box's title: in English the program's name is English too.
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("ProgramSetup", "Коммивояжёр"));
}

} // namespace ProgramSetup
