#include "ReferenceSearch.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::int64_t>>;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

using Solve = std::function<SearchResult(const TDynamicMasNN&, SearchProgress&)>;

struct Method {
    std::string name;
    Solve solve;
};

std::vector<Method> methods()
{
    return {
        { "nearest", UZadacha::SolveNearestNeighbour },
        { "greedy", UZadacha::SolveGreedy },
        { "insertion", UZadacha::SolveFarthestInsertion },
        { "two_opt", UZadacha::SolveTwoOpt },
        { "or_opt", UZadacha::SolveOrOpt },
        { "lin_kernighan", UZadacha::SolveLinKernighan },
        { "iterated_lin_kernighan",
            [](const TDynamicMasNN& distances, SearchProgress& progress) {
                UZadacha::IteratedLinKernighanOptions options;
                options.seed = 7;
                return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
            } },
    };
}

enum class Shape { asymmetric, symmetric, plane };

Table randomTable(int townCount, std::int64_t low, std::int64_t high, Shape shape, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> draw(low, high);
    const auto n = static_cast<std::size_t>(townCount);
    Table table(n, std::vector<std::int64_t>(n, 0));
    if (shape == Shape::plane) {
        std::vector<std::pair<double, double>> points(n);
        for (auto& [x, y] : points) {
            x = static_cast<double>(draw(random));
            y = static_cast<double>(draw(random));
        }
        for (std::size_t from = 0; from < n; ++from)
            for (std::size_t to = 0; to < n; ++to)
                table[from][to] = std::llround(std::hypot(points[from].first - points[to].first,
                    points[from].second - points[to].second));
        return table;
    }
    for (std::size_t from = 0; from < n; ++from)
        for (std::size_t to = 0; to < n; ++to)
            if (from != to)
                table[from][to]
                    = shape == Shape::symmetric && to < from ? table[to][from] : draw(random);
    return table;
}

bool visitsEachTownOnceFromTownOne(const TDynamicMasN& tour, std::size_t townCount)
{
    TDynamicMasN sorted = tour;
    std::sort(sorted.begin(), sorted.end());
    TDynamicMasN expected(townCount);
    std::iota(expected.begin(), expected.end(), 1);
    return sorted == expected && tour[0] == 1;
}

struct TableCase {
    std::string name;
    Table distances;
};

std::vector<TableCase> smallTables()
{
    std::vector<TableCase> cases = {
        { "two_towns", { { 0, 4 }, { 7, 0 } } },
        { "three_towns_one_way", { { 0, 1, 9 }, { 9, 0, 1 }, { 1, 9, 0 } } },
        { "all_zero_7", Table(7, std::vector<std::int64_t>(7, 0)) },
    };
    const struct {
        const char* kind;
        std::int64_t low;
        std::int64_t high;
        Shape shape;
    } kinds[] = {
        { "asymmetric", 1, 500, Shape::asymmetric },
        { "symmetric", 1, 500, Shape::symmetric },
        { "plane", 0, 1000, Shape::plane },
        { "ties", 0, 2, Shape::asymmetric },
        { "negative", -50, 50, Shape::asymmetric },
        { "wide", int32Min, int32Max, Shape::asymmetric },
        { "wide_symmetric", int32Min, int32Max, Shape::symmetric },
    };
    for (const auto& kind : kinds)
        for (const int townCount : { 4, 6, 9 })
            cases.push_back({ std::string(kind.kind) + "_" + std::to_string(townCount),
                randomTable(townCount, kind.low, kind.high, kind.shape,
                    static_cast<unsigned>(townCount) * 31u
                        + static_cast<unsigned>(kind.high % 97)) });
    return cases;
}

struct MethodOnTable {
    Method method;
    TableCase table;
};

std::vector<MethodOnTable> methodsOnTables()
{
    std::vector<MethodOnTable> cases;
    for (const Method& method : methods())
        for (const TableCase& table : smallTables())
            cases.push_back({ method, table });
    return cases;
}

