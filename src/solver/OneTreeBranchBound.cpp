/*
 * Finds a shortest closed tour through every town of a distance table by branch and bound,
 * bounding each node with penalised 1-trees, and returns the first shortest tour in town order.
 * run takes a heuristic tour as the length to beat, then explore walks the search tree: ascend
 * raises town penalties to lift the 1-tree bound, eliminate and propagate force or exclude edges,
 * and a node is cut when its bound cannot beat the best length. Every edge-state change goes onto
 * a trail, so each branch is undone newest first through undoTo. Once the walk ends unstopped,
 * chooseFirstShortest reruns bounded searches to grow the smallest-numbered tour of the proven
 * length town by town. Progress, stops and step events all pass through an ExactRunGauge.
 */
#include "OneTreeBranchBound.h"

#include "ExactRunGauge.h"
#include "HeuristicTour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <vector>

namespace UZadacha {

namespace {

    // Weights are the table's distances times a scale, so that integer penalties can move in
    // steps much finer than one unit of distance and every bound stays exact.
    using Weight = std::int64_t;
    // A quarter of the int64 range: far above any real weight, with room to add a few weights or
    // penalties to it or to its negation without overflow.
    constexpr Weight unreachable = std::numeric_limits<Weight>::max() / 4;
    // The largest distance is scaled to at most about 2^20 units: with a largest distance of 1000,
    // m_scale is 1048576 / 1000 = 1048 and weights reach 1,048,000; a largest distance above 2^20
    // leaves the scale at 1.
    constexpr Weight scaledRange = Weight { 1 } << 20;

    // Free for the search, in every tour of the node, or in none; both directions of a pair always
    // hold the same state.
    enum class EdgeState : std::uint8_t { open, forced, excluded };

    // Subgradient ascent: Polyak steps towards the best length known, halved when the bound
    // has not risen for a while.
    constexpr int rootIterationsPerTown = 10;
    constexpr int rootIterationsLeast = 100;
    constexpr int rootIterationsMost = 3000;
    // Budget of every ascent below the root and of each strengthening in the choosing phase; its
    // trials use twice as many.
    constexpr int nodeIterations = 30;
    // The ascent ends once the halved step falls below this: from the root's first step of 2.0
    // that takes eleven halvings, from 1.0 ten.
    constexpr double smallestStep = 1.0 / 512;

    // Rounds up for a positive divisor on either sign of value: 7 by 2 truncates to 3, and 6 < 7
    // makes it 4; -7 by 2 truncates to -3, and -6 is not below -7, so -3 stays. Turns a scaled
    // bound into the least whole length it allows.
    Weight ceilDivide(Weight value, Weight by)
    {
        const Weight quotient = value / by;
        return quotient * by < value ? quotient + 1 : quotient;
    }

    // Holds the whole state of one search: the weight table, edge states and 1-tree arrays are
    // sized n by n or n at construction and reused by every node.
    class OneTreeSearch {
    public:
        OneTreeSearch(const TDynamicMasNN& distances, SearchProgress& progress)
            : m_distances(distances)
            , m_gauge(progress, distances.townCount())
            , m_townCount(distances.townCount())
            , m_size(static_cast<std::size_t>(m_townCount))
            , m_weight(m_size * m_size)
            , m_state(m_size * m_size, EdgeState::open)
            , m_forcedDegree(m_size, 0)
            , m_forcedNeighbours(m_size, { -1, -1 })
            , m_key(m_size)
            , m_parent(m_size)
            , m_inTree(m_size)
            , m_degree(m_size, 0)
            , m_seen(m_size)
            , m_pathMost(m_size)
            , m_stack(m_size)
            , m_childStart(m_size + 1)
            , m_children(m_size)
        {
            // Starting at 1 keeps the divisor nonzero when every distance is zero.
            Weight largest = 1;
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    if (from != to)
                        largest = std::max<Weight>(largest, std::abs(Weight { distances.at(from, to) }));
            m_scale = std::max<Weight>(1, scaledRange / largest);
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    m_weight[index(from, to)] = from == to ? 0 : m_scale * distances.at(from, to);
            // Every edge is still open, so each town's candidates are all the other towns.
            collectCandidates();
        }

        // Takes the heuristic tour as the length to beat, proves or improves it with the walk,
        // then picks the first shortest tour; a stop during the walk returns the best tour without
        // proof.
        SearchResult run()
        {
            m_gauge.begin();
            // HeuristicTour gives towns from 1; the search works with towns from 0.
            TDynamicMasN start = HeuristicTour(m_distances);
            for (std::int32_t& town : start)
                --town;
            // Reversing everything after the first entry keeps the length and makes the second
            // town smaller than the last: [0,4,2,1,3] becomes [0,3,1,2,4].
            if (start[1] > start.back())
                std::reverse(start.begin() + 1, start.end());
            const TourLengthValue length = lengthOf(start);
            m_gauge.improve(std::move(start), length);
            // Lengths are whole numbers, so only a tour at least one shorter can improve on the
            // best; a node whose bound exceeds this times the scale is cut.
            m_target = length - 1;

            // Penalties start at zero, and the root holds the whole share 1.0 of the progress.
            std::vector<Weight> penalties(m_size, 0);
            explore(penalties, 0, 1.0, rootIterations());
            if (m_gauge.stopped())
                return m_gauge.finish(false);
            // The walk ended without a stop, so no tour shorter than the best exists.
            m_gauge.optimumProven();
            chooseFirstShortest();
            return m_gauge.finish(true);
        }

