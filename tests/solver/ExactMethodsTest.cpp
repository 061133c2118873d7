#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"
#include "solver/exact/AssignmentBranchBound.h"
#include "solver/exact/OneTreeBranchBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using solvertest::RecordingProgress;
using solvertest::Shape;
using solvertest::Table;
using solvertest::visitsEachTownOnce;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

struct RandomCase {
    std::string kind;
    std::int64_t low;
    std::int64_t high;
    Shape shape;
    int townCount;
    unsigned seed;
};

std::vector<RandomCase> randomCases()
{
    const RandomCase kinds[] = {
        { "ties0to3", 0, 3, Shape::asymmetric, 0, 0 },
        { "ties0to1", 0, 1, Shape::asymmetric, 0, 0 },
        { "symmetricTies0to3", 0, 3, Shape::symmetric, 0, 0 },
        { "negativeAndZero", -3, 3, Shape::asymmetric, 0, 0 },
        { "asymmetricWide", -1000, 1000, Shape::asymmetric, 0, 0 },
        { "needs64Bits", int32Min, int32Max, Shape::asymmetric, 0, 0 },
        // Symmetric tables from five towns on take the 1-tree bound.
        { "symmetricTies0to1", 0, 1, Shape::symmetric, 0, 0 },
        { "symmetricNegativeAndZero", -3, 3, Shape::symmetric, 0, 0 },
        { "symmetricWide", -1000, 1000, Shape::symmetric, 0, 0 },
        { "symmetricNeeds64Bits", int32Min, int32Max, Shape::symmetric, 0, 0 },
    };
    std::vector<RandomCase> cases;
    for (const RandomCase& kind : kinds)
        for (int townCount = 2; townCount <= 11; ++townCount)
            for (const unsigned seed : { 1u, 2u, 3u }) {
                RandomCase c = kind;
                c.townCount = townCount;
                c.seed = seed * 1000u + static_cast<unsigned>(townCount);
                cases.push_back(c);
            }
    return cases;
}

// Watches branch and bound node by node and checks that each step tells the truth about itself:
// numbered from 1 without a gap, a cut node's bound no less than the best, a branched node's no
// more, a new best tour the best from then on. Asks the search to stop after `stopAfter` steps.
class NodeWatcher : public UZadacha::SearchProgress {
public:
    explicit NodeWatcher(int townCount, std::uint64_t stopAfter = 0)
        : m_townCount(townCount)
        , m_stopAfter(stopAfter)
    {
    }
    bool wantsSteps() const override { return true; }
    bool step(const UZadacha::StepEvent& event) override
    {
        using UZadacha::NodeOutcome;
        ++steps;
        if (steps == 1)
            firstBest = event.best;
        const bool leaf
            = event.outcome == NodeOutcome::Leaf || event.outcome == NodeOutcome::NewBest;
        if (event.kind != UZadacha::StepKind::Node)
            fault("not a node");
        if (event.outcome == NodeOutcome::Branched)
            ++branched;
        if (event.number != steps)
            fault("numbered " + std::to_string(event.number));
        if (event.outcome == NodeOutcome::CutByBound && event.bound < event.best)
            fault("cut below the best");
        if (event.outcome == NodeOutcome::Branched && event.bound > event.best)
            fault("branched above the best");
        if (event.outcome == NodeOutcome::NewBest && event.length != event.best)
            fault("a new best that is not the best");
        if (event.outcome == NodeOutcome::Leaf && event.length < event.best)
            fault("a shorter tour not taken");
        if (leaf && (!event.closed || static_cast<int>(event.path.size()) != m_townCount))
            fault("a leaf that is no whole tour");
        if (event.edges.size() % 2 != 0 || event.fixedEdges.size() % 2 != 0
            || event.removedEdges < 0
            || static_cast<std::size_t>(event.removedEdges) * 2 > event.edges.size())
            fault("edges not in pairs");
        return m_stopAfter == 0 || steps < m_stopAfter;
    }

    std::uint64_t steps = 0;
    std::uint64_t branched = 0;
    UZadacha::TourLengthValue firstBest = 0;
    std::string firstFault;

private:
    void fault(const std::string& what)
    {
        if (firstFault.empty())
            firstFault = "step " + std::to_string(steps) + ": " + what;
    }

