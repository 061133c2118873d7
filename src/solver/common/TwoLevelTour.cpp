/*
 * Keeps a cyclic tour of towns as a ring of segments and turns paths of it round. assign lays the
 * towns out in consecutive segments. reverse then uses reverseInside for a path inside one
 * segment; otherwise it calls split, through cutBefore and cutAfter, so that the path's ends fall
 * on segment boundaries, and reverseSegments flips that run by toggling bits and ring links. Nodes
 * keep their links and ids in their segment's stored order, and each segment's reversed bit, ring
 * links and rank map that order onto the tour. Ranks are renumbered after every ring change,
 * because before and between read them.
 */
#include "TwoLevelTour.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace UZadacha {

namespace {

    // Below this a segment's walk costs less than the ring's bookkeeping.
    constexpr std::size_t smallestSegment = 8;

} // namespace

void TwoLevelTour::assign(std::span<const std::uint32_t> order)
{
    const std::size_t count = order.size();
    m_nodes.assign(count, Node {});
    m_segments.clear();
    if (count == 0) {
        m_startSegments = 0;
        return;
    }
    // Segments hold about √n towns and at least eight: 100 towns give groupSize 10 and 10
    // segments; for 20 towns √20 rounds to 4, raised to 8, giving (20 + 7) / 8 = 3 segments of 8,
    // 8 and 4.
    const auto groupSize = std::max(smallestSegment,
        static_cast<std::size_t>(std::lround(std::sqrt(static_cast<double>(count)))));
    const std::size_t segmentCount = (count + groupSize - 1) / groupSize;
    m_segments.resize(segmentCount);
    for (std::size_t k = 0; k < count; ++k) {
        Node& node = m_nodes[order[k]];
        node.id = static_cast<std::int32_t>(k);
        node.segment = static_cast<std::uint32_t>(k / groupSize);
        // These links wrap round the whole order, so at a segment's end they point into the
        // neighbouring segment; next() and previous() test first and last before following them.
        node.previous = order[k == 0 ? count - 1 : k - 1];
        node.next = order[k + 1 == count ? 0 : k + 1];
    }
    for (std::size_t s = 0; s < segmentCount; ++s) {
        Segment& segment = m_segments[s];
        segment.first = order[s * groupSize];
        segment.last = order[std::min(count, (s + 1) * groupSize) - 1];
        segment.previous = static_cast<std::uint32_t>(s == 0 ? segmentCount - 1 : s - 1);
        segment.next = static_cast<std::uint32_t>(s + 1 == segmentCount ? 0 : s + 1);
        segment.rank = static_cast<std::int32_t>(s);
    }
    m_startSegments = segmentCount;
}

bool TwoLevelTour::before(std::uint32_t a, std::uint32_t b) const
{
    // Positions form a linear order that starts at the head of segment 0, which has rank 0: towns
    // in different segments compare by rank, towns in one segment by orientedId, which negates ids
    // in reversed segments so that larger stored ids come first.
    const std::int32_t rankA = m_segments[m_nodes[a].segment].rank;
    const std::int32_t rankB = m_segments[m_nodes[b].segment].rank;
    if (rankA != rankB)
        return rankA < rankB;
    return orientedId(a) < orientedId(b);
}

bool TwoLevelTour::between(std::uint32_t a, std::uint32_t b, std::uint32_t c) const
{
    // When a does not come after c, the path a … c does not cross the start of the linear order,
    // so b must lie between them; otherwise the path wraps. Example with positions a = 7 and c =
    // 2: b = 9 and b = 1 are on the path, b = 4 is not.
    if (!before(c, a))
        return !before(b, a) && !before(c, b);
    return !before(b, a) || !before(c, b);
}

std::size_t TwoLevelTour::segmentsFromTo(std::uint32_t from, std::uint32_t to) const
{
    const auto count = static_cast<std::int32_t>(m_segments.size());
    // Counts the segments forward, both ends included: with 5 segments, ranks 3 to 1 give (1 − 3 +
    // 5) % 5 + 1 = 4, namely ranks 3, 4, 0 and 1.
    return static_cast<std::size_t>((m_segments[to].rank - m_segments[from].rank + count) % count)
        + 1;
}

