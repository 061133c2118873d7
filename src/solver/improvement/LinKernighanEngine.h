#pragma once

// The Lin–Kernighan local search (Lin and Kernighan 1973, in the form Johnson and McGeoch
// describe): from a town t1, a chain of exchanges that removes an edge at t1, adds a short
// edge from its far end, removes an edge from there, and so on, each step priced by the gain
// so far and the chain cut back to its best closing point. Each town's nearest towns propose
// the added edges; towns whose edges did not change are not looked at again ("don't look"
// bits, kept as a queue of the towns still to look at).
//
// On a symmetric table a step is a 2-opt move (a path reversal), and the first step may also
// be an Or-style segment exchange. On an asymmetric table every step is that segment
// exchange, the 3-change that keeps the direction of every arc, so no path is ever walked the
// other way and every gain is exact.
//
// The tour is an array with each town's position; a reversal turns the shorter side, and an
// exchange moves the two shortest of its three blocks. Every change is journalled, so a chain
// or a whole trial (a kick and the search after it) can be taken back.

#include "core/DistanceMatrix.h"
#include "core/RandomDistances.h"
#include "core/SearchInterfaces.h"
#include "solver/common/NeighbourLists.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace UZadacha {

class LinKernighanEngine {
public:
    // The nearest towns that may propose an added edge.
    static constexpr int defaultNeighbours = 10;

    // With `alphaCandidates` above 0, a symmetric table's candidates are instead each town's
    // that many α-nearest towns (OneTree.h); an asymmetric table keeps its nearest towns.
    explicit LinKernighanEngine(const TDynamicMasNN& distances, int neighbours = defaultNeighbours,
        int alphaCandidates = 0);
    // A copy has the tour and the state of the original and shares its candidates.
    LinKernighanEngine(const LinKernighanEngine&) = default;
    LinKernighanEngine& operator=(const LinKernighanEngine&) = delete;

    // Improves `tour` (town numbers from 1, every town once) until no chain from any town
    // shortens it; gives its length then. `length` is its length before. With `progress`,
    // asks it every few hundred towns whether to go on; stopped() tells whether it said no.
    TourLengthValue improve(
        std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress = nullptr);
    bool stopped() const { return m_stopped; }

    // The steps of the iterated search: take a tour, look at every town, look at the queued
    // towns until none is left (false when `progress` asked to stop), kick, and either keep
    // what came of the trial or take the whole trial back.
    void setTour(std::span<const std::int32_t> tour, TourLengthValue length);
    void queueAll();
    bool run(SearchProgress* progress);
    // A double bridge of three short neighbouring segments (each of at most `longestSegment`
    // towns) at a random place: X Y Z becomes Z Y X, four edges changed, and their ends queued.
    // Needs at least four towns. Starts a trial.
    void kick(RandomEngine& random, int longestSegment);
    void keepTrial();
    void undoTrial();

    TourLengthValue length() const { return m_length; }
    int townCount() const { return static_cast<int>(m_townCount); }
    bool symmetric() const { return m_symmetric; }
    // The tour as town numbers from 1, from town 1.
    void copyTour(std::span<std::int32_t> tour) const;

private:
    struct Change {
        // A reversal of positions first ... first + lengths[0] - 1, or blocks X Y Z at `first`
        // (lengths[0 ... 2]) put in the order Z Y X.
        bool reversal;
        std::uint32_t first;
        std::uint32_t lengths[3];
    };
    struct Arc {
        std::uint32_t from;
        std::uint32_t to;
    };
    // A town proposed for the next added edge, with its worth as the chain's next step: the
    // edge it lets go of minus the edge it adds.
    struct Proposal {
        std::uint32_t town;
        std::uint32_t partner;
        TourLengthValue worth;
        bool exchange;
    };

