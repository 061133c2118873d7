#pragma once

// Branch and bound on the assignment bound, which holds on asymmetric tables and negative
// distances: the bound of BranchBoundWalk's arcs, with two branching rules.

#include "BranchBound.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

// The lexicographically first shortest tour from town 1, on any table of two towns or more
// (the diagonal is never read), branching on the arcs of the assignment's shortest subtour
// (Carpaneto and Toth 1980). Each node's assignment is repaired from its parent's by a few
// shortest augmenting paths; patching its subtours gives upper bounds, and arcs whose reduced
// cost lifts the bound past the best tour leave the node's subtree. The optimum is proven
// first, then the successors are fixed one by one, each the smallest town with which a tour of
// that length still exists.
SearchResult SolveAssignmentBranchBound(const TDynamicMasNN& distances, SearchProgress& progress,
    BranchBoundSearch search = BranchBoundSearch::depthFirst);

// The same bound branching on the town after the path from town 1, in number order: a walk over
// the tours in lexicographic order, whose first tour of the best length is the one sought. For
// the smallest tables, where each node's step shows its path.
SearchResult SolveAssignmentBranchBoundInTourOrder(
    const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
