#pragma once

// A method's options as data. Each method's descriptor lists its fields; the settings dialog, the
// settings file, the command line, the run's title and the range check are all made from them,
// so a method with options declares its fields and nothing else.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

enum class OptionType {
    Integer,
    // Shown and read with a Russian decimal comma; a point typed from habit reads too.
    Real,
    // One of the field's named choices; its value is the choice's index.
    Choice,
    // A seed: a whole number from 0 to 2^64 - 1, or none for one from the clock.
    Seed,
};

// One value of a choice field, by every name it goes by. Its texts, and a field's, are the
// Russian source texts of the translation (QT_TRANSLATE_NOOP in the context "MethodOptions"),
// shown through the functions below.
struct OptionChoice {
    // `--ant-rule mmas`.
    const char* commandLineName;
    // `rule=maxMin` in the settings file; kept as it is, so a saved file reads the same.
    const char* storedKey;
    // In the settings dialog's list.
    const char* caption;
    // In the run's title, «Муравьиный алгоритм (MMAS)»; none for a choice the title leaves out.
    const char* titleName = nullptr;
};

struct OptionField {
    // The value's name among the method's values, in code; the dialog's control is named
    // key + "Edit" (or key + "Combo" for a choice).
    const char* key;
    // The dialog's label: «ρ, испарение:».
    const char* label;
    // The name a parse error gives: «ρ: «два» — не число.», «Итераций на город: …».
    const char* name;
    OptionType type;
    // For a choice, its index; a seed's default is none.
    double defaultValue = 0;
    // The range, which a real value must also meet by being finite. A seed has none.
    double minimum = -std::numeric_limits<double>::infinity();
    bool minimumIncluded = true;
    double maximum = std::numeric_limits<double>::infinity();
    bool maximumIncluded = true;
    // A choice field's values, in the dialog's order.
    std::span<const OptionChoice> choices = {};
    // What a value out of range is told, in the dialog and on the command line; for a seed, what
    // a text that is no seed is told, with %1 for the text.
    const char* rangeError = nullptr;
    // The name in the run's title, «ρ» for «ρ = 0,02» (or with %1 where the number goes:
    // «охлаждение %1» for «охлаждение 0,9»), when the value differs from the default;
    // none leaves the field out of the title (a choice is named by its choice's titleName).
    const char* titleName = nullptr;
    // `--rho`: the flag without its dashes; none for a field the command line does not set.
    // Several methods may share a flag, each with its own field.
    const char* flag = nullptr;
    // The flag's help after the method's name: «Муравьиный алгоритм: ρ.»; a choice's names are
    // added in brackets.
    const char* flagHelp = nullptr;
    const char* flagValueName = "X";
    // The key in the settings file; none for `key`.
    const char* storedKey = nullptr;
    // A field left empty means the default, which the dialog shows as an empty field with this
    // text; none when an empty field is no value.
    const char* placeholder = nullptr;
};

// An integer or a choice's index; a real; a seed.
using OptionValue = std::variant<int, double, std::optional<std::uint64_t>>;

// A run's values of its method's options, by key. A value not held is its field's default.
class OptionValues {
public:
    const OptionValue* find(std::string_view key) const;
    void set(std::string_view key, const OptionValue& value);
    void erase(std::string_view key);
    bool empty() const { return m_values.empty(); }
    bool operator==(const OptionValues&) const = default;

private:
    // Sorted by key, so two runs with the same values compare equal.
    std::vector<std::pair<std::string, OptionValue>> m_values;
};

namespace MethodOptions {

OptionValue defaultValue(const OptionField& field);
// Whether `value` is of the field's type and within its range.
bool inRange(const OptionField& field, const OptionValue& value);
// The field's stored-settings key.
QString storedKey(const OptionField& field);
// The value as a dialog's field shows it ("0,02", "100", "" for a default with a placeholder or
// a seed from the clock); a choice's caption.
QString displayText(const OptionField& field, const OptionValue& value);
// «ρ = 0,02», «MMAS»; empty for a value the title leaves out.
QString titleFragment(const OptionField& field, const OptionValue& value);
// The value as the settings file keeps it: C-locale numbers, a choice's stored key.
QString storedText(const OptionField& field, const OptionValue& value);
// Read back from the settings file; none for a text that is not a value of the field.
std::optional<OptionValue> fromStoredText(const OptionField& field, const QString& text);
QString rangeErrorText(const OptionField& field, const QString& typed = {});

// The texts of a field and of a choice in the language the program speaks: the dialog's label,
// the name a parse error gives, the empty field's placeholder, the flag's help; a choice's caption.
QString label(const OptionField& field);
QString name(const OptionField& field);
QString placeholder(const OptionField& field);
QString flagHelp(const OptionField& field);
QString caption(const OptionChoice& choice);

} // namespace MethodOptions
