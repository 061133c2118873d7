/*
 * Tests the ant colony search and its parts: whole runs on small tables checked against an
 * exhaustive reference, repeat runs with the same seed, stopping, refusing too few towns, then one
 * ant's tour through BuildAntTour, the random start order and RealPower. Tables are built as Table
 * rows of int64 and turned into the solver's matrix with reference::toMatrix. Progress sinks
 * either record the reports (IterationProgress) or are the plain SearchProgress, which says
 * nothing. BuildAntTour takes a tour whose first entry is the 1-based start town and fills the
 * rest, weighing each step by pheromone^alpha times visibility^beta, as the AntFirstStep cases
 * show with worked shares.
 */
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using solvertest::randomTable;
using solvertest::Table;
using solvertest::TableGrid;
using solvertest::visitsEachTownOnce;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNNReal;

// The colony reports once an iteration, besides what every search promises.
class IterationProgress : public solvertest::RecordingProgress {
public:
    using RecordingProgress::RecordingProgress;
    // The base class records the step count in last. This check runs first, then the report is
    // passed on, so a skipped or repeated iteration fails here.
    bool advance(std::uint64_t stepsDone) override
    {
        EXPECT_EQ(stepsDone, last + 1) << "one report per iteration";
        return RecordingProgress::advance(stepsDone);
    }
};

// --- The whole search on small tables, against the exhaustive minimum.

struct ColonyCase {
    std::string name;
    Table distances;
    // Left empty for one case and passed to the options unchanged. That case has no fixed result,
    // so only the shape of its route is checked.
    std::optional<std::uint64_t> seed;
    // Set where the table forces the outcome.
    std::optional<std::int64_t> bestLength;
    // Empty means the route itself is not checked.
    TDynamicMasN bestTour;
};

std::vector<ColonyCase> colonyCases()
{
    // Every route of five steps costs 5 × 7 = 35, so no route improves on the initial order.
    const Table equal5(5, std::vector<std::int64_t>(5, 7));
    // Cheap directed ring 1 -> 4 -> 3 -> 2 -> 1, the reverse of the initial order, which costs
    // 4 * 50: the ants must leave the initial order behind.
    Table reversedRing(4, std::vector<std::int64_t>(4, 50));
    // Row t costs 1 only at column (t+3)%4, for example row 0 to column 3. The cheap ring costs 4,
    // and the initial order 1, 2, 3, 4 costs 200.
    for (std::size_t town = 0; town < 4; ++town)
        reversedRing[town][(town + 3) % 4] = 1;
    // From town 1 the only non-zero distance leads to town 3.
    Table singleEntryRow = randomTable(5, 11, 249, 5);
    // Row 0 is town 1. Its only non-zero cell is column 2, which is town 3 in 1-based numbering.
    singleEntryRow[0] = { 0, 0, 5, 0, 0 };

    // Two towns allow only one cycle, 4 + 6 = 10. The equal and all-zero tables must keep the
    // initial order 1..n because nothing beats it.
    std::vector<ColonyCase> cases = {
        { "two_towns", { { 0, 4 }, { 6, 0 } }, 1, 10, { 1, 2 } },
        { "all_equal_keeps_initial_order", equal5, 2, 35, { 1, 2, 3, 4, 5 } },
        { "all_zero_keeps_initial_order", Table(4, std::vector<std::int64_t>(4, 0)), 3, 0,
            { 1, 2, 3, 4 } },
        { "reversed_ring_found", reversedRing, 4, 4, {} },
        { "zeros_and_negatives", randomTable(6, -20, 20, 6), 5, std::nullopt, {} },
        { "mostly_negative", randomTable(5, -100, 3, 7), 6, std::nullopt, {} },
        { "single_nonzero_entry_in_a_row", singleEntryRow, 7, std::nullopt, {} },
        { "sums_beyond_32_bits", randomTable(4, 1'900'000'000, 2'100'000'000, 8), 8, std::nullopt,
            {} },
        { "clock_seeded", randomTable(6, 11, 249, 9), std::nullopt, std::nullopt, {} },
    };
    // On positive tables of up to 7 towns, 100 n iterations of n ants reach the optimum; a
    // fault in the weights or the slices would miss it.
    for (int townCount = 3; townCount <= 8; ++townCount) {
        // The seed is townCount × 10 + round, for example 82 for 8 towns in round 2.
        for (const unsigned round : { 1u, 2u }) {
            const unsigned seed = static_cast<unsigned>(townCount) * 10 + round;
            const Table table
                = reference::fromMatrix(UZadacha::RandomDistanceTable(townCount, seed));
            // Eight-town tables get no fixed optimum and are checked only against the reference
            // floor.
            const std::optional<std::int64_t> optimum = townCount <= 7
                ? std::optional(reference::shortestTour(table).bestLength)
                : std::nullopt;
            cases.push_back(
                { "random_" + std::to_string(townCount) + "_towns_" + std::to_string(round), table,
                    seed, optimum, {} });
        }
    }
    return cases;
}

