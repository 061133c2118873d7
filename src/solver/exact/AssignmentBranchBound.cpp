/*
 * Finds an optimal tour by branch and bound, using the assignment problem as the lower bound while
 * BranchBoundWalk drives the search through the BranchBoundRule hooks overridden here. Each depth
 * keeps its own assignment in m_pool. The root and stored nodes solve theirs from scratch, while a
 * child copies its parent's and reassigns only the rows the trail's new arcs made forbidden. Such
 * arcs are priced at m_forbidden rather than removed, so a node whose optimum uses one has no
 * feasible assignment. Nodes branch either on the open arcs of their shortest subtour, after
 * patching subtours into a tour, or on the town after the forced path from town 1.
 */
#include "AssignmentBranchBound.h"

#include "BranchBoundWalk.h"
#include "solver/improvement/LocalSearch.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace UZadacha {

namespace {

    using Cost = std::int64_t;
    using State = BranchBoundTrail::State;
    // A quarter of the largest value, leaving room for the additions and subtractions augment
    // performs on slack values and potentials.
    constexpr Cost huge = std::numeric_limits<Cost>::max() / 4;

    // An optimal assignment with its potentials (reduced costs c - u - v never negative, zero
    // on the assigned arcs). Rows and columns are numbered from 1; index 0 is the search's
    // spare column.
    struct Assignment {
        // All four vectors hold size + 1 entries. A 0 in rowOfColumn or columnOfRow means
        // unassigned.
        explicit Assignment(std::size_t size)
            : rowPotential(size + 1, 0)
            , columnPotential(size + 1, 0)
            , rowOfColumn(size + 1, 0)
            , columnOfRow(size + 1, 0)
        {
        }
        std::vector<Cost> rowPotential;
        std::vector<Cost> columnPotential;
        std::vector<int> rowOfColumn;
        std::vector<int> columnOfRow;
    };

    // How a node that is no tour branches.
    enum class Branching {
        // On the open arcs of its shortest subtour, one child each (Carpaneto and Toth): child
        // r keeps the arcs before the r-th and loses the r-th.
        subtour,
        // On the town after the forced path from town 1, in number order: the children come
        // in the lexicographic order of their tours.
        nextTown,
    };

    // The assignment bound: each town picks a successor, no town its own, under the walk's
    // decisions. Every tour is such an assignment, so the cheapest bounds them from below,
    // whatever the signs. Each node's assignment is repaired from its parent's by a few
    // shortest augmenting paths (the Hungarian method with row and column potentials).
    class AssignmentBound : public BranchBoundRule {
    public:
        AssignmentBound(BranchBoundWalk& walk, Branching branching)
            : m_walk(walk)
            , m_distances(walk.distances())
            , m_trail(walk.trail())
            , m_townCount(walk.townCount())
            , m_size(static_cast<std::size_t>(m_townCount))
            , m_branching(branching)
            , m_slack(m_size + 1)
            , m_way(m_size + 1)
            , m_used(m_size + 1)
            , m_choiceRoot(m_size)
            , m_polishTwo(m_distances, AntLocalSearch::TwoOpt)
            , m_polishOr(m_distances, AntLocalSearch::OrOpt)
        {
            // largest is the largest absolute distance off the diagonal. With 4 towns and largest
            // 10, m_forbidden is 2·11·4 + 1 = 89. Allowed assignments then lie within ±40, and one
            // forbidden arc plus three allowed ones still costs at least 89 − 30 = 59.
            Cost largest = 0;
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    if (from != to)
                        largest
                            = std::max<Cost>(largest, std::abs(Cost { m_distances.at(from, to) }));
            // Dearer than any assignment of allowed arcs, so the optimum holds one only when
            // no assignment of allowed arcs exists.
            m_forbidden = 2 * (largest + 1) * m_townCount + 1;
        }

        void enterRoot() override
        {
            // Depth 0 holds the root assignment; deeper entries are added as the walk descends.
            m_pool.emplace_back(m_size);
            solveFromScratch(m_pool[0]);
        }

