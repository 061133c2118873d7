#include "SearchMethods.h"

#include "NumberText.h"
#include "RunReport.h"
#include "TimeText.h"

#include <QLocale>

#include <algorithm>

namespace {

using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

QString noQuestion(const SearchSettings&, const TDynamicMasNN&) { return {}; }

// Below this many towns the exhaustive search ends within a second; the estimate is not worth
// its calibration.
constexpr int townsWorthEstimating = 14;

QString exhaustiveQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    if (townCount < townsWorthEstimating)
        return {};
    const double seconds = UZadacha::EstimateExhaustiveSeconds(townCount);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    return QStringLiteral(
        "Полный перебор для %1 городов проверит %2 маршрутов и займёт %3. Начать?")
        .arg(townCount)
        .arg(NumberText::groupedDigits(NumberText::tourCountDigits(townCount)),
            TimeText::approximate(seconds));
}

// Each ant's step weighs every town, so a run's work grows as its ants times the square of the
// towns, for each iteration.
double antColonyWork(const UZadacha::AntColonyOptions& options, int townCount)
{
    const auto towns = static_cast<double>(townCount);
    return static_cast<double>(SearchMethods::antIterations(options, townCount))
        * static_cast<double>(SearchMethods::antsPerIteration(options, townCount)) * towns * towns;
}

QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const double askFrom = antColonyWork({}, SearchMethods::townsToAskBeforeAntColony);
    if (antColonyWork(settings.antOptions, townCount) < askFrom)
        return {};
    return QStringLiteral("Муравьиный алгоритм для %1 городов выполнит %2 итераций по %3 "
                          "муравьёв и займёт очень много времени. Начать?")
        .arg(townCount)
        .arg(NumberText::grouped(
                 quint64 { SearchMethods::antIterations(settings.antOptions, townCount) }),
            NumberText::grouped(
                quint64 { SearchMethods::antsPerIteration(settings.antOptions, townCount) }));
}

QString heldKarpQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    if (bytes <= SearchMethods::bytesToAskBeforeHeldKarp)
        return {};
    return QStringLiteral("Динамическое программирование для %1 городов займёт %2 ГиБ памяти. "
                          "Начать?")
        .arg(distances.townCount())
        .arg(QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / (1 << 30), 'f', 1));
}

const MethodDescriptor methods[] = {
    {
        .method = SearchMethod::Exhaustive,
        .actionName = "MmFill",
        .menuText = u"Полный перебор",
        .shortcut = "F5",
        .commandLineName = "exhaustive",
        .exact = true,
        .antColony = false,
        .stepsName = u"маршрутов",
        .title = [](const SearchSettings&) { return RunReport::exhaustiveTitle(); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
        .longRunQuestion = exhaustiveQuestion,
        .noteSpeed = UZadacha::NoteExhaustiveSpeed,
        .estimateSeconds =
            [](const SearchSettings&, const TDynamicMasNN& distances) {
                return UZadacha::EstimateExhaustiveSeconds(distances.townCount());
            },
    },
    {
        .method = SearchMethod::AntColony,
        .actionName = "MmMura",
        .menuText = u"Муравьиный алгоритм",
        .shortcut = "F6",
        .commandLineName = "ant",
        .exact = false,
        .antColony = true,
        .stepsName = u"итераций",
        .title =
            [](const SearchSettings& settings) {
                return RunReport::antColonyTitle(settings.antOptions);
            },
        .solve =
            [](const SearchSettings& settings, const TDynamicMasNN& distances,
                SearchProgress& progress) {
                return UZadacha::SolveAntColony(distances, progress, settings.antOptions);
            },
        .longRunQuestion = antColonyQuestion,
        .noteSpeed = nullptr,
        .setSeed = [](SearchSettings& settings,
                       std::uint64_t seed) { settings.antOptions.seed = seed; },
    },
    {
        .method = SearchMethod::BranchBound,
        .actionName = "MmBranchBound",
        .menuText = u"Метод ветвей и границ",
        .shortcut = "F7",
        .commandLineName = "bnb",
        .exact = true,
        .antColony = false,
        .stepsName = u"ветвей",
        .title = [](const SearchSettings&) { return QStringLiteral(" Метод ветвей и границ"); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchBound(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
    },
    {
        .method = SearchMethod::HeldKarp,
        .actionName = "MmHeldKarp",
        .menuText = u"Динамическое программирование",
        .shortcut = "F8",
        .commandLineName = "dp",
        .exact = true,
        .antColony = false,
        .stepsName = u"шагов",
        .title
        = [](const SearchSettings&) { return QStringLiteral(" Динамическое программирование"); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveHeldKarp(distances, progress); },
        .longRunQuestion = heldKarpQuestion,
        .noteSpeed = nullptr,
    },
};

} // namespace

namespace SearchMethods {

std::span<const MethodDescriptor> all() { return methods; }

const MethodDescriptor& descriptor(SearchMethod method)
{
    for (const MethodDescriptor& candidate : methods)
        if (candidate.method == method)
            return candidate;
    return methods[0];
}

QString title(const SearchSettings& settings)
{
    return descriptor(settings.method).title(settings);
}

QString commandLineName(SearchMethod method)
{
    return QString::fromLatin1(descriptor(method).commandLineName);
}

std::optional<SearchMethod> fromCommandLineName(const QString& name)
{
    for (const MethodDescriptor& candidate : methods)
        if (name == QLatin1String(candidate.commandLineName))
            return candidate.method;
    return std::nullopt;
}

QStringList commandLineNames()
{
    QStringList names;
    for (const MethodDescriptor& candidate : methods)
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

QString stepsName(SearchMethod method) { return QString::fromUtf16(descriptor(method).stepsName); }

SearchResult solve(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return descriptor(settings.method).solve(settings, distances, progress);
}

QString longRunQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return descriptor(settings.method).longRunQuestion(settings, distances);
}

std::uint64_t antIterations(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(std::max(options.iterationsPerTown, 0))
        * static_cast<std::uint64_t>(std::max(townCount, 0));
}

std::uint64_t antsPerIteration(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(
        std::max(options.antsPerIteration > 0 ? options.antsPerIteration : townCount, 0));
}

} // namespace SearchMethods
