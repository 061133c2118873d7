/*
 * Improves a closed tour by 2-opt or Or-opt on a table that may be asymmetric, and runs the 2-opt
 * and Or-opt solvers from a start tour. solveFromGreedy hands symmetric tables to ListLocalSearch
 * and all others to TourImprover, which passes Lin-Kernighan whole to its engine. TourImprover
 * keeps the tour as a zero-based array with each town's position and with prefix sums of the edge
 * lengths in both directions. These are rebuilt after every move, so the cost of any path either
 * way is two lookups. Towns wait in a last-in-first-out queue with one flag each, and a move
 * pushes back the towns at its changed edges. Rounds over every town repeat until a whole round
 * makes no move.
 */
#include "LocalSearch.h"

#include "LinKernighanEngine.h"
#include "ListLocalSearch.h"
#include "MoveSteps.h"
#include "StartTour.h"
#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <numeric>

namespace UZadacha {

namespace {

    // Or-opt moves runs of up to this many towns (Or 1976).
    constexpr std::size_t longestRun = 3;
    // After each 256 towns looked at, improve asks the progress sink whether to go on.
    constexpr std::size_t townsPerReport = 256;

    // Flattens the lists into one block per town, with row t starting at t * count, which is how
    // improveTwoOpt and improveOrOpt index m_outgoing and m_incoming.
    std::vector<std::uint32_t> nearestTowns(
        const TDynamicMasNN& distances, std::size_t count, NeighbourLists::Direction direction)
    {
        const NeighbourLists lists(distances, static_cast<int>(count), direction);
        std::vector<std::uint32_t> rows;
        rows.reserve(static_cast<std::size_t>(distances.townCount()) * count);
        for (std::size_t town = 0; town < static_cast<std::size_t>(distances.townCount()); ++town)
            rows.insert(rows.end(), lists.of(town).begin(), lists.of(town).end());
        return rows;
    }

