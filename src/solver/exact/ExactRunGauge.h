#pragma once

// The progress of a branch and bound that proves the optimum first and then chooses the first
// tour of that length town by town: BranchBoundWalk's reports, whatever its bound.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace UZadacha {

// The gauge every exact run shows, and its looks at the progress sink: begin() announces
// `steps`, nine tenths filled by the share of the search tree closed while the optimum is
// proven, the last tenth by the towns chosen for the first shortest tour. The search counts the
// operations of its hot loop with work() and reports when it says so, about once a millisecond.
class ExactGauge {
public:
    static constexpr std::uint64_t steps = 1'000'000;
    static constexpr double provingShare = 0.9;
    // Work between two looks at the progress sink: about a millisecond.
    static constexpr std::uint64_t workPerReport = std::uint64_t { 1 } << 20;

    explicit ExactGauge(SearchProgress& progress)
        : m_progress(progress)
    {
    }

    void begin()
    {
        m_progress.begin(steps);
        m_steps = m_progress.wantsSteps();
    }
    // Whether someone watches the nodes one by one: asked at begin() and again at each look,
    // so a run paused midway steps from there on.
    bool wantsSteps() const { return m_steps; }
    void askForSteps()
    {
        if (!m_steps)
            m_steps = m_progress.wantsSteps();
    }
    bool stopped() const { return m_stopped; }
    // The sink asked to stop (a step's answer).
    void stop() { m_stopped = true; }
    // True once every workPerReport: a report is due.
    bool work(std::uint64_t amount)
    {
        m_work += amount;
        if (m_work < workPerReport)
            return false;
        m_work = 0;
        return true;
    }
    // Tells the sink the nodes and the gauge: `done` of the tree closed, or while `choosing`,
    // `chosen` of the `townCount` towns; the gauge never goes back nor fills before the end.
    // The sink may ask to stop.
    void show(std::uint64_t nodes, double done, bool choosing, int chosen, int townCount);
    // A shorter tour, towns from 0, told to the sink from 1.
    void improved(TourLengthValue length, const TDynamicMasN& fromZero);
    // The end: the nodes, and the gauge full unless the run stopped. Whether it stopped (the
    // sink may ask even now).
    bool end(std::uint64_t nodes);

private:
    SearchProgress& m_progress;
    std::uint64_t m_work = 0;
    std::uint64_t m_reportedSteps = 0;
    bool m_stopped = false;
    bool m_steps = false;
};

// Keeps the best tour and reports it, raises the proven lower bound from the bounds of the
// nodes still waiting on the walk's path, and moves the gauge: begin() announces 1 000 000
// steps as ExactGauge does (each node's share of the tree split evenly among its children).
class ExactRunGauge {
public:
    ExactRunGauge(SearchProgress& progress, int townCount);

    void begin();

    // The best tour, towns from 0, and its length (noLength before the first).
    const TDynamicMasN& best() const { return m_best; }
    TourLengthValue bestLength() const { return m_bestLength; }
    // A shorter tour (the first is the starting tour), reported at once.
    void improve(TDynamicMasN tour, TourLengthValue length);
    // Another tour of the best length, the one the choice of the first shortest settled on.
    void settle(TDynamicMasN tour) { m_best = std::move(tour); }

    // A node at `depth` of the walk (the root at 0), counted; while steps are watched its
    // number is kept, so its children's steps name their parent.
    void countNode(std::size_t depth)
    {
        ++m_nodes;
        m_depth = depth;
        if (recordsTree()) {
            m_nodeAtDepth.resize(depth + 1, 0);
            m_nodeAtDepth[depth] = m_nodes;
        }
    }
    std::uint64_t nodes() const { return m_nodes; }
    // Best-first: the node just counted was put aside by node `parent` with `decision` (an
    // edge from 1, {0, 0} for none), so its step names them.
    void placeStored(std::uint64_t parent, std::array<std::int32_t, 2> decision, bool excluded)
    {
        if (!recordsTree() || m_depth == 0)
            return;
        m_nodeAtDepth[m_depth - 1] = parent;
        m_decisions.resize(std::max(m_decisions.size(), m_depth + 1));
        m_decisions[m_depth] = { decision, excluded };
    }
    // The decision that made the child at `depth`, as decide() left it.
    std::pair<std::array<std::int32_t, 2>, bool> decisionAt(std::size_t depth) const
    {
        if (depth >= m_decisions.size())
            return {};
        return { m_decisions[depth].edge, m_decisions[depth].excluded };
    }
    // The branching that makes the child at `depth`: the edge (towns from 0) it holds in the
    // tour, or leaves out when `excluded`, for the search tree's picture.
    void decide(std::size_t depth, int from, int to, bool excluded)
    {
        if (!recordsTree())
            return;
        m_decisions.resize(std::max(m_decisions.size(), depth + 1));
        m_decisions[depth] = { { from + 1, to + 1 }, excluded };
    }

