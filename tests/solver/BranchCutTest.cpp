/*
 * Tests the branch-and-cut exact solver from several sides. On random tables full of ties it must
 * return the same length and the same tour as dynamic programming or an independent enumeration,
 * and on published tables it must prove the known optimum. Progress objects that ask for steps
 * watch every round of the linear program and the search tree it reports. Other tests cover
 * refused inputs and GLPK running out of memory. Comb separation is checked alone on a fixed
 * fractional point against every tour of seven towns.
 */
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"
#include "solver/exact/BranchCutCombs.h"
#include "solver/exact/GlpkGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using solvertest::RecordingProgress;
using solvertest::Shape;
using solvertest::visitsEachTownOnce;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

// One family of random tables: `kind` names it in traces, `low` and `high` bound the random
// lengths and `shape` picks a symmetric or asymmetric table.
struct TieCase {
    std::string kind;
    std::int64_t low;
    std::int64_t high;
    Shape shape;
};

// The narrow ranges 0..3 and 0..1 make many lengths equal, so several tours tie at the optimum and
// the tests also check which tied tour comes back.
const TieCase tieKinds[] = {
    { "symmetricTies0to3", 0, 3, Shape::symmetric },
    { "symmetricTies0to1", 0, 1, Shape::symmetric },
    { "symmetricWide", -1000, 1000, Shape::symmetric },
    { "asymmetricTies0to3", 0, 3, Shape::asymmetric },
    { "asymmetricTies0to1", 0, 1, Shape::asymmetric },
    { "asymmetricWide", -1000, 1000, Shape::asymmetric },
    // Lengths past 32 bits, and the simplex's values with them.
    { "symmetricExtremes", std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), Shape::symmetric },
    { "asymmetricExtremes", std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), Shape::asymmetric },
};

// Dynamic programming is the oracle from 5 to 16 towns, the independent enumeration below 9:
// the same length and the same first tour, so ties are broken as every exact method does.
TEST(BranchCutAgrees, WithDynamicProgrammingOnTablesWithTies)
{
    // 8 kinds × 15 town counts × 2 seeds gives 240 tables, each solved twice.
    for (const TieCase& kind : tieKinds)
        for (int townCount = 2; townCount <= 16; ++townCount)
            for (const unsigned seed : { 1u, 2u }) {
                SCOPED_TRACE(kind.kind + " " + std::to_string(townCount) + " towns, seed "
                    + std::to_string(seed));
                // Each table gets its own seed: seed 2 with 9 towns gives 2 * 100 + 9 = 209, so no
                // two tables of one kind share a seed.
                const solvertest::Table table
                    = solvertest::randomTable(static_cast<std::size_t>(townCount), kind.low,
                        kind.high, seed * 100 + static_cast<unsigned>(townCount), kind.shape);
                const TDynamicMasNN distances = reference::toMatrix(table);
                UZadacha::SearchProgress quiet;
                const SearchResult result = UZadacha::SolveBranchCut(distances, quiet);
                reference::Result expected;
                // Enumeration is used up to 8 towns and Held–Karp above that, so the enumeration's
                // factorial cost stays small.
                if (townCount <= 8) {
                    expected = reference::shortestTour(table);
                } else {
                    const SearchResult dynamic = UZadacha::SolveHeldKarp(distances, quiet);
                    expected = { dynamic.bestLength, dynamic.bestTour };
                }
                EXPECT_TRUE(result.proven);
                EXPECT_FALSE(result.stopped);
                EXPECT_EQ(result.bestLength, expected.bestLength);
                EXPECT_EQ(result.bestTour, expected.bestTour);
                // A proven run has closed its gap, so the lower bound equals the optimum exactly,
                // not just stays below it.
                EXPECT_EQ(result.lowerBound, expected.bestLength);
            }
}

// A published instance: the file to read and the optimal length the solver must prove.
struct PublishedCase {
    const char* file;
    UZadacha::TourLengthValue optimum;
    // Whether branch and bound proves it quickly enough to compare the first tours.
    bool compareWithBranchBound;
};

const PublishedCase publishedCases[] = {
    { "burma14.tsp", 3323, true },
    { "gr17.tsp", 2085, true },
    // Asymmetric with many zero distances: many tours tie at the optimum.
    { "br17.atsp", 39, true },
    { "berlin52.tsp", 7542, true },
    { "eil76.tsp", 538, false },
    { "ry48p.atsp", 14422, false },
    { "ftv44.atsp", 1613, false },
};

