#pragma once

// Branch and bound for asymmetric tables on the assignment bound, branching on the arcs of its
// shortest subtour (Carpaneto and Toth 1980).

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

namespace UZadacha {

// The lexicographically first shortest tour from town 1, on any table of two towns or more
// (the diagonal is never read). Each node's assignment is repaired from its parent's by a few
// shortest augmenting paths; patching its subtours gives upper bounds, and arcs whose reduced
// cost lifts the bound past the best tour leave the node's subtree. The optimum is proven
// first, then the successors are fixed one by one, each the smallest town with which a tour of
// that length still exists.
SearchResult SolveAssignmentBranchBound(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
