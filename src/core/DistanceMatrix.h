#pragma once

// The distance table as the searches read it, and the measure of a tour on it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace UZadacha {

// A tour, a start order or a row of ant lengths: town numbers or values, 32-bit signed.
using TDynamicMasN = std::vector<std::int32_t>;
// The ant colony's visibility and pheromone matrices.
using TDynamicMasNNReal = std::vector<std::vector<double>>;
// Tour lengths are summed in 64 bits so that large distances never wrap.
using TourLengthValue = std::int64_t;

// Square matrix of distances, row = from-town, column = to-town, zero-based, stored flat so the
// searches read it without indirection. Copies share their cells until one of them is written,
// so a run's copy of a 20 000-town table, its picture's and the table's own cost one.
class TDynamicMasNN {
public:
    TDynamicMasNN() = default;
    explicit TDynamicMasNN(int townCount);
    // Shares `cells` (townCount * townCount values, row by row) until either side writes.
    TDynamicMasNN(int townCount, std::shared_ptr<std::vector<std::int32_t>> cells);
    TDynamicMasNN(const TDynamicMasNN&) = default;
    TDynamicMasNN& operator=(const TDynamicMasNN&) = default;
    TDynamicMasNN(TDynamicMasNN&& other) noexcept;
    TDynamicMasNN& operator=(TDynamicMasNN&& other) noexcept;
    ~TDynamicMasNN() = default;

    int townCount() const { return m_townCount; }
    std::int32_t at(int from, int to) const { return m_data[index(from, to)]; }
    std::int32_t& at(int from, int to)
    {
        if (m_cells.use_count() > 1)
            detach();
        return m_data[index(from, to)];
    }
    std::span<const std::int32_t> row(int from) const
    {
        return { m_data + index(from, 0), static_cast<std::size_t>(m_townCount) };
    }
    // The cells themselves, for a table to share (TableCells::fromMatrix).
    const std::shared_ptr<std::vector<std::int32_t>>& sharedCells() const { return m_cells; }
    // Whether both read the same memory (a copy not yet written).
    bool sharesCellsWith(const TDynamicMasNN& other) const
    {
        return m_cells != nullptr && m_cells == other.m_cells;
    }

private:
    std::size_t index(int from, int to) const
    {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(m_townCount)
            + static_cast<std::size_t>(to);
    }
    void detach();

    int m_townCount = 0;
    std::shared_ptr<std::vector<std::int32_t>> m_cells;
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
