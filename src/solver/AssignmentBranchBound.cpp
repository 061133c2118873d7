/*
 * Finds a shortest closed tour over a distance matrix by depth-first branch and bound, using the
 * assignment problem as the bound at each node. A heuristic tour seeds the best length, and each
 * node's assignment is warm-started from its parent's and repaired after arcs are excluded or
 * forced, with every state change kept on a trail that backtracking undoes. Subtours in a node's
 * assignment are broken by branching on one subtour's open arcs, while patching and reduced-cost
 * fixing tighten the search. Once optimality is proven, a second pass reruns the search to pick
 * the first shortest tour in town order.
 */
#include "AssignmentBranchBound.h"

#include "ExactRunGauge.h"
#include "HeuristicTour.h"
#include "LocalSearch.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace UZadacha {

namespace {

    using Cost = std::int64_t;
    // A quarter of the range, so sums and differences of this value with costs and potentials stay
    // clear of overflow.
    constexpr Cost huge = std::numeric_limits<Cost>::max() / 4;

    // Open arcs may be used, forced arcs must be used, and excluded arcs cost m_forbidden.
    enum class ArcState : std::uint8_t { open, forced, excluded };

    // An optimal assignment with its potentials (reduced costs c - u - v never negative, zero
    // on the assigned arcs). Rows and columns are numbered from 1; index 0 is the search's
    // spare column.
    struct Assignment {
        explicit Assignment(std::size_t size)
            : rowPotential(size + 1, 0)
            , columnPotential(size + 1, 0)
            , rowOfColumn(size + 1, 0)
            , columnOfRow(size + 1, 0)
        {
        }
        std::vector<Cost> rowPotential;
        std::vector<Cost> columnPotential;
        // Row assigned to each column, with 0 meaning the column is free; column 0 holds the row
        // being augmented.
        std::vector<int> rowOfColumn;
        // Column assigned to each row, with 0 meaning the row is free; it is kept as the inverse
        // of rowOfColumn.
        std::vector<int> columnOfRow;
    };

    // Holds one search: the arc states and trail shared by all nodes, one assignment per depth,
    // and the best tour kept by the gauge.
    class AssignmentSearch {
    public:
        AssignmentSearch(const TDynamicMasNN& distances, SearchProgress& progress)
            : m_distances(distances)
            , m_gauge(progress, distances.townCount())
            , m_townCount(distances.townCount())
            , m_size(static_cast<std::size_t>(m_townCount))
            , m_state(m_size * m_size, ArcState::open)
            , m_forcedNext(m_size, -1)
            , m_forcedPrevious(m_size, -1)
            , m_slack(m_size + 1)
            , m_way(m_size + 1)
            , m_used(m_size + 1)
            , m_polishTwo(distances, AntLocalSearch::TwoOpt)
            , m_polishOr(distances, AntLocalSearch::OrOpt)
        {
            // For example, with 3 towns and largest absolute distance 10 this gives 2 * 11 * 3 + 1
            // = 67.
            Cost largest = 0;
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    if (from != to)
                        largest = std::max<Cost>(largest, std::abs(Cost { distances.at(from, to) }));
            // Dearer than any assignment of allowed arcs, so the optimum holds one only when
            // no assignment of allowed arcs exists.
            m_forbidden = 2 * (largest + 1) * m_townCount + 1;
        }

        // Runs the whole search and reports the result as proven only when the walk ends without
        // the gauge stopping.
        SearchResult run()
        {
            m_gauge.begin();
            TDynamicMasN start = HeuristicTour(m_distances);
            // HeuristicTour numbers towns from 1, but this search numbers them from 0.
            for (std::int32_t& town : start)
                --town;
            const TourLengthValue length = lengthOf(start);
            m_gauge.improve(std::move(start), length);
            // The target is one below the best length, so only strictly shorter tours survive the
            // bound, since lengths are integers.
            m_target = length - 1;

            m_pool.emplace_back(m_size);
            // The root assignment at depth 0 is built once from scratch; every deeper one starts
            // as a copy of its parent's.
            solveFromScratch(m_pool[0]);
            explore(0, 1.0);
            if (m_gauge.stopped())
                return m_gauge.finish(false);
            m_gauge.optimumProven();
            chooseFirstShortest();
            return m_gauge.finish(true);
        }