    private:
        std::size_t index(int from, int to) const
        {
            // Row-major n by n matrix.
            return static_cast<std::size_t>(from) * m_size + static_cast<std::size_t>(to);
        }
        EdgeState state(int from, int to) const { return m_state[index(from, to)]; }
        // Ten iterations per town, kept between 100 and 3000: 5 towns give 100, 50 towns give 500,
        // 400 towns give 3000.
        int rootIterations() const
        {
            return std::clamp(rootIterationsPerTown * m_townCount, rootIterationsLeast,
                rootIterationsMost);
        }

        // The closed length, the last town linking back to the first, in the table's unscaled
        // distances.
        TourLengthValue lengthOf(const TDynamicMasN& zeroBased) const
        {
            TourLengthValue length = 0;
            for (std::size_t k = 0; k < zeroBased.size(); ++k)
                length += m_distances.at(zeroBased[k], zeroBased[(k + 1) % zeroBased.size()]);
            return length;
        }

        // --- The edge states, undone through a trail ---

        struct Change {
            // One change on the trail: the pair and its state before; only this direction is
            // stored, as setState sets both alike.
            int from;
            int to;
            EdgeState was;
        };

        // Records the old state, sets both directions and enters a forced edge in both towns'
        // neighbour lists; callers keep each town at two forced edges at most, as the lists hold
        // two slots.
        void setState(int from, int to, EdgeState now)
        {
            const std::size_t there = index(from, to);
            m_trail.push_back({ from, to, m_state[there] });
            m_state[there] = now;
            m_state[index(to, from)] = now;
            if (now == EdgeState::forced) {
                addForced(from, to);
                addForced(to, from);
            }
        }
        void addForced(int town, int other)
        {
            auto& slot = m_forcedNeighbours[static_cast<std::size_t>(town)];
            // Fills the slot at the town's current forced degree, then raises that degree.
            slot[static_cast<std::size_t>(m_forcedDegree[static_cast<std::size_t>(town)]++)]
                = other;
        }
        // `other` must be in the list: taken from slot 0 the slot-1 entry moves down, otherwise
        // slot 1 is cleared.
        void removeForced(int town, int other)
        {
            auto& slot = m_forcedNeighbours[static_cast<std::size_t>(town)];
            if (slot[0] == other)
                slot[0] = slot[1];
            slot[1] = -1;
            --m_forcedDegree[static_cast<std::size_t>(town)];
        }
        // Pops changes past mark newest first, so each pair gets back the state it had before; a
        // pair still forced leaves both neighbour lists before its old state returns.
        void undoTo(std::size_t mark)
        {
            while (m_trail.size() > mark) {
                const Change change = m_trail.back();
                m_trail.pop_back();
                if (state(change.from, change.to) == EdgeState::forced) {
                    removeForced(change.from, change.to);
                    removeForced(change.to, change.from);
                }
                m_state[index(change.from, change.to)] = change.was;
                m_state[index(change.to, change.from)] = change.was;
            }
        }

        // False when a town would get a third forced edge.
        bool force(int from, int to)
        {
            // Already forced: nothing changes and no trail entry is made.
            if (state(from, to) == EdgeState::forced)
                return true;
            if (state(from, to) == EdgeState::excluded
                || m_forcedDegree[static_cast<std::size_t>(from)] >= 2
                || m_forcedDegree[static_cast<std::size_t>(to)] >= 2)
                return false;
            setState(from, to, EdgeState::forced);
            return true;
        }
        // False only for a forced edge; an already excluded edge stays as it is, without a trail
        // entry.
        bool exclude(int from, int to)
        {
            if (state(from, to) == EdgeState::forced)
                return false;
            if (state(from, to) == EdgeState::open)
                setState(from, to, EdgeState::excluded);
            return true;
        }

