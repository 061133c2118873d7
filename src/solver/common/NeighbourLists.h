#pragma once

// Candidate towns for the heuristics: each town's nearest towns, and whether the table reads the
// same both ways. Built once per run, so the moves look at a handful of towns instead of all.

#include "core/DistanceMatrix.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace UZadacha {

// Row t (zero-based): the `width` towns other than t nearest to t, nearest first, ties to the
// lower number (or the quadrants' nearest, see Candidates). The width is the one asked for,
// capped at townCount - 1.
class NeighbourLists {
public:
    enum class Direction {
        // By the distance from t to the other town.
        Outgoing,
        // By the distance from the other town to t.
        Incoming,
    };

    enum class Candidates {
        // The nearest towns.
        Nearest,
        // On a table of the plane from coordinates, the nearest of each quadrant around the
        // town (width / 5 of each) and the nearest of all for the rest, sorted as the nearest
        // are; on any other table the nearest.
        Quadrants,
    };

    NeighbourLists() = default;
    // Rows made elsewhere (α-nearness): `width` towns a row, with their distances.
    NeighbourLists(int width, std::vector<std::uint32_t> towns, std::vector<std::int32_t> distances)
        : m_width(width)
        , m_towns(std::move(towns))
        , m_distances(std::move(distances))
    {
    }
    // A table from coordinates is searched with a k-d tree, in O(n log n); a stored one is
    // scanned row by row.
    NeighbourLists(const TDynamicMasNN& distances, int width, Direction direction,
        Candidates candidates = Candidates::Nearest);

    int width() const { return m_width; }
    std::span<const std::uint32_t> of(std::size_t town) const
    {
        return { m_towns.data() + town * static_cast<std::size_t>(m_width),
            static_cast<std::size_t>(m_width) };
    }
    // The distances to (or from) the towns of of(town), in the same order: kept beside them so
    // a search reads them without going to the table.
    std::span<const std::int32_t> distancesOf(std::size_t town) const
    {
        return { m_distances.data() + town * static_cast<std::size_t>(m_width),
            static_cast<std::size_t>(m_width) };
    }

private:
    int m_width = 0;
    std::vector<std::uint32_t> m_towns;
    std::vector<std::int32_t> m_distances;
};

// True when every distance equals its reverse.
bool IsSymmetric(const TDynamicMasNN& distances);

} // namespace UZadacha
