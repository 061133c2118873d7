// Farthest insertion: the town farthest from the tour goes in where it costs least.

#include "MethodParts.h"
#include <algorithm>
#include <cmath>

using namespace MethodParts;

// Measured: 0.46 s at 4 000 towns, 7.9 s at 16 000.
double farthestInsertionSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 7.9, 2.0);
}

const MethodDescriptor MethodRecords::insertion {
    .method = SearchMethod::Insertion,
    .actionName = "MmInsertion",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Вставка дальнего"),
    .commandLineName = "insertion",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveFarthestInsertion>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .estimateSeconds = farthestInsertionSeconds,
    .matrixFree = true,
};
