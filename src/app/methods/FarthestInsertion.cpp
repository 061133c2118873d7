// Farthest insertion: the town farthest from the tour goes in where it costs least.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::insertion {
    .method = SearchMethod::Insertion,
    .actionName = "MmInsertion",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Вставка дальнего"),
    .commandLineName = "insertion",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveFarthestInsertion>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