class ColonyTables : public testing::TestWithParam<ColonyCase> { };

TEST_P(ColonyTables, ReportsAWholeRouteNoShorterThanTheOptimum)
{
    const ColonyCase& c = GetParam();
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(c.distances);
    IterationProgress progress;
    UZadacha::AntColonyOptions options;
    // Only the seed is taken from the case. Every other option stays at its default, including 100
    // iterations per town.
    options.seed = c.seed;
    const UZadacha::SearchResult result = UZadacha::SolveAntColony(distances, progress, options);

    const std::size_t townCount = c.distances.size();
    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, townCount));
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
    EXPECT_GE(result.bestLength, reference::shortestTour(c.distances).bestLength);
    EXPECT_FALSE(result.stopped);
    // With the defaults there are 100 × townCount iterations, each one a single step.
    EXPECT_EQ(progress.total, 100 * townCount);
    EXPECT_EQ(progress.last, 100 * townCount);
    if (c.bestLength) {
        EXPECT_EQ(result.bestLength, *c.bestLength);
    }
    if (!c.bestTour.empty()) {
        EXPECT_EQ(result.bestTour, c.bestTour);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ColonyTables, testing::ValuesIn(colonyCases()),
    [](const testing::TestParamInfo<ColonyCase>& caseInfo) { return caseInfo.param.name; });

TEST(ColonyRuns, SameSeedGivesTheSameRun)
{
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(9, 31);
    UZadacha::AntColonyOptions options;
    options.seed = 1234;
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult first = UZadacha::SolveAntColony(distances, progress, options);
    // The same sink is reused. The two runs must still match draw for draw.
    const UZadacha::SearchResult second = UZadacha::SolveAntColony(distances, progress, options);
    EXPECT_EQ(first.bestLength, second.bestLength);
    EXPECT_EQ(first.bestTour, second.bestTour);
}

// TableGrid presents the same cells as a grid. Reading it must give the same run as the matrix
// built from the same table, seed 99.
TEST(ColonyRuns, GridIsReadAsTheTable)
{
    const Table table = randomTable(6, -5, 60, 12);
    UZadacha::AntColonyOptions options;
    options.seed = 99;
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult fromGrid
        = UZadacha::SolveAntColony(TableGrid(table), progress, options);
    const UZadacha::SearchResult fromTable
        = UZadacha::SolveAntColony(reference::toMatrix(table), progress, options);
    EXPECT_EQ(fromGrid.bestLength, fromTable.bestLength);
    EXPECT_EQ(fromGrid.bestTour, fromTable.bestTour);
}

// Runs pinned to the route and length they gave before the colony took options: the default
// options must keep every draw and every deposit as they were.
struct PinnedRunCase {
    std::string name;
    Table distances;
    std::uint64_t seed;
    std::int64_t bestLength;
    TDynamicMasN bestTour;
};

std::vector<PinnedRunCase> pinnedRunCases()
{
    // Fixed lengths and routes from earlier runs. A change to the default draw order or deposit
    // changes at least one of them.
    return {
        { "twelve_towns", reference::fromMatrix(UZadacha::RandomDistanceTable(12, 2024)), 77, 596,
            { 7, 11, 6, 1, 12, 9, 4, 2, 3, 8, 5, 10 } },
        { "thirty_towns", reference::fromMatrix(UZadacha::RandomDistanceTable(30, 2025)), 78, 840,
            { 22, 23, 16, 6, 24, 11, 10, 12, 3, 27, 26, 18, 13, 5, 19, 25, 9, 20, 7, 30, 8, 4, 21,
                28, 29, 1, 2, 14, 15, 17 } },
        { "ten_towns_some_negative", randomTable(10, -5, 40, 2026), 79, 35,
            { 10, 4, 8, 7, 9, 2, 6, 3, 5, 1 } },
    };
}