// Parameterised over publishedCases; each entry runs as its own test.
class BranchCutPublished : public testing::TestWithParam<PublishedCase> { };

TEST_P(BranchCutPublished, ProvesTheOptimum)
{
    const PublishedCase& instance = GetParam();
    const TDynamicMasNN distances = solvertest::readPublished(instance.file);
    RecordingProgress progress;
    const SearchResult result = UZadacha::SolveBranchCut(distances, progress);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.bestLength, instance.optimum);
    EXPECT_EQ(result.lowerBound, instance.optimum);
    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, distances.townCount()));
    EXPECT_EQ(UZadacha::TourLength(result.bestTour, distances), instance.optimum);
    // A proof must have solved at least one linear program and opened at least one node.
    EXPECT_GT(result.lpRounds, 0u);
    EXPECT_GT(result.nodes, 0u);
    EXPECT_EQ(progress.last, progress.total) << "the gauge ends full";
    // Every bound reported along the way is a lower bound, so none may exceed the optimum.
    for (const UZadacha::TourLengthValue bound : progress.bounds)
        EXPECT_LE(bound, instance.optimum);
    if (instance.compareWithBranchBound) {
        UZadacha::SearchProgress quiet;
        EXPECT_EQ(result.bestTour, UZadacha::SolveBranchBound(distances, quiet).bestTour);
    }
}

