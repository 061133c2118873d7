#include "CommandLine.h"
#include "ProgramSetup.h"
#include "UMain.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The shell's commands run with no display, so they never create a QApplication.
    if (CommandLine::isConsoleRun(argc, argv)) {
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
