// The ant colony, the menu's second item, with its options and its own dialog (AntSettings).

#include "MethodParts.h"
#include "app/run/RunReport.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/TimeText.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace MethodParts;

// Each ant's step weighs every town, so a run's work grows as its ants times the square of the
// towns, for each iteration.
double antColonyWork(const UZadacha::AntColonyOptions& options, int townCount)
{
    // The work is computed in double, so the product cannot overflow. With one ant per town and
    // iterationsPerTown × towns iterations, it equals iterationsPerTown × towns⁴; for example, 1
    // iteration per town at 100 towns gives 100 × 100 × 100² = 10⁸.
    const auto towns = static_cast<double>(townCount);
    return static_cast<double>(SearchMethods::antIterations(options, townCount))
        * static_cast<double>(SearchMethods::antsPerIteration(options, townCount)) * towns * towns;
}

// The work is shared by the threads the run will build its ants on.
double antColonySeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    // Options are built from the settings the same way the solver receives them, so the estimate
    // uses the run's own iteration and ant counts.
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    // Divides by a fixed rate of work per second times the threads AntColonyThreads chooses for
    // these options and towns; for example, 10⁸ units on 4 threads take 10⁸ / (4 × rate) seconds.
    return antColonyWork(options, townCount)
        / (SearchMethods::antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, townCount));
}

// Returns an empty string while the estimate stays within secondsToAskBefore. Beyond that, it
// returns a sentence that states the town count, the iterations, the ants per iteration and the
// approximate time, and asks whether to start.
QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    // antColonySeconds rebuilds the options from the same settings, so the seconds match the
    // counts quoted in the question.
    const double seconds = antColonySeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    // These 64-bit counts feed both the grouped numbers and the choice of word form.
    const quint64 iterations { SearchMethods::antIterations(options, townCount) };
    const quint64 ants { SearchMethods::antsPerIteration(options, townCount) };
    // townCount goes into its own arg because it is an int; the remaining six strings fill %2 to
    // %7 in order. NumberText::plural picks among the three given forms of each noun by its count.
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

// The solver's own defaults, which the fields show.
constexpr UZadacha::AntColonyOptions antDefaults;

// The colony's choices, in the order of their enumerations, which is also the dialog's.
constexpr OptionChoice antDepositRules[] = {
    // `classic`: the colony as the program always ran it.
    { "classic", "uniform", QT_TRANSLATE_NOOP("MethodOptions", "Как в условии"), nullptr },
    { "as", "antSystem", QT_TRANSLATE_NOOP("MethodOptions", "Ant System"),
        QT_TRANSLATE_NOOP("MethodOptions", "AS") },
    { "mmas", "maxMin", QT_TRANSLATE_NOOP("MethodOptions", "MAX–MIN Ant System"),
        QT_TRANSLATE_NOOP("MethodOptions", "MMAS") },
};
// Every enumerator of AntDepositRule needs a row here, because the rows follow the enumeration's
// order. Adding an enumerator without a row, or a row without an enumerator, stops the build.
static_assert(std::size(antDepositRules) == std::size_t(UZadacha::AntDepositRule::MaxMin) + 1);

// The local-search choices are kept in the order of AntLocalSearch, like the rules above.
constexpr OptionChoice antLocalSearches[] = {
    { "none", "none", QT_TRANSLATE_NOOP("MethodOptions", "Нет"), nullptr },
    { "2opt", "twoOpt", QT_TRANSLATE_NOOP("MethodOptions", "2-opt"),
        QT_TRANSLATE_NOOP("MethodOptions", "2-opt") },
    { "oropt", "orOpt", QT_TRANSLATE_NOOP("MethodOptions", "Or-opt"),
        QT_TRANSLATE_NOOP("MethodOptions", "Or-opt") },
    { "lk", "linKernighan", QT_TRANSLATE_NOOP("MethodOptions", "Лин — Керниган"),
        QT_TRANSLATE_NOOP("MethodOptions", "LK") },
};
// This is the same guard as for the rules: the last enumerator, LinKernighan, must match the last
// row.
static_assert(
    std::size(antLocalSearches) == std::size_t(UZadacha::AntLocalSearch::LinKernighan) + 1);

