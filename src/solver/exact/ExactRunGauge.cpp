/*
 * Turns a branch and bound's counts into calls on the progress sink. ExactGauge maps the share of
 * the tree closed, and later the towns chosen, onto a step count that never goes back.
 * ExactRunGauge feeds it nodes, tours and bounds from the walk. The walk calls enterLevel,
 * setPending and leaveLevel as it descends, and report() derives the proven lower bound from those
 * levels before showing the gauge. Once stopped, show, step and report do nothing more, and
 * finish() turns towns into numbers from 1 and hands over the kept tree.
 */
#include "ExactRunGauge.h"

#include <algorithm>

namespace UZadacha {

void ExactGauge::show(std::uint64_t nodes, double done, bool choosing, int chosen, int townCount)
{
    if (m_stopped)
        return;
    askForSteps();
    // With provingShare 0.9, half the tree closed gives 0.45. While choosing, 3 of 10 towns give
    // 0.9 + 0.1·0.3 = 0.93. max(1, townCount) keeps a zero count from dividing by zero.
    const double fraction = choosing
        ? provingShare + (1 - provingShare) * chosen / std::max(1, townCount)
        : provingShare * std::min(1.0, done);
    // Capped at steps − 1 so only end() fills the gauge, and never below the last report: 0.93
    // gives 930 000 of 1 000 000.
    m_reportedSteps = std::max(
        m_reportedSteps, std::min(steps - 1, static_cast<std::uint64_t>(fraction * steps)));
    m_progress.nodesExplored(nodes);
    if (!m_progress.advance(m_reportedSteps))
        m_stopped = true;
}

void ExactGauge::improved(TourLengthValue length, const TDynamicMasN& fromZero)
{
    // Copied so the caller's tour keeps its towns from 0.
    TDynamicMasN numbered = fromZero;
    for (std::int32_t& town : numbered)
        ++town;
    m_progress.improved(length, numbered);
}

bool ExactGauge::end(std::uint64_t nodes)
{
    m_progress.nodesExplored(nodes);
    if (!m_stopped && !m_progress.advance(steps))
        m_stopped = true;
    return m_stopped;
}

ExactRunGauge::ExactRunGauge(SearchProgress& progress, int townCount)
    : m_progress(progress)
    , m_gauge(progress)
    , m_townCount(townCount)
{
}

void ExactRunGauge::begin() { m_gauge.begin(); }

void ExactRunGauge::improve(TDynamicMasN tour, TourLengthValue length)
{
    m_best = std::move(tour);
    m_bestLength = length;
    m_gauge.improved(m_bestLength, m_best);
}

void ExactRunGauge::step(StepEvent& event)
{
    if (m_gauge.stopped())
        return;
    event.kind = StepKind::Node;
    event.number = m_nodes;
    event.best = m_bestLength;
    // The root at depth 0 names no parent; the size check covers depths that countNode never
    // recorded while recordsTree() was false.
    if (m_depth > 0 && m_depth <= m_nodeAtDepth.size()) {
        event.parent = m_nodeAtDepth[m_depth - 1];
        if (m_depth < m_decisions.size()) {
            event.decision = m_decisions[m_depth].edge;
            event.decisionExcluded = m_decisions[m_depth].excluded;
        }
    }
    keep(event.bound, event.outcome);
    if (!m_progress.step(event))
        m_gauge.stop();
    report();
}

void ExactRunGauge::keep(TourLengthValue bound, NodeOutcome outcome)
{
    // Past searchTreeNodesKept nodes, a watched node still reaches the sink as a step but not the
    // result's tree.
    if (m_tree.size() >= searchTreeNodesKept)
        return;
    SearchTreeNode node;
    node.number = m_nodes;
    if (m_depth > 0 && m_depth <= m_nodeAtDepth.size()) {
        node.parent = m_nodeAtDepth[m_depth - 1];
        if (m_depth < m_decisions.size()) {
            node.decision = m_decisions[m_depth].edge;
            node.decisionExcluded = m_decisions[m_depth].excluded;
        }
    }
    node.bound = bound;
    node.outcome = outcome;
    m_tree.push_back(node);
}

void ExactRunGauge::report()
{
    if (m_gauge.stopped())
        return;
    raiseLowerBound();
    m_gauge.show(m_nodes, m_done, m_choosing, m_chosen, m_townCount);
}

void ExactRunGauge::enterLevel(std::size_t depth, TourLengthValue bound)
{
    // Drops the deeper levels left by an earlier subtree, then stores the larger of this bound and
    // the parent's: a parent at 120 and this node at 110 give 120.
    m_levels.resize(depth);
    const TourLengthValue above = m_levels.empty() ? bound : std::max(bound, m_levels.back().bound);
    m_levels.push_back({ above, 0 });
}

void ExactRunGauge::raiseLowerBound()
{
    if (m_choosing || m_levels.empty())
        return;
    // The first level from the root with children still waiting bounds every unexplored node; the
    // deepest level bounds the node under search. With nothing waiting, the best length stands.
    TourLengthValue least = m_bestLength;
    for (const Level& level : m_levels) {
        if (level.pending > 0) {
            least = std::min(least, level.bound);
            break;
        }
    }
    raiseLowerBoundTo(std::min(least, m_levels.back().bound));
}

void ExactRunGauge::raiseLowerBoundTo(TourLengthValue least)
{
    if (m_choosing)
        return;
    // Kept at or below the best length, since no bound above a known tour can hold.
    least = std::min(least, m_bestLength);
    if (least > m_lowerBound) {
        m_lowerBound = least;
        m_progress.boundImproved(m_lowerBound);
    }
}

void ExactRunGauge::optimumProven()
{
    if (m_lowerBound < m_bestLength) {
        m_lowerBound = m_bestLength;
        m_progress.boundImproved(m_lowerBound);
    }
    m_done = 1.0;
    report();
    m_choosing = true;
    // The choice's trials are no children of the proof's root: they hang from no node, the
    // picture gathering them under a title of their own.
    if (!m_nodeAtDepth.empty())
        m_nodeAtDepth[0] = 0;
}

SearchResult ExactRunGauge::finish(bool proven)
{
    SearchResult result;
    result.bestTour = m_best;
    for (std::int32_t& town : result.bestTour)
        ++town;
    result.bestLength = m_bestLength;
    result.proven = proven || m_lowerBound >= m_bestLength;
    // The minimum value means no bound was ever reported, so the result's lowerBound is left
    // unset.
    if (m_lowerBound != std::numeric_limits<TourLengthValue>::min())
        result.lowerBound = std::min(m_lowerBound, m_bestLength);
    result.nodes = m_nodes;
    result.tree = std::move(m_tree);
    // Called last, because the sink may still ask to stop here.
    result.stopped = m_gauge.end(m_nodes);
    return result;
}

} // namespace UZadacha
