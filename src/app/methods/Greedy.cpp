// The greedy tour: the shortest edges first, as long as they still make a tour.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::greedy {
    .method = SearchMethod::Greedy,
    .actionName = "MmGreedy",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Жадный алгоритм"),
    .commandLineName = "greedy",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveGreedy>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
