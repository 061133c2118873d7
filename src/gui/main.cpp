#include "ProgramSetup.h"
#include "UMain.h"
#include "cli/CommandLine.h"
#include "cli/WorksheetCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // The shell's commands run with no display, so they never create a QApplication.
    if (CommandLine::isConsoleRun(argc, argv)) {
        // A PDF takes Qt Gui's fonts, which the offscreen platform gives with no display.
        if (WorksheetCommands::writesPdf(argc, argv)) {
            WorksheetCommands::chooseOffscreenPlatform();
            QGuiApplication application(argc, argv);
            CommandLine::setApplicationNames();
            return CommandLine::run(application);
        }
        QCoreApplication application(argc, argv);
        CommandLine::setApplicationNames();
        return CommandLine::run(application);
    }
    QApplication application(argc, argv);
    CommandLine::setApplicationNames();
    ProgramSetup::apply(application);
    TMain mainWindow;
    mainWindow.showAsLastClosed();
    const QStringList files = CommandLine::windowFiles(QApplication::arguments());
    if (!files.isEmpty())
        mainWindow.openTableFile(files.first());
    return QApplication::exec();
}