        BranchBoundNode evaluate(std::size_t depth) override
        {
            BranchBoundNode node;
            const Assignment& here = m_pool[depth];
            // No assignment of allowed arcs exists, so there is no tour in this subtree, and the
            // default node is returned as it is.
            const std::optional<Cost> value = valueOf(here);
            if (!value)
                return node;
            node.bound = *value;
            node.verdict = BranchBoundNode::Verdict::cut;
            // The cut verdict is set first, so every early return below keeps it unless a branch
            // or tour verdict replaces it.
            if (*value > m_walk.target())
                return node;
            if (m_branching == Branching::nextTown)
                return branchOnNextTown(depth, node);
            return branchOnSubtour(depth, node);
        }

        bool makeChild(std::size_t depth, int child, TDynamicMasN& excluded) override
        {
            const std::vector<std::pair<int, int>>& arcs = m_arcs[depth];
            const auto [from, to] = arcs[static_cast<std::size_t>(child)];
            // A nextTown child forces one arc: the path's end goes on to that child's town.
            if (m_branching == Branching::nextTown)
                return m_trail.force(from, to);
            // Child r excludes the r-th open arc and forces arcs 0..r−1, so the children are
            // disjoint and each assignment avoiding the subtour falls in exactly one. Open arcs a,
            // b, c give the children {not a}, {a, not b} and {a, b, not c}.
            bool feasible = m_trail.exclude(from, to);
            for (int kept = 0; kept < child && feasible; ++kept)
                feasible = m_trail.force(arcs[static_cast<std::size_t>(kept)].first,
                    arcs[static_cast<std::size_t>(kept)].second);
            excluded.insert(excluded.end(), { from + 1, to + 1 });
            return feasible;
        }

        void enterChild(std::size_t depth) override
        {
            if (m_pool.size() <= depth + 1)
                m_pool.emplace_back(m_size);
            // Copying the parent's solution lets repair reassign only the rows whose arc became
            // forbidden.
            m_pool[depth + 1] = m_pool[depth];
            repair(m_pool[depth + 1]);
        }

        void enterStored(std::size_t depth) override
        {
            while (m_pool.size() <= depth)
                m_pool.emplace_back(m_size);
            // A stored node has no parent assignment at hand, so its assignment is solved from
            // scratch at its depth.
            solveFromScratch(m_pool[depth]);
        }

        bool enterChoice() override
        {
            solveFromScratch(m_choiceRoot);
            // pool[1] must exist, because enterTrial writes each trial there.
            while (m_pool.size() < 2)
                m_pool.emplace_back(m_size);
            const std::optional<Cost> value = valueOf(m_choiceRoot);
            if (!value || m_walk.stopped())
                return false;
            fixByReducedCost(m_choiceRoot, *value);
            return true;
        }

        bool mayFollow(int current, int town) const override
        {
            // An arc is available only while cost leaves it allowed: not a loop, not excluded and
            // not clashing with a forced arc.
            return cost(current, town) < m_forbidden;
        }

        void enterTrial() override
        {
            // Each trial starts from the choice root's assignment, not from the previous trial's.
            m_pool[1] = m_choiceRoot;
            repair(m_pool[1]);
        }

        bool townChosen() override
        {
            // The chosen arc is now in the trail, so the root assignment is repaired and its
            // reduced costs fix further arcs before the next choice.
            repair(m_choiceRoot);
            const std::optional<Cost> now = valueOf(m_choiceRoot);
            if (!now)
                return false;
            fixByReducedCost(m_choiceRoot, *now);
            return true;
        }

    private:
        Cost cost(int from, int to) const
        {
            if (from == to || m_trail.state(from, to) == State::excluded)
                return m_forbidden;
            const int next = m_trail.forcedNext(from);
            const int previous = m_trail.forcedPrevious(to);
            // A forced arc out of from rules out its other successors, and a forced arc into to
            // rules out its other predecessors. With 2→5 forced, cost(2, 3) and cost(4, 5) are
            // both forbidden.
            if ((next >= 0 && next != to) || (previous >= 0 && previous != from))
                return m_forbidden;
            return m_distances.at(from, to);
        }

        // --- The assignment ---

