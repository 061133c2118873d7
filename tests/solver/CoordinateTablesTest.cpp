// Tables kept as their towns' coordinates: the neighbour lists from the k-d tree against a scan
// of every town, and the heuristics, which read such a table without its matrix, against the
// same table stored.

#include "solver/UZadacha.h"
#include "solver/common/OneTree.h"
#include "solver/improvement/LinKernighanEngine.h"
#include "solver/improvement/StartTour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using UZadacha::EdgeWeightType;
using UZadacha::NeighbourLists;
using UZadacha::TDynamicMasNN;
using UZadacha::TownPoint;

// Uniform towns with a few clusters and coincident towns mixed in: the cases where the tree's
// nearest by the straight line and the rule's rounded distances part ways.
std::shared_ptr<const std::vector<TownPoint>> randomTowns(
    int count, EdgeWeightType rule, unsigned seed)
{
    std::mt19937 random(seed);
    // GEO reads degrees and minutes; the others a plane of a few hundred units.
    const double spread = rule == EdgeWeightType::Geo ? 80 : 300;
    std::uniform_real_distribution<double> anywhere(-spread, spread);
    std::normal_distribution<double> near(0, spread / 100);
    std::vector<TownPoint> towns;
    while (static_cast<int>(towns.size()) < count) {
        const TownPoint centre { anywhere(random), anywhere(random) };
        towns.push_back(centre);
        for (int k = 0; k < 6 && static_cast<int>(towns.size()) < count; ++k)
            towns.push_back({ centre.x + near(random), centre.y + near(random) });
        if (towns.size() % 5 == 0 && static_cast<int>(towns.size()) < count)
            towns.push_back(centre);
    }
    // Integer coordinates too, as most files give them: many equal distances.
    if (seed % 2 == 0)
        for (TownPoint& town : towns)
            town = { std::round(town.x), std::round(town.y) };
    return std::make_shared<const std::vector<TownPoint>>(std::move(towns));
}

std::string ruleName(const testing::TestParamInfo<EdgeWeightType>& rule)
{
    constexpr const char* names[]
        = { "explicit", "euc2d", "ceil2d", "man2d", "max2d", "att", "geo" };
    return names[static_cast<int>(rule.param)];
}

class CoordinateTable : public testing::TestWithParam<EdgeWeightType> { };

TEST_P(CoordinateTable, NeighbourListsFromTheTreeEqualTheScanOfEveryTown)
{
    for (const unsigned seed : { 1u, 2u }) {
        const TDynamicMasNN computed(GetParam(), randomTowns(700, GetParam(), seed));
        const TDynamicMasNN stored = computed.stored();
        for (const int width : { 1, 8, 16 }) {
            const NeighbourLists fromTree(computed, width, NeighbourLists::Direction::Outgoing);
            const NeighbourLists scanned(stored, width, NeighbourLists::Direction::Outgoing);
            const NeighbourLists incoming(stored, width, NeighbourLists::Direction::Incoming);
            ASSERT_EQ(fromTree.width(), width);
            for (std::size_t town = 0; town < 700; ++town) {
                const auto towns = fromTree.of(town);
                const auto lengths = fromTree.distancesOf(town);
                ASSERT_EQ(std::vector(towns.begin(), towns.end()),
                    std::vector(scanned.of(town).begin(), scanned.of(town).end()))
                    << "seed " << seed << ", width " << width << ", town " << town;
                ASSERT_EQ(std::vector(lengths.begin(), lengths.end()),
                    std::vector(
                        scanned.distancesOf(town).begin(), scanned.distancesOf(town).end()));
                ASSERT_EQ(std::vector(towns.begin(), towns.end()),
                    std::vector(incoming.of(town).begin(), incoming.of(town).end()));
            }
        }
    }
}