void TwoLevelTour::reverse(std::uint32_t from, std::uint32_t to)
{
    // A single town, or a path that covers every town, leaves the cycle with the same edges.
    if (from == to || next(to) == from)
        return;
    const std::uint32_t fromSegment = m_nodes[from].segment;
    const std::uint32_t toSegment = m_nodes[to].segment;
    const std::uint32_t restFrom = next(to);
    const std::uint32_t restTo = previous(from);
    if (fromSegment == toSegment) {
        // Either the path lies inside the segment, or it wraps round the whole ring and the
        // rest of the tour does.
        if (!before(to, from))
            reverseInside(from, to);
        else
            reverseInside(restFrom, restTo);
        return;
    }
    const std::uint32_t restFromSegment = m_nodes[restFrom].segment;
    const std::uint32_t restToSegment = m_nodes[restTo].segment;
    // A rest inside one segment that ends before it starts there runs round every segment, yet
    // segmentsFromTo would count it as 1, so it is kept out of the comparison.
    const bool restWraps = restFromSegment == restToSegment && before(restTo, restFrom);
    if (!restWraps
        && segmentsFromTo(restFromSegment, restToSegment)
            < segmentsFromTo(fromSegment, toSegment)) {
        if (restFromSegment == restToSegment) {
            reverseInside(restFrom, restTo);
            return;
        }
        from = restFrom;
        to = restTo;
    }
    // After these cuts `from` heads a segment and `to` ends one, so the path is a run of whole
    // segments. The segment numbers are read again because split can move either town into a new
    // segment.
    cutBefore(from);
    cutAfter(to);
    reverseSegments(m_nodes[from].segment, m_nodes[to].segment);
    // Each reversal adds at most two segments. Once there are more than twice as many as at the
    // last assign, plus two, the tour is rebuilt from order() into segments of about √n.
    if (m_segments.size() > 2 * m_startSegments + 2)
        assign(order());
}

// `from` ... `to` in one segment, `from` first in the tour's direction.
void TwoLevelTour::reverseInside(std::uint32_t from, std::uint32_t to)
{
    Segment& segment = m_segments[m_nodes[from].segment];
    // p and q are the path's ends in the segment's stored order, which runs against the tour when
    // the segment is reversed.
    const std::uint32_t p = segment.reversed ? to : from;
    const std::uint32_t q = segment.reversed ? from : to;
    const bool pFirst = p == segment.first;
    const bool qLast = q == segment.last;
    const std::uint32_t outsideBefore = m_nodes[p].previous;
    const std::uint32_t outsideAfter = m_nodes[q].next;
    // Mirrors the ids across the path and keeps them consecutive: ids 3 to 6 sum to 9, so 3
    // becomes 6, 4 becomes 5, 5 becomes 4 and 6 becomes 3.
    const std::int32_t idSum = m_nodes[p].id + m_nodes[q].id;
    for (std::uint32_t town = p;;) {
        Node& node = m_nodes[town];
        // Read before the swap, because afterwards node.next holds the old previous.
        const std::uint32_t following = node.next;
        std::swap(node.previous, node.next);
        node.id = idSum - node.id;
        if (town == q)
            break;
        town = following;
    }
    // q takes p's old outside neighbour and p takes q's; at a segment end, the segment's first or
    // last changes instead of a neighbour's link.
    m_nodes[q].previous = outsideBefore;
    if (pFirst)
        segment.first = q;
    else
        m_nodes[outsideBefore].next = q;
    m_nodes[p].next = outsideAfter;
    if (qLast)
        segment.last = p;
    else
        m_nodes[outsideAfter].previous = p;
}

