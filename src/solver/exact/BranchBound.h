#pragma once

// Branch and bound: the first shortest tour in lexicographic order, as the exhaustive search
// gives it, proven by bounds instead of by the enumeration.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"

namespace UZadacha {

// Which relaxation bounds the branches of a table.
enum class BranchBoundBound {
    // Symmetric tables of five towns or more: the Held–Karp bound, minimum 1-trees under
    // Lagrangian town penalties raised by subgradient steps, branching on the 1-tree's edges at
    // a town of degree above two, and edges whose reduced cost rules them out removed.
    OneTree,
    // Every other table: the assignment relaxation, which holds on asymmetric tables and
    // negative distances. From five towns on, each node's assignment is repaired from its
    // parent's (an incremental Hungarian step), branching removes the arcs of its shortest
    // subtour one by one (Carpaneto and Toth), patched subtours give upper bounds and
    // reduced costs remove arcs. Below five towns, the same bound branching on the next town
    // of the path from town 1: a walk over the tours in lexicographic order.
    Assignment,
};

// The order in which the walk takes up its open nodes.
enum class BranchBoundSearch {
    // A node's children one after the other, each down to its leaves: memory grows with the
    // depth alone.
    depthFirst,
    // The open node of the least bound next: fewer nodes on hard tables, memory growing with
    // the open nodes.
    bestFirst,
};

// Fewer towns than this always take the lexicographic walk.
constexpr int minBoundedTowns = 5;

// Symmetric tables, however entered (IsSymmetric, NeighbourLists.h), get the 1-tree bound.
BranchBoundBound BranchBoundBoundFor(const TDynamicMasNN& distances);

// The search could not get the memory it needed.
class BranchBoundMemoryError : public SolverError {
public:
    BranchBoundMemoryError();
};

// The first shortest tour in lexicographic order. Throws TooFewTownsError below two towns and
// BranchBoundMemoryError when memory runs out (the search is depth-first: it needs about n²
// bytes and a few penalty vectors per level).
//
// Progress:
// - improved() hears first of the starting tour (HeuristicTour), then of each shorter one, so
//   a stopped run always has a whole tour;
// - boundImproved() hears of each rise of the proven lower bound; the result keeps the last
//   one in lowerBound, and proven says whether bestLength is the optimum;
// - nodesExplored() gives the node count at each report point, and the result keeps it;
// - begin() announces 1 000 000 steps and advance() gives the share of the search tree closed
//   so far (each node's share split evenly among its children): nine tenths while the optimum
//   is being proven, the last tenth while the first tour of that length is chosen town by town
//   (below five towns the walk meets it first, and the gauge fills when the walk ends).
SearchResult SolveBranchBound(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