        // What the states imply: a town with two forced edges takes no other, a town with two
        // usable edges takes both, and a forced path never closes before it holds every town.
        // False when no tour is left.
        bool propagate()
        {
            // Repeats until a whole pass changes nothing, as each forced or excluded edge can set
            // off rules at other towns.
            for (bool changed = true; changed;) {
                changed = false;
                for (int town = 0; town < m_townCount; ++town) {
                    int usable = 0;
                    for (int other = 0; other < m_townCount; ++other)
                        if (other != town && state(town, other) != EdgeState::excluded)
                            ++usable;
                    const int forced = m_forcedDegree[static_cast<std::size_t>(town)];
                    if (usable < 2)
                        return false;
                    // Settled: its only two edges are the forced ones.
                    if (usable == 2 && forced == 2)
                        continue;
                    // Two forced with open edges left (all open ones go), or exactly two usable
                    // with one or none forced (all open ones become forced); both cases hold an
                    // open edge, so something changes. force fails when the other end already has
                    // two forced edges.
                    if (forced == 2 || usable == 2) {
                        for (int other = 0; other < m_townCount; ++other) {
                            if (other == town || state(town, other) != EdgeState::open)
                                continue;
                            if (forced == 2 ? !exclude(town, other) : !force(town, other))
                                return false;
                        }
                        changed = true;
                    }
                }
                // Forced edges form paths and rings; each walk marks its towns seen, so no path or
                // ring is walked twice.
                std::fill(m_seen.begin(), m_seen.end(), false);
                for (int town = 0; town < m_townCount; ++town) {
                    // A path end has one forced edge; the walk from it reaches the other end.
                    if (m_forcedDegree[static_cast<std::size_t>(town)] != 1
                        || m_seen[static_cast<std::size_t>(town)])
                        continue;
                    int previous = -1;
                    int current = town;
                    int count = 1;
                    m_seen[static_cast<std::size_t>(town)] = true;
                    for (;;) {
                        const auto& next = m_forcedNeighbours[static_cast<std::size_t>(current)];
                        // Takes the neighbour not just left: at the start previous is -1 and the
                        // single neighbour is in slot 0; at the far end the only neighbour is the
                        // previous town, so slot 1's -1 ends the walk.
                        const int step = next[0] != previous ? next[0] : next[1];
                        if (step < 0)
                            break;
                        previous = current;
                        current = step;
                        m_seen[static_cast<std::size_t>(current)] = true;
                        ++count;
                    }
                    // A path of fewer than all towns may not close into a short ring; a path of
                    // every town must close through its end-to-end edge, failing if that is
                    // excluded. With 5 towns, path 2-4-3 gets its 2-3 edge excluded.
                    if (count < m_townCount) {
                        if (state(town, current) == EdgeState::open) {
                            setState(town, current, EdgeState::excluded);
                            changed = true;
                        }
                    } else if (state(town, current) != EdgeState::forced) {
                        if (!force(town, current))
                            return false;
                        changed = true;
                    }
                }
                // Towns of forced degree two that no path walk marked lie on rings.
                for (int town = 0; town < m_townCount; ++town) {
                    if (m_forcedDegree[static_cast<std::size_t>(town)] != 2
                        || m_seen[static_cast<std::size_t>(town)])
                        continue;
                    // A closed ring of forced edges: a tour only if it holds every town.
                    int previous = -1;
                    int current = town;
                    int count = 0;
                    do {
                        m_seen[static_cast<std::size_t>(current)] = true;
                        const auto& next = m_forcedNeighbours[static_cast<std::size_t>(current)];
                        const int step = next[0] != previous ? next[0] : next[1];
                        previous = current;
                        current = step;
                        ++count;
                    } while (current != town);
                    if (count < m_townCount)
                        return false;
                }
            }
            return true;
        }

        // --- The 1-tree ---

        Weight weight(int from, int to, const std::vector<Weight>& penalties) const
        {
            // The scaled distance plus both ends' penalties.
            return m_weight[index(from, to)] + penalties[static_cast<std::size_t>(from)]
                + penalties[static_cast<std::size_t>(to)];
        }

        // The cheapest 1-tree that holds every forced edge and no excluded one: a spanning
        // tree of towns 2 ... n (Prim's method, forced edges taken first) and town 1's two
        // cheapest edges. Its penalised weight is in m_treeWeight; false when none exists.
        bool buildTree(const std::vector<Weight>& penalties)
        {
            // Reports work in proportion to the candidate edges and towns.
            m_gauge.work(m_candidateList.size() * 4 + m_size);
            std::fill(m_inTree.begin(), m_inTree.end(), false);
            std::fill(m_key.begin(), m_key.end(), unreachable);
            // Town 1 stays out of Prim's tree; it joins only through its two edges below.
            m_inTree[0] = true;
            // Town 2 is the root of the tree and has no parent.
            m_parent[1] = -1;
            Weight total = 0;
            m_heap.clear();
            // Min-heap order on keys.
            const auto later = [](const std::pair<Weight, int>& a, const std::pair<Weight, int>& b) {
                return a.first > b.first;
            };
            int added = 0;
            int next = 1;
            for (;;) {
                m_inTree[static_cast<std::size_t>(next)] = true;
                ++added;
                // Each town but the root adds the penalised weight of the edge it joined by, so
                // forced edges count with their true weight, not their key.
                if (next != 1)
                    total += weight(m_parent[static_cast<std::size_t>(next)], next, penalties);
                // Edges excluded since the last collectCandidates get an unreachable key, which
                // never beats the initial key, so they are never taken.
                for (std::size_t k = m_candidateStart[static_cast<std::size_t>(next)];
                     k < m_candidateStart[static_cast<std::size_t>(next) + 1]; ++k) {
                    const int town = m_candidateList[k];
                    if (m_inTree[static_cast<std::size_t>(town)])
                        continue;
                    const Weight key = keyOf(next, town, penalties);
                    // Lazy heap: a better key pushes a new entry and leaves the old one in place.
                    if (key < m_key[static_cast<std::size_t>(town)]) {
                        m_key[static_cast<std::size_t>(town)] = key;
                        m_parent[static_cast<std::size_t>(town)] = next;
                        m_heap.emplace_back(key, town);
                        std::push_heap(m_heap.begin(), m_heap.end(), later);
                    }
                }
                next = -1;
                // Entries of towns already joined, or whose key has since dropped, are stale and
                // discarded.
                while (!m_heap.empty()) {
                    std::pop_heap(m_heap.begin(), m_heap.end(), later);
                    const auto [key, town] = m_heap.back();
                    m_heap.pop_back();
                    if (!m_inTree[static_cast<std::size_t>(town)]
                        && key == m_key[static_cast<std::size_t>(town)]) {
                        next = town;
                        break;
                    }
                }
                if (next < 0)
                    break;
            }
            // Not every town from 2 on was reached: the usable edges leave them unconnected.
            if (added < m_townCount - 1)
                return false;
            // Town 1: its forced edges, then the cheapest open ones.
            std::array<int, 2> ends { -1, -1 };
            int taken = 0;
            // Forced ends come first, as the 1-tree must hold them.
            for (const int other : m_forcedNeighbours[0])
                if (other >= 0)
                    ends[static_cast<std::size_t>(taken++)] = other;
            while (taken < 2) {
                int cheapest = -1;
                // The check against ends[0] keeps the second open end apart from the first.
                for (std::size_t k = m_candidateStart[0]; k < m_candidateStart[1]; ++k)
                    if (const int town = m_candidateList[k];
                        state(0, town) == EdgeState::open && town != ends[0]
                        && (cheapest < 0
                            || weight(0, town, penalties) < weight(0, cheapest, penalties)))
                        cheapest = town;
                if (cheapest < 0)
                    return false;
                ends[static_cast<std::size_t>(taken++)] = cheapest;
            }
            m_townOneEnds = ends;
            total += weight(0, ends[0], penalties) + weight(0, ends[1], penalties);
            // Less twice the penalty sum, the weight is a lower bound on the scaled length of any
            // allowed tour: a tour has degree two at each town, so its penalised weight is its
            // scaled length plus exactly that sum.
            for (const Weight penalty : penalties)
                total -= 2 * penalty;
            m_treeWeight = total;
            std::fill(m_degree.begin(), m_degree.end(), 0);
            // Town 1 always has degree two; each end gains one, and each tree edge adds one to
            // both its towns, the root counting only as a parent.
            m_degree[0] = 2;
            ++m_degree[static_cast<std::size_t>(ends[0])];
            ++m_degree[static_cast<std::size_t>(ends[1])];
            for (int town = 2; town < m_townCount; ++town) {
                ++m_degree[static_cast<std::size_t>(town)];
                ++m_degree[static_cast<std::size_t>(m_parent[static_cast<std::size_t>(town)])];
            }
            return true;
        }

