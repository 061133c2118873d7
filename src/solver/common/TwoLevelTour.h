#pragma once

// A tour of many towns as a two-level doubly-linked list (Fredman, Johnson, McGeoch and
// Ostheimer 1995): the towns in segments of about √n, each segment with a bit that says it is
// walked backwards, the segments in a ring. A path reversal splits at most two segments and
// turns the run of whole segments between, so it costs O(√n) where an array pays O(n); next,
// previous and "is b between a and c" stay constant-time.
//
// Splits leave more and smaller segments behind; once there are twice as many as at the start,
// the list is rebuilt from the tour as it stands, so the cost stays O(√n) a reversal over time.

#include <cstdint>
#include <span>
#include <vector>

namespace UZadacha {

class TwoLevelTour {
public:
    TwoLevelTour() = default;
    // `order`: zero-based towns, every town from 0 to order.size() - 1 once.
    explicit TwoLevelTour(std::span<const std::uint32_t> order) { assign(order); }
    void assign(std::span<const std::uint32_t> order);

    std::size_t size() const { return m_nodes.size(); }
    std::uint32_t next(std::uint32_t town) const
    {
        const Node& node = m_nodes[town];
        const Segment& segment = m_segments[node.segment];
        if (!segment.reversed)
            return town == segment.last ? head(segment.next) : node.next;
        return town == segment.first ? head(segment.next) : node.previous;
    }
    std::uint32_t previous(std::uint32_t town) const
    {
        const Node& node = m_nodes[town];
        const Segment& segment = m_segments[node.segment];
        if (!segment.reversed)
            return town == segment.first ? tail(segment.previous) : node.previous;
        return town == segment.last ? tail(segment.previous) : node.next;
    }
    // Whether b lies on the path from a forward to c, both ends included.
    bool between(std::uint32_t a, std::uint32_t b, std::uint32_t c) const;

    // Turns the path from `from` forward to `to` round: the edges previous(from) - from and
    // to - next(to) become previous(from) - to and from - next(to). The shorter of the path and
    // the rest of the tour turns, so the tour may afterwards run the other way round.
    void reverse(std::uint32_t from, std::uint32_t to);

    // The towns forward from `start`.
    std::vector<std::uint32_t> order(std::uint32_t start = 0) const;

private:
    struct Node {
        // Neighbours in the segment's own order, valid inside the segment only.
        std::uint32_t previous = 0;
        std::uint32_t next = 0;
        // Consecutive numbers along the segment's own order.
        std::int32_t id = 0;
        std::uint32_t segment = 0;
    };
    struct Segment {
        bool reversed = false;
        // Ends in the segment's own order.
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        // Neighbours in the ring, in the tour's direction.
        std::uint32_t previous = 0;
        std::uint32_t next = 0;
        std::int32_t rank = 0;
    };

    std::uint32_t head(std::uint32_t segment) const
    {
        const Segment& s = m_segments[segment];
        return s.reversed ? s.last : s.first;
    }
    std::uint32_t tail(std::uint32_t segment) const
    {
        const Segment& s = m_segments[segment];
        return s.reversed ? s.first : s.last;
    }
    // The id along the tour's direction.
    std::int32_t orientedId(std::uint32_t town) const
    {
        const Node& node = m_nodes[town];
        return m_segments[node.segment].reversed ? -node.id : node.id;
    }
    // A town's place for comparisons: its segment's rank, then its place in the segment.
    bool before(std::uint32_t a, std::uint32_t b) const;

    void reverseInside(std::uint32_t from, std::uint32_t to);
    void reverseSegments(std::uint32_t from, std::uint32_t to);
    void split(std::uint32_t segment, std::uint32_t town);
    void cutBefore(std::uint32_t town);
    void cutAfter(std::uint32_t town);
    void renumberRanks();
    std::size_t segmentsFromTo(std::uint32_t from, std::uint32_t to) const;

    std::vector<Node> m_nodes;
    std::vector<Segment> m_segments;
    std::size_t m_startSegments = 0;
};

} // namespace UZadacha