// Test names may hold only letters, digits and underscores, so "burma14.tsp" becomes
// "burma14_tsp".
INSTANTIATE_TEST_SUITE_P(Tsplib, BranchCutPublished, testing::ValuesIn(publishedCases),
    [](const testing::TestParamInfo<PublishedCase>& caseInfo) {
        std::string name = caseInfo.param.file;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Watches the rounds of the linear program: numbered from 1 without a gap, every town's edges
// adding up to 2 (the degree equations, on the original towns of an asymmetric table too), the
// values in (0, 1], the cut's towns a proper subset.
class RoundWatcher : public UZadacha::SearchProgress {
public:
    // A `stopAfter` of 0 lets the run finish; any other value asks the solver to stop at that
    // step.
    RoundWatcher(int townCount, std::uint64_t stopAfter)
        : m_townCount(townCount)
        , m_stopAfter(stopAfter)
    {
    }
    bool wantsSteps() const override { return true; }
    // Counts each event and checks it. Only the first fault is kept, so the report names the
    // earliest broken round rather than the last.
    bool step(const UZadacha::StepEvent& event) override
    {
        ++steps;
        if (event.kind != UZadacha::StepKind::LpRound)
            fault("not a round");
        // `steps` has already been incremented, so rounds must arrive numbered 1, 2, 3… with no
        // gap or repeat.
        if (event.number != steps)
            fault("numbered " + std::to_string(event.number));
        // `edges` is flat: edge k has its ends at positions 2k and 2k+1.
        if (event.edges.size() != 2 * event.edgeValues.size())
            fault("a value for each edge");
        std::vector<double> degree(static_cast<std::size_t>(m_townCount), 0);
        for (std::size_t k = 0; k < event.edgeValues.size(); ++k) {
            const double value = event.edgeValues[k];
            // An edge at value 0 must not be listed; 1e-6 allows for the simplex's rounding above
            // 1.
            if (!(value > 0 && value <= 1 + 1e-6))
                fault("value " + std::to_string(value));
            // Towns in `edges` are numbered from 1, hence the -1 when indexing `degree`.
            for (const std::size_t end : { 2 * k, 2 * k + 1 })
                degree[static_cast<std::size_t>(event.edges[end] - 1)] += value;
        }
        for (const double sum : degree)
            if (std::fabs(sum - 2) > 1e-6)
                fault("a town of degree " + std::to_string(sum));
        // A cut around every town separates nothing, so the shown set must be a proper subset.
        if (event.towns.size() >= static_cast<std::size_t>(m_townCount))
            fault("a cut around every town");
        const double cuts = event.value("subtourCuts") + event.value("blossomCuts");
        // A round that counts cuts must show their towns, and a round that counts none must show
        // none.
        if ((cuts == 0) != event.towns.empty())
            fault("cuts counted but none shown, or shown but none counted");
        if (cuts > 0)
            ++roundsWithCuts;
        // `noLength` means no bound is known yet, so nothing is compared.
        if (event.bound != UZadacha::noLength && event.bound > event.best)
            fault("a bound above the best");
        // A round that cuts its node by its bound says so: no room left below the best.
        if (event.outcome == UZadacha::NodeOutcome::CutByBound) {
            ++cuttingRounds;
            // Lengths are integers, so a node may be cut only when the LP value rounded up reaches
            // the best. With LP 7541.3 and best 7542, ceil gives 7542, which passes. The 1e-6
            // stops 7542.0000001 from rounding up to 7543.
            if (std::ceil(event.value("lpValue") - 1e-6) < static_cast<double>(event.best))
                fault("cut below the best");
        }
        // Returning false asks the solver to stop. With `stopAfter` 3 that happens on the third
        // step.
        return m_stopAfter == 0 || steps < m_stopAfter;
    }

    std::uint64_t steps = 0;
    int roundsWithCuts = 0;
    int cuttingRounds = 0;
    // Empty while every round has passed.
    std::string firstFault;

private:
    void fault(const std::string& what)
    {
        if (firstFault.empty())
            firstFault = "round " + std::to_string(steps) + ": " + what;
    }

    const int m_townCount;
    const std::uint64_t m_stopAfter;
};

TEST(BranchCutSteps, EachRoundShowsTheSolutionAndItsCut)
{
    for (const char* file : { "berlin52.tsp", "br17.atsp" }) {
        SCOPED_TRACE(file);
        const TDynamicMasNN distances = solvertest::readPublished(file);
        RoundWatcher watcher(distances.townCount(), 0);
        const SearchResult stepped = UZadacha::SolveBranchCut(distances, watcher);
        EXPECT_TRUE(watcher.firstFault.empty()) << watcher.firstFault;
        // Every LP round of the run reaches the watcher, so its count matches the solver's own.
        EXPECT_EQ(watcher.steps, stepped.lpRounds);
        EXPECT_GT(watcher.roundsWithCuts, 0);
        // Both tables branch, and a node of each is cut by its bound.
        EXPECT_GT(watcher.cuttingRounds, 0);
        UZadacha::SearchProgress quiet;
        // Asking for steps must not change the search: the quiet run gives the same tour.
        EXPECT_EQ(stepped.bestTour, UZadacha::SolveBranchCut(distances, quiet).bestTour);

        // The stopped run must honour the request at once, with exactly three steps, and still
        // hand back a complete tour.
        RoundWatcher stopping(distances.townCount(), 3);
        const SearchResult stopped = UZadacha::SolveBranchCut(distances, stopping);
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(stopping.steps, 3u);
        EXPECT_TRUE(visitsEachTownOnce(stopped.bestTour, distances.townCount()));
    }
}

TEST(BranchCutInput, FewerThanTwoTownsIsRefused)
{
    UZadacha::SearchProgress quiet;
    // Both one town and zero towns throw before any search starts.
    EXPECT_THROW(UZadacha::SolveBranchCut(TDynamicMasNN(1), quiet), UZadacha::TooFewTownsError);
    EXPECT_THROW(UZadacha::SolveBranchCut(TDynamicMasNN(0), quiet), UZadacha::TooFewTownsError);
}

// GLPK out of memory ends the run with the run's own error, not the process; the next run on
// the same thread has its memory back and proves as before.
TEST(BranchCutGlpk, RunningOutOfMemoryIsTheRunsError)
{
    // 400 towns make a linear program large enough to meet the memory limit set below.
    const TDynamicMasNN distances
        = reference::toMatrix(solvertest::randomTable(400, 1, 1000, 7, Shape::symmetric));
    UZadacha::SearchProgress quiet;
    // The limit is set once and the second run is not given any other setting, so that run proving
    // shows the limit did not outlast the failed run.
    UZadacha::LimitGlpkMemory(1);
    EXPECT_THROW(UZadacha::SolveBranchCut(distances, quiet), UZadacha::BranchCutMemoryError);
    const SearchResult after = UZadacha::SolveBranchCut(distances, quiet);
    EXPECT_TRUE(after.proven);
    EXPECT_TRUE(visitsEachTownOnce(after.bestTour, distances.townCount()));
}

// A fractional solution of seven towns that meets every degree equation and subtour cut and no
// blossom, but a comb with a tooth of three towns: handle {0, 1, 2} at ½ around, a tooth
// {0, 4, 5} whose inner edge is at 1 and the edges at 1 from towns 1 and 2.
const std::vector<UZadacha::SupportEdge> combPoint = {
    { 0, 1, 0.5 },
    { 1, 2, 0.5 },
    { 2, 0, 0.5 },
    { 0, 3, 0.5 },
    { 0, 4, 0.5 },
    { 3, 4, 1 },
    { 1, 5, 1 },
    { 2, 6, 1 },
    { 5, 6, 0.5 },
    { 5, 3, 0.5 },
    { 6, 4, 0.5 },
};

// Every tour of `towns` towns as the edges at 1.
std::vector<std::vector<UZadacha::SupportEdge>> everyTour(int towns)
{
    // Town 0 stays first and the others are permuted, giving (towns − 1)! tours: 720 for 7 towns.
    // Each cycle appears once in each direction.
    std::vector<std::vector<UZadacha::SupportEdge>> tours;
    std::vector<int> order(static_cast<std::size_t>(towns));
    std::iota(order.begin(), order.end(), 0);
    do {
        std::vector<UZadacha::SupportEdge> edges;
        for (std::size_t k = 0; k < order.size(); ++k)
            edges.push_back({ order[k], order[(k + 1) % order.size()], 1 });
        tours.push_back(std::move(edges));
    } while (std::next_permutation(order.begin() + 1, order.end()));
    return tours;
}

TEST(BranchCutCombs, FindAValidCombWhereBlossomsAreNotEnough)
{
    constexpr int towns = 7;
    // No blossom: for each handle every odd set of three or more disjoint edges leaving it.
    for (unsigned mask = 1; mask + 1 < (1u << towns); ++mask) {
        UZadacha::Comb blossom;
        for (int v = 0; v < towns; ++v)
            blossom.handle.push_back(static_cast<char>((mask >> v) & 1u));
        std::vector<std::vector<int>> leaving;
        for (const auto& edge : combPoint)
            if (blossom.handle[static_cast<std::size_t>(edge.u)]
                != blossom.handle[static_cast<std::size_t>(edge.v)])
                leaving.push_back({ edge.u, edge.v });
        // Each subset of the leaving edges is tried as teeth. Odd counts of at least three are
        // kept only if no two edges share a town, which `adjacent_find` detects on the sorted
        // ends.
        for (unsigned teeth = 0; teeth < (1u << leaving.size()); ++teeth) {
            blossom.teeth.clear();
            std::vector<int> used;
            for (std::size_t k = 0; k < leaving.size(); ++k)
                if ((teeth >> k) & 1u) {
                    blossom.teeth.push_back(leaving[k]);
                    used.insert(used.end(), leaving[k].begin(), leaving[k].end());
                }
            std::sort(used.begin(), used.end());
            if (blossom.teeth.size() < 3 || blossom.teeth.size() % 2 == 0
                || std::adjacent_find(used.begin(), used.end()) != used.end())
                continue;
            // A blossom is violated only if its left side falls below its right side; none may.
            EXPECT_GE(UZadacha::CombLeft(blossom, combPoint), blossom.rhs() - 1e-9);
        }
    }
    // 1e-4 is the violation the separation must exceed for a comb to be returned.
    const std::vector<UZadacha::Comb> combs = UZadacha::SeparateBlockCombs(towns, combPoint, 1e-4);
    ASSERT_FALSE(combs.empty());
    const auto tours = everyTour(towns);
    for (const UZadacha::Comb& comb : combs) {
        // Each comb returned must cut off the point by more than the tolerance, have an odd number
        // of teeth, at least three, and still hold for all 720 tours.
        EXPECT_LT(UZadacha::CombLeft(comb, combPoint), comb.rhs() - 1e-4);
        EXPECT_GE(comb.teeth.size(), 3u);
        EXPECT_EQ(comb.teeth.size() % 2, 1u);
        for (const auto& tour : tours)
            EXPECT_GE(UZadacha::CombLeft(comb, tour), comb.rhs()) << "a tour violates the comb";
    }
}

// GLPK keeps its environment per thread, which the search's worker threads rely on.
TEST(BranchCutGlpk, IsBuiltThreadSafe) { EXPECT_TRUE(UZadacha::GlpkIsThreadSafe()); }

} // namespace

namespace {

// The proof's nodes make the search tree: each after the root names an earlier branched node,
// whose two children decide its edge both ways. Stepped, the rounds bring the same nodes.
TEST(BranchCutTree, HoldsTheProofsNodes)
{
    // Gathers the tree nodes that every round reports, in the order they arrive.
    struct TreeWatcher : UZadacha::SearchProgress {
        bool wantsSteps() const override { return true; }
        bool step(const UZadacha::StepEvent& event) override
        {
            nodes.insert(nodes.end(), event.treeNodes.begin(), event.treeNodes.end());
            return true;
        }
        std::vector<UZadacha::SearchTreeNode> nodes;
    };
    // Counts the tables whose tree grew beyond the root, so the test can require that branching
    // was exercised.
    int branchedTables = 0;
    for (const TieCase& kind : tieKinds)
        for (const int townCount : { 12, 16, 24 }) {
            SCOPED_TRACE(kind.kind + " " + std::to_string(townCount) + " towns");
            const TDynamicMasNN distances = reference::toMatrix(solvertest::randomTable(
                static_cast<std::size_t>(townCount), kind.low, kind.high, 7u, kind.shape));
            UZadacha::SearchProgress quiet;
            const SearchResult result = UZadacha::SolveBranchCut(distances, quiet);
            const std::vector<UZadacha::SearchTreeNode>& tree = result.tree;
            ASSERT_FALSE(tree.empty());
            // The tree may hold fewer entries than the nodes the search counted, but never more.
            EXPECT_LE(tree.size(), result.nodes);
            EXPECT_EQ(tree.front().number, 1u);
            EXPECT_EQ(tree.front().parent, 0u);
            std::map<std::uint64_t, std::vector<const UZadacha::SearchTreeNode*>> children;
            std::map<std::uint64_t, UZadacha::NodeOutcome> outcome;
            // Walks the tree in order: each node's parent must already have been seen and have
            // branched, so parents always come before their children.
            for (std::size_t k = 0; k < tree.size(); ++k) {
                const UZadacha::SearchTreeNode& node = tree[k];
                outcome[node.number] = node.outcome;
                if (k == 0)
                    continue;
                EXPECT_GT(node.number, tree[k - 1].number);
                ASSERT_EQ(outcome.count(node.parent), 1u) << "node " << node.number;
                EXPECT_EQ(outcome[node.parent], UZadacha::NodeOutcome::Branched);
                // A child carries the edge its parent decided, and the first entry of that
                // decision is never 0.
                EXPECT_NE(node.decision[0], 0);
                children[node.parent].push_back(&node);
            }
            for (const auto& [parent, below] : children) {
                ASSERT_LE(below.size(), 2u) << "node " << parent;
                if (below.size() == 2) {
                    // Two siblings decide the same edge, one excluding it and the other not.
                    EXPECT_EQ(below[0]->decision, below[1]->decision);
                    EXPECT_NE(below[0]->decisionExcluded, below[1]->decisionExcluded);
                }
            }
            branchedTables += tree.size() > 1 ? 1 : 0;

            TreeWatcher watcher;
            UZadacha::SolveBranchCut(distances, watcher);
            // Nodes seen while stepping, then any tree node never reported appended. The result
            // must equal the tree in size and order, so stepping neither adds nodes nor reorders
            // them.
            std::vector<UZadacha::SearchTreeNode> seen = watcher.nodes;
            for (const UZadacha::SearchTreeNode& node : tree)
                if (std::none_of(seen.begin(), seen.end(),
                        [&](const UZadacha::SearchTreeNode& s) { return s.number == node.number; }))
                    seen.push_back(node);
            ASSERT_EQ(seen.size(), tree.size());
            for (std::size_t k = 0; k < tree.size(); ++k) {
                EXPECT_EQ(seen[k].number, tree[k].number);
                EXPECT_EQ(seen[k].parent, tree[k].parent);
                EXPECT_EQ(seen[k].decision, tree[k].decision);
                EXPECT_EQ(seen[k].outcome, tree[k].outcome);
            }
        }
    // At least 3 of the 24 tables (8 kinds × 3 sizes) must branch, so the parent and sibling
    // checks are not empty.
    EXPECT_GE(branchedTables, 3);
}

} // namespace