        // Forced edges sort below every open one so Prim's method joins them first; excluded ones
        // sort above all, so they never beat the unreachable start.
        Weight keyOf(int from, int to, const std::vector<Weight>& penalties) const
        {
            switch (state(from, to)) {
            case EdgeState::forced:
                return -unreachable;
            case EdgeState::excluded:
                return unreachable;
            case EdgeState::open:
                break;
            }
            return weight(from, to, penalties);
        }

        // After edges went for good: the lists the 1-trees read shrink with them.
        void collectCandidates()
        {
            // Compressed lists: town t's candidates run from m_candidateList[m_candidateStart[t]]
            // up to m_candidateStart[t + 1].
            m_candidateStart.assign(m_size + 1, 0);
            m_candidateList.clear();
            for (int town = 0; town < m_townCount; ++town) {
                for (int other = 0; other < m_townCount; ++other)
                    if (other != town && state(town, other) != EdgeState::excluded)
                        m_candidateList.push_back(other);
                m_candidateStart[static_cast<std::size_t>(town) + 1] = m_candidateList.size();
            }
        }

        // A 1-tree of degree two at every town is a single tour through all of them.
        bool treeIsTour() const
        {
            return std::all_of(m_degree.begin(), m_degree.end(), [](int d) { return d == 2; });
        }

        // Raises the penalties by subgradient steps and leaves the best of them in `penalties`,
        // their 1-tree in the tree arrays. Gives the best weight, or `unreachable` when no
        // 1-tree exists. Stops early once the weight proves the node useless.
        Weight ascend(std::vector<Weight>& penalties, int iterations, double firstStep)
        {
            // A weight above this proves no tour of length at most m_target here.
            const Weight limit = m_target * m_scale;
            // The ascent's aim: one above m_target, the best length known.
            const Weight aim = (m_target + 1) * m_scale;
            std::vector<Weight>& best = m_bestPenalties;
            best = penalties;
            Weight bestWeight = -unreachable;
            double step = firstStep;
            // The step halves after this many builds without a new best: 25 for the root's 500
            // iterations at 50 towns, 5 for a node's 30.
            const int patience = std::max(5, iterations / 20);
            int sinceBest = 0;
            // Up to iterations + 1 trees are built, as the cap is checked after each build.
            for (int iteration = 0;; ++iteration) {
                if (!buildTree(penalties))
                    return unreachable;
                if (m_treeWeight > bestWeight) {
                    bestWeight = m_treeWeight;
                    best = penalties;
                    sinceBest = 0;
                } else {
                    ++sinceBest;
                }
                if (bestWeight > limit || iteration >= iterations || m_gauge.stopped())
                    break;
                Weight norm = 0;
                // Squared length of the subgradient, each town's degree less two.
                for (const int d : m_degree)
                    norm += Weight { d - 2 } * (d - 2);
                // Zero means the tree is a tour, whose weight no penalty can lift further.
                if (norm == 0)
                    break;
                if (sinceBest > patience) {
                    step /= 2;
                    sinceBest = 0;
                    if (step < smallestStep)
                        break;
                }
                // t = step × (aim − weight) / norm; a town of degree d moves by t × (d − 2),
                // rounded. Step 1, a gap of 4000 and norm 4 give t = 1000: a degree-3 town's
                // penalty rises by 1000, a leaf's falls by 1000.
                const double length
                    = step * static_cast<double>(aim - m_treeWeight) / static_cast<double>(norm);
                bool moved = false;
                // Town 1 is skipped: its degree is always two, so its change would be zero.
                for (std::size_t town = 1; town < m_size; ++town) {
                    const auto change
                        = static_cast<Weight>(std::llround(length * (m_degree[town] - 2)));
                    penalties[town] += change;
                    moved = moved || change != 0;
                }
                // Every rounded change is zero: further iterations would rebuild the same tree.
                if (!moved)
                    break;
            }
            // Puts back the best penalties and rebuilds their tree, so the tree arrays match the
            // weight returned; the same states and penalties built a tree before, so this build
            // succeeds.
            if (penalties != best) {
                penalties = best;
                buildTree(penalties);
            }
            return bestWeight;
        }

