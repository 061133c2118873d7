// The double tree: a walk around the minimum spanning tree, with the towns it repeats skipped.

#include "MethodParts.h"
#include "TreeStages.h"

namespace {

using namespace MethodParts;

QString doubleTreeRefusal(const std::exception& error)
{
    const auto* asymmetric = dynamic_cast<const UZadacha::AsymmetricTableError*>(&error);
    if (asymmetric && asymmetric->method() == UZadacha::AsymmetricTableError::Method::DoubleTree)
        return QCoreApplication::translate(
            "CommandError", "Двойной обход дерева работает только с симметричной таблицей.");
    return {};
}

} // namespace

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
    .stepText = [](const RunStep& step) { return TreeStages::stageText(false, step); },
    .matrixFree = true,
};