class HeuristicOnSmallTable : public testing::TestWithParam<MethodOnTable> { };

// The enumeration knows the optimum: a method's tour visits every town once from town 1, its
// reported length is the length of that tour, and so it is never below the optimum.
TEST_P(HeuristicOnSmallTable, GivesAWholeTourWithItsTrueLength)
{
    const MethodOnTable& c = GetParam();
    const TDynamicMasNN distances = reference::toMatrix(c.table.distances);
    SearchProgress progress;
    const SearchResult result = c.method.solve(distances, progress);
    ASSERT_TRUE(visitsEachTownOnceFromTownOne(result.bestTour, c.table.distances.size()));
    EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, c.table.distances));
    EXPECT_GE(result.bestLength, reference::shortestTour(c.table.distances).bestLength);
    EXPECT_FALSE(result.stopped);
}

INSTANTIATE_TEST_SUITE_P(SmallTables, HeuristicOnSmallTable, testing::ValuesIn(methodsOnTables()),
    [](const testing::TestParamInfo<MethodOnTable>& caseInfo) {
        return caseInfo.param.method.name + "_" + caseInfo.param.table.name;
    });

class Heuristic : public testing::TestWithParam<Method> { };

TEST_P(Heuristic, NeedTwoTowns)
{
    SearchProgress progress;
    EXPECT_THROW(GetParam().solve(TDynamicMasNN(1), progress), UZadacha::TooFewTownsError);
}

// A sink that says stop at its first report point.
class StopAtOnce : public SearchProgress {
public:
    bool advance(std::uint64_t) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST_P(Heuristic, StopAtTheFirstReportWithAWholeTour)
{
    const TDynamicMasNN distances = UZadacha::RandomDistanceTable(1500, 3);
    StopAtOnce progress;
    const SearchResult result = GetParam().solve(distances, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(progress.asked, 1);
    ASSERT_TRUE(visitsEachTownOnceFromTownOne(result.bestTour, 1500));
    EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances));
}

INSTANTIATE_TEST_SUITE_P(All, Heuristic, testing::ValuesIn(methods()),
    [](const testing::TestParamInfo<Method>& caseInfo) { return caseInfo.param.name; });

// Towns on a line at 0, 10, 11, 30, 31 seen from town 1 at 0: each rule has its own answer.
struct ConstructionCase {
    std::string name;
    std::function<TDynamicMasN(const TDynamicMasNN&)> build;
    TDynamicMasN tour;
};

class Construction : public testing::TestWithParam<ConstructionCase> { };

TEST_P(Construction, FollowsItsRule)
{
    const std::int64_t at[] = { 0, 10, 11, 30, 31 };
    Table line(5, std::vector<std::int64_t>(5));
    for (std::size_t from = 0; from < 5; ++from)
        for (std::size_t to = 0; to < 5; ++to)
            line[from][to] = std::abs(at[from] - at[to]);
    EXPECT_EQ(GetParam().build(reference::toMatrix(line)), GetParam().tour);
}

INSTANTIATE_TEST_SUITE_P(Rules, Construction,
    testing::Values(
        ConstructionCase { "nearest", UZadacha::NearestNeighbourTour, { 1, 2, 3, 4, 5 } },
        ConstructionCase { "greedy", UZadacha::GreedyTour, { 1, 2, 3, 4, 5 } },
        // 31 first, then 11, 10 and 30, each where it lengthens the tour least.
        ConstructionCase { "insertion", UZadacha::FarthestInsertionTour, { 1, 2, 3, 4, 5 } }),
    [](const testing::TestParamInfo<ConstructionCase>& caseInfo) { return caseInfo.param.name; });

