#include "NeighbourLists.h"

#include <algorithm>

namespace UZadacha {

namespace {

    // A row of the lists being filled: the `width` best offers so far, sorted, best first. Offers
    // come in rising town order, so a strict comparison keeps ties with the lower number.
    struct ListFill {
        std::int32_t* distance;
        std::uint32_t* town;
        int count;
    };

    void offer(ListFill& list, int width, std::int32_t distance, std::uint32_t town)
    {
        int k = list.count < width ? list.count++ : width - 1;
        while (k > 0 && distance < list.distance[k - 1]) {
            list.distance[k] = list.distance[k - 1];
            list.town[k] = list.town[k - 1];
            --k;
        }
        list.distance[k] = distance;
        list.town[k] = town;
    }

} // namespace

NeighbourLists::NeighbourLists(const TDynamicMasNN& distances, int width, Direction direction)
{
    const int townCount = distances.townCount();
    m_width = std::clamp(width, 0, std::max(townCount - 1, 0));
    if (m_width == 0)
        return;
    const auto n = static_cast<std::size_t>(townCount);
    const auto w = static_cast<std::size_t>(m_width);
    m_towns.resize(n * w);
    m_distances.resize(n * w);
    std::vector<ListFill> lists(n);
    for (std::size_t town = 0; town < n; ++town)
        lists[town] = { m_distances.data() + town * w, m_towns.data() + town * w, 0 };

    // Both directions read the table row by row; the incoming lists take each row's cells as
    // offers to the column's town, so no column is walked with a stride.
    for (std::size_t from = 0; from < n; ++from) {
        const std::span<const std::int32_t> row = distances.row(static_cast<int>(from));
        for (std::size_t to = 0; to < n; ++to) {
            if (to == from)
                continue;
            ListFill& list = direction == Direction::Outgoing ? lists[from] : lists[to];
            const auto other
                = static_cast<std::uint32_t>(direction == Direction::Outgoing ? to : from);
            if (list.count < m_width || row[to] < list.distance[m_width - 1])
                offer(list, m_width, row[to], other);
        }
    }
}

bool IsSymmetric(const TDynamicMasNN& distances)
{
    // Square tiles keep both the rows and the transposed reads in the cache.
    constexpr int tile = 64;
    const int n = distances.townCount();
    for (int rowStart = 0; rowStart < n; rowStart += tile) {
        for (int columnStart = rowStart; columnStart < n; columnStart += tile) {
            const int rowEnd = std::min(rowStart + tile, n);
            const int columnEnd = std::min(columnStart + tile, n);
            for (int from = rowStart; from < rowEnd; ++from)
                for (int to = std::max(columnStart, from + 1); to < columnEnd; ++to)
                    if (distances.at(from, to) != distances.at(to, from))
                        return false;
        }
    }
    return true;
}

} // namespace UZadacha
