/*
 * Checks UZadacha's TourImprover and its 2-opt and Or-opt solvers against a slow, exhaustive
 * neighbourhood. neighbours builds every tour one move away, and each test asserts three things:
 * the improved tour visits each town once, its reported length equals its measured closed length,
 * and no neighbour is shorter. improveCases pairs each move kind with the same six tables, so
 * Improvements (shuffled starts through one improver) and FromGreedy (SolveTwoOpt or SolveOrOpt
 * from the greedy tour) see the same data. Further tests pin Or-opt's reversed runs, 2-opt's
 * pricing of a reversed path on a one-way ring, large tables and the None kind.
 */
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using solvertest::Table;
using solvertest::visitsEachTownOnce;
using Tour = std::vector<std::int32_t>;
using UZadacha::AntLocalSearch;

// The diagonal stays 0, as a table the user fills.
Table randomTableZeroDiagonal(
    std::size_t townCount, std::int64_t low, std::int64_t high, unsigned seed)
{
    // A seeded generator makes each table the same on every run, so a failing case can be repeated
    // from its seed alone.
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> draw(low, high);
    Table table(townCount, std::vector<std::int64_t>(townCount, 0));
    // Each off-diagonal cell gets one draw, in row-major order, so the same seed always fills the
    // same cells with the same values.
    for (std::size_t from = 0; from < townCount; ++from)
        for (std::size_t to = 0; to < townCount; ++to)
            if (from != to)
                table[from][to] = draw(random);
    return table;
}

Tour shuffledTour(std::size_t townCount, unsigned seed)
{
    Tour tour(townCount);
    // Towns are numbered from 1, so before shuffling the tour is 1 2 ... n; for example, n = 4
    // gives 1 2 3 4.
    std::iota(tour.begin(), tour.end(), 1);
    std::mt19937 random(seed);
    // The seed is the round number in the callers, so each round starts from a different but
    // repeatable order.
    std::shuffle(tour.begin(), tour.end(), random);
    return tour;
}

// Every tour one move of the kind away, built the slow way: 2-opt reverses each cyclic run of
// positions, Or-opt moves each run of one to three towns to each other place.
std::vector<Tour> neighbours(const Tour& tour, AntLocalSearch kind)
{
    const std::size_t n = tour.size();
    std::vector<Tour> result;
    // Start positions are taken cyclically, so runs wrap past the end: with n = 5, from = 4 and
    // length 3 covers positions 4, 0 and 1.
    for (std::size_t from = 0; from < n; ++from) {
        for (std::size_t length = 2; length < n; ++length) {
            if (kind == AntLocalSearch::TwoOpt) {
                Tour moved = tour;
                // Swapping the k-th town from each end for k below length / 2 reverses the run in
                // place; length 4 swaps from with from + 3 and from + 1 with from + 2, while the
                // middle town of an odd run stays.
                for (std::size_t k = 0; k < length / 2; ++k)
                    std::swap(moved[(from + k) % n], moved[(from + length - 1 - k) % n]);
                result.push_back(moved);
            }
        }
        // The 2-opt neighbours are complete at this point; only Or-opt goes on to build run moves.
        if (kind != AntLocalSearch::OrOpt)
            continue;
        // Or-opt runs are one to three towns long, and only while at least two towns stay outside
        // the run; with n = 3, only runs of one town are tried.
        for (std::size_t length = 1; length <= 3 && length + 2 <= n; ++length) {
            Tour run;
            Tour rest;
            // The first length towns from position from form the run, and the rest keep their
            // cyclic order; tour 1 2 3 4 5 with from 3 and length 2 gives run 4 5 and rest 1 2 3.
            for (std::size_t k = 0; k < n; ++k)
                (k < length ? run : rest).push_back(tour[(from + k) % n]);
            // All rest.size() + 1 gaps are tried, including both ends, which give the same cyclic
            // tour; repeats only repeat a length check.
            for (std::size_t place = 0; place <= rest.size(); ++place) {
                Tour moved(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(place));
                moved.insert(moved.end(), run.begin(), run.end());
                moved.insert(
                    moved.end(), rest.begin() + static_cast<std::ptrdiff_t>(place), rest.end());
                result.push_back(moved);
            }
        }
    }
    return result;
}

// One parametrised case: the name gtest shows, the move kind and the distance table.
struct ImproveCase {
    std::string name;
    AntLocalSearch kind;
    Table distances;
};