TEST_P(CoordinateTable, HeuristicsFindTheToursTheyFindOnTheStoredTable)
{
    const TDynamicMasNN computed(GetParam(), randomTowns(300, GetParam(), 3));
    const TDynamicMasNN stored = computed.stored();
    EXPECT_TRUE(UZadacha::IsSymmetric(computed));
    using Solve = UZadacha::SearchResult (*)(const TDynamicMasNN&, UZadacha::SearchProgress&);
    const std::pair<const char*, Solve> methods[] = {
        { "nearest", UZadacha::SolveNearestNeighbour },
        { "greedy", UZadacha::SolveGreedy },
        { "insertion", UZadacha::SolveFarthestInsertion },
        { "two_opt", UZadacha::SolveTwoOpt },
        { "or_opt", UZadacha::SolveOrOpt },
        { "three_opt", UZadacha::SolveThreeOpt },
        { "double_tree", UZadacha::SolveDoubleTree },
    };
    for (const auto& [name, solve] : methods) {
        UZadacha::SearchProgress quiet;
        const UZadacha::SearchResult fromTowns = solve(computed, quiet);
        const UZadacha::SearchResult fromMatrix = solve(stored, quiet);
        EXPECT_EQ(fromTowns.bestTour, fromMatrix.bestTour) << name;
        EXPECT_EQ(fromTowns.bestLength, fromMatrix.bestLength) << name;
    }
}

// Lin–Kernighan on a table from coordinates takes the α-nearest, or the quadrants' nearest, as
// its candidates: its tour holds every town once and keeps no 2-opt move that a chain's first
// exchange reaches through them.
TEST_P(CoordinateTable, LinKernighanLeavesNoTwoOptMoveWithinItsCandidates)
{
    for (const unsigned seed : { 4u, 5u }) {
        const TDynamicMasNN distances(GetParam(), randomTowns(400, GetParam(), seed));
        UZadacha::LinKernighanOptions options;
        options.alphaCandidates = seed == 4u ? 5 : 0;
        const NeighbourLists candidates = options.alphaCandidates > 0
            ? UZadacha::AlphaNearestLists(distances, options.alphaCandidates)
            : NeighbourLists(distances, UZadacha::LinKernighanEngine::defaultNeighbours,
                NeighbourLists::Direction::Outgoing, NeighbourLists::Candidates::Quadrants);
        UZadacha::SearchProgress quiet;
        const UZadacha::SearchResult lk
            = UZadacha::SolveLinKernighanWithOptions(distances, quiet, options);
        const std::size_t n = lk.bestTour.size();
        ASSERT_EQ(n, 400u);
        std::vector<std::int32_t> sorted = lk.bestTour;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_EQ(sorted[k], static_cast<std::int32_t>(k + 1));
        EXPECT_EQ(lk.bestLength, UZadacha::TourLength(lk.bestTour, distances));
        const auto town = [&](std::size_t k) { return lk.bestTour[k % n] - 1; };
        const auto d = [&](int a, int b) { return std::int64_t { distances.at(a, b) }; };
        const auto proposes = [&](int from, int to) {
            const auto list = candidates.of(static_cast<std::size_t>(from));
            return std::find(list.begin(), list.end(), static_cast<std::uint32_t>(to))
                != list.end();
        };
        // A chain reaches the move from t2 when it lets go of t1 - t2 for a shorter edge to a
        // candidate t3.
        const auto reached
            = [&](int t1, int t2, int t3) { return d(t1, t2) > d(t2, t3) && proposes(t2, t3); };
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                const int a = town(i), a2 = town(i + 1), b = town(j), b2 = town(j + 1);
                if (a == b2)
                    continue;
                const std::int64_t gain = d(a, a2) + d(b, b2) - d(a, b) - d(a2, b2);
                EXPECT_FALSE(gain > 0
                    && (reached(a2, a, b) || reached(b2, b, a) || reached(a, a2, b2)
                        || reached(b, b2, a2)))
                    << "seed " << seed << ": towns " << a + 1 << ", " << b + 1 << " gain " << gain;
            }
    }
}

