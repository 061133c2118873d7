// Iterated Lin–Kernighan: Lin–Kernighan again after each random kick, keeping a kick that
// shortens the tour.

#include "MethodParts.h"
#include "SearchRun.h"
#include "StepText.h"

namespace {

using namespace MethodParts;

SearchResult solveIteratedLinKernighan(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = settings.seed;
    options.kicks = static_cast<std::uint64_t>(settings.integer("kicks"));
    options.untilStopped = settings.untilTimeLimit && options.kicks == 0;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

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
};

// A kick of the iterated search is a step too, kept or taken back.
QString kickText(const RunStep& step)
{
    return StepText::moveText(step, QCoreApplication::translate("StepText", "удар"));
}

} // namespace

const MethodDescriptor MethodRecords::iteratedLinKernighan {
    .method = SearchMethod::IteratedLinKernighan,
    .actionName = "MmIteratedLK",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Итерационный Лин — Керниган"),
    .commandLineName = "ilk",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "толчков"),
    .solve = solveIteratedLinKernighan,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "толчок"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "толчка"),
    .setSeed = setRunSeed,
    .stepText = kickText,
    .options = iteratedLinKernighanFields,
    .settingsGroup = "iteratedLinKernighan",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "итерационного Лин — Кернигана"),
    .matrixFree = true,
};
