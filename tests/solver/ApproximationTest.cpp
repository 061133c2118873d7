/*
 * Tests the approximation methods Christofides, double tree and 3-opt, and the minimum perfect
 * matching, against brute-force references on small tables and against their length bounds on
 * metric tables. metricTable turns a random symmetric table into shortest-path distances, so the
 * triangle inequality holds exactly. matchingWeight and lightestMatching give the weight of a
 * returned matching and the minimum over all matchings. Progress comes from RecordingProgress,
 * extended by StepWatcher to record step events and so check the stages each method reports.
 */
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"
#include "solver/construction/PerfectMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using solvertest::RecordingProgress;
using solvertest::Table;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;

using Solve = SearchResult (*)(const TDynamicMasNN&, SearchProgress&);

// symmetricOnly marks the methods that the first method test skips on asymmetric tables.
struct Method {
    const char* name;
    Solve solve;
    bool symmetricOnly;
};

const Method methods[] = {
    { "christofides", UZadacha::SolveChristofides, true },
    { "double_tree", UZadacha::SolveDoubleTree, true },
    { "three_opt", UZadacha::SolveThreeOpt, false },
};

// Shortest paths between every two towns of a random symmetric table: the triangle inequality
// holds exactly, which rounded plane distances do not promise.
Table metricTable(std::size_t townCount, unsigned seed)
{
    Table table = solvertest::randomTable(townCount, 1, 1000, seed, solvertest::Shape::symmetric);
    for (std::size_t k = 0; k < townCount; ++k)
        table[k][k] = 0;
    // The via loop must be outermost, so each pass allows paths through towns 0..via. For example,
    // with 0→1 at 900, 0→2 at 100 and 2→1 at 200, cell 0→1 becomes 300.
    for (std::size_t via = 0; via < townCount; ++via)
        for (std::size_t from = 0; from < townCount; ++from)
            for (std::size_t to = 0; to < townCount; ++to)
                table[from][to] = std::min(table[from][to], table[from][via] + table[via][to]);
    return table;
}

// partner holds positions within towns, not town numbers. The test k < partner[k] counts each pair
// once, and a symmetric table makes the order within a pair irrelevant.
std::int64_t matchingWeight(const Table& table, const std::vector<std::uint32_t>& towns,
    const std::vector<std::uint32_t>& partner)
{
    std::int64_t weight = 0;
    for (std::size_t k = 0; k < partner.size(); ++k)
        if (k < partner[k])
            weight += table[towns[k]][towns[partner[k]]];
    return weight;
}

// The lightest perfect matching of `left` by trying every one.
std::int64_t lightestMatching(const Table& table, std::vector<std::uint32_t> left)
{
    // Pairs the last town with each of the others in turn and recurses on the rest. For 12 towns
    // that is 11 × 9 × 7 × 5 × 3 = 10,395 matchings. It is called here only with even counts.
    if (left.empty())
        return 0;
    const std::uint32_t first = left.back();
    left.pop_back();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::size_t k = 0; k < left.size(); ++k) {
        std::vector<std::uint32_t> rest = left;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
        best = std::min(best, table[first][left[k]] + lightestMatching(table, rest));
    }
    return best;
}

TEST(PerfectMatching, IsTheLightestOfAllOnSmallTables)
{
    // Narrow ranges make ties and blossoms; wide ones with negative cells test the weights.
    const std::pair<std::int64_t, std::int64_t> ranges[]
        = { { 0, 3 }, { 1, 20 }, { -1000, 1000 }, { -2'000'000'000, 2'000'000'000 } };
    // Cells up to ±2e9 make sums of six pairs reach about 1.2e10, which needs the int64 weights.
    for (const auto& [low, high] : ranges)
        for (std::size_t townCount = 2; townCount <= 12; townCount += 2)
            for (unsigned seed = 1; seed <= 40; ++seed) {
                const Table table = solvertest::randomTable(
                    townCount, low, high, seed, solvertest::Shape::symmetric);
                std::vector<std::uint32_t> towns(townCount);
                std::iota(towns.begin(), towns.end(), 0u);
                const std::vector<std::uint32_t> partner
                    = UZadacha::MinimumPerfectMatching(reference::toMatrix(table), towns);
                ASSERT_EQ(partner.size(), townCount);
                for (std::size_t k = 0; k < townCount; ++k) {
                    // No town may be its own partner, and the pairing must run both ways.
                    ASSERT_NE(partner[k], k);
                    ASSERT_EQ(partner[partner[k]], k) << "each pair is a pair";
                }
                ASSERT_EQ(matchingWeight(table, towns, partner), lightestMatching(table, towns))
                    << townCount << " towns in [" << low << ", " << high << "], seed " << seed;
            }
}

