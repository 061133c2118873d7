/*
 * Gathers every search method into one table of descriptors and answers all questions about a
 * method by looking up its row. Each row ties the method's enumerator to its menu and command-line
 * names, its step wording, a solve function, a long-run question, an optional speed note, an
 * optional pre-run refusal and its table of option fields. Before a run, callers use
 * refuseIfImpossible to check options, memory and method rules, and longRunQuestion to decide
 * whether to ask; then solve dispatches to the row. A finished Held–Karp run can feed its measured
 * speed back through noteSpeed, which later Held–Karp questions use for their time. SearchSettings
 * keeps only the options that differ from their field's default, and reads of any other option
 * fall back to that default.
 */
#include "SearchMethods.h"

#include "NumberText.h"
#include "TimeText.h"
#include "UiLanguage.h"

#include <QCoreApplication>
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

// For methods that never ask: an empty string is what every question here returns when a run needs
// no confirmation.
QString noQuestion(const SearchSettings&, const TDynamicMasNN&) { return {}; }

// After «для»: «для 21 города», «для 25 городов».
QString townsWord(int townCount)
{
    // The first form is used for 1, 21, 31…, the other two for the remaining counts; after «для»
    // both of those are «городов». So 21 gives «21 города» and 25 gives «25 городов».
    return NumberText::plural(quint64(townCount),
        QCoreApplication::translate("SearchMethods", "города"),
        QCoreApplication::translate("SearchMethods", "городов"),
        QCoreApplication::translate("SearchMethods", "городов"));
}

// Below this many towns the exhaustive search ends within a second; the estimate is not worth
// its calibration.
constexpr int townsWorthEstimating = 14;

// Asks only when the table is large enough and the calibrated estimate is over the threshold;
// otherwise it returns empty so no dialog is shown.
QString exhaustiveQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    // Tables under 14 towns skip the estimate entirely, so EstimateExhaustiveSeconds is never
    // called for them.
    if (townCount < townsWorthEstimating)
        return {};
    const double seconds = UZadacha::EstimateExhaustiveSeconds(townCount);
    // Equal to the threshold still counts as short enough; only a strictly longer estimate
    // produces a question.
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    // The two-argument arg fills %3 and %4 in one pass, so a number or duration that itself
    // contains a percent sign is never read back as a placeholder.
    return QCoreApplication::translate(
        "SearchMethods", "Полный перебор для %1 %2 проверит %3 маршрутов и займёт %4. Начать?")
        .arg(townCount)
        .arg(townsWord(townCount))
        .arg(NumberText::tourCountText(townCount), TimeText::approximate(seconds));
}

// Each ant's step weighs every town, so a run's work grows as its ants times the square of the
// towns, for each iteration.
double antColonyWork(const UZadacha::AntColonyOptions& options, int townCount)
{
    // Doubles keep the product from overflowing. With the defaults (100 iterations per town, one
    // ant from each town) and 50 towns: 5 000 iterations × 50 ants × 2 500 = 625 000 000.
    const auto towns = static_cast<double>(townCount);
    return static_cast<double>(SearchMethods::antIterations(options, townCount))
        * static_cast<double>(SearchMethods::antsPerIteration(options, townCount)) * towns * towns;
}

// The work is shared by the threads the run will build its ants on.
double antColonySeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    // The work is divided by the calibrated rate times the thread count AntColonyThreads gives for
    // these options and this size, so more threads shorten the estimate in proportion.
    return antColonyWork(options, townCount)
        / (SearchMethods::antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, townCount));
}

// Uses the same estimate as the descriptor's estimateSeconds, so the question and any displayed
// estimate agree on the duration.
QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    // antColonySeconds builds the options from the settings again; the result depends only on
    // settings and table size.
    const double seconds = antColonySeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    // Kept as unsigned 64-bit, as antIterations returns, so large products print as their full
    // value through NumberText::grouped.
    const quint64 iterations { SearchMethods::antIterations(options, townCount) };
    const quint64 ants { SearchMethods::antsPerIteration(options, townCount) };
    // After arg(townCount) fills %1, the six strings fill %2 to %7 in order: town word, iteration
    // count, its plural form, ant count, its plural form, and the duration.
    return QCoreApplication::translate("SearchMethods",
        "Муравьиный алгоритм для %1 %2 выполнит %3 %4 по %5 %6 и займёт %7. "
        "Начать?")
        .arg(townCount)
        .arg(townsWord(townCount), NumberText::grouped(iterations),
            NumberText::plural(iterations, QCoreApplication::translate("SearchMethods", "итерацию"),
                QCoreApplication::translate("SearchMethods", "итерации"),
                QCoreApplication::translate("SearchMethods", "итераций")),
            NumberText::grouped(ants),
            NumberText::plural(ants, QCoreApplication::translate("SearchMethods", "муравью"),
                QCoreApplication::translate("SearchMethods", "муравья"),
                QCoreApplication::translate("SearchMethods", "муравьёв")),
            TimeText::approximate(seconds));
}