    const int m_townCount;
    const std::uint64_t m_stopAfter;
};

class ExactMethodsAgree : public testing::TestWithParam<RandomCase> { };

// The exhaustive search is the oracle: the same length and the same first tour.
TEST_P(ExactMethodsAgree, WithTheExhaustiveSearch)
{
    const RandomCase& c = GetParam();
    const TDynamicMasNN distances = reference::toMatrix(solvertest::randomTable(
        static_cast<std::size_t>(c.townCount), c.low, c.high, c.seed, c.shape));
    UZadacha::SearchProgress progress;
    const SearchResult expected = UZadacha::SolveExhaustive(distances, progress);
    const SearchResult branchBound = UZadacha::SolveBranchBound(distances, progress);
    const SearchResult heldKarp = UZadacha::SolveHeldKarp(distances, progress);
    EXPECT_FALSE(branchBound.stopped);
    EXPECT_FALSE(heldKarp.stopped);
    EXPECT_EQ(branchBound.bestLength, expected.bestLength);
    EXPECT_EQ(branchBound.bestTour, expected.bestTour);
    EXPECT_EQ(heldKarp.bestLength, expected.bestLength);
    EXPECT_EQ(heldKarp.bestTour, expected.bestTour);

    // Watched node by node, branch and bound starts with no tour and walks a tree of its own,
    // each node a step, to the same tour.
    NodeWatcher watcher(c.townCount);
    const SearchResult stepped = UZadacha::SolveBranchBound(distances, watcher);
    EXPECT_TRUE(watcher.firstFault.empty()) << watcher.firstFault;
    EXPECT_GT(watcher.steps, 0u);
    EXPECT_FALSE(stepped.stopped);
    EXPECT_EQ(stepped.bestTour, branchBound.bestTour);
    EXPECT_EQ(stepped.nodes, watcher.steps);
    // The lexicographic walk's first node knows no tour; a bound may meet one at its root.
    if (c.townCount < UZadacha::minBoundedTowns) {
        EXPECT_EQ(watcher.firstBest, UZadacha::noLength);
    }
}

INSTANTIATE_TEST_SUITE_P(RandomTables, ExactMethodsAgree, testing::ValuesIn(randomCases()),
    [](const testing::TestParamInfo<RandomCase>& caseInfo) {
        return caseInfo.param.kind + "_" + std::to_string(caseInfo.param.townCount) + "towns_seed"
            + std::to_string(caseInfo.param.seed);
    });

// Best-first, each bound of the walk reaches the exhaustive search's tour, proven, each step
// true to itself; the assignment bound holds on symmetric tables too.
TEST(BranchBoundBestFirst, ReachesTheExhaustiveSearchsTour)
{
    for (const RandomCase& c : randomCases()) {
        if (c.townCount < UZadacha::minBoundedTowns)
            continue;
        SCOPED_TRACE(
            c.kind + " " + std::to_string(c.townCount) + " towns seed " + std::to_string(c.seed));
        const TDynamicMasNN distances = reference::toMatrix(solvertest::randomTable(
            static_cast<std::size_t>(c.townCount), c.low, c.high, c.seed, c.shape));
        UZadacha::SearchProgress progress;
        const SearchResult expected = UZadacha::SolveExhaustive(distances, progress);
        std::vector<std::pair<const char*, SearchResult>> results;
        NodeWatcher assignmentWatcher(c.townCount);
        results.emplace_back("assignment",
            UZadacha::SolveAssignmentBranchBound(
                distances, assignmentWatcher, UZadacha::BranchBoundSearch::bestFirst));
        EXPECT_TRUE(assignmentWatcher.firstFault.empty()) << assignmentWatcher.firstFault;
        if (c.shape == Shape::symmetric) {
            NodeWatcher oneTreeWatcher(c.townCount);
            results.emplace_back("1-tree",
                UZadacha::SolveOneTreeBranchBound(
                    distances, oneTreeWatcher, UZadacha::BranchBoundSearch::bestFirst));
            EXPECT_TRUE(oneTreeWatcher.firstFault.empty()) << oneTreeWatcher.firstFault;
        }
        for (const auto& [bound, result] : results) {
            EXPECT_TRUE(result.proven) << bound;
            EXPECT_EQ(result.bestLength, expected.bestLength) << bound;
            EXPECT_EQ(result.bestTour, expected.bestTour) << bound;
            EXPECT_EQ(result.lowerBound, expected.bestLength) << bound;
        }
    }
}