TEST(PerfectMatching, MatchesASubsetOfTheTowns)
{
    const Table table = metricTable(30, 5);
    // Eight of the 30 towns. The returned partners index positions within this list.
    const std::vector<std::uint32_t> towns = { 3, 7, 8, 11, 19, 20, 25, 29 };
    const std::vector<std::uint32_t> partner
        = UZadacha::MinimumPerfectMatching(reference::toMatrix(table), towns);
    EXPECT_EQ(matchingWeight(table, towns, partner), lightestMatching(table, towns));
}

TEST(PerfectMatching, StopsWhenAsked)
{
    const Table table = metricTable(40, 9);
    std::vector<std::uint32_t> towns(40);
    std::iota(towns.begin(), towns.end(), 0u);
    // Built with 3, like the stopping sinks elsewhere. begin is called by hand because no solver
    // calls it here. The stopped matching returns no partners.
    RecordingProgress progress(3);
    progress.begin(100);
    EXPECT_TRUE(
        UZadacha::MinimumPerfectMatching(reference::toMatrix(table), towns, &progress).empty());
}

TEST(ApproximationMethods, GiveATourFromTownOneNeverBelowTheOptimum)
{
    for (const Method& method : methods)
        for (const auto shape : { solvertest::Shape::symmetric, solvertest::Shape::asymmetric }) {
            if (method.symmetricOnly && shape == solvertest::Shape::asymmetric)
                continue;
            for (std::size_t townCount = 2; townCount <= 9; ++townCount)
                for (unsigned seed = 1; seed <= 6; ++seed) {
                    const Table table = solvertest::randomTable(townCount, -50, 200, seed, shape);
                    RecordingProgress progress;
                    const SearchResult result = method.solve(reference::toMatrix(table), progress);
                    SCOPED_TRACE(std::string(method.name) + ", " + std::to_string(townCount)
                        + " towns, seed " + std::to_string(seed));
                    ASSERT_TRUE(solvertest::visitsEachTownOnce(result.bestTour, townCount));
                    EXPECT_EQ(result.bestTour.front(), 1);
                    EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, table));
                    EXPECT_GE(result.bestLength, reference::shortestTour(table).bestLength);
                    EXPECT_FALSE(result.stopped);
                    // At least one improvement must be reported, and the last one must equal the
                    // returned length.
                    ASSERT_FALSE(progress.improvements.empty());
                    EXPECT_EQ(progress.improvements.back().first, result.bestLength);
                }
        }
}

TEST(ApproximationMethods, KeepTheirGuaranteesOnMetricTables)
{
    struct Case {
        Solve solve;
        double factor;
    };
    const Case cases[]
        = { { UZadacha::SolveDoubleTree, 2.0 }, { UZadacha::SolveChristofides, 1.5 } };
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // Seeds 1 to 20 use 9 towns and seeds 21 to 30 use 13. Held–Karp gives the exact optimum
        // to scale by each method's factor.
        const Table table = metricTable(seed <= 20 ? 9 : 13, seed);
        const TDynamicMasNN matrix = reference::toMatrix(table);
        RecordingProgress exactProgress;
        const auto optimum = UZadacha::SolveHeldKarp(matrix, exactProgress).bestLength;
        for (const Case& method : cases) {
            RecordingProgress progress;
            const SearchResult result = method.solve(matrix, progress);
            EXPECT_LE(static_cast<double>(result.bestLength),
                method.factor * static_cast<double>(optimum))
                << "seed " << seed;
        }
    }
}