// Dynamic programming's steps, as its progress counts them: each set of k towns beside the
// first takes k² steps.
double heldKarpSteps(int townCount)
{
    // The sum runs over subset sizes k from 1 to n − 1 and adds C(n − 1, k) · k² for each; 0 or 1
    // town gives 0.
    double steps = 0;
    // Starts as C(n − 1, 0) = 1 and is advanced to C(n − 1, k) at the top of each pass.
    double sets = 1; // C(n - 1, k)
    for (int k = 1; k < townCount; ++k) {
        // C(n − 1, k) = C(n − 1, k − 1) · (n − k) / k. For 4 towns: k = 1 gives 3 sets and 3
        // steps, k = 2 gives 3 sets and 12 more, k = 3 gives 1 set and 9 more, 24 in all.
        sets = sets * (townCount - k) / k;
        // In double, so the total stays finite far beyond the town counts whose binomials would
        // overflow a 64-bit integer.
        steps += sets * k * k;
    }
    return steps;
}

// Steps a second, until a finished run tells this machine's own.
double heldKarpStepsPerSecond = 2e8;

// Held–Karp asks on memory rather than on time: the question appears only when its tables would
// exceed bytesToAskBeforeHeldKarp, and then states both the memory and the expected time.
QString heldKarpQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    // The same size refuseHeldKarp tests against the free memory, so a run the question offers may
    // still be refused later.
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    if (bytes <= SearchMethods::bytesToAskBeforeHeldKarp)
        return {};
    const int townCount = distances.townCount();
    // The byte count is shown in GiB with one decimal in the number locale: 3 221 225 472 bytes
    // divided by 2³⁰ is 3.0, written «3,0» where the decimal mark is a comma.
    return QCoreApplication::translate("SearchMethods",
        "Динамическое программирование для %1 %2 займёт %3 ГиБ памяти "
        "и %4. Начать?")
        .arg(townCount)
        .arg(townsWord(townCount))
        .arg(UiLanguages::numberLocale().toString(static_cast<double>(bytes) / (1 << 30), 'f', 1),
            TimeText::approximate(heldKarpSteps(townCount) / heldKarpStepsPerSecond));
}

// The test SolveHeldKarp makes before it allocates, made before the run's first line.
void refuseHeldKarp(const SearchSettings&, const TDynamicMasNN& distances)
{
    // A size equal to the largest 64-bit value is refused outright, whether or not the free memory
    // is known.
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    // Empty when the free memory cannot be read; then only the size test applies and the error
    // reports 0 available.
    const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
    // One eighth of the free memory is kept back: with 16 GiB free, anything over 14 GiB is
    // refused.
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
    // The settings are dropped: these methods take no options, and each instantiation is a plain
    // function with the descriptor's solve signature, so it fits in the table.
    return solveTour(distances, progress);
}

// A run's seed, for the methods that use chance: run r of a comparison gets seed r.
void setRunSeed(SearchSettings& settings, std::uint64_t seed) { settings.seed = seed; }

// Translates the settings into the options of iterated Lin–Kernighan; its seed comes only from the
// run's seed, since its fields have no seed of their own.
SearchResult solveIteratedLinKernighan(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = settings.seed;
    options.kicks = static_cast<std::uint64_t>(settings.integer("kicks"));
    // With a time limit and kicks left at 0, the search runs until it is stopped; without a limit,
    // 0 leaves the count to the solver, which the field's help gives as n.
    options.untilStopped = settings.untilTimeLimit && options.kicks == 0;
    // The field keeps this between 0 and 20; 0 selects quadrant neighbours, as the field's help
    // says.
    options.alphaCandidates = static_cast<int>(settings.integer("alphaCandidates"));
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

// Christofides' matching takes about the cube of its towns of odd degree, some two in five of
// the towns on tables of the plane: 0.25 s for 400 of them here.
double christofidesSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    // About two fifths of the towns are taken as odd-degree. For 1 000 towns: 400 odd, and 4e-9 ×
    // 400³ = 0.256 s; for 5 000 towns, 2 000 odd and 32 s.
    const double odd = 0.4 * distances.townCount();
    return 4e-9 * odd * odd * odd;
}

QString christofidesQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // The same figure the descriptor gives as estimateSeconds, so question and estimate match.
    const double seconds = christofidesSeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    // Here the count is always followed by «городов», without townsWord's agreement.
    return QCoreApplication::translate(
        "SearchMethods", "Алгоритм Кристофидеса для %1 городов займёт %2. Начать?")
        .arg(distances.townCount())
        .arg(TimeText::approximate(seconds));
}

// The colony's choices, in the order of their enumerations, which is also the dialog's.
constexpr OptionChoice antDepositRules[] = {
    // `classic`: the colony as the program always ran it.
    { "classic", "uniform", QT_TRANSLATE_NOOP("MethodOptions", "Как в условии"), nullptr },
    { "as", "antSystem", QT_TRANSLATE_NOOP("MethodOptions", "Ant System"),
        QT_TRANSLATE_NOOP("MethodOptions", "AS") },
    { "mmas", "maxMin", QT_TRANSLATE_NOOP("MethodOptions", "MAX–MIN Ant System"),
        QT_TRANSLATE_NOOP("MethodOptions", "MMAS") },
};
// Each row's index must equal its enumerator's value, because the chosen index is read back as
// AntDepositRule; adding an enumerator without a row here fails to compile.
static_assert(std::size(antDepositRules) == std::size_t(UZadacha::AntDepositRule::MaxMin) + 1);

