#include "NeighbourLists.h"

#include <nanoflann.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace UZadacha {

namespace {

    // A row of the lists being filled: the `width` best offers so far, sorted, best first. Offers
    // come in rising town order, so a strict comparison keeps ties with the lower number.
    struct ListFill {
        std::int32_t* distance;
        std::uint32_t* town;
        int count;
    };

    void offer(ListFill& list, int width, std::int32_t distance, std::uint32_t town)
    {
        int k = list.count < width ? list.count++ : width - 1;
        while (k > 0 && distance < list.distance[k - 1]) {
            list.distance[k] = list.distance[k - 1];
            list.town[k] = list.town[k - 1];
            --k;
        }
        list.distance[k] = distance;
        list.town[k] = town;
    }

    // The towns as points of a space where the straight-line distance orders them as the rule
    // does: the plane itself, or for GEO the unit sphere, whose chords grow with the arcs.
    template <std::size_t Dimensions> struct PointCloud {
        std::vector<std::array<double, Dimensions>> points;

        std::size_t kdtree_get_point_count() const { return points.size(); }
        double kdtree_get_pt(std::size_t index, std::size_t dimension) const
        {
            return points[index][dimension];
        }
        template <typename Box> bool kdtree_get_bbox(Box&) const { return false; }
    };

    double geoRadians(double coordinate)
    {
        // As RuleDistance reads a GEO coordinate: degrees and minutes, TSPLIB95's PI.
        constexpr double pi = 3.141592;
        const double degrees = std::trunc(coordinate);
        return pi * (degrees + 5.0 * (coordinate - degrees) / 3.0) / 180.0;
    }

    // A straight-line distance of that space past which no town is within `ruleDistance` of
    // the other by the rule: every rule is a rounding of a distance that never falls below it.
    double reachFor(EdgeWeightType rule, double ruleDistance)
    {
        // Room for the roundings of the arithmetic.
        const auto widened = [](double reach) { return reach * (1 + 1e-9) + 1e-9; };
        switch (rule) {
        case EdgeWeightType::Ceil2d:
            return widened(ruleDistance);
        case EdgeWeightType::Att:
            return widened((ruleDistance + 0.5) * std::sqrt(10.0));
        case EdgeWeightType::Max2d:
            // The larger of the two differences is at least the straight line over √2.
            return widened((ruleDistance + 0.5) * std::sqrt(2.0));
        case EdgeWeightType::Geo: {
            // trunc(R θ + 1) <= d needs θ < d / R; a chord of the unit sphere is 2 sin(θ / 2).
            constexpr double earthRadius = 6378.388;
            const double arc = std::min(ruleDistance / earthRadius, 3.15);
            return widened(2 * std::sin(arc / 2));
        }
        default:
            // EUC_2D and MAN_2D round to the nearest; Manhattan is never below the line.
            return widened(ruleDistance + 0.5);
        }
    }

    // Each town's `width` nearest by the rule, ties to the lower number, as the scan of the
    // whole row gives them: the tree's nearest by the line bound the rule's `width`-th
    // distance, and every town within that bound is measured by the rule.
    template <std::size_t Dimensions>
    void fillFromTree(const TDynamicMasNN& distances, const PointCloud<Dimensions>& cloud,
        int width, std::vector<std::uint32_t>& towns, std::vector<std::int32_t>& lengths)
    {
        using Tree = nanoflann::KDTreeSingleIndexAdaptor<
            nanoflann::L2_Simple_Adaptor<double, PointCloud<Dimensions>>, PointCloud<Dimensions>,
            static_cast<int>(Dimensions), std::uint32_t>;
        const Tree tree(Dimensions, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(16));
        const EdgeWeightType rule = distances.rule();
        const auto n = cloud.points.size();
        const auto w = static_cast<std::size_t>(width);
        std::vector<std::uint32_t> nearest(w + 1);
        std::vector<double> squares(w + 1);
        std::vector<std::pair<std::uint32_t, double>> within;
        std::vector<std::pair<std::int32_t, std::uint32_t>> measured;
        nanoflann::SearchParams unsorted;
        unsorted.sorted = false;
        for (std::size_t town = 0; town < n; ++town) {
            const double* point = cloud.points[town].data();
            const std::size_t found = tree.knnSearch(point, w + 1, nearest.data(), squares.data());
            std::int32_t farthest = 0;
            for (std::size_t k = 0; k < found; ++k)
                if (nearest[k] != town)
                    farthest = std::max(farthest,
                        distances.at(static_cast<int>(town), static_cast<int>(nearest[k])));
            const double reach = reachFor(rule, farthest);
            within.clear();
            tree.radiusSearch(point, reach * reach, within, unsorted);
            measured.clear();
            for (const auto& [other, square] : within) {
                if (other == town)
                    continue;
                const std::int32_t distance
                    = distances.at(static_cast<int>(town), static_cast<int>(other));
                if (distance <= farthest)
                    measured.emplace_back(distance, other);
            }
            const std::size_t kept = std::min(w, measured.size());
            std::partial_sort(measured.begin(),
                measured.begin() + static_cast<std::ptrdiff_t>(kept), measured.end());
            for (std::size_t k = 0; k < kept; ++k) {
                lengths[town * w + k] = measured[k].first;
                towns[town * w + k] = measured[k].second;
            }
        }
    }