    SearchResult solveFromGreedy(
        const TDynamicMasNN& distances, SearchProgress& progress, AntLocalSearch kind)
    {
        // Fewer than two towns make no tour, so this throws before a start tour is built.
        if (distances.townCount() < 2)
            throw TooFewTownsError(distances.townCount());
        TDynamicMasN tour = StartTour(distances);
        // Progress counts towns looked at, out of the town count; improve caps what it reports at
        // that count.
        progress.begin(static_cast<std::uint64_t>(distances.townCount()));
        bool stopped = false;
        // A symmetric table's tour is a two-level list, whose moves stay cheap at any size.
        if (IsSymmetric(distances)) {
            ListLocalSearch search(distances, kind);
            search.improve(tour, TourLength(tour, distances), &progress);
            stopped = search.stopped();
        } else {
            TourImprover improver(distances, kind);
            improver.improve(tour, TourLength(tour, distances), &progress);
            stopped = improver.stopped();
        }
        SearchResult result = TourResult(std::move(tour), distances);
        result.stopped = stopped;
        // The sink gets the final tour even after a stop, since every move leaves a whole tour.
        progress.improved(result.bestLength, result.bestTour);
        return result;
    }

} // namespace

TourImprover::TourImprover(const TDynamicMasNN& distances, AntLocalSearch kind)
    : m_distances(distances)
    , m_kind(kind)
    , m_townCount(static_cast<std::size_t>(std::max(distances.townCount(), 0)))
    , m_neighbours(std::min<std::size_t>(
          static_cast<std::size_t>(neighbourCount), m_townCount > 0 ? m_townCount - 1 : 0))
{
    // Below three towns no move changes a tour, so no tables are built; improve makes the same
    // test and returns the length unchanged.
    if (m_kind == AntLocalSearch::None || m_townCount < 3)
        return;
    // Lin-Kernighan uses none of the arrays below; improve hands the tour to the engine.
    if (m_kind == AntLocalSearch::LinKernighan) {
        m_linKernighan = std::make_unique<LinKernighanEngine>(distances);
        return;
    }
    m_outgoing = nearestTowns(distances, m_neighbours, NeighbourLists::Direction::Outgoing);
    // Only Or-opt looks for the towns that reach a given town, so the incoming lists are built
    // just for it.
    if (m_kind == AntLocalSearch::OrOpt)
        m_incoming = nearestTowns(distances, m_neighbours, NeighbourLists::Direction::Incoming);
    m_tour.resize(m_townCount);
    m_position.resize(m_townCount);
    // One slot more than towns: index 0 holds 0 and index n holds the length of the whole tour.
    m_forward.resize(m_townCount + 1);
    m_backward.resize(m_townCount + 1);
    m_queued.resize(m_townCount);
    m_queue.reserve(m_townCount);
    // m_rebuilt is the second buffer that Or-opt fills and swaps with m_tour; it is reserved once
    // so that moves do not allocate.
    m_rebuilt.reserve(m_townCount);
}

TourImprover::~TourImprover() = default;

TourLengthValue TourImprover::improve(
    std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress)
{
    m_stopped = false;
    // A tour of another size is returned untouched, because every array was sized for the table.
    if (m_kind == AntLocalSearch::None || m_townCount < 3 || tour.size() != m_townCount)
        return length;
    if (m_linKernighan) {
        const TourLengthValue improved = m_linKernighan->improve(tour, length, progress);
        m_stopped = m_linKernighan->stopped();
        return improved;
    }
    // Towns are numbered from 1 outside and from 0 inside; the numbers are converted back at the
    // end.
    for (std::size_t k = 0; k < m_townCount; ++k)
        m_tour[k] = static_cast<std::uint32_t>(tour[k] - 1);
    m_length = length;
    // Positions and prefix sums must match m_tour before any move is priced.
    positionsChanged();
    // Towns whose surroundings changed are tried again first; a final round over every town
    // then confirms that no candidate move is left, since a reversal elsewhere also changes
    // the price of reversing a path through it.
    bool movedInRound = true;
    std::uint64_t looked = 0;
    MoveSteps steps(progress);
    std::vector<std::int32_t> stepTour;
    // Gives the watcher the tour in numbers from 1; it runs only while steps are active, so an
    // unwatched search copies nothing.
    const auto copyStepTour = [&] {
        stepTour.resize(m_townCount);
        for (std::size_t k = 0; k < m_townCount; ++k)
            stepTour[k] = static_cast<std::int32_t>(m_tour[k] + 1);
    };
    if (steps.active()) {
        copyStepTour();
        steps.start(stepTour);
    }
    while (movedInRound && !m_stopped) {
        movedInRound = false;
        // The queue is filled reversed because towns are taken from its back, so m_tour[0] is
        // looked at first. Every flag is set to match, so recheck does not push a town that is
        // already waiting.
        m_queue.assign(m_tour.rbegin(), m_tour.rend());
        std::fill(m_queued.begin(), m_queued.end(), 1);
        while (!m_queue.empty()) {
            // looked keeps counting over all rounds, which is why the value passed on is capped at
            // the town count given to progress.begin.
            if (progress && ++looked % townsPerReport == 0
                && !progress->advance(std::min<std::uint64_t>(looked, m_townCount))) {
                m_stopped = true;
                break;
            }
            const std::size_t town = m_queue.back();
            m_queue.pop_back();
            // The flag is cleared before the move is tried, so that the move's own recheck calls
            // can put the town back.
            m_queued[town] = 0;
            const bool moved
                = m_kind == AntLocalSearch::TwoOpt ? improveTwoOpt(town) : improveOrOpt(town);
            if (moved) {
                // The town that moved is tried again next, since its new edges may allow a further
                // gain.
                recheck(town);
                movedInRound = true;
                if (steps.active()) {
                    copyStepTour();
                    if (!steps.moved(stepTour, m_length)) {
                        m_stopped = true;
                        break;
                    }
                }
            }
        }
    }
    // The tour is written back even after a stop; it is whole between moves.
    for (std::size_t k = 0; k < m_townCount; ++k)
        tour[k] = static_cast<std::int32_t>(m_tour[k] + 1);
    return m_length;
}

// Positions passed here are at most one round off: -n <= position < 2n.
std::size_t TourImprover::townAt(std::ptrdiff_t position) const
{
    // The index wraps by one round only: with n = 10, position -1 gives the town at 9 and position
    // 10 the town at 0.
    const auto count = static_cast<std::ptrdiff_t>(m_townCount);
    if (position < 0)
        position += count;
    else if (position >= count)
        position -= count;
    return m_tour[static_cast<std::size_t>(position)];
}

std::size_t TourImprover::shift(std::size_t position, std::ptrdiff_t by) const
{
    // This is the same one-round wrap for a step of at most n either way: with n = 10, shift(9, 1)
    // is 0 and shift(0, -1) is 9.
    const auto count = static_cast<std::ptrdiff_t>(m_townCount);
    std::ptrdiff_t shifted = static_cast<std::ptrdiff_t>(position) + by;
    if (shifted < 0)
        shifted += count;
    else if (shifted >= count)
        shifted -= count;
    return static_cast<std::size_t>(shifted);
}

void TourImprover::positionsChanged()
{
    // Rebuilds every position and both sums in O(n) after each move. The closing edge from the
    // last town to the first is included, so m_forward[n] is the directed tour length and
    // m_backward[n] is the length of the reversed tour.
    m_forward[0] = 0;
    m_backward[0] = 0;
    for (std::size_t k = 0; k < m_townCount; ++k) {
        const std::size_t here = m_tour[k];
        const std::size_t next = m_tour[(k + 1) % m_townCount];
        m_position[here] = static_cast<std::uint32_t>(k);
        m_forward[k + 1] = m_forward[k] + distance(here, next);
        m_backward[k + 1] = m_backward[k] + distance(next, here);
    }
}

TourLengthValue TourImprover::forwardCost(std::size_t from, std::size_t to) const
{
    // This is the path from position from forward to position to, wrapping past the end when to
    // comes first. With n = 5, from = 3 and to = 1, it is forward[5] - forward[3] + forward[1],
    // the edges 3->4, 4->0 and 0->1; from == to gives 0.
    return from <= to ? m_forward[to] - m_forward[from]
                      : m_forward[m_townCount] - m_forward[from] + m_forward[to];
}

TourLengthValue TourImprover::backwardCost(std::size_t from, std::size_t to) const
{
    // The same path, with each edge taken in the other direction, which is what the path costs
    // once it is reversed.
    return from <= to ? m_backward[to] - m_backward[from]
                      : m_backward[m_townCount] - m_backward[from] + m_backward[to];
}

void TourImprover::reverse(std::size_t from, std::size_t to)
{
    // The run may wrap. With n = 6, from = 4 and to = 1, it has (1 + 6 - 4) % 6 + 1 = 4 towns, at
    // positions 4, 5, 0 and 1, and the loop swaps 4 with 1 and 5 with 0.
    const std::size_t runLength = (to + m_townCount - from) % m_townCount + 1;
    for (std::size_t k = 0; k < runLength / 2; ++k)
        std::swap(m_tour[(from + k) % m_townCount], m_tour[(to + m_townCount - k) % m_townCount]);
    positionsChanged();
}

void TourImprover::recheck(std::size_t town)
{
    // The flag keeps each town in the queue at most once.
    if (!m_queued[town]) {
        m_queued[town] = 1;
        m_queue.push_back(static_cast<std::uint32_t>(town));
    }
}

// Two new edges a -> b and either succ(a) -> succ(b), reversing succ(a) ... b, or
// pred(a) -> pred(b), reversing a ... pred(b). The reversed path is priced both ways from the
// prefix sums, so a move's gain is exact on an asymmetric table at constant cost.
bool TourImprover::improveTwoOpt(std::size_t a)
{
    const std::size_t i = m_position[a];
    const std::size_t afterA = townAt(static_cast<std::ptrdiff_t>(i) + 1);
    const std::size_t beforeA = townAt(static_cast<std::ptrdiff_t>(i) - 1);
    TourLengthValue bestGain = 0;
    std::size_t reverseFrom = 0;
    std::size_t reverseTo = 0;
    // The candidates are a's nearest towns reached from a, each one the far end of a possible new
    // edge a -> b.
    const std::uint32_t* candidates = m_outgoing.data() + a * m_neighbours;
    for (std::size_t k = 0; k < m_neighbours; ++k) {
        const std::size_t b = candidates[k];
        // b already follows a, so a -> b would be no new edge.
        if (b == afterA)
            continue;
        const std::size_t j = m_position[b];
        const std::size_t afterB = townAt(static_cast<std::ptrdiff_t>(j) + 1);
        const std::size_t beforeB = townAt(static_cast<std::ptrdiff_t>(j) - 1);
        const std::size_t pastA = shift(i, 1);
        // Reversing afterA ... b gives a -> b ... afterA -> afterB: the two old edges go, the two
        // new ones come, and the path's cost changes from its forward sum to its backward sum. On
        // a symmetric table the two sums are equal.
        const TourLengthValue afterGain = distance(a, afterA) + distance(b, afterB)
            + forwardCost(pastA, j) - distance(a, b) - distance(afterA, afterB)
            - backwardCost(pastA, j);
        // The best move over all candidates and both sides is kept, not the first gain found.
        if (afterGain > bestGain) {
            bestGain = afterGain;
            reverseFrom = pastA;
            reverseTo = j;
        }
        const std::size_t beforeJ = shift(j, -1);
        // Reversing a ... beforeB gives beforeA -> beforeB ... a -> b.
        const TourLengthValue beforeGain = distance(beforeA, a) + distance(beforeB, b)
            + forwardCost(i, beforeJ) - distance(beforeA, beforeB) - distance(a, b)
            - backwardCost(i, beforeJ);
        if (beforeGain > bestGain) {
            bestGain = beforeGain;
            reverseFrom = i;
            reverseTo = beforeJ;
        }
    }
    // Only a strictly positive gain is applied, so every move shortens the tour.
    if (bestGain <= 0)
        return false;
    // These are read before reverse moves the towns: they are the towns at both ends of the two
    // new edges, and all are queued again.
    const std::size_t ends[]
        = { townAt(static_cast<std::ptrdiff_t>(reverseFrom) - 1), m_tour[reverseFrom],
              m_tour[reverseTo], townAt(static_cast<std::ptrdiff_t>(reverseTo) + 1) };
    reverse(reverseFrom, reverseTo);
    m_length -= bestGain;
    for (const std::size_t town : ends)
        recheck(town);
    return true;
}

// The run a ... last of 1 to 3 towns leaves its place between `before` and `after` and goes
// between c and e = succ(c), as it was (c -> a ... last -> e) or reversed (c -> last ... a -> e).
// Places come from the towns near the new edges' ends: c near a or e near last for the run as
// it was, c near last or e near a for it reversed. A reversed run is priced both ways from the
// prefix sums, so every gain is exact on an asymmetric table.
bool TourImprover::improveOrOpt(std::size_t a)
{
    const std::size_t i = m_position[a];
    const std::size_t before = townAt(static_cast<std::ptrdiff_t>(i) - 1);
    TourLengthValue bestGain = 0;
    std::size_t bestRun = 0;
    std::size_t bestPlace = 0;
    bool bestReversed = false;
    // A town is in the run when its position lies 0 to runLength - 1 steps after a's, counted
    // round the tour.
    const auto inRun = [&](std::size_t town, std::size_t runLength) {
        return (m_position[town] + m_townCount - i) % m_townCount < runLength;
    };
    const auto successor = [&](std::size_t town) {
        return townAt(static_cast<std::ptrdiff_t>(m_position[town]) + 1);
    };
    const auto predecessor = [&](std::size_t town) {
        return townAt(static_cast<std::ptrdiff_t>(m_position[town]) - 1);
    };
    // At least two towns are left outside the run, so that a place c, e can exist apart from it.
    for (std::size_t runLength = 1; runLength <= longestRun && runLength + 2 <= m_townCount;
         ++runLength) {
        const std::size_t runEnd = shift(i, static_cast<std::ptrdiff_t>(runLength) - 1);
        const std::size_t last = m_tour[runEnd];
        const std::size_t after = townAt(static_cast<std::ptrdiff_t>(i + runLength));
        // This is the saving from cutting the run out: before -> a and last -> after give way to
        // before -> after. For example, 5 + 4 - 6 = 3.
        const TourLengthValue removalGain
            = distance(before, a) + distance(last, after) - distance(before, after);
        // What walking the run the other way adds.
        const TourLengthValue turnCost = backwardCost(i, runEnd) - forwardCost(i, runEnd);
        const auto tryPlace = [&](std::size_t c, std::size_t e, bool reversed) {
            // A place that touches the run is skipped; this covers c = before, whose successor is
            // a.
            if (inRun(c, runLength) || inRun(e, runLength))
                return;
            const std::size_t head = reversed ? last : a;
            const std::size_t tail = reversed ? a : last;
            // The gain is the saving from removal plus the c -> e edge that goes, less the two new
            // edges and, for a reversed run, the turn cost.
            const TourLengthValue gain = removalGain + distance(c, e) - distance(c, head)
                - distance(tail, e) - (reversed ? turnCost : 0);
            if (gain > bestGain) {
                bestGain = gain;
                bestRun = runLength;
                bestPlace = c;
                bestReversed = reversed;
            }
        };
        // Each neighbour gives four places, each of which makes one new edge from a list: c
        // reaching a, e reached from last, and for the reversed run c reaching last or e reached
        // from a.
        for (std::size_t k = 0; k < m_neighbours; ++k) {
            const std::size_t intoA = m_incoming[a * m_neighbours + k];
            tryPlace(intoA, successor(intoA), false);
            const std::size_t fromLast = m_outgoing[last * m_neighbours + k];
            tryPlace(predecessor(fromLast), fromLast, false);
            const std::size_t intoLast = m_incoming[last * m_neighbours + k];
            tryPlace(intoLast, successor(intoLast), true);
            const std::size_t fromA = m_outgoing[a * m_neighbours + k];
            tryPlace(predecessor(fromA), fromA, true);
        }
    }
    if (bestGain <= 0)
        return false;

    const std::size_t placeNext = successor(bestPlace);
    // The run's end is found again from bestRun, because the loop's last and after belong to the
    // last run length that was tried.
    const std::size_t last = townAt(static_cast<std::ptrdiff_t>(i + bestRun) - 1);
    const std::size_t after = townAt(static_cast<std::ptrdiff_t>(i + bestRun));
    // The towns outside the run from `after` round to `before`, with the run put back after c.
    std::vector<std::uint32_t>& moved = m_rebuilt;
    moved.clear();
    // The new order starts at after, goes round to before and puts the run right after bestPlace,
    // giving n - bestRun + bestRun = n towns.
    for (std::size_t k = 0; k < m_townCount - bestRun; ++k) {
        const std::size_t town = townAt(static_cast<std::ptrdiff_t>(i + bestRun + k));
        moved.push_back(static_cast<std::uint32_t>(town));
        if (town == bestPlace)
            for (std::size_t r = 0; r < bestRun; ++r) {
                const std::size_t offset = bestReversed ? bestRun - 1 - r : r;
                moved.push_back(
                    static_cast<std::uint32_t>(townAt(static_cast<std::ptrdiff_t>(i + offset))));
            }
    }
    // The old array stays in m_rebuilt as the buffer for the next move.
    m_tour.swap(moved);
    positionsChanged();
    m_length -= bestGain;
    // These are the ends of the three edges taken out and the three put in; a itself is queued
    // again by improve.
    for (const std::size_t town : { before, after, last, bestPlace, placeNext })
        recheck(town);
    return true;
}

SearchResult SolveTwoOpt(const TDynamicMasNN& distances, SearchProgress& progress)
{
    // The two solvers share solveFromGreedy and differ only in the kind of move.
    return solveFromGreedy(distances, progress, AntLocalSearch::TwoOpt);
}

SearchResult SolveOrOpt(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveFromGreedy(distances, progress, AntLocalSearch::OrOpt);
}

} // namespace UZadacha