// Indices are read back as AntLocalSearch values, from None at 0 to LinKernighan at 3.
constexpr OptionChoice antLocalSearches[] = {
    { "none", "none", QT_TRANSLATE_NOOP("MethodOptions", "Нет"), nullptr },
    { "2opt", "twoOpt", QT_TRANSLATE_NOOP("MethodOptions", "2-opt"),
        QT_TRANSLATE_NOOP("MethodOptions", "2-opt") },
    { "oropt", "orOpt", QT_TRANSLATE_NOOP("MethodOptions", "Or-opt"),
        QT_TRANSLATE_NOOP("MethodOptions", "Or-opt") },
    { "lk", "linKernighan", QT_TRANSLATE_NOOP("MethodOptions", "Лин — Керниган"),
        QT_TRANSLATE_NOOP("MethodOptions", "LK") },
};
// Keeps the rows and AntLocalSearch the same length, as for the deposit rules.
static_assert(
    std::size(antLocalSearches) == std::size_t(UZadacha::AntLocalSearch::LinKernighan) + 1);

// The upper bound for integer fields whose only real limit is their lower one.
constexpr int largestInteger = std::numeric_limits<int>::max();

// The ranges CheckAntColonyOptions holds the colony to, and the defaults of AntColonyOptions.
const OptionField antColonyFields[] = {
    {
        .key = "rule",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Правило феромона:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Правило феромона"),
        .type = OptionType::Choice,
        .choices = antDepositRules,
        .flag = "ant-rule",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "правило феромона"),
        .flagValueName = "RULE",
    },
    {
        .key = "localSearch",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск"),
        .type = OptionType::Choice,
        .choices = antLocalSearches,
        .flag = "local-search",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "улучшение маршрутов"),
        .flagValueName = "KIND",
    },
    {
        .key = "alpha",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "α, вес феромона:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "α"),
        .type = OptionType::Real,
        .defaultValue = 2,
        .minimum = 0,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions", "α должно быть числом не меньше 0."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "α"),
        .flag = "alpha",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "α"),
    },
    {
        .key = "beta",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "β, вес видимости:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "β"),
        .type = OptionType::Real,
        .defaultValue = 3,
        .minimum = 0,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions", "β должно быть числом не меньше 0."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "β"),
        .flag = "beta",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "β"),
    },
    {
        .key = "rho",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "ρ, испарение:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "ρ"),
        .type = OptionType::Real,
        .defaultValue = 0.3,
        .minimum = 0,
        .minimumIncluded = false,
        .maximum = 1,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "ρ должно быть числом больше 0 и не больше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "ρ"),
        .flag = "rho",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "ρ"),
    },
    {
        .key = "initialPheromone",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "τ0, начальный феромон:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "τ0"),
        .type = OptionType::Real,
        .defaultValue = 10,
        .minimum = 0,
        .minimumIncluded = false,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "τ0 должно быть конечным числом больше 0."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "τ0"),
    },
    {
        .key = "iterationsPerTown",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Итераций на город:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Итераций на город"),
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "Итераций на город должно быть не меньше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "итераций на город"),
        .flag = "iterations-per-town",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "итераций на город"),
        .flagValueName = "N",
    },
    {
        .key = "antsPerIteration",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Муравьёв за итерацию:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Муравьёв за итерацию"),
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
            "Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по "
            "одному муравью из каждого города."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "муравьёв"),
        .flag = "ants",
        .flagHelp = QT_TRANSLATE_NOOP(
            "MethodOptions", "муравьёв за итерацию (0: по одному из каждого города)"),
        .flagValueName = "N",
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "по одному из каждого города"),
    },
    // The colony's own seed, which a run's `--seed` overrides; it says how a run was started,
    // not how the colony works, so the title leaves it out.
    {
        .key = "seed",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Зерно случайных чисел:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Зерно"),
        .type = OptionType::Seed,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
            "Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
            "поле пустым, чтобы брать зерно от часов."),
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "от часов"),
    },
};

// The metaheuristics end by their own rule within seconds on hundreds of towns. A run's seed
// (`--seed`, a comparison's run) overrides the one of the settings.
SearchResult solveAnnealing(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    // Reads the annealing fields and fills AnnealingOptions; a field the settings leave unset
    // reads as its default through SearchSettings::value.
    UZadacha::AnnealingOptions options;
    options.cooling = settings.real("cooling");
    options.movesPerTown = settings.integer("movesPerTown");
    options.startTemperature = settings.real("startTemperature");
    // A run seed of 0 counts as none here, so the seed field's value is used, which may be empty.
    options.seed = settings.seed ? settings.seed : settings.seedOption("seed");
    return UZadacha::SolveAnnealing(distances, progress, options);
}

