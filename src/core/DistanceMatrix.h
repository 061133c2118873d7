#pragma once

// The distance table as the searches read it, and the measure of a tour on it.

#include "Coordinates.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace UZadacha {

// A tour, a start order or a row of ant lengths: town numbers or values, 32-bit signed.
using TDynamicMasN = std::vector<std::int32_t>;
// The ant colony's visibility and pheromone matrices.
using TDynamicMasNNReal = std::vector<std::vector<double>>;
// Tour lengths are summed in 64 bits so that large distances never wrap.
using TourLengthValue = std::int64_t;

// A table's towns and the rule that turns them into distances, shared by the copies of a
// computed matrix; the whole matrix is filled in only when someone asks for a row.
struct ComputedDistances {
    EdgeWeightType rule = EdgeWeightType::Euc2d;
    std::shared_ptr<const std::vector<TownPoint>> points;
    std::once_flag filled;
    std::shared_ptr<std::vector<std::int32_t>> cells;
};

// Square matrix of distances, row = from-town, column = to-town, zero-based, stored flat so the
// searches read it without indirection. Copies share their cells until one of them is written,
// so a run's copy of a 20 000-town table, its picture's and the table's own cost one.
// A matrix of towns with coordinates may keep only them (isComputed): each distance is then
// computed by the rule when read, so 100 000 towns cost kilobytes, not 40 GB. The methods that
// read every distance many times take stored() instead.
class TDynamicMasNN {
public:
    TDynamicMasNN() = default;
    explicit TDynamicMasNN(int townCount);
    // Shares `cells` (townCount * townCount values, row by row) until either side writes.
    TDynamicMasNN(int townCount, std::shared_ptr<std::vector<std::int32_t>> cells);
    // The distances of these towns by `rule` (not Explicit), 0 on the diagonal, computed when
    // read. Every distance must fit 32 bits: see FirstDistanceTooLarge.
    TDynamicMasNN(EdgeWeightType rule, std::shared_ptr<const std::vector<TownPoint>> points);
    TDynamicMasNN(const TDynamicMasNN&) = default;
    TDynamicMasNN& operator=(const TDynamicMasNN&) = default;
    TDynamicMasNN(TDynamicMasNN&& other) noexcept;
    TDynamicMasNN& operator=(TDynamicMasNN&& other) noexcept;
    ~TDynamicMasNN() = default;

    int townCount() const { return m_townCount; }
    std::int32_t at(int from, int to) const
    {
        if (m_data != nullptr) [[likely]]
            return m_data[index(from, to)];
        return computedAt(from, to);
    }
    // Writing a computed matrix stores every distance first.
    std::int32_t& at(int from, int to)
    {
        if (m_cells.use_count() > 1 || m_computed)
            detach();
        return m_data[index(from, to)];
    }
    // A computed matrix fills in all its cells at the first row asked for, once for all its
    // copies: the heuristics read at() instead.
    std::span<const std::int32_t> row(int from) const
    {
        const std::int32_t* data = m_data != nullptr ? m_data : filledCells().data();
        return { data + index(from, 0), static_cast<std::size_t>(m_townCount) };
    }
    // Whether the distances follow from coordinates, none of them stored.
    bool isComputed() const { return m_computed != nullptr; }
    // A computed matrix's rule and towns; Explicit and none for a stored one.
    EdgeWeightType rule() const { return m_computed ? m_computed->rule : EdgeWeightType::Explicit; }
    std::span<const TownPoint> points() const
    {
        return m_computed ? std::span<const TownPoint>(*m_computed->points)
                          : std::span<const TownPoint> {};
    }
    const std::shared_ptr<const std::vector<TownPoint>>& sharedPoints() const;
    // Every distance in memory: itself when stored, else the matrix filled in (shared with the
    // copies that asked for a row).
    TDynamicMasNN stored() const;
    // The cells themselves, for a table to share (TableCells::fromMatrix); none while computed.
    const std::shared_ptr<std::vector<std::int32_t>>& sharedCells() const { return m_cells; }
    // Whether both hold the same distances: shared cells or towns, equal towns by the same
    // rule, or equal cells (read one by one, so two computed tables are never filled in).
    bool sameDistancesAs(const TDynamicMasNN& other) const;
    // Whether both read the same memory (a copy not yet written), or the same towns by the same
    // rule (two reads of one table from coordinates).
    bool sharesCellsWith(const TDynamicMasNN& other) const
    {
        if (m_computed != nullptr && other.m_computed != nullptr)
            return m_computed == other.m_computed
                || (m_computed->points == other.m_computed->points
                    && m_computed->rule == other.m_computed->rule);
        return m_cells != nullptr && m_cells == other.m_cells;
    }

private:
    std::size_t index(int from, int to) const
    {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(m_townCount)
            + static_cast<std::size_t>(to);
    }
    void detach();
    std::int32_t computedAt(int from, int to) const;
    const std::vector<std::int32_t>& filledCells() const;

    int m_townCount = 0;
    std::shared_ptr<std::vector<std::int32_t>> m_cells;
    std::shared_ptr<ComputedDistances> m_computed;
    // m_cells->data(), kept at hand for the searches' inner loops.
    std::int32_t* m_data = nullptr;
};

// Closed length of `tour` (town numbers from 1): the last town leads back to the first.
TourLengthValue TourLength(std::span<const std::int32_t> tour, const TDynamicMasNN& distances);

void SwapValues(std::int32_t& a, std::int32_t& b);

// n! in 32-bit arithmetic, wrapping on overflow; 1 for n < 1.
std::int32_t Factorial(int n);

// Number of tours from town 1 over n towns, (n - 1)!, saturated at the largest 64-bit value.
std::uint64_t TourCount(int townCount);

// Lexicographic successor of tour[1 ...] with tour[0] left in place; false (and the tour
// unchanged) when it was the last one.
bool NextPermutation(std::span<std::int32_t> tour);

} // namespace UZadacha
