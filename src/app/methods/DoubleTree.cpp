// The double tree: a walk around the minimum spanning tree, with the towns it repeats skipped.

#include "MethodParts.h"
#include "TreeStages.h"
#include <algorithm>
#include <cmath>

namespace {

using namespace MethodParts;

// 0.17 s at 4 000, 4.3 s at 16 000.
double doubleTreeSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    // The measured point is 4.3 s at 16 000 towns with a power of 2.3; 4.3 × (4 000 / 16 000)^2.3
    // ≈ 0.18 s matches the 4 000-town figure above.
    return scaled(distances.townCount(), 16000, 4.3, 2.3);
}

// Gives words only for an AsymmetricTableError raised for the double tree; any other error,
// including an asymmetric-table error of another method, gets an empty string.
QString doubleTreeRefusal(const std::exception& error)
{
    const auto* asymmetric = dynamic_cast<const UZadacha::AsymmetricTableError*>(&error);
    if (asymmetric && asymmetric->method() == UZadacha::AsymmetricTableError::Method::DoubleTree)
        return QCoreApplication::translate(
            "CommandError", "Двойной обход дерева работает только с симметричной таблицей.");
    return {};
}

} // namespace

// CheckDoubleTreeTable runs before the solve and may throw what doubleTreeRefusal words;
// TreeStages gets false here where Christofides passes true.
const MethodDescriptor MethodRecords::doubleTree {
    .method = SearchMethod::DoubleTree,
    .actionName = "MmDoubleTree",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Двойной обход дерева"),
    .commandLineName = "mst",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveDoubleTree>,
    .refuseIfImpossible
    = [](const SearchSettings&,
          const TDynamicMasNN& distances) { UZadacha::CheckDoubleTreeTable(distances); },
    .refusalText = doubleTreeRefusal,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .estimateSeconds = doubleTreeSeconds,
    .stepText = [](const RunStep& step) { return TreeStages::stageText(false, step); },
    .matrixFree = true,
};
