#include "SearchMethods.h"

#include "NumberText.h"
#include "TimeText.h"

#include <QLocale>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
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
    return QStringLiteral("Полный перебор для %1 %2 проверит %3 маршрутов и займёт %4. Начать?")
        .arg(townCount)
        .arg(NumberText::plural(quint64(townCount), u"города", u"городов", u"городов"))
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

// The work is shared by the threads the run will build its ants on.
double antColonySeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    return antColonyWork(options, townCount)
        / (SearchMethods::antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, townCount));
}

QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    const double seconds = antColonySeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    const quint64 iterations { SearchMethods::antIterations(options, townCount) };
    const quint64 ants { SearchMethods::antsPerIteration(options, townCount) };
    return QStringLiteral("Муравьиный алгоритм для %1 %2 выполнит %3 %4 по %5 %6 и займёт %7. "
                          "Начать?")
        .arg(townCount)
        .arg(NumberText::plural(quint64(townCount), u"города", u"городов", u"городов"),
            NumberText::grouped(iterations),
            NumberText::plural(iterations, u"итерацию", u"итерации", u"итераций"),
            NumberText::grouped(ants),
            NumberText::plural(ants, u"муравью", u"муравья", u"муравьёв"),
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
    return QStringLiteral("Динамическое программирование для %1 %2 займёт %3 ГиБ памяти "
                          "и %4. Начать?")
        .arg(townCount)
        .arg(NumberText::plural(quint64(townCount), u"города", u"городов", u"городов"))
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
    options.kicks = static_cast<std::uint64_t>(settings.integer("kicks"));
    options.untilStopped = settings.untilTimeLimit && options.kicks == 0;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

// Christofides' matching takes about the cube of its towns of odd degree, some two in five of
// the towns on tables of the plane: 0.25 s for 400 of them here.
double christofidesSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    const double odd = 0.4 * distances.townCount();
    return 4e-9 * odd * odd * odd;
}

QString christofidesQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const double seconds = christofidesSeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    return QStringLiteral("Алгоритм Кристофидеса для %1 городов займёт %2. Начать?")
        .arg(distances.townCount())
        .arg(TimeText::approximate(seconds));
}

// The colony's choices, in the order of their enumerations, which is also the dialog's.
constexpr OptionChoice antDepositRules[] = {
    // `classic`: the colony as the program always ran it.
    { "classic", "uniform", u"Как в условии", nullptr },
    { "as", "antSystem", u"Ant System", u"AS" },
    { "mmas", "maxMin", u"MAX–MIN Ant System", u"MMAS" },
};
static_assert(std::size(antDepositRules) == std::size_t(UZadacha::AntDepositRule::MaxMin) + 1);

constexpr OptionChoice antLocalSearches[] = {
    { "none", "none", u"Нет", nullptr },
    { "2opt", "twoOpt", u"2-opt", u"2-opt" },
    { "oropt", "orOpt", u"Or-opt", u"Or-opt" },
    { "lk", "linKernighan", u"Лин — Керниган", u"LK" },
};
static_assert(
    std::size(antLocalSearches) == std::size_t(UZadacha::AntLocalSearch::LinKernighan) + 1);

constexpr int largestInteger = std::numeric_limits<int>::max();

