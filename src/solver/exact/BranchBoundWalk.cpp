/*
 * Runs a branch-and-bound walk for any bounding rule. BranchBoundTrail holds each pair as open,
 * forced or excluded, logs every change so a node's decisions can be undone to a mark, and
 * propagates forced degrees and subtour bans. BranchBoundWalk asks its BranchBoundRule to evaluate
 * each node and make its children on that trail. Depth-first recursion undoes each child after
 * exploring it, while best-first stores children as decision lists replayed when taken up. After
 * an unstopped walk, chooseFirstShortest fixes the lexicographically first tour of the proven
 * length unless the walk already met it first.
 */
#include "BranchBoundWalk.h"

#include "HeuristicTour.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace UZadacha {

// The state table is n×n even for edges, where record keeps both halves of a pair equal. The
// forced arrays start empty (-1) and mirror only forced entries, so they must change only through
// record and undoTo.
BranchBoundTrail::BranchBoundTrail(int townCount, bool edges)
    : m_townCount(townCount)
    , m_size(static_cast<std::size_t>(townCount))
    , m_edges(edges)
    , m_state(m_size * m_size, State::open)
    , m_forcedNext(m_size, -1)
    , m_forcedPrevious(m_size, -1)
    , m_forcedDegree(m_size, 0)
    , m_forcedNeighbours(m_size, { -1, -1 })
    , m_seen(m_size)
{
}

void BranchBoundTrail::record(int from, int to, State now)
{
    // Each change logs the pair's previous state, so undoTo can restore changes in reverse order.
    // Only from→to is logged; the mirrored half is restored with it.
    m_changes.push_back({ from, to, state(from, to) });
    m_state[index(from, to)] = now;
    if (m_edges)
        m_state[index(to, from)] = now;
    if (now != State::forced)
        return;
    if (m_edges) {
        addForcedEdge(from, to);
        addForcedEdge(to, from);
    } else {
        m_forcedNext[static_cast<std::size_t>(from)] = to;
        m_forcedPrevious[static_cast<std::size_t>(to)] = from;
    }
}

void BranchBoundTrail::set(int from, int to, State now) { record(from, to, now); }

void BranchBoundTrail::addForcedEdge(int town, int other)
{
    auto& slot = m_forcedNeighbours[static_cast<std::size_t>(town)];
    // The degree doubles as the next free slot. Because force refuses a third forced edge at a
    // town, the index stays 0 or 1.
    slot[static_cast<std::size_t>(m_forcedDegree[static_cast<std::size_t>(town)]++)] = other;
}

void BranchBoundTrail::removeForcedEdge(int town, int other)
{
    auto& slot = m_forcedNeighbours[static_cast<std::size_t>(town)];
    // Whichever slot held the edge, any remaining neighbour ends in slot 0 and slot 1 is emptied,
    // matching the order in which addForcedEdge fills the slots.
    if (slot[0] == other)
        slot[0] = slot[1];
    slot[1] = -1;
    --m_forcedDegree[static_cast<std::size_t>(town)];
}

void BranchBoundTrail::undoTo(std::size_t mark)
{
    while (m_changes.size() > mark) {
        const Change change = m_changes.back();
        m_changes.pop_back();
        // When the latest change is undone, a pair now forced loses its forced links before its
        // old state comes back.
        if (state(change.from, change.to) == State::forced) {
            if (m_edges) {
                removeForcedEdge(change.from, change.to);
                removeForcedEdge(change.to, change.from);
            } else {
                m_forcedNext[static_cast<std::size_t>(change.from)] = -1;
                m_forcedPrevious[static_cast<std::size_t>(change.to)] = -1;
            }
        }
        m_state[index(change.from, change.to)] = change.was;
        if (m_edges)
            m_state[index(change.to, change.from)] = change.was;
    }
}

bool BranchBoundTrail::force(int from, int to)
{
    // Forcing an already forced pair succeeds and changes nothing. It fails on a self-loop, on an
    // excluded pair, or where a town already has its forced successor or predecessor (arcs) or two
    // forced edges (edges). A false return leaves the trail unchanged.
    if (state(from, to) == State::forced)
        return true;
    if (from == to || state(from, to) == State::excluded)
        return false;
    const bool full = m_edges ? forcedDegree(from) >= 2 || forcedDegree(to) >= 2
                              : forcedNext(from) >= 0 || forcedPrevious(to) >= 0;
    if (full)
        return false;
    record(from, to, State::forced);
    return true;
}