// As for annealing: all five fields are read, and the run's seed replaces the field's seed when it
// is nonzero.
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

// Tabu has no seed field, so its options take settings.seed as it stands; tenure and iterations of
// 0 leave the choice to the solver, as the field texts give it (n / 10 and 20 n).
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
    .label = QT_TRANSLATE_NOOP("MethodOptions", "Зерно случайных чисел:"),
    .name = QT_TRANSLATE_NOOP("MethodOptions", "Зерно"),
    .type = OptionType::Seed,
    .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
        "Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
        "поле пустым, чтобы брать зерно от часов."),
    .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "от часов"),
};

// The defaults and ranges of AnnealingOptions and CheckAnnealingOptions.
const OptionField annealingFields[] = {
    {
        .key = "cooling",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Коэффициент охлаждения:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Коэффициент охлаждения"),
        .type = OptionType::Real,
        .defaultValue = 0.95,
        .minimum = 0,
        .minimumIncluded = false,
        .maximum = 1,
        .maximumIncluded = false,
        .rangeError = QT_TRANSLATE_NOOP(
            "MethodOptions", "Коэффициент охлаждения должен быть числом больше 0 и меньше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "охлаждение %1"),
        .flag = "cooling",
        .flagHelp = QT_TRANSLATE_NOOP(
            "MethodOptions", "температура после каждой ступени умножается на это число"),
    },
    {
        .key = "movesPerTown",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Ходов на город при каждой температуре:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Ходов на город"),
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions", "Ходов на город должно быть не меньше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "%1 ходов на город"),
        .flag = "moves-per-town",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "ходов на город при каждой температуре"),
        .flagValueName = "N",
    },
    {
        .key = "startTemperature",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Начальная температура:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Начальная температура"),
        .type = OptionType::Real,
        .defaultValue = 0,
        .minimum = 0,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
            "Начальная температура должна быть числом не меньше 0; 0 или пустое "
            "поле — по таблице."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "начальная температура %1"),
        .flag = "start-temperature",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions",
            "начальная температура (0: по таблице, половина ухудшающих ходов "
            "принимается)"),
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "по таблице"),
    },
    seedField,
};

// Indices read back as GeneticCrossover: Order at 0, EdgeRecombination at 1.
constexpr OptionChoice geneticCrossovers[] = {
    { "ox", "order", QT_TRANSLATE_NOOP("MethodOptions", "Упорядоченное (OX)"), nullptr },
    { "erx", "edgeRecombination", QT_TRANSLATE_NOOP("MethodOptions", "Рекомбинация рёбер (ERX)"),
        QT_TRANSLATE_NOOP("MethodOptions", "ERX") },
};
// Fails to compile if GeneticCrossover gains an enumerator after EdgeRecombination without a row
// here.
static_assert(
    std::size(geneticCrossovers) == std::size_t(UZadacha::GeneticCrossover::EdgeRecombination) + 1);

// A subset of AntLocalSearch; the first row has a title text and the second has none, the reverse
// of the colony's table.
constexpr OptionChoice geneticLocalSearches[] = {
    { "none", "none", QT_TRANSLATE_NOOP("MethodOptions", "Нет"),
        QT_TRANSLATE_NOOP("MethodOptions", "без 2-opt") },
    { "2opt", "twoOpt", QT_TRANSLATE_NOOP("MethodOptions", "2-opt"), nullptr },
};
// A size check cannot cover a two-row subset of a longer enumeration, so the two positions are
// checked one by one.
static_assert(std::size_t(UZadacha::AntLocalSearch::None) == 0
    && std::size_t(UZadacha::AntLocalSearch::TwoOpt) == 1);

// The defaults and ranges of GeneticOptions and CheckGeneticOptions.
const OptionField geneticFields[] = {
    {
        .key = "population",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции"),
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 2,
        .maximum = largestInteger,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции должен быть не меньше 2."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "популяция %1"),
        .flag = "population",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "маршрутов в популяции"),
        .flagValueName = "N",
    },
    {
        .key = "generations",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Поколений:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Поколений"),
        .type = OptionType::Integer,
        .defaultValue = 200,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions", "Поколений должно быть не меньше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "%1 поколений"),
        .flag = "generations",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "поколений"),
        .flagValueName = "N",
    },
    {
        .key = "crossover",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Скрещивание:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Скрещивание"),
        .type = OptionType::Choice,
        .choices = geneticCrossovers,
        .flag = "crossover",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "скрещивание"),
        .flagValueName = "KIND",
    },
    {
        .key = "mutation",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации"),
        .type = OptionType::Real,
        .defaultValue = 0.05,
        .minimum = 0,
        .maximum = 1,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации должна быть числом от 0 до 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "мутация %1"),
        .flag = "mutation",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "вероятность мутации потомка"),
    },
    {
        .key = "localSearch",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск"),
        .type = OptionType::Choice,
        .defaultValue = 1,
        .choices = geneticLocalSearches,
        .flag = "local-search",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "улучшение потомков"),
        .flagValueName = "KIND",
    },
    seedField,
};