    private:
        // Arc states are stored row-major in an n by n array.
        std::size_t index(int from, int to) const
        {
            return static_cast<std::size_t>(from) * m_size + static_cast<std::size_t>(to);
        }
        ArcState state(int from, int to) const { return m_state[index(from, to)]; }

        // A forced arc from `from` or into `to` makes every other arc leaving `from` or entering
        // `to` forbidden, so the assignment must take the forced arc.
        Cost cost(int from, int to) const
        {
            if (from == to || state(from, to) == ArcState::excluded)
                return m_forbidden;
            const int next = m_forcedNext[static_cast<std::size_t>(from)];
            const int previous = m_forcedPrevious[static_cast<std::size_t>(to)];
            if ((next >= 0 && next != to) || (previous >= 0 && previous != from))
                return m_forbidden;
            return m_distances.at(from, to);
        }

        // Counts the closing arc back to the first town through the modulo.
        TourLengthValue lengthOf(const TDynamicMasN& zeroBased) const
        {
            TourLengthValue length = 0;
            for (std::size_t k = 0; k < zeroBased.size(); ++k)
                length += m_distances.at(zeroBased[k], zeroBased[(k + 1) % zeroBased.size()]);
            return length;
        }

        // --- Arc states, undone through a trail ---

        struct Change {
            // One trail entry holds an arc and the state it had before the change.
            int from;
            int to;
            ArcState was;
        };

        // Records the old state before overwriting it, so that undoTo can restore it.
        void setState(int from, int to, ArcState now)
        {
            m_trail.push_back({ from, to, state(from, to) });
            m_state[index(from, to)] = now;
            if (now == ArcState::forced) {
                m_forcedNext[static_cast<std::size_t>(from)] = to;
                m_forcedPrevious[static_cast<std::size_t>(to)] = from;
            }
        }
        // Undoes changes newest first until the trail is back to `mark`; forced links are cleared
        // before the old state returns.
        void undoTo(std::size_t mark)
        {
            while (m_trail.size() > mark) {
                const Change change = m_trail.back();
                m_trail.pop_back();
                if (state(change.from, change.to) == ArcState::forced) {
                    m_forcedNext[static_cast<std::size_t>(change.from)] = -1;
                    m_forcedPrevious[static_cast<std::size_t>(change.to)] = -1;
                }
                m_state[index(change.from, change.to)] = change.was;
            }
        }
        // Succeeds without a trail entry when the arc is already forced. It fails on a loop, on an
        // excluded arc, or when the origin already has a forced successor or the target already
        // has a forced predecessor.
        bool force(int from, int to)
        {
            if (state(from, to) == ArcState::forced)
                return true;
            if (from == to || state(from, to) == ArcState::excluded
                || m_forcedNext[static_cast<std::size_t>(from)] >= 0
                || m_forcedPrevious[static_cast<std::size_t>(to)] >= 0)
                return false;
            setState(from, to, ArcState::forced);
            return true;
        }
        // Fails only on a forced arc; an arc that is already excluded adds nothing to the trail.
        bool exclude(int from, int to)
        {
            if (state(from, to) == ArcState::forced)
                return false;
            if (state(from, to) == ArcState::open)
                setState(from, to, ArcState::excluded);
            return true;
        }

        // A path of forced arcs may not close before it holds every town. False when a forced
        // ring is shorter than a tour.
        bool propagate()
        {
            // For each chain of forced arcs, the closing arc from end to start is excluded while
            // the chain is short and forced once it spans all towns. For example, with 4 towns the
            // chain 0→1→2 has 2 arcs, so 2→0 is excluded.
            for (int start = 0; start < m_townCount; ++start) {
                if (m_forcedPrevious[static_cast<std::size_t>(start)] >= 0
                    || m_forcedNext[static_cast<std::size_t>(start)] < 0)
                    continue;
                int end = start;
                int arcs = 0;
                while (m_forcedNext[static_cast<std::size_t>(end)] >= 0) {
                    end = m_forcedNext[static_cast<std::size_t>(end)];
                    ++arcs;
                }
                if (arcs < m_townCount - 1) {
                    if (!exclude(end, start))
                        return false;
                } else if (!force(end, start)) {
                    return false;
                }
            }
            // With n forced arcs, the arcs must form one ring through town 0 that has exactly n
            // steps.
            int forcedArcs = 0;
            for (const int next : m_forcedNext)
                forcedArcs += next >= 0 ? 1 : 0;
            if (forcedArcs == m_townCount) {
                int length = 0;
                int town = 0;
                do {
                    town = m_forcedNext[static_cast<std::size_t>(town)];
                    ++length;
                } while (town != 0);
                return length == m_townCount;
            }
            if (forcedArcs > 0) {
                // Every forced arc lies on an open path; a ring would have no start.
                int onPaths = 0;
                for (int start = 0; start < m_townCount; ++start) {
                    if (m_forcedPrevious[static_cast<std::size_t>(start)] >= 0)
                        continue;
                    for (int town = start; m_forcedNext[static_cast<std::size_t>(town)] >= 0;
                         town = m_forcedNext[static_cast<std::size_t>(town)])
                        ++onPaths;
                }
                if (onPaths != forcedArcs)
                    return false;
            }
            return true;
        }