bool BranchBoundTrail::exclude(int from, int to)
{
    // Excluding fails only on a forced pair. An open pair is logged as excluded, and an already
    // excluded pair is left alone.
    if (state(from, to) == State::forced)
        return false;
    if (state(from, to) == State::open)
        record(from, to, State::excluded);
    return true;
}

bool BranchBoundTrail::propagate() { return m_edges ? propagateEdges() : propagateArcs(); }

bool BranchBoundTrail::propagateArcs()
{
    // Each forced path is walked from its start, a town with a forced successor but no forced
    // predecessor. A path of fewer than n−1 arcs must not close, so its closing arc is excluded; a
    // path of n−1 arcs is closed into the tour. Example, n=4: the path 0→2→1 has two arcs, so 1→0
    // is excluded.
    for (int start = 0; start < m_townCount; ++start) {
        if (forcedPrevious(start) >= 0 || forcedNext(start) < 0)
            continue;
        int end = start;
        int arcs = 0;
        while (forcedNext(end) >= 0) {
            end = forcedNext(end);
            ++arcs;
        }
        if (arcs < m_townCount - 1) {
            if (!exclude(end, start))
                return false;
        } else if (!force(end, start)) {
            return false;
        }
    }
    // With all n arcs forced, every town has one successor. The arcs form a tour only if the cycle
    // from town 0 has length n. Example: 0→1, 1→0, 2→3, 3→2 gives length 2, so the node fails.
    int forcedArcs = 0;
    for (const int next : m_forcedNext)
        forcedArcs += next >= 0 ? 1 : 0;
    if (forcedArcs == m_townCount) {
        int length = 0;
        int town = 0;
        do {
            town = forcedNext(town);
            ++length;
        } while (town != 0);
        return length == m_townCount;
    }
    if (forcedArcs > 0) {
        // Every forced arc lies on an open path; a ring would have no start.
        int onPaths = 0;
        // Counting only from path starts never reaches the arcs of a ring. Example: forced arcs
        // 0→1, 2→3, 3→2 count three in all but one on a path, so the node fails.
        for (int start = 0; start < m_townCount; ++start) {
            if (forcedPrevious(start) >= 0)
                continue;
            for (int town = start; forcedNext(town) >= 0; town = forcedNext(town))
                ++onPaths;
        }
        if (onPaths != forcedArcs)
            return false;
    }
    return true;
}

// Walks from town along forced edges, never stepping back to the previous town, and marks each
// town seen. It returns the far end, and count becomes the number of towns walked including town.
// On a ring the walk stops before returning to town, so count is the ring's size.
int BranchBoundTrail::forcedPathEnd(int town, int& count)
{
    int previous = -1;
    int current = town;
    count = 1;
    m_seen[static_cast<std::size_t>(town)] = true;
    for (;;) {
        const auto& next = forcedNeighbours(current);
        const int step = next[0] != previous ? next[0] : next[1];
        if (step < 0 || step == town)
            return current;
        previous = current;
        current = step;
        m_seen[static_cast<std::size_t>(current)] = true;
        ++count;
    }
}

bool BranchBoundTrail::propagateEdges()
{
    // The passes repeat until none changes anything, since each forced or excluded edge alters the
    // degrees and paths the next pass reads.
    for (bool changed = true; changed;) {
        changed = false;
        for (int town = 0; town < m_townCount; ++town) {
            // A town needs two edges that are not excluded. With two already forced, its other
            // open edges are excluded; with exactly two usable, both are forced. Example, n=5: if
            // town 2's edges to 0 and 1 are excluded, its edges to 3 and 4 are forced.
            int usable = 0;
            for (int other = 0; other < m_townCount; ++other)
                if (other != town && state(town, other) != State::excluded)
                    ++usable;
            const int forced = forcedDegree(town);
            if (usable < 2)
                return false;
            if (usable == 2 && forced == 2)
                continue;
            if (forced == 2 || usable == 2) {
                for (int other = 0; other < m_townCount; ++other) {
                    if (other == town || state(town, other) != State::open)
                        continue;
                    if (forced == 2 ? !exclude(town, other) : !force(town, other))
                        return false;
                }
                changed = true;
            }
        }
        // m_seen marks towns already walked. This way each forced path is handled from one end
        // only, and the ring check below skips towns that lie on paths.
        std::fill(m_seen.begin(), m_seen.end(), false);
        for (int town = 0; town < m_townCount; ++town) {
            if (forcedDegree(town) != 1 || m_seen[static_cast<std::size_t>(town)])
                continue;
            int count = 0;
            const int end = forcedPathEnd(town, count);
            // A path through fewer than n towns may not close, so its closing edge is excluded. A
            // path through all n towns must close, and this fails if that edge is excluded.
            if (count < m_townCount) {
                if (state(town, end) == State::open) {
                    record(town, end, State::excluded);
                    changed = true;
                }
            } else if (state(town, end) != State::forced) {
                if (!force(town, end))
                    return false;
                changed = true;
            }
        }
        for (int town = 0; town < m_townCount; ++town) {
            if (forcedDegree(town) != 2 || m_seen[static_cast<std::size_t>(town)])
                continue;
            // A closed ring of forced edges: a tour only if it holds every town.
            int count = 0;
            forcedPathEnd(town, count);
            if (count < m_townCount)
                return false;
        }
    }
    return true;
}

