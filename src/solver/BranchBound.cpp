#include "BranchBound.h"

#include "AssignmentBranchBound.h"
#include "CellText.h"
#include "HeuristicTour.h"
#include "NeighbourLists.h"
#include "OneTreeBranchBound.h"
#include "SolverErrors.h"
#include "TownSets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <span>
#include <vector>

namespace UZadacha {

namespace {

    // Nodes between two looks at the progress sink.
    constexpr std::uint64_t nodesPerReport = 1u << 12;
    // Progress counts the branches at this depth (the towns at positions 2 and 3).
    constexpr int reportedDepth = 2;
    // Rows of the first relaxation between two looks at the progress sink.
    constexpr int rootRowsPerReport = 32;

    // The assignment relaxation of the rest of a tour: standing at `current` with the set R of
    // towns still to visit, each of current and R picks a successor among R and town 1, no town
    // its own, and current not town 1 while R is not empty. Every way to finish the tour is such
    // an assignment, so the cheapest assignment bounds them from below, whatever the signs.
    //
    // Solved by the Hungarian method with row and column potentials. A child branch (current
    // moves to k) drops current's row and k's column and forbids k to go to town 1; the
    // potentials stay feasible, so at most two shortest augmenting paths restore the optimum.
    struct Assignment {
        explicit Assignment(int townCount)
            : rowPotential(static_cast<std::size_t>(townCount), 0)
            , columnPotential(static_cast<std::size_t>(townCount) + 1, 0)
            , successor(static_cast<std::size_t>(townCount), -1)
            , predecessor(static_cast<std::size_t>(townCount) + 1, -1)
        {
        }

        TourLengthValue cost = 0;
        std::vector<TourLengthValue> rowPotential;
        // Both indexed by town, with one spare column for the search's root.
        std::vector<TourLengthValue> columnPotential;
        std::vector<int> successor;
        std::vector<int> predecessor;
    };

    // Bit t stands for the zero-based town t, as everywhere (TownSets.h).
    using TownSet = std::uint64_t;

    struct ShortestRest {
        std::uint64_t key = 0;
        TourLengthValue atLeast = 0;
    };

    // What finished branches proved about the rest of a tour: from a town through a set of
    // towns back to town 1, at least this long. Prefixes that end in the same town with the same
    // towns left (the same towns in another order) share it, which cuts them at once when their
    // prefix is no shorter. A slot holds one such fact and a newer one replaces it.
    class RestBounds {
    public:
        // Towns past this do not fit the key; the walk then goes without.
        static constexpr int maxTowns = 58;

        explicit RestBounds(int townCount)
            : m_enabled(townCount <= maxTowns)
        {
            if (m_enabled)
                resize(minSlotBits);
        }

        const ShortestRest* find(int town, TownSet rest) const
        {
            if (!m_enabled)
                return nullptr;
            const std::uint64_t key = keyOf(town, rest);
            const ShortestRest& slot = m_slots[slotOf(key)];
            return slot.key == key ? &slot : nullptr;
        }

        void store(int town, TownSet rest, TourLengthValue atLeast)
        {
            if (!m_enabled)
                return;
            // Grows with the walk, so easy tables never pay for a large table.
            if (++m_stores > m_slots.size() && m_slotBits < maxSlotBits) {
                std::vector<ShortestRest> old = std::move(m_slots);
                resize(m_slotBits + 1);
                for (const ShortestRest& known : old)
                    if (known.key != 0)
                        m_slots[slotOf(known.key)] = known;
            }
            const std::uint64_t key = keyOf(town, rest);
            ShortestRest& slot = m_slots[slotOf(key)];
            if (slot.key == key)
                slot.atLeast = std::max(slot.atLeast, atLeast);
            else
                slot = { key, atLeast };
        }

    private:
        static constexpr int minSlotBits = 10;
        static constexpr int maxSlotBits = 20;

        void resize(int slotBits)
        {
            m_slotBits = slotBits;
            m_slots.assign(std::size_t { 1 } << slotBits, ShortestRest {});
            m_stores = 0;
        }

        // Never 0, the empty slot's key: the rest is never empty when stored.
        static std::uint64_t keyOf(int town, TownSet rest)
        {
            return rest | static_cast<std::uint64_t>(town) << maxTowns;
        }
        std::size_t slotOf(std::uint64_t key) const
        {
            return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - m_slotBits));
        }