// Tables whose proof branches: best-first takes up nodes put aside with their decisions and
// reaches depth-first's tour, each step true to itself.
TEST(BranchBoundBestFirst, TakesUpStoredNodesToTheSameTour)
{
    const auto symmetric = [](int townCount, std::uint64_t seed) {
        TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, seed);
        for (int from = 0; from < townCount; ++from)
            for (int to = 0; to < from; ++to)
                distances.at(from, to) = distances.at(to, from);
        return distances;
    };
    using Solve = SearchResult (*)(
        const TDynamicMasNN&, UZadacha::SearchProgress&, UZadacha::BranchBoundSearch);
    struct Case {
        const char* name;
        TDynamicMasNN distances;
        Solve solve;
    };
    const Case cases[] = {
        { "1-tree, 10 towns", symmetric(10, 3), UZadacha::SolveOneTreeBranchBound },
        { "1-tree, 16 towns", symmetric(16, 7), UZadacha::SolveOneTreeBranchBound },
        { "assignment, 7 towns", UZadacha::RandomDistanceTable(7, 1),
            UZadacha::SolveAssignmentBranchBound },
        { "assignment, symmetric", symmetric(12, 2), UZadacha::SolveAssignmentBranchBound },
        { "assignment, br17", solvertest::readPublished("br17.atsp"),
            UZadacha::SolveAssignmentBranchBound },
    };
    for (const Case& c : cases) {
        UZadacha::SearchProgress progress;
        const SearchResult depthFirst
            = c.solve(c.distances, progress, UZadacha::BranchBoundSearch::depthFirst);
        NodeWatcher watcher(c.distances.townCount());
        const SearchResult bestFirst
            = c.solve(c.distances, watcher, UZadacha::BranchBoundSearch::bestFirst);
        EXPECT_TRUE(watcher.firstFault.empty()) << c.name << ": " << watcher.firstFault;
        EXPECT_GT(watcher.branched, 1u) << c.name;
        EXPECT_TRUE(bestFirst.proven) << c.name;
        EXPECT_EQ(bestFirst.bestLength, depthFirst.bestLength) << c.name;
        EXPECT_EQ(bestFirst.bestTour, depthFirst.bestTour) << c.name;
    }
}

struct FixedCase {
    const char* name;
    Table distances;
};

