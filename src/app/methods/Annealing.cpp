// Simulated annealing: 2-opt moves, a worse one accepted with a chance that falls as the
// temperature does.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/UiLanguage.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using namespace MethodParts;

// With the defaults (cooling 0.95, 100 moves per town): 3.4 s at 500 towns, 8.7 s at 1 000,
// 30 s at 2 000. The stages grow as 1 / ln(1 / cooling), each with its moves per town.
double annealingSeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // Only its cooling and movesPerTown are used, as the reference for the timing figures above;
    // the ratios below are taken against them.
    const UZadacha::AnnealingOptions defaults;
    // Keeps cooling strictly inside (0, 1) so that its logarithm is finite and negative; a 0 or 1
    // from the settings would otherwise give an infinite or zero denominator below.
    const double cooling = std::clamp(settings.real("cooling"), 1e-6, 1 - 1e-9);
    // This is how many times more stages the run has than the default, since each stage multiplies
    // the temperature by cooling. Cooling 0.95 gives 1, and cooling 0.99 gives ln 0.95 / ln 0.99 ≈
    // 0.0513 / 0.0101 ≈ 5.1.
    const double stages = std::log(defaults.cooling) / std::log(cooling);
    // Moves scale the work linearly: 200 moves per town against the default 100 gives 2.
    const double moves
        = static_cast<double>(settings.integer("movesPerTown")) / defaults.movesPerTown;
    // Multiplies the default-settings estimate that scaled gives for this town count by both
    // ratios. With cooling 0.99 and 200 moves per town, the result is about 5.1 × 2 ≈ 10 times the
    // default's.
    return scaled(distances.townCount(), 1000, 8.7, 1.7) * stages * moves;
}

// The metaheuristics end by their own rule within seconds on hundreds of towns. A run's seed
// (`--seed`, a comparison's run) overrides the one of the settings.
SearchResult solveAnnealing(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    // Starts from the solver's defaults and overwrites every field the settings carry. This
    // includes startTemperature, where 0 asks for a value taken from the table, as the field's
    // help text states.
    UZadacha::AnnealingOptions options;
    options.cooling = settings.real("cooling");
    options.movesPerTown = settings.integer("movesPerTown");
    options.startTemperature = settings.real("startTemperature");
    // A nonzero run seed wins; zero means the run set none, so the seed option from the settings
    // is used.
    options.seed = settings.seed ? settings.seed : settings.seedOption("seed");
    return UZadacha::SolveAnnealing(distances, progress, options);
}

// The solver's own defaults, which the fields show.
constexpr UZadacha::AnnealingOptions annealingDefaults;

// The defaults and ranges of AnnealingOptions and CheckAnnealingOptions.
const OptionField annealingFields[] = {
    {
        .key = "cooling",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Коэффициент охлаждения:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Коэффициент охлаждения"),
        .type = OptionType::Real,
        .defaultValue = annealingDefaults.cooling,
        .minimum = UZadacha::AnnealingLimits::coolingAbove,
        .minimumIncluded = false,
        .maximum = UZadacha::AnnealingLimits::coolingBelow,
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
        .defaultValue = annealingDefaults.movesPerTown,
        .minimum = UZadacha::AnnealingLimits::fewestMovesPerTown,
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
        .defaultValue = annealingDefaults.startTemperature,
        .minimum = UZadacha::AnnealingLimits::lowestStartTemperature,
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

// Three significant digits, a decimal comma, no exponent: «1 234», «15,3», «0,0421».
QString temperatureText(double temperature)
{
    // Catches 0, negatives and NaN alike, since every comparison with NaN is false; it also keeps
    // log10 below away from non-positive values.
    if (!(temperature > 0))
        return QStringLiteral("0");
    // The number of decimals is 2 − floor(log10 t), which leaves three significant digits. 15.3
    // gives 1; 0.0421 gives floor(−1.38) = −2 and so 4; 1 234 gives −1, which is clamped to 0. The
    // cap of 12 bounds very small temperatures.
    const int digits = std::clamp(2 - static_cast<int>(std::floor(std::log10(temperature))), 0, 12);
    // From 100 up no decimals are left, so the value is rounded and grouped as a whole number;
    // 999.6 becomes 1 000.
    if (digits == 0)
        return NumberText::grouped(static_cast<qint64>(std::llround(temperature)));
    // Fixed notation never switches to an exponent, and the number locale supplies the decimal
    // separator.
    return UiLanguages::numberLocale().toString(temperature, 'f', digits);
}

// «ступень 3: принято ходов 120, отклонено 380, температура 15,3; длина 1 234, лучший 1 200».
QString stageText(const RunStep& step)
{
    // Accepted and rejected counts arrive in the step's values as doubles and are cast to unsigned
    // integers for grouping. The numbered prefix, the length and the best come from the shared
    // StepText helpers.
    return StepText::numberText(step, QCoreApplication::translate("StepText", "ступень"))
        + QCoreApplication::translate(
            "StepText", ": принято ходов %1, отклонено %2, температура %3; длина ")
              .arg(NumberText::grouped(static_cast<quint64>(step.value("accepted"))),
                  NumberText::grouped(static_cast<quint64>(step.value("rejected"))),
                  temperatureText(step.value("temperature")))
        + StepText::lengthText(step.length) + StepText::bestText(step);
}

} // namespace

// Gathers the functions above into the method's record. solveAnnealing runs it, annealingSeconds
// estimates its time, stageText describes each stage, and annealingFields lists its options under
// the settings group "annealing" and the command-line name sa.
const MethodDescriptor MethodRecords::annealing {
    .method = SearchMethod::Annealing,
    .actionName = "MmAnnealing",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Имитация отжига"),
    .commandLineName = "sa",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ступеней"),
    .solve = solveAnnealing,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ступень"),
    .estimateSeconds = annealingSeconds,
    .setSeed = setRunSeed,
    .stepText = stageText,
    .options = annealingFields,
    .settingsGroup = "annealing",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "имитации отжига"),
    .chartedByIteration = true,
    .metaheuristic = true,
    .matrixFree = true,
};
