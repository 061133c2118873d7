#pragma once

class QApplication;

namespace ProgramSetup {

// Name, font and the stored language, Qt's standard dialogs' among it, for every window.
void apply(QApplication& application);
// The program's name in the language now chosen.
void retranslate();

} // namespace ProgramSetup
