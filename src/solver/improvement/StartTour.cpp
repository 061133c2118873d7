/*
 * Builds the start tour for local search. Up to 12000 towns, and on any asymmetric table, it uses
 * GreedyTour; above that it runs a greedy edge matching only over each town's nearest towns. The
 * matching grows paths in Paths, with a union-find over roots so that no edge closes a cycle. On a
 * table with coordinates, the remaining path ends are then matched among themselves round by
 * round, and the width doubles when a round joins none. joinPaths finally chains the paths, each
 * far end to the nearest free end, and returns the tour from town 1.
 */
#include "StartTour.h"

#include "solver/common/NeighbourLists.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <numeric>
#include <tuple>
#include <vector>

namespace UZadacha {

namespace {

    // Past this many towns a symmetric table starts from the candidates' matching.
    constexpr int largestExactGreedy = 12000;
    // Each town offers its 10 nearest towns as edges to the matching.
    constexpr int candidateWidth = 10;
    // Marks an empty link slot.
    constexpr std::uint32_t noTown = std::numeric_limits<std::uint32_t>::max();

    struct Paths {
        std::vector<std::array<std::uint32_t, 2>> links;
        std::vector<int> degree;

        explicit Paths(std::size_t count)
            : links(count, { noTown, noTown })
            , degree(count, 0)
        {
        }
        // Fills the next free slot at each end; the only caller links towns whose degrees are both
        // below 2.
        void link(std::uint32_t a, std::uint32_t b)
        {
            links[a][static_cast<std::size_t>(degree[a]++)] = b;
            links[b][static_cast<std::size_t>(degree[b]++)] = a;
        }
        // Walks the path from its end `from`, appending its towns; gives its other end.
        std::uint32_t walk(std::uint32_t from, std::vector<std::uint32_t>& order) const
        {
            std::uint32_t before = noTown;
            std::uint32_t town = from;
            for (;;) {
                order.push_back(town);
                const std::uint32_t next
                    = links[town][0] != before ? links[town][0] : links[town][1];
                // The far end is reached when there is no other link, or when a town of degree 1
                // is entered from its one neighbour. A town of degree 0 has both slots empty and
                // returns at once as a path of one town.
                if (next == noTown || (degree[town] == 1 && before != noTown))
                    return town;
                before = town;
                town = next;
            }
        }
    };

    std::uint32_t findRoot(std::vector<std::uint32_t>& roots, std::uint32_t town)
    {
        // Path halving: each step points the town at its grandparent, which shortens later
        // searches.
        while (roots[town] != town) {
            roots[town] = roots[roots[town]];
            town = roots[town];
        }
        return town;
    }

    // The greedy matching of the edges from each of `towns` to its `width` nearest of them
    // (by `table`, whose town k is towns[k]), added to `paths`; gives how many joined.
    std::size_t matchNearest(const TDynamicMasNN& table, const std::vector<std::uint32_t>& towns,
        int width, Paths& paths, std::vector<std::uint32_t>& roots)
    {
        const NeighbourLists lists(table, width, NeighbourLists::Direction::Outgoing);
        std::vector<std::tuple<std::int32_t, std::uint32_t, std::uint32_t>> edges;
        edges.reserve(towns.size() * static_cast<std::size_t>(lists.width()));
        for (std::size_t k = 0; k < towns.size(); ++k)
            for (std::size_t j = 0; j < lists.of(k).size(); ++j) {
                // The lists number towns by their place k in towns, so each one is mapped back
                // through towns[] to its real number.
                const std::uint32_t a = towns[k];
                const std::uint32_t b = towns[lists.of(k)[j]];
                // The edge is stored as (length, smaller, larger), so a pair listed from both ends
                // becomes one edge after sort and unique when both lengths agree, and ties break
                // by town numbers.
                edges.emplace_back(lists.distancesOf(k)[j], std::min(a, b), std::max(a, b));
            }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        std::size_t joined = 0;
        for (const auto& [length, a, b] : edges)
            if (paths.degree[a] < 2 && paths.degree[b] < 2
                && findRoot(roots, a) != findRoot(roots, b)) {
                roots[findRoot(roots, a)] = findRoot(roots, b);
                paths.link(a, b);
                ++joined;
            }
        return joined;
    }

