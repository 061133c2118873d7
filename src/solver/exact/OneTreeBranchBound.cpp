/*
 * Supplies the lower bound, branching and tour detection for BranchBoundWalk's search over
 * symmetric edges, as a BranchBoundRule whose hooks the walk calls. Before evaluating a depth the
 * walk calls enterRoot, enterChild or enterStored, which set that depth's starting penalties and
 * the ascent's iteration budget; evaluate then raises the penalties, may exclude edges on the
 * shared trail, and answers with a cut, a tour or a branching that makeChild carries out on the
 * trail. The last built 1-tree lives in member arrays that buildTree and ascend write and that
 * evaluate, eliminate and treeTour read right after, so their call order matters. Penalties saved
 * at the root seed stored nodes and the choosing phase (enterChoice, enterTrial, townChosen).
 */
#include "OneTreeBranchBound.h"

#include "BranchBoundWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace UZadacha {

namespace {

    // Weights are the table's distances times a scale, so that integer penalties can move in
    // steps much finer than one unit of distance and every bound stays exact.
    using Weight = std::int64_t;
    using State = BranchBoundTrail::State;
    // A quarter of the int64 range, so that adding a few weights and penalties to it, or
    // subtracting them, stays in range.
    constexpr Weight unreachable = std::numeric_limits<Weight>::max() / 4;
    // The scale makes the largest absolute distance at most this many scaled units: with a largest
    // distance of 1000 the scale is 1048; with one above 2^20 it is 1.
    constexpr Weight scaledRange = Weight { 1 } << 20;

    // Subgradient ascent: Polyak steps towards the best length known, halved when the bound
    // has not risen for a while.
    constexpr int rootIterationsPerTown = 10;
    // Root budget is ten per town clamped to 100 ... 3000: 5 towns get 100, 50 towns 500, 400
    // towns 3000.
    constexpr int rootIterationsLeast = 100;
    constexpr int rootIterationsMost = 3000;
    constexpr int nodeIterations = 30;
    // The ascent quits once a halved step drops below this: from the root's first step of 2.0 that
    // is the eleventh halving, from 1.0 the tenth.
    constexpr double smallestStep = 1.0 / 512;

    // Rounds up for either sign when `by` is positive, since division truncates toward zero: 2097
    // / 1048 gives 2, and 2 × 1048 < 2097 makes it 3; -5 / 2 gives -2, which already is the
    // ceiling.
    Weight ceilDivide(Weight value, Weight by)
    {
        const Weight quotient = value / by;
        return quotient * by < value ? quotient + 1 : quotient;
    }

    // The Held–Karp bound on BranchBoundWalk's edges: the cheapest 1-tree under town penalties
    // raised by subgradient steps, each node's penalties starting from its parent's. Branching
    // at the town of the highest degree on its two dearest open tree edges.
    class OneTreeBound : public BranchBoundRule {
    public:
        // The walk must be built first: its trail, town count and distances are read here, and the
        // candidate lists are taken from the trail as it stands now.
        explicit OneTreeBound(BranchBoundWalk& walk)
            : m_walk(walk)
            , m_trail(walk.trail())
            , m_townCount(walk.townCount())
            , m_size(static_cast<std::size_t>(m_townCount))
            , m_weight(m_size * m_size)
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
            const TDynamicMasNN& distances = walk.distances();
            // Starting at 1 keeps the scale's divisor positive even for a table of zeros; the
            // diagonal is skipped and stored as weight 0, and no candidate list ever holds it.
            Weight largest = 1;
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    if (from != to)
                        largest = std::max<Weight>(
                            largest, std::abs(Weight { distances.at(from, to) }));
            m_scale = std::max<Weight>(1, scaledRange / largest);
            for (int from = 0; from < m_townCount; ++from)
                for (int to = 0; to < m_townCount; ++to)
                    m_weight[index(from, to)] = from == to ? 0 : m_scale * distances.at(from, to);
            collectCandidates();
        }

        void enterRoot() override
        {
            // The root's ascent starts from zero penalties, so its first 1-tree is the plain
            // cheapest one.
            penaltiesAt(0).assign(m_size, 0);
            m_iterations = std::clamp(
                rootIterationsPerTown * m_townCount, rootIterationsLeast, rootIterationsMost);
        }

