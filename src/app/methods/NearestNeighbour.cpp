// Nearest neighbour: the tour goes on to the nearest town not yet visited.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::nearest {
    .method = SearchMethod::Nearest,
    .actionName = "MmNearest",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Ближайший сосед"),
    .commandLineName = "nn",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveNearestNeighbour>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