    // The quadrant of the plane around `centre` that `point` lies in; a town on the centre
    // itself falls in one of them all the same.
    int quadrantOf(const std::array<double, 2>& centre, const std::array<double, 2>& point)
    {
        const double dx = point[0] - centre[0];
        const double dy = point[1] - centre[1];
        if (dx > 0 || (dx == 0 && dy > 0))
            return dy >= 0 ? 0 : 3;
        return dy > 0 ? 1 : 2;
    }

    // The tree's nearest towns of one quadrant around a town: a result set that takes no other.
    class QuadrantNearest {
    public:
        QuadrantNearest(
            const PointCloud<2>& cloud, std::uint32_t town, int quadrant, std::size_t capacity)
            : m_cloud(cloud)
            , m_town(town)
            , m_quadrant(quadrant)
            , m_capacity(capacity)
        {
        }

        std::size_t size() const { return m_found.size(); }
        bool full() const { return m_found.size() == m_capacity; }
        double worstDist() const
        {
            return full() ? m_found.back().first : std::numeric_limits<double>::max();
        }
        bool addPoint(double square, std::uint32_t other)
        {
            if (other == m_town
                || quadrantOf(m_cloud.points[m_town], m_cloud.points[other]) != m_quadrant)
                return true;
            if (full() && square >= m_found.back().first)
                return true;
            if (full())
                m_found.pop_back();
            const std::pair<double, std::uint32_t> found { square, other };
            m_found.insert(std::upper_bound(m_found.begin(), m_found.end(), found), found);
            return true;
        }
        const std::vector<std::pair<double, std::uint32_t>>& found() const { return m_found; }

    private:
        const PointCloud<2>& m_cloud;
        std::uint32_t m_town;
        int m_quadrant;
        std::size_t m_capacity;
        std::vector<std::pair<double, std::uint32_t>> m_found;
    };

    // Each town's nearest towns of each quadrant around it, `width` / 5 of each (at least
    // one), the nearest of all filling the rest: on a table of clusters a cluster's edge towns
    // then propose the towns of the next cluster, not only more of their own.
    void addQuadrantNeighbours(const TDynamicMasNN& distances, const PointCloud<2>& cloud,
        int width, std::vector<std::uint32_t>& towns, std::vector<std::int32_t>& lengths)
    {
        using Tree = nanoflann::KDTreeSingleIndexAdaptor<
            nanoflann::L2_Simple_Adaptor<double, PointCloud<2>>, PointCloud<2>, 2, std::uint32_t>;
        const Tree tree(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(16));
        const auto w = static_cast<std::size_t>(width);
        const std::size_t perQuadrant = std::max<std::size_t>(1, w / 5);
        std::vector<std::pair<std::int32_t, std::uint32_t>> chosen;
        for (std::size_t town = 0; town < cloud.points.size(); ++town) {
            chosen.clear();
            const auto take = [&](std::uint32_t other) {
                for (const auto& [distance, taken] : chosen)
                    if (taken == other)
                        return;
                chosen.emplace_back(
                    distances.at(static_cast<int>(town), static_cast<int>(other)), other);
            };
            for (int quadrant = 0; quadrant < 4; ++quadrant) {
                QuadrantNearest nearest(
                    cloud, static_cast<std::uint32_t>(town), quadrant, perQuadrant);
                tree.findNeighbors(nearest, cloud.points[town].data(), nanoflann::SearchParams());
                for (const auto& [square, other] : nearest.found())
                    take(other);
            }
            // The nearest of all, nearest first, until the list is full.
            for (std::size_t k = 0; k < w && chosen.size() < w; ++k)
                take(towns[town * w + k]);
            std::sort(chosen.begin(), chosen.end());
            for (std::size_t k = 0; k < w; ++k) {
                lengths[town * w + k] = chosen[k].first;
                towns[town * w + k] = chosen[k].second;
            }
        }
    }

