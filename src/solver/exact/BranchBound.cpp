/*
 * Picks the search for a table and runs it. Under two towns is an error, under five towns the
 * tour-order assignment walk runs, symmetric tables get the 1-tree bound and all others the
 * depth-first assignment bound. A failed allocation anywhere inside becomes
 * BranchBoundMemoryError, so running out of memory surfaces as a SolverError.
 */
#include "BranchBound.h"

#include "AssignmentBranchBound.h"
#include "OneTreeBranchBound.h"
#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"

#include <new>

namespace UZadacha {

BranchBoundMemoryError::BranchBoundMemoryError()
    : SolverError("branch and bound ran out of memory")
{
}

BranchBoundBound BranchBoundBoundFor(const TDynamicMasNN& distances)
{
    // Both conditions must hold: a symmetric table of four towns still gets Assignment.
    return distances.townCount() >= minBoundedTowns && IsSymmetric(distances)
        ? BranchBoundBound::OneTree
        : BranchBoundBound::Assignment;
}

SearchResult SolveBranchBound(const TDynamicMasNN& distances, SearchProgress& progress)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    try {
        if (townCount < minBoundedTowns)
            return SolveAssignmentBranchBoundInTourOrder(distances, progress);
        if (BranchBoundBoundFor(distances) == BranchBoundBound::OneTree)
            return SolveOneTreeBranchBound(distances, progress);
        return SolveAssignmentBranchBound(distances, progress);
    } catch (const std::bad_alloc&) {
        throw BranchBoundMemoryError();
    }
}

} // namespace UZadacha
