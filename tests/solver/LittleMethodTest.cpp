#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"
#include "solver/exact/AssignmentBranchBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using solvertest::RecordingProgress;
using solvertest::Shape;
using solvertest::visitsEachTownOnce;
using UZadacha::NodeOutcome;
using UZadacha::noLength;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

// The table of the course's worked example (∞ on the diagonal, written here as 0, which the
// method never reads): rows less 8, 5, 6, 11, 5, columns less nothing, bound 35, and the zero
// (5, 2) the heaviest with its penalty 6.
TDynamicMasNN textbookTable()
{
    return reference::toMatrix({
        { 0, 20, 18, 12, 8 },
        { 5, 0, 14, 7, 11 },
        { 12, 18, 0, 6, 11 },
        { 11, 17, 11, 0, 12 },
        { 5, 5, 5, 5, 0 },
    });
}

// A node as a step showed it, with its matrix copied.
struct SeenNode {
    std::uint64_t number = 0;
    std::uint64_t parent = 0;
    std::array<std::int32_t, 2> decision {};
    bool excluded = false;
    TourLengthValue bound = noLength;
    TourLengthValue best = noLength;
    NodeOutcome outcome = NodeOutcome::Branched;
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> columns;
    std::vector<TourLengthValue> cells;
    std::vector<TourLengthValue> penalties;
    TourLengthValue rowReduction = 0;
    TourLengthValue columnReduction = 0;
    int chosenRow = -1;
    int chosenColumn = -1;
    std::vector<std::int32_t> taken;
};

// Keeps every step, and may stop the search after `stopAfter` of them.
class StepRecorder : public RecordingProgress {
public:
    explicit StepRecorder(std::uint64_t stopAfter = 0)
        : m_stopAfter(stopAfter)
    {
    }
    bool wantsSteps() const override { return true; }
    bool step(const UZadacha::StepEvent& event) override
    {
        EXPECT_EQ(event.kind, UZadacha::StepKind::Node);
        SeenNode node;
        node.number = event.number;
        node.parent = event.parent;
        node.decision = event.decision;
        node.excluded = event.decisionExcluded;
        node.bound = event.bound;
        node.best = event.best;
        node.outcome = event.outcome;
        node.taken.assign(event.fixedEdges.begin(), event.fixedEdges.end());
        if (event.matrix == nullptr) {
            ADD_FAILURE() << "step " << event.number << " without its matrix";
        } else {
            const UZadacha::ReducedMatrix& matrix = *event.matrix;
            node.rows.assign(matrix.rowTowns.begin(), matrix.rowTowns.end());
            node.columns.assign(matrix.columnTowns.begin(), matrix.columnTowns.end());
            node.cells.assign(matrix.cells.begin(), matrix.cells.end());
            node.penalties.assign(matrix.zeroCosts.begin(), matrix.zeroCosts.end());
            node.rowReduction = matrix.rowReduction;
            node.columnReduction = matrix.columnReduction;
            node.chosenRow = matrix.chosenRow;
            node.chosenColumn = matrix.chosenColumn;
        }
        nodes.push_back(std::move(node));
        return m_stopAfter == 0 || nodes.size() < m_stopAfter;
    }

    std::vector<SeenNode> nodes;

private:
    std::uint64_t m_stopAfter;
};

struct RandomCase {
    std::string kind;
    std::int64_t low;
    std::int64_t high;
    Shape shape;
};

class LittleAgrees : public testing::TestWithParam<RandomCase> { };

