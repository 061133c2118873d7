// The 1-tree and α-nearness against brute force: α of an edge is what the cheapest 1-tree with
// that edge forced in costs more than the cheapest one, with the same special town.

#include "solver/common/OneTree.h"
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

using UZadacha::TDynamicMasNN;

// The cheapest 1-tree with `special` as its special town and, when given, a - b forced in; by
// Kruskal's rule over every edge, the forced one first.
double bruteOneTree(const TDynamicMasNN& distances, const std::vector<double>& penalties,
    std::uint32_t special, int forcedA = -1, int forcedB = -1)
{
    // The towns are numbered from 0 here, and `special` is one of them.
    const auto n = static_cast<std::uint32_t>(distances.townCount());
    // Every edge is priced by PenalisedCost; twice the sum of all penalties is taken off once at
    // the end.
    const auto cost = [&](std::uint32_t a, std::uint32_t b) {
        return UZadacha::PenalisedCost(distances, penalties, a, b);
    };
    struct Edge {
        double cost;
        std::uint32_t a;
        std::uint32_t b;
    };
    // Edges at the special town are left out, so Kruskal's rule builds a spanning tree of the
    // other n - 1 towns only.
    std::vector<Edge> edges;
    for (std::uint32_t a = 0; a < n; ++a)
        for (std::uint32_t b = a + 1; b < n; ++b)
            if (a != special && b != special)
                edges.push_back({ cost(a, b), a, b });
    // std::sort is not stable, so tied edges may come in any order; any tie order still gives a
    // spanning tree of the same least total.
    std::sort(
        edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.cost < y.cost; });
    // A plain union-find with no ranks or path compression, which is enough for these small
    // tables.
    std::vector<std::uint32_t> root(n);
    std::iota(root.begin(), root.end(), 0u);
    const auto find = [&](std::uint32_t t) {
        while (root[t] != t)
            t = root[t];
        return t;
    };
    double total = 0;
    // A forced edge at the special town is kept out of the tree and counted instead as one of the
    // special town's two edges.
    const bool forcedAtSpecial
        = forcedA == static_cast<int>(special) || forcedB == static_cast<int>(special);
    // The forced edge is priced and its ends merged before Kruskal's loop, so the tree built is
    // the cheapest one holding it; forcedB must be given whenever forcedA is.
    if (forcedA >= 0 && !forcedAtSpecial) {
        total += cost(static_cast<std::uint32_t>(forcedA), static_cast<std::uint32_t>(forcedB));
        root[find(static_cast<std::uint32_t>(forcedA))] = find(static_cast<std::uint32_t>(forcedB));
    }
    for (const Edge& edge : edges)
        if (find(edge.a) != find(edge.b)) {
            root[find(edge.a)] = find(edge.b);
            total += edge.cost;
        }
    // The special town's edges to every other town, except the forced one, which is priced on its
    // own.
    std::vector<double> atSpecial;
    double forcedCost = 0;
    for (std::uint32_t t = 0; t < n; ++t) {
        if (t == special)
            continue;
        if (forcedAtSpecial && (static_cast<int>(t) == forcedA || static_cast<int>(t) == forcedB))
            forcedCost = cost(special, t);
        else
            atSpecial.push_back(cost(special, t));
    }
    std::sort(atSpecial.begin(), atSpecial.end());
    // Needs at least three towns. Say the special town's costs are 3, 5 and 8 and the forced edge
    // is the 8: the sum becomes 8 + 3 = 11 instead of 3 + 5 = 8.
    total += forcedAtSpecial ? forcedCost + atSpecial[0] : atSpecial[0] + atSpecial[1];
    // Taking off twice every penalty puts the result on the scale of tree.bound, which the test
    // compares it with.
    for (const double penalty : penalties)
        total -= 2 * penalty;
    return total;
}

TEST(AlphaNearness, MatchesTheForcedOneTreesOfSmallTables)
{
    // Seeds 1 to 6 give 7, 8, 9, 6, 7 and 8 towns; odd seeds draw distances from 1 ... 6 and even
    // seeds from 1 ... 1000.
    for (const unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        const std::size_t n = 6 + seed % 4;
        // Few distinct distances, so ties between edges are common.
        solvertest::Table table = solvertest::randomTable(n, 1, seed % 2 ? 6 : 1000, seed);
        // Each cell below the diagonal takes its mirror from above, so the table is symmetric as a
        // 1-tree needs.
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < a; ++b)
                table[a][b] = table[b][a];
        const TDynamicMasNN distances = reference::toMatrix(table);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> penalty(-3, 3);
        std::vector<double> penalties(n);
        for (double& p : penalties)
            p = seed > 2 ? penalty(random) * 0.5 : 0;
        const UZadacha::SparseGraph graph
            = UZadacha::CandidateGraph(distances, static_cast<int>(n));
        ASSERT_EQ(graph.towns.size(), n * (n - 1));
        const UZadacha::OneTree tree = UZadacha::CheapestOneTree(distances, graph, penalties);
        // The brute force uses the special town the solver chose, because α is measured against
        // 1-trees with that town.
        const double cheapest = bruteOneTree(distances, penalties, tree.special);
        EXPECT_NEAR(tree.bound, cheapest, 1e-9) << "seed " << seed;
        // One α for each graph entry; town a's entries lie from graph.start[a] up to graph.start[a
        // + 1].
        const std::vector<double> alpha = UZadacha::AlphaValues(distances, graph, penalties, tree);
        for (std::uint32_t a = 0; a < n; ++a)
            for (std::uint32_t k = graph.start[a]; k < graph.start[a + 1]; ++k) {
                const std::uint32_t b = graph.towns[k];
                // The edge a - b is forced in, and its α must be exactly the extra cost this
                // brings.
                const double forced = bruteOneTree(
                    distances, penalties, tree.special, static_cast<int>(a), static_cast<int>(b));
                EXPECT_NEAR(alpha[k], forced - cheapest, 1e-9)
                    << "seed " << seed << ", edge " << a << " - " << b;
            }
    }
}

// The ascent only raises the bound, which never passes the optimum.
TEST(AlphaNearness, AscentBoundsTheOptimumFromBelow)
{
    for (const unsigned seed : { 11u, 12u }) {
        // Nine towns, so the exact Held-Karp search stays cheap.
        solvertest::Table table = solvertest::randomTable(9, 1, 100, seed);
        for (std::size_t a = 0; a < 9; ++a)
            for (std::size_t b = 0; b < a; ++b)
                table[a][b] = table[b][a];
        const TDynamicMasNN distances = reference::toMatrix(table);
        // Ten candidates a town ask for more than the eight other towns there are.
        const UZadacha::SparseGraph graph = UZadacha::CandidateGraph(distances, 10);
        double bound = 0;
        // The bound the ascent reaches is written through the last argument.
        UZadacha::AscendPenalties(distances, graph, 200, &bound);
        const UZadacha::OneTree start
            = UZadacha::CheapestOneTree(distances, graph, std::vector<double>(9, 0));
        UZadacha::SearchProgress quiet;
        const auto optimum = UZadacha::SolveHeldKarp(distances, quiet).bestLength;
        // The small tolerances absorb rounding in the floating-point bounds.
        EXPECT_GE(bound, start.bound - 1e-9);
        EXPECT_LE(bound, static_cast<double>(optimum) + 1e-6);
    }
}

} // namespace
