#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using solvertest::RecordingProgress;
using solvertest::Table;

struct ExhaustiveCase {
    const char* name;
    Table distances;
    std::int64_t bestLength;
    std::vector<std::int32_t> bestTour;
};

// Three towns in a cheap directed ring 1 -> 2 -> 3 -> 1; every other edge costs 5.
const Table ring3 = { { 0, 1, 5 }, { 5, 0, 1 }, { 1, 5, 0 } };
// Asymmetric: the reversed tour 1 4 3 2 costs far more than 1 2 3 4.
const Table asymmetric4 = { { 0, 1, 9, 9 }, { 9, 0, 1, 9 }, { 9, 9, 0, 1 }, { 1, 9, 9, 0 } };
// Ties everywhere: the first tour in lexicographic order stands.
const Table equal4 = { { 0, 7, 7, 7 }, { 7, 0, 7, 7 }, { 7, 7, 0, 7 }, { 7, 7, 7, 0 } };
// The best tours 1 3 2 4 and 1 4 2 3 tie; the earlier one wins.
const Table tieLater4 = { { 0, 9, 1, 1 }, { 9, 0, 1, 1 }, { 1, 1, 0, 9 }, { 1, 1, 9, 0 } };
// Large distances whose sums pass the 32-bit range.
const Table large3 = { { 0, 2'000'000'000, 2'100'000'000 }, { 2'100'000'000, 0, 2'000'000'000 },
    { 2'000'000'000, 2'100'000'000, 0 } };
// Negative and zero distances are used as given.
const Table negative4 = { { 0, -5, 3, 0 }, { 2, 0, -1, 4 }, { 0, 6, 0, -2 }, { -3, 1, 2, 0 } };

const ExhaustiveCase exhaustiveCases[] = {
    { "two_towns", { { 0, 4 }, { 6, 0 } }, 10, { 1, 2 } },
    { "ring_of_three_found_first", ring3, 3, { 1, 2, 3 } },
    { "asymmetric_four", asymmetric4, 4, { 1, 2, 3, 4 } },
    { "all_equal_keeps_first_tour", equal4, 28, { 1, 2, 3, 4 } },
    { "tie_keeps_lexicographic_first", tieLater4, 4, { 1, 3, 2, 4 } },
    { "sums_beyond_32_bits", large3, 6'000'000'000LL, { 1, 2, 3 } },
    { "negative_and_zero", negative4, reference::shortestTour(negative4).bestLength,
        reference::shortestTour(negative4).bestTour },
};

class Exhaustive : public testing::TestWithParam<ExhaustiveCase> { };

TEST_P(Exhaustive, FindsTheFirstShortestTour)
{
    const ExhaustiveCase& c = GetParam();
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult result
        = UZadacha::SolveExhaustive(reference::toMatrix(c.distances), progress);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.bestLength, c.bestLength);
    EXPECT_EQ(result.bestTour, c.bestTour);
}

