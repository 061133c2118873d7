// Or-opt: a local search that moves a run of one to three towns elsewhere in the tour.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::orOpt {
    .method = SearchMethod::OrOpt,
    .actionName = "MmOrOpt",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Or-opt"),
    .commandLineName = "oropt",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveOrOpt>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
