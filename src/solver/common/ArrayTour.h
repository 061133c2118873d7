#pragma once

// A tour held as an array with each town's position, for the metaheuristics' moves: the exact
// change of length of a 2-opt or an Or-opt move in constant time, and the move itself. On an
// asymmetric table a reversed path changes its length, which prefix sums of the path walked
// both ways price; they are rebuilt after each move, so there a move costs the town count.

#include "core/DistanceMatrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace UZadacha {

class ArrayTour {
public:
    ArrayTour(const TDynamicMasNN& distances, bool symmetric);

    // `tour`: town numbers from 1, every town once.
    void assign(std::span<const std::int32_t> tour);
    // The tour as town numbers from 1, from where the array starts.
    void copyTo(std::span<std::int32_t> tour) const;
    TDynamicMasN towns() const;

    std::size_t size() const { return m_tour.size(); }
    TourLengthValue length() const { return m_length; }
    // Zero-based towns and positions.
    std::size_t townAt(std::size_t position) const { return m_tour[position]; }
    std::size_t positionOf(std::size_t town) const { return m_position[town]; }
    std::size_t next(std::size_t town) const { return m_tour[step(m_position[town], 1)]; }
    std::size_t previous(std::size_t town) const { return m_tour[step(m_position[town], -1)]; }

    // 2-opt: the path from the town after position `i` to the town at position `j` reversed,
    // so the edges a -> succ(a) and b -> succ(b) become a -> b and succ(a) -> succ(b), with a
    // at i and b at j. Needs i != j.
    TourLengthValue twoOptDelta(std::size_t i, std::size_t j) const;
    void twoOpt(std::size_t i, std::size_t j);

    // Or-opt: the `run` towns from position `i` on leave their place and go, in the same
    // direction, between town `c` and the town after it. Needs run + 2 <= size() and c outside
    // the run and not the town just before it.
    TourLengthValue orOptDelta(std::size_t i, std::size_t run, std::size_t c) const;
    void orOpt(std::size_t i, std::size_t run, std::size_t c);
    // Whether `town` stands among the `run` towns from position `i`.
    bool inRun(std::size_t town, std::size_t i, std::size_t run) const
    {
        return (m_position[town] + size() - i) % size() < run;
    }

    TourLengthValue distance(std::size_t from, std::size_t to) const
    {
        return m_distances.at(static_cast<int>(from), static_cast<int>(to));
    }
    std::size_t step(std::size_t position, std::ptrdiff_t by) const
    {
        const auto n = static_cast<std::ptrdiff_t>(m_tour.size());
        std::ptrdiff_t moved = static_cast<std::ptrdiff_t>(position) + by;
        moved %= n;
        if (moved < 0)
            moved += n;
        return static_cast<std::size_t>(moved);
    }

private:
    // The path over positions from ... to, walked forward and the other way.
    TourLengthValue forwardCost(std::size_t from, std::size_t to) const;
    TourLengthValue backwardCost(std::size_t from, std::size_t to) const;
    void reversePositions(std::size_t from, std::size_t count);
    void prefixesChanged();

    const TDynamicMasNN& m_distances;
    bool m_symmetric;
    std::vector<std::uint32_t> m_tour;
    std::vector<std::uint32_t> m_position;
    // Asymmetric tables only: m_forward[k] the length from position 0 to position k, m_backward
    // the same path walked the other way; index size() closes the tour.
    std::vector<TourLengthValue> m_forward;
    std::vector<TourLengthValue> m_backward;
    std::vector<std::uint32_t> m_rebuilt;
    TourLengthValue m_length = 0;
};

} // namespace UZadacha
