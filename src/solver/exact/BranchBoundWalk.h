#pragma once

// The walk every branch and bound of the program shares: a node is the arcs or edges fixed into
// the tour and those excluded on the way to it, kept on a trail and undone on the way back; a
// bound (BranchBoundRule) says what a node is worth and how it branches. The walk proves the
// optimum first, then chooses the lexicographically first tour of that length town by town, and
// reports through ExactRunGauge: the tours, the rising lower bound, the gauge and node steps.

#include "ExactRunGauge.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include "BranchBound.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace UZadacha {

// Best first, a node keeps only its parent, its depth and its own decisions; the search's state
// (a trail of decisions, or Little's reduced matrix) holds one node at a time. The path is the
// nodes from the root's child to that node, each with the state's mark before its decisions
// and what the search keeps of it (`Kept`): the next node is reached by undoing the decisions
// down to the common ancestor and taking the rest in their order, not by replaying all from the
// root.
template <typename Kept> class BestFirstPath {
public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    struct Entry {
        std::uint32_t node;
        std::size_t mark;
        Kept kept;
    };

    // Moves the state to `node`. The tree gives parentOf(n) (none at the root) and depthOf(n)
    // (the root at 0; 0 also for a node too deep to tell, which is then never taken for the
    // path's); the state gives mark(), undoTo(mark) and take(n), which takes n's decisions
    // and gives what to keep. Gives how many nodes' decisions it took.
    template <typename Tree, typename State>
    std::size_t moveTo(std::uint32_t node, const Tree& tree, State& state)
    {
        m_chain.clear();
        std::size_t common = 0;
        for (std::uint32_t at = node; tree.parentOf(at) != none; at = tree.parentOf(at)) {
            const std::size_t depth = tree.depthOf(at);
            if (depth >= 1 && depth <= m_entries.size() && m_entries[depth - 1].node == at) {
                common = depth;
                break;
            }
            m_chain.push_back(at);
        }
        backTo(common, state);
        for (auto at = m_chain.rbegin(); at != m_chain.rend(); ++at) {
            const std::size_t mark = state.mark();
            took(*at, mark, state.take(*at));
        }
        return m_chain.size();
    }
    // The state holds `node` now too, its decisions taken from `mark` on.
    void took(std::uint32_t node, std::size_t mark, Kept kept)
    {
        m_entries.push_back({ node, mark, std::move(kept) });
    }
    // Back to the node at `depth` of the path (0 for the root).
    template <typename State> void backTo(std::size_t depth, State& state)
    {
        if (depth < m_entries.size()) {
            state.undoTo(m_entries[depth].mark);
            m_entries.resize(depth);
        }
    }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_chain;
};

// The decisions on the way to a node: arcs (from, to) of an asymmetric table, or edges of a
// symmetric one, where (a, b) and (b, a) are one. Towns from 0.
class BranchBoundTrail {
public:
    enum class State : std::uint8_t { open, forced, excluded };
    // A pair and what was decided about it.
    struct Decision {
        int from;
        int to;
        State state;
    };

    BranchBoundTrail(int townCount, bool edges);

    bool edges() const { return m_edges; }
    State state(int from, int to) const { return m_state[index(from, to)]; }

    // False when the decision contradicts those taken: an excluded pair forced, a forced one
    // excluded, a third forced edge at a town, a second forced arc out of a town or into one.
    bool force(int from, int to);
    bool exclude(int from, int to);
    // Sets a pair the bound itself ruled on (a reduced cost that lifts the bound too high).
    void set(int from, int to, State now);

    std::size_t mark() const { return m_changes.size(); }
    // The last decision taken since `mark`, as it stands now (a child's own branching, for the
    // search tree's picture); false when none was.
    bool lastDecisionSince(std::size_t mark, Decision& decision) const
    {
        if (m_changes.size() <= mark)
            return false;
        const Change& change = m_changes.back();
        decision = { change.from, change.to, state(change.from, change.to) };
        return true;
    }
    void undoTo(std::size_t mark);
    // The decisions since the root, in the order taken, and the same taken again on a trail
    // emptied to the root: a node put aside and taken up later.
    void listDecisions(std::vector<Decision>& decisions) const { listDecisionsSince(0, decisions); }
    // Those taken since `mark`.
    void listDecisionsSince(std::size_t mark, std::vector<Decision>& decisions) const;
    void replay(const std::vector<Decision>& decisions);