        // One shortest augmenting path from the free row `row` (numbered from 1).
        void augment(Assignment& a, int row)
        {
            // Up to n rounds, each scanning up to n columns: the work charged to the gauge.
            m_walk.gauge().work(m_size * m_size);
            const std::size_t n = m_size;
            std::fill(m_slack.begin(), m_slack.end(), huge);
            std::fill(m_used.begin(), m_used.end(), false);
            // The free row sits in spare column 0, so the search starts there as if that row were
            // already matched.
            a.rowOfColumn[0] = row;
            std::size_t column = 0;
            // A Dijkstra-style search over reduced costs. m_slack[j] is the cheapest reduced cost
            // known to reach column j, and m_way[j] is the column whose row gives it.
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
                // Shifting potentials by delta keeps reduced costs non-negative and makes the arc
                // to nearest tight. The rows of used columns rise and those columns fall by the
                // same amount.
                for (std::size_t j = 0; j <= n; ++j) {
                    if (m_used[j]) {
                        a.rowPotential[static_cast<std::size_t>(a.rowOfColumn[j])] += delta;
                        a.columnPotential[j] -= delta;
                    } else {
                        m_slack[j] -= delta;
                    }
                }
                // The search ends when nearest is a free column, one with no row.
                column = nearest;
            } while (a.rowOfColumn[column] != 0);
            // Walks m_way back to column 0, moving each row along the path onto the next column.
            // This assigns the new row and keeps every earlier row assigned.
            do {
                const std::size_t previous = m_way[column];
                a.rowOfColumn[column] = a.rowOfColumn[previous];
                a.columnOfRow[static_cast<std::size_t>(a.rowOfColumn[column])]
                    = static_cast<int>(column);
                column = previous;
            } while (column != 0);
            a.rowOfColumn[0] = 0;
        }

        void solveFromScratch(Assignment& a)
        {
            std::fill(a.rowPotential.begin(), a.rowPotential.end(), 0);
            std::fill(a.columnPotential.begin(), a.columnPotential.end(), 0);
            std::fill(a.rowOfColumn.begin(), a.rowOfColumn.end(), 0);
            std::fill(a.columnOfRow.begin(), a.columnOfRow.end(), 0);
            // On a stop the loop quits between rows, leaving the remaining rows unassigned.
            for (int row = 1; row <= m_townCount && !m_walk.stopped(); ++row)
                augment(a, row);
        }

        // After arcs went or were forced: the rows that lost their arc take new ones. The
        // potentials stay feasible, since costs only rose.
        void repair(Assignment& a)
        {
            for (int row = 1; row <= m_townCount; ++row) {
                const int column = a.columnOfRow[static_cast<std::size_t>(row)];
                // Kept arcs still cost the same, so they stay tight under the unchanged
                // potentials, and augment only has to place the freed rows.
                if (column > 0 && cost(row - 1, column - 1) >= m_forbidden) {
                    a.columnOfRow[static_cast<std::size_t>(row)] = 0;
                    a.rowOfColumn[static_cast<std::size_t>(column)] = 0;
                }
            }
            for (int row = 1; row <= m_townCount; ++row)
                if (a.columnOfRow[static_cast<std::size_t>(row)] == 0)
                    augment(a, row);
        }

        int successor(const Assignment& a, int town) const
        {
            return a.columnOfRow[static_cast<std::size_t>(town) + 1] - 1;
        }

        // The assignment's length, or nothing when it needs a forbidden arc.
        std::optional<Cost> valueOf(const Assignment& a) const
        {
            // Sums through cost, so the value is the real length of the successor arcs, and any
            // forbidden arc voids it.
            Cost total = 0;
            for (int town = 0; town < m_townCount; ++town) {
                const Cost arc = cost(town, successor(a, town));
                if (arc >= m_forbidden)
                    return std::nullopt;
                total += arc;
            }
            return total;
        }

        TDynamicMasN tourOf(const Assignment& a) const
        {
            // Zero-based; the result is a full tour only when the assignment forms a single cycle.
            TDynamicMasN tour { 0 };
            for (int town = successor(a, 0); town != 0; town = successor(a, town))
                tour.push_back(town);
            return tour;
        }

        std::vector<std::pair<int, int>>& arcsAt(std::size_t depth)
        {
            if (m_arcs.size() <= depth)
                m_arcs.resize(depth + 1);
            m_arcs[depth].clear();
            return m_arcs[depth];
        }

        // --- Branching ---

