#pragma once

// The Held–Karp 1-tree on a sparse graph of a symmetric table, and the α-nearness of its edges
// (Held and Karp 1970; Helsgaun 2000). A 1-tree is a spanning tree of every town but a special
// one plus that town's two cheapest edges; every tour is one, so the cheapest 1-tree under town
// penalties π (an edge i - j costs d(i, j) + π(i) + π(j), and the sum of 2π is taken back)
// bounds the tour from below, and subgradient steps raise the penalties towards the best bound.
// An edge's α is how much the cheapest 1-tree grows when it must hold that edge: 0 exactly
// when the edge can be in a cheapest 1-tree. Tours take edges of small α far more often than
// the nearest towns' edges, so the α-nearest towns make Lin–Kernighan's candidates.
//
// The graph is each town's nearest and quadrant neighbours, both ways, joined where it falls
// apart, so a table of 100 000 towns costs O(n log n) time and memory a step.

#include "NeighbourLists.h"
#include "core/DistanceMatrix.h"

#include <cstdint>
#include <vector>

namespace UZadacha {

// Edges by town, each edge in both towns' rows: row t is towns[start[t] .. start[t + 1]).
struct SparseGraph {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> towns;

    std::size_t townCount() const { return start.empty() ? 0 : start.size() - 1; }
};

// Each town's `width` nearest and quadrant neighbours, both ways; the pieces it falls into are
// joined by the cheapest edge out of each (every edge of a table below a few towns).
SparseGraph CandidateGraph(const TDynamicMasNN& distances, int width);

// The cheapest 1-tree of `graph` under `penalties`: a spanning tree with one edge more at a
// leaf, the special town, whose two edges are its cheapest. Needs a connected graph of at least
// three towns.
struct OneTree {
    // parent[t] is t's neighbour towards the root (town 0); the root's is itself.
    std::vector<std::uint32_t> parent;
    // The cost of the tree edge into t from its parent, penalties included.
    std::vector<double> parentCost;
    std::uint32_t special = 0;
    // The special town's second edge.
    std::uint32_t specialPartner = 0;
    double specialCost = 0;
    // What the 1-tree costs less twice the penalties: a lower bound on every tour.
    double bound = 0;
    std::vector<int> degree;
    // The towns in the order they joined the tree, the root first.
    std::vector<std::uint32_t> order;
};

double PenalisedCost(const TDynamicMasNN& distances, const std::vector<double>& penalties,
    std::uint32_t a, std::uint32_t b);
OneTree CheapestOneTree(
    const TDynamicMasNN& distances, const SparseGraph& graph, const std::vector<double>& penalties);

// Subgradient steps on the penalties (Held, Wolfe and Crowder's steps with Volgenant and
// Jonker's blend of the last two degrees), at most `steps` of them; gives the best penalties.
std::vector<double> AscendPenalties(
    const TDynamicMasNN& distances, const SparseGraph& graph, int steps, double* bound = nullptr);

// α of every edge of `graph` under `penalties`, in the order of graph.towns.
std::vector<double> AlphaValues(const TDynamicMasNN& distances, const SparseGraph& graph,
    const std::vector<double>& penalties, const OneTree& tree);

// The `count` α-nearest towns of each town (ties to the nearer, then the lower number), with
// their distances, from a graph of each town's nearest and quadrant neighbours. A symmetric
// table of at least five towns.
NeighbourLists AlphaNearestLists(const TDynamicMasNN& distances, int count);

} // namespace UZadacha
