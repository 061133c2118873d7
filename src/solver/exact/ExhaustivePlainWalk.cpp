/*
 * Tries every tour from town 1 by recursive depth-first search, taking unused towns in increasing
 * order, so tours come in lexicographic order. Only a strictly shorter tour replaces the best, so
 * the first shortest is kept. Without steps, the sink hears progress once per toursPerReport
 * tours; with steps, each tour is its own step and advance. A stop from the sink ends the loop at
 * every depth.
 */
#include "ExhaustivePlainWalk.h"

#include <limits>
#include <utility>
#include <vector>

namespace UZadacha::exhaustive {

namespace {

    // The plain walk's report block.
    constexpr std::uint64_t toursPerReport = 1u << 14;

    // The plain depth-first walk, kept for tables too large for the town masks.
    class PlainWalk {
    public:
        PlainWalk(const TDynamicMasNN& distances, SearchProgress& progress, bool steps)
            : m_distances(distances)
            , m_progress(progress)
            , m_steps(steps)
            , m_townCount(distances.townCount())
            , m_path(static_cast<std::size_t>(m_townCount))
            , m_used(static_cast<std::size_t>(m_townCount), false)
        {
        }

        SearchResult run()
        {
            // Town 0 is fixed first. The path holds towns numbered from 1, while the used flags
            // and distances index from 0.
            m_path[0] = 1;
            m_used[0] = true;
            // Starting at the maximum lets the first complete tour of any smaller length become
            // the best.
            m_result.bestLength = std::numeric_limits<TourLengthValue>::max();
            visit(1, 0, 0);
            // Unless already stopped, the end reports the full tour count so the gauge fills.
            if (!m_result.stopped && !m_progress.advance(TourCount(m_townCount)))
                m_result.stopped = true;
            return std::move(m_result);
        }

    private:
        void visit(int depth, int current, TourLengthValue partial)
        {
            if (depth == m_townCount) {
                // Closes the tour back to town 0.
                const TourLengthValue length = partial + m_distances.at(current, 0);
                // Strict, so a later tour of equal length never replaces the earlier one.
                const bool shorter = length < m_result.bestLength;
                if (shorter) {
                    m_result.bestLength = length;
                    m_result.bestTour = m_path;
                }
                ++m_toursDone;
                if (m_steps) {
                    reportStep(length, shorter);
                    return;
                }
                // Counts down from 16 384, so advance runs at tour 16 384, 32 768 and so on.
                if (--m_untilReport == 0) {
                    m_untilReport = toursPerReport;
                    if (!m_progress.advance(m_toursDone))
                        m_result.stopped = true;
                }
                return;
            }
            const auto row = m_distances.row(current);
            // Starts at 1 because town 0 is fixed; the stop test unwinds every level once the sink
            // asks.
            for (int next = 1; next < m_townCount && !m_result.stopped; ++next) {
                if (m_used[static_cast<std::size_t>(next)])
                    continue;
                m_used[static_cast<std::size_t>(next)] = true;
                m_path[static_cast<std::size_t>(depth)] = next + 1;
                visit(depth + 1, next, partial + row[static_cast<std::size_t>(next)]);
                // Freed after its subtree so the siblings' subtrees can use it; the path slot is
                // simply overwritten.
                m_used[static_cast<std::size_t>(next)] = false;
            }
        }

        // One tour, one step; the gauge and the best tour follow each.
        void reportStep(TourLengthValue length, bool shorter)
        {
            // Told before the step, so the step's best length matches what the sink already holds.
            if (shorter)
                m_progress.improved(m_result.bestLength, m_result.bestTour);
            StepEvent event;
            event.kind = StepKind::Tour;
            event.number = m_toursDone;
            event.total = TourCount(m_townCount);
            event.path = m_path;
            event.length = length;
            event.best = m_result.bestLength;
            // When step() answers stop, advance() is not called.
            if (!m_progress.step(event) || !m_progress.advance(m_toursDone))
                m_result.stopped = true;
        }

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        const bool m_steps;
        int m_townCount;
        TDynamicMasN m_path;
        std::vector<bool> m_used;
        SearchResult m_result;
        std::uint64_t m_toursDone = 0;
        std::uint64_t m_untilReport = toursPerReport;
    };

} // namespace

SearchResult SolvePlainly(const TDynamicMasNN& distances, SearchProgress& progress, bool steps)
{
    return PlainWalk(distances, progress, steps).run();
}

} // namespace UZadacha::exhaustive
