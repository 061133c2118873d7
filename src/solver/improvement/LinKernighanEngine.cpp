#include "LinKernighanEngine.h"

#include "MoveSteps.h"
#include "solver/common/OneTree.h"

#include <algorithm>
#include <array>

namespace UZadacha {

namespace {

    constexpr std::size_t townsPerReport = 256;
    // How deep a chain goes: a level adds one exchange (a reversal) or two (a segment exchange).
    constexpr int symmetricLevels = 30;
    constexpr int asymmetricLevels = 12;
    // How many added edges each level tries before it gives up: the first levels look wide,
    // the rest follow the best one, as in Lin and Kernighan's own search.
    constexpr std::array<int, 2> firstBreadths { 5, 3 };
    constexpr std::array<int, 2> secondBreadths { 3, 2 };

    int breadth(const std::array<int, 2>& breadths, int level)
    {
        return level < static_cast<int>(breadths.size()) ? breadths[static_cast<std::size_t>(level)]
                                                         : 1;
    }

    template <typename Proposal> void byWorth(std::vector<Proposal>& proposals)
    {
        std::sort(proposals.begin(), proposals.end(), [](const Proposal& a, const Proposal& b) {
            if (a.worth != b.worth)
                return a.worth > b.worth;
            if (a.town != b.town)
                return a.town < b.town;
            return a.exchange < b.exchange;
        });
    }

} // namespace

LinKernighanEngine::LinKernighanEngine(
    const TDynamicMasNN& distances, int neighbours, int alphaCandidates)
    : m_distances(distances)
    , m_townCount(static_cast<std::size_t>(std::max(distances.townCount(), 0)))
    , m_symmetric(IsSymmetric(distances))
{
    // Below a few towns every edge is a candidate either way.
    constexpr std::size_t fewestForAlpha = 8;
    if (alphaCandidates > 0 && m_symmetric && m_townCount >= fewestForAlpha) {
        m_outgoing
            = std::make_shared<const NeighbourLists>(AlphaNearestLists(distances, alphaCandidates));
        m_nearestFirst = false;
    } else {
        // Quadrant neighbours where the table has coordinates, so that clusters reach each
        // other.
        m_outgoing = std::make_shared<const NeighbourLists>(distances, neighbours,
            NeighbourLists::Direction::Outgoing, NeighbourLists::Candidates::Quadrants);
    }
    if (!m_symmetric)
        m_incoming = std::make_shared<const NeighbourLists>(
            distances, neighbours, NeighbourLists::Direction::Incoming);
    m_tour.resize(m_townCount);
    m_position.resize(m_townCount);
    m_queued.resize(m_townCount);
    m_proposals.resize(2 * static_cast<std::size_t>(std::max(symmetricLevels, asymmetricLevels)));
}

TourLengthValue LinKernighanEngine::improve(
    std::span<std::int32_t> tour, TourLengthValue length, SearchProgress* progress)
{
    m_stopped = false;
    if (m_townCount < 3 || tour.size() != m_townCount)
        return length;
    const std::int32_t start = tour[0];
    setTour(tour, length);
    queueAll();
    m_stopped = !run(progress);
    // The tour goes back from the town it started at.
    std::vector<std::int32_t> fromOne(m_townCount);
    copyTour(fromOne);
    const auto at = std::find(fromOne.begin(), fromOne.end(), start);
    std::rotate_copy(fromOne.begin(), at, fromOne.end(), tour.begin());
    return m_length;
}

void LinKernighanEngine::setTour(std::span<const std::int32_t> tour, TourLengthValue length)
{
    for (std::size_t k = 0; k < m_townCount; ++k) {
        m_tour[k] = static_cast<std::uint32_t>(tour[k] - 1);
        m_position[m_tour[k]] = static_cast<std::uint32_t>(k);
    }
    m_length = length;
    m_journal.clear();
    m_queue.clear();
    std::fill(m_queued.begin(), m_queued.end(), 0);
    m_inTrial = false;
}

void LinKernighanEngine::queueAll()
{
    for (const std::uint32_t town : m_tour)
        queue(town);
}

void LinKernighanEngine::queue(std::uint32_t town)
{
    if (!m_queued[town]) {
        m_queued[town] = 1;
        m_queue.push_back(town);
    }
}

bool LinKernighanEngine::run(SearchProgress* progress)
{
    if (m_townCount < 3) {
        m_queue.clear();
        std::fill(m_queued.begin(), m_queued.end(), 0);
        return true;
    }
    std::uint64_t looked = 0;
    MoveSteps steps(progress);
    std::vector<std::int32_t> stepTour(steps.active() ? m_townCount : 0);
    if (steps.active()) {
        copyTour(stepTour);
        steps.start(stepTour);
    }
    while (!m_queue.empty()) {
        if (progress && ++looked % townsPerReport == 0
            && !progress->advance(std::min<std::uint64_t>(looked, m_townCount)))
            return false;
        const std::uint32_t town = m_queue.front();
        m_queue.pop_front();
        m_queued[town] = 0;
        if (improveFrom(town)) {
            queue(town);
            if (steps.active()) {
                copyTour(stepTour);
                if (!steps.moved(stepTour, m_length))
                    return false;
            }
        }
    }
    return true;
}

void LinKernighanEngine::copyTour(std::span<std::int32_t> tour) const
{
    const std::size_t one = m_position[0];
    for (std::size_t k = 0; k < m_townCount; ++k)
        tour[k] = static_cast<std::int32_t>(m_tour[(one + k) % m_townCount] + 1);
}

void LinKernighanEngine::kick(RandomEngine& random, int longestSegment)
{
    const auto longest = static_cast<std::size_t>(std::max(longestSegment, 1));
    const std::size_t limit = std::min(longest, (m_townCount - 1) / 3);
    m_inTrial = true;
    m_journal.clear();
    m_lengthBeforeTrial = m_length;
    if (limit < 1)
        return;
    std::uniform_int_distribution<std::size_t> place(0, m_townCount - 1);
    std::uniform_int_distribution<std::size_t> segment(1, limit);
    const std::size_t before = place(random);
    const std::size_t x = segment(random);
    const std::size_t y = segment(random);
    const std::size_t z = segment(random);
    const auto at = [&](std::size_t offset) { return m_tour[(before + offset) % m_townCount]; };
    const std::uint32_t a = at(0);
    const std::uint32_t x0 = at(1);
    const std::uint32_t x1 = at(x);
    const std::uint32_t y0 = at(x + 1);
    const std::uint32_t y1 = at(x + y);
    const std::uint32_t z0 = at(x + y + 1);
    const std::uint32_t z1 = at(x + y + z);
    const std::uint32_t b = at(x + y + z + 1);
    m_length += distance(a, z0) + distance(z1, y0) + distance(y1, x0) + distance(x1, b)
        - distance(a, x0) - distance(x1, y0) - distance(y1, z0) - distance(z1, b);
    apply({ false, static_cast<std::uint32_t>((before + 1) % m_townCount),
        { static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
            static_cast<std::uint32_t>(z) } });
    for (const std::uint32_t town : { a, x0, x1, y0, y1, z0, z1, b })
        queue(town);
}

void LinKernighanEngine::keepTrial()
{
    m_inTrial = false;
    m_journal.clear();
}

void LinKernighanEngine::undoTrial()
{
    undoTo(0);
    m_length = m_lengthBeforeTrial;
    m_inTrial = false;
    m_queue.clear();
    std::fill(m_queued.begin(), m_queued.end(), 0);
}

void LinKernighanEngine::apply(const Change& change)
{
    m_journal.push_back(change);
    if (change.reversal)
        reversePositions(change.first, change.lengths[0]);
    else
        reorderBlocks(change.first, change.lengths[0], change.lengths[1], change.lengths[2]);
}

void LinKernighanEngine::undoTo(std::size_t journalSize)
{
    while (m_journal.size() > journalSize) {
        const Change change = m_journal.back();
        m_journal.pop_back();
        if (change.reversal)
            reversePositions(change.first, change.lengths[0]);
        else
            reorderBlocks(change.first, change.lengths[2], change.lengths[1], change.lengths[0]);
    }
}

void LinKernighanEngine::reversePositions(std::size_t first, std::size_t count)
{
    std::size_t i = first;
    std::size_t j = (first + count - 1) % m_townCount;
    for (std::size_t k = 0; k < count / 2; ++k) {
        std::swap(m_tour[i], m_tour[j]);
        m_position[m_tour[i]] = static_cast<std::uint32_t>(i);
        m_position[m_tour[j]] = static_cast<std::uint32_t>(j);
        i = i + 1 == m_townCount ? 0 : i + 1;
        j = j == 0 ? m_townCount - 1 : j - 1;
    }
}

void LinKernighanEngine::reorderBlocks(
    std::size_t first, std::size_t x, std::size_t y, std::size_t z)
{
    const std::size_t total = x + y + z;
    m_buffer.resize(total);
    for (std::size_t k = 0; k < total; ++k)
        m_buffer[k] = m_tour[(first + k) % m_townCount];
    std::size_t at = first;
    const auto put = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t town = m_buffer[from + k];
            m_tour[at] = town;
            m_position[town] = static_cast<std::uint32_t>(at);
            at = at + 1 == m_townCount ? 0 : at + 1;
        }
    };
    put(x + y, z);
    put(x, y);
    put(0, x);
}

