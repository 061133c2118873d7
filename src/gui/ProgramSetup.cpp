#include "ProgramSetup.h"

#include "StoredSettings.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace ProgramSetup {

void apply(QApplication&)
{
    QApplication::setOrganizationName(QStringLiteral("kommivoyazher"));
    QApplication::setApplicationName(QStringLiteral("kommivoyazher"));
    QApplication::setApplicationDisplayName(QStringLiteral("Коммивояжёр"));

    // The windows speak the stored language whatever the system's, and so do Qt's own buttons.
    UiLanguages::set(StoredSettings::loadLanguage());

    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    QApplication::setFont(font);
}

} // namespace ProgramSetup