// The ranges CheckAntColonyOptions holds the colony to, and the defaults of AntColonyOptions.
const OptionField antColonyFields[] = {
    {
        .key = "rule",
        .label = u"Правило феромона:",
        .name = u"Правило феромона",
        .type = OptionType::Choice,
        .choices = antDepositRules,
        .flag = "ant-rule",
        .flagHelp = u"правило феромона",
        .flagValueName = "RULE",
    },
    {
        .key = "localSearch",
        .label = u"Локальный поиск:",
        .name = u"Локальный поиск",
        .type = OptionType::Choice,
        .choices = antLocalSearches,
        .flag = "local-search",
        .flagHelp = u"улучшение маршрутов",
        .flagValueName = "KIND",
    },
    {
        .key = "alpha",
        .label = u"α, вес феромона:",
        .name = u"α",
        .type = OptionType::Real,
        .defaultValue = 2,
        .minimum = 0,
        .rangeError = u"α должно быть числом не меньше 0.",
        .titleName = u"α",
        .flag = "alpha",
        .flagHelp = u"α",
    },
    {
        .key = "beta",
        .label = u"β, вес видимости:",
        .name = u"β",
        .type = OptionType::Real,
        .defaultValue = 3,
        .minimum = 0,
        .rangeError = u"β должно быть числом не меньше 0.",
        .titleName = u"β",
        .flag = "beta",
        .flagHelp = u"β",
    },
    {
        .key = "rho",
        .label = u"ρ, испарение:",
        .name = u"ρ",
        .type = OptionType::Real,
        .defaultValue = 0.3,
        .minimum = 0,
        .minimumIncluded = false,
        .maximum = 1,
        .rangeError = u"ρ должно быть числом больше 0 и не больше 1.",
        .titleName = u"ρ",
        .flag = "rho",
        .flagHelp = u"ρ",
    },
    {
        .key = "initialPheromone",
        .label = u"τ0, начальный феромон:",
        .name = u"τ0",
        .type = OptionType::Real,
        .defaultValue = 10,
        .minimum = 0,
        .minimumIncluded = false,
        .rangeError = u"τ0 должно быть конечным числом больше 0.",
        .titleName = u"τ0",
    },
    {
        .key = "iterationsPerTown",
        .label = u"Итераций на город:",
        .name = u"Итераций на город",
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = u"Итераций на город должно быть не меньше 1.",
        .titleName = u"итераций на город",
        .flag = "iterations-per-town",
        .flagHelp = u"итераций на город",
        .flagValueName = "N",
    },
    {
        .key = "antsPerIteration",
        .label = u"Муравьёв за итерацию:",
        .name = u"Муравьёв за итерацию",
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = u"Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по "
                      u"одному муравью из каждого города.",
        .titleName = u"муравьёв",
        .flag = "ants",
        .flagHelp = u"муравьёв за итерацию (0: по одному из каждого города)",
        .flagValueName = "N",
        .placeholder = u"по одному из каждого города",
    },
    // The colony's own seed, which a run's `--seed` overrides; it says how a run was started,
    // not how the colony works, so the title leaves it out.
    {
        .key = "seed",
        .label = u"Зерно случайных чисел:",
        .name = u"Зерно",
        .type = OptionType::Seed,
        .rangeError = u"Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
                      u"поле пустым, чтобы брать зерно от часов.",
        .placeholder = u"от часов",
    },
};

// The metaheuristics end by their own rule within seconds on hundreds of towns. A run's seed
// (`--seed`, a comparison's run) overrides the one of the settings.
SearchResult solveAnnealing(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::AnnealingOptions options;
    options.cooling = settings.real("cooling");
    options.movesPerTown = settings.integer("movesPerTown");
    options.startTemperature = settings.real("startTemperature");
    options.seed = settings.seed ? settings.seed : settings.seedOption("seed");
    return UZadacha::SolveAnnealing(distances, progress, options);
}

SearchResult solveGenetic(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::GeneticOptions options;
    options.population = settings.integer("population");
    options.generations = settings.integer("generations");
    options.crossover = settings.choiceOf<UZadacha::GeneticCrossover>("crossover");
    options.mutation = settings.real("mutation");
    // The choices' indices are AntLocalSearch's None and TwoOpt.
    options.localSearch = settings.choiceOf<UZadacha::AntLocalSearch>("localSearch");
    options.seed = settings.seed ? settings.seed : settings.seedOption("seed");
    return UZadacha::SolveGenetic(distances, progress, options);
}

SearchResult solveTabu(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::TabuOptions options;
    options.tenure = settings.integer("tenure");
    options.iterations = settings.integer("iterations");
    options.seed = settings.seed;
    return UZadacha::SolveTabu(distances, progress, options);
}

// A seed of the settings, as the colony's: none takes one from the clock.
constexpr OptionField seedField {
    .key = "seed",
    .label = u"Зерно случайных чисел:",
    .name = u"Зерно",
    .type = OptionType::Seed,
    .rangeError = u"Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
                  u"поле пустым, чтобы брать зерно от часов.",
    .placeholder = u"от часов",
};