// The path from `from` to `to`, walked in `direction`, turned round: the tour is the same
// whichever side turns, so the shorter one does.
void LinKernighanEngine::reversePath(std::uint32_t from, std::uint32_t to, int direction)
{
    if (direction < 0)
        std::swap(from, to);
    std::size_t first = m_position[from];
    std::size_t count = forwardSpan(from, to) + 1;
    if (2 * count > m_townCount) {
        first = (m_position[to] + 1) % m_townCount;
        count = m_townCount - count;
    }
    if (count > 1)
        apply({ true, static_cast<std::uint32_t>(first),
            { static_cast<std::uint32_t>(count), 0, 0 } });
}

// In `direction`, t1 [t2 ... t5] [t6 ... t3] t4 becomes t1 [t6 ... t3] [t2 ... t5] t4. Of the
// three blocks round the tour, swapping any two neighbours gives that order; the two shortest
// move.
void LinKernighanEngine::exchangeSegments(
    std::uint32_t t2, std::uint32_t t5, std::uint32_t t6, std::uint32_t t3, int direction)
{
    // The two blocks in array order.
    const std::uint32_t firstStart = direction > 0 ? t2 : t3;
    const std::uint32_t firstEnd = direction > 0 ? t5 : t6;
    const std::uint32_t secondStart = direction > 0 ? t6 : t5;
    const std::uint32_t secondEnd = direction > 0 ? t3 : t2;
    const std::size_t a = forwardSpan(firstStart, firstEnd) + 1;
    const std::size_t b = forwardSpan(secondStart, secondEnd) + 1;
    const std::size_t c = m_townCount - a - b;
    const std::size_t aStart = m_position[firstStart];
    const std::size_t bStart = m_position[secondStart];
    const std::size_t cStart = (m_position[secondEnd] + 1) % m_townCount;
    const auto blocks = [](std::size_t start, std::size_t x, std::size_t z) {
        return Change { false, static_cast<std::uint32_t>(start),
            { static_cast<std::uint32_t>(x), 0, static_cast<std::uint32_t>(z) } };
    };
    if (a + b <= b + c && a + b <= c + a)
        apply(blocks(aStart, a, b));
    else if (b + c <= c + a)
        apply(blocks(bStart, b, c));
    else
        apply(blocks(cStart, c, a));
}