// Cuts `segment` before `town` in its own order, `town` not its first: the smaller piece moves
// to a new segment beside it in the ring.
void TwoLevelTour::split(std::uint32_t segment, std::uint32_t town)
{
    const auto added = static_cast<std::uint32_t>(m_segments.size());
    m_segments.push_back({});
    // The references are taken after push_back, because growing the vector may move every Segment.
    Segment& piece = m_segments[added];
    Segment& rest = m_segments[segment];
    piece.reversed = rest.reversed;
    // Ids are consecutive along the stored order, so differences give sizes: ids 10 to 19 cut at
    // id 13 give 3 on the left and 7 from town on, and the left three move.
    const std::int32_t leftSize = m_nodes[town].id - m_nodes[rest.first].id;
    const std::int32_t rightSize = m_nodes[rest.last].id - m_nodes[town].id + 1;
    // Moving the smaller piece caps the relabelling loop at half the segment. Ids are left as they
    // are, since they only need to be consecutive within each segment.
    const bool takesLeft = leftSize <= rightSize;
    if (takesLeft) {
        piece.first = rest.first;
        piece.last = m_nodes[town].previous;
        rest.first = town;
    } else {
        piece.first = town;
        piece.last = rest.last;
        rest.last = m_nodes[town].previous;
    }
    for (std::uint32_t t = piece.first;; t = m_nodes[t].next) {
        m_nodes[t].segment = added;
        if (t == piece.last)
            break;
    }
    // In the tour's direction the left piece comes first unless the segment runs backwards.
    const bool goesBefore = takesLeft != rest.reversed;
    // The piece is linked in just before `after`: the old segment itself when the piece comes
    // first in tour order, otherwise the segment that followed it.
    const std::uint32_t after = goesBefore ? segment : rest.next;
    const std::uint32_t previousOne = m_segments[after].previous;
    piece.previous = previousOne;
    piece.next = after;
    m_segments[previousOne].next = added;
    m_segments[after].previous = added;
    renumberRanks();
}

void TwoLevelTour::cutBefore(std::uint32_t town)
{
    const std::uint32_t segment = m_nodes[town].segment;
    if (head(segment) == town)
        return;
    // Reversed, the tour's predecessor of town is its stored-order next, so the stored-order cut
    // goes before that node.
    split(segment, m_segments[segment].reversed ? m_nodes[town].next : town);
}

void TwoLevelTour::cutAfter(std::uint32_t town)
{
    const std::uint32_t segment = m_nodes[town].segment;
    if (tail(segment) == town)
        return;
    // Reversed, the tour's successor of town is its stored-order previous, so the cut goes before
    // town itself in stored order.
    split(segment, m_segments[segment].reversed ? town : m_nodes[town].next);
}

// The run of whole segments from `from` to `to` in the ring, not the whole ring, turned round.
void TwoLevelTour::reverseSegments(std::uint32_t from, std::uint32_t to)
{
    const std::uint32_t outsideBefore = m_segments[from].previous;
    const std::uint32_t outsideAfter = m_segments[to].next;
    for (std::uint32_t s = from;;) {
        Segment& segment = m_segments[s];
        const std::uint32_t following = segment.next;
        // Toggling the bit turns a segment's towns round without touching any node; swapping the
        // ring links turns the order of the segments.
        segment.reversed = !segment.reversed;
        std::swap(segment.previous, segment.next);
        if (s == to)
            break;
        s = following;
    }
    m_segments[outsideBefore].next = to;
    m_segments[to].previous = outsideBefore;
    m_segments[from].next = outsideAfter;
    m_segments[outsideAfter].previous = from;
    renumberRanks();
}

void TwoLevelTour::renumberRanks()
{
    // Walks the ring from segment 0, so segment 0 keeps rank 0 and the ranks follow the tour, at
    // one step per segment.
    std::uint32_t s = 0;
    for (std::size_t k = 0; k < m_segments.size(); ++k) {
        m_segments[s].rank = static_cast<std::int32_t>(k);
        s = m_segments[s].next;
    }
}

std::vector<std::uint32_t> TwoLevelTour::order(std::uint32_t start) const
{
    std::vector<std::uint32_t> towns;
    if (m_nodes.empty())
        return towns;
    towns.reserve(m_nodes.size());
    std::uint32_t town = start;
    for (std::size_t k = 0; k < m_nodes.size(); ++k) {
        towns.push_back(town);
        town = next(town);
    }
    return towns;
}

} // namespace UZadacha