        // --- The assignment ---

        // One shortest augmenting path from the free row `row` (numbered from 1).
        void augment(Assignment& a, int row)
        {
            // This is a Hungarian step run like Dijkstra. Each pass adds the unused column with
            // the least slack, then shifts potentials by delta so reduced costs stay non-negative.
            // It ends at a free column, and the path kept in m_way is then flipped back to column
            // 0. Each call costs O(n²).
            m_gauge.work(m_size * m_size);
            const std::size_t n = m_size;
            std::fill(m_slack.begin(), m_slack.end(), huge);
            std::fill(m_used.begin(), m_used.end(), false);
            // The row being added sits in the spare column 0, which starts the path.
            a.rowOfColumn[0] = row;
            std::size_t column = 0;
            do {
                m_used[column] = true;
                const int current = a.rowOfColumn[column];
                Cost delta = huge;
                std::size_t nearest = 0;
                for (std::size_t j = 1; j <= n; ++j) {
                    if (m_used[j])
                        continue;
                    const Cost reduced = cost(current - 1, static_cast<int>(j) - 1)
                        - a.rowPotential[static_cast<std::size_t>(current)] - a.columnPotential[j];
                    if (reduced < m_slack[j]) {
                        m_slack[j] = reduced;
                        m_way[j] = column;
                    }
                    if (m_slack[j] < delta) {
                        delta = m_slack[j];
                        nearest = j;
                    }
                }
                for (std::size_t j = 0; j <= n; ++j) {
                    if (m_used[j]) {
                        a.rowPotential[static_cast<std::size_t>(a.rowOfColumn[j])] += delta;
                        a.columnPotential[j] -= delta;
                    } else {
                        m_slack[j] -= delta;
                    }
                }
                column = nearest;
            } while (a.rowOfColumn[column] != 0);
            // Walks m_way back from the free column, moving each row along one column, which
            // leaves `row` assigned.
            do {
                const std::size_t previous = m_way[column];
                a.rowOfColumn[column] = a.rowOfColumn[previous];
                a.columnOfRow[static_cast<std::size_t>(a.rowOfColumn[column])]
                    = static_cast<int>(column);
                column = previous;
            } while (column != 0);
            a.rowOfColumn[0] = 0;
        }

        // When the gauge stops partway, later rows stay unassigned; valueOf then sees the arc to
        // town -1.
        void solveFromScratch(Assignment& a)
        {
            std::fill(a.rowPotential.begin(), a.rowPotential.end(), 0);
            std::fill(a.columnPotential.begin(), a.columnPotential.end(), 0);
            std::fill(a.rowOfColumn.begin(), a.rowOfColumn.end(), 0);
            std::fill(a.columnOfRow.begin(), a.columnOfRow.end(), 0);
            for (int row = 1; row <= m_townCount && !m_gauge.stopped(); ++row)
                augment(a, row);
        }

        // After arcs went or were forced: the rows that lost their arc take new ones. The
        // potentials stay feasible, since costs only rose.
        void repair(Assignment& a)
        {
            // Frees every row whose assigned arc has become forbidden, then augments only those
            // rows.
            for (int row = 1; row <= m_townCount; ++row) {
                const int column = a.columnOfRow[static_cast<std::size_t>(row)];
                if (column > 0 && cost(row - 1, column - 1) >= m_forbidden) {
                    a.columnOfRow[static_cast<std::size_t>(row)] = 0;
                    a.rowOfColumn[static_cast<std::size_t>(column)] = 0;
                }
            }
            for (int row = 1; row <= m_townCount; ++row)
                if (a.columnOfRow[static_cast<std::size_t>(row)] == 0)
                    augment(a, row);
        }

