/*
 * Improves a tour by moves that take out two or three edges and put in as many, until no queued
 * town offers a shortening move; the solver entry point starts this from the nearest-neighbour
 * tour. ThreeOptSearch keeps the tour as zero-based towns plus a position index, so succ and pred
 * are constant-time lookups. improve queues every town and hands each popped town to improveFrom.
 * improveFrom grows t1…t6 chains over the neighbour lists, and evaluate checks that the new edges
 * close one tour and prices the move. The best move is made through apply, which rebuilds the
 * whole array and its positions, and the towns of the move are queued again.
 */
#include "ThreeOpt.h"

#include "MoveSteps.h"
#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace UZadacha {

namespace {

    // Length of each town's candidate list; t3 and t5 come only from these lists, so no other new
    // edges are ever tried.
    constexpr int neighbourCount = 16;
    // Progress is asked only once every 256 popped towns, so a stop takes effect at the next
    // multiple of 256.
    constexpr std::uint64_t townsPerReport = 256;

    class ThreeOptSearch {
    public:
        // The symmetry test and the neighbour lists are built once, here; m_queued starts all
        // clear.
        explicit ThreeOptSearch(const TDynamicMasNN& distances)
            : m_distances(distances)
            , m_n(static_cast<std::size_t>(distances.townCount()))
            , m_symmetric(IsSymmetric(distances))
            , m_near(distances, neighbourCount, NeighbourLists::Direction::Outgoing)
            , m_position(m_n)
            , m_queued(m_n, 0)
        {
        }

        // `tour` (town numbers from 1) improved in place until no move from any town shortens
        // it; false when `progress` asked to stop first.
        bool improve(std::span<std::int32_t> tour, SearchProgress& progress)
        {
            m_tour.resize(m_n);
            for (std::size_t k = 0; k < m_n; ++k)
                m_tour[k] = static_cast<std::uint32_t>(tour[k] - 1);
            // m_position must mirror m_tour before any succ or pred call.
            positionsChanged();
            MoveSteps steps(&progress, 0);
            std::vector<std::int32_t> stepTour;
            const auto copyTour = [&](std::span<std::int32_t> to) {
                for (std::size_t k = 0; k < m_n; ++k)
                    to[k] = static_cast<std::int32_t>(m_tour[k] + 1);
            };
            // Only a watched search keeps a one-based copy to hand to each step report.
            if (steps.active()) {
                stepTour.resize(m_n);
                copyTour(stepTour);
                steps.start(stepTour);
            }
            m_length = TourLength(tour, m_distances);
            bool stopped = false;
            // Reversed so that popping from the back visits towns in tour order: for tour a b c
            // the queue is c b a, and a comes out first.
            m_queue.assign(m_tour.rbegin(), m_tour.rend());
            // All flags are set, so queue() pushes no second copy of a town still waiting.
            std::fill(m_queued.begin(), m_queued.end(), 1);
            std::uint64_t looked = 0;
            while (!m_queue.empty()) {
                // A town can be queued again after a move, so looked may pass the town count; the
                // report is capped there. With 300 towns, looked = 512 reports 300.
                if (++looked % townsPerReport == 0
                    && !progress.advance(std::min<std::uint64_t>(looked, m_n))) {
                    stopped = true;
                    break;
                }
                const std::uint32_t town = m_queue.back();
                m_queue.pop_back();
                // Cleared before the search so that a move made from this town can queue it again.
                m_queued[town] = 0;
                // A step is reported only when a move was made, and the copy holds the tour just
                // after it.
                if (improveFrom(town) && steps.active()) {
                    copyTour(stepTour);
                    if (!steps.moved(stepTour, m_length)) {
                        stopped = true;
                        break;
                    }
                }
            }
            // Written back even after a stop, so the caller gets the tour as it stands.
            copyTour(tour);
            return !stopped;
        }

    private:
        // Up to three edges out, each named by the town it leaves in the tour's direction, and
        // as many in.
        struct Move {
            // Either 2 or 3; entries of removed and added past count are unused.
            int count = 0;
            // evaluate replaces these with the same towns sorted by tour position, which apply
            // relies on.
            std::array<std::uint32_t, 3> removed {};
            // Unordered pairs: evaluate accepts either end as the one it arrives at.
            std::array<std::pair<std::uint32_t, std::uint32_t>, 3> added {};
            // Sum of the removed edges minus sum of the added ones, so a positive value means a
            // shorter tour.
            TourLengthValue gain = 0;
            // The segments of the tour after it, in order: which and whether walked backwards.
            std::array<int, 3> order {};
            std::array<bool, 3> backwards {};
        };