std::vector<ImproveCase> improveCases()
{
    std::vector<ImproveCase> cases;
    // Each table appears once per kind, with the kind's name as a prefix, so names stay unique
    // within the suite.
    for (const auto& [kindName, kind] : { std::pair("two_opt", AntLocalSearch::TwoOpt),
             std::pair("or_opt", AntLocalSearch::OrOpt) }) {
        const std::string prefix = std::string(kindName) + "_";
        cases.push_back(
            { prefix + "three_towns_asymmetric", kind, { { 0, 1, 9 }, { 9, 0, 1 }, { 1, 9, 0 } } });
        cases.push_back({ prefix + "asymmetric_12", kind, randomTableZeroDiagonal(12, 1, 500, 1) });
        // Entries up to two thousand million on 13 towns give closed lengths well beyond the
        // 32-bit range.
        cases.push_back({ prefix + "asymmetric_13_wide", kind,
            randomTableZeroDiagonal(13, 1, 2'000'000'000, 2) });
        cases.push_back(
            { prefix + "zeros_and_negatives_10", kind, randomTableZeroDiagonal(10, -50, 50, 3) });
        cases.push_back({ prefix + "symmetric_11", kind,
            reference::fromMatrix(UZadacha::RandomDistanceTable(11, 4)) });
        // Every tour has length 0 here, so no move can shorten it.
        cases.push_back({ prefix + "all_zero_6", kind, Table(6, std::vector<std::int64_t>(6, 0)) });
    }
    return cases;
}

class Improvements : public testing::TestWithParam<ImproveCase> { };

// With at most 13 towns every town is among every other's nearest, so the result must be a
// local optimum of the whole neighbourhood: no move found the slow way shortens it. A gain
// priced as if the table were symmetric would stop early or report a wrong length.
TEST_P(Improvements, EndAtALocalOptimumWithTheTrueLength)
{
    const ImproveCase& c = GetParam();
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(c.distances);
    // One improver is reused for all five rounds, so each improve call is checked after earlier
    // calls on the same object.
    UZadacha::TourImprover improver(distances, c.kind);
    for (unsigned round = 0; round < 5; ++round) {
        Tour tour = shuffledTour(c.distances.size(), round);
        const std::int64_t before = reference::closedLength(tour, c.distances);
        // improve rewrites the tour in place and returns its new length; it is handed the length
        // measured beforehand.
        const std::int64_t after = improver.improve(tour, before);
        ASSERT_TRUE(visitsEachTownOnce(tour));
        // The returned length is compared with the tour measured anew, not with the starting
        // length less any gains.
        EXPECT_EQ(after, reference::closedLength(tour, c.distances));
        EXPECT_LE(after, before);
        // Checking every neighbour shows that no single move of this kind shortens the result.
        for (const Tour& moved : neighbours(tour, c.kind))
            ASSERT_GE(reference::closedLength(moved, c.distances), after) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, Improvements, testing::ValuesIn(improveCases()),
    [](const testing::TestParamInfo<ImproveCase>& caseInfo) { return caseInfo.param.name; });

class FromGreedy : public testing::TestWithParam<ImproveCase> { };

// The methods of their own: from the greedy tour to a tour from town 1 that no single move of
// their kind shortens, found the slow way.
TEST_P(FromGreedy, EndsAtALocalOptimumFromTownOne)
{
    const ImproveCase& c = GetParam();
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(c.distances);
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult result = c.kind == AntLocalSearch::TwoOpt
        ? UZadacha::SolveTwoOpt(distances, progress)
        : UZadacha::SolveOrOpt(distances, progress);
    ASSERT_TRUE(visitsEachTownOnce(result.bestTour));
    // The solvers return tours that start at town 1.
    EXPECT_EQ(result.bestTour[0], 1);
    EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, c.distances));
    const Tour greedy = UZadacha::GreedyTour(distances);
    // The solver starts from the greedy tour, so its result may be no longer than that tour on the
    // same table.
    EXPECT_LE(result.bestLength, reference::closedLength(greedy, c.distances));
    for (const Tour& moved : neighbours(result.bestTour, c.kind))
        ASSERT_GE(reference::closedLength(moved, c.distances), result.bestLength);
}

INSTANTIATE_TEST_SUITE_P(Tables, FromGreedy, testing::ValuesIn(improveCases()),
    [](const testing::TestParamInfo<ImproveCase>& caseInfo) { return caseInfo.param.name; });

// Or-opt also puts a run back the other way round: with every town among every other's nearest,
// no run of two or three towns, reversed and placed anywhere, shortens its result, whether it
// starts from a shuffled tour or, on its own, from the greedy tour.
TEST(OrOpt, EndsWhereNoReversedRunGains)
{
    // Mirrors the Or-opt part of neighbours but reverses each run before reinserting it, for
    // lengths two and three only, since a run of one reads the same either way.
    const auto reversedRuns = [](const Tour& tour) {
        const std::size_t n = tour.size();
        std::vector<Tour> result;
        for (std::size_t from = 0; from < n; ++from)
            for (std::size_t length = 2; length <= 3 && length + 2 <= n; ++length) {
                Tour run;
                Tour rest;
                for (std::size_t k = 0; k < n; ++k)
                    (k < length ? run : rest).push_back(tour[(from + k) % n]);
                std::reverse(run.begin(), run.end());
                for (std::size_t place = 0; place <= rest.size(); ++place) {
                    Tour moved = rest;
                    moved.insert(
                        moved.begin() + static_cast<std::ptrdiff_t>(place), run.begin(), run.end());
                    result.push_back(moved);
                }
            }
        return result;
    };
    // Starts from the Or-opt tables of improveCases, then adds an asymmetric and a symmetric
    // random table for each of 8, 10 and 12 towns and two seeds.
    std::vector<std::pair<std::string, Table>> tables;
    for (const ImproveCase& c : improveCases())
        if (c.kind == AntLocalSearch::OrOpt)
            tables.emplace_back(c.name, c.distances);
    for (const int townCount : { 8, 10, 12 })
        for (const unsigned seed : { 1u, 2u }) {
            Table table
                = randomTableZeroDiagonal(static_cast<std::size_t>(townCount), 1, 1000, seed + 10);
            tables.emplace_back("asymmetric " + std::to_string(townCount), table);
            // Copying the upper triangle onto the lower makes a symmetric table from the same
            // draws; the asymmetric copy was stored just before.
            for (std::size_t from = 0; from < table.size(); ++from)
                for (std::size_t to = 0; to < from; ++to)
                    table[from][to] = table[to][from];
            tables.emplace_back("symmetric " + std::to_string(townCount), table);
        }
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        const UZadacha::TDynamicMasNN distances = reference::toMatrix(table);
        UZadacha::TourImprover improver(distances, AntLocalSearch::OrOpt);
        std::vector<Tour> results;
        for (unsigned round = 0; round < 5; ++round) {
            Tour tour = shuffledTour(table.size(), round);
            const std::int64_t length
                = improver.improve(tour, reference::closedLength(tour, table));
            EXPECT_EQ(length, reference::closedLength(tour, table));
            results.push_back(tour);
        }
        UZadacha::SearchProgress progress;
        // The solver's own result from the greedy tour is checked along with the five improved
        // shuffled tours.
        results.push_back(UZadacha::SolveOrOpt(distances, progress).bestTour);
        for (const Tour& result : results) {
            const std::int64_t length = reference::closedLength(result, table);
            for (const Tour& moved : reversedRuns(result))
                ASSERT_GE(reference::closedLength(moved, table), length);
        }
    }
}

// Tour 1 2 3 4 5 6 on a ring that is cheap only one way round: the reversal of 2 ... 5 a
// symmetric 2-opt would take for free costs 4 * 100 here.
TEST(TwoOpt, PricesTheReversedPath)
{
    // Each step forward round the ring costs 1, each step back costs 100, and every other pair
    // costs 1000.
    Table oneWay(6, std::vector<std::int64_t>(6, 1000));
    for (std::size_t town = 0; town < 6; ++town) {
        oneWay[town][town] = 0;
        oneWay[town][(town + 1) % 6] = 1;
        oneWay[(town + 1) % 6][town] = 100;
    }
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(oneWay);
    UZadacha::TourImprover improver(distances, AntLocalSearch::TwoOpt);
    Tour tour = { 1, 2, 3, 4, 5, 6 };
    // Six edges of at least 1 each make 6 the least possible length, so improve must return 6 and
    // leave the tour as it was.
    EXPECT_EQ(improver.improve(tour, 6), 6);
    EXPECT_EQ(tour, (Tour { 1, 2, 3, 4, 5, 6 }));
}

TEST(TwoOpt, LargeTablesUseNeighbourListsAndStayWhole)
{
    // 150 towns go past the 13 for which every town is among every other's nearest.
    const Table table = reference::fromMatrix(UZadacha::RandomDistanceTable(150, 9));
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(table);
    for (const AntLocalSearch kind : { AntLocalSearch::TwoOpt, AntLocalSearch::OrOpt }) {
        UZadacha::TourImprover improver(distances, kind);
        Tour tour = shuffledTour(150, 5);
        const std::int64_t before = reference::closedLength(tour, table);
        const std::int64_t after = improver.improve(tour, before);
        EXPECT_TRUE(visitsEachTownOnce(tour));
        EXPECT_EQ(after, reference::closedLength(tour, table));
        // Two thirds of a shuffled tour's length, in integer division, only checks that the search
        // improved a great deal; this is not an optimality check.
        EXPECT_LT(after, before * 2 / 3);
    }
}

TEST(LocalSearchNone, LeavesTheTour)
{
    const Table table = randomTableZeroDiagonal(7, 1, 99, 11);
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(table);
    UZadacha::TourImprover improver(distances, AntLocalSearch::None);
    Tour tour = shuffledTour(7, 1);
    const Tour before = tour;
    // With None, improve hands back the length it is given, here 12345, even though that is not
    // the tour's length, and leaves the tour untouched.
    EXPECT_EQ(improver.improve(tour, 12345), 12345);
    EXPECT_EQ(tour, before);
}

} // namespace
