// The exhaustive search: every tour from town 1, the menu's first item.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/solution/SolutionParts.h"
#include "app/texts/TimeText.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace MethodParts;

// Below this many towns the exhaustive search ends within a second; the estimate is not worth
// its calibration.
constexpr int townsWorthEstimating = 14;

// An empty string means no question is asked. Below 14 towns it returns at once without calling
// the estimate, so 13 towns never ask; from 14 on it asks only when the estimate exceeds
// secondsToAskBefore.
QString exhaustiveQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    if (townCount < townsWorthEstimating)
        return {};
    const double seconds = UZadacha::EstimateExhaustiveSeconds(townCount);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    // The four arguments are the town count, the word for towns agreeing with it, the number of
    // tours checked and the approximate time.
    return QCoreApplication::translate(
        "SearchMethods", "Полный перебор для %1 %2 проверит %3 маршрутов и займёт %4. Начать?")
        .arg(townCount)
        .arg(townsWord(townCount))
        .arg(NumberText::tourCountText(townCount), TimeText::approximate(seconds));
}

// «маршрут 17 из 24: 1 3 2 4 5, длина 41, лучший 38».
QString tourText(const RunStep& step)
{
    // Joins the step's number, its towns, its length and the best so far, as in the example above.
    return StepText::numberText(step, QCoreApplication::translate("StepText", "маршрут"))
        + QStringLiteral(": ") + StepText::townsText(step.path)
        + QCoreApplication::translate("StepText", ", длина ") + StepText::lengthText(step.length)
        + StepText::bestText(step);
}

} // namespace

// The solve lambda ignores the settings. stepsName, oneStepName and fewStepsName are the Russian
// plural forms, for 5 and more, 1, and 2 to 4 tours. noteSpeed hands the measured speed to the
// solver's own bookkeeping, and writeSolution puts every tour into the solution document.
const MethodDescriptor MethodRecords::exhaustive {
    .method = SearchMethod::Exhaustive,
    .actionName = "MmFill",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Полный перебор"),
    .shortcut = "F5",
    .commandLineName = "exhaustive",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "маршрутов"),
    .solve
    = [](const SearchSettings&, const TDynamicMasNN& distances,
          SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
    .longRunQuestion = exhaustiveQuestion,
    .noteSpeed = UZadacha::NoteExhaustiveSpeed,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "маршрут"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "маршрута"),
    .estimateSeconds =
        [](const SearchSettings&, const TDynamicMasNN& distances) {
            // Unlike exhaustiveQuestion, this estimate is computed for any town count, small ones
            // included.
            return UZadacha::EstimateExhaustiveSeconds(distances.townCount());
        },
    .stepText = tourText,
    .writeSolution = ExhaustiveSolution::write,
    .solutionMostTowns = ExhaustiveSolution::mostTowns,
};

namespace ExhaustiveSolution {

namespace {

    // All of this namespace's texts are looked up under the "ExhaustiveSolution" context.
    QString translated(const char* text)
    {
        return QCoreApplication::translate("ExhaustiveSolution", text);
    }

} // namespace

// Runs two passes: the first finds the shortest length so the second can mark every tour of that
// length, ties included. Rows are numbered from 1. With no tours, shortest stays noLength and no
// row is marked.
void write(const SolutionRecord& record, SolutionDocument& document)
{
    document.body += SolutionDocuments::heading(2, translated("Все маршруты из города 1"));
    SolutionDocuments::Grid grid;
    grid.columnLabels << translated("Маршрут") << translated("Длина");
    UZadacha::TourLengthValue shortest = UZadacha::noLength;
    for (const SolutionTour& tour : record.tours)
        shortest = std::min(shortest, tour.length);
    for (std::size_t k = 0; k < record.tours.size(); ++k) {
        const SolutionTour& tour = record.tours[k];
        grid.rowLabels << QString::number(k + 1);
        grid.cells << SolutionDocuments::tourText(tour.path, record.townNames)
                   << QString::number(tour.length);
        if (tour.length == shortest)
            grid.markedRows.push_back(static_cast<int>(k));
    }
    // The paragraph states the tour count and the shortest length, and says the shortest tours are
    // highlighted.
    document.body
        += SolutionDocuments::paragraph(translated("Маршрутов: %1; кратчайшие (длина %2) выделены.")
                                            .arg(record.tours.size())
                                            .arg(SolutionDocuments::lengthText(shortest)));
    document.body += SolutionDocuments::gridTable(grid);
}

} // namespace ExhaustiveSolution