    void fillFromPoints(const TDynamicMasNN& distances, int width, bool quadrants,
        std::vector<std::uint32_t>& towns, std::vector<std::int32_t>& lengths)
    {
        const std::span<const TownPoint> points = distances.points();
        if (distances.rule() == EdgeWeightType::Geo) {
            PointCloud<3> cloud;
            cloud.points.reserve(points.size());
            for (const TownPoint& point : points) {
                const double latitude = geoRadians(point.x);
                const double longitude = geoRadians(point.y);
                cloud.points.push_back({ std::cos(latitude) * std::cos(longitude),
                    std::cos(latitude) * std::sin(longitude), std::sin(latitude) });
            }
            fillFromTree(distances, cloud, width, towns, lengths);
            return;
        }
        PointCloud<2> cloud;
        cloud.points.reserve(points.size());
        for (const TownPoint& point : points)
            cloud.points.push_back({ point.x, point.y });
        fillFromTree(distances, cloud, width, towns, lengths);
        if (quadrants)
            addQuadrantNeighbours(distances, cloud, width, towns, lengths);
    }

} // namespace

NeighbourLists::NeighbourLists(
    const TDynamicMasNN& distances, int width, Direction direction, Candidates candidates)
{
    const int townCount = distances.townCount();
    m_width = std::clamp(width, 0, std::max(townCount - 1, 0));
    if (m_width == 0)
        return;
    const auto n = static_cast<std::size_t>(townCount);
    const auto w = static_cast<std::size_t>(m_width);
    m_towns.resize(n * w);
    m_distances.resize(n * w);
    // Distances by a rule read the same both ways: one tree serves both directions.
    if (distances.isComputed()) {
        fillFromPoints(
            distances, m_width, candidates == Candidates::Quadrants, m_towns, m_distances);
        return;
    }
    std::vector<ListFill> lists(n);
    for (std::size_t town = 0; town < n; ++town)
        lists[town] = { m_distances.data() + town * w, m_towns.data() + town * w, 0 };

    // Both directions read the table row by row; the incoming lists take each row's cells as
    // offers to the column's town, so no column is walked with a stride.
    for (std::size_t from = 0; from < n; ++from) {
        const std::span<const std::int32_t> row = distances.row(static_cast<int>(from));
        for (std::size_t to = 0; to < n; ++to) {
            if (to == from)
                continue;
            ListFill& list = direction == Direction::Outgoing ? lists[from] : lists[to];
            const auto other
                = static_cast<std::uint32_t>(direction == Direction::Outgoing ? to : from);
            if (list.count < m_width || row[to] < list.distance[m_width - 1])
                offer(list, m_width, row[to], other);
        }
    }
}

bool IsSymmetric(const TDynamicMasNN& distances)
{
    // Every rule of coordinates measures both ways alike.
    if (distances.isComputed())
        return true;
    // Square tiles keep both the rows and the transposed reads in the cache.
    constexpr int tile = 64;
    const int n = distances.townCount();
    for (int rowStart = 0; rowStart < n; rowStart += tile) {
        for (int columnStart = rowStart; columnStart < n; columnStart += tile) {
            const int rowEnd = std::min(rowStart + tile, n);
            const int columnEnd = std::min(columnStart + tile, n);
            for (int from = rowStart; from < rowEnd; ++from)
                for (int to = std::max(columnStart, from + 1); to < columnEnd; ++to)
                    if (distances.at(from, to) != distances.at(to, from))
                        return false;
        }
    }
    return true;
}

} // namespace UZadacha