INSTANTIATE_TEST_SUITE_P(Tables, Exhaustive, testing::ValuesIn(exhaustiveCases),
    [](const testing::TestParamInfo<ExhaustiveCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

struct KnownTable {
    Table distances;
    reference::Result expected;
};

// Random tables with their shortest tours by the independent enumeration, built once: small
// value ranges where ties are common, so the tie rule is exercised at every level of the walk
// and across the work split between threads (from 9 towns); values at the ends of the 32-bit
// range, which need 64-bit suffix lengths; and values just inside and just past the largest
// the 32-bit lengths take (three times the longest tour within 32 bits).
const std::vector<KnownTable>& knownTables()
{
    static const std::vector<KnownTable> tables = [] {
        struct ValueRange {
            std::int64_t low;
            std::int64_t high;
        };
        std::vector<KnownTable> built;
        std::mt19937 random(20261215);
        for (int townCount = 2; townCount <= 10; ++townCount) {
            const std::int64_t narrowest = int32Max / (3 * townCount);
            const ValueRange ranges[] = { { 0, 1 }, { -1, 3 }, { -12, 50 },
                { -narrowest, narrowest }, { narrowest - 1, narrowest + 1 },
                { -500'000'000, 2'000'000'000 }, { int32Min, int32Max }, { int32Max - 2, int32Max },
                { int32Min, int32Min + 2 } };
            for (const ValueRange& range : ranges) {
                for (int round = 0; round < (townCount < 10 ? 4 : 2); ++round) {
                    Table table = solvertest::randomTable(
                        static_cast<std::size_t>(townCount), range.low, range.high, random);
                    reference::Result expected = reference::shortestTour(table);
                    built.push_back({ std::move(table), std::move(expected) });
                }
            }
        }
        return built;
    }();
    return tables;
}

// Each way the search can run: the compares, the width of the suffix lengths (64 bits forced;
// otherwise 32 where the table allows), and one thread or a forced helper (tables of 10 towns
// and more get the helper anyway on a machine with two cores).
struct PathCase {
    const char* name;
    UZadacha::ExhaustiveOptions options;
};

void PrintTo(const PathCase& pathCase, std::ostream* out) { *out << pathCase.name; }

UZadacha::ExhaustiveOptions optionsFor(
    UZadacha::ExhaustivePath path, bool forceHelperThread, bool forceWideLengths)
{
    UZadacha::ExhaustiveOptions options;
    options.path = path;
    options.forceHelperThread = forceHelperThread;
    options.forceWideLengths = forceWideLengths;
    return options;
}

using UZadacha::ExhaustivePath;
const PathCase pathCases[] = {
    { "scalar_32bit_one_thread", optionsFor(ExhaustivePath::Scalar, false, false) },
    { "scalar_32bit_helper", optionsFor(ExhaustivePath::Scalar, true, false) },
    { "scalar_64bit_one_thread", optionsFor(ExhaustivePath::Scalar, false, true) },
    { "scalar_64bit_helper", optionsFor(ExhaustivePath::Scalar, true, true) },
    { "avx2_32bit_one_thread", optionsFor(ExhaustivePath::Avx2, false, false) },
    { "avx2_32bit_helper", optionsFor(ExhaustivePath::Avx2, true, false) },
    { "avx2_64bit_one_thread", optionsFor(ExhaustivePath::Avx2, false, true) },
    { "avx2_64bit_helper", optionsFor(ExhaustivePath::Avx2, true, true) },
    { "auto", optionsFor(ExhaustivePath::Auto, false, false) },
};

class ExhaustivePaths : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        if (GetParam().options.path == ExhaustivePath::Avx2 && !UZadacha::ExhaustiveAvx2Available())
            GTEST_SKIP() << "this processor has no AVX2";
    }
    const UZadacha::ExhaustiveOptions& options() const { return GetParam().options; }
};

TEST_P(ExhaustivePaths, AgreesWithTheIndependentEnumeration)
{
    for (std::size_t index = 0; index < knownTables().size(); ++index) {
        const KnownTable& known = knownTables()[index];
        UZadacha::SearchProgress progress;
        const UZadacha::SearchResult result
            = UZadacha::SolveExhaustive(reference::toMatrix(known.distances), progress, options());
        const std::string where = "table " + std::to_string(index) + " of "
            + std::to_string(known.distances.size()) + " towns";
        ASSERT_FALSE(result.stopped) << where;
        ASSERT_EQ(result.bestLength, known.expected.bestLength) << where;
        ASSERT_EQ(result.bestTour, known.expected.bestTour) << where;
    }
}

// Two equally short tours planted in different work units (the towns at the first positions
// differ), on a table where every other edge is dear. Whichever thread finishes first, the
// earlier tour is reported; the search is repeated because the threads race.
TEST_P(ExhaustivePaths, TieAcrossWorkUnitsKeepsTheEarlierTour)
{
    constexpr int townCount = 10;
    const std::vector<std::vector<std::int32_t>> plantedPairs[] = {
        { { 1, 9, 2, 3, 4, 5, 6, 7, 8, 10 }, { 1, 10, 8, 7, 6, 5, 4, 3, 2, 9 } },
        { { 1, 2, 10, 3, 4, 5, 6, 7, 8, 9 }, { 1, 3, 2, 4, 5, 6, 7, 8, 9, 10 } },
        { { 1, 2, 3, 10, 4, 5, 6, 7, 8, 9 }, { 1, 2, 4, 3, 5, 6, 7, 8, 9, 10 } },
        { { 1, 6, 5, 4, 3, 2, 7, 8, 9, 10 }, { 1, 10, 9, 8, 7, 2, 3, 4, 5, 6 } },
    };
    for (const auto& planted : plantedPairs) {
        Table table(townCount, std::vector<std::int64_t>(townCount, 1'000));
        for (const auto& tour : planted)
            for (std::size_t k = 0; k < tour.size(); ++k)
                table[static_cast<std::size_t>(tour[k] - 1)]
                     [static_cast<std::size_t>(tour[(k + 1) % tour.size()] - 1)]
                    = 1;
        const reference::Result expected = reference::shortestTour(table);
        ASSERT_EQ(expected.bestLength, townCount);
        ASSERT_EQ(expected.bestTour, planted[0]);
        const UZadacha::TDynamicMasNN matrix = reference::toMatrix(table);
        for (int run = 0; run < 10; ++run) {
            UZadacha::SearchProgress progress;
            const UZadacha::SearchResult result
                = UZadacha::SolveExhaustive(matrix, progress, options());
            ASSERT_EQ(result.bestLength, expected.bestLength);
            ASSERT_EQ(result.bestTour, expected.bestTour) << "run " << run;
        }
    }
}

void expectWholeTour(const std::vector<std::int32_t>& tour, int townCount)
{
    ASSERT_EQ(tour.size(), static_cast<std::size_t>(townCount));
    EXPECT_EQ(tour[0], 1);
    std::vector<std::int32_t> sorted = tour;
    std::sort(sorted.begin(), sorted.end());
    for (int town = 1; town <= townCount; ++town)
        EXPECT_EQ(sorted[static_cast<std::size_t>(town - 1)], town) << "towns " << townCount;
}

TEST_P(ExhaustivePaths, CountsEveryTourInBlocksAndEndsFull)
{
    RecordingProgress progress;
    const auto distances = UZadacha::RandomDistanceTable(12, 7);
    UZadacha::SolveExhaustive(distances, progress, options());
    EXPECT_EQ(progress.total, 39916800u);
    EXPECT_EQ(progress.last, 39916800u);
    EXPECT_GT(progress.reports, 1);
    EXPECT_LT(progress.reports, 1000) << "progress is reported in blocks, not per tour";
}

// The shorter tours are told as the search meets them, each a real tour with its true length,
// the last one the result.
TEST_P(ExhaustivePaths, TellsShorterToursAsFound)
{
    RecordingProgress progress;
    const auto distances = UZadacha::RandomDistanceTable(12, 5);
    const UZadacha::SearchResult result = UZadacha::SolveExhaustive(distances, progress, options());
    ASSERT_FALSE(progress.improvements.empty());
    EXPECT_GT(progress.improvements.size(), 1u) << "tours are told before the end";
    for (const auto& [length, tour] : progress.improvements) {
        expectWholeTour(tour, 12);
        EXPECT_EQ(length, UZadacha::TourLength(tour, distances));
    }
    EXPECT_EQ(progress.improvements.back().first, result.bestLength);
}

TEST_P(ExhaustivePaths, StopsWhenTheSinkSaysSo)
{
    RecordingProgress progress(2);
    const auto distances = UZadacha::RandomDistanceTable(13, 7);
    const UZadacha::SearchResult result = UZadacha::SolveExhaustive(distances, progress, options());
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(progress.reports, 2);
    EXPECT_LT(progress.last, progress.total);
    expectWholeTour(result.bestTour, 13);
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
}

INSTANTIATE_TEST_SUITE_P(Options, ExhaustivePaths, testing::ValuesIn(pathCases),
    [](const testing::TestParamInfo<PathCase>& pathInfo) {
        return std::string(pathInfo.param.name);
    });

TEST(ExhaustiveProgress, EveryTableSizeEndsFull)
{
    for (const int townCount : { 2, 3, 6, 9, 11 }) {
        RecordingProgress progress;
        const auto distances = UZadacha::RandomDistanceTable(townCount, 3);
        const UZadacha::SearchResult result = UZadacha::SolveExhaustive(distances, progress);
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(progress.total, UZadacha::TourCount(townCount)) << "towns " << townCount;
        EXPECT_EQ(progress.last, progress.total) << "towns " << townCount;
    }
}

// Tables far too large to finish, on each way the search is built (six, five and four leaf
// towns, the widest town mask, the plain walk beyond it): the search starts, stops on request
// and gives back a real tour with its true length.
TEST(ExhaustiveProgress, LargeTablesStopWithAWholeTour)
{
    for (const int townCount : { 16, 17, 20, 21, 32, 33 }) {
        RecordingProgress progress(3);
        const auto distances = UZadacha::RandomDistanceTable(townCount, 11);
        const UZadacha::SearchResult result = UZadacha::SolveExhaustive(distances, progress);
        EXPECT_TRUE(result.stopped) << "towns " << townCount;
        EXPECT_EQ(progress.reports, 3) << "towns " << townCount;
        expectWholeTour(result.bestTour, townCount);
        EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances))
            << "towns " << townCount;
    }
}

TEST(ExhaustiveErrors, FewerThanTwoTownsIsRefused)
{
    UZadacha::SearchProgress progress;
    for (int townCount : { 0, 1 })
        EXPECT_THROW(UZadacha::SolveExhaustive(UZadacha::TDynamicMasNN(townCount), progress),
            UZadacha::TooFewTownsError);
}

// The calibration gives a speed; a noted speed replaces it, and the estimate is the tour count
// at that speed and the table's build. Invalid speeds are not noted.
TEST(ExhaustiveEstimate, FollowsTheNotedSpeed)
{
    EXPECT_GT(UZadacha::ExhaustiveToursPerSecond(), 0);
    UZadacha::NoteExhaustiveSpeed(2e9);
    for (const double invalid : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() })
        UZadacha::NoteExhaustiveSpeed(invalid);
    EXPECT_EQ(UZadacha::ExhaustiveToursPerSecond(), 2e9);
    double previous = 0;
    for (int townCount = 13; townCount <= 16; ++townCount) {
        const double estimate = UZadacha::EstimateExhaustiveSeconds(townCount);
        EXPECT_GE(estimate, static_cast<double>(UZadacha::TourCount(townCount)) / 2e9)
            << "towns " << townCount;
        EXPECT_GT(estimate, previous) << "towns " << townCount;
        previous = estimate;
    }
    EXPECT_EQ(UZadacha::EstimateExhaustiveSeconds(1), 0);
}