// On a one-way ring the arcs matter: a greedy tour by edges could take the ring backwards.
TEST(Greedy, TakesArcsOnAnAsymmetricTable)
{
    Table ring(6, std::vector<std::int64_t>(6, 50));
    for (std::size_t town = 0; town < 6; ++town) {
        ring[town][town] = 0;
        ring[town][(town + 2) % 6] = 1;
        ring[(town + 2) % 6][town] = 60;
    }
    ring[4][1] = 2;
    ring[5][0] = 2;
    const TDynamicMasNN distances = reference::toMatrix(ring);
    const TDynamicMasN tour = UZadacha::GreedyTour(distances);
    EXPECT_EQ(tour, (TDynamicMasN { 1, 3, 5, 2, 4, 6 }));
}

// The greedy matching the slow way: every pair by length (ties to the lower towns, an edge as
// from its lower town), taken when it keeps each town at two edges, or one arc out and one in,
// and closes no cycle; then the one path left is closed. The pairs as (from, to), an edge
// with its lower town first.
std::vector<std::pair<int, int>> slowGreedyMatching(const Table& table, bool edges)
{
    const auto n = static_cast<int>(table.size());
    std::vector<std::tuple<std::int64_t, int, int>> pairs;
    for (int from = 0; from < n; ++from)
        for (int to = edges ? from + 1 : 0; to < n; ++to)
            if (from != to)
                pairs.emplace_back(
                    table[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)], from, to);
    std::sort(pairs.begin(), pairs.end());
    std::vector<int> out(static_cast<std::size_t>(n), 0);
    std::vector<int> in(static_cast<std::size_t>(n), 0);
    std::vector<int> path(static_cast<std::size_t>(n));
    std::iota(path.begin(), path.end(), 0);
    const auto root = [&](int town) {
        while (path[static_cast<std::size_t>(town)] != town)
            town = path[static_cast<std::size_t>(town)];
        return town;
    };
    const auto degree = [&](int town) {
        return out[static_cast<std::size_t>(town)] + in[static_cast<std::size_t>(town)];
    };
    std::vector<std::pair<int, int>> taken;
    for (const auto& [distance, from, to] : pairs) {
        if (static_cast<int>(taken.size()) == n - 1)
            break;
        const bool free = edges
            ? degree(from) < 2 && degree(to) < 2
            : out[static_cast<std::size_t>(from)] == 0 && in[static_cast<std::size_t>(to)] == 0;
        if (!free || root(from) == root(to))
            continue;
        path[static_cast<std::size_t>(root(from))] = root(to);
        ++out[static_cast<std::size_t>(from)];
        ++in[static_cast<std::size_t>(to)];
        taken.emplace_back(from, to);
    }
    std::vector<int> ends;
    for (int town = 0; town < n; ++town)
        if (edges ? degree(town) < 2 : out[static_cast<std::size_t>(town)] == 0)
            ends.push_back(town);
    if (edges) {
        // A lone town stands for both ends only below three towns, not asked here.
        taken.emplace_back(ends[0], ends[1]);
    } else {
        const int head = static_cast<int>(std::find(in.begin(), in.end(), 0) - in.begin());
        taken.emplace_back(ends[0], head);
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

// The greedy tour is the greedy matching over every pair, beyond the reach of the neighbour
// lists too: on tables with many ties, of both kinds, where a matching over each town's ten
// nearest would leave paths to chain.
TEST(Greedy, IsTheGreedyMatchingOverEveryPair)
{
    for (const Shape shape : { Shape::asymmetric, Shape::symmetric, Shape::plane })
        for (const int townCount : { 3, 5, 8, 12, 30, 80 })
            for (unsigned seed = 1; seed <= 4; ++seed) {
                const std::int64_t high = seed % 2 == 0 ? 20 : 1'000'000;
                const Table table = randomTable(townCount, 1, high, shape, seed * 100 + townCount);
                const bool edges = shape != Shape::asymmetric;
                const TDynamicMasN tour = UZadacha::GreedyTour(reference::toMatrix(table));
                std::vector<std::pair<int, int>> pairs;
                for (std::size_t k = 0; k < tour.size(); ++k) {
                    const int from = tour[k] - 1;
                    const int to = tour[(k + 1) % tour.size()] - 1;
                    pairs.emplace_back(
                        edges ? std::min(from, to) : from, edges ? std::max(from, to) : to);
                }
                std::sort(pairs.begin(), pairs.end());
                EXPECT_EQ(pairs, slowGreedyMatching(table, edges))
                    << townCount << " towns, seed " << seed << ", shape " << int(shape);
            }
}

SearchResult iterated(const TDynamicMasNN& distances, std::uint64_t seed, std::uint64_t kicks)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = seed;
    options.kicks = kicks;
    SearchProgress progress;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

// Beyond the reach of the neighbour lists every move is still priced exactly, on both kinds of
// table, and each search ends no longer than the one it starts from.
TEST(LinKernighan, KeepsTrueLengthsOnLargerTables)
{
    for (const Shape shape : { Shape::asymmetric, Shape::symmetric, Shape::plane }) {
        const Table table = randomTable(200, 1, 10'000, shape, 17);
        const TDynamicMasNN distances = reference::toMatrix(table);
        SearchProgress progress;
        const SearchResult greedy = UZadacha::SolveGreedy(distances, progress);
        const SearchResult lk = UZadacha::SolveLinKernighan(distances, progress);
        const SearchResult ilk = iterated(distances, 3, 100);
        for (const SearchResult* result : { &lk, &ilk }) {
            ASSERT_TRUE(visitsEachTownOnceFromTownOne(result->bestTour, 200));
            EXPECT_EQ(result->bestLength, reference::closedLength(result->bestTour, table));
        }
        EXPECT_LT(lk.bestLength, greedy.bestLength);
        EXPECT_LE(ilk.bestLength, lk.bestLength);
    }
}

// Whether `to` is among the `width` towns nearest to `from`, whatever the order of ties.
bool surelyNear(const Table& table, std::size_t from, std::size_t to, std::size_t width)
{
    std::size_t nearer = 0;
    for (std::size_t other = 0; other < table.size(); ++other)
        if (other != from && other != to && table[from][other] <= table[from][to])
            ++nearer;
    return nearer < width;
}

// A Lin-Kernighan tour keeps no 2-opt move that a chain's first exchange reaches through the
// neighbour lists, even when that move lies past the few proposals a level tries: on these
// tables such moves were left.
TEST(LinKernighan, LeavesNoTwoOptMoveWithinItsNeighbourLists)
{
    for (const unsigned seed : { 2u, 22u, 34u }) {
        const Table table = randomTable(400, 1, 1000, Shape::plane, seed);
        const TDynamicMasNN distances = reference::toMatrix(table);
        SearchProgress progress;
        // The nearest towns as candidates; the α-nearest are held to theirs in
        // CoordinateTablesTest.
        UZadacha::LinKernighanOptions nearest;
        nearest.alphaCandidates = 0;
        const SearchResult lk
            = UZadacha::SolveLinKernighanWithOptions(distances, progress, nearest);
        const std::size_t n = lk.bestTour.size();
        ASSERT_EQ(n, table.size());
        const auto town
            = [&](std::size_t k) { return static_cast<std::size_t>(lk.bestTour[k % n] - 1); };
        // A chain reaches the move from t2 when it lets go of t1 - t2 for a shorter edge to t3,
        // one of t2's nearest.
        const auto reached = [&](std::size_t t1, std::size_t t2, std::size_t t3) {
            return table[t1][t2] > table[t2][t3] && surelyNear(table, t2, t3, 10);
        };
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                const std::size_t a = town(i), a2 = town(i + 1), b = town(j), b2 = town(j + 1);
                if (a == b2)
                    continue;
                const std::int64_t gain = table[a][a2] + table[b][b2] - table[a][b] - table[a2][b2];
                EXPECT_FALSE(gain > 0
                    && (reached(a2, a, b) || reached(b2, b, a) || reached(a, a2, b2)
                        || reached(b, b2, a2)))
                    << "seed " << seed << ": towns " << a + 1 << ", " << b + 1 << " gain " << gain;
            }
    }
}

// On small tables the kicks find the optimum the enumeration knows.
TEST(IteratedLinKernighan, FindsTheOptimumOfSmallTables)
{
    for (const Shape shape : { Shape::asymmetric, Shape::symmetric, Shape::plane })
        for (const unsigned seed : { 1u, 2u, 3u }) {
            const Table table = randomTable(10, 1, 1000, shape, seed);
            const SearchResult result = iterated(reference::toMatrix(table), seed, 200);
            EXPECT_EQ(result.bestLength, reference::shortestTour(table).bestLength)
                << static_cast<int>(shape) << " seed " << seed;
        }
}

TEST(IteratedLinKernighan, RepeatsItselfWithTheSameSeed)
{
    for (const Shape shape : { Shape::asymmetric, Shape::plane }) {
        const TDynamicMasNN distances = reference::toMatrix(randomTable(150, 1, 1000, shape, 5));
        const SearchResult first = iterated(distances, 11, 150);
        const SearchResult second = iterated(distances, 11, 150);
        EXPECT_EQ(first.bestTour, second.bestTour);
        EXPECT_EQ(first.bestLength, second.bestLength);
    }
}

// Counts the kicks as its steps, and reports only shorter tours.
class Recorder : public SearchProgress {
public:
    void begin(std::uint64_t totalSteps) override { total = totalSteps; }
    bool advance(std::uint64_t stepsDone) override
    {
        last = stepsDone;
        return stepsDone < stopAfter;
    }
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t>) override
    {
        lengths.push_back(length);
    }
    std::uint64_t stopAfter = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t total = 0;
    std::uint64_t last = 0;
    std::vector<UZadacha::TourLengthValue> lengths;
};

