// Iterated Lin–Kernighan: Lin–Kernighan again after each random kick, keeping a kick that
// shortens the tour.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include <algorithm>
#include <cmath>

namespace {

using namespace MethodParts;

// 4.0 s at 4 000, 41 s at 16 000 with a kick per town (the default); a time limit ends it.
double iteratedLinKernighanSeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // The estimate scales with the share of kicks to towns, since the 41 s figure is for one kick
    // a town.
    const int townCount = distances.townCount();
    const int kicks = settings.integer("kicks");
    // Zero kicks means the default of one kick a town, share 1.0; std::max keeps an empty table
    // from dividing by zero. Example: 8 000 kicks on 4 000 towns give share 2, twice the base
    // estimate.
    const double share = kicks > 0 ? static_cast<double>(kicks) / std::max(townCount, 1) : 1.0;
    // Anchored at 16 000 towns and 41 s with a power of 1.66; 41 × (1/4)^1.66 ≈ 4.1 s agrees with
    // the 4 000-town figure.
    return scaled(townCount, 16000, 41, 1.66) * share;
}

// Builds the solver's options from the settings and runs it; there is no seed field, so the seed
// comes only from the run's settings.
SearchResult solveIteratedLinKernighan(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = settings.seed;
    // Zero is passed through unchanged; per the field's help text it means one kick a town.
    options.kicks = static_cast<std::uint64_t>(settings.integer("kicks"));
    // Runs until stopped only when a time limit is set and kicks is 0; a positive kick count ends
    // the run even under a time limit.
    options.untilStopped = settings.untilTimeLimit && options.kicks == 0;
    // Limited to 0–20 by the field below; 0 selects quadrant neighbours, as its help text says.
    options.alphaCandidates = static_cast<int>(settings.integer("alphaCandidates"));
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

// The solver's own defaults, which the fields show.
constexpr UZadacha::IteratedLinKernighanOptions linKernighanDefaults;

// The kicks field shows the placeholder «n» when empty, and both fields' error texts state the
// meaning of 0.
const OptionField iteratedLinKernighanFields[] = {
    {
        .key = "kicks",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Толчков:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Толчков"),
        .type = OptionType::Integer,
        .defaultValue = static_cast<double>(linKernighanDefaults.kicks),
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

// A kick of the iterated search is a step too, kept or taken back.
QString kickText(const RunStep& step)
{
    // Each kick is worded as a move, labelled «удар».
    return StepText::moveText(step, QCoreApplication::translate("StepText", "удар"));
}

} // namespace

// Registers iterated Lin–Kernighan with its two option fields under the "iteratedLinKernighan"
// settings group; steps are counted in kicks, with the three Russian plural forms.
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
    .estimateSeconds = iteratedLinKernighanSeconds,
    .setSeed = setRunSeed,
    .stepText = kickText,
    .options = iteratedLinKernighanFields,
    .settingsGroup = "iteratedLinKernighan",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "итерационного Лин — Кернигана"),
    .matrixFree = true,
};