// The defaults and ranges of TabuOptions and CheckTabuOptions.
const OptionField tabuFields[] = {
    {
        .key = "tenure",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Срок запрета, итераций:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Срок запрета"),
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP(
            "MethodOptions", "Срок запрета должен быть не меньше 0; 0 или пустое поле — n / 10."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "запрет на %1"),
        .flag = "tenure",
        .flagHelp = QT_TRANSLATE_NOOP(
            "MethodOptions", "итераций, пока снятое ребро нельзя вернуть (0: n / 10)"),
        .flagValueName = "N",
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "n / 10"),
    },
    {
        .key = "iterations",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Итераций:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Итераций"),
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP(
            "MethodOptions", "Итераций должно быть не меньше 0; 0 или пустое поле — 20 n."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "%1 итераций"),
        .flag = "iterations",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "итераций (0: 20 n)"),
        .flagValueName = "N",
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "20 n"),
    },
};

// Unlike the other integer fields, alphaCandidates gives no titleName, and its maximum of 20 is
// narrower than largestInteger.
const OptionField iteratedLinKernighanFields[] = {
    {
        .key = "kicks",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Толчков:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Толчков"),
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
            "Толчков должно быть не меньше 0; 0 или пустое поле — n, а с ограничением времени — до "
            "его конца."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "%1 толчков"),
        .flag = "kicks",
        .flagHelp
        = QT_TRANSLATE_NOOP("MethodOptions", "толчков (0: n, а с --time-limit — до конца времени)"),
        .flagValueName = "N",
        .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "n"),
    },
    {
        .key = "alphaCandidates",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "α-ближайших кандидатов:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "α-ближайших кандидатов"),
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = 20,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
            "α-ближайших кандидатов должно быть от 0 до 20; 0 — ближайшие по квадрантам."),
        .flag = "alpha-candidates",
        .flagHelp = QT_TRANSLATE_NOOP(
            "MethodOptions", "α-ближайших кандидатов у города (0: ближайшие по квадрантам)"),
        .flagValueName = "N",
    },
};