TEST(IteratedLinKernighan, CountsKicksAndStopsBetweenThem)
{
    const TDynamicMasNN distances = reference::toMatrix(randomTable(120, 1, 1000, Shape::plane, 8));
    // On one thread every count of kicks is reported; on more, the calling thread's reports
    // skip the counts the helpers' kicks reach.
    const int threadsBefore = UZadacha::SearchThreads();
    UZadacha::SetSearchThreads(1);
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = 4;
    Recorder whole;
    const SearchResult all = UZadacha::SolveIteratedLinKernighan(distances, whole, options);
    EXPECT_EQ(whole.total, 120u);
    EXPECT_EQ(whole.last, 120u);
    EXPECT_FALSE(all.stopped);
    ASSERT_FALSE(whole.lengths.empty());
    EXPECT_TRUE(std::is_sorted(whole.lengths.rbegin(), whole.lengths.rend()));
    EXPECT_EQ(std::adjacent_find(whole.lengths.begin(), whole.lengths.end()), whole.lengths.end());
    EXPECT_EQ(whole.lengths.back(), all.bestLength);

    Recorder stopping;
    stopping.stopAfter = 32;
    const SearchResult part = UZadacha::SolveIteratedLinKernighan(distances, stopping, options);
    EXPECT_TRUE(part.stopped);
    EXPECT_EQ(stopping.last, 32u);
    EXPECT_EQ(part.bestLength, UZadacha::TourLength(part.bestTour, distances));
    EXPECT_GE(part.bestLength, all.bestLength);

    // Until stopped: past the count of kicks it would make, to the stop, with no total to reach.
    Recorder untilStopped;
    untilStopped.stopAfter = 480;
    options.untilStopped = true;
    const SearchResult longer
        = UZadacha::SolveIteratedLinKernighan(distances, untilStopped, options);
    EXPECT_TRUE(longer.stopped);
    EXPECT_EQ(untilStopped.total, 0u);
    EXPECT_EQ(untilStopped.last, 480u);
    EXPECT_LE(longer.bestLength, all.bestLength);
    EXPECT_EQ(longer.bestLength, UZadacha::TourLength(longer.bestTour, distances));
    UZadacha::SetSearchThreads(threadsBefore);
}

} // namespace
