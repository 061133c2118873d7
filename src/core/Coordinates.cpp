/*
 * Computes distances between coordinate points by the TSPLIB rules. RuleDistance measures one pair
 * at a time, and FillRuleDistanceRow fills a whole row of a table. FillRuleDistanceRow casts every
 * distance to 32 bits, so callers must first confirm with FirstDistanceTooLarge that no pair
 * exceeds that range.
 */
#include "Coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace UZadacha {

namespace {

    // Halves round up: 2.5 gives 3, and -2.5 gives -2.
    double nint(double x) { return std::floor(x + 0.5); }

    double geoRadians(double coordinate)
    {
        // Not std::numbers::pi: TSPLIB95 defines GEO distances with PI = 3.141592, and the
        // published optima are measured with that value.
        constexpr double pi = 3.141592;
        const double degrees = std::trunc(coordinate);
        const double minutes = coordinate - degrees;
        // The fraction is read as minutes: 52.30 gives 52 + 5 × 0.30 / 3 = 52.5 degrees before the
        // conversion to radians.
        return pi * (degrees + 5.0 * minutes / 3.0) / 180.0;
    }

    bool fits(double value)
    {
        return value >= std::numeric_limits<std::int32_t>::min()
            && value <= std::numeric_limits<std::int32_t>::max();
    }

} // namespace

double RuleDistance(EdgeWeightType type, const TownPoint& a, const TownPoint& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    switch (type) {
    case EdgeWeightType::Euc2d:
        return nint(std::sqrt(dx * dx + dy * dy));
    case EdgeWeightType::Ceil2d:
        return std::ceil(std::sqrt(dx * dx + dy * dy));
    case EdgeWeightType::Man2d:
        return nint(std::fabs(dx) + std::fabs(dy));
    case EdgeWeightType::Max2d:
        return std::max(nint(std::fabs(dx)), nint(std::fabs(dy)));
    case EdgeWeightType::Att: {
        const double pseudo = std::sqrt((dx * dx + dy * dy) / 10.0);
        const double rounded = nint(pseudo);
        // This rounds up whenever nint rounded down. For example, a pseudo-distance of 7.2 rounds
        // to 7, which is less than 7.2, so it becomes 8; 7.6 stays 8.
        return rounded < pseudo ? rounded + 1 : rounded;
    }
    case EdgeWeightType::Geo: {
        constexpr double earthRadius = 6378.388;
        const double latitudeA = geoRadians(a.x);
        const double longitudeA = geoRadians(a.y);
        const double latitudeB = geoRadians(b.x);
        const double longitudeB = geoRadians(b.y);
        const double q1 = std::cos(longitudeA - longitudeB);
        const double q2 = std::cos(latitudeA - latitudeB);
        const double q3 = std::cos(latitudeA + latitudeB);
        // Rounding can carry the cosine a hair past 1 for nearby towns.
        const double cosine = std::clamp(0.5 * ((1.0 + q1) * q2 - (1.0 - q1) * q3), -1.0, 1.0);
        // Identical points give acos(1) = 0 and so a distance of 1, which is why
        // FillRuleDistanceRow sets the town's own cell to 0 afterwards.
        return std::trunc(earthRadius * std::acos(cosine) + 1.0);
    }
    case EdgeWeightType::Explicit:
        break;
    }
    return 0;
}

namespace {
    // The rule is a template parameter, so the choice among rules is made once per row, not once
    // per cell.
    template <typename Rule>
    void fillRow(
        std::span<const TownPoint> points, int from, std::span<std::int32_t> row, Rule rule)
    {
        const TownPoint a = points[static_cast<std::size_t>(from)];
        for (std::size_t to = 0; to < points.size(); ++to)
            row[to] = static_cast<std::int32_t>(rule(a.x - points[to].x, a.y - points[to].y));
    }
} // namespace

void FillRuleDistanceRow(
    EdgeWeightType type, std::span<const TownPoint> points, int from, std::span<std::int32_t> row)
{
    // The rows are filled with no check of range; the casts rely on FirstDistanceTooLarge having
    // passed for these points.
    switch (type) {
    case EdgeWeightType::Euc2d:
        fillRow(points, from, row,
            [](double dx, double dy) { return nint(std::sqrt(dx * dx + dy * dy)); });
        break;
    case EdgeWeightType::Ceil2d:
        fillRow(points, from, row,
            [](double dx, double dy) { return std::ceil(std::sqrt(dx * dx + dy * dy)); });
        break;
    case EdgeWeightType::Man2d:
        fillRow(points, from, row,
            [](double dx, double dy) { return nint(std::fabs(dx) + std::fabs(dy)); });
        break;
    default: {
        // The rest cost more than the loop around them.
        const TownPoint a = points[static_cast<std::size_t>(from)];
        for (std::size_t to = 0; to < points.size(); ++to)
            row[to] = static_cast<std::int32_t>(RuleDistance(type, a, points[to]));
        break;
    }
    }
    // A town is no distance from itself, whatever the rule gives (GEO gives 1).
    row[static_cast<std::size_t>(from)] = 0;
}

std::optional<std::pair<int, int>> FirstDistanceTooLarge(
    EdgeWeightType type, std::span<const TownPoint> points)
{
    // GEO distances stay below half the earth's circumference.
    if (type == EdgeWeightType::Explicit || type == EdgeWeightType::Geo || points.size() < 2)
        return std::nullopt;
    // Every other rule grows with the coordinates' differences, so the box's corners bound them
    // all; only a table spread past that is measured pair by pair.
    {
        double minX = points[0].x;
        double maxX = minX;
        double minY = points[0].y;
        double maxY = minY;
        for (const TownPoint& point : points) {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
        // For example, Euc2d points spanning 0 to 100 on both axes give a corner distance of 141,
        // which fits, so the pairwise loop is skipped. The finiteness checks keep an infinite span
        // from passing.
        if (fits(RuleDistance(type, { minX, minY }, { maxX, maxY })) && std::isfinite(maxX - minX)
            && std::isfinite(maxY - minY))
            return std::nullopt;
    }
    const int townCount = static_cast<int>(points.size());
    // The fallback costs one measurement for each pair and returns the first pair that does not
    // fit, in row order, with from always less than to.
    for (int from = 0; from < townCount; ++from)
        for (int to = from + 1; to < townCount; ++to)
            if (!fits(RuleDistance(type, points[static_cast<std::size_t>(from)],
                    points[static_cast<std::size_t>(to)])))
                return std::pair { from, to };
    return std::nullopt;
}

} // namespace UZadacha
