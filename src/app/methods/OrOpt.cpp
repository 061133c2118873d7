// Or-opt: a local search that moves a run of one to three towns elsewhere in the tour.

#include "MethodParts.h"
#include <algorithm>
#include <cmath>

using namespace MethodParts;

// 0.53 s on pla7397, 2.4 s on usa13509 (with reading the file), about 3.5 s at 16 000.
double orOptSeconds(const SearchSettings&, const TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 3.5, 2.2);
}

const MethodDescriptor MethodRecords::orOpt {
    .method = SearchMethod::OrOpt,
    .actionName = "MmOrOpt",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Or-opt"),
    .commandLineName = "oropt",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveOrOpt>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .estimateSeconds = orOptSeconds,
    .matrixFree = true,
};
