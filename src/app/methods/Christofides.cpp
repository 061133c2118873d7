// Christofides' algorithm: a spanning tree, a matching of its towns of odd degree, a shortcut
// Euler circuit; within 3/2 of the optimum on a table that keeps the triangle inequality.

#include "MethodParts.h"
#include "TreeStages.h"
#include "app/texts/TimeText.h"

namespace {

using namespace MethodParts;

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
    return QCoreApplication::translate(
        "SearchMethods", "Алгоритм Кристофидеса для %1 городов займёт %2. Начать?")
        .arg(distances.townCount())
        .arg(TimeText::approximate(seconds));
}

QString christofidesRefusal(const std::exception& error)
{
    const auto* asymmetric = dynamic_cast<const UZadacha::AsymmetricTableError*>(&error);
    if (asymmetric && asymmetric->method() == UZadacha::AsymmetricTableError::Method::Christofides)
        return QCoreApplication::translate(
            "CommandError", "Алгоритм Кристофидеса работает только с симметричной таблицей.");
    return {};
}

} // namespace

const MethodDescriptor MethodRecords::christofides {
    .method = SearchMethod::Christofides,
    .actionName = "MmChristofides",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Алгоритм Кристофидеса"),
    .commandLineName = "christofides",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "шагов"),
    .solve = solveTable<UZadacha::SolveChristofides>,
    .longRunQuestion = christofidesQuestion,
    .refuseIfImpossible
    = [](const SearchSettings&,
          const TDynamicMasNN& distances) { UZadacha::CheckChristofidesTable(distances); },
    .refusalText = christofidesRefusal,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "шаг"),
    .estimateSeconds = christofidesSeconds,
    .stepText = [](const RunStep& step) { return TreeStages::stageText(true, step); },
    .matrixFree = true,
};