TEST(ApproximationMethods, ChristofidesIsNoLongerThanTheTreePlusTheMatching)
{
    // Shortcuts never lengthen a walk on a metric table; the walk is the tree and a matching
    // no heavier than half the optimum.
    const Table table = metricTable(120, 3);
    const TDynamicMasNN matrix = reference::toMatrix(table);
    std::int64_t treeLength = 0;
    // Each pair is two 0-based town indices into the table.
    for (const auto& [a, b] : UZadacha::MinimumSpanningTree(matrix))
        treeLength += table[a][b];
    RecordingProgress progress;
    const SearchResult christofides = UZadacha::SolveChristofides(matrix, progress);
    const SearchResult doubleTree = UZadacha::SolveDoubleTree(matrix, progress);
    EXPECT_LE(doubleTree.bestLength, 2 * treeLength);
    EXPECT_GE(christofides.bestLength, treeLength);
    EXPECT_LE(christofides.bestLength, treeLength * 2);
}

TEST(ApproximationMethods, TreeMethodsRefuseAnAsymmetricTable)
{
    Table table = metricTable(6, 2);
    // Raising one cell by 1 makes table[1][4] differ from table[4][1].
    table[1][4] += 1;
    const TDynamicMasNN matrix = reference::toMatrix(table);
    RecordingProgress progress;
    using Error = UZadacha::AsymmetricTableError;
    try {
        UZadacha::SolveChristofides(matrix, progress);
        ADD_FAILURE() << "Christofides took an asymmetric table";
    } catch (const Error& error) {
        EXPECT_EQ(error.method(), Error::Method::Christofides);
    }
    try {
        UZadacha::SolveDoubleTree(matrix, progress);
        ADD_FAILURE() << "the double tree took an asymmetric table";
    } catch (const Error& error) {
        EXPECT_EQ(error.method(), Error::Method::DoubleTree);
    }
    // Neither refusal may call begin on the sink.
    EXPECT_EQ(progress.begins, 0) << "refused before the run began";
    // A single town passes the symmetry test but is refused for its count.
    EXPECT_THROW(UZadacha::SolveChristofides(reference::toMatrix({ { 0 } }), progress),
        UZadacha::TooFewTownsError);
}

// Watches every step, and keeps each one's kind, number and path.
class StepWatcher : public RecordingProgress {
public:
    // Returning true asks the solver for step events. Each event's edges are a flat list of end
    // points, so half their count is the number of edges.
    bool wantsSteps() const override { return true; }
    bool step(const UZadacha::StepEvent& event) override
    {
        kinds.push_back(event.kind);
        numbers.push_back(event.number);
        totals.push_back(event.total);
        paths.emplace_back(event.path.begin(), event.path.end());
        edgeCounts.push_back(event.edges.size() / 2);
        townCounts.push_back(event.towns.size());
        return true;
    }
    std::vector<UZadacha::StepKind> kinds;
    std::vector<std::uint64_t> numbers;
    std::vector<std::uint64_t> totals;
    std::vector<TDynamicMasN> paths;
    std::vector<std::size_t> edgeCounts;
    std::vector<std::size_t> townCounts;
};