        // Removes every open edge that no 1-tree lighter than the limit can hold: its weight
        // less that of the tree edge it would replace (the heaviest open one on the tree path
        // between its ends, or town 1's heavier open edge) lifts the bound past the limit.
        // Gives whether any edge went.
        bool eliminate(const std::vector<Weight>& penalties)
        {
            m_gauge.work(m_size * m_size);
            const Weight limit = m_target * m_scale;
            // Nonnegative here, as only a node that was not cut is eliminated from.
            const Weight slack = limit - m_treeWeight;
            // Children lists of the tree on towns 2 ... n (rooted at town 2).
            std::fill(m_childStart.begin(), m_childStart.end(), 0);
            // Counting sort of towns by parent: counts, prefix sums, then each child placed by
            // decrementing its parent's entry, which leaves m_childStart[p] at p's first child and
            // m_childStart[p + 1] past its last.
            for (int town = 2; town < m_townCount; ++town)
                ++m_childStart[static_cast<std::size_t>(m_parent[static_cast<std::size_t>(town)])];
            for (std::size_t town = 1; town <= m_size; ++town)
                m_childStart[town] += m_childStart[town - 1];
            for (int town = 2; town < m_townCount; ++town)
                m_children[static_cast<std::size_t>(
                    --m_childStart[static_cast<std::size_t>(m_parent[static_cast<std::size_t>(town)])])]
                    = town;
            bool removed = false;
            // For each tree town as source, one depth-first walk finds, for every other tree town,
            // the heaviest non-forced edge on the tree path to it.
            for (int source = 1; source < m_townCount; ++source) {
                // Depth-first from source over the tree, neighbours being children and parent.
                int top = 0;
                m_stack[static_cast<std::size_t>(top++)] = source;
                // -unreachable marks an empty path or one of forced edges only.
                m_pathMost[static_cast<std::size_t>(source)] = -unreachable;
                std::fill(m_seen.begin(), m_seen.end(), false);
                m_seen[static_cast<std::size_t>(source)] = true;
                while (top > 0) {
                    const int town = m_stack[static_cast<std::size_t>(--top)];
                    const Weight most = m_pathMost[static_cast<std::size_t>(town)];
                    auto reach = [&](int next) {
                        if (m_seen[static_cast<std::size_t>(next)])
                            return;
                        m_seen[static_cast<std::size_t>(next)] = true;
                        // Forced edges cannot leave the tree, so they are never the edge replaced.
                        m_pathMost[static_cast<std::size_t>(next)]
                            = state(town, next) == EdgeState::forced
                            ? most
                            : std::max(most, weight(town, next, penalties));
                        m_stack[static_cast<std::size_t>(top++)] = next;
                    };
                    const int parent = m_parent[static_cast<std::size_t>(town)];
                    // Town 2 is the root and has no parent to climb to.
                    if (town != 1 && parent >= 1)
                        reach(parent);
                    for (std::size_t k = m_childStart[static_cast<std::size_t>(town)];
                         k < m_childStart[static_cast<std::size_t>(town) + 1]; ++k)
                        reach(m_children[k]);
                }
                // Each pair once; tree edges are skipped.
                for (int other = source + 1; other < m_townCount; ++other) {
                    if (state(source, other) != EdgeState::open
                        || m_parent[static_cast<std::size_t>(other)] == source
                        || m_parent[static_cast<std::size_t>(source)] == other)
                        continue;
                    const Weight most = m_pathMost[static_cast<std::size_t>(other)];
                    // Adding this edge and dropping the heaviest replaceable path edge gives the
                    // lightest 1-tree holding it; past the limit, or with no replaceable edge, the
                    // edge goes. Slack 50, edge 300 and path maximum 240 give 60 > 50: excluded.
                    if (most == -unreachable || weight(source, other, penalties) - most > slack) {
                        setState(source, other, EdgeState::excluded);
                        removed = true;
                    }
                }
            }
            // A new edge at town 1 would replace its heavier open end; with both ends forced
            // nothing can be replaced, so every other open edge there goes.
            Weight heavierEnd = -unreachable;
            for (const int end : m_townOneEnds)
                if (state(0, end) == EdgeState::open)
                    heavierEnd = std::max(heavierEnd, weight(0, end, penalties));
            for (int other = 1; other < m_townCount; ++other) {
                if (state(0, other) != EdgeState::open || other == m_townOneEnds[0]
                    || other == m_townOneEnds[1])
                    continue;
                if (heavierEnd == -unreachable
                    || weight(0, other, penalties) - heavierEnd > slack) {
                    setState(0, other, EdgeState::excluded);
                    removed = true;
                }
            }
            return removed;
        }

        // The tour a 1-tree of degree two everywhere is, from town 1.
        TDynamicMasN treeTour() const
        {
            // Each town's two tree neighbours, slot 0 filled first.
            std::vector<std::array<int, 2>> next(m_size, { -1, -1 });
            auto link = [&](int a, int b) {
                auto& slotA = next[static_cast<std::size_t>(a)];
                slotA[slotA[0] < 0 ? 0 : 1] = b;
                auto& slotB = next[static_cast<std::size_t>(b)];
                slotB[slotB[0] < 0 ? 0 : 1] = a;
            };
            link(0, m_townOneEnds[0]);
            link(0, m_townOneEnds[1]);
            for (int town = 2; town < m_townCount; ++town)
                link(town, m_parent[static_cast<std::size_t>(town)]);
            // Walks from town 1 through its first end, always to the neighbour not just left,
            // until back at town 1; towns come out from 0.
            TDynamicMasN tour { 0 };
            int previous = 0;
            int current = m_townOneEnds[0];
            while (current != 0) {
                tour.push_back(current);
                const auto& slot = next[static_cast<std::size_t>(current)];
                const int step = slot[0] != previous ? slot[0] : slot[1];
                previous = current;
                current = step;
            }
            return tour;
        }