        // Maps a 0-based town to its assigned 0-based successor through the 1-based arrays.
        int successor(const Assignment& a, int town) const
        {
            return a.columnOfRow[static_cast<std::size_t>(town) + 1] - 1;
        }

        // The assignment's length, or nothing when it needs a forbidden arc.
        std::optional<Cost> valueOf(const Assignment& a) const
        {
            Cost total = 0;
            for (int town = 0; town < m_townCount; ++town) {
                // A forbidden arc in the optimum means no assignment of allowed arcs exists, by
                // the size of m_forbidden.
                const Cost arc = cost(town, successor(a, town));
                if (arc >= m_forbidden)
                    return std::nullopt;
                total += arc;
            }
            return total;
        }

        // --- The walk ---

        bool explore(std::size_t depth, double share)
        {
            // Returns true when the whole walk is to end, because the gauge stopped or, while
            // choosing, a tour was found. `share` is this node's fraction of the tree and is used
            // for progress.
            m_gauge.countNode(depth);
            if (m_gauge.stopped())
                return true;
            Assignment& node = m_pool[depth];
            const std::optional<Cost> value = valueOf(node);
            if (!value || *value > m_target)
                return cut(share, value);
            // The subtours, the shortest (fewest open arcs) to branch on.
            std::fill(m_used.begin(), m_used.end(), false);
            // Each start not yet seen begins a new cycle of the successor permutation. The cycle
            // with the fewest open arcs gives the fewest children.
            int cycles = 0;
            int chosenStart = -1;
            int chosenOpen = m_townCount + 1;
            for (int start = 0; start < m_townCount; ++start) {
                if (m_used[static_cast<std::size_t>(start)])
                    continue;
                ++cycles;
                int open = 0;
                int town = start;
                do {
                    m_used[static_cast<std::size_t>(town)] = true;
                    const int next = successor(node, town);
                    if (state(town, next) == ArcState::open)
                        ++open;
                    town = next;
                } while (town != start);
                if (open < chosenOpen) {
                    chosenOpen = open;
                    chosenStart = start;
                }
            }
            // A single cycle means the assignment is itself a tour, so this node is a leaf.
            if (cycles == 1) {
                m_gauge.close(share);
                if (!m_gauge.wantsSteps())
                    return tourFound(tourOf(node)) || m_gauge.stopped();
                StepEvent event;
                event.length = *value;
                event.outcome = !m_gauge.choosing() && *value < m_gauge.bestLength()
                    ? NodeOutcome::NewBest
                    : NodeOutcome::Leaf;
                m_stepPath = tourOf(node);
                for (std::int32_t& town : m_stepPath)
                    ++town;
                event.path = m_stepPath;
                const bool found = tourFound(tourOf(node));
                m_gauge.step(event);
                return found || m_gauge.stopped();
            }
            // Patching is skipped while choosing, because the best length is already the proven
            // optimum.
            if (!m_gauge.choosing())
                patch(node, *value);
            // The patched tour may have come down to the bound.
            if (*value > m_target)
                return cut(share, value);
            // Exclusions made here go on the trail, so the parent's undoTo removes them along with
            // this child's branching.
            fixByReducedCost(node, *value);
            m_gauge.enterLevel(depth, *value);
            // The root assignment's value bounds every tour from below.
            if (depth == 0)
                m_gauge.raiseLowerBound();

            std::vector<std::pair<int, int>> arcs;
            int town = chosenStart;
            do {
                const int next = successor(node, town);
                if (state(town, next) == ArcState::open)
                    arcs.emplace_back(town, next);
                town = next;
            } while (town != chosenStart);
            if (m_gauge.wantsSteps()) {
                m_stepTowns.clear();
                town = chosenStart;
                do {
                    m_stepTowns.push_back(town + 1);
                    town = successor(node, town);
                } while (town != chosenStart);
                StepEvent event;
                event.bound = *value;
                event.towns = m_stepTowns;
                stepNode(event, arcs);
                if (m_gauge.stopped()) {
                    m_gauge.leaveLevel(depth);
                    return true;
                }
            }
            const auto childCount = static_cast<int>(arcs.size());
            if (m_pool.size() <= depth + 1)
                m_pool.emplace_back(m_size);
            // Child r: the subtour's open arcs before the r-th kept, the r-th gone.
            for (int child = 0; child < childCount; ++child) {
                m_gauge.setPending(depth, childCount - 1 - child);
                const std::size_t mark = m_trail.size();
                bool feasible = exclude(arcs[static_cast<std::size_t>(child)].first,
                    arcs[static_cast<std::size_t>(child)].second);
                for (int kept = 0; kept < child && feasible; ++kept)
                    feasible = force(arcs[static_cast<std::size_t>(kept)].first,
                        arcs[static_cast<std::size_t>(kept)].second);
                // Each child gets an equal part of this node's share; for example, a share of 0.5
                // with 4 children gives 0.125 each.
                const double childShare = share / childCount;
                m_gauge.decide(depth + 1, arcs[static_cast<std::size_t>(child)].first,
                    arcs[static_cast<std::size_t>(child)].second, true);
                const std::size_t excludedMark = m_branchExcluded.size();
                m_branchExcluded.insert(m_branchExcluded.end(),
                    { arcs[static_cast<std::size_t>(child)].first + 1,
                        arcs[static_cast<std::size_t>(child)].second + 1 });
                if (feasible && propagate()) {
                    // The copy of the parent's optimal assignment keeps its potentials feasible,
                    // so repair has to augment only the rows that lost their arc.
                    m_pool[depth + 1] = m_pool[depth];
                    repair(m_pool[depth + 1]);
                    // Once a child asks to end the walk, this node undoes its changes and passes
                    // the request up.
                    if (explore(depth + 1, childShare)) {
                        m_branchExcluded.resize(excludedMark);
                        undoTo(mark);
                        m_gauge.leaveLevel(depth);
                        return true;
                    }
                } else {
                    // An infeasible child is closed at once without building its assignment.
                    m_gauge.close(childShare);
                }
                m_branchExcluded.resize(excludedMark);
                undoTo(mark);
            }
            m_gauge.leaveLevel(depth);
            return m_gauge.stopped();
        }