bool LinKernighanEngine::wasAdded(std::uint32_t from, std::uint32_t to) const
{
    for (const Arc& arc : m_added)
        if ((arc.from == from && arc.to == to) || (m_symmetric && arc.from == to && arc.to == from))
            return true;
    return false;
}

void LinKernighanEngine::closeAt(std::uint32_t end, TourLengthValue gain, int direction)
{
    const TourLengthValue closed = gain - cost(m_t1, end, direction);
    if (closed > m_bestGain) {
        m_bestGain = closed;
        m_bestJournal = m_journal.size();
        m_bestTouched = m_touched.size();
    }
}

bool LinKernighanEngine::improveFrom(std::uint32_t t1)
{
    m_t1 = t1;
    for (const int direction : { 1, -1 }) {
        const std::uint32_t t2 = next(t1, direction);
        m_bestGain = 0;
        m_touched.clear();
        m_added.clear();
        if (!step(0, t2, cost(t1, t2, direction), direction))
            continue;
        undoTo(m_bestJournal);
        m_length -= m_bestGain;
        queue(t2);
        for (std::size_t k = 0; k < m_bestTouched; ++k)
            queue(m_touched[k]);
        if (!m_inTrial)
            m_journal.clear();
        return true;
    }
    return false;
}

// The chain has let go of the edge t1 - t2; `gain` is what it let go of minus what it added.
// True once a closing point with a positive gain is found: the caller then keeps the chain up
// to that point.
bool LinKernighanEngine::step(int level, std::uint32_t t2, TourLengthValue gain, int direction)
{
    if (level >= (m_symmetric ? symmetricLevels : asymmetricLevels))
        return m_bestGain > 0;
    if (m_symmetric)
        return twoOptSteps(level, t2, gain);

    // A chain goes on while what it let go of exceeds what it added. Stopping it once that no
    // longer beats the best closing found so far (Lin and Kernighan's rule) was measured: it
    // saves little time here and loses much of the gain on clustered tables such as pr2392.
    std::vector<Proposal>& proposals = m_proposals[2 * static_cast<std::size_t>(level)];
    proposals.clear();
    const NeighbourLists& lists = proposing(direction);
    for (std::size_t k = 0; k < lists.of(t2).size(); ++k) {
        const std::uint32_t t3 = lists.of(t2)[k];
        const TourLengthValue added = lists.distancesOf(t2)[k];
        if (gain - added <= 0) {
            if (m_nearestFirst)
                break;
            continue;
        }
        if (t3 == m_t1)
            continue;
        const std::uint32_t t4 = next(t3, direction);
        proposals.push_back({ t3, t4, cost(t3, t4, direction) - added, true });
    }
    byWorth(proposals);
    const auto tried = std::min<std::size_t>(
        proposals.size(), static_cast<std::size_t>(breadth(firstBreadths, level)));
    for (std::size_t k = 0; k < tried; ++k)
        if (exchangeSteps(level, t2, proposals[k].town, gain, direction))
            return true;
    return m_bestGain > 0;
}

