#pragma once

// Branch and bound: the exhaustive search's walk, cutting every branch that provably holds no
// tour strictly shorter than the best one known.

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

namespace UZadacha {

// The first shortest tour in lexicographic order, as the exhaustive search gives it. Each
// branch is bounded by the assignment relaxation of the rest of the tour, which holds on
// asymmetric tables and negative distances. Progress counts the branches of the first two
// positions; improved() hears of the starting tour and of each shorter one the walk finds.
SearchResult SolveBranchBound(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
