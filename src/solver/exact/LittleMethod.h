#pragma once

// Little's method, as a course works it on the board: reduce the rows and then the columns of
// the matrix, weigh each zero by its penalty, branch on the heaviest zero with and without that
// arc, and take the open node of the smallest bound next.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"

#include <cstddef>

namespace UZadacha {

// The search kept more nodes than it may, or could not get the memory for them.
class LittleMemoryError : public SolverError {
public:
    LittleMemoryError();
};

struct LittleOptions {
    // Nodes kept at once (the open list and the nodes their decisions go back through), 24
    // bytes each: past this the search gives up with LittleMemoryError.
    std::size_t nodeLimit = std::size_t { 1 } << 26;
    // Nodes the proof cut at the optimum from which the choice of the first shortest tour
    // starts (a byte per town each); past them it starts from the root. 0: about 32 MB worth.
    std::size_t choiceStartLimit = 0;
};

// The first shortest tour in lexicographic order, over symmetric and asymmetric tables alike
// (the diagonal counts as ∞). Throws TooFewTownsError below two towns.
//
// - A node keeps its decisions (an arc taken or excluded, and its parent), not its matrix: the
//   matrix is rebuilt from the root's when the node is taken from the open list.
// - The open node of the smallest bound goes first; ties go to the «with» child, then to the
//   older node. A node whose bound is no less than the best tour is cut; a 2 × 2 matrix closes
//   the tour.
// - A straight run starts from HeuristicTour; a run watched step by step (wantsSteps() when it
//   starts) starts with no tour, so every tour is the search's own. A run stopped before it
//   found one reports HeuristicTour.
// - Once the length is proven, the path from town 1 grows by the smallest town with which a
//   tour of that length remains (each a search of its own, not stepped, from the nodes the
//   proof cut at that length with the path's arcs taken), so the tour is the first shortest in
//   lexicographic order.
// - Each node taken is a step (StepKind::Node, with `matrix`, `parent`, `decision`); the result
//   keeps the first searchTreeNodesKept of them in `tree`; `nodes` counts the nodes of the
//   search that proved the length.
// - begin() announces 1 000 000 steps: nine tenths for the share of the tree closed (each node
//   halved between its two children), the last tenth for the towns chosen.
SearchResult SolveLittle(
    const TDynamicMasNN& distances, SearchProgress& progress, const LittleOptions& options = {});

} // namespace UZadacha