        // --- The walk ---

        // Explores the node the current states make, from `penalties`; `share` is its part of
        // the tree for the gauge. True when the walk is to end: stopped, or a tour of the
        // length sought found while the first shortest one is being chosen.
        bool explore(std::vector<Weight>& penalties, std::size_t depth, double share,
            int iterations)
        {
            m_gauge.countNode(depth);
            if (m_gauge.stopped())
                return true;
            // The root ascends from a first step of 2.0, deeper nodes from 1.0 and their parent's
            // penalties.
            Weight bound = ascend(penalties, iterations, depth == 0 ? 2.0 : 1.0);
            // Only the first phase's root penalties are kept; chooseFirstShortest starts its
            // ascent from them.
            if (depth == 0 && !m_gauge.choosing() && bound != unreachable)
                m_rootPenalties = penalties;
            // unreachable: the states allow no 1-tree, hence no tour.
            if (bound == unreachable || bound > m_target * m_scale)
                return cut(share, bound);
            // propagate may force or exclude more edges, so the tree is rebuilt with the same
            // penalties before its weight is trusted again.
            if (!treeIsTour() && eliminate(penalties)) {
                if (!propagate() || !buildTree(penalties))
                    return cut(share, unreachable);
                if (m_treeWeight > m_target * m_scale)
                    return cut(share, m_treeWeight);
                bound = m_treeWeight;
                // Root exclusions hold for the whole walk, so the candidate lists shrink with
                // them.
                if (depth == 0)
                    collectCandidates();
            }
            // A tour tree's weight is its scaled length, held to at most m_target by the cut test:
            // a new best in the first phase, a tour of the proven length while choosing.
            if (treeIsTour()) {
                m_gauge.close(share);
                TDynamicMasN tour = treeTour();
                if (!m_gauge.wantsSteps())
                    return tourFound(std::move(tour)) || m_gauge.stopped();
                // Compared before tourFound, which may lower the best length.
                const bool shorter
                    = !m_gauge.choosing() && lengthOf(tour) < m_gauge.bestLength();
                StepEvent event;
                event.length = lengthOf(tour);
                m_stepPath.assign(tour.begin(), tour.end());
                const bool found = tourFound(std::move(tour));
                event.outcome = shorter ? NodeOutcome::NewBest : NodeOutcome::Leaf;
                stepNode(event);
                return found || m_gauge.stopped();
            }
            m_gauge.enterLevel(depth, ceilDivide(bound, m_scale));
            if (depth == 0)
                m_gauge.raiseLowerBound();

            // Branch at the town of the highest degree on its two dearest open tree edges: the
            // child without the dearest is the one most often cut at once.
            int town = 1;
            // Index 0 has degree two in every tree, so it is never branched on; some town has
            // degree three or more, as the tree has n edges and is not a tour.
            for (int other = 2; other < m_townCount; ++other)
                if (m_degree[static_cast<std::size_t>(other)]
                    > m_degree[static_cast<std::size_t>(town)])
                    town = other;
            // Only the town's open tree edges are branched on.
            std::vector<int> open;
            auto consider = [&](int other) {
                if (state(town, other) == EdgeState::open)
                    open.push_back(other);
            };
            if (town == m_townOneEnds[0] || town == m_townOneEnds[1])
                consider(0);
            const int parent = m_parent[static_cast<std::size_t>(town)];
            if (town >= 2)
                consider(parent);
            for (int other = 2; other < m_townCount; ++other)
                if (m_parent[static_cast<std::size_t>(other)] == town)
                    consider(other);
            std::sort(open.begin(), open.end(), [&](int a, int b) {
                return weight(town, a, penalties) > weight(town, b, penalties);
            });
            // The town has degree at least three and, after propagate, at most one forced edge,
            // since two would have excluded its others; so at least two of its tree edges are
            // open.
            const int first = open[0];
            const int second = open[1];
            const bool twoFree = m_forcedDegree[static_cast<std::size_t>(town)] == 0;
            if (m_gauge.wantsSteps()) {
                m_stepTowns = { town + 1 };
                StepEvent event;
                event.bound = ceilDivide(bound, m_scale);
                event.towns = m_stepTowns;
                // Shows both branching pairs when the town has no forced edge, else only the
                // first.
                stepNode(event, { town + 1, first + 1, town + 1, second + 1 },
                    twoFree ? 2 : 1);
                if (m_gauge.stopped()) {
                    m_gauge.leaveLevel(depth);
                    return true;
                }
            }
            // Children: both edges in, the first in and the second out, the first out (or,
            // with one edge already forced, the first in and the first out).
            const int childCount = twoFree ? 3 : 2;
            std::vector<Weight> childPenalties;
            for (int child = 0; child < childCount; ++child) {
                // Tells the gauge how many siblings remain after this child.
                m_gauge.setPending(depth, childCount - 1 - child);
                // All this child changes lies above mark on the trail and is undone after it.
                const std::size_t mark = m_trail.size();
                bool feasible = true;
                if (child == childCount - 1)
                    feasible = exclude(town, first);
                else {
                    feasible = force(town, first);
                    if (feasible && twoFree)
                        feasible = child == 0 ? force(town, second) : exclude(town, second);
                }
                // Children split their parent's share equally: with three children, a third each.
                const double childShare = share / childCount;
                if (child == childCount - 1)
                    m_gauge.decide(depth + 1, town, first, true);
                else
                    m_gauge.decide(depth + 1, town, twoFree ? second : first, child == 1 && twoFree);
                // Branch exclusions, towns from 1, serve only the step events and are cut back to
                // this size after the child.
                const std::size_t excludedMark = m_branchExcluded.size();
                if (child == childCount - 1)
                    m_branchExcluded.insert(m_branchExcluded.end(), { town + 1, first + 1 });
                else if (twoFree && child == 1)
                    m_branchExcluded.insert(m_branchExcluded.end(), { town + 1, second + 1 });
                if (feasible && propagate()) {
                    // Each child ascends from a fresh copy of the parent's final penalties, so
                    // siblings start alike.
                    childPenalties = penalties;
                    // A true result ends the whole walk: states and level are restored before
                    // passing it up.
                    if (explore(childPenalties, depth + 1, childShare, nodeIterations)) {
                        m_branchExcluded.resize(excludedMark);
                        undoTo(mark);
                        m_gauge.leaveLevel(depth);
                        return true;
                    }
                } else {
                    // An infeasible child is closed at once with its whole share.
                    m_gauge.close(childShare);
                }
                m_branchExcluded.resize(excludedMark);
                undoTo(mark);
            }
            m_gauge.leaveLevel(depth);
            return m_gauge.stopped();
        }