// The ranges CheckAntColonyOptions holds the colony to, and the defaults of AntColonyOptions.
const OptionField antColonyFields[] = {
    {
        .key = "rule",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Правило феромона:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Правило феромона"),
        .type = OptionType::Choice,
        .defaultValue = static_cast<double>(antDefaults.rule),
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
        .defaultValue = static_cast<double>(antDefaults.localSearch),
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
        .defaultValue = antDefaults.alpha,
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
        .defaultValue = antDefaults.beta,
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
        .defaultValue = antDefaults.rho,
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
        .defaultValue = antDefaults.initialPheromone,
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
        .defaultValue = antDefaults.iterationsPerTown,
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
        .defaultValue = antDefaults.antsPerIteration,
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
    seedField,
};

// Shares antColonyOptions with the time estimate and the long-run question, so the solver runs
// with exactly the counts they quoted.
SearchResult solveAntColony(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    // antColonyOptions has already read the settings' seed; a nonzero run seed replaces it, and
    // zero leaves it as it is.
    if (settings.seed)
        options.seed = settings.seed;
    return UZadacha::SolveAntColony(distances, progress, options);
}

// «итерация 3, муравей 2: маршрут …», or the iteration's best tour.
QString antStepText(const RunStep& step)
{
    // A single ant's tour is shown with its iteration and ant numbers, taken from the step's
    // values. Every other step is reported as the iteration's best tour with the usual numbered
    // prefix.
    if (step.kind == UZadacha::StepKind::AntTour)
        return QCoreApplication::translate("StepText", "итерация %1, муравей %2: маршрут ")
                   .arg(static_cast<quint64>(step.value("iteration")))
                   .arg(static_cast<int>(step.value("ant")))
            + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + StepText::lengthText(step.length) + StepText::bestText(step);
    return StepText::numberText(step, QCoreApplication::translate("StepText", "итерация"))
        + QCoreApplication::translate("StepText", ": лучший маршрут итерации ")
        + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
        + StepText::lengthText(step.length) + StepText::bestText(step);
}

} // namespace

// The colony's record: F6 in the menu, ant on the command line, antColonyQuestion before long
// runs, and options stored under the antColony settings group. The 24 bytes per town pair are
// three doubles of 8 bytes each.
const MethodDescriptor MethodRecords::antColony {
    .method = SearchMethod::AntColony,
    .actionName = "MmMura",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Муравьиный алгоритм"),
    .shortcut = "F6",
    .commandLineName = "ant",
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "итераций"),
    .solve = solveAntColony,
    .longRunQuestion = antColonyQuestion,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "итерация"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "итерации"),
    .estimateSeconds = antColonySeconds,
    .setSeed = setRunSeed,
    .stepText = antStepText,
    .options = antColonyFields,
    .settingsGroup = "antColony",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "муравьиного алгоритма"),
    .chartedByIteration = true,
    .drawsTrails = true,
    // Its trails, the weights they give and the visibilities, in doubles.
    .bytesPerTownPair = 24,
};

namespace SearchMethods {

// Finds the smallest town count, from 2 up, whose estimated time under the default options exceeds
// secondsToAskBefore; if 2 towns already exceed it, 2 is returned. The formula iterationsPerTown ×
// towns⁴ equals antColonyWork when each iteration has one ant per town.
int townsToAskBeforeAntColony()
{
    const UZadacha::AntColonyOptions options;
    int towns = 2;
    // The thread count is asked anew for each candidate, since AntColonyThreads takes the town
    // count too.
    while (static_cast<double>(options.iterationsPerTown) * towns * towns * towns * towns
            / (antColonyWorkPerSecond * UZadacha::AntColonyThreads(options, towns))
        <= secondsToAskBefore)
        ++towns;
    return towns;
}

std::uint64_t antIterations(const UZadacha::AntColonyOptions& options, int townCount)
{
    // A run's iterations are iterationsPerTown × townCount; for example, 5 per town at 200 towns
    // gives 1 000. Negative inputs count as 0, and the product is taken in 64 bits, so large
    // counts cannot overflow int.
    return static_cast<std::uint64_t>(std::max(options.iterationsPerTown, 0))
        * static_cast<std::uint64_t>(std::max(townCount, 0));
}

std::uint64_t antsPerIteration(const UZadacha::AntColonyOptions& options, int townCount)
{
    // A positive setting is used as it is. A setting of 0 or less means one ant from each town, so
    // 0 at 150 towns gives 150, and a negative town count yields 0.
    return static_cast<std::uint64_t>(
        std::max(options.antsPerIteration > 0 ? options.antsPerIteration : townCount, 0));
}

// Reads each option under the key antColonyFields declares for it. The seed here is the settings'
// own; solveAntColony lays a nonzero run seed over it.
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

// The inverse of antColonyOptions: each field is written under the key that function reads it
// from, with the two enumerations as their int values. Only the resulting option values are
// returned.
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

// Gives a title for the given options, built the same way as for a run's settings: the options are
// turned into values and passed to title along with the colony method.
QString antColonyTitle(const UZadacha::AntColonyOptions& options)
{
    SearchSettings settings;
    settings.method = MethodRecords::antColony.method;
    settings.options = antColonyValues(options);
    return title(settings);
}

} // namespace SearchMethods