        // The node needs no more search: no assignment of allowed arcs (`value` empty) or one
        // no shorter than the best tour. Gives whether the walk is to end.
        bool cut(double share, std::optional<Cost> value)
        {
            // Closes the node's share of the tree and, when steps are wanted, reports why the node
            // was cut.
            m_gauge.close(share);
            if (m_gauge.wantsSteps()) {
                StepEvent event;
                event.outcome = value ? NodeOutcome::CutByBound : NodeOutcome::NoTour;
                if (value)
                    event.bound = *value;
                stepNode(event);
            }
            return m_gauge.stopped();
        }

        // A step of a node that is no tour: the arcs it fixes and those branching excluded go
        // with it, then the arcs it branches on.
        void stepNode(StepEvent& event, const std::vector<std::pair<int, int>>& branching = {})
        {
            // All edge lists are flat pairs numbered from 1, which is why removedEdges is half the
            // size of m_branchExcluded.
            m_stepFixed.clear();
            for (int from = 0; from < m_townCount; ++from)
                if (const int to = m_forcedNext[static_cast<std::size_t>(from)]; to >= 0)
                    m_stepFixed.insert(m_stepFixed.end(), { from + 1, to + 1 });
            event.fixedEdges = m_stepFixed;
            event.closed = false;
            m_stepEdges = m_branchExcluded;
            for (const auto& [from, to] : branching)
                m_stepEdges.insert(m_stepEdges.end(), { from + 1, to + 1 });
            event.edges = m_stepEdges;
            event.removedEdges = static_cast<int>(m_branchExcluded.size() / 2);
            m_gauge.step(event);
        }

        // Arcs whose reduced cost alone lifts the bound past the length sought leave the
        // subtree.
        void fixByReducedCost(const Assignment& a, Cost value)
        {
            // A reduced cost bounds from below how much the assignment value rises if the arc is
            // used. For example, with target 99 and value 90 the slack is 9, so an open arc with
            // reduced cost 12 is excluded.
            const Cost slack = m_target - value;
            for (int from = 0; from < m_townCount; ++from) {
                const Cost rowPotential = a.rowPotential[static_cast<std::size_t>(from) + 1];
                for (int to = 0; to < m_townCount; ++to) {
                    if (from == to || state(from, to) != ArcState::open)
                        continue;
                    const Cost arc = cost(from, to);
                    if (arc >= m_forbidden)
                        continue;
                    if (arc - rowPotential - a.columnPotential[static_cast<std::size_t>(to) + 1]
                        > slack)
                        setState(from, to, ArcState::excluded);
                }
            }
        }