        // The node needs no more search: no tour holds its edges (`bound` unreachable) or its
        // bound leaves no room below the length sought. Gives whether the walk is to end.
        bool cut(double share, Weight bound)
        {
            // The node's whole share counts as done.
            m_gauge.close(share);
            if (m_gauge.wantsSteps()) {
                StepEvent event;
                if (bound == unreachable) {
                    event.outcome = NodeOutcome::NoTour;
                } else {
                    event.outcome = NodeOutcome::CutByBound;
                    event.bound = ceilDivide(bound, m_scale);
                }
                stepNode(event);
            }
            return m_gauge.stopped();
        }

        // The node just explored as a step, with the edges it fixes and those branching
        // excluded, then the first `branchEdges` pairs of `branching`; a leaf's tour is in
        // m_stepPath (towns from 0), else the path is left empty.
        void stepNode(StepEvent& event, std::initializer_list<std::int32_t> branching = {},
            std::size_t branchEdges = 0)
        {
            const bool leaf = event.outcome == NodeOutcome::Leaf
                || event.outcome == NodeOutcome::NewBest;
            if (leaf) {
                // The leaf path turns from towns from 0 to towns from 1 in place.
                for (std::int32_t& town : m_stepPath)
                    ++town;
                event.path = m_stepPath;
            } else {
                m_stepFixed.clear();
                // Each forced pair once, towns from 1.
                for (int from = 0; from < m_townCount; ++from)
                    for (int to = from + 1; to < m_townCount; ++to)
                        if (state(from, to) == EdgeState::forced)
                            m_stepFixed.insert(m_stepFixed.end(), { from + 1, to + 1 });
                event.fixedEdges = m_stepFixed;
                event.closed = false;
                m_stepEdges = m_branchExcluded;
                m_stepEdges.insert(m_stepEdges.end(), branching.begin(),
                    branching.begin() + static_cast<std::ptrdiff_t>(2 * branchEdges));
                event.edges = m_stepEdges;
                // Two entries per excluded edge.
                event.removedEdges = static_cast<int>(m_branchExcluded.size() / 2);
            }
            m_gauge.step(event);
        }

        // Gives whether the walk is to end.
        bool tourFound(TDynamicMasN tour)
        {
            const TourLengthValue length = lengthOf(tour);
            // While choosing, any tour reached has the proven length, so it is kept and the walk
            // ends.
            if (m_gauge.choosing()) {
                m_found = std::move(tour);
                return true;
            }
            if (length < m_gauge.bestLength()) {
                // Same orientation as run gives the heuristic tour.
                if (tour[1] > tour.back())
                    std::reverse(tour.begin() + 1, tour.end());
                m_gauge.improve(std::move(tour), length);
                // Later nodes must beat this tour by at least one.
                m_target = length - 1;
            }
            return false;
        }

        // --- The first shortest tour ---