// The defaults and ranges of AnnealingOptions and CheckAnnealingOptions.
const OptionField annealingFields[] = {
    {
        .key = "cooling",
        .label = u"Коэффициент охлаждения:",
        .name = u"Коэффициент охлаждения",
        .type = OptionType::Real,
        .defaultValue = 0.95,
        .minimum = 0,
        .minimumIncluded = false,
        .maximum = 1,
        .maximumIncluded = false,
        .rangeError = u"Коэффициент охлаждения должен быть числом больше 0 и меньше 1.",
        .titleName = u"охлаждение %1",
        .flag = "cooling",
        .flagHelp = u"температура после каждой ступени умножается на это число",
    },
    {
        .key = "movesPerTown",
        .label = u"Ходов на город при каждой температуре:",
        .name = u"Ходов на город",
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = u"Ходов на город должно быть не меньше 1.",
        .titleName = u"%1 ходов на город",
        .flag = "moves-per-town",
        .flagHelp = u"ходов на город при каждой температуре",
        .flagValueName = "N",
    },
    {
        .key = "startTemperature",
        .label = u"Начальная температура:",
        .name = u"Начальная температура",
        .type = OptionType::Real,
        .defaultValue = 0,
        .minimum = 0,
        .rangeError = u"Начальная температура должна быть числом не меньше 0; 0 или пустое "
                      u"поле — по таблице.",
        .titleName = u"начальная температура %1",
        .flag = "start-temperature",
        .flagHelp = u"начальная температура (0: по таблице, половина ухудшающих ходов "
                    u"принимается)",
        .placeholder = u"по таблице",
    },
    seedField,
};

constexpr OptionChoice geneticCrossovers[] = {
    { "ox", "order", u"Упорядоченное (OX)", nullptr },
    { "erx", "edgeRecombination", u"Рекомбинация рёбер (ERX)", u"ERX" },
};
static_assert(
    std::size(geneticCrossovers) == std::size_t(UZadacha::GeneticCrossover::EdgeRecombination) + 1);

constexpr OptionChoice geneticLocalSearches[] = {
    { "none", "none", u"Нет", u"без 2-opt" },
    { "2opt", "twoOpt", u"2-opt", nullptr },
};
static_assert(std::size_t(UZadacha::AntLocalSearch::None) == 0
    && std::size_t(UZadacha::AntLocalSearch::TwoOpt) == 1);

// The defaults and ranges of GeneticOptions and CheckGeneticOptions.
const OptionField geneticFields[] = {
    {
        .key = "population",
        .label = u"Размер популяции:",
        .name = u"Размер популяции",
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 2,
        .maximum = largestInteger,
        .rangeError = u"Размер популяции должен быть не меньше 2.",
        .titleName = u"популяция %1",
        .flag = "population",
        .flagHelp = u"маршрутов в популяции",
        .flagValueName = "N",
    },
    {
        .key = "generations",
        .label = u"Поколений:",
        .name = u"Поколений",
        .type = OptionType::Integer,
        .defaultValue = 200,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = u"Поколений должно быть не меньше 1.",
        .titleName = u"%1 поколений",
        .flag = "generations",
        .flagHelp = u"поколений",
        .flagValueName = "N",
    },
    {
        .key = "crossover",
        .label = u"Скрещивание:",
        .name = u"Скрещивание",
        .type = OptionType::Choice,
        .choices = geneticCrossovers,
        .flag = "crossover",
        .flagHelp = u"скрещивание",
        .flagValueName = "KIND",
    },
    {
        .key = "mutation",
        .label = u"Вероятность мутации:",
        .name = u"Вероятность мутации",
        .type = OptionType::Real,
        .defaultValue = 0.05,
        .minimum = 0,
        .maximum = 1,
        .rangeError = u"Вероятность мутации должна быть числом от 0 до 1.",
        .titleName = u"мутация %1",
        .flag = "mutation",
        .flagHelp = u"вероятность мутации потомка",
    },
    {
        .key = "localSearch",
        .label = u"Локальный поиск:",
        .name = u"Локальный поиск",
        .type = OptionType::Choice,
        .defaultValue = 1,
        .choices = geneticLocalSearches,
        .flag = "local-search",
        .flagHelp = u"улучшение потомков",
        .flagValueName = "KIND",
    },
    seedField,
};

// The defaults and ranges of TabuOptions and CheckTabuOptions.
const OptionField tabuFields[] = {
    {
        .key = "tenure",
        .label = u"Срок запрета, итераций:",
        .name = u"Срок запрета",
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = u"Срок запрета должен быть не меньше 0; 0 или пустое поле — n / 10.",
        .titleName = u"запрет на %1",
        .flag = "tenure",
        .flagHelp = u"итераций, пока снятое ребро нельзя вернуть (0: n / 10)",
        .flagValueName = "N",
        .placeholder = u"n / 10",
    },
    {
        .key = "iterations",
        .label = u"Итераций:",
        .name = u"Итераций",
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = u"Итераций должно быть не меньше 0; 0 или пустое поле — 20 n.",
        .titleName = u"%1 итераций",
        .flag = "iterations",
        .flagHelp = u"итераций (0: 20 n)",
        .flagValueName = "N",
        .placeholder = u"20 n",
    },
};