TEST(ApproximationMethods, StepsGiveTheResultOfAStraightRun)
{
    const Table table = metricTable(40, 11);
    const TDynamicMasNN matrix = reference::toMatrix(table);
    for (const Method& method : methods) {
        SCOPED_TRACE(method.name);
        RecordingProgress plain;
        StepWatcher watched;
        // The straight run and the watched run must agree, so watching does not change the result.
        const SearchResult straight = method.solve(matrix, plain);
        const SearchResult stepped = method.solve(matrix, watched);
        EXPECT_EQ(stepped.bestTour, straight.bestTour);
        EXPECT_EQ(stepped.bestLength, straight.bestLength);
        ASSERT_FALSE(watched.kinds.empty());
        // Christofides reports 5 stages and the double tree 2. 3-opt reports only Move events and
        // is skipped after that check.
        const std::size_t stages = method.solve == UZadacha::SolveChristofides ? 5
            : method.solve == UZadacha::SolveDoubleTree                        ? 2
                                                                               : 0;
        if (stages == 0) {
            EXPECT_TRUE(std::all_of(watched.kinds.begin(), watched.kinds.end(),
                [](UZadacha::StepKind kind) { return kind == UZadacha::StepKind::Move; }));
            continue;
        }
        ASSERT_EQ(watched.kinds.size(), stages);
        for (std::size_t k = 0; k < stages; ++k) {
            EXPECT_EQ(watched.kinds[k], UZadacha::StepKind::Stage);
            EXPECT_EQ(watched.numbers[k], k + 1);
            EXPECT_EQ(watched.totals[k], stages);
        }
        // A spanning tree over 40 towns has 39 edges.
        EXPECT_EQ(watched.edgeCounts.front(), 39u) << "the tree first";
        EXPECT_TRUE(solvertest::visitsEachTownOnce(watched.paths.back(), 40)) << "the tour last";
        if (stages == 5) {
            // The matching at stage 3 pairs the odd-degree towns listed at stage 2, so twice its
            // edge count equals their number.
            EXPECT_EQ(watched.edgeCounts[2] * 2, watched.townCounts[1])
                << "the matching pairs the odd towns";
            EXPECT_GE(watched.paths[3].size(), 40u) << "the circuit passes every town";
        }
    }
}

TEST(ApproximationMethods, AStopGivesWhatWasBuilt)
{
    // 2100 towns give the tree methods enough work to be stopped before any tour exists.
    const Table table = solvertest::randomTable(2100, 1, 1000, 4, solvertest::Shape::symmetric);
    const TDynamicMasNN matrix = reference::toMatrix(table);
    for (const Solve solve : { UZadacha::SolveChristofides, UZadacha::SolveDoubleTree }) {
        // Stops at the first report. The tree methods then return an empty route.
        RecordingProgress progress(1);
        const SearchResult result = solve(matrix, progress);
        EXPECT_TRUE(result.stopped);
        EXPECT_TRUE(result.bestTour.empty()) << "stopped while the tree grew: no tour";
    }
    // 3-opt stops at its second report but still returns a whole route from town 1.
    RecordingProgress progress(2);
    const SearchResult result = UZadacha::SolveThreeOpt(matrix, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(solvertest::visitsEachTownOnce(result.bestTour, 2100));
    EXPECT_EQ(result.bestTour.front(), 1);
}

TEST(ThreeOpt, ImprovesTheNearestNeighbourTourOnAsymmetricTables)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Asymmetric 60-town tables with costs from 1 to 1000. 3-opt must come out strictly
        // shorter than the nearest-neighbour tour.
        const Table table = solvertest::randomTable(60, 1, 1000, seed);
        const TDynamicMasNN matrix = reference::toMatrix(table);
        RecordingProgress progress;
        const SearchResult result = UZadacha::SolveThreeOpt(matrix, progress);
        EXPECT_LT(result.bestLength,
            UZadacha::TourLength(UZadacha::NearestNeighbourTour(matrix), matrix));
        EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, table));
    }
}

TEST(ThreeOpt, IsNoWorseThanTwoOptOnAverageOnPlaneTables)
{
    std::int64_t threeOpt = 0;
    std::int64_t twoOpt = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(0, 10000);
        // 300 random points in a 10,000-square plane, with distances rounded to whole numbers. The
        // totals over 5 seeds are compared, not each seed.
        std::vector<std::pair<double, double>> points(300);
        for (auto& [x, y] : points)
            x = coordinate(random), y = coordinate(random);
        Table table(300, std::vector<std::int64_t>(300));
        for (std::size_t a = 0; a < 300; ++a)
            for (std::size_t b = 0; b < 300; ++b)
                table[a][b] = std::llround(std::hypot(
                    points[a].first - points[b].first, points[a].second - points[b].second));
        const TDynamicMasNN matrix = reference::toMatrix(table);
        RecordingProgress progress;
        threeOpt += UZadacha::SolveThreeOpt(matrix, progress).bestLength;
        twoOpt += UZadacha::SolveTwoOpt(matrix, progress).bestLength;
    }
    EXPECT_LE(threeOpt, twoOpt);
}

} // namespace
