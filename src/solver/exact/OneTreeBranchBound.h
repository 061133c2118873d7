#pragma once

// Branch and bound for symmetric tables on the Held–Karp bound: minimum 1-trees under
// Lagrangian town penalties (Held and Karp 1970, 1971; Volgenant and Jonker 1982).

#include "BranchBound.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

// The lexicographically first shortest tour from town 1 of a symmetric table (the diagonal is
// never read) of three towns or more. Proves the optimum first, then fixes the successors one
// by one, each the smallest town with which a tour of that length still exists.
SearchResult SolveOneTreeBranchBound(const TDynamicMasNN& distances, SearchProgress& progress,
    BranchBoundSearch search = BranchBoundSearch::depthFirst);

} // namespace UZadacha
