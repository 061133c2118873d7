#include "TourConstruction.h"

#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>

namespace UZadacha {

namespace {

    // Candidate edges per town for the greedy tour.
    constexpr int greedyNeighbours = 10;
    constexpr std::size_t townsPerReport = 1024;

    // Asks the progress sink, if any, every `townsPerReport` towns whether to go on.
    class PlacementReport {
    public:
        PlacementReport(SearchProgress* progress, std::size_t townCount)
            : m_progress(progress)
            , m_steps(progress != nullptr && progress->wantsSteps())
            , m_townCount(townCount)
        {
            if (m_progress)
                m_progress->begin(townCount);
        }

        bool wantsSteps() const { return m_steps; }

        // A step: `town` (zero-based) joined the partial tour `path` (zero-based, in order),
        // measured open, or closed for the insertion's tour. False once the sink asked to stop.
        bool townAdded(const TDynamicMasNN& distances, const std::vector<std::uint32_t>& path,
            std::uint32_t town, bool closed)
        {
            m_path.clear();
            for (const std::uint32_t each : path)
                m_path.push_back(static_cast<std::int32_t>(each + 1));
            m_towns.assign(1, static_cast<std::int32_t>(town + 1));
            StepEvent event;
            event.kind = StepKind::TownAdded;
            event.path = m_path;
            event.closed = closed;
            event.towns = m_towns;
            event.length = closed ? TourLength(m_path, distances) : pathLength(distances);
            return step(event, path.size() - 1);
        }

        // A step of the greedy tour: the edge `from` – `to` (zero-based) is taken, its length
        // `distance`.
        bool edgeAdded(std::uint32_t from, std::uint32_t to, std::int32_t distance)
        {
            m_edges.push_back(static_cast<std::int32_t>(from + 1));
            m_edges.push_back(static_cast<std::int32_t>(to + 1));
            m_towns = { static_cast<std::int32_t>(from + 1), static_cast<std::int32_t>(to + 1) };
            m_edgesLength += distance;
            StepEvent event;
            event.kind = StepKind::EdgeAdded;
            event.closed = false;
            event.towns = m_towns;
            event.edges = m_edges;
            event.length = m_edgesLength;
            return step(event, m_edges.size() / 2);
        }

        // False once the sink asked to stop.
        bool placed(std::size_t placedTowns)
        {
            if (!m_progress || placedTowns % townsPerReport != 0)
                return true;
            if (!m_progress->advance(placedTowns))
                m_stopped = true;
            return !m_stopped;
        }
        bool stopped() const { return m_stopped; }

    private:
        bool step(StepEvent& event, std::size_t number)
        {
            event.number = number;
            event.total = m_townCount - 1;
            if (!m_progress->step(event))
                m_stopped = true;
            return !m_stopped;
        }

        TourLengthValue pathLength(const TDynamicMasNN& distances) const
        {
            TourLengthValue length = 0;
            for (std::size_t k = 1; k < m_path.size(); ++k)
                length += distances.at(m_path[k - 1] - 1, m_path[k] - 1);
            return length;
        }

        SearchProgress* m_progress;
        const bool m_steps;
        const std::size_t m_townCount;
        bool m_stopped = false;
        // The last step's towns, from 1, for the event's spans.
        TDynamicMasN m_path;
        TDynamicMasN m_towns;
        TDynamicMasN m_edges;
        TourLengthValue m_edgesLength = 0;
    };

    std::size_t sizeOf(const TDynamicMasNN& distances)
    {
        return static_cast<std::size_t>(std::max(distances.townCount(), 0));
    }

    // Zero-based towns in order to town numbers, then the towns missing from it in number order.
    TDynamicMasN completedTour(const std::vector<std::uint32_t>& order, std::size_t townCount)
    {
        TDynamicMasN tour;
        tour.reserve(townCount);
        std::vector<char> seen(townCount, 0);
        for (const std::uint32_t town : order) {
            tour.push_back(static_cast<std::int32_t>(town + 1));
            seen[town] = 1;
        }
        for (std::size_t town = 0; town < townCount; ++town)
            if (!seen[town])
                tour.push_back(static_cast<std::int32_t>(town + 1));
        return tour;
    }