class PinnedRuns : public testing::TestWithParam<PinnedRunCase> { };

TEST_P(PinnedRuns, DefaultOptionsKeepTheRun)
{
    const PinnedRunCase& c = GetParam();
    UZadacha::AntColonyOptions options;
    options.seed = c.seed;
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult result
        = UZadacha::SolveAntColony(reference::toMatrix(c.distances), progress, options);
    EXPECT_EQ(result.bestLength, c.bestLength);
    EXPECT_EQ(result.bestTour, c.bestTour);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedRuns, testing::ValuesIn(pinnedRunCases()),
    [](const testing::TestParamInfo<PinnedRunCase>& caseInfo) { return caseInfo.param.name; });

class ColonyStop : public testing::TestWithParam<int> { };

TEST_P(ColonyStop, StopsWhenTheSinkSaysSoWithAWholeRoute)
{
    // Passed to the recording sink as the report after which it answers stop.
    const int stopAfter = GetParam();
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(7, 3);
    IterationProgress progress(stopAfter);
    UZadacha::AntColonyOptions options;
    options.seed = 5;
    const UZadacha::SearchResult result = UZadacha::SolveAntColony(distances, progress, options);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(progress.reports, stopAfter);
    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, 7));
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
}

// 7 towns at 100 iterations per town make 700 iterations. Stopping after 1, 13 or 699 reports
// always falls inside the run, 699 being one short of the end.
INSTANTIATE_TEST_SUITE_P(AfterIterations, ColonyStop, testing::Values(1, 13, 699),
    [](const testing::TestParamInfo<int>& stopInfo) {
        return "after_" + std::to_string(stopInfo.param);
    });

class ColonyTooFewTowns : public testing::TestWithParam<int> { };

// Zero and one town are refused from the count alone, before any cell is read, as the unreadable
// grid shows.
TEST_P(ColonyTooFewTowns, IsRefused)
{
    UZadacha::SearchProgress progress;
    EXPECT_THROW(UZadacha::SolveAntColony(UZadacha::TDynamicMasNN(GetParam()), progress),
        UZadacha::TooFewTownsError);
    EXPECT_THROW(UZadacha::SolveAntColony(
                     solvertest::UnreadableGrid(GetParam(),
                         "a table of fewer than two towns is refused before it is read"),
                     progress),
        UZadacha::TooFewTownsError);
}

INSTANTIATE_TEST_SUITE_P(Counts, ColonyTooFewTowns, testing::Values(0, 1),
    [](const testing::TestParamInfo<int>& countInfo) {
        return std::to_string(countInfo.param) + "_towns";
    });

// --- One ant's tour.

TDynamicMasNNReal visibilityOf(const Table& distances)
{
    // Visibility is 1/d for a non-zero distance and 0 for a zero one. A negative distance gives a
    // negative visibility, for example -4 gives -0.25.
    TDynamicMasNNReal visibility(distances.size(), std::vector<double>(distances.size(), 0.0));
    for (std::size_t from = 0; from < distances.size(); ++from)
        for (std::size_t to = 0; to < distances.size(); ++to)
            if (distances[from][to] != 0)
                visibility[from][to] = 1.0 / static_cast<double>(distances[from][to]);
    return visibility;
}

TDynamicMasNNReal filled(std::size_t townCount, double value)
{
    return TDynamicMasNNReal(townCount, std::vector<double>(townCount, value));
}

struct AntTourCase {
    std::string name;
    TDynamicMasNNReal pheromone;
    TDynamicMasNNReal visibility;
};

// The cases cover zero, negative and all-negative visibilities, zero and infinite pheromone, and
// 300 towns, more than a byte can number.
std::vector<AntTourCase> antTourCases()
{
    Table singleEntryRow = randomTable(6, 11, 249, 21);
    // Row 2 is town 3. Its only non-zero cell leads to town 6.
    singleEntryRow[2] = { 0, 0, 0, 0, 0, 9 };
    return {
        { "all_zero_distances", filled(5, 10.0), filled(5, 0.0) },
        { "single_nonzero_entry_in_a_row", filled(6, 10.0), visibilityOf(singleEntryRow) },
        { "negative_distances", filled(7, 10.0), visibilityOf(randomTable(7, -9, 9, 22)) },
        { "all_negative_distances", filled(5, 10.0), visibilityOf(randomTable(5, -9, -1, 23)) },
        { "zero_pheromone", filled(5, 0.0), visibilityOf(randomTable(5, 1, 9, 24)) },
        { "infinite_pheromone", filled(5, std::numeric_limits<double>::infinity()),
            visibilityOf(randomTable(5, 0, 3, 25)) },
        { "more_than_255_towns", filled(300, 10.0), visibilityOf(randomTable(300, 1, 99, 26)) },
    };
}