        // Directed: on an asymmetric table distance(a, b) and distance(b, a) may differ.
        TourLengthValue distance(std::uint32_t from, std::uint32_t to) const
        {
            return m_distances.at(static_cast<int>(from), static_cast<int>(to));
        }
        // Wraps at the end of the array, so the array is read as a cycle.
        std::uint32_t succ(std::uint32_t town) const
        {
            const std::size_t at = m_position[town] + 1;
            return m_tour[at == m_n ? 0 : at];
        }
        std::uint32_t pred(std::uint32_t town) const
        {
            const std::size_t at = m_position[town];
            return m_tour[at == 0 ? m_n - 1 : at - 1];
        }
        void positionsChanged()
        {
            for (std::size_t k = 0; k < m_n; ++k)
                m_position[m_tour[k]] = static_cast<std::uint32_t>(k);
        }
        void queue(std::uint32_t town)
        {
            if (!m_queued[town]) {
                m_queued[town] = 1;
                m_queue.push_back(town);
            }
        }

        // Whether the edges in close the pieces into one tour; its exact gain and the order of
        // the pieces if so. Piece i runs from succ(removed[i]) to removed[i + 1], the removed
        // edges taken in tour order.
        bool evaluate(Move& move) const
        {
            const int k = move.count;
            // Works on a copy; move.removed is overwritten only when the move closes.
            std::array<std::uint32_t, 3> cuts = move.removed;
            // Two or three cuts into tour order by insertion: std::sort on so few elements makes
            // GCC 12 warn of bounds it never reaches.
            for (int i = 1; i < k; ++i)
                for (int j = i; j > 0
                     && m_position[cuts[static_cast<std::size_t>(j)]]
                         < m_position[cuts[static_cast<std::size_t>(j - 1)]];
                     --j)
                    std::swap(
                        cuts[static_cast<std::size_t>(j)], cuts[static_cast<std::size_t>(j - 1)]);
            // Equal neighbours after sorting mean the same edge is removed twice, which cannot
            // form a tour.
            for (int i = 1; i < k; ++i)
                if (cuts[static_cast<std::size_t>(i)] == cuts[static_cast<std::size_t>(i - 1)])
                    return false;
            // With towns at positions 0…9 and cuts at 2, 5 and 8, the pieces are 3…5, 6…8 and 9…2
            // (wrapping), so first = {3, 6, 9} and last = {5, 8, 2}.
            std::array<std::uint32_t, 3> first {};
            std::array<std::uint32_t, 3> last {};
            TourLengthValue gain = 0;
            for (int i = 0; i < k; ++i) {
                const std::uint32_t cut = cuts[static_cast<std::size_t>(i)];
                first[static_cast<std::size_t>(i)] = succ(cut);
                last[static_cast<std::size_t>(i)] = cuts[static_cast<std::size_t>((i + 1) % k)];
                // Each removed edge is priced in tour direction, from the cut to its successor.
                gain += distance(cut, succ(cut));
            }
            std::array<bool, 3> used {};
            std::array<bool, 3> visited {};
            visited[0] = true;
            move.order[0] = 0;
            move.backwards[0] = false;
            // The new tour begins with piece 0 walked forward, so the walk leaves from its last
            // town; each step follows the one unused added edge at the current exit into the next
            // piece.
            std::uint32_t exit = last[0];
            bool reversed = false;
            for (int step = 0; step < k; ++step) {
                int edge = -1;
                for (int j = 0; j < k && edge < 0; ++j) {
                    const auto& [a, b] = move.added[static_cast<std::size_t>(j)];
                    if (!used[static_cast<std::size_t>(j)] && (a == exit || b == exit))
                        edge = j;
                }
                if (edge < 0)
                    return false;
                used[static_cast<std::size_t>(edge)] = true;
                const auto& [a, b] = move.added[static_cast<std::size_t>(edge)];
                const std::uint32_t entry = a == exit ? b : a;
                // Priced in the direction the new tour walks it, exit to entry.
                gain -= distance(exit, entry);
                // The last added edge must return to the start of piece 0, or the edges form more
                // than one cycle.
                if (step == k - 1) {
                    if (entry != first[0])
                        return false;
                    break;
                }
                int piece = -1;
                for (int q = 1; q < k && piece < 0; ++q) {
                    const auto at = static_cast<std::size_t>(q);
                    if (visited[at])
                        continue;
                    // Entered at its first town, the piece is walked forward and left at its last;
                    // entered at its last town, it is walked backwards. A one-town piece matches
                    // this first test and counts as forward.
                    if (first[at] == entry) {
                        piece = q;
                        move.backwards[static_cast<std::size_t>(step + 1)] = false;
                        exit = last[at];
                    } else if (last[at] == entry) {
                        piece = q;
                        move.backwards[static_cast<std::size_t>(step + 1)] = true;
                        reversed = true;
                        exit = first[at];
                    }
                }
                if (piece < 0)
                    return false;
                visited[static_cast<std::size_t>(piece)] = true;
                move.order[static_cast<std::size_t>(step + 1)] = piece;
            }
            // A piece of one town reads the same both ways.
            if (reversed && !m_symmetric)
                for (int i = 1; i < k; ++i)
                    if (move.backwards[static_cast<std::size_t>(i)]
                        && first[static_cast<std::size_t>(move.order[static_cast<std::size_t>(i)])]
                            != last[static_cast<std::size_t>(
                                move.order[static_cast<std::size_t>(i)])])
                        return false;
            // Stored sorted so that the indices in move.order refer to cuts in tour order.
            move.removed = cuts;
            move.gain = gain;
            return true;
        }