// The enumeration is the oracle: the same length and the same first tour, straight and stepped.
TEST_P(LittleAgrees, WithTheEnumeration)
{
    const RandomCase& c = GetParam();
    for (int townCount = 2; townCount <= 10; ++townCount) {
        for (const unsigned seed : { 1u, 2u, 3u }) {
            const solvertest::Table table
                = solvertest::randomTable(static_cast<std::size_t>(townCount), c.low, c.high,
                    seed * 100u + static_cast<unsigned>(townCount), c.shape);
            const reference::Result expected = reference::shortestTour(table);
            const TDynamicMasNN distances = reference::toMatrix(table);
            RecordingProgress progress;
            const SearchResult result = UZadacha::SolveLittle(distances, progress);
            const std::string where
                = c.kind + " n=" + std::to_string(townCount) + " seed " + std::to_string(seed);
            EXPECT_EQ(result.bestLength, expected.bestLength) << where;
            EXPECT_EQ(result.bestTour, expected.bestTour) << where;
            EXPECT_TRUE(result.proven) << where;
            EXPECT_FALSE(result.stopped) << where;
            EXPECT_EQ(result.lowerBound, result.bestLength) << where;
            EXPECT_EQ(progress.last, progress.total) << where;
            // The choice of the first shortest tour from the root, as past its memory.
            UZadacha::LittleOptions fromRoot;
            fromRoot.choiceStartLimit = 1;
            RecordingProgress again;
            EXPECT_EQ(UZadacha::SolveLittle(distances, again, fromRoot).bestTour, expected.bestTour)
                << where << " from the root";
            if (townCount <= 8) {
                StepRecorder stepped;
                const SearchResult watched = UZadacha::SolveLittle(distances, stepped);
                EXPECT_EQ(watched.bestTour, expected.bestTour) << where << " stepped";
                EXPECT_EQ(watched.nodes, stepped.nodes.size()) << where << " stepped";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomTables, LittleAgrees,
    testing::Values(RandomCase { "ties0to3", 0, 3, Shape::asymmetric },
        RandomCase { "ties0to1", 0, 1, Shape::asymmetric },
        RandomCase { "symmetricTies0to3", 0, 3, Shape::symmetric },
        RandomCase { "negativeAndZero", -3, 3, Shape::asymmetric },
        RandomCase { "wide", -1000, 1000, Shape::asymmetric },
        RandomCase { "symmetricWide", 1, 1000, Shape::symmetric },
        RandomCase { "needs64Bits", int32Min, int32Max, Shape::asymmetric }),
    [](const testing::TestParamInfo<RandomCase>& param) { return param.param.kind; });

// The root is the course's first step: reduction, bound, every zero's penalty, the choice.
TEST(LittleSteps, TheRootReducesAndWeighsAsTheCourseDoes)
{
    StepRecorder recorder;
    const SearchResult result = UZadacha::SolveLittle(textbookTable(), recorder);
    ASSERT_FALSE(recorder.nodes.empty());
    const SeenNode& root = recorder.nodes.front();
    EXPECT_EQ(root.number, 1u);
    EXPECT_EQ(root.parent, 0u);
    EXPECT_EQ(root.bound, 35);
    EXPECT_EQ(root.rowReduction, 35);
    EXPECT_EQ(root.columnReduction, 0);
    EXPECT_EQ(root.best, noLength) << "a stepped run starts with no tour";
    EXPECT_EQ(root.outcome, NodeOutcome::Branched);
    EXPECT_EQ(root.rows, (std::vector<std::int32_t> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(root.columns, root.rows);
    const TourLengthValue inf = noLength;
    EXPECT_EQ(root.cells,
        (std::vector<TourLengthValue> { inf, 12, 10, 4, 0, 0, inf, 9, 2, 6, 6, 12, inf, 0, 5, 0, 6,
            0, inf, 1, 0, 0, 0, 0, inf }));
    EXPECT_EQ(root.penalties,
        (std::vector<TourLengthValue> { inf, inf, inf, inf, 5, 2, inf, inf, inf, inf, inf, inf, inf,
            5, inf, 0, inf, 0, inf, inf, 0, 6, 0, 0, inf }));
    EXPECT_EQ(root.chosenRow, 4);
    EXPECT_EQ(root.chosenColumn, 1);

    // Its children: with (5, 2) reduced again, without (5, 2) at 35 + 6.
    std::vector<const SeenNode*> children;
    for (const SeenNode& node : recorder.nodes)
        if (node.parent == 1)
            children.push_back(&node);
    ASSERT_FALSE(children.empty());
    const SeenNode& with = *children.front();
    EXPECT_EQ(with.number, 2u) << "the «with» child comes next";
    EXPECT_EQ(with.decision, (std::array<std::int32_t, 2> { 5, 2 }));
    EXPECT_FALSE(with.excluded);
    EXPECT_EQ(with.rows, (std::vector<std::int32_t> { 1, 2, 3, 4 }));
    EXPECT_EQ(with.columns, (std::vector<std::int32_t> { 1, 3, 4, 5 }));
    EXPECT_EQ(with.taken, (std::vector<std::int32_t> { 5, 2 }));
    // Row 2 lost column 2's ∞ ... and (2, 5) closes 5 → 2 → 5: ∞.
    EXPECT_EQ(with.cells[1 * 4 + 3], inf);
    for (const SeenNode* child : children)
        if (child->excluded) {
            EXPECT_EQ(child->bound, 41);
        }

    const reference::Result expected
        = reference::shortestTour(reference::fromMatrix(textbookTable()));
    EXPECT_EQ(result.bestLength, expected.bestLength);
    EXPECT_EQ(result.bestTour, expected.bestTour);
}

// Steps come numbered from 1 without a gap, each child after its parent, bounds never below
// the parent's; a whole tour only at a 2 × 2 matrix; the tree the result keeps is the steps.
TEST(LittleSteps, ComeInOrderAsATree)
{
    const TDynamicMasNN distances
        = reference::toMatrix(solvertest::randomTable(8, 1, 20, 7u, Shape::asymmetric));
    StepRecorder recorder;
    const SearchResult result = UZadacha::SolveLittle(distances, recorder);
    ASSERT_FALSE(recorder.nodes.empty());
    EXPECT_EQ(result.nodes, recorder.nodes.size());
    ASSERT_EQ(result.tree.size(), recorder.nodes.size());
    bool newBest = false;
    for (std::size_t k = 0; k < recorder.nodes.size(); ++k) {
        const SeenNode& node = recorder.nodes[k];
        EXPECT_EQ(node.number, k + 1);
        EXPECT_EQ(result.tree[k].number, node.number);
        EXPECT_EQ(result.tree[k].parent, node.parent);
        EXPECT_EQ(result.tree[k].bound, node.bound);
        if (k == 0)
            continue;
        ASSERT_GE(node.parent, 1u);
        ASSERT_LT(node.parent, node.number);
        const SeenNode& parent = recorder.nodes[node.parent - 1];
        EXPECT_EQ(parent.outcome, NodeOutcome::Branched);
        EXPECT_GE(node.bound, parent.bound);
        EXPECT_EQ(node.decision,
            (std::array<std::int32_t, 2> { parent.rows[static_cast<std::size_t>(parent.chosenRow)],
                parent.columns[static_cast<std::size_t>(parent.chosenColumn)] }));
        // Best first: no node taken has a bound below one taken before it.
        EXPECT_GE(node.bound, recorder.nodes[k - 1].bound);
        if (node.outcome == NodeOutcome::NewBest || node.outcome == NodeOutcome::Leaf) {
            EXPECT_EQ(node.rows.size(), 2u);
        }
        newBest = newBest || node.outcome == NodeOutcome::NewBest;
    }
    EXPECT_TRUE(newBest) << "a stepped run finds its own tours";
    EXPECT_EQ(recorder.improvements.front().second.size(), 8u);
}

// Stopped at a step or at a report point, a run keeps a whole tour.
TEST(LittleStop, KeepsAWholeTour)
{
    const TDynamicMasNN distances
        = reference::toMatrix(solvertest::randomTable(9, 1, 1000, 11u, Shape::asymmetric));
    StepRecorder stepping(3);
    const SearchResult stopped = UZadacha::SolveLittle(distances, stepping);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.proven);
    EXPECT_EQ(stepping.nodes.size(), 3u);
    EXPECT_TRUE(visitsEachTownOnce(stopped.bestTour, 9));
    EXPECT_EQ(stopped.bestLength, TourLength(stopped.bestTour, distances));

    const TDynamicMasNN larger = solvertest::readPublished("gr17.tsp");
    RecordingProgress reporting(2);
    const SearchResult early = UZadacha::SolveLittle(larger, reporting);
    EXPECT_TRUE(early.stopped);
    EXPECT_TRUE(visitsEachTownOnce(early.bestTour, 17));
    EXPECT_EQ(early.bestLength, TourLength(early.bestTour, larger));
}

// A node keeps its decisions, so the nodes kept are what memory holds: past the limit the
// run fails with its own error, and a table too small to branch never reaches it.
TEST(LittleMemory, TooManyNodesIsItsOwnError)
{
    const TDynamicMasNN distances
        = reference::toMatrix(solvertest::randomTable(12, 1, 1000, 3u, Shape::asymmetric));
    RecordingProgress progress;
    UZadacha::LittleOptions options;
    options.nodeLimit = 5;
    EXPECT_THROW(UZadacha::SolveLittle(distances, progress, options), UZadacha::LittleMemoryError);
    const TDynamicMasNN two = reference::toMatrix({ { 0, 3 }, { 4, 0 } });
    RecordingProgress again;
    EXPECT_EQ(UZadacha::SolveLittle(two, again, options).bestLength, 7);
    RecordingProgress none;
    EXPECT_THROW(UZadacha::SolveLittle(reference::toMatrix({ { 0 } }), none, options),
        UZadacha::TooFewTownsError);
}

// Published tables (br17, whose many ties take about a minute, is left to the timing).
TEST(LittlePublished, ProvesTheOptimum)
{
    for (const auto& [name, optimum] :
        { std::pair { "burma14.tsp", 3323 }, std::pair { "gr17.tsp", 2085 } }) {
        const TDynamicMasNN distances = solvertest::readPublished(name);
        RecordingProgress progress;
        const SearchResult result = UZadacha::SolveLittle(distances, progress);
        EXPECT_EQ(result.bestLength, optimum) << name;
        EXPECT_TRUE(result.proven) << name;
        EXPECT_TRUE(visitsEachTownOnce(result.bestTour)) << name;
        // The same first tour as branch and bound's.
        RecordingProgress other;
        EXPECT_EQ(result.bestTour, UZadacha::SolveBranchBound(distances, other).bestTour) << name;
    }
}

} // namespace

namespace {

// Branch and bound's steps place themselves in the search tree too: one root, each node of
// the proof after it under an earlier one, with the decision that made it; the trials of the
// choice of the first shortest tour, once the gauge passed the proof's nine tenths, under no
// node of the proof (a subtree of their own); a leaf's bound is its tour's length.
TEST(SearchTree, BranchBoundStepsNameTheirParents)
{
    struct TreeRecorder : UZadacha::SearchProgress {
        void begin(std::uint64_t totalSteps) override { total = totalSteps; }
        bool advance(std::uint64_t stepsDone) override
        {
            proven = proven || stepsDone * 10 >= total * 9;
            return true;
        }
        bool wantsSteps() const override { return true; }
        bool step(const UZadacha::StepEvent& event) override
        {
            nodes.push_back({ event.number, event.parent, event.decision, event.decisionExcluded,
                event.bound, event.outcome });
            choosing.push_back(proven);
            lengths.push_back(event.length);
            return true;
        }
        std::uint64_t total = 0;
        bool proven = false;
        std::vector<UZadacha::SearchTreeNode> nodes;
        std::vector<bool> choosing;
        std::vector<TourLengthValue> lengths;
    };
    const auto table = [](int townCount, Shape shape) {
        return reference::toMatrix(
            solvertest::randomTable(static_cast<std::size_t>(townCount), 1, 1000, 5u, shape));
    };
    const std::pair<const char*, TDynamicMasNN> cases[] = {
        { "4 asymmetric", table(4, Shape::asymmetric) },
        { "12 asymmetric", table(12, Shape::asymmetric) },
        { "12 symmetric", table(12, Shape::symmetric) },
        { "burma14", solvertest::readPublished("burma14.tsp") },
    };
    for (const auto& [name, distances] : cases) {
        TreeRecorder recorder;
        RecordingProgress straight;
        const SearchResult result = UZadacha::SolveBranchBound(distances, recorder);
        EXPECT_EQ(result.bestTour, UZadacha::SolveBranchBound(distances, straight).bestTour);
        ASSERT_GT(recorder.nodes.size(), 2u) << name;
        EXPECT_EQ(recorder.nodes.front().parent, 0u) << name;
        std::uint64_t firstTrial = 0;
        for (std::size_t k = 1; k < recorder.nodes.size(); ++k) {
            const UZadacha::SearchTreeNode& node = recorder.nodes[k];
            EXPECT_EQ(node.number, k + 1) << name;
            EXPECT_NE(node.decision[0], 0) << name << " node " << node.number;
            if (node.outcome == NodeOutcome::Leaf || node.outcome == NodeOutcome::NewBest) {
                EXPECT_EQ(node.bound, recorder.lengths[k]) << name << " node " << node.number;
            }
            if (node.parent == 0) {
                EXPECT_TRUE(recorder.choosing[k]) << name << " node " << node.number;
                firstTrial = firstTrial == 0 ? node.number : firstTrial;
                continue;
            }
            EXPECT_LT(node.parent, node.number) << name << " node " << node.number;
            EXPECT_TRUE(firstTrial == 0 || node.parent >= firstTrial)
                << name << " node " << node.number;
        }
        // burma14's proof does not settle the first shortest tour: the choice tries towns.
        if (std::string(name) == "burma14") {
            EXPECT_NE(firstTrial, 0u);
        }
    }
}

// Little's method's step of a branching carries both children it makes, numbered 0 until
// taken, with their bounds: each node taken later is one of them; a leaf's bound is its length.
TEST(SearchTree, LittleStepsShowBothChildrenOfABranching)
{
    for (const auto& distances : { textbookTable(), solvertest::readPublished("burma14.tsp") }) {
        struct Children : StepRecorder {
            bool step(const UZadacha::StepEvent& event) override
            {
                for (const UZadacha::SearchTreeNode& child : event.treeNodes)
                    children.push_back(child);
                childrenOf.push_back(event.treeNodes.size());
                lengths.push_back(event.length);
                return StepRecorder::step(event);
            }
            std::vector<UZadacha::SearchTreeNode> children;
            std::vector<std::size_t> childrenOf;
            std::vector<TourLengthValue> lengths;
        } steps;
        const SearchResult result = UZadacha::SolveLittle(distances, steps);
        RecordingProgress straight;
        EXPECT_EQ(result.bestTour, UZadacha::SolveLittle(distances, straight).bestTour);
        ASSERT_EQ(steps.childrenOf.size(), steps.nodes.size());
        std::vector<bool> taken(steps.children.size(), false);
        for (std::size_t k = 0; k < steps.nodes.size(); ++k) {
            const SeenNode& node = steps.nodes[k];
            if (node.outcome != NodeOutcome::Branched)
                EXPECT_EQ(steps.childrenOf[k], 0u) << "node " << node.number;
            else
                EXPECT_GE(steps.childrenOf[k], 1u) << "node " << node.number;
            const bool leaf
                = node.outcome == NodeOutcome::Leaf || node.outcome == NodeOutcome::NewBest;
            if (leaf) {
                EXPECT_EQ(node.bound, steps.lengths[k]) << "node " << node.number;
            }
            if (k == 0)
                continue;
            const auto child
                = std::find_if(steps.children.begin(), steps.children.end(), [&](const auto& made) {
                      return made.parent == node.parent && made.decision == node.decision
                          && made.decisionExcluded == node.excluded;
                  });
            ASSERT_NE(child, steps.children.end()) << "node " << node.number;
            EXPECT_EQ(child->number, 0u);
            const auto once = static_cast<std::size_t>(child - steps.children.begin());
            EXPECT_FALSE(taken[once]) << "node " << node.number;
            taken[once] = true;
            if (!leaf) {
                EXPECT_EQ(child->bound, node.bound) << "node " << node.number;
            }
        }
        // A run to its end takes every child it made.
        EXPECT_TRUE(std::all_of(taken.begin(), taken.end(), [](bool once) { return once; }));
    }
}

} // namespace

namespace {

// A straight run keeps the first nodes of its tree, in the order explored, and counts the
// rest: each node after the root names an earlier branched node as its parent, with the
// decision that made it.
TEST(SearchTree, AStraightRunKeepsItsFirstNodes)
{
    struct Case {
        const char* name;
        UZadacha::SearchResult (*solve)(const TDynamicMasNN&, UZadacha::SearchProgress&);
        TDynamicMasNN distances;
    };
    using Solve = UZadacha::SearchResult (*)(const TDynamicMasNN&, UZadacha::SearchProgress&);
    const Solve bestFirst = [](const TDynamicMasNN& distances, UZadacha::SearchProgress& progress) {
        return UZadacha::SolveAssignmentBranchBound(
            distances, progress, UZadacha::BranchBoundSearch::bestFirst);
    };
    const Solve little = [](const TDynamicMasNN& distances, UZadacha::SearchProgress& progress) {
        return UZadacha::SolveLittle(distances, progress);
    };
    const TDynamicMasNN br17 = solvertest::readPublished("br17.atsp");
    const auto firstTowns = [](const TDynamicMasNN& whole, int count) {
        TDynamicMasNN part(count);
        for (int from = 0; from < count; ++from)
            for (int to = 0; to < count; ++to)
                part.at(from, to) = whole.at(from, to);
        return part;
    };
    const Case cases[] = {
        // br17's many ties make the assignment bound branch: past the cap on 13 of its towns.
        { "branch and bound, br17's first 13 towns", UZadacha::SolveBranchBound,
            firstTowns(br17, 13) },
        { "branch and bound, gr17", UZadacha::SolveBranchBound,
            solvertest::readPublished("gr17.tsp") },
        { "branch and bound best first, br17's first 13 towns", bestFirst, firstTowns(br17, 13) },
        { "branch and bound best first, 12 towns", bestFirst,
            reference::toMatrix(solvertest::randomTable(12, 0, 3, 1u, Shape::asymmetric)) },
        { "Little's method, gr17", little, solvertest::readPublished("gr17.tsp") },
        { "Little's method, 9 towns", little,
            reference::toMatrix(solvertest::randomTable(9, 1, 100, 4u, Shape::asymmetric)) },
    };
    for (const Case& c : cases) {
        UZadacha::SearchProgress quiet;
        const SearchResult result = c.solve(c.distances, quiet);
        ASSERT_TRUE(result.proven) << c.name;
        const std::size_t kept = std::min<std::size_t>(result.nodes, UZadacha::searchTreeNodesKept);
        ASSERT_EQ(result.tree.size(), kept) << c.name << ", " << result.nodes << " nodes";
        std::vector<NodeOutcome> outcome(kept + 1, NodeOutcome::Branched);
        std::uint64_t firstTrial = 0;
        for (std::size_t k = 0; k < kept; ++k) {
            const UZadacha::SearchTreeNode& node = result.tree[k];
            EXPECT_EQ(node.number, k + 1) << c.name;
            outcome[k + 1] = node.outcome;
            if (k == 0) {
                EXPECT_EQ(node.parent, 0u) << c.name;
                continue;
            }
            EXPECT_NE(node.decision[0], 0) << c.name << " node " << node.number;
            // The choice of the first shortest tour: its trials hang from no node of the
            // proof, and the nodes below them from theirs.
            if (node.parent == 0) {
                firstTrial = firstTrial == 0 ? node.number : firstTrial;
                continue;
            }
            ASSERT_LT(node.parent, node.number) << c.name << " node " << node.number;
            EXPECT_TRUE(firstTrial == 0 || node.parent >= firstTrial)
                << c.name << " node " << node.number;
            EXPECT_EQ(outcome[node.parent], NodeOutcome::Branched)
                << c.name << " node " << node.number;
        }
    }
}

} // namespace