// Cheap edges planted on the two tours; every other edge is dear.
Table plantedTours(int townCount, const std::vector<std::vector<std::int32_t>>& tours)
{
    Table table(static_cast<std::size_t>(townCount),
        std::vector<std::int64_t>(static_cast<std::size_t>(townCount), 1'000));
    for (const auto& tour : tours)
        for (std::size_t k = 0; k < tour.size(); ++k)
            table[static_cast<std::size_t>(tour[k] - 1)]
                 [static_cast<std::size_t>(tour[(k + 1) % tour.size()] - 1)]
                = 1;
    return table;
}

const FixedCase fixedCases[] = {
    { "two_towns", { { 0, 4 }, { 6, 0 } } },
    { "three_towns_directed_ring", { { 0, 5, 1 }, { 1, 0, 5 }, { 5, 1, 0 } } },
    { "diagonal_is_never_used", { { -100, 3, 4 }, { 2, -100, 6 }, { 7, 1, -100 } } },
    { "reversed_tour_dearer", { { 0, 1, 9, 9 }, { 9, 0, 1, 9 }, { 9, 9, 0, 1 }, { 1, 9, 9, 0 } } },
    { "all_equal", Table(7, std::vector<std::int64_t>(7, 5)) },
    { "all_zero", Table(8, std::vector<std::int64_t>(8, 0)) },
    { "planted_tie_later_tour_is_nearer",
        plantedTours(9, { { 1, 2, 4, 3, 5, 6, 7, 8, 9 }, { 1, 9, 8, 7, 6, 5, 4, 3, 2 } }) },
    { "largest_distances", Table(6, std::vector<std::int64_t>(6, int32Max)) },
    { "most_negative_distances", Table(6, std::vector<std::int64_t>(6, int32Min)) },
};

class ExactMethodsFixed : public testing::TestWithParam<FixedCase> { };

TEST_P(ExactMethodsFixed, AgreeWithTheIndependentEnumeration)
{
    const FixedCase& c = GetParam();
    const reference::Result expected = reference::shortestTour(c.distances);
    const TDynamicMasNN distances = reference::toMatrix(c.distances);
    UZadacha::SearchProgress progress;
    for (const SearchResult& result : { UZadacha::SolveBranchBound(distances, progress),
             UZadacha::SolveHeldKarp(distances, progress) }) {
        EXPECT_EQ(result.bestLength, expected.bestLength);
        EXPECT_EQ(result.bestTour, expected.bestTour);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ExactMethodsFixed, testing::ValuesIn(fixedCases),
    [](const testing::TestParamInfo<FixedCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// The table's entry width follows the longest and the most negative path the table allows.
TEST(HeldKarpMemory, EntriesWidenOnlyWhenPathsPass32Bits)
{
    constexpr int townCount = 6;
    constexpr std::uint64_t entries = (townCount - 1) << (townCount - 2);
    struct WidthCase {
        const char* name;
        std::int64_t offDiagonal;
        std::uint64_t bytesPerEntry;
    };
    const WidthCase cases[] = {
        { "fits", int32Max / townCount, 4 },
        { "longest passes", int32Max / townCount + 1, 8 },
        { "most negative fits", int32Min / townCount, 4 },
        { "most negative passes", int32Min / townCount - 1, 8 },
    };
    for (const WidthCase& c : cases) {
        Table table(townCount, std::vector<std::int64_t>(townCount, c.offDiagonal));
        for (int town = 0; town < townCount; ++town)
            table[static_cast<std::size_t>(town)][static_cast<std::size_t>(town)] = int32Max;
        const TDynamicMasNN distances = reference::toMatrix(table);
        EXPECT_EQ(UZadacha::HeldKarpMemoryBytes(distances), entries * c.bytesPerEntry) << c.name;
        UZadacha::SearchProgress progress;
        EXPECT_EQ(
            UZadacha::SolveHeldKarp(distances, progress).bestLength, townCount * c.offDiagonal)
            << c.name;
    }
}

struct PublishedCase {
    const char* file;
    UZadacha::TourLengthValue optimum;
};

const PublishedCase publishedCases[] = {
    { "burma14.tsp", 3323 },
    { "gr17.tsp", 2085 },
    // Asymmetric with many zero distances: many tours tie at the optimum.
    { "br17.atsp", 39 },
};

class PublishedInstances : public testing::TestWithParam<PublishedCase> { };

// Too large for the exhaustive search here; the two exact methods reach the published optimum
// and the same first tour.
TEST_P(PublishedInstances, BothMethodsReachTheOptimumAndTheSameTour)
{
    const TDynamicMasNN distances = solvertest::readPublished(GetParam().file);
    UZadacha::SearchProgress progress;
    const SearchResult branchBound = UZadacha::SolveBranchBound(distances, progress);
    const SearchResult heldKarp = UZadacha::SolveHeldKarp(distances, progress);
    EXPECT_EQ(branchBound.bestLength, GetParam().optimum);
    EXPECT_EQ(heldKarp.bestLength, GetParam().optimum);
    EXPECT_EQ(branchBound.bestTour, heldKarp.bestTour);
    EXPECT_TRUE(visitsEachTownOnce(heldKarp.bestTour, distances.townCount()));
    EXPECT_EQ(UZadacha::TourLength(heldKarp.bestTour, distances), GetParam().optimum);
}

INSTANTIATE_TEST_SUITE_P(Tsplib, PublishedInstances, testing::ValuesIn(publishedCases),
    [](const testing::TestParamInfo<PublishedCase>& caseInfo) {
        std::string name = caseInfo.param.file;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

using Solver = SearchResult (*)(const TDynamicMasNN&, UZadacha::SearchProgress&);

struct MethodCase {
    const char* name;
    Solver solve;
    // Too large to finish before a few reports.
    int stopTownCount;
};

SearchResult solveHeldKarp(const TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    return UZadacha::SolveHeldKarp(distances, progress);
}

const MethodCase methodCases[] = {
    // The 1-tree bound proves random symmetric tables of sixty towns at once; this many take
    // a long root ascent alone.
    { "BranchBound", UZadacha::SolveBranchBound, 200 },
    { "HeldKarp", solveHeldKarp, 23 },
};

class ExactProgress : public testing::TestWithParam<MethodCase> { };

TEST_P(ExactProgress, EveryTableSizeEndsFull)
{
    for (const int townCount : { 2, 3, 5, 12, 16 }) {
        RecordingProgress progress;
        const auto distances = UZadacha::RandomDistanceTable(townCount, 5);
        const SearchResult result = GetParam().solve(distances, progress);
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(progress.begins, 1);
        EXPECT_GT(progress.total, 0u) << "towns " << townCount;
        EXPECT_EQ(progress.last, progress.total) << "towns " << townCount;
        EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
    }
}

TEST_P(ExactProgress, StopsWhenTheSinkSaysSoWithAWholeTour)
{
    const int townCount = GetParam().stopTownCount;
    // Symmetric distances weaken the assignment bound, so branch and bound has long to go.
    const TDynamicMasNN distances = reference::toMatrix(solvertest::randomTable(
        static_cast<std::size_t>(townCount), 1, 1000, 77, Shape::symmetric));
    RecordingProgress progress(3);
    const SearchResult result = GetParam().solve(distances, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.proven);
    EXPECT_EQ(progress.reports, 3);
    EXPECT_LT(progress.last, progress.total);
    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, townCount));
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
    // The quick starting tour was heard of first, and the result is the last tour heard of.
    ASSERT_FALSE(progress.improvements.empty());
    EXPECT_EQ(result.bestTour, progress.improvements.back().second);
    TDynamicMasN inOrder(static_cast<std::size_t>(townCount));
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_NE(result.bestTour, inOrder);
}

TEST_P(ExactProgress, FewerThanTwoTownsIsRefused)
{
    UZadacha::SearchProgress progress;
    for (const int townCount : { 0, 1 })
        EXPECT_THROW(
            GetParam().solve(TDynamicMasNN(townCount), progress), UZadacha::TooFewTownsError);
}

INSTANTIATE_TEST_SUITE_P(Methods, ExactProgress, testing::ValuesIn(methodCases),
    [](const testing::TestParamInfo<MethodCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// Far past what the walk can finish: it still reports early, even before its first branch,
// and stops with a whole tour.
TEST(BranchBoundProgress, HundredsOfTownsStopWithAWholeTour)
{
    constexpr int townCount = 300;
    const TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 9);
    RecordingProgress progress(2);
    const SearchResult result = UZadacha::SolveBranchBound(distances, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(progress.reports, 2);
    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, townCount));
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
}

// Each tour handed to improved() is whole, measured right and shorter than the one before, and
// the last is as short as the result.
TEST(BranchBoundImproved, ReportsShorterWholeToursEndingAtTheResult)
{
    for (const unsigned seed : { 1u, 2u, 3u, 4u }) {
        const TDynamicMasNN distances = UZadacha::RandomDistanceTable(14, seed);
        RecordingProgress progress;
        const SearchResult result = UZadacha::SolveBranchBound(distances, progress);
        ASSERT_FALSE(progress.improvements.empty());
        for (std::size_t k = 0; k < progress.improvements.size(); ++k) {
            const auto& [length, tour] = progress.improvements[k];
            EXPECT_TRUE(visitsEachTownOnce(tour, 14));
            EXPECT_EQ(length, UZadacha::TourLength(tour, distances));
            if (k > 0) {
                EXPECT_LT(length, progress.improvements[k - 1].first);
            }
        }
        EXPECT_EQ(progress.improvements.back().first, result.bestLength);
    }
}

// The starting tour is often a shortest one but not the first: the walk must still reach the
// first. Counted, so the test shows the case really came up.
TEST(BranchBoundImproved, AShortestStartingTourGivesWayToTheFirst)
{
    int startedShortestButLater = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const TDynamicMasNN distances
            = reference::toMatrix(solvertest::randomTable(9, 0, 2, seed, Shape::asymmetric));
        RecordingProgress progress;
        const SearchResult result = UZadacha::SolveBranchBound(distances, progress);
        UZadacha::SearchProgress quiet;
        const SearchResult expected = UZadacha::SolveExhaustive(distances, quiet);
        ASSERT_EQ(result.bestTour, expected.bestTour) << "seed " << seed;
        const auto& start = progress.improvements.front();
        if (start.first == expected.bestLength && start.second != expected.bestTour)
            ++startedShortestButLater;
    }
    EXPECT_GT(startedShortestButLater, 0);
}

// The bound a table gets: symmetry is read from the distances, not from how they were entered,
// and the diagonal does not count.
// A step may stop the search, which keeps a whole tour, in each of the three ways of bounding.
TEST(BranchBoundSteps, AStepStopsTheSearchWithAWholeTour)
{
    for (const auto& [townCount, shape] : { std::pair { 4, Shape::asymmetric },
             std::pair { 12, Shape::asymmetric }, std::pair { 12, Shape::symmetric } }) {
        const TDynamicMasNN distances = reference::toMatrix(
            solvertest::randomTable(static_cast<std::size_t>(townCount), 1, 1000, 5u, shape));
        NodeWatcher all(townCount);
        UZadacha::SolveBranchBound(distances, all);
        ASSERT_GT(all.steps, 2u) << townCount;
        NodeWatcher stopping(townCount, 2);
        const SearchResult stopped = UZadacha::SolveBranchBound(distances, stopping);
        EXPECT_TRUE(stopped.stopped) << townCount;
        EXPECT_EQ(stopping.steps, 2u) << townCount;
        EXPECT_TRUE(visitsEachTownOnce(stopped.bestTour, static_cast<std::size_t>(townCount)));
    }
}

TEST(BranchBoundBound, FollowsTheSymmetryOfTheDistances)
{
    struct BoundCase {
        const char* name;
        Table distances;
        UZadacha::BranchBoundBound bound;
    };
    Table symmetricWithOddDiagonal = solvertest::randomTable(6, 1, 9, 5, Shape::symmetric);
    for (std::size_t town = 0; town < 6; ++town)
        symmetricWithOddDiagonal[town][town] = static_cast<std::int64_t>(town) * 7 - 20;
    Table oneCellOff = solvertest::randomTable(6, 1, 9, 5, Shape::symmetric);
    oneCellOff[4][1] += 1;
    const BoundCase cases[] = {
        { "symmetric full matrix", solvertest::randomTable(6, 1, 9, 5, Shape::symmetric),
            UZadacha::BranchBoundBound::OneTree },
        { "symmetric, any diagonal", symmetricWithOddDiagonal,
            UZadacha::BranchBoundBound::OneTree },
        { "one cell off", oneCellOff, UZadacha::BranchBoundBound::Assignment },
        { "symmetric but tiny", solvertest::randomTable(4, 1, 9, 5, Shape::symmetric),
            UZadacha::BranchBoundBound::Assignment },
    };
    for (const BoundCase& c : cases)
        EXPECT_EQ(UZadacha::BranchBoundBoundFor(reference::toMatrix(c.distances)), c.bound)
            << c.name;
}

// Past the enumeration's reach, dynamic programming is the oracle for the first shortest tour,
// with either bound: tables with many ties (the choice of the first tour does the work there),
// towns standing on one another (zero distances) and negative distances.
TEST(BranchBoundBounds, AgreeWithDynamicProgramming)
{
    using UZadacha::BranchBoundBound;
    struct DpCase {
        const char* name;
        Table distances;
        BranchBoundBound bound = BranchBoundBound::OneTree;
    };
    // Towns on a small grid, several on the same point.
    auto gridTowns = [](int townCount, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(0, 3);
        std::vector<std::pair<int, int>> towns(static_cast<std::size_t>(townCount));
        for (auto& [x, y] : towns) {
            x = coordinate(random);
            y = coordinate(random);
        }
        Table table(towns.size(), std::vector<std::int64_t>(towns.size()));
        for (std::size_t a = 0; a < towns.size(); ++a)
            for (std::size_t b = 0; b < towns.size(); ++b)
                table[a][b] = std::abs(towns[a].first - towns[b].first)
                    + std::abs(towns[a].second - towns[b].second);
        return table;
    };
    const DpCase cases[] = {
        { "ties 1..3, 14 towns", solvertest::randomTable(14, 1, 3, 11, Shape::symmetric) },
        { "ties 0..1, 15 towns", solvertest::randomTable(15, 0, 1, 12, Shape::symmetric) },
        { "negative, 15 towns", solvertest::randomTable(15, -50, 20, 13, Shape::symmetric) },
        { "wide, 16 towns", solvertest::randomTable(16, 1, 100000, 14, Shape::symmetric) },
        { "grid with shared points, 14 towns", gridTowns(14, 15) },
        { "grid with shared points, 16 towns", gridTowns(16, 16) },
        { "asymmetric ties 0..2, 14 towns",
            solvertest::randomTable(14, 0, 2, 17, Shape::asymmetric),
            BranchBoundBound::Assignment },
        { "asymmetric negative, 15 towns",
            solvertest::randomTable(15, -40, 40, 18, Shape::asymmetric),
            BranchBoundBound::Assignment },
        { "asymmetric wide, 16 towns",
            solvertest::randomTable(16, 1, 1000000, 19, Shape::asymmetric),
            BranchBoundBound::Assignment },
    };
    for (const DpCase& c : cases) {
        const TDynamicMasNN distances = reference::toMatrix(c.distances);
        ASSERT_EQ(UZadacha::BranchBoundBoundFor(distances), c.bound) << c.name;
        RecordingProgress progress;
        const SearchResult branchBound = UZadacha::SolveBranchBound(distances, progress);
        UZadacha::SearchProgress quiet;
        const SearchResult heldKarp = UZadacha::SolveHeldKarp(distances, quiet);
        EXPECT_EQ(branchBound.bestLength, heldKarp.bestLength) << c.name;
        EXPECT_EQ(branchBound.bestTour, heldKarp.bestTour) << c.name;
        EXPECT_TRUE(branchBound.proven) << c.name;
        EXPECT_EQ(branchBound.lowerBound, heldKarp.bestLength) << c.name;
        ASSERT_FALSE(progress.bounds.empty()) << c.name;
        EXPECT_EQ(progress.bounds.back(), heldKarp.bestLength) << c.name;
        EXPECT_EQ(progress.last, progress.total) << c.name;
    }
}

// berlin52 has one shortest tour, the published one; the run proves it, walked the way that
// comes first, and every bound it reports on the way stays at or below the optimum.
TEST(BranchBoundOneTree, ProvesBerlin52)
{
    const TDynamicMasNN distances = solvertest::readPublished("berlin52.tsp");
    std::ifstream file(std::string(KOMMI_TEST_DATA_DIR) + "/tsplib/berlin52.opt.tour");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    TDynamicMasN published = UZadacha::ReadTsplibTour(bytes.str());
    std::rotate(
        published.begin(), std::find(published.begin(), published.end(), 1), published.end());
    if (published[1] > published.back())
        std::reverse(published.begin() + 1, published.end());

    RecordingProgress progress;
    const SearchResult result = UZadacha::SolveBranchBound(distances, progress);
    EXPECT_EQ(result.bestLength, 7542);
    EXPECT_EQ(result.bestTour, published);
    EXPECT_TRUE(result.proven);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.lowerBound, 7542);
    EXPECT_GT(result.nodes, 0u);
    ASSERT_FALSE(progress.bounds.empty());
    EXPECT_LE(progress.bounds.front(), 7542);
    EXPECT_EQ(progress.bounds.back(), 7542);
}

// The exact methods whose bound rises as they run, each on tables it cannot prove at its first
// reports, stopped at those reports.
struct StoppedExactRun {
    const char* method;
    SearchResult (*solve)(const TDynamicMasNN& distances, UZadacha::SearchProgress& progress);
    std::vector<PublishedCase> instances;
    std::vector<int> reportsBeforeStop;
    // Stops at the very report that asked it to, and is proven exactly when its bound meets
    // its tour.
    bool stopsAtTheReport;
};

// Stopped at any point, the run gives a whole tour and, once it has one, a bound at or below the
// optimum and its tour that the status can show.
TEST(ExactMethodsStopped, KeepATourAndATrueBound)
{
    const StoppedExactRun runs[] = {
        // Either bound: the 1-tree's and the assignment's.
        { "branch and bound", UZadacha::SolveBranchBound,
            { { "berlin52.tsp", 7542 }, { "br17.atsp", 39 } }, { 1, 2 }, true },
        { "branch and cut", UZadacha::SolveBranchCut,
            { { "berlin52.tsp", 7542 }, { "ry48p.atsp", 14422 } }, { 1, 5, 40 }, false },
        { "Little's method",
            [](const TDynamicMasNN& distances, UZadacha::SearchProgress& progress) {
                return UZadacha::SolveLittle(distances, progress);
            },
            { { "berlin52.tsp", 7542 } }, { 1, 2 }, false },
    };
    for (const StoppedExactRun& run : runs) {
        for (const PublishedCase& instance : run.instances) {
            const TDynamicMasNN distances = solvertest::readPublished(instance.file);
            int stoppedRuns = 0;
            for (const int reportsBeforeStop : run.reportsBeforeStop) {
                SCOPED_TRACE(std::string(run.method) + ", " + instance.file + " stopped at report "
                    + std::to_string(reportsBeforeStop));
                RecordingProgress progress(reportsBeforeStop);
                const SearchResult result = run.solve(distances, progress);
                EXPECT_TRUE(visitsEachTownOnce(result.bestTour, distances.townCount()));
                EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
                ASSERT_FALSE(progress.improvements.empty());
                EXPECT_EQ(result.bestLength, progress.improvements.back().first);
                for (const UZadacha::TourLengthValue bound : progress.bounds)
                    EXPECT_LE(bound, instance.optimum);
                if (result.lowerBound) {
                    EXPECT_LE(*result.lowerBound, instance.optimum);
                    EXPECT_LE(*result.lowerBound, result.bestLength);
                }
                if (!result.stopped)
                    continue;
                ++stoppedRuns;
                if (run.stopsAtTheReport) {
                    EXPECT_EQ(progress.reports, reportsBeforeStop);
                    EXPECT_EQ(result.proven, result.lowerBound == result.bestLength);
                }
            }
            EXPECT_GE(stoppedRuns, 2) << run.method << ", " << instance.file;
        }
    }
}

TEST(HeldKarpMemory, RefusesBeforeAllocatingWhenMemoryIsShort)
{
    const TDynamicMasNN distances = UZadacha::RandomDistanceTable(12, 3);
    const std::uint64_t needed = UZadacha::HeldKarpMemoryBytes(distances);
    EXPECT_EQ(needed, std::uint64_t { 11 } << 10 << 2);
    RecordingProgress progress;
    try {
        UZadacha::SolveHeldKarp(distances, progress, needed);
        FAIL() << "no NotEnoughMemoryError";
    } catch (const UZadacha::NotEnoughMemoryError& error) {
        EXPECT_EQ(error.bytesNeeded(), needed);
        EXPECT_EQ(error.bytesAvailable(), needed);
    }
    EXPECT_EQ(progress.begins, 0) << "refused before the search began";
    EXPECT_FALSE(UZadacha::SolveHeldKarp(distances, progress, 2 * needed).stopped);
    EXPECT_FALSE(UZadacha::SolveHeldKarp(distances, progress, std::nullopt).stopped);
}

TEST(HeldKarpMemory, FarTooManyTownsAreRefused)
{
    UZadacha::SearchProgress progress;
    EXPECT_THROW(
        UZadacha::SolveHeldKarp(TDynamicMasNN(64), progress), UZadacha::NotEnoughMemoryError);
    EXPECT_THROW(UZadacha::SolveHeldKarp(TDynamicMasNN(64), progress, std::nullopt),
        UZadacha::NotEnoughMemoryError);
}

TEST(HeldKarpMemory, SystemSaysWhatIsFree)
{
    const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
}

} // namespace
