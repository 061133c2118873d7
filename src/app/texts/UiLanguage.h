#pragma once

// The language the program speaks: its own texts through the English translation, Qt's own
// dialogs and buttons, and the way numbers are written. Russian is the program's own language and
// the default; Qt's texts are English without a translator, so Russian installs Qt's.

#include <QLocale>
#include <QString>

#include <optional>

enum class UiLanguage { Russian, English };

namespace UiLanguages {

// Installs the translators of `language` on the running application (removing the other
// language's), which sends every widget a LanguageChange; before an application exists only
// the numbers follow. Called on the application's thread.
void set(UiLanguage language);
// The language set last: Russian until set. Safe from any thread.
UiLanguage current();
// The locale numbers are written in: Russian or English (United States).
QLocale numberLocale();

// "ru", "en": the command line's `--language` and the settings file's value, and back.
QString code(UiLanguage language);
std::optional<UiLanguage> fromCode(const QString& code);

} // namespace UiLanguages