        // Follows successors from town 0 back to town 0. The result is a whole tour only when the
        // assignment is a single cycle.
        TDynamicMasN tourOf(const Assignment& a) const
        {
            TDynamicMasN tour { 0 };
            for (int town = successor(a, 0); town != 0; town = successor(a, town))
                tour.push_back(town);
            return tour;
        }

        // Karp's patching: the largest subtour absorbs the next largest by the cheapest
        // exchange of two successors, until one tour is left; then the local search polishes
        // it when it comes near the best tour.
        void patch(const Assignment& a, Cost value)
        {
            // Labels each cycle of the successor permutation and collects its towns, then sorts
            // the cycles largest first.
            std::vector<int> next(m_size);
            for (int town = 0; town < m_townCount; ++town)
                next[static_cast<std::size_t>(town)] = successor(a, town);
            std::vector<int> label(m_size, -1);
            std::vector<std::vector<int>> members;
            for (int start = 0; start < m_townCount; ++start) {
                if (label[static_cast<std::size_t>(start)] >= 0)
                    continue;
                members.emplace_back();
                int town = start;
                do {
                    label[static_cast<std::size_t>(town)] = static_cast<int>(members.size()) - 1;
                    members.back().push_back(town);
                    town = next[static_cast<std::size_t>(town)];
                } while (town != start);
            }
            std::sort(members.begin(), members.end(),
                [](const auto& x, const auto& y) { return x.size() > y.size(); });
            std::vector<int> tour = members[0];
            TourLengthValue length = value;
            for (std::size_t other = 1; other < members.size(); ++other) {
                Cost bestChange = huge;
                int bestA = -1;
                int bestB = -1;
                for (const int townA : tour)
                    for (const int townB : members[other]) {
                        const int nextA = next[static_cast<std::size_t>(townA)];
                        const int nextB = next[static_cast<std::size_t>(townB)];
                        // Swapping the successors of townA and townB joins their two cycles into
                        // one. For example, if A→A' and B→B', the change is d(A,B') + d(B,A') −
                        // d(A,A') − d(B,B').
                        const Cost change = Cost { m_distances.at(townA, nextB) }
                            + m_distances.at(townB, nextA) - m_distances.at(townA, nextA)
                            - m_distances.at(townB, nextB);
                        if (change < bestChange) {
                            bestChange = change;
                            bestA = townA;
                            bestB = townB;
                        }
                    }
                std::swap(next[static_cast<std::size_t>(bestA)], next[static_cast<std::size_t>(bestB)]);
                length += bestChange;
                tour.insert(tour.end(), members[other].begin(), members[other].end());
            }
            TDynamicMasN patched { 0 };
            for (int town = next[0]; town != 0; town = next[static_cast<std::size_t>(town)])
                patched.push_back(town);
            // Polishes only when the patched tour exceeds the best by less than the best exceeds
            // the bound. For example, with best 100 and value 90, only tours shorter than 110 are
            // polished.
            if (length >= m_gauge.bestLength() + (m_gauge.bestLength() - value))
                return;
            // The improvers number towns from 1.
            for (std::int32_t& town : patched)
                ++town;
            // Alternates 2-opt and Or-opt until a full round no longer shortens the tour.
            for (;;) {
                const TourLengthValue before = length;
                length = m_polishTwo.improve(patched, length);
                length = m_polishOr.improve(patched, length);
                if (length >= before)
                    break;
            }
            if (length < m_gauge.bestLength()) {
                // Rotates the tour so it starts at town 1, then converts it back to 0-based
                // numbering.
                std::rotate(patched.begin(), std::find(patched.begin(), patched.end(), 1),
                    patched.end());
                for (std::int32_t& town : patched)
                    --town;
                m_gauge.improve(std::move(patched), length);
                m_target = length - 1;
            }
        }

        // While choosing, stores the tour and returns true to unwind the walk. Otherwise it
        // records any improvement, tightens the target and lets the walk go on.
        bool tourFound(TDynamicMasN tour)
        {
            if (m_gauge.choosing()) {
                m_found = std::move(tour);
                return true;
            }
            const TourLengthValue length = lengthOf(tour);
            if (length < m_gauge.bestLength()) {
                m_gauge.improve(std::move(tour), length);
                m_target = length - 1;
            }
            return false;
        }