// The reversal that closes the tour with the most gain, when it beats the best closing found
// and lies past the proposals a level tries, goes first: without it a tour from the greedy
// matching kept 2-opt moves of its own neighbour lists (pr2392 stayed 4.4 % above optimum).
void LinKernighanEngine::closingFirst(
    std::vector<Proposal>& proposals, std::size_t tried, TourLengthValue gain) const
{
    std::size_t closing = proposals.size();
    TourLengthValue bestClosed = m_bestGain;
    for (std::size_t k = 0; k < proposals.size(); ++k) {
        const Proposal& p = proposals[k];
        if (p.exchange)
            continue;
        const TourLengthValue closed = gain + p.worth - distance(p.partner, m_t1);
        if (closed > bestClosed) {
            bestClosed = closed;
            closing = k;
        }
    }
    if (closing >= tried && closing < proposals.size()) {
        const auto at = proposals.begin() + static_cast<std::ptrdiff_t>(closing);
        std::rotate(proposals.begin(), at, at + 1);
    }
}

// Symmetric steps: t3 near t2, and t4 the neighbour of t3 that the reversal of t2 ... t4
// joins to t1; on the first level also the other neighbour, which needs a segment exchange.
bool LinKernighanEngine::twoOptSteps(int level, std::uint32_t t2, TourLengthValue gain)
{
    const int direction = next(m_t1, 1) == t2 ? 1 : -1;
    std::vector<Proposal>& proposals = m_proposals[2 * static_cast<std::size_t>(level)];
    proposals.clear();
    const std::uint32_t afterT2 = next(t2, direction);
    const NeighbourLists& lists = proposing(direction);
    for (std::size_t k = 0; k < lists.of(t2).size(); ++k) {
        const std::uint32_t t3 = lists.of(t2)[k];
        const TourLengthValue added = lists.distancesOf(t2)[k];
        if (gain - added <= 0) {
            if (m_nearestFirst)
                break;
            continue;
        }
        if (t3 == m_t1 || t3 == afterT2)
            continue;
        const std::uint32_t t4 = next(t3, -direction);
        if (!wasAdded(t3, t4))
            proposals.push_back({ t3, t4, distance(t3, t4) - added, false });
        if (level == 0) {
            const std::uint32_t other = next(t3, direction);
            if (other != m_t1 && !wasAdded(t3, other))
                proposals.push_back({ t3, other, distance(t3, other) - added, true });
        }
    }
    byWorth(proposals);
    const auto tried = std::min<std::size_t>(
        proposals.size(), static_cast<std::size_t>(breadth(firstBreadths, level)));
    closingFirst(proposals, tried, gain);
    for (std::size_t k = 0; k < tried; ++k) {
        const Proposal& p = proposals[k];
        if (p.exchange) {
            if (exchangeSteps(level, t2, p.town, gain, direction))
                return true;
            continue;
        }
        const std::size_t journal = m_journal.size();
        const std::size_t touched = m_touched.size();
        const std::size_t added = m_added.size();
        reversePath(t2, p.partner, direction);
        m_added.push_back({ t2, p.town });
        m_touched.push_back(p.town);
        m_touched.push_back(p.partner);
        const TourLengthValue reached = gain + p.worth;
        closeAt(p.partner, reached, direction);
        if (step(level + 1, p.partner, reached, direction) || m_bestGain > 0)
            return true;
        undoTo(journal);
        m_touched.resize(touched);
        m_added.resize(added);
    }
    return m_bestGain > 0;
}

