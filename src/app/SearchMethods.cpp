#include "SearchMethods.h"

#include "RunReport.h"

#include <QStringList>

namespace {
struct MethodEntry {
    SearchMethod method;
    const char* commandLineName;
    const char16_t* stepsName;
};

constexpr MethodEntry methods[] = {
    { SearchMethod::Exhaustive, "exhaustive", u"маршрутов" },
    { SearchMethod::AntColony, "ant", u"итераций" },
    { SearchMethod::BranchBound, "bnb", u"ветвей" },
    { SearchMethod::HeldKarp, "dp", u"шагов" },
};

const MethodEntry& entry(SearchMethod method)
{
    for (const MethodEntry& candidate : methods)
        if (candidate.method == method)
            return candidate;
    return methods[0];
}
} // namespace

namespace SearchMethods {

QString title(const SearchSettings& settings)
{
    switch (settings.method) {
    case SearchMethod::AntColony:
        return RunReport::antColonyTitle(settings.antOptions);
    case SearchMethod::BranchBound:
        return QStringLiteral(" Метод ветвей и границ");
    case SearchMethod::HeldKarp:
        return QStringLiteral(" Динамическое программирование");
    case SearchMethod::Exhaustive:
        break;
    }
    return RunReport::exhaustiveTitle();
}

QString commandLineName(SearchMethod method)
{
    return QString::fromLatin1(entry(method).commandLineName);
}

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
    for (const MethodEntry& candidate : methods)
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

QString stepsName(SearchMethod method) { return QString::fromUtf16(entry(method).stepsName); }

UZadacha::SearchResult solve(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    switch (settings.method) {
    case SearchMethod::AntColony:
        return UZadacha::SolveAntColony(distances, progress, settings.antOptions);
    case SearchMethod::BranchBound:
        return UZadacha::SolveBranchBound(distances, progress);
    case SearchMethod::HeldKarp:
        return UZadacha::SolveHeldKarp(distances, progress);
    case SearchMethod::Exhaustive:
        break;
    }
    return UZadacha::SolveExhaustive(distances, progress);
}

} // namespace SearchMethods