// The order of rows is the order of all(), of commandLineNames() and of the searches in
// fromCommandLineName; the first row, Exhaustive, is also what descriptor returns for an
// enumerator with no row. Designated initializers must follow the members' declared order, and
// each member left out takes its default.
const MethodDescriptor methods[] = {
    {
        .method = SearchMethod::Exhaustive,
        .actionName = "MmFill",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Полный перебор"),
        .shortcut = "F5",
        .commandLineName = "exhaustive",
        .exact = true,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "маршрутов"),
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
        .longRunQuestion = exhaustiveQuestion,
        .noteSpeed = UZadacha::NoteExhaustiveSpeed,
        .refuseIfImpossible = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "маршрут"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "маршрута"),
        .estimateSeconds =
            [](const SearchSettings&, const TDynamicMasNN& distances) {
                // Shares EstimateExhaustiveSeconds with exhaustiveQuestion but has no 14-town
                // floor, so small tables still get an estimate.
                return UZadacha::EstimateExhaustiveSeconds(distances.townCount());
            },
    },
    {
        .method = SearchMethod::AntColony,
        .actionName = "MmMura",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Муравьиный алгоритм"),
        .shortcut = "F6",
        .commandLineName = "ant",
        .exact = false,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "итераций"),
        .solve =
            [](const SearchSettings& settings, const TDynamicMasNN& distances,
                SearchProgress& progress) {
                // The colony's options come from its fields, including the field's seed; a nonzero
                // run seed replaces that seed.
                UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
                if (settings.seed)
                    options.seed = settings.seed;
                // Seed 0 from the run leaves the field's seed in place, as in annealing and
                // genetic.
                return UZadacha::SolveAntColony(distances, progress, options);
            },
        .longRunQuestion = antColonyQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "итерация"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "итерации"),
        .estimateSeconds = antColonySeconds,
        .setSeed = setRunSeed,
        .options = antColonyFields,
        .settingsGroup = "antColony",
        .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "муравьиного алгоритма"),
        .chartedByIteration = true,
        .drawsTrails = true,
        // Its trails, the weights they give and the visibilities, in doubles.
        .bytesPerTownPair = 24,
    },
    {
        .method = SearchMethod::BranchBound,
        .actionName = "MmBranchBound",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод ветвей и границ"),
        .shortcut = "F7",
        .commandLineName = "bnb",
        .exact = true,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветвей"),
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchBound(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ветвь"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветви"),
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Little,
        .actionName = "MmLittle",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод Литтла"),
        .shortcut = "Shift+F7",
        .commandLineName = "little",
        .exact = true,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветвей"),
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveLittle(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ветвь"),
        .plotsBound = true,
    },
    {
        .method = SearchMethod::HeldKarp,
        .actionName = "MmHeldKarp",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Динамическое программирование"),
        .shortcut = "F8",
        .commandLineName = "dp",
        .exact = true,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "шагов"),
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveHeldKarp(distances, progress); },
        .longRunQuestion = heldKarpQuestion,
        .noteSpeed = [](double stepsPerSecond) { heldKarpStepsPerSecond = stepsPerSecond; },
        .refuseIfImpossible = refuseHeldKarp,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "шаг"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "шага"),
    },
    {
        .method = SearchMethod::Nearest,
        .actionName = "MmNearest",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Ближайший сосед"),
        .shortcut = "",
        .commandLineName = "nn",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveNearestNeighbour>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Greedy,
        .actionName = "MmGreedy",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Жадный алгоритм"),
        .shortcut = "",
        .commandLineName = "greedy",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveGreedy>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Insertion,
        .actionName = "MmInsertion",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Вставка дальнего"),
        .shortcut = "",
        .commandLineName = "insertion",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveFarthestInsertion>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::TwoOpt,
        .actionName = "MmTwoOpt",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "2-opt"),
        .shortcut = "",
        .commandLineName = "2opt",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveTwoOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::OrOpt,
        .actionName = "MmOrOpt",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Or-opt"),
        .shortcut = "",
        .commandLineName = "oropt",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveOrOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::LinKernighan,
        .actionName = "MmLinKernighan",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Лин — Керниган"),
        .shortcut = "",
        .commandLineName = "lk",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveLinKernighan>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::IteratedLinKernighan,
        .actionName = "MmIteratedLK",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Итерационный Лин — Керниган"),
        .shortcut = "",
        .commandLineName = "ilk",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "толчков"),
        .solve = solveIteratedLinKernighan,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "толчок"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "толчка"),
        .setSeed = setRunSeed,
        .options = iteratedLinKernighanFields,
        .settingsGroup = "iteratedLinKernighan",
        .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "итерационного Лин — Кернигана"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::BranchCut,
        .actionName = "MmBranchCut",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод ветвей и отсечений"),
        .shortcut = "",
        .commandLineName = "bnc",
        .exact = true,
        .heuristic = false,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "раундов ЛП"),
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchCut(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "раунд ЛП"),
        .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "раунда ЛП"),
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Christofides,
        .actionName = "MmChristofides",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Алгоритм Кристофидеса"),
        .shortcut = "",
        .commandLineName = "christofides",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "шагов"),
        .solve = solveHeuristic<UZadacha::SolveChristofides>,
        .longRunQuestion = christofidesQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible
        = [](const SearchSettings&,
              const TDynamicMasNN& distances) { UZadacha::CheckChristofidesTable(distances); },
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "шаг"),
        .estimateSeconds = christofidesSeconds,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::DoubleTree,
        .actionName = "MmDoubleTree",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Двойной обход дерева"),
        .shortcut = "",
        .commandLineName = "mst",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveDoubleTree>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible
        = [](const SearchSettings&,
              const TDynamicMasNN& distances) { UZadacha::CheckDoubleTreeTable(distances); },
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::ThreeOpt,
        .actionName = "Mm3opt",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "3-opt"),
        .shortcut = "",
        .commandLineName = "3opt",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
        .solve = solveHeuristic<UZadacha::SolveThreeOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Annealing,
        .actionName = "MmAnnealing",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Имитация отжига"),
        .shortcut = "",
        .commandLineName = "sa",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ступеней"),
        .solve = solveAnnealing,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ступень"),
        .setSeed = setRunSeed,
        .options = annealingFields,
        .settingsGroup = "annealing",
        .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "имитации отжига"),
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Genetic,
        .actionName = "MmGenetic",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Генетический алгоритм"),
        .shortcut = "",
        .commandLineName = "ga",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "поколений"),
        .solve = solveGenetic,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "поколение"),
        .setSeed = setRunSeed,
        .options = geneticFields,
        .settingsGroup = "genetic",
        .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "генетического алгоритма"),
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
    },
    {
        .method = SearchMethod::Tabu,
        .actionName = "MmTabu",
        .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Поиск с запретами"),
        .shortcut = "",
        .commandLineName = "tabu",
        .exact = false,
        .heuristic = true,
        .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "итераций"),
        .solve = solveTabu,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "итерация"),
        .options = tabuFields,
        .settingsGroup = "tabu",
        .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "поиска с запретами"),
        .chartedByIteration = true,
        .metaheuristic = true,
        .matrixFree = true,
    },
};

} // namespace

