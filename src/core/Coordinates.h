#pragma once

// Towns with coordinates and the TSPLIB95 rules that turn them into distances. Shared by the
// files, which read and write them, and the table, which computes its cells from them on demand.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace UZadacha {

struct TownPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const TownPoint&, const TownPoint&) = default;
};

// How a table's distances follow from its towns' coordinates, as TSPLIB names the ways.
// Explicit: they do not; the coordinates, if any, only draw the towns.
enum class EdgeWeightType { Explicit, Euc2d, Ceil2d, Man2d, Max2d, Att, Geo };

// The distance between two towns by the rule, rounded as TSPLIB95 rounds it, from the points as
// a file gives them (GEO: x latitude, y longitude, in degrees and minutes). Explicit gives 0.
double RuleDistance(EdgeWeightType type, const TownPoint& a, const TownPoint& b);

// The distances from town `from` to every town, by the rule, into `row` (one per point); the
// town's own cell gets 0. Every distance must fit 32 bits (FirstDistanceTooLarge). The rule is
// chosen once for the row, so a table of 20 000 towns fills in about a second.
void FillRuleDistanceRow(
    EdgeWeightType type, std::span<const TownPoint> points, int from, std::span<std::int32_t> row);

// The first pair of towns (zero-based, from < to) whose distance leaves the 32-bit range, or
// nothing. Points that lie close enough together are passed by their bounding box alone.
std::optional<std::pair<int, int>> FirstDistanceTooLarge(
    EdgeWeightType type, std::span<const TownPoint> points);

} // namespace UZadacha