    // What the decisions imply: for edges, a town with two forced edges takes no other and a
    // town with two usable edges takes both; for both, a forced path never closes before it
    // holds every town. False when no tour is left.
    bool propagate();

    // Arcs: the forced successor and predecessor, -1 when none.
    int forcedNext(int town) const { return m_forcedNext[static_cast<std::size_t>(town)]; }
    int forcedPrevious(int town) const { return m_forcedPrevious[static_cast<std::size_t>(town)]; }
    // Edges: how many are forced at the town, and its forced neighbours (-1 for a free slot).
    int forcedDegree(int town) const { return m_forcedDegree[static_cast<std::size_t>(town)]; }
    const std::array<int, 2>& forcedNeighbours(int town) const
    {
        return m_forcedNeighbours[static_cast<std::size_t>(town)];
    }

    // The forced pairs as towns from 1: arcs in the order of their tails, edges by their
    // lower town, then the higher.
    void listForced(TDynamicMasN& pairs) const;
    // Arcs: the path of forced arcs from town 1, towns from 1.
    void listPathFromFirstTown(TDynamicMasN& path) const;

private:
    struct Change {
        int from;
        int to;
        State was;
    };

    std::size_t index(int from, int to) const
    {
        return static_cast<std::size_t>(from) * m_size + static_cast<std::size_t>(to);
    }
    void record(int from, int to, State now);
    void addForcedEdge(int town, int other);
    void removeForcedEdge(int town, int other);
    bool propagateArcs();
    bool propagateEdges();
    // Edges: the far end of the forced path from a town of forced degree one, marking its
    // towns seen; `count` is how many towns the path holds.
    int forcedPathEnd(int town, int& count);

    const int m_townCount;
    const std::size_t m_size;
    const bool m_edges;
    std::vector<State> m_state;
    std::vector<Change> m_changes;
    std::vector<int> m_forcedNext;
    std::vector<int> m_forcedPrevious;
    std::vector<int> m_forcedDegree;
    std::vector<std::array<int, 2>> m_forcedNeighbours;
    std::vector<bool> m_seen;
};

// What a bound made of the node the trail now holds.
struct BranchBoundNode {
    enum class Verdict {
        // No tour holds the node's decisions.
        noTour,
        // The bound leaves no room below the length sought.
        cut,
        // The relaxation is a tour itself: the best of the node.
        tour,
        // `childCount` children, made one by one by BranchBoundRule::makeChild.
        branch,
    };
    Verdict verdict = Verdict::noTour;
    // The lower bound, in units of distance (cut and branch).
    TourLengthValue bound = 0;
    // The tour, towns from 0 from town 1 (tour).
    TDynamicMasN tour;
    int childCount = 0;
    // For the node's step when it branches: the town or the subtour it branches at, and the
    // pairs it branches on, towns from 1.
    std::span<const std::int32_t> towns;
    std::span<const std::int32_t> branching;
};

class BranchBoundWalk;

// One bound with its branching rule. Depths count from the root (0); the rule keeps its
// relaxation for each depth of the walk's path.
class BranchBoundRule {
public:
    virtual ~BranchBoundRule() = default;

    // The relaxation of the root, before its node is evaluated.
    virtual void enterRoot() = 0;
    // Bounds the node at `depth` and chooses its branching. It may fix more pairs on the trail
    // (undone with the node), and offer the walk tours it comes across.
    virtual BranchBoundNode evaluate(std::size_t depth) = 0;
    // Takes the decisions of child `child` of the node at `depth` on the trail and appends the
    // pairs it excludes, towns from 1, to `excluded`. False when they contradict the trail.
    virtual bool makeChild(std::size_t depth, int child, TDynamicMasN& excluded) = 0;
    // The child's decisions hold: its relaxation starts from its parent's at `depth`.
    virtual void enterChild(std::size_t depth) = 0;
    // Best-first: a node at `depth` taken up again, its decisions back on the trail; its
    // relaxation starts from them alone, its parent's being gone.
    virtual void enterStored(std::size_t depth) = 0;

