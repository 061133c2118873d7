#include "SearchMethods.h"

#include "NumberText.h"
#include "RunReport.h"
#include "TimeText.h"

#include <QLocale>

#include <algorithm>
#include <limits>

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
        .arg(NumberText::tourCountText(townCount), TimeText::approximate(seconds));
}

// Each ant's step weighs every town, so a run's work grows as its ants times the square of the
// towns, for each iteration.
double antColonyWork(const UZadacha::AntColonyOptions& options, int townCount)
{
    const auto towns = static_cast<double>(townCount);
    return static_cast<double>(SearchMethods::antIterations(options, townCount))
        * static_cast<double>(SearchMethods::antsPerIteration(options, townCount)) * towns * towns;
}

double antColonySeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return antColonyWork(settings.antOptions, distances.townCount())
        / SearchMethods::antColonyWorkPerSecond;
}

QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const double seconds = antColonySeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    return QStringLiteral("Муравьиный алгоритм для %1 городов выполнит %2 итераций по %3 "
                          "муравьёв и займёт %4. Начать?")
        .arg(townCount)
        .arg(NumberText::grouped(
                 quint64 { SearchMethods::antIterations(settings.antOptions, townCount) }),
            NumberText::grouped(
                quint64 { SearchMethods::antsPerIteration(settings.antOptions, townCount) }),
            TimeText::approximate(seconds));
}

// Dynamic programming's steps, as its progress counts them: each set of k towns beside the
// first takes k² steps.
double heldKarpSteps(int townCount)
{
    double steps = 0;
    double sets = 1; // C(n - 1, k)
    for (int k = 1; k < townCount; ++k) {
        sets = sets * (townCount - k) / k;
        steps += sets * k * k;
    }
    return steps;
}

// Steps a second, until a finished run tells this machine's own.
double heldKarpStepsPerSecond = 2e8;

QString heldKarpQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    if (bytes <= SearchMethods::bytesToAskBeforeHeldKarp)
        return {};
    const int townCount = distances.townCount();
    return QStringLiteral("Динамическое программирование для %1 городов займёт %2 ГиБ памяти "
                          "и %3. Начать?")
        .arg(townCount)
        .arg(QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / (1 << 30), 'f', 1),
            TimeText::approximate(heldKarpSteps(townCount) / heldKarpStepsPerSecond));
}

// The test SolveHeldKarp makes before it allocates, made before the run's first line.
void refuseHeldKarp(const SearchSettings&, const TDynamicMasNN& distances)
{
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
    if (bytes == std::numeric_limits<std::uint64_t>::max()
        || (available && bytes > *available - *available / 8))
        throw UZadacha::NotEnoughMemoryError(bytes, available.value_or(0));
}

// The heuristics: one pass or one local search each, from town 1, without a long-run question:
// even at 20 000 towns each ends within a minute.
template <UZadacha::SearchResult (*solveTour)(const TDynamicMasNN&, SearchProgress&)>
SearchResult solveHeuristic(
    const SearchSettings&, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveTour(distances, progress);
}

// A run's seed, for the methods that use chance: run r of a comparison gets seed r.
void setRunSeed(SearchSettings& settings, std::uint64_t seed) { settings.seed = seed; }