namespace SearchMethods {

// A view over the static table; it stays valid for the whole program.
std::span<const MethodDescriptor> all() { return methods; }

// A linear scan over the rows; there are few, and the first row whose enumerator matches wins.
const MethodDescriptor& descriptor(SearchMethod method)
{
    for (const MethodDescriptor& candidate : methods)
        if (candidate.method == method)
            return candidate;
    // Never fails: an enumerator without a row falls back to the first row, Exhaustive.
    return methods[0];
}

// Builds a title from the method's menu text followed, in parentheses, by the title fragments of
// its fields in table order.
QString title(const SearchSettings& settings)
{
    const MethodDescriptor& method = descriptor(settings.method);
    QStringList differences;
    // Fields the settings leave unset read as their default through value, so they are handed to
    // titleFragment too; any empty fragment is left out.
    for (const OptionField& field : method.options) {
        const QString fragment = MethodOptions::titleFragment(field, settings.value(field.key));
        if (!fragment.isEmpty())
            differences << fragment;
    }
    // Always begins with a space, including when there are no fragments.
    const QString plain = QLatin1Char(' ') + menuText(method.method);
    if (differences.isEmpty())
        return plain;
    // With two fragments a and b: " <menu text> (a, b)".
    return plain + QStringLiteral(" (") + differences.join(QStringLiteral(", ")) + u')';
}

// True for the methods whose rows list option fields: the ant colony, iterated Lin–Kernighan,
// annealing, genetic and tabu.
bool hasOptions(SearchMethod method) { return !descriptor(method).options.empty(); }

// Keeps the table's order.
std::vector<SearchMethod> methodsWithOptions()
{
    std::vector<SearchMethod> found;
    for (const MethodDescriptor& candidate : methods)
        if (!candidate.options.empty())
            found.push_back(candidate.method);
    return found;
}

// Searches only the given method's fields, so a key of another method returns nullptr.
const OptionField* field(SearchMethod method, std::string_view key)
{
    for (const OptionField& candidate : descriptor(method).options)
        if (key == candidate.key)
            return &candidate;
    return nullptr;
}

// Fields unset in the settings are checked at their defaults; the first field out of range, in
// table order, stops the check.
void checkOptions(const SearchSettings& settings)
{
    for (const OptionField& field : descriptor(settings.method).options)
        if (!MethodOptions::inRange(field, settings.value(field.key)))
            throw OptionRangeError(field);
}

// The names are ASCII text in the table, so Latin-1 decoding keeps them as written.
QString commandLineName(SearchMethod method)
{
    return QString::fromLatin1(descriptor(method).commandLineName);
}

// Matching is exact and case-sensitive; an unknown name gives nullopt rather than the fallback
// row.
std::optional<SearchMethod> fromCommandLineName(const QString& name)
{
    for (const MethodDescriptor& candidate : methods)
        if (name == QLatin1String(candidate.commandLineName))
            return candidate.method;
    return std::nullopt;
}

// In table order, one name for each row.
QStringList commandLineNames()
{
    QStringList names;
    for (const MethodDescriptor& candidate : methods)
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

// Each text is marked with QT_TRANSLATE_NOOP under the context "SearchMethods" and translated here
// under the same context.
QString menuText(SearchMethod method)
{
    return QCoreApplication::translate("SearchMethods", descriptor(method).menuText);
}

// Rows without a genitive name fall back to the menu text.
QString genitiveName(SearchMethod method)
{
    const char* name = descriptor(method).genitiveName;
    return name ? QCoreApplication::translate("SearchMethods", name) : menuText(method);
}

// The plural the progress shows after a count of steps, such as «маршрутов» for the exhaustive
// search.
QString stepsName(SearchMethod method)
{
    return QCoreApplication::translate("SearchMethods", descriptor(method).stepsName);
}

QString oneStepName(SearchMethod method)
{
    // The singular step form; every row sets one.
    return QCoreApplication::translate("SearchMethods", descriptor(method).oneStepName);
}

// Rows without a form for a few steps give an empty string, and the caller must handle that.
QString fewStepsName(SearchMethod method)
{
    const char* name = descriptor(method).fewStepsName;
    return name ? QCoreApplication::translate("SearchMethods", name) : QString();
}

// Dispatches to the row for settings.method; refuseIfImpossible should come first, since it is
// where an oversized table is refused.
SearchResult solve(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    const MethodDescriptor& method = descriptor(settings.method);
    // For a computed table and a method that reads every distance from a stored table, the solver
    // receives the table's stored() form; refuseTooManyTowns bounds this case by
    // largestStoredTowns.
    if (distances.isComputed() && !method.matrixFree)
        return method.solve(settings, distances.stored(), progress);
    // Methods marked matrixFree, and tables that are not computed, reach the solver as they are.
    return method.solve(settings, distances, progress);
}

namespace {
    // A table from coordinates too large for a method that stores every distance, or tables of
    // its own too large for the free memory.
    void refuseTooManyTowns(const MethodDescriptor& method, const TDynamicMasNN& distances)
    {
        // Two limits: the size of a stored table built from a computed one, then the method's own
        // tables of bytesPerTownPair per pair of towns.
        const int towns = distances.townCount();
        // Only when a stored table would have to be built from a computed one; a table that is not
        // computed, or a matrixFree method, skips this limit.
        if (distances.isComputed() && !method.matrixFree && towns > largestStoredTowns)
            throw UZadacha::TooManyTownsError(towns, largestStoredTowns);
        // Only rows that give bytesPerTownPair reach the memory test; here that is the ant colony,
        // with 24.
        if (method.bytesPerTownPair == 0)
            return;
        // When the free memory is unknown, nothing is refused on memory.
        const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
        if (!available)
            return;
        // An eighth of the free memory is left to the rest of the system, as for Held–Karp.
        const double usable = static_cast<double>(*available - *available / 8);
        // With 16 GiB free: 15 032 385 536 usable bytes over 24 per pair is about 626 349 397
        // pairs, whose square root allows 25 026 towns.
        const double pairs = usable / method.bytesPerTownPair;
        // The square root is truncated toward zero and capped at the largest int before the
        // conversion.
        const int largest
            = static_cast<int>(std::min<double>(std::sqrt(pairs), std::numeric_limits<int>::max()));
        if (towns > largest)
            throw UZadacha::TooManyTownsError(towns, largest);
    }
} // namespace

// The order matters: options first, so a range error comes before any size or memory refusal, then
// the general size limits, then the method's own check.
void refuseIfImpossible(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    checkOptions(settings);
    const MethodDescriptor& method = descriptor(settings.method);
    refuseTooManyTowns(method, distances);
    // Rows with no refusal of their own leave it null and skip this step.
    if (const auto refuse = method.refuseIfImpossible)
        refuse(settings, distances);
}

// Finds the smallest town count, from 2 upward, at which the colony with default options would be
// asked about; a smaller table never gets the question with these defaults.
int townsToAskBeforeAntColony()
{
    const UZadacha::AntColonyOptions options;
    int towns = 2;
    // With one ant from each town by default, iterations × ants × n² is iterationsPerTown · n · n
    // · n², the n⁴ written here; the divisor is the same as in antColonySeconds.
    while (static_cast<double>(options.iterationsPerTown) * towns * towns * towns * towns
            / (antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, towns))
        <= secondsToAskBefore)
        ++towns;
    // The first count whose estimate is over secondsToAskBefore, since the loop stops as soon as
    // the estimate exceeds it.
    return towns;
}

// Every row sets a question, so the call is always defined; an empty result means the run can
// start without asking.
QString longRunQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return descriptor(settings.method).longRunQuestion(settings, distances);
}

