/*
 * Holds a tour as an array of zero-based towns plus each town's position, and keeps its length
 * current move by move. Each move prices itself on the unchanged array, adds that to the length,
 * then rearranges the array and positions. On an asymmetric table each move ends by rebuilding the
 * prefix sums that the next pricing reads.
 */
#include "ArrayTour.h"

#include <utility>

namespace UZadacha {

// Only a reference to the table is kept, so the table must outlive this tour, which stays empty
// until assign.
ArrayTour::ArrayTour(const TDynamicMasNN& distances, bool symmetric)
    : m_distances(distances)
    , m_symmetric(symmetric)
{
}

void ArrayTour::assign(std::span<const std::int32_t> tour)
{
    const std::size_t n = tour.size();
    m_tour.resize(n);
    m_position.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Position is the inverse array: position[tour[k]] == k for every k.
        m_tour[k] = static_cast<std::uint32_t>(tour[k] - 1);
        m_position[m_tour[k]] = static_cast<std::uint32_t>(k);
    }
    m_length = TourLength(tour, m_distances);
    if (!m_symmetric)
        prefixesChanged();
}

void ArrayTour::copyTo(std::span<std::int32_t> tour) const
{
    for (std::size_t k = 0; k < m_tour.size(); ++k)
        tour[k] = static_cast<std::int32_t>(m_tour[k] + 1);
}

TDynamicMasN ArrayTour::towns() const
{
    TDynamicMasN tour(m_tour.size());
    copyTo(tour);
    return tour;
}

TourLengthValue ArrayTour::forwardCost(std::size_t from, std::size_t to) const
{
    // When from is past to, the path wraps past position 0. With n = 5, from 3 and to 1, it sums
    // 3->4, 4->0 and 0->1: the whole tour, less the prefix up to 3, plus the prefix up to 1.
    return from <= to ? m_forward[to] - m_forward[from]
                      : m_forward[size()] - m_forward[from] + m_forward[to];
}

TourLengthValue ArrayTour::backwardCost(std::size_t from, std::size_t to) const
{
    return from <= to ? m_backward[to] - m_backward[from]
                      : m_backward[size()] - m_backward[from] + m_backward[to];
}

void ArrayTour::prefixesChanged()
{
    const std::size_t n = size();
    m_forward.resize(n + 1);
    m_backward.resize(n + 1);
    m_forward[0] = 0;
    m_backward[0] = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t here = m_tour[k];
        // The last position links back to position 0, so index n holds the whole tour's length.
        const std::size_t after = m_tour[k + 1 < n ? k + 1 : 0];
        m_forward[k + 1] = m_forward[k] + distance(here, after);
        m_backward[k + 1] = m_backward[k] + distance(after, here);
    }
}

TourLengthValue ArrayTour::twoOptDelta(std::size_t i, std::size_t j) const
{
    const std::size_t a = m_tour[i];
    const std::size_t afterA = m_tour[step(i, 1)];
    const std::size_t b = m_tour[j];
    const std::size_t afterB = m_tour[step(j, 1)];
    TourLengthValue delta
        = distance(a, b) + distance(afterA, afterB) - distance(a, afterA) - distance(b, afterB);
    // The path from succ(a) to b is walked the other way after the move, so its forward cost gives
    // way to its backward one.
    if (!m_symmetric) {
        const std::size_t from = step(i, 1);
        delta += backwardCost(from, j) - forwardCost(from, j);
    }
    return delta;
}

void ArrayTour::reversePositions(std::size_t from, std::size_t count)
{
    const std::size_t n = size();
    std::size_t left = from;
    std::size_t right = (from + count - 1) % n;
    for (std::size_t k = 0; k < count / 2; ++k) {
        std::swap(m_tour[left], m_tour[right]);
        m_position[m_tour[left]] = static_cast<std::uint32_t>(left);
        m_position[m_tour[right]] = static_cast<std::uint32_t>(right);
        left = left + 1 < n ? left + 1 : 0;
        right = right > 0 ? right - 1 : n - 1;
    }
}

void ArrayTour::twoOpt(std::size_t i, std::size_t j)
{
    // Priced before the array changes, since twoOptDelta reads the current neighbours.
    m_length += twoOptDelta(i, j);
    const std::size_t n = size();
    const std::size_t from = step(i, 1);
    // The number of positions from i + 1 through j: with n = 10, i = 2 and j = 5 it is 3.
    const std::size_t count = (j + n - i) % n;
    // On a symmetric table the rest of the tour reversed gives the same tour the other way
    // round: the shorter part is turned.
    if (m_symmetric && count > n / 2)
        reversePositions(step(j, 1), n - count);
    else
        reversePositions(from, count);
    if (!m_symmetric)
        prefixesChanged();
}

TourLengthValue ArrayTour::orOptDelta(std::size_t i, std::size_t run, std::size_t c) const
{
    const std::size_t first = m_tour[i];
    const std::size_t last = m_tour[step(i, static_cast<std::ptrdiff_t>(run) - 1)];
    const std::size_t before = m_tour[step(i, -1)];
    const std::size_t after = m_tour[step(i, static_cast<std::ptrdiff_t>(run))];
    // Read from the current tour. If c were the town just before the run, e would be the run's own
    // first town.
    const std::size_t e = next(c);
    return distance(before, after) + distance(c, first) + distance(last, e)
        - distance(before, first) - distance(last, after) - distance(c, e);
}

void ArrayTour::orOpt(std::size_t i, std::size_t run, std::size_t c)
{
    m_length += orOptDelta(i, run, c);
    const std::size_t n = size();
    // The towns outside the run from the one after it round to the one before, with the run
    // put back after c.
    m_rebuilt.clear();
    // With towns A B C D E F, i = 1, run = 2 and c = E, this gives D E B C F A. The array now
    // starts after the run, so copyTo begins at another town.
    for (std::size_t k = 0; k < n - run; ++k) {
        const std::uint32_t town = m_tour[(i + run + k) % n];
        m_rebuilt.push_back(town);
        if (town == c)
            for (std::size_t r = 0; r < run; ++r)
                m_rebuilt.push_back(m_tour[(i + r) % n]);
    }
    // The old array stays behind as the next call's scratch. Every position is rewritten, so this
    // move costs the town count even on a symmetric table.
    m_tour.swap(m_rebuilt);
    for (std::size_t k = 0; k < n; ++k)
        m_position[m_tour[k]] = static_cast<std::uint32_t>(k);
    if (!m_symmetric)
        prefixesChanged();
}

} // namespace UZadacha
