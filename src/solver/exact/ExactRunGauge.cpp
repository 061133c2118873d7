#include "ExactRunGauge.h"

#include <algorithm>

namespace UZadacha {

ExactRunGauge::ExactRunGauge(SearchProgress& progress, int townCount)
    : m_progress(progress)
    , m_townCount(townCount)
{
}

void ExactRunGauge::begin()
{
    m_progress.begin(gaugeSteps);
    m_steps = m_progress.wantsSteps();
}

void ExactRunGauge::improve(TDynamicMasN tour, TourLengthValue length)
{
    m_best = std::move(tour);
    m_bestLength = length;
    TDynamicMasN numbered = m_best;
    for (std::int32_t& town : numbered)
        ++town;
    m_progress.improved(m_bestLength, numbered);
}

void ExactRunGauge::step(StepEvent& event)
{
    if (m_stopped)
        return;
    event.kind = StepKind::Node;
    event.number = m_nodes;
    event.best = m_bestLength;
    if (m_depth > 0 && m_depth <= m_nodeAtDepth.size()) {
        event.parent = m_nodeAtDepth[m_depth - 1];
        if (m_depth < m_decisions.size()) {
            event.decision = m_decisions[m_depth].edge;
            event.decisionExcluded = m_decisions[m_depth].excluded;
        }
    }
    keep(event.bound, event.outcome);
    if (!m_progress.step(event))
        m_stopped = true;
    report();
}

void ExactRunGauge::keep(TourLengthValue bound, NodeOutcome outcome)
{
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
    if (m_stopped)
        return;
    if (!m_steps)
        m_steps = m_progress.wantsSteps();
    raiseLowerBound();
    const double fraction = m_choosing
        ? provingShare + (1 - provingShare) * m_chosen / std::max(1, m_townCount)
        : provingShare * std::min(1.0, m_done);
    const auto steps = std::max(m_reportedSteps,
        std::min(gaugeSteps - 1, static_cast<std::uint64_t>(fraction * gaugeSteps)));
    m_reportedSteps = steps;
    m_progress.nodesExplored(m_nodes);
    if (!m_progress.advance(steps))
        m_stopped = true;
}

void ExactRunGauge::enterLevel(std::size_t depth, TourLengthValue bound)
{
    m_levels.resize(depth);
    const TourLengthValue above = m_levels.empty() ? bound : std::max(bound, m_levels.back().bound);
    m_levels.push_back({ above, 0 });
}

void ExactRunGauge::raiseLowerBound()
{
    if (m_choosing || m_levels.empty())
        return;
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
}

SearchResult ExactRunGauge::finish(bool proven)
{
    SearchResult result;
    result.bestTour = m_best;
    for (std::int32_t& town : result.bestTour)
        ++town;
    result.bestLength = m_bestLength;
    result.stopped = m_stopped;
    result.proven = proven || m_lowerBound >= m_bestLength;
    if (m_lowerBound != std::numeric_limits<TourLengthValue>::min())
        result.lowerBound = std::min(m_lowerBound, m_bestLength);
    result.nodes = m_nodes;
    result.tree = std::move(m_tree);
    m_progress.nodesExplored(m_nodes);
    if (!m_stopped && !m_progress.advance(gaugeSteps))
        result.stopped = true;
    return result;
}

} // namespace UZadacha
