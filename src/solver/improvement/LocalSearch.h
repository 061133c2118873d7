#pragma once

// Local search on a closed tour of the table as it is: the table may be asymmetric, so every
// move's gain is the exact change of the directed length.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace UZadacha {

enum class AntLocalSearch {
    None,
    // Replace two edges by two others, reversing the path between them.
    TwoOpt,
    // Move a run of one to three towns elsewhere, as it was or reversed.
    OrOpt,
    // Chains of exchanges (Lin and Kernighan 1973), as LinKernighanEngine makes them.
    LinKernighan,
};

class LinKernighanEngine;

class TourImprover {
public:
    // Candidates for a new edge come from each town's `neighbourCount` nearest towns.
    static constexpr int neighbourCount = 12;

    TourImprover(const TDynamicMasNN& distances, AntLocalSearch kind);
    ~TourImprover();
    TourImprover(const TourImprover&) = delete;
    TourImprover& operator=(const TourImprover&) = delete;

    // Applies improving moves to `tour` (town numbers from 1, every town once) until none of the
    // candidate moves shortens it; gives its length then. `length` is its length before. With
    // `progress`, asks it every few hundred towns whether to go on; stopped() tells whether it
    // said no, and the tour is whole either way.
    TourLengthValue improve(
        std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress = nullptr);
    bool stopped() const { return m_stopped; }

private:
    TourLengthValue distance(std::size_t from, std::size_t to) const
    {
        return m_distances.at(static_cast<int>(from), static_cast<int>(to));
    }
    std::size_t townAt(std::ptrdiff_t position) const;
    std::size_t shift(std::size_t position, std::ptrdiff_t by) const;
    void positionsChanged();
    TourLengthValue forwardCost(std::size_t from, std::size_t to) const;
    TourLengthValue backwardCost(std::size_t from, std::size_t to) const;
    void reverse(std::size_t from, std::size_t to);
    void recheck(std::size_t town);

    bool improveTwoOpt(std::size_t town);
    bool improveOrOpt(std::size_t town);

    const TDynamicMasNN& m_distances;
    AntLocalSearch m_kind;
    std::size_t m_townCount;
    // Row t: the nearest towns reached from t, then (Or-opt) the nearest towns reaching t.
    std::vector<std::uint32_t> m_outgoing;
    std::vector<std::uint32_t> m_incoming;
    std::size_t m_neighbours;

    // The tour being improved, zero-based, and where each town stands in it.
    std::vector<std::uint32_t> m_tour;
    std::vector<std::uint32_t> m_position;
    // m_forward[k]: the length of the path from position 0 to position k; m_backward[k] the same
    // path walked the other way. Index townCount closes the tour.
    std::vector<TourLengthValue> m_forward;
    std::vector<TourLengthValue> m_backward;
    std::vector<std::uint32_t> m_rebuilt;
    // Towns whose moves are still to be tried ("don't look" bits, reversed).
    std::vector<std::uint32_t> m_queue;
    std::vector<char> m_queued;
    TourLengthValue m_length = 0;
    bool m_stopped = false;
    std::unique_ptr<LinKernighanEngine> m_linKernighan;
};

// 2-opt and Or-opt from the greedy tour, to the local optimum of the neighbour lists; the route
// from town 1. Progress counts towns looked at, up to the town count; a stop gives the tour as
// it stands. Throw TooFewTownsError below two towns.
SearchResult SolveTwoOpt(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveOrOpt(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
