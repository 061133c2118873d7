// 3-opt: a local search that reconnects the tour cut at three edges.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::threeOpt {
    .method = SearchMethod::ThreeOpt,
    .actionName = "Mm3opt",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "3-opt"),
    .commandLineName = "3opt",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveThreeOpt>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
