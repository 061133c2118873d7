/*
 * Starts the Qt application, applies the program's setup to it, shows the main window maximized
 * and runs the event loop.
 */
#include "ProgramSetup.h"
#include "UMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ProgramSetup::apply(application);
    TMain mainWindow;
    mainWindow.showMaximized();
    return QApplication::exec();
}
