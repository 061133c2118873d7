#pragma once

// The ant colony's choices by every name they go by: the command line's, the settings file's,
// the settings dialog's and the report title's. One table each, so the names cannot drift apart.

#include "UZadacha.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace AntRules {

template <typename Choice> struct ChoiceNames {
    Choice choice;
    // `--ant-rule classic`, `--local-search 2opt`.
    const char* commandLineName;
    // `rule=maxMin` in the settings file; kept as it is, so a saved file reads the same.
    const char* storedKey;
    // In the settings dialog's list.
    const char16_t* caption;
    // In the report's title, «Муравьиный алгоритм (MMAS, 2-opt)»; none for the default.
    const char16_t* titleName;
};

using RuleNames = ChoiceNames<UZadacha::AntDepositRule>;
using LocalSearchNames = ChoiceNames<UZadacha::AntLocalSearch>;

// In the order of the enumerations, which is also the dialog's order.
inline constexpr RuleNames rules[] = {
    // `classic`: the colony as the program always ran it.
    { UZadacha::AntDepositRule::Uniform, "classic", "uniform", u"Как в условии", nullptr },
    { UZadacha::AntDepositRule::AntSystem, "as", "antSystem", u"Ant System", u"AS" },
    { UZadacha::AntDepositRule::MaxMin, "mmas", "maxMin", u"MAX–MIN Ant System", u"MMAS" },
};

inline constexpr LocalSearchNames localSearches[] = {
    { UZadacha::AntLocalSearch::None, "none", "none", u"Нет", nullptr },
    { UZadacha::AntLocalSearch::TwoOpt, "2opt", "twoOpt", u"2-opt", u"2-opt" },
    { UZadacha::AntLocalSearch::OrOpt, "oropt", "orOpt", u"Or-opt", u"Or-opt" },
    { UZadacha::AntLocalSearch::LinKernighan, "lk", "linKernighan", u"Лин — Керниган", u"LK" },
};

template <typename Choice, std::size_t count>
constexpr bool inEnumOrder(const ChoiceNames<Choice> (&names)[count])
{
    for (std::size_t k = 0; k < count; ++k)
        if (static_cast<std::size_t>(names[k].choice) != k)
            return false;
    return true;
}
static_assert(inEnumOrder(rules) && inEnumOrder(localSearches));

const RuleNames& namesOf(UZadacha::AntDepositRule rule);
const LocalSearchNames& namesOf(UZadacha::AntLocalSearch localSearch);

template <typename Choice, std::size_t count>
QStringList commandLineNames(const ChoiceNames<Choice> (&names)[count])
{
    QStringList list;
    for (const ChoiceNames<Choice>& entry : names)
        list << QString::fromLatin1(entry.commandLineName);
    return list;
}

template <typename Choice, std::size_t count>
QStringList captions(const ChoiceNames<Choice> (&names)[count])
{
    QStringList list;
    for (const ChoiceNames<Choice>& entry : names)
        list << QString::fromUtf16(entry.caption);
    return list;
}

template <typename Choice, std::size_t count>
std::optional<Choice> fromCommandLineName(
    const ChoiceNames<Choice> (&names)[count], const QString& name)
{
    for (const ChoiceNames<Choice>& entry : names)
        if (name == QLatin1String(entry.commandLineName))
            return entry.choice;
    return std::nullopt;
}

template <typename Choice, std::size_t count>
std::optional<Choice> fromStoredKey(const ChoiceNames<Choice> (&names)[count], const QString& key)
{
    for (const ChoiceNames<Choice>& entry : names)
        if (key == QLatin1String(entry.storedKey))
            return entry.choice;
    return std::nullopt;
}

} // namespace AntRules