// The quadrant candidates: each town's list holds its nearest town of every quadrant around it
// that has one, and is sorted as the nearest are.
TEST(QuadrantNeighbours, HoldTheNearestTownOfEveryQuadrant)
{
    const auto towns = randomTowns(500, EdgeWeightType::Euc2d, 6);
    const TDynamicMasNN distances(EdgeWeightType::Euc2d, towns);
    const NeighbourLists lists(
        distances, 10, NeighbourLists::Direction::Outgoing, NeighbourLists::Candidates::Quadrants);
    const auto quadrant = [&](std::size_t from, std::size_t to) {
        const double dx = (*towns)[to].x - (*towns)[from].x;
        const double dy = (*towns)[to].y - (*towns)[from].y;
        if (dx > 0 || (dx == 0 && dy > 0))
            return dy >= 0 ? 0 : 3;
        return dy > 0 ? 1 : 2;
    };
    for (std::size_t town = 0; town < towns->size(); ++town) {
        const auto list = lists.of(town);
        const auto lengths = lists.distancesOf(town);
        ASSERT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
        for (std::size_t k = 0; k < list.size(); ++k)
            ASSERT_EQ(lengths[k], distances.at(static_cast<int>(town), static_cast<int>(list[k])));
        for (int q = 0; q < 4; ++q) {
            // The nearest of the quadrant by the straight line, as the tree measures.
            std::optional<std::size_t> nearest;
            double best = 0;
            for (std::size_t other = 0; other < towns->size(); ++other) {
                if (other == town || quadrant(town, other) != q)
                    continue;
                const double dx = (*towns)[other].x - (*towns)[town].x;
                const double dy = (*towns)[other].y - (*towns)[town].y;
                if (!nearest || dx * dx + dy * dy < best) {
                    nearest = other;
                    best = dx * dx + dy * dy;
                }
            }
            if (!nearest)
                continue;
            // Another town just as far may stand in for it.
            const bool held = std::any_of(list.begin(), list.end(), [&](std::uint32_t other) {
                const double dx = (*towns)[other].x - (*towns)[town].x;
                const double dy = (*towns)[other].y - (*towns)[town].y;
                return quadrant(town, other) == q && dx * dx + dy * dy <= best;
            });
            EXPECT_TRUE(held) << "town " << town << ", quadrant " << q;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, CoordinateTable,
    testing::Values(EdgeWeightType::Euc2d, EdgeWeightType::Ceil2d, EdgeWeightType::Man2d,
        EdgeWeightType::Max2d, EdgeWeightType::Att, EdgeWeightType::Geo),
    ruleName);

} // namespace

namespace {

// Past the size where the local searches start from the candidates' matching and their tour is
// a two-level list: rows of holes and dense grids with many equal distances and coincident
// towns. Every method's tour is a tour from town 1, of the length it states.
TEST(LargeCoordinateTable, EveryLocalSearchGivesATrueTourOfItsLength)
{
    std::mt19937 random(12);
    std::uniform_int_distribution<int> place(0, 20000);
    auto towns = std::make_shared<std::vector<TownPoint>>();
    while (towns->size() < 13000) {
        const double x = place(random);
        const double y = place(random);
        for (int k = 0; k < 40; ++k)
            towns->push_back(
                k % 2 ? TownPoint { x + 3 * k, y } : TownPoint { x + k % 8, y + k / 8 });
    }
    const TDynamicMasNN distances(EdgeWeightType::Euc2d, towns);
    UZadacha::IteratedLinKernighanOptions iterated;
    iterated.seed = 3;
    iterated.kicks = 64;
    using Solve = std::function<UZadacha::SearchResult(UZadacha::SearchProgress&)>;
    const std::pair<const char*, Solve> methods[] = {
        { "2-opt",
            [&](UZadacha::SearchProgress& p) { return UZadacha::SolveTwoOpt(distances, p); } },
        { "Or-opt",
            [&](UZadacha::SearchProgress& p) { return UZadacha::SolveOrOpt(distances, p); } },
        { "LK",
            [&](UZadacha::SearchProgress& p) {
                return UZadacha::SolveLinKernighan(distances, p);
            } },
        { "ILK",
            [&](UZadacha::SearchProgress& p) {
                return UZadacha::SolveIteratedLinKernighan(distances, p, iterated);
            } },
    };
    const UZadacha::TDynamicMasN start = UZadacha::StartTour(distances);
    const auto startLength = UZadacha::TourLength(start, distances);
    for (const auto& [name, solve] : methods) {
        UZadacha::SearchProgress quiet;
        const UZadacha::SearchResult result = solve(quiet);
        ASSERT_EQ(result.bestTour.size(), towns->size()) << name;
        EXPECT_EQ(result.bestTour[0], 1) << name;
        std::vector<std::int32_t> sorted = result.bestTour;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t k = 0; k < sorted.size(); ++k)
            ASSERT_EQ(sorted[k], static_cast<std::int32_t>(k + 1)) << name;
        EXPECT_EQ(result.bestLength, UZadacha::TourLength(result.bestTour, distances)) << name;
        EXPECT_LT(result.bestLength, startLength) << name;
    }
}

} // namespace
