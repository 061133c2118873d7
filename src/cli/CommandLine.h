#pragma once

// The program without a window: solving a table file or measuring a tour from the shell.

#include <QStringList>

class QCoreApplication;

namespace CommandLine {

// Exit codes: a wrong command line, a file that cannot be used, a run the method refuses (dynamic
// programming's memory), a run stopped by Ctrl+C.
constexpr int usageFault = 1;
constexpr int inputFault = 2;
constexpr int refusedRun = 3;
constexpr int interrupted = 130;

// True when the arguments ask for something the shell prints (--solve, --tour-length, --help,
// --version, or any other "--" option, refused there), so no window and no display are needed.
// Decided from argv before any application object exists.
bool isConsoleRun(int argc, char* argv[]);

// Runs a console command and returns the exit code.
int run(QCoreApplication& application);

// The table files named for the window to open (`kommivoyazher FILE`).
QStringList windowFiles(const QStringList& arguments);

// Name and version, for the console and the window alike.
void setApplicationNames();

} // namespace CommandLine