// Lists each pair changed since mark with its current state, not the logged old one. Replay then
// sets a stored node's pairs as they stood when the node was put aside.
void BranchBoundTrail::listDecisionsSince(std::size_t mark, std::vector<Decision>& decisions) const
{
    decisions.clear();
    for (std::size_t k = mark; k < m_changes.size(); ++k)
        decisions.push_back(
            { m_changes[k].from, m_changes[k].to, state(m_changes[k].from, m_changes[k].to) });
}

void BranchBoundTrail::replay(const std::vector<Decision>& decisions)
{
    // Only pairs whose state differs are recorded, so a trail that already holds some of the
    // decisions logs no duplicate changes.
    for (const Decision& decision : decisions)
        if (state(decision.from, decision.to) != decision.state)
            record(decision.from, decision.to, decision.state);
}

// Lists forced pairs 1-based, flat as from, to, from, to. In edge mode each edge appears once,
// from its smaller end; empty slots (-1) never pass the to > from test.
void BranchBoundTrail::listForced(TDynamicMasN& pairs) const
{
    pairs.clear();
    for (int from = 0; from < m_townCount; ++from) {
        if (!m_edges) {
            if (const int to = forcedNext(from); to >= 0)
                pairs.insert(pairs.end(), { from + 1, to + 1 });
            continue;
        }
        std::array<int, 2> ends = forcedNeighbours(from);
        std::sort(ends.begin(), ends.end());
        for (const int to : ends)
            if (to > from)
                pairs.insert(pairs.end(), { from + 1, to + 1 });
    }
}

void BranchBoundTrail::listPathFromFirstTown(TDynamicMasN& path) const
{
    path.assign(1, 1);
    // Follows forced successors from town 1, stopping at a town without one or on returning to
    // town 1, so a closed tour is listed only once.
    for (int town = forcedNext(0); town > 0; town = forcedNext(town))
        path.push_back(town + 1);
}

BranchBoundWalk::BranchBoundWalk(
    const TDynamicMasNN& distances, SearchProgress& progress, Options options)
    : m_distances(distances)
    , m_townCount(distances.townCount())
    , m_options(options)
    , m_gauge(progress, m_townCount)
    , m_trail(m_townCount, options.edges)
{
}

TourLengthValue BranchBoundWalk::lengthOf(const TDynamicMasN& zeroBased) const
{
    TourLengthValue length = 0;
    // The length is cyclic: the last town's arc back to the first is included.
    for (std::size_t k = 0; k < zeroBased.size(); ++k)
        length += m_distances.at(zeroBased[k], zeroBased[(k + 1) % zeroBased.size()]);
    return length;
}

void BranchBoundWalk::orient(TDynamicMasN& tour) const
{
    // An edge tour and its reverse are the same tour, and the one with the smaller second town
    // comes first. Example: 0,3,1,2 becomes 0,2,1,3.
    if (m_trail.edges() && tour[1] > tour.back())
        std::reverse(tour.begin() + 1, tour.end());
}

