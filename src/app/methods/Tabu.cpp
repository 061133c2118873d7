// Tabu search: the best 2-opt move each iteration, a removed edge barred from coming back for a
// while unless it gives the shortest tour so far.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include <algorithm>
#include <cmath>

namespace {

using namespace MethodParts;

// Each iteration weighs every town's candidates: 7.9 s at 500 towns, 32 s at 1 000 with the
// default 20 n iterations.
double tabuSeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // The reference is 32 s for 20 000 iterations, the default 20 n at 1 000 towns. scaled fits
    // that to this table's size, and the result is then taken in proportion to the count
    // UZadacha::TabuIterations gives for the field's value on this many towns. Only the iteration
    // count is copied into the options, because the tenure does not enter the estimate. At 1 000
    // towns with the default count, 20 000 / 20000 gives a factor of 1, so the estimate stays at
    // 32 s.
    const int townCount = distances.townCount();
    UZadacha::TabuOptions options;
    options.iterations = settings.integer("iterations");
    const double iterations = UZadacha::TabuIterations(options, townCount);
    return scaled(townCount, 1000, 32, 1.0) * iterations / 20000.0;
}

// Builds the solver's options from the run's fields and passes them to UZadacha::SolveTabu
// together with the table and the progress. Each field is read through settings.integer, so an
// unset field gives its default. A value of 0 is passed on as it is; the field texts say it stands
// for n / 10 or for 20 n.
SearchResult solveTabu(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::TabuOptions options;
    options.tenure = settings.integer("tenure");
    options.iterations = settings.integer("iterations");
    options.seed = settings.seed;
    return UZadacha::SolveTabu(distances, progress, options);
}

// The solver's own defaults, which the fields show.
constexpr UZadacha::TabuOptions tabuDefaults;

// The defaults and ranges of TabuOptions and CheckTabuOptions.
const OptionField tabuFields[] = {
    {
        .key = "tenure",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Срок запрета, итераций:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Срок запрета"),
        .type = OptionType::Integer,
        .defaultValue = tabuDefaults.tenure,
        .minimum = UZadacha::TabuLimits::shortestTenure,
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
        .defaultValue = tabuDefaults.iterations,
        .minimum = UZadacha::TabuLimits::fewestIterations,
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

// A move as StepText::moveText says it, and whether it was tabu.
QString tabuMoveText(const RunStep& step)
{
    // The shared move sentence gets a tail only when the step's "tabu" value is non-zero, which
    // marks a barred move taken because it gives the best length so far. Any other step reads as a
    // plain move.
    return StepText::moveText(step, QCoreApplication::translate("StepText", "ход"))
        + (step.value("tabu") != 0 ? QCoreApplication::translate(
               "StepText", " — запрещённый ход, взят ради лучшей длины")
                                   : QString());
}

} // namespace

// Files Tabu among the metaheuristics, counts its progress in iterations and charts its
// convergence by iteration. Without a longRunQuestion it never asks before a run, but
// estimateSeconds still lets a comparison skip a run that would pass its time limit. Because of
// matrixFree, a table from coordinates reaches it as towns alone, so the largestStoredTowns bound
// does not apply to it.
const MethodDescriptor MethodRecords::tabu {
    .method = SearchMethod::Tabu,
    .actionName = "MmTabu",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Поиск с запретами"),
    .commandLineName = "tabu",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "итераций"),
    .solve = solveTabu,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "итерация"),
    .estimateSeconds = tabuSeconds,
    .stepText = tabuMoveText,
    .options = tabuFields,
    .settingsGroup = "tabu",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "поиска с запретами"),
    .chartedByIteration = true,
    .metaheuristic = true,
    .matrixFree = true,
};