    // Whether someone watches the nodes one by one: asked at begin() and again at each report,
    // so a run paused midway steps from there on. Nothing is built for a step while false.
    bool wantsSteps() const { return m_gauge.wantsSteps(); }
    // Whether the node just counted goes into the result's tree: every node while steps are
    // watched, else the first searchTreeNodesKept; past them a straight run pays one test.
    bool recordsTree() const { return m_gauge.wantsSteps() || m_tree.size() < searchTreeNodesKept; }
    // The node just counted, with its bound (noLength for none) and what became of it, into
    // the result's tree while there is room; step() keeps a watched node itself.
    void keep(TourLengthValue bound, NodeOutcome outcome);
    // The node just counted, as a step (StepKind::Node, numbered by the node count, with the
    // best length); then a report, so the gauge and the bound follow the steps.
    void step(StepEvent& event);
    // A subtree of this share of the tree needs no more search.
    void close(double share) { m_done += share; }
    // About the operations of the hot loop: every `workPerReport` of them, a report.
    void work(std::uint64_t amount)
    {
        if (m_gauge.work(amount))
            report();
    }
    // Tells the sink the gauge, the nodes and the bound now; it may ask to stop.
    void report();
    bool stopped() const { return m_gauge.stopped(); }

    // The node at `depth` on the walk's path has `bound`; the nodes below it inherit the
    // largest bound above them.
    void enterLevel(std::size_t depth, TourLengthValue bound);
    // How many children of the node at `depth` still wait.
    void setPending(std::size_t depth, int pending) { m_levels[depth].pending = pending; }
    void leaveLevel(std::size_t depth) { m_levels.resize(depth); }
    // The least bound of the nodes still to explore, reported when it rose: never above the
    // optimum. Nothing is proven until the root's bound is known, nor while choosing.
    void raiseLowerBound();
    // The same when the walk knows the least bound itself (best-first): no tour is shorter.
    void raiseLowerBoundTo(TourLengthValue least);

    // The walk ended unstopped, so the best tour is the optimum: the bound meets it, the gauge
    // fills the proving share, and the choice of the first shortest tour begins: its trials'
    // nodes name no parent (0), their own nodes below them name theirs.
    void optimumProven();
    bool choosing() const { return m_choosing; }
    void townChosen() { ++m_chosen; }

    // The result, towns from 1; `proven` when the optimum was proven before the choice began.
    SearchResult finish(bool proven);

private:
    struct Level {
        TourLengthValue bound;
        int pending;
    };

    SearchProgress& m_progress;
    ExactGauge m_gauge;
    const int m_townCount;
    TDynamicMasN m_best;
    // None until the first tour: a walk watched step by step starts without one.
    TourLengthValue m_bestLength = noLength;
    TourLengthValue m_lowerBound = std::numeric_limits<TourLengthValue>::min();
    std::vector<Level> m_levels;
    bool m_choosing = false;
    int m_chosen = 0;
    std::uint64_t m_nodes = 0;
    double m_done = 0;

    struct Decision {
        std::array<std::int32_t, 2> edge { 0, 0 };
        bool excluded = false;
    };
    std::size_t m_depth = 0;
    std::vector<std::uint64_t> m_nodeAtDepth;
    std::vector<Decision> m_decisions;
    std::vector<SearchTreeNode> m_tree;
};

} // namespace UZadacha