SearchResult BranchBoundWalk::run(BranchBoundRule& rule)
{
    m_rule = &rule;
    m_gauge.begin();
    // HeuristicTour gives 1-based towns; the walk works on 0-based ones.
    TDynamicMasN start = HeuristicTour(m_distances);
    for (std::int32_t& town : start)
        --town;
    orient(start);
    const TourLengthValue length = lengthOf(start);
    const bool metFirst = m_options.firstShortest == FirstShortest::metFirst;
    if (m_gauge.wantsSteps()) {
        // Watched step by step, the walk starts with no tour, so every tour is its own: the
        // target is then a length no tour passes (the dearest arc out of every town).
        m_target = 0;
        for (int from = 0; from < m_townCount; ++from) {
            TourLengthValue dearest = std::numeric_limits<TourLengthValue>::min();
            for (int to = 0; to < m_townCount; ++to)
                if (to != from)
                    dearest = std::max<TourLengthValue>(dearest, m_distances.at(from, to));
            // With one town there is no arc, and dearest would stay at the type's minimum, so
            // nothing is added.
            m_target += m_townCount > 1 ? dearest : 0;
        }
    } else {
        m_gauge.improve(start, length);
        // In lexicographic order a tour the walk meets may equal the starting tour and still
        // come first.
        m_target = metFirst ? length : length - 1;
    }

    if (m_options.search == BranchBoundSearch::bestFirst) {
        exploreBestFirst();
    } else {
        rule.enterRoot();
        // Depth-first starts with the root's share 1.0, which children split down to the leaves.
        explore(0, 1.0);
    }
    if (m_gauge.stopped()) {
        // Stopped before the walk met a tour: the starting one.
        if (m_gauge.best().empty())
            m_gauge.improve(std::move(start), length);
        return m_gauge.finish(false);
    }
    // An unstopped walk has closed every node, so the best length is the optimum. Under metFirst
    // the walk's tour is already the one sought; otherwise the tie-break runs.
    m_gauge.optimumProven();
    if (!metFirst)
        chooseFirstShortest();
    return m_gauge.finish(true);
}

void BranchBoundWalk::offer(TDynamicMasN tour, TourLengthValue length)
{
    // The target is the longest length still worth a tour. Afterwards it sinks to one below the
    // new length, so only strictly shorter tours follow. Example: a tour of length 40 sets the
    // target to 39.
    if (length > m_target)
        return;
    // The tour is rotated to start at town 0 and oriented before the gauge keeps it.
    std::rotate(tour.begin(), std::find(tour.begin(), tour.end(), 0), tour.end());
    orient(tour);
    // In lexicographic order, a tour as short as the starting tour comes first but is no news.
    if (!m_gauge.best().empty() && length == m_gauge.bestLength())
        m_gauge.settle(std::move(tour));
    else
        m_gauge.improve(std::move(tour), length);
    m_target = length - 1;
}

bool BranchBoundWalk::explore(std::size_t depth, double share)
{
    // A node is counted before the stop check. A true return ends the whole walk: either the run
    // was stopped or, while choosing, a tour was found.
    m_gauge.countNode(depth);
    if (m_gauge.stopped())
        return true;
    BranchBoundNode node = m_rule->evaluate(depth);
    switch (node.verdict) {
    case BranchBoundNode::Verdict::noTour:
    case BranchBoundNode::Verdict::cut:
        return cut(share, node);
    case BranchBoundNode::Verdict::tour:
        return leaf(share, std::move(node.tour));
    case BranchBoundNode::Verdict::branch:
        break;
    }
    m_gauge.enterLevel(depth, node.bound);
    // Only the root's bound holds for every tour, so in depth-first order only the root raises the
    // proven lower bound.
    if (depth == 0)
        m_gauge.raiseLowerBound();
    const bool ends = branch(depth, share, node, [&](int child, double childShare) {
        // The pending count is the number of this node's children that still follow this one.
        m_gauge.setPending(depth, node.childCount - 1 - child);
        m_rule->enterChild(depth);
        return explore(depth + 1, childShare);
    });
    m_gauge.leaveLevel(depth);
    return ends;
}

