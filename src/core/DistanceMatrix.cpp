/*
 * Implements a distance matrix with three states: cells owned alone, cells shared with copies
 * until one writes, and a computed form that keeps only towns and a rule. Reads go through at(),
 * which uses m_data when cells exist and otherwise computes that one distance. row() and stored()
 * fill the whole matrix once through the shared ComputedDistances, whose once_flag lets every copy
 * reuse the same filled cells. A write through the non-const at() first calls detach(), which
 * gives this copy cells of its own. The free functions measure closed tours and step through the
 * tours that keep town 1 in place.
 */
#include "DistanceMatrix.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace UZadacha {

// A negative count becomes an empty matrix. Every cell starts at 0, so the diagonal is already
// right. m_data can read m_cells here because m_cells is declared before it.
TDynamicMasNN::TDynamicMasNN(int townCount)
    : m_townCount(std::max(townCount, 0))
    , m_cells(std::make_shared<std::vector<std::int32_t>>(
          static_cast<std::size_t>(m_townCount) * static_cast<std::size_t>(m_townCount), 0))
    , m_data(m_cells->data())
{
}

// Nothing checks that `cells` holds townCount * townCount values; index() trusts it.
TDynamicMasNN::TDynamicMasNN(int townCount, std::shared_ptr<std::vector<std::int32_t>> cells)
    : m_townCount(std::max(townCount, 0))
    , m_cells(std::move(cells))
    , m_data(m_cells ? m_cells->data() : nullptr)
{
}

// m_cells and m_data stay null, so const at() always takes computedAt and row() fills the cells on
// demand.
TDynamicMasNN::TDynamicMasNN(
    EdgeWeightType rule, std::shared_ptr<const std::vector<TownPoint>> points)
    : m_townCount(points ? static_cast<int>(points->size()) : 0)
    , m_computed(std::make_shared<ComputedDistances>())
{
    m_computed->rule = rule;
    // A null `points` becomes an empty vector, so m_computed->points is never null when
    // sameDistancesAs and computedAt dereference it.
    m_computed->points
        = points ? std::move(points) : std::make_shared<const std::vector<TownPoint>>();
}

// The source is left with zero towns and null data, not a second owner of the computed state.
TDynamicMasNN::TDynamicMasNN(TDynamicMasNN&& other) noexcept
    : m_townCount(std::exchange(other.m_townCount, 0))
    , m_cells(std::move(other.m_cells))
    , m_computed(std::move(other.m_computed))
    , m_data(std::exchange(other.m_data, nullptr))
{
}

TDynamicMasNN& TDynamicMasNN::operator=(TDynamicMasNN&& other) noexcept
{
    m_townCount = std::exchange(other.m_townCount, 0);
    m_cells = std::move(other.m_cells);
    m_computed = std::move(other.m_computed);
    m_data = std::exchange(other.m_data, nullptr);
    return *this;
}

// For a computed matrix, the copy is taken from the shared filled cells, which are filled first if
// no copy has done so yet, and the matrix stops being computed. A stored matrix copies its shared
// cells. Either way m_data then points into a vector only this matrix holds.
void TDynamicMasNN::detach()
{
    if (m_computed) {
        m_cells = std::make_shared<std::vector<std::int32_t>>(filledCells());
        m_computed.reset();
    } else
        m_cells = std::make_shared<std::vector<std::int32_t>>(*m_cells);
    m_data = m_cells->data();
}

// Reached from const at() only when m_data is null, that is, for a computed matrix.
std::int32_t TDynamicMasNN::computedAt(int from, int to) const
{
    // A town is no distance from itself, whatever the rule gives (GEO gives 1).
    if (from == to)
        return 0;
    const std::vector<TownPoint>& points = *m_computed->points;
    return static_cast<std::int32_t>(RuleDistance(m_computed->rule,
        points[static_cast<std::size_t>(from)], points[static_cast<std::size_t>(to)]));
}