        // The node's subtours: one is a tour; else the shortest (fewest open arcs) to branch
        // on, once patching gave its upper bound and reduced costs removed arcs.
        BranchBoundNode& branchOnSubtour(std::size_t depth, BranchBoundNode& node)
        {
            const Assignment& here = m_pool[depth];
            std::fill(m_used.begin(), m_used.end(), false);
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
                    const int next = successor(here, town);
                    // Forced arcs are already fixed in every child, so only open arcs count toward
                    // a cycle's branching width.
                    if (m_trail.state(town, next) == State::open)
                        ++open;
                    town = next;
                } while (town != start);
                // Strict comparison keeps the first of equal cycles, the one with the lowest
                // starting town.
                if (open < chosenOpen) {
                    chosenOpen = open;
                    chosenStart = start;
                }
            }
            if (cycles == 1) {
                node.verdict = BranchBoundNode::Verdict::tour;
                node.tour = tourOf(here);
                return node;
            }
            // Patching is skipped while the walk is choosing towns.
            if (!m_walk.choosing())
                patch(here, node.bound);
            // The patched tour may have come down to the bound.
            if (node.bound > m_walk.target())
                return node;
            // Fixing uses the target as it stands after patching, which may be lower than on
            // entry.
            fixByReducedCost(here, node.bound);

            std::vector<std::pair<int, int>>& arcs = arcsAt(depth);
            m_stepTowns.clear();
            m_stepBranching.clear();
            // Walks the chosen cycle from its lowest town, so its open arcs become children in
            // cycle order.
            int town = chosenStart;
            do {
                const int next = successor(here, town);
                m_stepTowns.push_back(town + 1);
                if (m_trail.state(town, next) == State::open) {
                    arcs.emplace_back(town, next);
                    m_stepBranching.insert(m_stepBranching.end(), { town + 1, next + 1 });
                }
                town = next;
            } while (town != chosenStart);
            node.verdict = BranchBoundNode::Verdict::branch;
            node.childCount = static_cast<int>(arcs.size());
            node.towns = m_stepTowns;
            node.branching = m_stepBranching;
            return node;
        }

        // A forced path from town 1 that leaves at most one town off it settles the node's tour
        // (the root still branches); else its end goes on to each town off it.
        BranchBoundNode& branchOnNextTown(std::size_t depth, BranchBoundNode& node)
        {
            std::fill(m_used.begin(), m_used.end(), false);
            int end = 0;
            int arcs = 0;
            m_used[0] = true;
            // A forcedNext of 0 closes the path back at town 1, and a negative one means no forced
            // arc; either ends the walk.
            while (m_trail.forcedNext(end) > 0) {
                end = m_trail.forcedNext(end);
                m_used[static_cast<std::size_t>(end)] = true;
                ++arcs;
            }
            // With 6 towns, 4 forced arcs reach 5 towns, and the one town left must take the
            // path's end and return to town 1, so the assignment is that tour. The max keeps a
            // two-town root, which has no forced arc, from counting as settled.
            if (arcs >= std::max(1, m_townCount - 2)) {
                node.verdict = BranchBoundNode::Verdict::tour;
                node.tour = tourOf(m_pool[depth]);
                return node;
            }
            std::vector<std::pair<int, int>>& next = arcsAt(depth);
            // Towns off the path are taken in number order, so children's tours come in
            // lexicographic order. Town 0 is never a child.
            for (int town = 1; town < m_townCount; ++town)
                if (!m_used[static_cast<std::size_t>(town)])
                    next.emplace_back(end, town);
            node.verdict = BranchBoundNode::Verdict::branch;
            node.childCount = static_cast<int>(next.size());
            return node;
        }

        // Arcs whose reduced cost alone lifts the bound past the length sought leave the
        // subtree.
        void fixByReducedCost(const Assignment& a, Cost value)
        {
            // An assignment using an arc costs at least value plus that arc's reduced cost, so an
            // arc whose reduced cost exceeds the slack cannot reach the target here. With target
            // 100 and value 92 the slack is 8, and an arc of reduced cost 9 is excluded.
            const Cost slack = m_walk.target() - value;
            for (int from = 0; from < m_townCount; ++from) {
                const Cost rowPotential = a.rowPotential[static_cast<std::size_t>(from) + 1];
                for (int to = 0; to < m_townCount; ++to) {
                    if (from == to || m_trail.state(from, to) != State::open)
                        continue;
                    const Cost arc = cost(from, to);
                    if (arc >= m_forbidden)
                        continue;
                    if (arc - rowPotential - a.columnPotential[static_cast<std::size_t>(to) + 1]
                        > slack)
                        m_trail.set(from, to, State::excluded);
                }
            }
        }

        // Karp's patching: the largest subtour absorbs the next largest by the cheapest
        // exchange of two successors, until one tour is left; then the local search polishes
        // it when it comes near the best tour.
        void patch(const Assignment& a, Cost value)
        {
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
            // Sorted by descending size; equal sizes may come out in any order.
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
                        // Exchanging the successors of townA and townB joins their two cycles, and
                        // change is the length this adds. It uses raw distances, since any tour
                        // bounds the optimum from above.
                        const Cost change = Cost { m_distances.at(townA, nextB) }
                            + m_distances.at(townB, nextA) - m_distances.at(townA, nextA)
                            - m_distances.at(townB, nextB);
                        if (change < bestChange) {
                            bestChange = change;
                            bestA = townA;
                            bestB = townB;
                        }
                    }
                // After the swap, townA runs through members[other] and back to nextA. tour only
                // gathers the members for later pairs, so their order does not matter.
                std::swap(
                    next[static_cast<std::size_t>(bestA)], next[static_cast<std::size_t>(bestB)]);
                length += bestChange;
                tour.insert(tour.end(), members[other].begin(), members[other].end());
            }
            TDynamicMasN patched { 0 };
            for (int town = next[0]; town != 0; town = next[static_cast<std::size_t>(town)])
                patched.push_back(town);
            const TourLengthValue best = m_walk.gauge().bestLength();
            // Polishing is skipped when the patched tour lies farther above the best than the best
            // lies above this bound. With best 100 and bound 90, lengths of 110 and more are
            // skipped.
            if (best != noLength && length >= best + (best - value))
                return;
            for (std::int32_t& town : patched)
                ++town;
            // Alternates 2-opt and Or-opt until a full round gains nothing.
            for (;;) {
                const TourLengthValue before = length;
                length = m_polishTwo.improve(patched, length);
                length = m_polishOr.improve(patched, length);
                if (length >= before)
                    break;
            }
            if (length < best) {
                for (std::int32_t& town : patched)
                    --town;
                m_walk.offer(std::move(patched), length);
            }
        }

        BranchBoundWalk& m_walk;
        const TDynamicMasNN& m_distances;
        BranchBoundTrail& m_trail;
        const int m_townCount;
        const std::size_t m_size;
        const Branching m_branching;
        Cost m_forbidden = 0;

        // One assignment per depth; a deque, so references stay while it grows.
        std::deque<Assignment> m_pool;
        // The arcs each node on the path branches on.
        std::vector<std::vector<std::pair<int, int>>> m_arcs;
        // Per-column scratch for augment, sized n + 1 for the spare column. m_used is also reused
        // per town in the branching scans.
        std::vector<Cost> m_slack;
        std::vector<std::size_t> m_way;
        std::vector<bool> m_used;
        // The assignment at the choice root, kept across enterChoice, enterTrial and townChosen.
        Assignment m_choiceRoot;
        // Improvers over the same table, used by patch to polish patched tours.
        TourImprover m_polishTwo;
        TourImprover m_polishOr;

        // The last branching node's subtour and arcs, towns from 1, for its step.
        TDynamicMasN m_stepTowns;
        TDynamicMasN m_stepBranching;
    };

    SearchResult solve(const TDynamicMasNN& distances, SearchProgress& progress,
        const BranchBoundWalk::Options& options, Branching branching)
    {
        BranchBoundWalk walk(distances, progress, options);
        AssignmentBound bound(walk, branching);
        return walk.run(bound);
    }

} // namespace

SearchResult SolveAssignmentBranchBound(
    const TDynamicMasNN& distances, SearchProgress& progress, BranchBoundSearch search)
{
    // Subtour branching, with the caller's search order.
    BranchBoundWalk::Options options;
    options.search = search;
    return solve(distances, progress, options, Branching::subtour);
}

SearchResult SolveAssignmentBranchBoundInTourOrder(
    const TDynamicMasNN& distances, SearchProgress& progress)
{
    BranchBoundWalk::Options options;
    // Next-town branching, whose children follow lexicographic tour order, with the walk set to
    // FirstShortest::metFirst and the path node view.
    options.firstShortest = BranchBoundWalk::FirstShortest::metFirst;
    options.view = BranchBoundWalk::NodeView::path;
    return solve(distances, progress, options, Branching::nextTown);
}

} // namespace UZadacha