template <typename Enter>
bool BranchBoundWalk::branch(
    std::size_t depth, double share, const BranchBoundNode& node, Enter enter)
{
    if (m_gauge.wantsSteps()) {
        StepEvent event;
        event.bound = node.bound;
        event.towns = node.towns;
        stepNode(event, node.branching);
        if (m_gauge.stopped())
            return true;
    } else if (m_gauge.recordsTree()) {
        m_gauge.keep(node.bound, NodeOutcome::Branched);
    }
    const int childCount = node.childCount;
    // Each child is made on the trail, propagated and entered. The trail and exclusion list are
    // then cut back to their marks, so every child starts from its parent's state.
    for (int child = 0; child < childCount; ++child) {
        const std::size_t mark = m_trail.mark();
        const std::size_t excludedMark = m_branchExcluded.size();
        // makeChild applies the child's decisions and appends its removed pairs to
        // m_branchExcluded. A child that fails here or in propagation is closed with its whole
        // share.
        const bool feasible = m_rule->makeChild(depth, child, m_branchExcluded);
        if (m_gauge.recordsTree()) {
            BranchBoundTrail::Decision decision {};
            if (m_trail.lastDecisionSince(mark, decision))
                m_gauge.decide(depth + 1, decision.from, decision.to,
                    decision.state == BranchBoundTrail::State::excluded);
        }
        // Example: a node holding 0.5 with four children gives each child 0.125.
        const double childShare = share / childCount;
        bool ends = false;
        if (feasible && m_trail.propagate())
            ends = enter(child, childShare);
        else
            m_gauge.close(childShare);
        m_branchExcluded.resize(excludedMark);
        m_trail.undoTo(mark);
        if (ends)
            return true;
    }
    return m_gauge.stopped();
}

namespace {

    // A node put aside: its own decisions (those since its parent was taken up, the rule's
    // fixes at the parent among them) and its parent's place among the nodes kept.
    struct StoredNode {
        // The parent's bound: no tour below the node is shorter.
        TourLengthValue bound;
        // The share of the whole tree that is closed when this node is closed.
        double share;
        std::size_t depth;
        // Among equal bounds the newest first, so that tours come early as depth-first.
        std::uint64_t sequence;
        // For the search tree: the node that put it aside, and the decision that made it.
        std::uint64_t parent;
        std::array<std::int32_t, 2> decision;
        bool decisionExcluded;
        // The index in nodes of the node that put this one aside. The root holds BestFirstPath's
        // none.
        std::uint32_t up;
        std::vector<BranchBoundTrail::Decision> decisions;
        // The branching exclusion list as it stood at this child; it is moved back into
        // m_branchExcluded when the node is taken up.
        TDynamicMasN excluded;
    };

    // BestFirstPath keeps nothing per node: the trail alone carries the state.
    struct NoKept { };

    // The nodes kept, as BestFirstPath reads them, and the trail as its state.
    struct StoredTree {
        const std::vector<StoredNode>& nodes;
        std::uint32_t parentOf(std::uint32_t node) const { return nodes[node].up; }
        std::size_t depthOf(std::uint32_t node) const { return nodes[node].depth; }
    };
    struct TrailState {
        BranchBoundTrail& trail;
        const std::vector<StoredNode>& nodes;
        std::size_t mark() const { return trail.mark(); }
        void undoTo(std::size_t mark) { trail.undoTo(mark); }
        // Replays only this node's own decisions, on top of whatever trail state BestFirstPath has
        // already reached through mark and undoTo.
        NoKept take(std::uint32_t node)
        {
            trail.replay(nodes[node].decisions);
            return {};
        }
    };

} // namespace