    TourLengthValue distance(std::uint32_t from, std::uint32_t to) const
    {
        return m_distances.at(static_cast<int>(from), static_cast<int>(to));
    }
    // The edge u - v with v after u in the chain's direction.
    TourLengthValue cost(std::uint32_t u, std::uint32_t v, int direction) const
    {
        return direction > 0 || m_symmetric ? distance(u, v) : distance(v, u);
    }
    // Lists of the towns x with cost(x, town, direction) small, nearest first, with that cost.
    const NeighbourLists& proposing(int direction) const
    {
        return m_symmetric || direction < 0 ? *m_outgoing : *m_incoming;
    }
    std::uint32_t next(std::uint32_t town, int direction) const
    {
        const std::uint32_t at = m_position[town];
        if (direction > 0)
            return m_tour[at + 1 == m_townCount ? 0 : at + 1];
        return m_tour[at == 0 ? m_townCount - 1 : at - 1];
    }
    std::size_t forwardSpan(std::uint32_t from, std::uint32_t to) const
    {
        return (m_position[to] + m_townCount - m_position[from]) % m_townCount;
    }
    // b on the path from a to c, walked in `direction`.
    bool between(std::uint32_t a, std::uint32_t b, std::uint32_t c, int direction) const
    {
        return direction > 0 ? forwardSpan(a, b) <= forwardSpan(a, c)
                             : forwardSpan(c, b) <= forwardSpan(c, a);
    }

    void apply(const Change& change);
    void undoTo(std::size_t journalSize);
    void reversePositions(std::size_t first, std::size_t count);
    void reorderBlocks(std::size_t first, std::size_t x, std::size_t y, std::size_t z);
    void reversePath(std::uint32_t from, std::uint32_t to, int direction);
    void exchangeSegments(
        std::uint32_t t2, std::uint32_t t5, std::uint32_t t6, std::uint32_t t3, int direction);
    void queue(std::uint32_t town);

    bool improveFrom(std::uint32_t t1);
    bool step(int level, std::uint32_t t2, TourLengthValue gain, int direction);
    bool twoOptSteps(int level, std::uint32_t t2, TourLengthValue gain);
    void closingFirst(
        std::vector<Proposal>& proposals, std::size_t tried, TourLengthValue gain) const;
    bool exchangeSteps(
        int level, std::uint32_t t2, std::uint32_t t3, TourLengthValue gain, int direction);
    void closeAt(std::uint32_t end, TourLengthValue gain, int direction);
    bool wasAdded(std::uint32_t from, std::uint32_t to) const;

    const TDynamicMasNN& m_distances;
    std::size_t m_townCount;
    bool m_symmetric;
    // Shared by the copies of an engine, which the iterated search's trials are.
    std::shared_ptr<const NeighbourLists> m_outgoing;
    std::shared_ptr<const NeighbourLists> m_incoming;
    // Nearest first, so a level's proposals end at the first too long an edge; α-nearest lists
    // are not, and are read to the end.
    bool m_nearestFirst = true;

    std::vector<std::uint32_t> m_tour;
    std::vector<std::uint32_t> m_position;
    std::vector<std::uint32_t> m_buffer;
    TourLengthValue m_length = 0;
    std::deque<std::uint32_t> m_queue;
    std::vector<char> m_queued;
    std::vector<Change> m_journal;
    // While a trial runs, the journal keeps every kept change since the kick.
    bool m_inTrial = false;
    TourLengthValue m_lengthBeforeTrial = 0;
    bool m_stopped = false;

    // The chain being built from m_t1.
    std::uint32_t m_t1 = 0;
    TourLengthValue m_bestGain = 0;
    std::size_t m_bestJournal = 0;
    std::size_t m_bestTouched = 0;
    std::vector<std::uint32_t> m_touched;
    std::vector<Arc> m_added;
    // Room for the proposals of each level, two lists a level, kept from chain to chain.
    std::vector<std::vector<Proposal>> m_proposals;
};

} // namespace UZadacha