        // The optimum L is known: the path from town 1 grows by the smallest town with which
        // a tour of length L still exists; the tour last found decides each step unless a
        // smaller town also leads to one.
        void chooseFirstShortest()
        {
            // Drops every state change left from the proving walk, including the root's
            // reduced-cost exclusions.
            undoTo(0);
            // The target is now the optimum itself, not one below it, so explore accepts tours of
            // exactly the optimal length.
            m_target = m_gauge.bestLength();
            Assignment root(m_size);
            solveFromScratch(root);
            while (m_pool.size() < 2)
                m_pool.emplace_back(m_size);
            const std::optional<Cost> value = valueOf(root);
            if (!value || m_gauge.stopped())
                return;
            fixByReducedCost(root, *value);
            // `known` is an optimal tour that extends the current path. Its entry at path.size()
            // is the next town it visits.
            TDynamicMasN known = m_gauge.best();
            TDynamicMasN path { 0 };
            std::vector<bool> onPath(m_size, false);
            onPath[0] = true;
            while (static_cast<int>(path.size()) < m_townCount - 1 && !m_gauge.stopped()) {
                const int current = path.back();
                const int planned = known[path.size()];
                int chosen = planned;
                // Tries only towns smaller than the planned one. The first trial whose subtree,
                // searched with share 0, holds an optimal tour replaces the plan and ends the
                // trials.
                for (int town = 1; town < planned && !m_gauge.stopped(); ++town) {
                    if (onPath[static_cast<std::size_t>(town)]
                        || cost(current, town) >= m_forbidden)
                        continue;
                    const std::size_t mark = m_trail.size();
                    if (force(current, town) && propagate()) {
                        m_pool[1] = root;
                        repair(m_pool[1]);
                        m_gauge.decide(1, current, town, false);
                        if (explore(1, 0) && !m_gauge.stopped()) {
                            chosen = town;
                            known = m_found;
                        }
                    }
                    undoTo(mark);
                    if (chosen != planned)
                        break;
                }
                // Commits the chosen arc on the trail, so later trials start from the fixed path.
                if (m_gauge.stopped() || !force(current, chosen) || !propagate())
                    break;
                path.push_back(chosen);
                onPath[static_cast<std::size_t>(chosen)] = true;
                m_gauge.townChosen();
                m_gauge.settle(known);
                // The root is repaired rather than solved again, since forcing an arc only raises
                // costs.
                repair(root);
                const std::optional<Cost> now = valueOf(root);
                // The last town needs no choice, because only one remains unvisited.
                if (!now)
                    break;
                fixByReducedCost(root, *now);
            }
        }

        // The matrix is held by reference and must outlive the search.
        const TDynamicMasNN& m_distances;
        ExactRunGauge m_gauge;
        const int m_townCount;
        const std::size_t m_size;
        // Set in the constructor from the largest distance.
        Cost m_forbidden = 0;
        std::vector<ArcState> m_state;
        std::vector<int> m_forcedNext;
        std::vector<int> m_forcedPrevious;
        // Every state change since the root, which each node undoes back to its own mark.
        std::vector<Change> m_trail;

        // One assignment per depth; a deque, so references stay while it grows.
        std::deque<Assignment> m_pool;
        // Scratch space for augment, with one entry per column including the spare column 0.
        // m_used is also reused for cycle marking in explore.
        std::vector<Cost> m_slack;
        std::vector<std::size_t> m_way;
        std::vector<bool> m_used;
        TourImprover m_polishTwo;
        TourImprover m_polishOr;

        // The largest length a node may still reach to stay in the search.
        TourLengthValue m_target = 0;
        // The tour found while choosing, passed from tourFound to chooseFirstShortest.
        TDynamicMasN m_found;

        // The arcs the branches on the way to the node excluded, as pairs of towns from 1.
        TDynamicMasN m_branchExcluded;
        // The last step's towns, from 1, for the event's spans.
        TDynamicMasN m_stepPath;
        // Scratch buffers kept between steps, so each event is filled without fresh allocation.
        TDynamicMasN m_stepFixed;
        TDynamicMasN m_stepEdges;
        TDynamicMasN m_stepTowns;
    };

} // namespace

// Builds a search for these distances and runs it to the end, reporting through `progress`.
SearchResult SolveAssignmentBranchBound(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return AssignmentSearch(distances, progress).run();
}

} // namespace UZadacha