void BranchBoundWalk::exploreBestFirst()
{
    std::vector<StoredNode> nodes;
    // The open nodes, by their place in `nodes`.
    std::vector<std::uint32_t> open;
    // The std heap functions put the greatest element on top. With this order the top is the least
    // bound and, among equal bounds, the largest sequence.
    const auto takenLater = [&nodes](std::uint32_t a, std::uint32_t b) {
        const StoredNode& x = nodes[a];
        const StoredNode& y = nodes[b];
        return x.bound > y.bound || (x.bound == y.bound && x.sequence < y.sequence);
    };
    BestFirstPath<NoKept> path;
    const StoredTree tree { nodes };
    TrailState state { m_trail, nodes };
    std::uint64_t sequence = 0;
    // The root's bound is the least possible value, so the target never closes it.
    nodes.push_back({ std::numeric_limits<TourLengthValue>::min(), 1.0, 0, sequence++, 0, {}, false,
        BestFirstPath<NoKept>::none, {}, {} });
    open.push_back(0);
    while (!open.empty() && !m_gauge.stopped()) {
        std::pop_heap(open.begin(), open.end(), takenLater);
        const std::uint32_t at = open.back();
        open.pop_back();
        StoredNode& stored = nodes[at];
        // A child keeps its parent's bound, so once the target sinks below that bound no tour
        // under it can be shorter. Example: after a tour of length 40 the target is 39, and a node
        // of bound 40 is closed.
        if (stored.bound > m_target) {
            m_gauge.close(stored.share);
            continue;
        }
        // The least bound of all open nodes.
        if (stored.depth > 0)
            m_gauge.raiseLowerBoundTo(stored.bound);
        // moveTo puts the trail into this node's state through TrailState. The count it returns,
        // times the town count, is reported as work.
        m_gauge.work(path.moveTo(at, tree, state) * static_cast<std::uint64_t>(m_townCount));
        // Changes after this mark belong to this node alone, the rule's fixes from evaluate
        // included, and become its children's decision lists.
        const std::size_t taken = m_trail.mark();
        // The list can be moved out because a popped node is never taken up again.
        m_branchExcluded = std::move(stored.excluded);
        const std::size_t depth = stored.depth;
        const double share = stored.share;
        if (depth == 0)
            m_rule->enterRoot();
        else
            m_rule->enterStored(depth);
        m_gauge.countNode(depth);
        m_gauge.placeStored(stored.parent, stored.decision, stored.decisionExcluded);
        if (m_gauge.stopped())
            break;
        BranchBoundNode node = m_rule->evaluate(depth);
        if (node.verdict == BranchBoundNode::Verdict::tour) {
            leaf(share, std::move(node.tour));
            continue;
        }
        if (node.verdict != BranchBoundNode::Verdict::branch) {
            cut(share, node);
            continue;
        }
        if (depth == 0)
            m_gauge.raiseLowerBoundTo(node.bound);
        // The node count at this point identifies this node as its children's parent in the search
        // tree.
        const std::uint64_t parent = m_gauge.nodes();
        // Here children are stored instead of explored. The lambda returns false, so branch makes
        // every child, and each child's changes are copied before branch undoes them.
        branch(depth, share, node, [&](int, double childShare) {
            const auto [decision, excluded] = m_gauge.decisionAt(depth + 1);
            StoredNode child { node.bound, childShare, depth + 1, sequence++, parent, decision,
                excluded, at, {}, m_branchExcluded };
            m_trail.listDecisionsSince(taken, child.decisions);
            nodes.push_back(std::move(child));
            open.push_back(static_cast<std::uint32_t>(nodes.size() - 1));
            std::push_heap(open.begin(), open.end(), takenLater);
            return false;
        });
    }
    // Leaves the trail with no decisions.
    m_trail.undoTo(0);
}

bool BranchBoundWalk::cut(double share, const BranchBoundNode& node)
{
    // Closes the node's share. A noTour node has no bound to show, so noLength stands in its box.
    m_gauge.close(share);
    const bool noTour = node.verdict == BranchBoundNode::Verdict::noTour;
    if (!m_gauge.wantsSteps() && m_gauge.recordsTree())
        m_gauge.keep(
            noTour ? noLength : node.bound, noTour ? NodeOutcome::NoTour : NodeOutcome::CutByBound);
    if (m_gauge.wantsSteps()) {
        StepEvent event;
        if (noTour) {
            event.outcome = NodeOutcome::NoTour;
        } else {
            event.outcome = NodeOutcome::CutByBound;
            event.bound = node.bound;
        }
        stepNode(event);
    }
    return m_gauge.stopped();
}

bool BranchBoundWalk::leaf(double share, TDynamicMasN tour)
{
    // NewBest uses offer's own test: a tour at or under the target found outside the tie-break.
    m_gauge.close(share);
    // A leaf's bound is its tour's length, for its box in the search tree.
    if (!m_gauge.wantsSteps()) {
        if (m_gauge.recordsTree()) {
            const TourLengthValue length = lengthOf(tour);
            m_gauge.keep(length,
                !m_gauge.choosing() && length <= m_target ? NodeOutcome::NewBest
                                                          : NodeOutcome::Leaf);
        }
        return tourFound(std::move(tour)) || m_gauge.stopped();
    }
    StepEvent event;
    event.length = lengthOf(tour);
    event.bound = event.length;
    event.outcome = !m_gauge.choosing() && event.length <= m_target ? NodeOutcome::NewBest
                                                                    : NodeOutcome::Leaf;
    m_stepPath = tour;
    for (std::int32_t& town : m_stepPath)
        ++town;
    event.path = m_stepPath;
    // In step view the tour is taken up before its event is sent, so the event follows the gauge's
    // improvement.
    const bool found = tourFound(std::move(tour));
    m_gauge.step(event);
    return found || m_gauge.stopped();
}

