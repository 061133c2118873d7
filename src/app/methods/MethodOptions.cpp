/*
 * Turns a method's option fields, declared as data, into values and texts: defaults, range checks,
 * the dialog's text, the run title's fragment, the settings file's text and reading that text
 * back. OptionValues keeps a run's values as key–value pairs sorted by key, and a value left at
 * its default is simply absent. The MethodOptions functions switch on the field's type and read
 * the variant alternative that type implies, so they expect a value of the field's type, and for a
 * choice a valid index. The text functions translate the field's source texts in the context
 * "MethodOptions".
 */
#include "MethodOptions.h"

#include "app/texts/NumberText.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

const OptionValue* OptionValues::find(std::string_view key) const
{
    // A linear scan; the order kept by set is not used here. A missing key gives null, which
    // callers read as the field's default.
    for (const auto& [name, value] : m_values)
        if (name == key)
            return &value;
    return nullptr;
}

void OptionValues::set(std::string_view key, const OptionValue& value)
{
    // lower_bound finds the first key not less than the new one. A key already held is overwritten
    // in place; otherwise the pair is inserted there, so the vector stays sorted and equal value
    // sets compare equal whatever order they were set in.
    const auto place = std::lower_bound(m_values.begin(), m_values.end(), key,
        [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
    if (place != m_values.end() && place->first == key)
        place->second = value;
    else
        m_values.insert(place, { std::string(key), value });
}

void OptionValues::erase(std::string_view key)
{
    // Erasing a key that is not held changes nothing.
    std::erase_if(m_values, [key](const auto& entry) { return entry.first == key; });
}

namespace {

// A text of the tables, empty for none.
QString translated(const char* text)
{
    return text ? QCoreApplication::translate("MethodOptions", text) : QString();
}

} // namespace

namespace MethodOptions {

OptionValue defaultValue(const OptionField& field)
{
    // The field keeps its default as a double, so an integer or choice default is truncated to
    // int: 3.0 gives 3, and a choice default of 1.0 picks the second choice.
    switch (field.type) {
    case OptionType::Integer:
    case OptionType::Choice:
        return static_cast<int>(field.defaultValue);
    case OptionType::Real:
        return field.defaultValue;
    case OptionType::Seed:
        break;
    }
    // A seed's default is always none, meaning a seed from the clock, whatever defaultValue holds.
    return std::optional<std::uint64_t> {};
}

bool inRange(const OptionField& field, const OptionValue& value)
{
    // Each bound is inclusive or strict by its flag. With minimum 0 excluded and maximum 1
    // included, 0 fails while 0.5 and 1 pass.
    const auto within = [&field](double number) {
        return (field.minimumIncluded ? number >= field.minimum : number > field.minimum)
            && (field.maximumIncluded ? number <= field.maximum : number < field.maximum);
    };
    switch (field.type) {
    case OptionType::Integer:
        return std::holds_alternative<int>(value) && within(std::get<int>(value));
    case OptionType::Real:
        return std::holds_alternative<double>(value) && std::isfinite(std::get<double>(value))
            && within(std::get<double>(value));
    case OptionType::Choice:
        // A choice has no numeric range; its index must fall within the list, so with three
        // choices only 0, 1 and 2 pass.
        return std::holds_alternative<int>(value) && std::get<int>(value) >= 0
            && static_cast<std::size_t>(std::get<int>(value)) < field.choices.size();
    case OptionType::Seed:
        // Any seed, none included, is in range.
        return std::holds_alternative<std::optional<std::uint64_t>>(value);
    }
    return false;
}

QString storedKey(const OptionField& field)
{
    // Falls back to the code key when no separate stored key is given.
    return QLatin1String(field.storedKey ? field.storedKey : field.key);
}

QString displayText(const OptionField& field, const OptionValue& value)
{
    // A default shows as an empty field only when a placeholder text stands in for it; otherwise
    // the default is written out.
    if (field.placeholder && value == defaultValue(field))
        return {};
    switch (field.type) {
    case OptionType::Integer:
        return QString::number(std::get<int>(value));
    case OptionType::Real:
        return NumberText::realText(std::get<double>(value));
    case OptionType::Choice:
        return caption(field.choices[static_cast<std::size_t>(std::get<int>(value))]);
    case OptionType::Seed:
        // A seed of none gives an empty field.
        if (const auto& seed = std::get<std::optional<std::uint64_t>>(value))
            return QString::number(*seed);
        break;
    }
    return {};
}

QString titleFragment(const OptionField& field, const OptionValue& value)
{
    // A default value never reaches the title, whatever the type.
    if (value == defaultValue(field))
        return {};
    if (field.type == OptionType::Choice) {
        const char* name = field.choices[static_cast<std::size_t>(std::get<int>(value))].titleName;
        return name ? translated(name) : QString();
    }
    if (!field.titleName)
        return {};
    QString number;
    if (field.type == OptionType::Integer)
        number = QString::number(std::get<int>(value));
    else if (field.type == OptionType::Real) {
        // The language's decimal sign whatever the system's language.
        number = NumberText::realText(std::get<double>(value));
    } else
        return {};
    // «ρ = 0,02», or the number put in the name's place: «охлаждение 0,9», «500 поколений».
    const QString name = translated(field.titleName);
    if (name.contains(QStringLiteral("%1")))
        return name.arg(number);
    return name + QStringLiteral(" = ") + number;
}

QString storedText(const OptionField& field, const OptionValue& value)
{
    switch (field.type) {
    case OptionType::Integer:
        return QString::number(std::get<int>(value));
    case OptionType::Real:
        // C-locale text, so a settings file reads the same on every system.
        return QString::number(std::get<double>(value), 'g', 17);
    case OptionType::Choice:
        // A choice is saved by its stored key, not by its index.
        return QLatin1String(
            field.choices[static_cast<std::size_t>(std::get<int>(value))].storedKey);
    case OptionType::Seed:
        if (const auto& seed = std::get<std::optional<std::uint64_t>>(value))
            return QString::number(*seed);
        break;
    }
    return {};
}

std::optional<OptionValue> fromStoredText(const OptionField& field, const QString& text)
{
    switch (field.type) {
    case OptionType::Integer:
        // A text NumberText cannot read makes the read fail with none.
        if (const auto number = NumberText::readInteger(text))
            return *number;
        break;
    case OptionType::Real:
        if (const auto number = NumberText::readReal(text))
            return *number;
        break;
    case OptionType::Choice:
        // By the saved name, so a reordered list keeps what was saved.
        for (std::size_t k = 0; k < field.choices.size(); ++k)
            if (text == QLatin1String(field.choices[k].storedKey))
                return static_cast<int>(k);
        break;
    case OptionType::Seed: {
        bool valid = false;
        // A text that is not a whole number from 0 to 2^64 - 1, an empty one included, reads as a
        // seed of none rather than as a failure, so the seed case never returns std::nullopt.
        const qulonglong seed = text.toULongLong(&valid);
        return OptionValue(valid ? std::optional<std::uint64_t>(seed) : std::nullopt);
    }
    }
    return std::nullopt;
}

QString rangeErrorText(const OptionField& field, const QString& typed)
{
    // The typed text replaces every %1, and with the default empty text the marker simply
    // disappears. A field with no range error gives an empty text.
    QString text = translated(field.rangeError);
    return text.replace(QStringLiteral("%1"), typed);
}

QString label(const OptionField& field) { return translated(field.label); }

QString name(const OptionField& field) { return translated(field.name); }

QString placeholder(const OptionField& field) { return translated(field.placeholder); }

QString flagHelp(const OptionField& field) { return translated(field.flagHelp); }

QString caption(const OptionChoice& choice) { return translated(choice.caption); }

} // namespace MethodOptions
