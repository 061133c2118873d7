#pragma once

// Branch and cut: the linear program of the degree equations over a sparse set of edges, tightened
// by subtour and blossom inequalities (GLPK's simplex), the other edges priced in against its
// duals, branching on fractional edges in best-bound order. Asymmetric tables become symmetric
// ones of twice the towns.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"

#include <string>

namespace UZadacha {

// The search could not get the memory it needed.
class BranchCutMemoryError : public SolverError {
public:
    BranchCutMemoryError();
};

// The linear program's solver (GLPK) met an error of its own; the text is its.
class BranchCutLpError : public SolverError {
public:
    explicit BranchCutLpError(const std::string& message);
    const std::string& glpkMessage() const { return m_glpkMessage; }

private:
    std::string m_glpkMessage;
};

// The first shortest tour in lexicographic order, as every exact method gives it: the optimum is
// proven first, then the successors are fixed one by one, each the smallest town with which a
// tour of that length still exists. Throws TooFewTownsError below two towns,
// BranchCutMemoryError when memory (or GLPK's limit on it) runs out and BranchCutLpError when
// GLPK meets another error of its own.
//
// Progress:
// - improved() hears first of the starting tour (iterated Lin–Kernighan with a fixed seed on a
//   symmetric table, HeuristicTour on an asymmetric one), then of each shorter one;
// - boundImproved() hears of each rise of the proven lower bound (the least bound of the nodes
//   still open); the result keeps the last one in lowerBound;
// - nodesExplored() and roundsDone() give the nodes, the rounds of the linear program and the
//   cuts so far; the result keeps them;
// - begin() announces 1 000 000 steps: nine tenths filled by the share of the search tree closed
//   while the optimum is proven, the last tenth by the towns chosen;
// - with steps wanted, each round of the linear program is a step (StepKind::LpRound).
SearchResult SolveBranchCut(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