class AntTours : public testing::TestWithParam<AntTourCase> { };

TEST_P(AntTours, VisitEachTownOnceFromEveryStart)
{
    const AntTourCase& c = GetParam();
    const std::size_t townCount = c.visibility.size();
    // One engine serves every start and every ant, so each ant gets fresh draws.
    UZadacha::RandomEngine random(77);
    // The step is 1 + n/8. For 300 towns it is 38, so the starts are 1, 39, 77 and so on. For 5, 6
    // or 7 towns every town is a start.
    for (std::size_t start = 1; start <= townCount; start += 1 + townCount / 8) {
        for (int ant = 0; ant < 40; ++ant) {
            // All entries but the first are zero. BuildAntTour must fill every one of them.
            TDynamicMasN tour(townCount, 0);
            tour[0] = static_cast<std::int32_t>(start);
            UZadacha::BuildAntTour(tour, c.pheromone, c.visibility, 2, 3, random);
            ASSERT_EQ(tour[0], static_cast<std::int32_t>(start));
            ASSERT_TRUE(visitsEachTownOnce(tour, townCount)) << "start " << start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, AntTours, testing::ValuesIn(antTourCases()),
    [](const testing::TestParamInfo<AntTourCase>& caseInfo) { return caseInfo.param.name; });

TEST(AntTour, SingleNonzeroEntryIsTakenWithCertainty)
{
    Table distances = randomTable(5, 11, 249, 40);
    // Town 1 can see only town 4, column 3. Every other step from it has zero visibility and so
    // zero weight, and 3000 seeds must all choose town 4.
    distances[0] = { 0, 0, 0, 7, 0 };
    const TDynamicMasNNReal visibility = visibilityOf(distances);
    const TDynamicMasNNReal pheromone = filled(5, 10.0);
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        UZadacha::RandomEngine random(seed);
        TDynamicMasN tour = { 1, 0, 0, 0, 0 };
        UZadacha::BuildAntTour(tour, pheromone, visibility, 2, 3, random);
        ASSERT_EQ(tour[1], 4) << "seed " << seed;
    }
}

// Three towns, the ant at town 1: how often it goes on to town 2 rather than town 3.
struct FirstStepCase {
    std::string name;
    double pheromoneTo2, pheromoneTo3;
    double visibilityTo2, visibilityTo3;
    int alpha, beta;
    double shareOfTown2;
};

// Worked shares. Visibility 2 against 1 cubed is 8 against 1, giving 8/9. Pheromone 1 against 3
// squared is 1 against 9, giving 1/10. 2² × 1³ = 4 against 1² × 2³ = 8 gives 4/12. With zero
// exponents both weigh 1. A visibility of -1 cubed is a negative weight. When no weight is
// positive the choice is uniform.
const FirstStepCase firstStepCases[] = {
    { "visibility_cubed", 1.0, 1.0, 2.0, 1.0, 2, 3, 8.0 / 9.0 },
    { "pheromone_squared", 1.0, 3.0, 1.0, 1.0, 2, 3, 1.0 / 10.0 },
    { "pheromone_times_visibility", 2.0, 1.0, 1.0, 2.0, 2, 3, 4.0 / 12.0 },
    { "zero_exponents_weigh_alike", 1.0, 5.0, 3.0, 1.0, 0, 0, 0.5 },
    { "negative_weight_owns_no_slice", 1.0, 1.0, -1.0, 0.1, 2, 3, 0.0 },
    { "zero_weight_owns_no_slice", 1.0, 1.0, 0.0, 0.1, 2, 3, 0.0 },
    { "no_positive_weight_picks_uniformly", 1.0, 1.0, -1.0, 0.0, 2, 3, 0.5 },
};

class AntFirstStep : public testing::TestWithParam<FirstStepCase> { };

TEST_P(AntFirstStep, FollowsTheWeights)
{
    const FirstStepCase& c = GetParam();
    // All other cells are 1 and only row 0, town 1, is set. With 3 towns the second step is
    // forced, so only the first step varies.
    TDynamicMasNNReal pheromone = filled(3, 1.0);
    TDynamicMasNNReal visibility = filled(3, 1.0);
    pheromone[0][1] = c.pheromoneTo2;
    pheromone[0][2] = c.pheromoneTo3;
    visibility[0][1] = c.visibilityTo2;
    visibility[0][2] = c.visibilityTo3;
    UZadacha::RandomEngine random(2024);
    constexpr int ants = 10'000;
    int toTown2 = 0;
    for (int ant = 0; ant < ants; ++ant) {
        TDynamicMasN tour = { 1, 0, 0 };
        UZadacha::BuildAntTour(tour, pheromone, visibility, c.alpha, c.beta, random);
        ASSERT_TRUE(visitsEachTownOnce(tour, 3));
        toTown2 += tour[1] == 2 ? 1 : 0;
    }
    const double share = static_cast<double>(toTown2) / ants;
    // Zero shares are checked exactly, so not a single ant may take town 2. The others may differ
    // by 0.02 over 10,000 ants.
    if (c.shareOfTown2 == 0.0) {
        EXPECT_EQ(toTown2, 0);
    } else {
        EXPECT_NEAR(share, c.shareOfTown2, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, AntFirstStep, testing::ValuesIn(firstStepCases),
    [](const testing::TestParamInfo<FirstStepCase>& caseInfo) { return caseInfo.param.name; });

// --- Start orders and powers.

class StartOrders : public testing::TestWithParam<int> { };

// The order has n + 1 entries: entry 0 is an unused zero and entries 1..n are a permutation of the
// towns. This includes the edge case of a single town.
TEST_P(StartOrders, HoldEveryTownOnceAfterAnUnusedZero)
{
    const int townCount = GetParam();
    UZadacha::RandomEngine random(static_cast<std::uint64_t>(townCount));
    for (int round = 0; round < 20; ++round) {
        const TDynamicMasN order = UZadacha::RandomStartOrder(townCount, random);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(townCount) + 1);
        EXPECT_EQ(order[0], 0);
        EXPECT_TRUE(visitsEachTownOnce(
            TDynamicMasN(order.begin() + 1, order.end()), static_cast<std::size_t>(townCount)));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, StartOrders, testing::Values(1, 2, 5, 300),
    [](const testing::TestParamInfo<int>& countInfo) {
        return std::to_string(countInfo.param) + "_towns";
    });

// Three towns have 3! = 6 orders. 12,000 draws give about 2000 each, and each count may stray by
// 150.
TEST(StartOrder, EveryOrderIsEquallyLikely)
{
    UZadacha::RandomEngine random(8);
    std::map<TDynamicMasN, int> counts;
    constexpr int draws = 12'000;
    for (int draw = 0; draw < draws; ++draw)
        ++counts[UZadacha::RandomStartOrder(3, random)];
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, draws / 6, 150) << order[1] << order[2] << order[3];
}

struct PowerCase {
    std::string name;
    int k;
    double x;
    double power;
};

// A count of zero or below gives 1, even for a base of zero. A negative base keeps its sign for an
// odd count, so -2 cubed is -8.
const PowerCase powerCases[] = {
    { "zero_count", 0, 5.0, 1.0 },
    { "negative_count", -3, 2.0, 1.0 },
    { "zero_to_the_zero", 0, 0.0, 1.0 },
    { "first_power", 1, -2.5, -2.5 },
    { "square", 2, 3.0, 9.0 },
    { "cube_of_negative", 3, -2.0, -8.0 },
    { "cube_of_fraction", 3, 0.5, 0.125 },
    { "zero_base", 4, 0.0, 0.0 },
};

class RealPowers : public testing::TestWithParam<PowerCase> { };

TEST_P(RealPowers, MultiplyIntoOne)
{
    const PowerCase& c = GetParam();
    EXPECT_DOUBLE_EQ(UZadacha::RealPower(c.k, c.x), c.power);
}

INSTANTIATE_TEST_SUITE_P(Powers, RealPowers, testing::ValuesIn(powerCases),
    [](const testing::TestParamInfo<PowerCase>& caseInfo) { return caseInfo.param.name; });

} // namespace