        BranchBoundNode evaluate(std::size_t depth) override
        {
            BranchBoundNode node;
            std::vector<Weight>& penalties = m_penalties[depth];
            // The root takes the larger first step and the larger budget that enterRoot set; other
            // nodes take what enterChild, enterStored or enterTrial set.
            Weight bound = ascend(penalties, m_iterations, depth == 0 ? 2.0 : 1.0);
            // Only a feasible root outside the choosing phase is remembered, as the start for
            // stored nodes and for the choice.
            if (depth == 0 && !m_walk.choosing() && bound != unreachable)
                m_rootPenalties = penalties;
            // A bound equal to the target in scaled units is not cut, only one above it.
            const Weight limit = m_walk.target() * m_scale;
            if (bound == unreachable)
                return node;
            if (bound > limit)
                return cut(node, bound);
            // Elimination is tried only when the tree is not a tour yet. Propagation may force or
            // exclude more edges, so the tree is rebuilt with the same penalties and its weight
            // becomes the bound; at the root the candidate lists are then shrunk for every later
            // tree.
            if (!treeIsTour() && eliminate(penalties)) {
                if (!m_trail.propagate() || !buildTree(penalties))
                    return node;
                if (m_treeWeight > limit)
                    return cut(node, m_treeWeight);
                bound = m_treeWeight;
                if (depth == 0)
                    collectCandidates();
            }
            if (treeIsTour()) {
                node.verdict = BranchBoundNode::Verdict::tour;
                node.tour = treeTour();
                return node;
            }
            // The child without the dearest edge is the one most often cut at once.
            int town = 1;
            for (int other = 2; other < m_townCount; ++other)
                if (m_degree[static_cast<std::size_t>(other)]
                    > m_degree[static_cast<std::size_t>(town)])
                    town = other;
            // The tree edges at `town`: to town 1 when it is one of town 1's ends, to its Prim
            // parent unless it is the tree's root (index 1), and to its children; only the open
            // ones are kept.
            std::vector<int> open;
            auto consider = [&](int other) {
                if (m_trail.state(town, other) == State::open)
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
            // Dearest first by penalised weight, so `first` is the edge the children exclude.
            std::sort(open.begin(), open.end(), [&](int a, int b) {
                return weight(town, a, penalties) > weight(town, b, penalties);
            });
            // twoFree holds when nothing at `town` is forced yet; then both edges are branched on.
            const Branch branch { town, open[0], open[1], m_trail.forcedDegree(town) == 0 };
            if (m_branches.size() <= depth)
                m_branches.resize(depth + 1);
            m_branches[depth] = branch;
            // The step data number towns from 1, hence the + 1.
            m_stepTowns = { town + 1 };
            m_stepBranching = { town + 1, branch.first + 1 };
            if (branch.twoFree)
                m_stepBranching.insert(m_stepBranching.end(), { town + 1, branch.second + 1 });
            node.verdict = BranchBoundNode::Verdict::branch;
            // The scaled bound is rounded up into table units; since distances are integers, so is
            // every tour length, and the rounded bound still lies below none of them.
            node.bound = ceilDivide(bound, m_scale);
            // Three children when both edges are free, two otherwise.
            node.childCount = branch.twoFree ? 3 : 2;
            node.towns = m_stepTowns;
            node.branching = m_stepBranching;
            return node;
        }

        // Children: both edges in, the first in and the second out, the first out (or, with one
        // edge already forced, the first in and the first out).
        bool makeChild(std::size_t depth, int child, TDynamicMasN& excluded) override
        {
            // Child numbers: with twoFree, 0 forces both edges, 1 forces first and excludes
            // second, 2 excludes first; otherwise 0 forces first and 1 excludes it. False means
            // the trail found the choice infeasible.
            const Branch& branch = m_branches[depth];
            const int last = branch.twoFree ? 2 : 1;
            if (child == last) {
                // Each excluded edge is reported as a pair of towns numbered from 1.
                excluded.insert(excluded.end(), { branch.town + 1, branch.first + 1 });
                return m_trail.exclude(branch.town, branch.first);
            }
            bool feasible = m_trail.force(branch.town, branch.first);
            if (!branch.twoFree)
                return feasible;
            if (child == 0)
                return feasible && m_trail.force(branch.town, branch.second);
            excluded.insert(excluded.end(), { branch.town + 1, branch.second + 1 });
            return feasible && m_trail.exclude(branch.town, branch.second);
        }

        void enterChild(std::size_t depth) override
        {
            // The child's ascent resumes from its parent's penalties, so it needs only the short
            // node budget.
            std::vector<Weight>& child = penaltiesAt(depth + 1);
            child = m_penalties[depth];
            m_iterations = nodeIterations;
        }

        // The root's penalties, the best start a node has without its parent's.
        void enterStored(std::size_t depth) override
        {
            std::vector<Weight>& penalties = penaltiesAt(depth);
            // Padding to the town count gives all zeros when no root penalties were ever stored.
            penalties = m_rootPenalties;
            penalties.resize(m_size, 0);
            m_iterations = nodeIterations;
        }

        bool enterChoice() override
        {
            // The trail now holds the choice's root, so the candidate lists are taken afresh
            // before strengthening; false means no tour within the target remains from there.
            collectCandidates();
            m_choicePenalties = m_rootPenalties;
            return strengthen(m_choicePenalties);
        }

        bool mayFollow(int current, int town) const override
        {
            // Only an edge neither forced nor excluded on the trail may be followed.
            return m_trail.state(current, town) == State::open;
        }

        void enterTrial() override
        {
            // Each trial starts at depth 1 from the choice penalties, with twice the node budget
            // (60 iterations).
            penaltiesAt(1) = m_choicePenalties;
            m_iterations = 2 * nodeIterations;
        }

        // After a town joins the path the choice penalties are raised further and more edges may
        // go.
        bool townChosen() override { return strengthen(m_choicePenalties); }

    private:
        // The branching of a node: at `town`, on its edges to `first` and `second`, both open
        // when `twoFree`.
        struct Branch {
            int town;
            int first;
            int second;
            bool twoFree;
        };

        std::size_t index(int from, int to) const
        {
            // Row-major: from × n + to.
            return static_cast<std::size_t>(from) * m_size + static_cast<std::size_t>(to);
        }

        std::vector<Weight>& penaltiesAt(std::size_t depth)
        {
            // The per-depth penalty store grows on demand and is never shrunk, so deeper vectors
            // keep stale values until their enter hook overwrites them.
            if (m_penalties.size() <= depth)
                m_penalties.resize(depth + 1);
            return m_penalties[depth];
        }

        BranchBoundNode& cut(BranchBoundNode& node, Weight bound) const
        {
            node.verdict = BranchBoundNode::Verdict::cut;
            node.bound = ceilDivide(bound, m_scale);
            return node;
        }

        // --- The 1-tree ---

        Weight weight(int from, int to, const std::vector<Weight>& penalties) const
        {
            // Penalised weight w(a, b) + π(a) + π(b); the sum over a 1-tree less 2 Σ π is then a
            // lower bound on any tour.
            return m_weight[index(from, to)] + penalties[static_cast<std::size_t>(from)]
                + penalties[static_cast<std::size_t>(to)];
        }

        // The cheapest 1-tree that holds every forced edge and no excluded one: a spanning
        // tree of towns 2 ... n (Prim's method, forced edges taken first) and town 1's two
        // cheapest edges. Its penalised weight is in m_treeWeight; false when none exists.
        bool buildTree(const std::vector<Weight>& penalties)
        {
            // The work reported is an estimate: four units per candidate edge plus one per town.
            m_walk.gauge().work(m_candidateList.size() * 4 + m_size);
            std::fill(m_inTree.begin(), m_inTree.end(), false);
            std::fill(m_key.begin(), m_key.end(), unreachable);
            // Town 1 (index 0) is marked in the tree so Prim spans only indices 1 ... n−1,
            // starting from index 1, which has no parent.
            m_inTree[0] = true;
            m_parent[1] = -1;
            Weight total = 0;
            m_heap.clear();
            // Reversed comparison, so the std heap functions give a min-heap on the key.
            const auto later = [](const std::pair<Weight, int>& a,
                                   const std::pair<Weight, int>& b) { return a.first > b.first; };
            int added = 0;
            int next = 1;
            for (;;) {
                m_inTree[static_cast<std::size_t>(next)] = true;
                ++added;
                // Each town but the start joins by the edge to its parent, whose penalised weight
                // is added.
                if (next != 1)
                    total += weight(m_parent[static_cast<std::size_t>(next)], next, penalties);
                for (std::size_t k = m_candidateStart[static_cast<std::size_t>(next)];
                     k < m_candidateStart[static_cast<std::size_t>(next) + 1]; ++k) {
                    const int town = m_candidateList[k];
                    if (m_inTree[static_cast<std::size_t>(town)])
                        continue;
                    // A forced edge keys at -unreachable, so Prim takes it before any open one; an
                    // excluded edge keys at unreachable, equal to the starting key, so the strict
                    // comparison below never takes it.
                    const Weight key = keyOf(next, town, penalties);
                    if (key < m_key[static_cast<std::size_t>(town)]) {
                        m_key[static_cast<std::size_t>(town)] = key;
                        m_parent[static_cast<std::size_t>(town)] = next;
                        // Older entries for the same town stay in the heap and are skipped when
                        // popped, since their key no longer matches m_key.
                        m_heap.emplace_back(key, town);
                        std::push_heap(m_heap.begin(), m_heap.end(), later);
                    }
                }
                next = -1;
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
            // The towns reached number n−1 only when exclusions left indices 1 ... n−1 connected.
            if (added < m_townCount - 1)
                return false;
            // Town 1: its forced edges, then the cheapest open ones.
            std::array<int, 2> ends { -1, -1 };
            int taken = 0;
            // Negative entries mark empty slots and are skipped.
            for (const int other : m_trail.forcedNeighbours(0))
                if (other >= 0)
                    ends[static_cast<std::size_t>(taken++)] = other;
            // Remaining ends are town 1's cheapest open candidate edges; the check against ends[0]
            // keeps the two ends distinct.
            while (taken < 2) {
                int cheapest = -1;
                for (std::size_t k = m_candidateStart[0]; k < m_candidateStart[1]; ++k)
                    if (const int town = m_candidateList[k]; m_trail.state(0, town) == State::open
                        && town != ends[0]
                        && (cheapest < 0
                            || weight(0, town, penalties) < weight(0, cheapest, penalties)))
                        cheapest = town;
                if (cheapest < 0)
                    return false;
                ends[static_cast<std::size_t>(taken++)] = cheapest;
            }
            m_townOneEnds = ends;
            total += weight(0, ends[0], penalties) + weight(0, ends[1], penalties);
            // Subtracting 2 Σ π turns the penalised weight into the Lagrangian bound; with all
            // penalties zero it is the plain weight.
            for (const Weight penalty : penalties)
                total -= 2 * penalty;
            m_treeWeight = total;
            // Degrees for the branching and the subgradient: town 1 always has two; each tree edge
            // counts at both ends, and index 1 has no parent edge.
            std::fill(m_degree.begin(), m_degree.end(), 0);
            m_degree[0] = 2;
            ++m_degree[static_cast<std::size_t>(ends[0])];
            ++m_degree[static_cast<std::size_t>(ends[1])];
            for (int town = 2; town < m_townCount; ++town) {
                ++m_degree[static_cast<std::size_t>(town)];
                ++m_degree[static_cast<std::size_t>(m_parent[static_cast<std::size_t>(town)])];
            }
            return true;
        }

        Weight keyOf(int from, int to, const std::vector<Weight>& penalties) const
        {
            switch (m_trail.state(from, to)) {
            case State::forced:
                return -unreachable;
            case State::excluded:
                return unreachable;
            case State::open:
                break;
            }
            return weight(from, to, penalties);
        }

        // After edges went for good: the lists the 1-trees read shrink with them.
        void collectCandidates()
        {
            // Compressed lists: town t's candidates are m_candidateList[m_candidateStart[t] ...
            // m_candidateStart[t + 1]).
            m_candidateStart.assign(m_size + 1, 0);
            m_candidateList.clear();
            for (int town = 0; town < m_townCount; ++town) {
                for (int other = 0; other < m_townCount; ++other)
                    if (other != town && m_trail.state(town, other) != State::excluded)
                        m_candidateList.push_back(other);
                m_candidateStart[static_cast<std::size_t>(town) + 1] = m_candidateList.size();
            }
        }

        bool treeIsTour() const
        {
            // Degree two everywhere means the 1-tree is a single Hamiltonian cycle.
            return std::all_of(m_degree.begin(), m_degree.end(), [](int d) { return d == 2; });
        }

        // Raises the penalties by subgradient steps and leaves the best of them in `penalties`,
        // their 1-tree in the tree arrays. Gives the best weight, or `unreachable` when no
        // 1-tree exists. Stops early once the weight proves the node useless.
        Weight ascend(std::vector<Weight>& penalties, int iterations, double firstStep)
        {
            // The step aims one table unit above the target, so it stays positive even when the
            // tree weighs exactly the limit.
            const Weight limit = m_walk.target() * m_scale;
            const Weight aim = (m_walk.target() + 1) * m_scale;
            std::vector<Weight>& best = m_bestPenalties;
            best = penalties;
            Weight bestWeight = -unreachable;
            double step = firstStep;
            // The root with 500 iterations waits 25 stalled iterations before halving; a node with
            // 30 waits 5.
            const int patience = std::max(5, iterations / 20);
            int sinceBest = 0;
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
                // Up to iterations + 1 trees are built; leaving once the best beats the limit is
                // enough to cut.
                if (bestWeight > limit || iteration >= iterations || m_walk.stopped())
                    break;
                // Σ(d − 2)²; zero means every degree is two, so the tree is a tour and no step can
                // move.
                Weight norm = 0;
                for (const int d : m_degree)
                    norm += Weight { d - 2 } * (d - 2);
                if (norm == 0)
                    break;
                if (sinceBest > patience) {
                    step /= 2;
                    sinceBest = 0;
                    if (step < smallestStep)
                        break;
                }
                // Polyak length. Example: step 1, aim − weight = 1000, one town of degree 3 and
                // one leaf give norm 2 and length 500: the first town's penalty rises by 500, the
                // leaf's falls by 500.
                const double length
                    = step * static_cast<double>(aim - m_treeWeight) / static_cast<double>(norm);
                bool moved = false;
                // Index 0 is skipped because its degree is always two, so its change would be
                // zero.
                for (std::size_t town = 1; town < m_size; ++town) {
                    const auto change
                        = static_cast<Weight>(std::llround(length * (m_degree[town] - 2)));
                    penalties[town] += change;
                    moved = moved || change != 0;
                }
                // When every rounded change is zero no later iteration can differ, so the loop
                // ends.
                if (!moved)
                    break;
            }
            // The best penalties are restored and their tree rebuilt, so the tree arrays match the
            // weight returned, as callers expect.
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
            m_walk.gauge().work(m_size * m_size);
            const Weight limit = m_walk.target() * m_scale;
            // Room left between the tree and the limit; a swap that adds more than this lifts the
            // bound above the limit.
            const Weight slack = limit - m_treeWeight;
            // Children lists of the tree on towns 2 ... n (rooted at town 2).
            std::fill(m_childStart.begin(), m_childStart.end(), 0);
            for (int town = 2; town < m_townCount; ++town)
                ++m_childStart[static_cast<std::size_t>(m_parent[static_cast<std::size_t>(town)])];
            for (std::size_t town = 1; town <= m_size; ++town)
                m_childStart[town] += m_childStart[town - 1];
            for (int town = 2; town < m_townCount; ++town)
                m_children[static_cast<std::size_t>(--m_childStart[static_cast<std::size_t>(
                    m_parent[static_cast<std::size_t>(town)])])]
                    = town;
            bool removed = false;
            // From each source, the depth-first walk records in m_pathMost the heaviest open edge
            // on the tree path to every town; forced edges are skipped because they can never be
            // swapped out.
            for (int source = 1; source < m_townCount; ++source) {
                // Depth-first from source over the tree, neighbours being children and parent.
                int top = 0;
                m_stack[static_cast<std::size_t>(top++)] = source;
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
                        m_pathMost[static_cast<std::size_t>(next)]
                            = m_trail.state(town, next) == State::forced
                            ? most
                            : std::max(most, weight(town, next, penalties));
                        m_stack[static_cast<std::size_t>(top++)] = next;
                    };
                    const int parent = m_parent[static_cast<std::size_t>(town)];
                    if (town != 1 && parent >= 1)
                        reach(parent);
                    for (std::size_t k = m_childStart[static_cast<std::size_t>(town)];
                         k < m_childStart[static_cast<std::size_t>(town) + 1]; ++k)
                        reach(m_children[k]);
                }
                // Each pair is judged once, from its lower index; tree edges are skipped, since
                // they cannot replace themselves.
                for (int other = source + 1; other < m_townCount; ++other) {
                    if (m_trail.state(source, other) != State::open
                        || m_parent[static_cast<std::size_t>(other)] == source
                        || m_parent[static_cast<std::size_t>(source)] == other)
                        continue;
                    const Weight most = m_pathMost[static_cast<std::size_t>(other)];
                    // A path of forced edges only leaves nothing to swap, so the edge goes.
                    // Example: slack 100, edge 900, heaviest open path edge 750: 150 > 100, so it
                    // is excluded.
                    if (most == -unreachable || weight(source, other, penalties) - most > slack) {
                        // Exclusions are set straight on the trail; callers must propagate
                        // afterwards.
                        m_trail.set(source, other, State::excluded);
                        removed = true;
                    }
                }
            }
            // A new edge at town 1 can only replace its heavier open end; with both ends forced
            // every other open edge there goes.
            Weight heavierEnd = -unreachable;
            for (const int end : m_townOneEnds)
                if (m_trail.state(0, end) == State::open)
                    heavierEnd = std::max(heavierEnd, weight(0, end, penalties));
            for (int other = 1; other < m_townCount; ++other) {
                if (m_trail.state(0, other) != State::open || other == m_townOneEnds[0]
                    || other == m_townOneEnds[1])
                    continue;
                if (heavierEnd == -unreachable
                    || weight(0, other, penalties) - heavierEnd > slack) {
                    m_trail.set(0, other, State::excluded);
                    removed = true;
                }
            }
            return removed;
        }

        // The tour a 1-tree of degree two everywhere is, from town 1.
        TDynamicMasN treeTour() const
        {
            // Each town's two tree neighbours; only valid when every degree is two.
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
            // The tour starts at town 1 and heads for ends[0] first, stepping each time to the
            // neighbour it did not come from, until town 1 comes round again.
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

        // More ascent at the root of the choosing phase, and the edges it rules out for good.
        bool strengthen(std::vector<Weight>& penalties)
        {
            // A short ascent with step 1; a bound above the target, or no 1-tree at all, means no
            // tour of the proven length remains.
            const Weight bound = ascend(penalties, nodeIterations, 1.0);
            if (bound == unreachable || bound > m_walk.target() * m_scale)
                return false;
            if (!treeIsTour() && eliminate(penalties)) {
                if (!m_trail.propagate())
                    return false;
                // Exclusions found here hold for the whole choice, so the candidate lists shrink
                // with them.
                collectCandidates();
            }
            return true;
        }

        BranchBoundWalk& m_walk;
        BranchBoundTrail& m_trail;
        const int m_townCount;
        const std::size_t m_size;
        // Scaled units per unit of table distance, fixed by the constructor.
        Weight m_scale = 1;
        std::vector<Weight> m_weight;

        // Each town's edges not excluded at the last root (the walk excludes more below it).
        std::vector<std::size_t> m_candidateStart;
        std::vector<int> m_candidateList;
        // The min-heap of (key, town) pairs Prim's method pops from, cleared for each tree.
        std::vector<std::pair<Weight, int>> m_heap;

        // The 1-tree last built.
        std::vector<Weight> m_key;
        std::vector<int> m_parent;
        std::vector<bool> m_inTree;
        std::vector<int> m_degree;
        std::array<int, 2> m_townOneEnds { -1, -1 };
        Weight m_treeWeight = 0;
        // Scratch of ascend, kept as a member so its memory is reused between calls.
        std::vector<Weight> m_bestPenalties;
        std::vector<Weight> m_rootPenalties;

        // The penalties of each node on the walk's path, the ascent the next node gets, the
        // branching of each node on the path, and the penalties of the choice's root.
        std::vector<std::vector<Weight>> m_penalties;
        // The budget of the next ascent, set by each enter hook before evaluate reads it.
        int m_iterations = nodeIterations;
        std::vector<Branch> m_branches;
        std::vector<Weight> m_choicePenalties;

        // Scratch of the elimination.
        std::vector<bool> m_seen;
        std::vector<Weight> m_pathMost;
        std::vector<int> m_stack;
        std::vector<std::size_t> m_childStart;
        std::vector<int> m_children;

        // The last branching node's town and edges, towns from 1, for its step.
        TDynamicMasN m_stepTowns;
        TDynamicMasN m_stepBranching;
    };

} // namespace

// The walk runs over edges, and the rule holds a reference to it, so both are locals that outlive
// run.
SearchResult SolveOneTreeBranchBound(
    const TDynamicMasNN& distances, SearchProgress& progress, BranchBoundSearch search)
{
    BranchBoundWalk::Options options;
    options.edges = true;
    options.search = search;
    BranchBoundWalk walk(distances, progress, options);
    OneTreeBound bound(walk);
    return walk.run(bound);
}

} // namespace UZadacha
