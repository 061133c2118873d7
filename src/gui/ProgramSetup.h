#pragma once

class QApplication;

namespace ProgramSetup {

// Name, font and the Russian texts of Qt's standard dialogs, for every window of the program.
void apply(QApplication& application);

} // namespace ProgramSetup