        void apply(const Move& move)
        {
            // The new tour is laid out piece by piece in m_rebuilt, following move.order, each
            // piece walked over the old array with wraparound; so the whole tour is copied and
            // reindexed for every move.
            m_rebuilt.clear();
            for (int i = 0; i < move.count; ++i) {
                const auto piece
                    = static_cast<std::size_t>(move.order[static_cast<std::size_t>(i)]);
                const std::uint32_t from = succ(move.removed[piece]);
                const std::uint32_t to
                    = move.removed[(piece + 1) % static_cast<std::size_t>(move.count)];
                std::size_t at
                    = m_position[move.backwards[static_cast<std::size_t>(i)] ? to : from];
                const std::size_t end
                    = m_position[move.backwards[static_cast<std::size_t>(i)] ? from : to];
                while (true) {
                    m_rebuilt.push_back(m_tour[at]);
                    if (at == end)
                        break;
                    at = move.backwards[static_cast<std::size_t>(i)] ? (at == 0 ? m_n - 1 : at - 1)
                                                                     : (at + 1 == m_n ? 0 : at + 1);
                }
            }
            m_tour.swap(m_rebuilt);
            positionsChanged();
            // gain is the exact change, so m_length stays the tour's length without being
            // recomputed.
            m_length -= move.gain;
        }

        void consider(Move& move, Move& best) const
        {
            // Strictly greater, and best starts at gain 0, so only shortening moves are kept and
            // the first of equal ones wins.
            if (evaluate(move) && move.gain > best.gain)
                best = move;
        }

