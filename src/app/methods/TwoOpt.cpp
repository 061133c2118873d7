// 2-opt: a local search that replaces two edges of the tour by two shorter ones.

#include "MethodParts.h"
#include <algorithm>
#include <cmath>

using namespace MethodParts;

// 0.23 s at 4 000, 3.5 s at 16 000: the segments it reverses grow with the tour.
double twoOptSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 3.5, 2.0);
}

const MethodDescriptor MethodRecords::twoOpt {
    .method = SearchMethod::TwoOpt,
    .actionName = "MmTwoOpt",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "2-opt"),
    .commandLineName = "2opt",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveTwoOpt>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .estimateSeconds = twoOptSeconds,
    .matrixFree = true,
};