    // The paths joined into a tour from town 0's path on, each path's far end to the nearest
    // end of a path not yet taken; from town 1.
    TDynamicMasN joinPaths(const TDynamicMasNN& distances, const Paths& paths)
    {
        const std::size_t count = paths.degree.size();
        std::vector<std::uint32_t> ends;
        // Towns of degree 0 appear here once, although they are both ends of their path.
        for (std::uint32_t town = 0; town < count; ++town)
            if (paths.degree[town] < 2)
                ends.push_back(town);
        std::vector<char> taken(count, 0);
        std::vector<std::uint32_t> order;
        order.reserve(count);
        // ends is in ascending order, so the first path is entered at the smallest-numbered end.
        std::uint32_t from = ends.empty() ? 0 : ends.front();
        while (order.size() < count) {
            const std::size_t first = order.size();
            const std::uint32_t end = paths.walk(from, order);
            for (std::size_t k = first; k < order.size(); ++k)
                taken[order[k]] = 1;
            // Both ends of the walked path leave the list, so no path is entered twice.
            std::erase_if(ends, [&](std::uint32_t town) { return taken[town] != 0; });
            if (ends.empty())
                break;
            // The next path is entered at the free end nearest to where the last one finished,
            // with ties going to the smaller number; walking from it reaches that path's other
            // end.
            from = *std::min_element(
                ends.begin(), ends.end(), [&](std::uint32_t a, std::uint32_t b) {
                    const auto toA = distances.at(static_cast<int>(end), static_cast<int>(a));
                    const auto toB = distances.at(static_cast<int>(end), static_cast<int>(b));
                    return toA != toB ? toA < toB : a < b;
                });
        }
        TDynamicMasN tour(order.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            tour[k] = static_cast<std::int32_t>(order[k] + 1);
        // The tour is rotated so that town 1 comes first.
        std::rotate(tour.begin(), std::find(tour.begin(), tour.end(), 1), tour.end());
        return tour;
    }

} // namespace

TDynamicMasN CandidateGreedyTour(const TDynamicMasNN& distances, int width)
{
    const auto count = static_cast<std::uint32_t>(std::max(distances.townCount(), 0));
    Paths paths(count);
    std::vector<std::uint32_t> roots(count);
    std::iota(roots.begin(), roots.end(), 0u);
    std::vector<std::uint32_t> everyTown(count);
    std::iota(everyTown.begin(), everyTown.end(), 0u);
    matchNearest(distances, everyTown, width, paths, roots);
    // Then the free ends among themselves, each end's nearest ends, round by round, as the
    // exact matching would go on; a table without coordinates joins them end to nearest end.
    for (int endWidth = width; distances.isComputed();) {
        std::vector<std::uint32_t> ends;
        for (std::uint32_t town = 0; town < count; ++town)
            if (paths.degree[town] < 2)
                ends.push_back(town);
        // With at most two ends left, joinPaths finishes the tour.
        if (ends.size() <= 2)
            break;
        auto points = std::make_shared<std::vector<TownPoint>>();
        points->reserve(ends.size());
        for (const std::uint32_t town : ends)
            points->push_back(distances.points()[town]);
        // This table holds the ends only, under the same rule, so its town k is ends[k], as
        // matchNearest expects.
        const TDynamicMasNN endTable(distances.rule(), std::move(points));
        // A round that joins something is repeated at the same width, and one that joins nothing
        // doubles it. Once a width at least the number of ends joins nothing, the loop stops: with
        // 35 ends that happens after trying 10, 20 and 40.
        if (matchNearest(endTable, ends, endWidth, paths, roots) == 0) {
            if (static_cast<std::size_t>(endWidth) >= ends.size())
                break;
            endWidth *= 2;
        }
    }
    return joinPaths(distances, paths);
}

TDynamicMasN StartTour(const TDynamicMasNN& distances)
{
    // The exact greedy is used for every asymmetric table, because the candidate matching treats
    // each edge as undirected.
    if (distances.townCount() <= largestExactGreedy || !IsSymmetric(distances))
        return GreedyTour(distances);
    return CandidateGreedyTour(distances, candidateWidth);
}

} // namespace UZadacha
