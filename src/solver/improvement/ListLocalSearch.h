#pragma once

// 2-opt and Or-opt on a symmetric table of up to a hundred thousand towns: the tour is a
// TwoLevelTour, so a move costs O(√n) instead of the array's O(n); each town's nearest towns
// propose the new edges, and towns whose edges did not change are not looked at again ("don't
// look" bits, kept as a queue of the towns still to look at). A last round over every town
// confirms that no candidate move is left.

#include "LocalSearch.h"
#include "MoveSteps.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "solver/common/NeighbourLists.h"
#include "solver/common/TwoLevelTour.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace UZadacha {

class ListLocalSearch {
public:
    static constexpr int neighbourCount = 12;

    // `kind`: TwoOpt or OrOpt. The table must be symmetric.
    ListLocalSearch(const TDynamicMasNN& distances, AntLocalSearch kind);

    // As TourImprover::improve: the tour comes back from the town it started at.
    TourLengthValue improve(
        std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress = nullptr);
    bool stopped() const { return m_stopped; }

private:
    TourLengthValue distance(std::uint32_t from, std::uint32_t to) const
    {
        return m_distances.at(static_cast<int>(from), static_cast<int>(to));
    }
    // Takes out t1 - t2 and t3 - t4, t2 and t4 on the same side of t1 and t3, and puts in
    // t1 - t3 and t2 - t4.
    void twoOptMove(std::uint32_t t1, std::uint32_t t2, std::uint32_t t3, std::uint32_t t4);
    void relink(std::uint32_t town, std::uint32_t from, std::uint32_t to);
    void queue(std::uint32_t town);
    bool improveTwoOpt(std::uint32_t town);
    bool improveOrOpt(std::uint32_t town);
    void moveRun(
        std::uint32_t first, std::uint32_t last, std::uint32_t c, std::uint32_t d, bool reversed);
    bool lookRound(SearchProgress* progress, MoveSteps& steps, std::uint64_t& looked);
    void copyStepTour();

    const TDynamicMasNN& m_distances;
    AntLocalSearch m_kind;
    std::size_t m_townCount;
    NeighbourLists m_neighbours;
    TwoLevelTour m_tour;
    // Each town's two neighbours on the tour and the edges to them, so that a move prices the
    // edge it breaks without the table.
    struct Links {
        std::uint32_t towns[2];
        TourLengthValue lengths[2];
    };
    std::vector<Links> m_links;
    std::deque<std::uint32_t> m_queue;
    std::vector<char> m_queued;
    TourLengthValue m_length = 0;
    bool m_stopped = false;
    // Set while someone watches the moves.
    std::vector<std::int32_t> m_stepTour;
};

} // namespace UZadacha