        bool m_enabled;
        std::vector<ShortestRest> m_slots;
        int m_slotBits = 0;
        std::size_t m_stores = 0;
    };

    class Walk {
    public:
        Walk(const TDynamicMasNN& distances, SearchProgress& progress)
            : m_distances(distances)
            , m_progress(progress)
            , m_townCount(distances.townCount())
            , m_unitDepth(std::min(reportedDepth, m_townCount - 1))
            , m_visited(static_cast<std::size_t>(m_townCount), false)
            , m_path(static_cast<std::size_t>(m_townCount), 0)
            , m_assignments(static_cast<std::size_t>(m_townCount), Assignment(m_townCount))
            , m_columns(static_cast<std::size_t>(m_townCount))
            , m_slack(static_cast<std::size_t>(m_townCount) + 1)
            , m_way(static_cast<std::size_t>(m_townCount) + 1)
            , m_reached(static_cast<std::size_t>(m_townCount) + 1)
            , m_restBounds(m_townCount)
            , m_steps(progress.wantsSteps())
        {
            if (m_townCount <= RestBounds::maxTowns)
                m_unvisited = ((TownSet { 1 } << m_townCount) - 1) & ~TownSets::townBit<TownSet>(0);
            std::int64_t largest = 0;
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    largest = std::max(
                        largest, std::abs(static_cast<std::int64_t>(distances.at(from, to))));
            // Dearer than any assignment of allowed pairs, so the optimum never holds one.
            m_forbidden = 2 * (largest + 1) * m_townCount + 1;
        }

        SearchResult run()
        {
            m_result.bestTour = HeuristicTour(m_distances);
            m_result.bestLength = TourLength(m_result.bestTour, m_distances);
            m_reportedLength = m_result.bestLength;
            m_progress.begin(unitsBelow(0));
            m_progress.improved(m_result.bestLength, m_result.bestTour);

            m_visited[0] = true;
            m_path[0] = 1;
            solveRoot();
            if (!m_stopped) {
                m_result.lowerBound = std::min(m_assignments[0].cost, m_result.bestLength);
                m_progress.boundImproved(*m_result.lowerBound);
                if (m_steps)
                    step(0, NodeOutcome::Branched, m_assignments[0].cost);
                if (!m_stopped)
                    visit(0, 0, 0, m_townCount - 1);
            }
            reportImprovement();
            m_result.stopped = m_stopped;
            m_result.nodes = m_nodes;
            if (!m_stopped) {
                m_result.proven = true;
                if (m_result.lowerBound < m_result.bestLength)
                    m_progress.boundImproved(m_result.bestLength);
                m_result.lowerBound = m_result.bestLength;
            }
            if (!m_stopped && !m_progress.advance(unitsBelow(0)))
                m_result.stopped = true;
            return std::move(m_result);
        }

    private:
        // Branches at the reported depth under one branch at `depth`.
        std::uint64_t unitsBelow(int depth) const
        {
            std::uint64_t units = 1;
            for (int level = depth; level < m_unitDepth; ++level)
                units *= static_cast<std::uint64_t>(m_townCount - 1 - level);
            return units;
        }

        TourLengthValue cost(int from, int to, int current, int remaining) const
        {
            if (from == to || (to == 0 && from == current && remaining > 0))
                return m_forbidden;
            return m_distances.at(from, to);
        }

        // The seed only says how short a tour can be; a tour of its length the walk meets is
        // taken, so the earliest of that length wins. A tour the walk found comes before every
        // branch still open, and only a strictly shorter one may replace it.
        bool cannotImprove(TourLengthValue bound) const
        {
            return m_bestFromWalk ? bound >= m_result.bestLength : bound > m_result.bestLength;
        }

        void solveRoot()
        {
            Assignment& root = m_assignments[0];
            for (int town = 0; town < m_townCount; ++town)
                m_columns[static_cast<std::size_t>(town)] = town;
            // Column minima make every reduced cost nonnegative to start from.
            for (int to = 0; to < m_townCount; ++to) {
                TourLengthValue lowest = m_forbidden;
                for (int from = 0; from < m_townCount; ++from)
                    lowest = std::min(lowest, cost(from, to, 0, m_townCount - 1));
                root.columnPotential[static_cast<std::size_t>(to)] = lowest;
            }
            for (int from = 0; from < m_townCount && !m_stopped; ++from) {
                augment(root, from, m_townCount, 0, m_townCount - 1);
                // Each row costs n² steps: on hundreds of towns the sink must be heard meanwhile.
                if ((from + 1) % rootRowsPerReport == 0 && !m_progress.advance(0))
                    m_stopped = true;
            }
            if (!m_stopped)
                root.cost = assignmentCost(root, 0);
        }

        TourLengthValue assignmentCost(const Assignment& assignment, int current) const
        {
            TourLengthValue total = 0;
            for (int from = 0; from < m_townCount; ++from)
                if (from == current || !m_visited[static_cast<std::size_t>(from)])
                    total += m_distances.at(
                        from, assignment.successor[static_cast<std::size_t>(from)]);
            return total;
        }

        // One shortest augmenting path from the free row `freeRow` over the first
        // `columnCount` entries of m_columns; the spare column (index m_townCount) is its root.
        void augment(Assignment& a, int freeRow, int columnCount, int current, int remaining)
        {
            const auto root = static_cast<std::size_t>(m_townCount);
            const auto columns = std::span(m_columns).first(static_cast<std::size_t>(columnCount));
            for (const int column : columns) {
                m_slack[static_cast<std::size_t>(column)]
                    = std::numeric_limits<TourLengthValue>::max();
                m_reached[static_cast<std::size_t>(column)] = false;
            }
            a.predecessor[root] = freeRow;
            std::size_t column = root;
            do {
                m_reached[column] = true;
                const int row = a.predecessor[column];
                const TourLengthValue rowPotential = a.rowPotential[static_cast<std::size_t>(row)];
                TourLengthValue delta = std::numeric_limits<TourLengthValue>::max();
                std::size_t nearest = root;
                for (const int next : columns) {
                    const auto j = static_cast<std::size_t>(next);
                    if (m_reached[j])
                        continue;
                    const TourLengthValue reduced
                        = cost(row, next, current, remaining) - rowPotential - a.columnPotential[j];
                    if (reduced < m_slack[j]) {
                        m_slack[j] = reduced;
                        m_way[j] = column;
                    }
                    if (m_slack[j] < delta) {
                        delta = m_slack[j];
                        nearest = j;
                    }
                }
                a.rowPotential[static_cast<std::size_t>(a.predecessor[root])] += delta;
                for (const int next : columns) {
                    const auto j = static_cast<std::size_t>(next);
                    if (m_reached[j]) {
                        a.rowPotential[static_cast<std::size_t>(a.predecessor[j])] += delta;
                        a.columnPotential[j] -= delta;
                    } else {
                        m_slack[j] -= delta;
                    }
                }
                column = nearest;
            } while (a.predecessor[column] >= 0);
            while (column != root) {
                const std::size_t previous = m_way[column];
                const int row = a.predecessor[previous];
                a.predecessor[column] = row;
                a.successor[static_cast<std::size_t>(row)] = static_cast<int>(column);
                column = previous;
            }
            a.predecessor[root] = -1;
        }

        // The relaxation after `current` moves on to `next`, from the one at `current`.
        void branch(
            const Assignment& parent, Assignment& child, int current, int next, int remaining)
        {
            child = parent;
            int columnCount = 0;
            m_columns[static_cast<std::size_t>(columnCount++)] = 0;
            for (int town = 1; town < m_townCount; ++town)
                if (!m_visited[static_cast<std::size_t>(town)] && town != next)
                    m_columns[static_cast<std::size_t>(columnCount++)] = town;

            std::array<int, 2> freeRows {};
            int freeCount = 0;
            const int lostColumn = child.successor[static_cast<std::size_t>(current)];
            const int lostRow = child.predecessor[static_cast<std::size_t>(next)];
            child.successor[static_cast<std::size_t>(current)] = -1;
            child.predecessor[static_cast<std::size_t>(next)] = -1;
            if (lostColumn != next) {
                child.successor[static_cast<std::size_t>(lostRow)] = -1;
                child.predecessor[static_cast<std::size_t>(lostColumn)] = -1;
                freeRows[static_cast<std::size_t>(freeCount++)] = lostRow;
            }
            if (remaining > 0 && child.successor[static_cast<std::size_t>(next)] == 0) {
                child.successor[static_cast<std::size_t>(next)] = -1;
                child.predecessor[0] = -1;
                freeRows[static_cast<std::size_t>(freeCount++)] = next;
            }
            for (int k = 0; k < freeCount; ++k)
                augment(child, freeRows[static_cast<std::size_t>(k)], columnCount, next, remaining);
        }

        void accept(TourLengthValue length, int depth)
        {
            m_result.bestLength = length;
            m_result.bestTour.assign(m_path.begin(), m_path.begin() + depth + 1);
            m_bestFromWalk = true;
        }

        void reportImprovement()
        {
            if (m_bestFromWalk && m_result.bestLength < m_reportedLength) {
                m_reportedLength = m_result.bestLength;
                m_progress.improved(m_result.bestLength, m_result.bestTour);
            }
        }

        void countNode()
        {
            if (++m_nodes % nodesPerReport != 0)
                return;
            reportImprovement();
            m_progress.nodesExplored(m_nodes);
            if (!m_progress.advance(m_unitsDone))
                m_stopped = true;
        }

        // A branch is done: counted whole when cut or a leaf, through its own branches when walked.
        void finishBranch(int depth, bool walked)
        {
            if (depth == m_unitDepth || (depth < m_unitDepth && !walked))
                m_unitsDone += unitsBelow(depth);
        }

        // Visits the branches below the path m_path[0 ... depth], which ends at `current` with
        // `partial` walked and `remaining` towns (one or more) left.
        void visit(int depth, int current, TourLengthValue partial, int remaining)
        {
            const Assignment& here = m_assignments[static_cast<std::size_t>(depth)];
            const TourLengthValue bound = partial + here.cost;
            const std::int32_t* row = m_distances.row(current).data();
            const int childDepth = depth + 1;
            for (int next = 1; next < m_townCount && !m_stopped; ++next) {
                if (m_visited[static_cast<std::size_t>(next)])
                    continue;
                const TourLengthValue edge = row[next];
                const TourLengthValue reduced = edge
                    - here.rowPotential[static_cast<std::size_t>(current)]
                    - here.columnPotential[static_cast<std::size_t>(next)];
                m_path[static_cast<std::size_t>(childDepth)] = next + 1;
                if (cannotImprove(bound + reduced)) {
                    finishBranch(childDepth, false);
                    if (m_steps)
                        step(childDepth, NodeOutcome::CutByBound, bound + reduced);
                    continue;
                }
                if (remaining <= 2) {
                    measureLastTowns(childDepth, next, partial + edge, remaining - 1);
                    finishBranch(childDepth, false);
                    continue;
                }
                const TownSet nextBit = TownSets::townBit<TownSet>(next);
                const ShortestRest* known = m_restBounds.find(next, m_unvisited & ~nextBit);
                if (known != nullptr && cannotImprove(partial + edge + known->atLeast)) {
                    finishBranch(childDepth, false);
                    if (m_steps)
                        step(childDepth, NodeOutcome::CutByBound, partial + edge + known->atLeast);
                    continue;
                }
                countNode();
                m_visited[static_cast<std::size_t>(next)] = true;
                m_unvisited &= ~nextBit;
                Assignment& child = m_assignments[static_cast<std::size_t>(childDepth)];
                branch(here, child, current, next, remaining - 1);
                child.cost = assignmentCost(child, next);
                const bool walked = !cannotImprove(partial + edge + child.cost);
                if (m_steps)
                    step(childDepth, walked ? NodeOutcome::Branched : NodeOutcome::CutByBound,
                        partial + edge + child.cost);
                TourLengthValue restAtLeast = child.cost;
                if (walked && !m_stopped) {
                    visit(childDepth, next, partial + edge, remaining - 1);
                    // Every tour of the branch was cut, or measured, against the best now known.
                    restAtLeast = std::max(restAtLeast, m_result.bestLength - partial - edge);
                }
                if (!m_stopped)
                    m_restBounds.store(next, m_unvisited, restAtLeast);
                m_unvisited |= nextBit;
                m_visited[static_cast<std::size_t>(next)] = false;
                finishBranch(childDepth, walked);
            }
        }

        // The tour through the path to `current` and the last one or no town left.
        void measureLastTowns(int depth, int current, TourLengthValue partial, int remaining)
        {
            if (remaining == 1) {
                int last = 1;
                while (m_visited[static_cast<std::size_t>(last)] || last == current)
                    ++last;
                m_path[static_cast<std::size_t>(depth + 1)] = last + 1;
                partial += m_distances.at(current, last);
                current = last;
                ++depth;
            }
            const TourLengthValue length = partial + m_distances.at(current, 0);
            const bool shorter = !cannotImprove(length);
            if (shorter)
                accept(length, depth);
            if (m_steps) {
                reportImprovement();
                step(depth, shorter ? NodeOutcome::NewBest : NodeOutcome::Leaf, noLength, length);
            }
        }

        // One node as a step: the path m_path[0 ... depth], open with its bound, or closed
        // with its length when it is a whole tour.
        void step(int depth, NodeOutcome outcome, TourLengthValue bound,
            TourLengthValue length = noLength)
        {
            StepEvent event;
            event.kind = StepKind::Node;
            event.number = ++m_stepsDone;
            // The search tree: the node's parent is the nearest shorter path that branched (the
            // last towns are measured without a step of their own).
            const auto at = static_cast<std::size_t>(depth);
            m_stepAtDepth.resize(std::min(m_stepAtDepth.size(), at));
            for (auto above = m_stepAtDepth.rbegin(); above != m_stepAtDepth.rend(); ++above)
                if (*above != 0) {
                    event.parent = *above;
                    break;
                }
            if (outcome == NodeOutcome::Branched) {
                m_stepAtDepth.resize(at + 1, 0);
                m_stepAtDepth[at] = event.number;
            }
            if (depth > 0)
                event.decision = { m_path[at - 1], m_path[at] };
            event.path = std::span<const std::int32_t>(m_path).first(
                static_cast<std::size_t>(depth) + 1);
            event.closed = length != noLength;
            event.bound = bound;
            event.length = length;
            event.best = m_result.bestLength;
            event.outcome = outcome;
            if (!m_progress.step(event))
                m_stopped = true;
        }

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        const int m_townCount;
        const int m_unitDepth;
        TourLengthValue m_forbidden = 0;
        std::vector<bool> m_visited;
        TDynamicMasN m_path;
        // One relaxation per depth of the walk.
        std::vector<Assignment> m_assignments;
        // Scratch of the augmenting path search.
        std::vector<int> m_columns;
        std::vector<TourLengthValue> m_slack;
        std::vector<std::size_t> m_way;
        std::vector<bool> m_reached;
        RestBounds m_restBounds;
        // The towns not on the path, while they fit a TownSet.
        TownSet m_unvisited = 0;

        SearchResult m_result;
        bool m_bestFromWalk = false;
        TourLengthValue m_reportedLength = 0;
        std::uint64_t m_nodes = 0;
        std::uint64_t m_unitsDone = 0;
        bool m_stopped = false;
        // Asked once: so few towns walk in an instant.
        const bool m_steps;
        std::uint64_t m_stepsDone = 0;
        std::vector<std::uint64_t> m_stepAtDepth;
    };

} // namespace

BranchBoundMemoryError::BranchBoundMemoryError()
    : SolverError("branch and bound ran out of memory")
{
}

BranchBoundBound BranchBoundBoundFor(const TDynamicMasNN& distances)
{
    return distances.townCount() >= minBoundedTowns && IsSymmetric(distances)
        ? BranchBoundBound::OneTree
        : BranchBoundBound::Assignment;
}

SearchResult SolveBranchBound(const TDynamicMasNN& distances, SearchProgress& progress)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    try {
        if (townCount < minBoundedTowns)
            return Walk(distances, progress).run();
        if (BranchBoundBoundFor(distances) == BranchBoundBound::OneTree)
            return SolveOneTreeBranchBound(distances, progress);
        return SolveAssignmentBranchBound(distances, progress);
    } catch (const std::bad_alloc&) {
        throw BranchBoundMemoryError();
    }
}

} // namespace UZadacha