    // The choice of the first shortest tour, on a trail emptied of the search's decisions.
    // The root of the choice: false when it already shows that no tour is left.
    virtual bool enterChoice() = 0;
    // Whether a path ending at `current` may go on to `town`, to be tried.
    virtual bool mayFollow(int current, int town) const = 0;
    // A trial of the choice, the path forced: its node at depth 1 starts from the choice's root.
    virtual void enterTrial() = 0;
    // A town was chosen and its arc forced: the choice's root follows. False when no tour is
    // left.
    virtual bool townChosen() = 0;
};

class BranchBoundWalk {
public:
    enum class FirstShortest {
        // The first shortest tour is chosen after the optimum is proven.
        chosenAfterwards,
        // The rule's children come in the lexicographic order of their tours, so the first
        // tour of the best length a depth-first walk meets is the one sought: no choice
        // afterwards.
        metFirst,
    };
    // How a node that is no tour shows in its step.
    enum class NodeView {
        // The pairs fixed and those branching excluded, then those it branches on.
        decisions,
        // The forced path from town 1.
        path,
    };

    struct Options {
        // Edges of a symmetric table, or arcs.
        bool edges = false;
        BranchBoundSearch search = BranchBoundSearch::depthFirst;
        FirstShortest firstShortest = FirstShortest::chosenAfterwards;
        NodeView view = NodeView::decisions;
    };

    BranchBoundWalk(const TDynamicMasNN& distances, SearchProgress& progress, Options options);

    // The whole search from the starting tour (HeuristicTour): the result, towns from 1.
    SearchResult run(BranchBoundRule& rule);

    const TDynamicMasNN& distances() const { return m_distances; }
    int townCount() const { return m_townCount; }
    BranchBoundTrail& trail() { return m_trail; }
    const BranchBoundTrail& trail() const { return m_trail; }
    ExactRunGauge& gauge() { return m_gauge; }
    // The tours still wanted are at most this long.
    TourLengthValue target() const { return m_target; }
    bool choosing() const { return m_gauge.choosing(); }
    bool stopped() const { return m_gauge.stopped(); }

    // A tour the rule came across, towns from 0 in any rotation: it becomes the best when it is
    // short enough.
    void offer(TDynamicMasN tour, TourLengthValue length);
    TourLengthValue lengthOf(const TDynamicMasN& zeroBased) const;

private:
    // Explores the node the trail makes at `depth`; `share` is its part of the tree for the
    // gauge. True when the walk is to end: stopped, or a tour of the length sought found while
    // the first shortest one is being chosen.
    bool explore(std::size_t depth, double share);
    // The proof best-first: the open node of the least bound next, each put aside with its
    // decisions and keyed by its parent's bound.
    void exploreBestFirst();
    // The node just evaluated branches: its steps, then each child, false when it contradicts
    // the trail. The child's `enter` gives whether the walk is to end.
    template <typename Enter>
    bool branch(std::size_t depth, double share, const BranchBoundNode& node, Enter enter);
    bool cut(double share, const BranchBoundNode& node);
    bool leaf(double share, TDynamicMasN tour);
    bool tourFound(TDynamicMasN tour);
    void stepNode(StepEvent& event, std::span<const std::int32_t> branching = {});
    void chooseFirstShortest();
    // Towns from 0 put so that an edge tour runs towards its smaller neighbour first.
    void orient(TDynamicMasN& tour) const;

    const TDynamicMasNN& m_distances;
    const int m_townCount;
    const Options m_options;
    ExactRunGauge m_gauge;
    BranchBoundTrail m_trail;
    BranchBoundRule* m_rule = nullptr;
    TourLengthValue m_target = 0;
    TDynamicMasN m_found;

    // The pairs the branches on the way to the node excluded, towns from 1.
    TDynamicMasN m_branchExcluded;
    // The last step's towns, from 1, for the event's spans.
    TDynamicMasN m_stepPath;
    TDynamicMasN m_stepFixed;
    TDynamicMasN m_stepEdges;
};

} // namespace UZadacha