// The calibration keeps the fastest round and the shortest setup, skips rounds that measured
// nothing, and stops at its budget (once a round has measured a speed) or its round count.
TEST(ExhaustiveEstimate, CalibrationKeepsTheFastestRound)
{
    using Round = UZadacha::ExhaustiveSpeedRound;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<Round> rounds;
        int maxRounds;
        double budget; // each round spends 0.01 s on the injected clock
        int roundsRun;
        Round fastest;
    };
    const std::vector<Case> cases {
        { { { 1e9, 0.004 }, { 4e9, 0.003 }, { 2e9, 0.001 } }, 3, 1.0, 3, { 4e9, 0.001 } },
        { { { 0, 0.5 }, { nan, 0 }, { 3e9, nan }, { 2e9, 0.002 } }, 4, 1.0, 4, { 3e9, 0.002 } },
        { { { 1e9, 0.001 }, { 2e9, 0.001 }, { 9e9, 0.001 } }, 8, 0.015, 2, { 2e9, 0.001 } },
        { { { 1e9, 0.001 }, { 2e9, 0.001 } }, 8, 0.0, 1, { 1e9, 0.001 } },
        { { { 0, 0 }, { 2e9, 0.001 }, { 9e9, 0.001 } }, 8, 0.0, 2, { 2e9, 0.001 } },
        { { { 1e9, 0.001 }, { 2e9, 0.001 }, { 9e9, 0.001 } }, 2, 1.0, 2, { 2e9, 0.001 } },
        { { { 0, 0 } }, 1, 1.0, 1, { 0, 0 } },
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        std::size_t run = 0;
        const Round fastest = UZadacha::FastestExhaustiveRound([&] { return c.rounds.at(run++); },
            [&] { return 0.01 * static_cast<double>(run); }, c.maxRounds, c.budget);
        EXPECT_EQ(run, static_cast<std::size_t>(c.roundsRun)) << "case " << index;
        EXPECT_EQ(fastest.toursPerSecond, c.fastest.toursPerSecond) << "case " << index;
        EXPECT_EQ(fastest.setupSeconds, c.fastest.setupSeconds) << "case " << index;
    }
}

TEST(RandomDistanceTable, ZeroDiagonalAndOffDiagonalInRange)
{
    const auto distances = UZadacha::RandomDistanceTable(30, 123);
    bool asymmetric = false;
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            if (i == j) {
                EXPECT_EQ(distances.at(i, j), 0);
                continue;
            }
            EXPECT_GE(distances.at(i, j), 11);
            EXPECT_LE(distances.at(i, j), 249);
            asymmetric = asymmetric || distances.at(i, j) != distances.at(j, i);
        }
    }
    EXPECT_TRUE(asymmetric);
    const auto again = UZadacha::RandomDistanceTable(30, 123);
    EXPECT_EQ(again.at(3, 17), distances.at(3, 17)) << "a seed gives the same table";
}

} // namespace
