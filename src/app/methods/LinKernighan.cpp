// Lin–Kernighan: a local search of chained exchanges of edges.

#include "MethodParts.h"

using namespace MethodParts;

// Registers Lin–Kernighan through the shared solveTable wrapper, with no options, long-run
// question or time estimate; its steps are counted in towns.
const MethodDescriptor MethodRecords::linKernighan {
    .method = SearchMethod::LinKernighan,
    .actionName = "MmLinKernighan",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Лин — Керниган"),
    .commandLineName = "lk",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "городов"),
    .solve = solveTable<UZadacha::SolveLinKernighan>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "город"),
    .matrixFree = true,
};
