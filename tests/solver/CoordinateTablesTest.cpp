// Tables kept as their towns' coordinates: the neighbour lists from the k-d tree against a scan
// of every town, and the heuristics, which read such a table without its matrix, against the
// same table stored.

#include "UZadacha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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
        { "lin_kernighan", UZadacha::SolveLinKernighan },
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

INSTANTIATE_TEST_SUITE_P(Rules, CoordinateTable,
    testing::Values(EdgeWeightType::Euc2d, EdgeWeightType::Ceil2d, EdgeWeightType::Man2d,
        EdgeWeightType::Max2d, EdgeWeightType::Att, EdgeWeightType::Geo),
    ruleName);

} // namespace
