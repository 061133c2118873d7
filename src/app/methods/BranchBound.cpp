// Branch and bound on the 1-tree or the assignment, whichever the table suits.

#include "MethodParts.h"

using namespace MethodParts;

const MethodDescriptor MethodRecords::branchBound {
    .method = SearchMethod::BranchBound,
    .actionName = "MmBranchBound",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод ветвей и границ"),
    .shortcut = "F7",
    .commandLineName = "bnb",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветвей"),
    .solve = solveTable<UZadacha::SolveBranchBound>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ветвь"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветви"),
    .plotsBound = true,
    .drawsSearchTree = true,
};
