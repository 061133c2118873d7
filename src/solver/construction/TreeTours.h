#pragma once

// The two tours built on a minimum spanning tree, with their guarantees on a table that obeys
// the triangle inequality: the double tree (the tree walked in preorder, at most twice the
// optimum) and Christofides' algorithm (the tree, a minimum-weight perfect matching of its towns
// of odd degree, an Euler circuit of both, shortcut; at most 1.5 times the optimum). Both need
// a symmetric table: a tree has no direction.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace UZadacha {

// A method that needs a symmetric table was given another.
class AsymmetricTableError : public SolverError {
public:
    enum class Method {
        Christofides,
        DoubleTree,
    };
    explicit AsymmetricTableError(Method method);
    Method method() const { return m_method; }

private:
    Method m_method;
};

// The edges of a minimum spanning tree (Prim's, from town 0), zero-based, each as (parent,
// child) in the order they joined the tree. Reads the distances from the lower-numbered town.
std::vector<std::pair<std::uint32_t, std::uint32_t>> MinimumSpanningTree(
    const TDynamicMasNN& distances);

// Throws AsymmetricTableError unless the table reads the same both ways.
void CheckDoubleTreeTable(const TDynamicMasNN& distances);
void CheckChristofidesTable(const TDynamicMasNN& distances);

// The route from town 1. Progress counts the towns joined to the tree, then (Christofides) the
// matching's augmentations. Watched step by step, a run reports StepKind::Stage steps: the tree
// and the walk; or the tree, its towns of odd degree, the matching, the Euler circuit and the
// tour. A stop before the tour is built gives none: an empty tour. Throw TooFewTownsError
// below two towns and AsymmetricTableError on an asymmetric table.
SearchResult SolveDoubleTree(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveChristofides(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