// Gives the question without its final prompt, for showing the estimate on its own; an empty
// question stays empty.
QString longRunEstimate(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // Every question is its estimate and then the same two words.
    const QString ask = QCoreApplication::translate("SearchMethods", " Начать?");
    QString estimate = longRunQuestion(settings, distances);
    // The prompt is translated on its own, so it is removed only when the translated question ends
    // with exactly the same text.
    if (estimate.endsWith(ask))
        estimate.chop(ask.size());
    return estimate;
}

// Negative values are taken as 0 before the product, which is formed in 64 bits: 100 per town for
// 50 towns gives 5 000.
std::uint64_t antIterations(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(std::max(options.iterationsPerTown, 0))
        * static_cast<std::uint64_t>(std::max(townCount, 0));
}

// A count of 0 or less means one ant from each town, so 0 with 50 towns gives 50; a negative town
// count then gives 0.
std::uint64_t antsPerIteration(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(
        std::max(options.antsPerIteration > 0 ? options.antsPerIteration : townCount, 0));
}

// Reads each colony field through the typed accessors; unset fields come back as their defaults.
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
    // Only the field's seed; the solve lambda in the table applies a run's seed on top.
    options.seed = settings.seedOption("seed");
    return options;
}

// The reverse of antColonyOptions: writes each option back as a field value and returns only those
// that differ from their defaults.
OptionValues antColonyValues(const UZadacha::AntColonyOptions& options)
{
    SearchSettings settings;
    // The method must be set first: setOption finds the fields, and with them the defaults to
    // drop, through the method.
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

// When thrown by checkOptions, the field lies in one of the static tables here, so the stored
// pointer stays valid for as long as the error lives.
OptionRangeError::OptionRangeError(const OptionField& field)
    : CommandError(MethodOptions::rangeErrorText(field))
    , m_field(&field)
{
}

// Returns the held value, or else the field's default; a key the method has no field for stops the
// assertion in debug builds and gives an empty OptionValue otherwise.
OptionValue SearchSettings::value(std::string_view key) const
{
    if (const OptionValue* held = options.find(key))
        return *held;
    const OptionField* known = SearchMethods::field(method, key);
    assert(known && "a method reads only its own fields");
    return known ? MethodOptions::defaultValue(*known) : OptionValue {};
}

// std::get throws std::bad_variant_access if the value holds another alternative, such as a real
// for an integer field.
int SearchSettings::integer(std::string_view key) const { return std::get<int>(value(key)); }

// The same rule: only a value holding a double can be read here.
double SearchSettings::real(std::string_view key) const { return std::get<double>(value(key)); }

// A choice is stored as its row index in an int; choiceOf in the solvers relies on that index
// matching the enumeration.
int SearchSettings::choice(std::string_view key) const { return std::get<int>(value(key)); }

// An empty optional is what a blank seed field gives; the field texts say the seed then comes from
// the clock.
std::optional<std::uint64_t> SearchSettings::seedOption(std::string_view key) const
{
    return std::get<std::optional<std::uint64_t>>(value(key));
}

// Setting a value equal to the default removes the key, so the stored options hold only
// differences; a key with no field for the method is always stored.
void SearchSettings::setOption(std::string_view key, const OptionValue& value)
{
    const OptionField* known = SearchMethods::field(method, key);
    if (known && value == MethodOptions::defaultValue(*known))
        options.erase(key);
    else
        options.set(key, value);
}