    // From the zero-based town `start`.
    std::vector<std::uint32_t> nearestNeighbourOrderFrom(
        const TDynamicMasNN& distances, PlacementReport& report, std::uint32_t start)
    {
        const std::size_t n = sizeOf(distances);
        std::vector<std::uint32_t> order;
        if (n == 0)
            return order;
        order.reserve(n);
        // The towns still to visit, kept dense so each step scans only them, with each one's
        // place among them.
        std::vector<std::uint32_t> unvisited(n);
        std::iota(unvisited.begin(), unvisited.end(), 0u);
        std::vector<std::uint32_t> slot(n);
        std::iota(slot.begin(), slot.end(), 0u);
        std::vector<char> visited(n, 0);
        const auto visit = [&](std::uint32_t town) {
            const std::uint32_t moved = unvisited.back();
            unvisited[slot[town]] = moved;
            slot[moved] = slot[town];
            unvisited.pop_back();
            visited[town] = 1;
        };
        visit(start);
        // On a table from coordinates the nearest towns come from the tree: the first of them
        // not yet visited is the nearest of all, ties to the lower number, as the scan finds it;
        // only a town whose nearest are all visited scans the rest.
        const NeighbourLists nearest = distances.isComputed()
            ? NeighbourLists(distances, greedyNeighbours, NeighbourLists::Direction::Outgoing)
            : NeighbourLists();
        std::uint32_t here = start;
        order.push_back(here);
        while (!unvisited.empty()) {
            std::optional<std::uint32_t> next;
            if (nearest.width() > 0)
                for (const std::uint32_t town : nearest.of(here))
                    if (!visited[town]) {
                        next = town;
                        break;
                    }
            if (!next) {
                // Read where needed, so a table from coordinates is never filled in.
                const auto row
                    = [&table = distances, from = static_cast<int>(here)](
                          std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
                std::uint32_t bestTown = unvisited[0];
                std::int32_t bestDistance = row(bestTown);
                for (std::size_t k = 1; k < unvisited.size(); ++k) {
                    const std::uint32_t town = unvisited[k];
                    const std::int32_t distance = row(town);
                    if (distance < bestDistance || (distance == bestDistance && town < bestTown)) {
                        bestTown = town;
                        bestDistance = distance;
                    }
                }
                next = bestTown;
            }
            here = *next;
            visit(here);
            order.push_back(here);
            if (report.wantsSteps() && !report.townAdded(distances, order, here, false))
                break;
            if (!report.placed(order.size()))
                break;
        }
        return order;
    }

    std::vector<std::uint32_t> nearestNeighbourOrder(
        const TDynamicMasNN& distances, PlacementReport& report)
    {
        return nearestNeighbourOrderFrom(distances, report, 0);
    }

    // Disjoint sets over the towns: which path a town's end belongs to.
    class PathSets {
    public:
        explicit PathSets(std::size_t count)
            : m_parent(count)
        {
            std::iota(m_parent.begin(), m_parent.end(), 0u);
        }
        std::uint32_t find(std::uint32_t town)
        {
            while (m_parent[town] != town) {
                m_parent[town] = m_parent[m_parent[town]];
                town = m_parent[town];
            }
            return town;
        }
        // False when both are already in one set.
        bool join(std::uint32_t a, std::uint32_t b)
        {
            a = find(a);
            b = find(b);
            if (a == b)
                return false;
            m_parent[a] = b;
            return true;
        }

    private:
        std::vector<std::uint32_t> m_parent;
    };

    constexpr std::uint32_t noTown = std::numeric_limits<std::uint32_t>::max();

    struct Arc {
        std::int32_t distance;
        std::uint32_t from;
        std::uint32_t to;
        bool operator<(const Arc& other) const
        {
            if (distance != other.distance)
                return distance < other.distance;
            if (from != other.from)
                return from < other.from;
            return to < other.to;
        }
    };

    // The greedy matching over every pair of towns: the shortest pair next (ties to the lower
    // towns) that keeps each town at two edges at most, or one arc out and one in, and closes
    // no cycle. Each town keeps its nearest towns in that order and offers the first that still
    // fits; a town that spent its list scans the towns still free for more, so no pair is ever
    // passed over, and the pairs join every town into one path.
    class GreedyMatching {
    public:
        GreedyMatching(const TDynamicMasNN& distances, bool edges)
            : m_distances(distances)
            , m_edges(edges)
            , m_townCount(sizeOf(distances))
            , m_paths(m_townCount)
            , m_out(m_townCount, 0)
            , m_in(m_townCount, 0)
            , m_candidates(m_townCount)
            , m_next(m_townCount, 0)
        {
            const NeighbourLists near(
                distances, greedyNeighbours, NeighbourLists::Direction::Outgoing);
            for (std::size_t town = 0; town < m_townCount; ++town) {
                m_candidates[town].assign(near.of(town).begin(), near.of(town).end());
                offer(static_cast<std::uint32_t>(town));
            }
        }

        // The next pair of the matching; false once the towns form one path.
        bool next(Arc& arc)
        {
            while (!m_offers.empty()) {
                const Offer offered = m_offers.top();
                m_offers.pop();
                const bool joins = fits(offered.arc.from, offered.arc.to);
                if (joins) {
                    ++m_out[offered.arc.from];
                    ++m_in[offered.arc.to];
                    m_paths.join(offered.arc.from, offered.arc.to);
                    arc = offered.arc;
                }
                offer(offered.town);
                if (joins)
                    return true;
            }
            return false;
        }

    private:
        // A town's first pair that still fits, as the arc or the edge (from its lower town).
        struct Offer {
            Arc arc;
            std::uint32_t town;
            bool operator<(const Offer& other) const { return other.arc < arc; }
        };

        // Whether the pair may join: an edge at two towns of degree below two, an arc from a
        // town with no way out to one with no way in; never two towns of one path.
        bool fits(std::uint32_t from, std::uint32_t to)
        {
            if (from == to)
                return false;
            const bool free = m_edges ? m_out[from] + m_in[from] < 2 && m_out[to] + m_in[to] < 2
                                      : m_out[from] == 0 && m_in[to] == 0;
            return free && m_paths.find(from) != m_paths.find(to);
        }
        bool canTakeMore(std::uint32_t town) const
        {
            return m_edges ? m_out[town] + m_in[town] < 2 : m_out[town] == 0;
        }

        // Puts the town's first pair that still fits among the offers, widening its list from
        // the whole table once it is spent.
        void offer(std::uint32_t town)
        {
            if (!canTakeMore(town))
                return;
            std::vector<std::uint32_t>& candidates = m_candidates[town];
            std::size_t& next = m_next[town];
            for (;;) {
                while (next < candidates.size() && !fits(town, candidates[next]))
                    ++next;
                if (next < candidates.size())
                    break;
                if (!widen(town))
                    return;
            }
            const std::uint32_t other = candidates[next];
            const std::int32_t distance
                = m_distances.at(static_cast<int>(town), static_cast<int>(other));
            // An edge is put as from its lower town, so that ties fall as over every pair.
            const bool turned = m_edges && other < town;
            m_offers.push({ { distance, turned ? other : town, turned ? town : other }, town });
        }

        // The next nearest towns the town may still join, twice as many as before; false when
        // there are none (the towns are one path).
        bool widen(std::uint32_t town)
        {
            std::vector<std::uint32_t>& candidates = m_candidates[town];
            const std::size_t width
                = std::max<std::size_t>(2 * candidates.size(), greedyNeighbours);
            m_next[town] = 0;
            // Gathered apart, so each town's list keeps room for its width alone.
            m_fitting.clear();
            for (std::uint32_t other = 0; other < m_townCount; ++other)
                if (fits(town, other))
                    m_fitting.push_back(other);
            // Read where needed, so a table from coordinates is never filled in.
            const auto row = [&table = m_distances, from = static_cast<int>(town)](
                                 std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
            const auto nearer = [&](std::uint32_t a, std::uint32_t b) {
                const std::int32_t toA = row(a);
                const std::int32_t toB = row(b);
                return toA != toB ? toA < toB : a < b;
            };
            const std::size_t kept = std::min(width, m_fitting.size());
            std::partial_sort(m_fitting.begin(),
                m_fitting.begin() + static_cast<std::ptrdiff_t>(kept), m_fitting.end(), nearer);
            candidates.assign(
                m_fitting.begin(), m_fitting.begin() + static_cast<std::ptrdiff_t>(kept));
            return !candidates.empty();
        }

        const TDynamicMasNN& m_distances;
        const bool m_edges;
        const std::size_t m_townCount;
        PathSets m_paths;
        // Arcs out of and into each town; an edge counts once at each of its towns.
        std::vector<int> m_out;
        std::vector<int> m_in;
        std::vector<std::vector<std::uint32_t>> m_candidates;
        std::vector<std::size_t> m_next;
        std::vector<std::uint32_t> m_fitting;
        // The shortest offer on top.
        std::priority_queue<Offer> m_offers;
    };

    // Greedy arcs on an asymmetric table: next[t] and previous[t], noTown where still free.
    std::vector<std::uint32_t> greedyArcs(const TDynamicMasNN& distances, PlacementReport& report)
    {
        const std::size_t n = sizeOf(distances);
        std::vector<std::uint32_t> next(n, noTown);
        std::vector<std::uint32_t> previous(n, noTown);
        PathSets paths(n);
        GreedyMatching matching(distances, false);
        std::size_t joined = 0;
        Arc arc {};
        while (joined + 1 < n && matching.next(arc)) {
            paths.join(arc.from, arc.to);
            next[arc.from] = arc.to;
            previous[arc.to] = arc.from;
            if (report.wantsSteps() && !report.edgeAdded(arc.from, arc.to, arc.distance))
                break;
            if (!report.placed(++joined))
                break;
        }
        // One path, or, when stopped, the paths left, from their first towns; then each path's
        // end goes on to the nearest first town of a path not yet taken.
        std::vector<std::uint32_t> heads;
        for (std::size_t town = 0; town < n; ++town)
            if (previous[town] == noTown)
                heads.push_back(static_cast<std::uint32_t>(town));
        std::vector<std::uint32_t> order;
        order.reserve(n);
        const auto walk = [&](std::uint32_t town) {
            for (; town != noTown; town = next[town])
                order.push_back(town);
        };
        // Begin with the path through town 1.
        const std::uint32_t first = *std::find_if(heads.begin(), heads.end(),
            [&](std::uint32_t head) { return paths.find(head) == paths.find(0); });
        heads.erase(std::find(heads.begin(), heads.end(), first));
        walk(first);
        while (!heads.empty()) {
            // Read where needed, so a table from coordinates is never filled in.
            const auto row = [&table = distances, from = static_cast<int>(order.back())](
                                 std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
            std::size_t best = 0;
            for (std::size_t k = 1; k < heads.size(); ++k)
                if (row(heads[k]) < row(heads[best])
                    || (row(heads[k]) == row(heads[best]) && heads[k] < heads[best]))
                    best = k;
            const std::uint32_t head = heads[best];
            heads[best] = heads.back();
            heads.pop_back();
            walk(head);
        }
        return order;
    }

    // Greedy edges on a symmetric table: each town's two links, noTown where free.
    std::vector<std::uint32_t> greedyEdges(const TDynamicMasNN& distances, PlacementReport& report)
    {
        const std::size_t n = sizeOf(distances);
        std::vector<std::uint32_t> links(2 * n, noTown);
        const auto degree = [&](std::uint32_t town) {
            return (links[2 * town] != noTown ? 1 : 0) + (links[2 * town + 1] != noTown ? 1 : 0);
        };
        const auto link = [&](std::uint32_t a, std::uint32_t b) {
            links[2 * a + (links[2 * a] == noTown ? 0 : 1)] = b;
        };
        PathSets paths(n);
        GreedyMatching matching(distances, true);
        std::size_t joined = 0;
        Arc arc {};
        while (joined + 1 < n && matching.next(arc)) {
            paths.join(arc.from, arc.to);
            link(arc.from, arc.to);
            link(arc.to, arc.from);
            if (report.wantsSteps() && !report.edgeAdded(arc.from, arc.to, arc.distance))
                break;
            if (!report.placed(++joined))
                break;
        }
        // Paths by their ends: a lone town is a path whose two ends are the same town.
        struct Path {
            std::uint32_t end;
            std::uint32_t otherEnd;
        };
        std::vector<char> walked(n, 0);
        std::vector<Path> pathsLeft;
        const auto otherEndOf = [&](std::uint32_t end) {
            std::uint32_t before = noTown;
            std::uint32_t town = end;
            while (true) {
                walked[town] = 1;
                const std::uint32_t a = links[2 * town];
                const std::uint32_t b = links[2 * town + 1];
                const std::uint32_t onward = a != before ? a : b;
                if (onward == noTown || onward == before)
                    return town;
                before = town;
                town = onward;
            }
        };
        for (std::size_t town = 0; town < n; ++town)
            if (!walked[town] && degree(static_cast<std::uint32_t>(town)) < 2)
                pathsLeft.push_back({ static_cast<std::uint32_t>(town),
                    otherEndOf(static_cast<std::uint32_t>(town)) });
        std::vector<std::uint32_t> order;
        order.reserve(n);
        const auto walkFrom = [&](std::uint32_t town) {
            std::uint32_t before = noTown;
            while (town != noTown) {
                order.push_back(town);
                const std::uint32_t a = links[2 * town];
                const std::uint32_t b = links[2 * town + 1];
                const std::uint32_t onward = a != before ? a : b;
                if (onward == before)
                    break;
                before = town;
                town = onward;
            }
        };
        const auto first = std::find_if(pathsLeft.begin(), pathsLeft.end(),
            [&](const Path& path) { return paths.find(path.end) == paths.find(0); });
        walkFrom(first->end);
        *first = pathsLeft.back();
        pathsLeft.pop_back();
        while (!pathsLeft.empty()) {
            // Read where needed, so a table from coordinates is never filled in.
            const auto row = [&table = distances, from = static_cast<int>(order.back())](
                                 std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
            std::size_t best = 0;
            bool fromOtherEnd = false;
            std::int32_t bestDistance = std::numeric_limits<std::int32_t>::max();
            for (std::size_t k = 0; k < pathsLeft.size(); ++k) {
                for (const bool other : { false, true }) {
                    const std::uint32_t end = other ? pathsLeft[k].otherEnd : pathsLeft[k].end;
                    if (row(end) < bestDistance) {
                        bestDistance = row(end);
                        best = k;
                        fromOtherEnd = other;
                    }
                }
            }
            walkFrom(fromOtherEnd ? pathsLeft[best].otherEnd : pathsLeft[best].end);
            pathsLeft[best] = pathsLeft.back();
            pathsLeft.pop_back();
        }
        return order;
    }

    std::vector<std::uint32_t> greedyOrder(const TDynamicMasNN& distances, PlacementReport& report)
    {
        if (sizeOf(distances) < 2)
            return std::vector<std::uint32_t>(sizeOf(distances), 0);
        return IsSymmetric(distances) ? greedyEdges(distances, report)
                                      : greedyArcs(distances, report);
    }

    std::vector<std::uint32_t> farthestInsertionOrder(
        const TDynamicMasNN& distances, PlacementReport& report)
    {
        const std::size_t n = sizeOf(distances);
        std::vector<std::uint32_t> tour;
        if (n == 0)
            return tour;
        const bool symmetric = IsSymmetric(distances);
        tour.reserve(n);
        tour.push_back(0);
        // edge[k]: the length from tour[k] to the town after it.
        std::vector<TourLengthValue> edge;
        edge.reserve(n);
        edge.push_back(0);
        // Each town outside the tour with its distance to the nearest town in it.
        std::vector<std::uint32_t> outside(n - 1);
        std::iota(outside.begin(), outside.end(), 1u);
        std::vector<std::int32_t> toTour(n);
        std::vector<std::int32_t> column(n);
        const auto readColumn = [&](std::uint32_t town) {
            for (std::size_t from = 0; from < n; ++from)
                column[from] = distances.at(static_cast<int>(from), static_cast<int>(town));
        };
        const auto nearer = [&](std::uint32_t added) {
            // Read where needed, so a table from coordinates is never filled in.
            const auto row = [&table = distances, from = static_cast<int>(added)](
                                 std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
            if (!symmetric)
                readColumn(added);
            for (const std::uint32_t town : outside) {
                const std::int32_t both = symmetric ? row(town) : std::min(row(town), column[town]);
                toTour[town] = std::min(toTour[town], both);
            }
        };
        std::fill(toTour.begin(), toTour.end(), std::numeric_limits<std::int32_t>::max());
        nearer(0);
        while (!outside.empty()) {
            std::size_t farthest = 0;
            for (std::size_t k = 1; k < outside.size(); ++k) {
                const std::uint32_t town = outside[k];
                const std::uint32_t best = outside[farthest];
                if (toTour[town] > toTour[best] || (toTour[town] == toTour[best] && town < best))
                    farthest = k;
            }
            const std::uint32_t town = outside[farthest];
            outside[farthest] = outside.back();
            outside.pop_back();

            // Into the edge it lengthens least: row `town` holds the way out of it, the column
            // the way in (the same row on a symmetric table).
            // Read where needed, so a table from coordinates is never filled in.
            const auto row = [&table = distances, from = static_cast<int>(town)](
                                 std::uint32_t to) { return table.at(from, static_cast<int>(to)); };
            if (!symmetric)
                readColumn(town);
            const auto in
                = [&](std::uint32_t other) { return symmetric ? row(other) : column[other]; };
            std::size_t place = 0;
            TourLengthValue cheapest = std::numeric_limits<TourLengthValue>::max();
            const std::size_t size = tour.size();
            // Each town's way in is the way out of the edge before it, read once.
            TourLengthValue wayIn = in(tour[0]);
            for (std::size_t k = 0; k < size; ++k) {
                const std::uint32_t after = tour[k + 1 < size ? k + 1 : 0];
                const TourLengthValue wayOut = row(after);
                const TourLengthValue added = wayIn + wayOut - edge[k];
                if (added < cheapest) {
                    cheapest = added;
                    place = k;
                }
                wayIn = symmetric ? wayOut : TourLengthValue { in(after) };
            }
            const std::uint32_t after = tour[place + 1 < size ? place + 1 : 0];
            edge[place] = in(tour[place]);
            tour.insert(tour.begin() + static_cast<std::ptrdiff_t>(place) + 1, town);
            edge.insert(edge.begin() + static_cast<std::ptrdiff_t>(place) + 1, row(after));
            if (report.wantsSteps() && !report.townAdded(distances, tour, town, true))
                break;
            if (!report.placed(tour.size()))
                break;
            nearer(town);
        }
        return tour;
    }

    template <typename Order>
    SearchResult solveBy(const TDynamicMasNN& distances, SearchProgress& progress, Order order)
    {
        if (distances.townCount() < 2)
            throw TooFewTownsError(distances.townCount());
        PlacementReport report(&progress, sizeOf(distances));
        SearchResult result
            = TourResult(completedTour(order(distances, report), sizeOf(distances)), distances);
        result.stopped = report.stopped();
        if (!result.stopped)
            progress.improved(result.bestLength, result.bestTour);
        return result;
    }

    template <typename Order> TDynamicMasN tourBy(const TDynamicMasNN& distances, Order order)
    {
        PlacementReport report(nullptr, 0);
        return completedTour(order(distances, report), sizeOf(distances));
    }

} // namespace

TDynamicMasN NearestNeighbourTour(const TDynamicMasNN& distances)
{
    return tourBy(distances, nearestNeighbourOrder);
}

TDynamicMasN NearestNeighbourTourFrom(const TDynamicMasNN& distances, int start)
{
    PlacementReport report(nullptr, 0);
    return completedTour(
        nearestNeighbourOrderFrom(distances, report, static_cast<std::uint32_t>(start)),
        sizeOf(distances));
}

TDynamicMasN GreedyTour(const TDynamicMasNN& distances)
{
    return TourResult(tourBy(distances, greedyOrder), distances).bestTour;
}

TDynamicMasN FarthestInsertionTour(const TDynamicMasNN& distances)
{
    return tourBy(distances, farthestInsertionOrder);
}

SearchResult TourResult(TDynamicMasN tour, const TDynamicMasNN& distances)
{
    const auto one = std::find(tour.begin(), tour.end(), 1);
    if (one != tour.end())
        std::rotate(tour.begin(), one, tour.end());
    SearchResult result;
    result.bestLength = TourLength(tour, distances);
    result.bestTour = std::move(tour);
    return result;
}

SearchResult SolveNearestNeighbour(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveBy(distances, progress, nearestNeighbourOrder);
}

SearchResult SolveGreedy(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveBy(distances, progress, greedyOrder);
}

SearchResult SolveFarthestInsertion(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveBy(distances, progress, farthestInsertionOrder);
}

} // namespace UZadacha