bool BranchBoundWalk::tourFound(TDynamicMasN tour)
{
    // While choosing, a found tour proves the trial's town, and true ends that trial's explore.
    // Otherwise the tour is offered and the walk goes on.
    if (m_gauge.choosing()) {
        m_found = std::move(tour);
        return true;
    }
    const TourLengthValue length = lengthOf(tour);
    offer(std::move(tour), length);
    return false;
}

void BranchBoundWalk::stepNode(StepEvent& event, std::span<const std::int32_t> branching)
{
    event.closed = false;
    // Edge view shows the forced pairs and, as edges, the pairs removed by branching so far
    // followed by the node's branching pairs. removedEdges halves the flat list, which holds two
    // ints per pair.
    if (m_options.view == NodeView::path) {
        m_trail.listPathFromFirstTown(m_stepPath);
        event.path = m_stepPath;
    } else {
        m_trail.listForced(m_stepFixed);
        event.fixedEdges = m_stepFixed;
        m_stepEdges = m_branchExcluded;
        m_stepEdges.insert(m_stepEdges.end(), branching.begin(), branching.end());
        event.edges = m_stepEdges;
        event.removedEdges = static_cast<int>(m_branchExcluded.size() / 2);
    }
    m_gauge.step(event);
}

// The optimum L is known: the path from town 1 grows by the smallest town with which a tour of
// length L still exists. The tour last found decides each step unless a smaller town also leads
// to one; the bound with the path forced refutes most of them.
void BranchBoundWalk::chooseFirstShortest()
{
    // Starting from no decisions, the target becomes the optimum L itself, so tours of length L
    // stay within it.
    m_trail.undoTo(0);
    m_target = m_gauge.bestLength();
    // If the rule refuses the choice phase, the tour last found stands.
    if (!m_rule->enterChoice() || m_gauge.stopped())
        return;
    TDynamicMasN known = m_gauge.best();
    TDynamicMasN path { 0 };
    std::vector<bool> onPath(static_cast<std::size_t>(m_townCount), false);
    onPath[0] = true;
    while (static_cast<int>(path.size()) < m_townCount - 1 && !m_gauge.stopped()) {
        const int current = path.back();
        // planned, the known tour's town after the path, is the default choice. Example: path 0,2
        // with known 0,2,4,1,3 gives planned 4, and only towns 1 and 3 are tried.
        const int planned = known[path.size()];
        int chosen = planned;
        for (int town = 1; town < planned && !m_gauge.stopped(); ++town) {
            if (onPath[static_cast<std::size_t>(town)] || !m_rule->mayFollow(current, town))
                continue;
            const std::size_t mark = m_trail.mark();
            if (m_trail.force(current, town) && m_trail.propagate()) {
                m_rule->enterTrial();
                m_gauge.decide(1, current, town, false);
                // A trial has share 0 and moves no part of the gauge. A true return without a stop
                // means a tour of length L uses current→town, and that tour becomes the known one.
                if (explore(1, 0) && !m_gauge.stopped()) {
                    chosen = town;
                    known = std::move(m_found);
                    // An edge tour may have been found the other way round.
                    const int second = path.size() > 1 ? path[1] : town;
                    if (m_trail.edges() && known[1] != second)
                        std::reverse(known.begin() + 1, known.end());
                }
            }
            m_trail.undoTo(mark);
            // Towns are tried in ascending order, so the first that succeeds is the smallest.
            if (chosen != planned)
                break;
        }
        // The chosen arc is forced for good and propagated, so later trials build on the whole
        // path. Fixing n−1 towns suffices, since the last town then follows.
        if (m_gauge.stopped() || !m_trail.force(current, chosen) || !m_trail.propagate())
            break;
        path.push_back(chosen);
        onPath[static_cast<std::size_t>(chosen)] = true;
        m_gauge.townChosen();
        // settle keeps the known tour as the best without reporting an improvement, since its
        // length is unchanged.
        m_gauge.settle(known);
        if (!m_rule->townChosen())
            break;
    }
}

} // namespace UZadacha