SearchResult solveIteratedLinKernighan(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = settings.seed;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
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
        .heuristic = false,
        .stepsName = u"маршрутов",
        .title = [](const SearchSettings&) { return RunReport::exhaustiveTitle(); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
        .longRunQuestion = exhaustiveQuestion,
        .noteSpeed = UZadacha::NoteExhaustiveSpeed,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"маршрут",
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
        .heuristic = false,
        .stepsName = u"итераций",
        .title =
            [](const SearchSettings& settings) {
                return RunReport::antColonyTitle(settings.antOptions);
            },
        .solve =
            [](const SearchSettings& settings, const TDynamicMasNN& distances,
                SearchProgress& progress) {
                UZadacha::AntColonyOptions options = settings.antOptions;
                if (settings.seed)
                    options.seed = settings.seed;
                return UZadacha::SolveAntColony(distances, progress, options);
            },
        .longRunQuestion = antColonyQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible
        = [](const SearchSettings& settings,
              const TDynamicMasNN&) { UZadacha::CheckAntColonyOptions(settings.antOptions); },
        .oneStepName = u"итерация",
        .estimateSeconds = antColonySeconds,
        .setSeed = setRunSeed,
    },
    {
        .method = SearchMethod::BranchBound,
        .actionName = "MmBranchBound",
        .menuText = u"Метод ветвей и границ",
        .shortcut = "F7",
        .commandLineName = "bnb",
        .exact = true,
        .antColony = false,
        .heuristic = false,
        .stepsName = u"ветвей",
        .title = [](const SearchSettings&) { return QStringLiteral(" Метод ветвей и границ"); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchBound(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"ветвь",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Little,
        .actionName = "MmLittle",
        .menuText = u"Метод Литтла",
        .shortcut = "Shift+F7",
        .commandLineName = "little",
        .exact = true,
        .antColony = false,
        .heuristic = false,
        .stepsName = u"ветвей",
        .title = nullptr,
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveLittle(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"ветвь",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::HeldKarp,
        .actionName = "MmHeldKarp",
        .menuText = u"Динамическое программирование",
        .shortcut = "F8",
        .commandLineName = "dp",
        .exact = true,
        .antColony = false,
        .heuristic = false,
        .stepsName = u"шагов",
        .title
        = [](const SearchSettings&) { return QStringLiteral(" Динамическое программирование"); },
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveHeldKarp(distances, progress); },
        .longRunQuestion = heldKarpQuestion,
        .noteSpeed = [](double stepsPerSecond) { heldKarpStepsPerSecond = stepsPerSecond; },
        .refuseIfImpossible = refuseHeldKarp,
        .oneStepName = u"шаг",
    },
    {
        .method = SearchMethod::Nearest,
        .actionName = "MmNearest",
        .menuText = u"Ближайший сосед",
        .shortcut = "",
        .commandLineName = "nn",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveNearestNeighbour>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::Greedy,
        .actionName = "MmGreedy",
        .menuText = u"Жадный алгоритм",
        .shortcut = "",
        .commandLineName = "greedy",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveGreedy>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::Insertion,
        .actionName = "MmInsertion",
        .menuText = u"Вставка дальнего",
        .shortcut = "",
        .commandLineName = "insertion",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveFarthestInsertion>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::TwoOpt,
        .actionName = "MmTwoOpt",
        .menuText = u"2-opt",
        .shortcut = "",
        .commandLineName = "2opt",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveTwoOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::OrOpt,
        .actionName = "MmOrOpt",
        .menuText = u"Or-opt",
        .shortcut = "",
        .commandLineName = "oropt",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveOrOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::LinKernighan,
        .actionName = "MmLinKernighan",
        .menuText = u"Лин — Керниган",
        .shortcut = "",
        .commandLineName = "lk",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"городов",
        .title = nullptr,
        .solve = solveHeuristic<UZadacha::SolveLinKernighan>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::IteratedLinKernighan,
        .actionName = "MmIteratedLK",
        .menuText = u"Итерационный Лин — Керниган",
        .shortcut = "",
        .commandLineName = "ilk",
        .exact = false,
        .antColony = false,
        .heuristic = true,
        .stepsName = u"толчков",
        .title = nullptr,
        .solve = solveIteratedLinKernighan,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"толчок",
        .setSeed = setRunSeed,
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
    const MethodDescriptor& method = descriptor(settings.method);
    if (!method.title)
        return QLatin1Char(' ') + QString::fromUtf16(method.menuText);
    return method.title(settings);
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

QString oneStepName(SearchMethod method)
{
    return QString::fromUtf16(descriptor(method).oneStepName);
}

SearchResult solve(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return descriptor(settings.method).solve(settings, distances, progress);
}

void refuseIfImpossible(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    if (const auto refuse = descriptor(settings.method).refuseIfImpossible)
        refuse(settings, distances);
}

QString longRunQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return descriptor(settings.method).longRunQuestion(settings, distances);
}

QString longRunEstimate(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // Every question is its estimate and then the same two words.
    const QString ask = QStringLiteral(" Начать?");
    QString estimate = longRunQuestion(settings, distances);
    if (estimate.endsWith(ask))
        estimate.chop(ask.size());
    return estimate;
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