// The segment exchange: t4 after t3 in `direction`; t5 on the path t2 ... t3 before t3, and
// t6 after it. In `direction` the tour t1 [t2 ... t5] [t6 ... t3] t4 becomes
// t1 [t6 ... t3] [t2 ... t5] t4: arcs t3 -> t2, t5 -> t4 and t1 -> t6 come in.
bool LinKernighanEngine::exchangeSteps(
    int level, std::uint32_t t2, std::uint32_t t3, TourLengthValue gain, int direction)
{
    const std::uint32_t t4 = next(t3, direction);
    if (t3 == t2 || (m_symmetric && t4 == m_t1) || wasAdded(t3, t4))
        return false;
    const TourLengthValue open = gain - cost(t3, t2, direction) + cost(t3, t4, direction);
    std::vector<Proposal>& proposals = m_proposals[2 * static_cast<std::size_t>(level) + 1];
    proposals.clear();
    const NeighbourLists& lists = proposing(direction);
    for (std::size_t k = 0; k < lists.of(t4).size(); ++k) {
        const std::uint32_t t5 = lists.of(t4)[k];
        const TourLengthValue added = lists.distancesOf(t4)[k];
        if (open - added <= 0) {
            if (m_nearestFirst)
                break;
            continue;
        }
        if (t5 == t3 || !between(t2, t5, t3, direction))
            continue;
        const std::uint32_t t6 = next(t5, direction);
        if (!wasAdded(t5, t6))
            proposals.push_back({ t5, t6, cost(t5, t6, direction) - added, true });
    }
    byWorth(proposals);
    const auto tried = std::min<std::size_t>(
        proposals.size(), static_cast<std::size_t>(breadth(secondBreadths, level)));
    for (std::size_t k = 0; k < tried; ++k) {
        const Proposal& p = proposals[k];
        const std::size_t journal = m_journal.size();
        const std::size_t touched = m_touched.size();
        const std::size_t added = m_added.size();
        exchangeSegments(t2, p.town, p.partner, t3, direction);
        m_added.push_back({ t3, t2 });
        m_added.push_back({ p.town, t4 });
        for (const std::uint32_t town : { t3, t4, p.town, p.partner })
            m_touched.push_back(town);
        const TourLengthValue reached = open + p.worth;
        closeAt(p.partner, reached, direction);
        if (step(level + 1, p.partner, reached, direction) || m_bestGain > 0)
            return true;
        undoTo(journal);
        m_touched.resize(touched);
        m_added.resize(added);
    }
    return m_bestGain > 0;
}

} // namespace UZadacha