        // The best move whose first removed edge leaves t1; made, with its towns queued.
        bool improveFrom(std::uint32_t t1)
        {
            Move best;
            // Both edges at t1 are tried as the first removed edge: t1→t2 when forward and t2→t1
            // when backward, with cut1 naming the town that edge leaves.
            for (const bool forward : { true, false }) {
                const std::uint32_t t2 = forward ? succ(t1) : pred(t1);
                const std::uint32_t cut1 = forward ? t1 : t2;
                const TourLengthValue gain0 = distance(cut1, forward ? t2 : t1);
                const auto near2 = m_near.of(t2);
                const auto nearDistances2 = m_near.distancesOf(t2);
                for (std::size_t k3 = 0; k3 < near2.size(); ++k3) {
                    const std::uint32_t t3 = near2[k3];
                    // gain1 is the removed edge less the new edge t2→t3; the loop stops at the
                    // first candidate where that is no longer positive.
                    const TourLengthValue gain1 = gain0 - nearDistances2[k3];
                    if (gain1 <= 0)
                        break;
                    // An edge to a tour neighbour of t2 is already in the tour.
                    if (t3 == succ(t2) || t3 == pred(t2))
                        continue;
                    // Either tour neighbour of t3 can be t4; cut2 names the removed edge between
                    // them by the town it leaves.
                    for (const std::uint32_t t4 : { succ(t3), pred(t3) }) {
                        const std::uint32_t cut2 = t4 == succ(t3) ? t3 : t4;
                        // The two-edge move closes with t4→t1, which needs t4 distinct from t1.
                        if (t4 != t1) {
                            Move move;
                            move.count = 2;
                            move.removed = { cut1, cut2, 0 };
                            move.added = { { { t2, t3 }, { t4, t1 }, {} } };
                            consider(move, best);
                        }
                        // gain2 adds back the removed t3–t4 edge, priced in tour direction.
                        const TourLengthValue gain2 = gain1 + distance(cut2, cut2 == t3 ? t4 : t3);
                        const auto near4 = m_near.of(t4);
                        const auto nearDistances4 = m_near.distancesOf(t4);
                        for (std::size_t k5 = 0; k5 < near4.size(); ++k5) {
                            const std::uint32_t t5 = near4[k5];
                            if (gain2 - nearDistances4[k5] <= 0)
                                break;
                            if (t5 == succ(t4) || t5 == pred(t4))
                                continue;
                            for (const std::uint32_t t6 : { succ(t5), pred(t5) }) {
                                const std::uint32_t cut3 = t6 == succ(t5) ? t5 : t6;
                                // A third cut equal to an earlier one removes an edge twice, and
                                // t6 = t1 would make the closing edge a loop.
                                if (cut3 == cut1 || cut3 == cut2 || t6 == t1)
                                    continue;
                                Move move;
                                move.count = 3;
                                move.removed = { cut1, cut2, cut3 };
                                move.added = { { { t2, t3 }, { t4, t5 }, { t6, t1 } } };
                                consider(move, best);
                            }
                        }
                    }
                }
            }
            // With no positive move, the town stays off the queue until a move at a neighbour
            // queues it again.
            if (best.gain <= 0)
                return false;
            // The ends of the added edges are the same four or six towns as the ends of the
            // removed ones, so these are every town whose edges change.
            std::vector<std::uint32_t> touched;
            for (int i = 0; i < best.count; ++i) {
                touched.push_back(best.added[static_cast<std::size_t>(i)].first);
                touched.push_back(best.added[static_cast<std::size_t>(i)].second);
            }
            apply(best);
            for (const std::uint32_t town : touched)
                queue(town);
            return true;
        }

        const TDynamicMasNN& m_distances;
        std::size_t m_n;
        bool m_symmetric;
        NeighbourLists m_near;
        std::vector<std::uint32_t> m_tour;
        // m_position[town] is the index of town in m_tour.
        std::vector<std::uint32_t> m_position;
        // Scratch space for apply, kept between moves to reuse its storage.
        std::vector<std::uint32_t> m_rebuilt;
        // Used as a stack; m_queued[town] is 1 while town is in it.
        std::vector<std::uint32_t> m_queue;
        std::vector<char> m_queued;
        TourLengthValue m_length = 0;
    };

} // namespace

SearchResult SolveThreeOpt(const TDynamicMasNN& distances, SearchProgress& progress)
{
    if (distances.townCount() < 2)
        throw TooFewTownsError(distances.townCount());
    TDynamicMasN tour = NearestNeighbourTour(distances);
    // Progress is counted in towns, matching the cap in improve.
    progress.begin(static_cast<std::uint64_t>(distances.townCount()));
    bool stopped = false;
    // Two towns leave nothing to change, so neither branch runs for them.
    if (distances.townCount() == 3) {
        // Three towns have two tours, one each way; a move of segments cannot turn one into the
        // other on an asymmetric table.
        TDynamicMasN reversed(tour.rbegin(), tour.rend());
        // Strict comparison: on equal lengths the nearest-neighbour tour is kept.
        if (TourLength(reversed, distances) < TourLength(tour, distances))
            tour = std::move(reversed);
    } else if (distances.townCount() > 3) {
        ThreeOptSearch search(distances);
        stopped = !search.improve(tour, progress);
    }
    SearchResult result = TourResult(std::move(tour), distances);
    result.stopped = stopped;
    // The final tour is reported as improved even when no move was made.
    progress.improved(result.bestLength, result.bestTour);
    return result;
}

} // namespace UZadacha
