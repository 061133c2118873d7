#include "ListLocalSearch.h"

#include <algorithm>

namespace UZadacha {

namespace {

    // Or-opt moves runs of up to this many towns (Or 1976).
    constexpr std::size_t longestRun = 3;
    constexpr std::uint64_t townsPerReport = 256;
} // namespace

ListLocalSearch::ListLocalSearch(const TDynamicMasNN& distances, AntLocalSearch kind)
    : m_distances(distances)
    , m_kind(kind)
    , m_townCount(static_cast<std::size_t>(std::max(distances.townCount(), 0)))
    , m_neighbours(distances, neighbourCount, NeighbourLists::Direction::Outgoing)
{
    m_queued.resize(m_townCount);
}

TourLengthValue ListLocalSearch::improve(
    std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress)
{
    m_stopped = false;
    if (m_townCount < 5 || tour.size() != m_townCount)
        return length;
    std::vector<std::uint32_t> order(m_townCount);
    for (std::size_t k = 0; k < m_townCount; ++k)
        order[k] = static_cast<std::uint32_t>(tour[k] - 1);
    const std::uint32_t start = order[0];
    m_tour.assign(order);
    m_links.resize(m_townCount);
    for (std::size_t k = 0; k < m_townCount; ++k) {
        const std::uint32_t town = order[k];
        const std::uint32_t after = order[(k + 1) % m_townCount];
        const std::uint32_t before = order[(k + m_townCount - 1) % m_townCount];
        m_links[town] = { { after, before }, { distance(town, after), distance(town, before) } };
    }
    m_length = length;
    MoveSteps steps(progress);
    if (steps.active()) {
        copyStepTour();
        steps.start(m_stepTour);
    }
    std::uint64_t looked = 0;
    // Towns whose edges changed are looked at again first; a round over every town then
    // confirms, since a move at a town's candidate also changes what the town's moves gain.
    while (lookRound(progress, steps, looked) && !m_stopped) { }
    order = m_tour.order(start);
    for (std::size_t k = 0; k < m_townCount; ++k)
        tour[k] = static_cast<std::int32_t>(order[k] + 1);
    return m_length;
}

void ListLocalSearch::copyStepTour()
{
    const std::vector<std::uint32_t> order = m_tour.order();
    m_stepTour.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        m_stepTour[k] = static_cast<std::int32_t>(order[k] + 1);
}

// One round from every town in the tour's order; true when it moved.
bool ListLocalSearch::lookRound(SearchProgress* progress, MoveSteps& steps, std::uint64_t& looked)
{
    bool moved = false;
    m_queue.clear();
    for (const std::uint32_t town : m_tour.order())
        queue(town);
    while (!m_queue.empty()) {
        if (progress && ++looked % townsPerReport == 0
            && !progress->advance(std::min<std::uint64_t>(looked, m_townCount))) {
            m_stopped = true;
            return moved;
        }
        const std::uint32_t town = m_queue.front();
        m_queue.pop_front();
        m_queued[town] = 0;
        const bool improved
            = m_kind == AntLocalSearch::TwoOpt ? improveTwoOpt(town) : improveOrOpt(town);
        if (!improved)
            continue;
        moved = true;
        queue(town);
        if (steps.active()) {
            copyStepTour();
            if (!steps.moved(m_stepTour, m_length)) {
                m_stopped = true;
                return moved;
            }
        }
    }
    return moved;
}

void ListLocalSearch::queue(std::uint32_t town)
{
    if (!m_queued[town]) {
        m_queued[town] = 1;
        m_queue.push_back(town);
    }
}

void ListLocalSearch::relink(std::uint32_t town, std::uint32_t from, std::uint32_t to)
{
    Links& links = m_links[town];
    const std::size_t side = links.towns[0] == from ? 0 : 1;
    links.towns[side] = to;
    links.lengths[side] = distance(town, to);
}

void ListLocalSearch::twoOptMove(
    std::uint32_t t1, std::uint32_t t2, std::uint32_t t3, std::uint32_t t4)
{
    if (t2 == t3)
        return;
    relink(t1, t2, t3);
    relink(t2, t1, t4);
    relink(t3, t4, t1);
    relink(t4, t3, t2);
    if (m_tour.next(t1) == t2)
        m_tour.reverse(t2, t3);
    else
        m_tour.reverse(t1, t4);
}

// The best move of the edges at `a` for a new edge a - b, b among a's nearest: either side of
// a with the same side of b. A move gains only if one of its new edges is shorter than the
// edge it replaces at one end, so each side stops at the first b no nearer than a's neighbour.
bool ListLocalSearch::improveTwoOpt(std::uint32_t a)
{
    TourLengthValue bestGain = 0;
    std::uint32_t best[4] = {};
    for (const bool forward : { true, false }) {
        const std::uint32_t a2 = forward ? m_tour.next(a) : m_tour.previous(a);
        const TourLengthValue removed = distance(a, a2);
        const auto towns = m_neighbours.of(a);
        const auto lengths = m_neighbours.distancesOf(a);
        for (std::size_t k = 0; k < towns.size() && lengths[k] < removed; ++k) {
            const std::uint32_t b = towns[k];
            const std::uint32_t b2 = forward ? m_tour.next(b) : m_tour.previous(b);
            if (b == a2 || b2 == a)
                continue;
            const TourLengthValue gain = removed + distance(b, b2) - lengths[k] - distance(a2, b2);
            if (gain > bestGain) {
                bestGain = gain;
                best[0] = a;
                best[1] = a2;
                best[2] = b;
                best[3] = b2;
            }
        }
    }
    if (bestGain <= 0)
        return false;
    twoOptMove(best[0], best[1], best[2], best[3]);
    m_length -= bestGain;
    for (const std::uint32_t town : best)
        queue(town);
    return true;
}

// The run of one to three towns forward from `a` leaves its place between p and n and goes
// between c and d, next to each other, as it was or turned round. Places come from the towns
// near the new edges' ends: c near either end of the run, or d near either end.
bool ListLocalSearch::improveOrOpt(std::uint32_t a)
{
    TourLengthValue bestGain = 0;
    std::uint32_t bestLast = 0;
    std::uint32_t bestC = 0;
    std::uint32_t bestD = 0;
    bool bestReversed = false;
    const std::uint32_t p = m_tour.previous(a);
    std::uint32_t last = a;
    for (std::size_t run = 1; run <= longestRun && run + 3 <= m_townCount; ++run) {
        if (run > 1)
            last = m_tour.next(last);
        const std::uint32_t n = m_tour.next(last);
        const TourLengthValue removalGain = distance(p, a) + distance(last, n) - distance(p, n);
        // The run's end goes next to its candidate, the other end to the candidate's neighbour.
        for (const std::uint32_t end : { a, last }) {
            const std::uint32_t other = end == a ? last : a;
            const auto towns = m_neighbours.of(end);
            const auto lengths = m_neighbours.distancesOf(end);
            for (std::size_t k = 0; k < towns.size(); ++k) {
                const std::uint32_t near = towns[k];
                for (int side = 0; side < 2; ++side) {
                    const std::uint32_t beside = m_links[near].towns[side];
                    // What the move gains at most, before the last edge is priced.
                    const TourLengthValue most
                        = removalGain + m_links[near].lengths[side] - lengths[k];
                    if (most <= bestGain || m_tour.between(a, near, last)
                        || m_tour.between(a, beside, last))
                        continue;
                    const TourLengthValue gain = most - distance(other, beside);
                    if (gain > bestGain) {
                        bestGain = gain;
                        bestLast = last;
                        bestC = near;
                        bestD = beside;
                        // The run goes in with `end` next to c.
                        bestReversed = end != a;
                    }
                }
            }
        }
    }
    if (bestGain <= 0)
        return false;
    const std::uint32_t n = m_tour.next(bestLast);
    moveRun(a, bestLast, bestC, bestD, bestReversed);
    m_length -= bestGain;
    for (const std::uint32_t town : { p, n, a, bestLast, bestC, bestD })
        queue(town);
    return true;
}

// The run first ... last (forward) between c and d, with first next to c unless `reversed`, made
// of two or three 2-opt moves. c and d lie outside the run, next to each other either way round.
void ListLocalSearch::moveRun(
    std::uint32_t first, std::uint32_t last, std::uint32_t c, std::uint32_t d, bool reversed)
{
    const std::uint32_t wantedAtC = reversed ? last : first;
    const std::uint32_t placeC = c;
    std::uint32_t p = m_tour.previous(first);
    std::uint32_t n = m_tour.next(last);
    if (m_tour.next(c) != d)
        std::swap(c, d);
    if (d == p) {
        // Seen the other way round, the place is right after the run.
        std::swap(p, n);
        std::swap(first, last);
        std::swap(c, d);
    }
    const std::uint32_t atC = c == placeC ? wantedAtC : (wantedAtC == first ? last : first);
    // p c ... n last ... first d, then p n ... c last ... first d.
    twoOptMove(p, first, c, d);
    twoOptMove(p, c, n, last);
    if (atC == first && first != last)
        twoOptMove(c, last, first, d);
}

} // namespace UZadacha