const std::vector<std::int32_t>& TDynamicMasNN::filledCells() const
{
    ComputedDistances& computed = *m_computed;
    // The first caller among all copies that share this ComputedDistances does the fill;
    // concurrent callers wait and then read the same cells.
    std::call_once(computed.filled, [&] {
        const auto townCount = static_cast<std::size_t>(m_townCount);
        auto cells = std::make_shared<std::vector<std::int32_t>>(townCount * townCount);
        // Row by row, each distance computed twice: writing a row and its column at once would
        // miss the cache at every column cell.
        for (int from = 0; from < m_townCount; ++from)
            FillRuleDistanceRow(computed.rule, *computed.points, from,
                std::span(cells->data() + index(from, 0), townCount));
        // The cells are published only once they are complete, so no reader sees a half-filled
        // vector.
        computed.cells = std::move(cells);
    });
    return *computed.cells;
}

const std::shared_ptr<const std::vector<TownPoint>>& TDynamicMasNN::sharedPoints() const
{
    // Stored matrices return a reference to this null pointer; being static, it outlives the call.
    static const std::shared_ptr<const std::vector<TownPoint>> none;
    return m_computed ? m_computed->points : none;
}

TDynamicMasNN TDynamicMasNN::stored() const
{
    if (!m_computed)
        return *this;
    filledCells();
    // The result shares the filled cells with ComputedDistances, so its first write sees use_count
    // > 1 and copies them.
    return TDynamicMasNN(m_townCount, m_computed->cells);
}

// The cheap tests come first: town count, then shared memory or towns, then equal towns under one
// rule. Only after that come the cells one by one through at(), which for a computed matrix
// computes each distance without filling.
bool TDynamicMasNN::sameDistancesAs(const TDynamicMasNN& other) const
{
    if (m_townCount != other.m_townCount)
        return false;
    if (sharesCellsWith(other))
        return true;
    if (m_computed && other.m_computed && m_computed->rule == other.m_computed->rule
        && *m_computed->points == *other.m_computed->points)
        return true;
    for (int from = 0; from < m_townCount; ++from)
        for (int to = 0; to < m_townCount; ++to)
            if (at(from, to) != other.at(from, to))
                return false;
    return true;
}

// Town numbers from 1 become indices. For the tour {1,3,2} the length is d(0,2) + d(2,1) + d(1,0).
// A one-town tour adds only the closing at(0,0).
TourLengthValue TourLength(std::span<const std::int32_t> tour, const TDynamicMasNN& distances)
{
    if (tour.empty())
        return 0;
    TourLengthValue length = 0;
    for (std::size_t k = 0; k + 1 < tour.size(); ++k)
        length += distances.at(tour[k] - 1, tour[k + 1] - 1);
    length += distances.at(tour.back() - 1, tour.front() - 1);
    return length;
}

void SwapValues(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }

// For n below 2 the loop does not run and the result is 1; 13! already exceeds 32 bits and wraps.
std::int32_t Factorial(int n)
{
    // Unsigned arithmetic wraps without undefined behaviour; the cast back keeps the bits.
    std::uint32_t product = 1;
    for (int k = 2; k <= n; ++k)
        product *= static_cast<std::uint32_t>(k);
    return static_cast<std::int32_t>(product);
}

std::uint64_t TourCount(int townCount)
{
    std::uint64_t count = 1;
    // k runs from 2 to n − 1, so the result is (n − 1)!. For n = 4 that is 2 · 3 = 6; for n ≤ 2 it
    // is 1.
    for (std::uint64_t k = 2; k < static_cast<std::uint64_t>(std::max(townCount, 1)); ++k) {
        // The division test comes before the multiply, so the product never overflows; it
        // saturates instead.
        if (count > std::numeric_limits<std::uint64_t>::max() / k)
            return std::numeric_limits<std::uint64_t>::max();
        count *= k;
    }
    return count;
}

bool NextPermutation(std::span<std::int32_t> tour)
{
    const std::size_t n = tour.size();
    if (n < 3)
        return false;
    std::size_t j = n - 1;
    // j moves left over the strictly descending tail of the tour.
    while (j > 0 && tour[j] < tour[j - 1])
        --j;
    // j ≤ 1 means all of tour[1 ...] descends, so it is the last order. tour[0] is never touched.
    // For {1,2,4,3}: j = 2, i = 3, the swap gives {1,3,4,2}, and the reverse from index 2 gives
    // {1,3,2,4}.
    if (j <= 1)
        return false;
    std::size_t i = n - 1;
    while (tour[i] < tour[j - 1])
        --i;
    SwapValues(tour[j - 1], tour[i]);
    std::reverse(tour.begin() + static_cast<std::ptrdiff_t>(j), tour.end());
    return true;
}

} // namespace UZadacha