const OptionField iteratedLinKernighanFields[] = {
    {
        .key = "kicks",
        .label = u"Толчков:",
        .name = u"Толчков",
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = u"Толчков должно быть не меньше 0; 0 или пустое поле — n, а с "
                      u"ограничением времени — до его конца.",
        .titleName = u"%1 толчков",
        .flag = "kicks",
        .flagHelp = u"толчков (0: n, а с --time-limit — до конца времени)",
        .flagValueName = "N",
        .placeholder = u"n",
    },
};

const MethodDescriptor methods[] = {
    {
        .method = SearchMethod::Exhaustive,
        .actionName = "MmFill",
        .menuText = u"Полный перебор",
        .shortcut = "F5",
        .commandLineName = "exhaustive",
        .exact = true,
        .heuristic = false,
        .stepsName = u"маршрутов",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
        .longRunQuestion = exhaustiveQuestion,
        .noteSpeed = UZadacha::NoteExhaustiveSpeed,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"маршрут",
        .fewStepsName = u"маршрута",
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
        .heuristic = false,
        .stepsName = u"итераций",
        .solve =
            [](const SearchSettings& settings, const TDynamicMasNN& distances,
                SearchProgress& progress) {
                UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
                if (settings.seed)
                    options.seed = settings.seed;
                return UZadacha::SolveAntColony(distances, progress, options);
            },
        .longRunQuestion = antColonyQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"итерация",
        .fewStepsName = u"итерации",
        .estimateSeconds = antColonySeconds,
        .setSeed = setRunSeed,
        .options = antColonyFields,
        .settingsGroup = "antColony",
        .genitiveName = u"муравьиного алгоритма",
        .chartedByIteration = true,
        .drawsTrails = true,
        // Its trails, the weights they give and the visibilities, in doubles.
        .bytesPerTownPair = 24,
    },
    {
        .method = SearchMethod::BranchBound,
        .actionName = "MmBranchBound",
        .menuText = u"Метод ветвей и границ",
        .shortcut = "F7",
        .commandLineName = "bnb",
        .exact = true,
        .heuristic = false,
        .stepsName = u"ветвей",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchBound(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"ветвь",
        .fewStepsName = u"ветви",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Little,
        .actionName = "MmLittle",
        .menuText = u"Метод Литтла",
        .shortcut = "Shift+F7",
        .commandLineName = "little",
        .exact = true,
        .heuristic = false,
        .stepsName = u"ветвей",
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
        .heuristic = false,
        .stepsName = u"шагов",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveHeldKarp(distances, progress); },
        .longRunQuestion = heldKarpQuestion,
        .noteSpeed = [](double stepsPerSecond) { heldKarpStepsPerSecond = stepsPerSecond; },
        .refuseIfImpossible = refuseHeldKarp,
        .oneStepName = u"шаг",
        .fewStepsName = u"шага",
    },
    {
        .method = SearchMethod::Nearest,
        .actionName = "MmNearest",
        .menuText = u"Ближайший сосед",
        .shortcut = "",
        .commandLineName = "nn",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveNearestNeighbour>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Greedy,
        .actionName = "MmGreedy",
        .menuText = u"Жадный алгоритм",
        .shortcut = "",
        .commandLineName = "greedy",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveGreedy>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Insertion,
        .actionName = "MmInsertion",
        .menuText = u"Вставка дальнего",
        .shortcut = "",
        .commandLineName = "insertion",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveFarthestInsertion>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::TwoOpt,
        .actionName = "MmTwoOpt",
        .menuText = u"2-opt",
        .shortcut = "",
        .commandLineName = "2opt",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveTwoOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::OrOpt,
        .actionName = "MmOrOpt",
        .menuText = u"Or-opt",
        .shortcut = "",
        .commandLineName = "oropt",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveOrOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::LinKernighan,
        .actionName = "MmLinKernighan",
        .menuText = u"Лин — Керниган",
        .shortcut = "",
        .commandLineName = "lk",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveLinKernighan>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::IteratedLinKernighan,
        .actionName = "MmIteratedLK",
        .menuText = u"Итерационный Лин — Керниган",
        .shortcut = "",
        .commandLineName = "ilk",
        .exact = false,
        .heuristic = true,
        .stepsName = u"толчков",
        .solve = solveIteratedLinKernighan,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"толчок",
        .fewStepsName = u"толчка",
        .setSeed = setRunSeed,
        .options = iteratedLinKernighanFields,
        .settingsGroup = "iteratedLinKernighan",
        .genitiveName = u"итерационного Лин — Кернигана",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::BranchCut,
        .actionName = "MmBranchCut",
        .menuText = u"Метод ветвей и отсечений",
        .shortcut = "",
        .commandLineName = "bnc",
        .exact = true,
        .heuristic = false,
        .stepsName = u"раундов ЛП",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchCut(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"раунд ЛП",
        .fewStepsName = u"раунда ЛП",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Christofides,
        .actionName = "MmChristofides",
        .menuText = u"Алгоритм Кристофидеса",
        .shortcut = "",
        .commandLineName = "christofides",
        .exact = false,
        .heuristic = true,
        .stepsName = u"шагов",
        .solve = solveHeuristic<UZadacha::SolveChristofides>,
        .longRunQuestion = christofidesQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible
        = [](const SearchSettings&,
              const TDynamicMasNN& distances) { UZadacha::CheckChristofidesTable(distances); },
        .oneStepName = u"шаг",
        .estimateSeconds = christofidesSeconds,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::DoubleTree,
        .actionName = "MmDoubleTree",
        .menuText = u"Двойной обход дерева",
        .shortcut = "",
        .commandLineName = "mst",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveDoubleTree>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible
        = [](const SearchSettings&,
              const TDynamicMasNN& distances) { UZadacha::CheckDoubleTreeTable(distances); },
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::ThreeOpt,
        .actionName = "Mm3opt",
        .menuText = u"3-opt",
        .shortcut = "",
        .commandLineName = "3opt",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveThreeOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Annealing,
        .actionName = "MmAnnealing",
        .menuText = u"Имитация отжига",
        .shortcut = "",
        .commandLineName = "sa",
        .exact = false,
        .heuristic = true,
        .stepsName = u"ступеней",
        .solve = solveAnnealing,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"ступень",
        .setSeed = setRunSeed,
        .options = annealingFields,
        .settingsGroup = "annealing",
        .genitiveName = u"имитации отжига",
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Genetic,
        .actionName = "MmGenetic",
        .menuText = u"Генетический алгоритм",
        .shortcut = "",
        .commandLineName = "ga",
        .exact = false,
        .heuristic = true,
        .stepsName = u"поколений",
        .solve = solveGenetic,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"поколение",
        .setSeed = setRunSeed,
        .options = geneticFields,
        .settingsGroup = "genetic",
        .genitiveName = u"генетического алгоритма",
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Tabu,
        .actionName = "MmTabu",
        .menuText = u"Поиск с запретами",
        .shortcut = "",
        .commandLineName = "tabu",
        .exact = false,
        .heuristic = true,
        .stepsName = u"итераций",
        .solve = solveTabu,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"итерация",
        .options = tabuFields,
        .settingsGroup = "tabu",
        .genitiveName = u"поиска с запретами",
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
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
    QStringList differences;
    for (const OptionField& field : method.options) {
        const QString fragment = MethodOptions::titleFragment(field, settings.value(field.key));
        if (!fragment.isEmpty())
            differences << fragment;
    }
    const QString plain = QLatin1Char(' ') + QString::fromUtf16(method.menuText);
    if (differences.isEmpty())
        return plain;
    return plain + QStringLiteral(" (") + differences.join(QStringLiteral(", ")) + u')';
}

bool hasOptions(SearchMethod method) { return !descriptor(method).options.empty(); }

std::vector<SearchMethod> methodsWithOptions()
{
    std::vector<SearchMethod> found;
    for (const MethodDescriptor& candidate : methods)
        if (!candidate.options.empty())
            found.push_back(candidate.method);
    return found;
}

const OptionField* field(SearchMethod method, std::string_view key)
{
    for (const OptionField& candidate : descriptor(method).options)
        if (key == candidate.key)
            return &candidate;
    return nullptr;
}

void checkOptions(const SearchSettings& settings)
{
    for (const OptionField& field : descriptor(settings.method).options)
        if (!MethodOptions::inRange(field, settings.value(field.key)))
            throw OptionRangeError(field);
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
    const MethodDescriptor& method = descriptor(settings.method);
    if (distances.isComputed() && !method.matrixFree)
        return method.solve(settings, distances.stored(), progress);
    return method.solve(settings, distances, progress);
}

namespace {
    // A table from coordinates too large for a method that stores every distance, or tables of
    // its own too large for the free memory.
    void refuseTooManyTowns(const MethodDescriptor& method, const TDynamicMasNN& distances)
    {
        const int towns = distances.townCount();
        if (distances.isComputed() && !method.matrixFree && towns > largestStoredTowns)
            throw UZadacha::TooManyTownsError(towns, largestStoredTowns);
        if (method.bytesPerTownPair == 0)
            return;
        const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
        if (!available)
            return;
        // An eighth of the free memory is left to the rest of the system, as for Held–Karp.
        const double usable = static_cast<double>(*available - *available / 8);
        const double pairs = usable / method.bytesPerTownPair;
        const int largest
            = static_cast<int>(std::min<double>(std::sqrt(pairs), std::numeric_limits<int>::max()));
        if (towns > largest)
            throw UZadacha::TooManyTownsError(towns, largest);
    }
} // namespace

void refuseIfImpossible(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    checkOptions(settings);
    const MethodDescriptor& method = descriptor(settings.method);
    refuseTooManyTowns(method, distances);
    if (const auto refuse = method.refuseIfImpossible)
        refuse(settings, distances);
}

int townsToAskBeforeAntColony()
{
    const UZadacha::AntColonyOptions options;
    int towns = 2;
    while (static_cast<double>(options.iterationsPerTown) * towns * towns * towns * towns
            / (antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, towns))
        <= secondsToAskBefore)
        ++towns;
    return towns;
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

UZadacha::AntColonyOptions antColonyOptions(const SearchSettings& settings)
{
    UZadacha::AntColonyOptions options;
    options.rule = settings.choiceOf<UZadacha::AntDepositRule>("rule");
    options.localSearch = settings.choiceOf<UZadacha::AntLocalSearch>("localSearch");
    options.alpha = settings.real("alpha");
    options.beta = settings.real("beta");
    options.rho = settings.real("rho");
    options.initialPheromone = settings.real("initialPheromone");
    options.iterationsPerTown = settings.integer("iterationsPerTown");
    options.antsPerIteration = settings.integer("antsPerIteration");
    options.seed = settings.seedOption("seed");
    return options;
}

OptionValues antColonyValues(const UZadacha::AntColonyOptions& options)
{
    SearchSettings settings;
    settings.method = SearchMethod::AntColony;
    settings.setOption("rule", static_cast<int>(options.rule));
    settings.setOption("localSearch", static_cast<int>(options.localSearch));
    settings.setOption("alpha", options.alpha);
    settings.setOption("beta", options.beta);
    settings.setOption("rho", options.rho);
    settings.setOption("initialPheromone", options.initialPheromone);
    settings.setOption("iterationsPerTown", options.iterationsPerTown);
    settings.setOption("antsPerIteration", options.antsPerIteration);
    settings.setOption("seed", options.seed);
    return settings.options;
}

} // namespace SearchMethods

OptionRangeError::OptionRangeError(const OptionField& field)
    : CommandError(MethodOptions::rangeErrorText(field))
    , m_field(&field)
{
}

OptionValue SearchSettings::value(std::string_view key) const
{
    if (const OptionValue* held = options.find(key))
        return *held;
    const OptionField* known = SearchMethods::field(method, key);
    assert(known && "a method reads only its own fields");
    return known ? MethodOptions::defaultValue(*known) : OptionValue {};
}

int SearchSettings::integer(std::string_view key) const { return std::get<int>(value(key)); }

double SearchSettings::real(std::string_view key) const { return std::get<double>(value(key)); }

int SearchSettings::choice(std::string_view key) const { return std::get<int>(value(key)); }

std::optional<std::uint64_t> SearchSettings::seedOption(std::string_view key) const
{
    return std::get<std::optional<std::uint64_t>>(value(key));
}

void SearchSettings::setOption(std::string_view key, const OptionValue& value)
{
    const OptionField* known = SearchMethods::field(method, key);
    if (known && value == MethodOptions::defaultValue(*known))
        options.erase(key);
    else
        options.set(key, value);
}
