// 2-opt: a local search that replaces two edges of the tour by two shorter ones.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::twoOpt {
    .method = SearchMethod::TwoOpt,
    .actionName = "MmTwoOpt",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "2-opt"),
    .commandLineName = "2opt",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveTwoOpt>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
