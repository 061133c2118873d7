/*
 * Maps each search method to its command-line name, whether it counts iterations, its report title
 * and its solver. Name lookups in both directions walk the methods table. The title and solve
 * functions instead switch on the method, and the exhaustive search takes the return after the
 * switch.
 */
#include "SearchMethods.h"

#include "RunReport.h"

#include <QStringList>

namespace {
// One row per method. The command-line name is compared exactly, case included, so "Ant" does not
// match "ant".
struct MethodEntry {
    SearchMethod method;
    const char* commandLineName;
    bool countsIterations;
};

constexpr MethodEntry methods[] = {
    { SearchMethod::Exhaustive, "exhaustive", false },
    { SearchMethod::AntColony, "ant", true },
};

const MethodEntry& entry(SearchMethod method)
{
    for (const MethodEntry& candidate : methods)
        if (candidate.method == method)
            return candidate;
    // A method absent from the table gets the first row, the exhaustive one, instead of failing.
    return methods[0];
}
} // namespace

namespace SearchMethods {

QString title(const SearchSettings& settings)
{
    // Exhaustive breaks out to the return below, so every enum value has a case and the function
    // still ends in a return.
    switch (settings.method) {
    case SearchMethod::AntColony:
        return RunReport::antColonyTitle();
    case SearchMethod::Exhaustive:
        break;
    }
    return RunReport::exhaustiveTitle();
}

QString commandLineName(SearchMethod method)
{
    return QString::fromLatin1(entry(method).commandLineName);
}

// Any name not in the table gives nullopt, leaving the caller to report it.
std::optional<SearchMethod> fromCommandLineName(const QString& name)
{
    for (const MethodEntry& candidate : methods)
        if (name == QLatin1String(candidate.commandLineName))
            return candidate.method;
    return std::nullopt;
}

QStringList commandLineNames()
{
    QStringList names;
    // The names come out in table order: "exhaustive", then "ant".
    for (const MethodEntry& candidate : methods)
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

bool countsIterations(SearchMethod method) { return entry(method).countsIterations; }

UZadacha::SearchResult solve(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    switch (settings.method) {
    case SearchMethod::AntColony:
        return UZadacha::SolveAntColony(distances, progress, settings.antOptions);
    case SearchMethod::Exhaustive:
        break;
    }
    return UZadacha::SolveExhaustive(distances, progress);
}

} // namespace SearchMethods