        // The optimum L is known: the path from town 1 grows by the smallest town with which
        // a tour of length L still exists. The tour last found decides each step unless a
        // smaller town also leads to one; the bound with the path forced refutes most of them.
        void chooseFirstShortest()
        {
            // Clears every state, the root's exclusions included, and restores full candidate
            // lists; strengthen then excludes again for the new target.
            undoTo(0);
            collectCandidates();
            // The target is the optimum itself, so nodes that can reach it are no longer cut.
            m_target = m_gauge.bestLength();
            std::vector<Weight> penalties = m_rootPenalties;
            if (!strengthen(penalties))
                return;
            // known is an optimal tour, towns from 0, that begins with the path.
            TDynamicMasN known = m_gauge.best();
            TDynamicMasN path { 0 };
            std::vector<bool> onPath(m_size, false);
            onPath[0] = true;
            std::vector<Weight> trial;
            // With n − 1 towns placed, the last town and both closing edges follow.
            while (static_cast<int>(path.size()) < m_townCount - 1 && !m_gauge.stopped()) {
                const int current = path.back();
                // known continues the path, so its next town surely leads to an optimal tour.
                const int planned = known[path.size()];
                int chosen = planned;
                // Only smaller towns can give an earlier tour; they are tried in increasing order
                // and the first leading to an optimal tour is taken.
                for (int town = 1; town < planned && !m_gauge.stopped(); ++town) {
                    if (onPath[static_cast<std::size_t>(town)]
                        || state(current, town) != EdgeState::open)
                        continue;
                    const std::size_t mark = m_trail.size();
                    if (force(current, town) && propagate()) {
                        trial = penalties;
                        m_gauge.decide(1, current, town, false);
                        // Share 0 keeps trials out of the progress; true without a stop means an
                        // optimal tour with this town next.
                        if (explore(trial, 1, 0, 2 * nodeIterations) && !m_gauge.stopped()) {
                            chosen = town;
                            path.push_back(town);
                            // The found tour becomes the plan, oriented to follow the path and the
                            // new town.
                            known = oriented(m_found, path);
                            path.pop_back();
                        }
                    }
                    // The trial's states are undone either way; only the chosen edge is forced for
                    // good below.
                    undoTo(mark);
                    if (chosen != planned)
                        break;
                }
                if (m_gauge.stopped())
                    break;
                if (!force(current, chosen) || !propagate())
                    break;
                path.push_back(chosen);
                onPath[static_cast<std::size_t>(chosen)] = true;
                m_gauge.townChosen();
                m_gauge.settle(known);
                // Each forced edge lets a short ascent exclude more edges for good before the next
                // town.
                if (!strengthen(penalties))
                    break;
            }
        }

        // The tour walked from town 1 so that it starts with `path`.
        static TDynamicMasN oriented(TDynamicMasN tour, const TDynamicMasN& path)
        {
            // The tour holds the path's forced edges, so a second town other than the path's means
            // the path runs backwards: path [0,3,5] and tour [0,7,6,5,3] give [0,3,5,6,7].
            if (path.size() > 1 && tour[1] != path[1])
                std::reverse(tour.begin() + 1, tour.end());
            return tour;
        }

        // More ascent at the root of the choosing phase, and the edges it rules out for good.
        bool strengthen(std::vector<Weight>& penalties)
        {
            const Weight bound = ascend(penalties, nodeIterations, 1.0);
            if (bound == unreachable || bound > m_target * m_scale)
                return false;
            // Exclusions made here hold for every later town, so the candidate lists are rebuilt.
            if (!treeIsTour() && eliminate(penalties)) {
                if (!propagate())
                    return false;
                collectCandidates();
            }
            return true;
        }

        // Held by reference: the table must outlive the search.
        const TDynamicMasNN& m_distances;
        ExactRunGauge m_gauge;
        const int m_townCount;
        const std::size_t m_size;
        // Multiplier from distance to weight, set by the constructor.
        Weight m_scale = 1;
        // Scaled distances, n by n, zero on the diagonal.
        std::vector<Weight> m_weight;
        std::vector<EdgeState> m_state;
        // Forced edges at each town, 0 to 2.
        std::vector<int> m_forcedDegree;
        // Each town's forced neighbours; -1 marks a free slot, slot 1 filled only after slot 0.
        std::vector<std::array<int, 2>> m_forcedNeighbours;
        // Every state change since the start, newest last; undoTo pops back to a saved size.
        std::vector<Change> m_trail;

        // Each town's edges not excluded at the last root (the walk excludes more below it).
        std::vector<std::size_t> m_candidateStart;
        std::vector<int> m_candidateList;
        // Prim's lazy heap of key and town, reused across builds.
        std::vector<std::pair<Weight, int>> m_heap;

        // The 1-tree last built.
        std::vector<Weight> m_key;
        // Tree parent of each town from index 1 on; index 1, the root, holds -1.
        std::vector<int> m_parent;
        std::vector<bool> m_inTree;
        std::vector<int> m_degree;
        std::array<int, 2> m_townOneEnds { -1, -1 };
        // Scaled penalised weight less twice the penalty sum: the bound in scaled units.
        Weight m_treeWeight = 0;
        // Scratch of ascend: the penalties of its best tree.
        std::vector<Weight> m_bestPenalties;
        // Penalties left by the first phase's root ascent.
        std::vector<Weight> m_rootPenalties;

        // Scratch of the elimination.
        std::vector<bool> m_seen;
        std::vector<Weight> m_pathMost;
        std::vector<int> m_stack;
        std::vector<std::size_t> m_childStart;
        std::vector<int> m_children;

        // The longest tour length still wanted: the best length minus one during the walk, the
        // optimum while choosing.
        TourLengthValue m_target = 0;
        // The tour the last choosing trial found, towns from 0.
        TDynamicMasN m_found;

        // The edges the branches on the way to the node excluded, as pairs of towns from 1.
        TDynamicMasN m_branchExcluded;
        // The last step's towns, from 1, for the event's spans.
        TDynamicMasN m_stepPath;
        // Buffers reused for each step event's edge lists.
        TDynamicMasN m_stepFixed;
        TDynamicMasN m_stepEdges;
        TDynamicMasN m_stepTowns;
    };

} // namespace

// Runs one OneTreeSearch over the table and returns its result.
SearchResult SolveOneTreeBranchBound(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return OneTreeSearch(distances, progress).run();
}

} // namespace UZadacha
