#pragma once

// The cells of a distance table, as the user sees and types them, in at most four bytes a cell.

#include "Coordinates.h"
#include "DistanceMatrix.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace UZadacha {

// townCount * townCount cell texts, row = from, column = to, zero-based, diagonal included.
// A text that is the plain form of a 32-bit integer (CanonicalCellValue) is kept as that
// integer; an empty cell as a mark; any other text («007», « 5», letters) exactly as typed in a
// side table, so what the user sees and what a search reads stay as they were. A table made
// from coordinates keeps only them and computes each cell when asked, until a cell is written.
// Copies share the cells until one of them writes.
class TableCells {
public:
    TableCells() = default;
    // Every cell empty.
    explicit TableCells(int townCount);
    // The distances of these towns by the rule, "0" on the diagonal; `points` as the rule
    // takes them (see RuleDistance). Every distance must fit 32 bits: see FirstDistanceTooLarge.
    static TableCells fromRule(EdgeWeightType rule, std::vector<TownPoint> points);

    // Every cell the plain text of the matrix's value, sharing its memory where it can.
    static TableCells fromMatrix(const TDynamicMasNN& distances);

    int townCount() const { return m_townCount; }
    // Whether the cells still follow from the coordinates (nothing written since fromRule).
    bool isComputed() const { return m_rule != EdgeWeightType::Explicit; }

    std::string text(int from, int to) const;
    // The integer of a plain cell; nothing for an empty cell or a text kept as typed.
    std::optional<std::int32_t> plainValue(int from, int to) const;
    void setText(int from, int to, std::string_view text);
    void setValue(int from, int to, std::int32_t value);

    // The cells of the first `townCount` towns, kept in place; new ones empty.
    TableCells resized(int townCount) const;
    // How many cells keep a text beside the integers (neither plain nor empty).
    std::size_t keptTextCount() const { return m_kept.size(); }

    // The matrix a search reads: kept texts are parsed as ParseCellText does, empty cells read
    // as 0 and set `foundEmptyCells`. The first bad cell, row by row, throws InvalidCellError
    // with its place. A table of plain cells only shares its memory with the matrix; a computed
    // one gives a computed matrix of its towns (TDynamicMasNN::isComputed), in O(n).
    TDynamicMasNN matrix(bool& foundEmptyCells) const;

    friend bool operator==(const TableCells& a, const TableCells& b);

private:
    // Reserved integers: the cell's text is in m_kept, or the cell is empty. A cell typed as
    // either integer's own text is kept as text.
    static constexpr std::int32_t keptMark = INT32_MIN;
    static constexpr std::int32_t emptyMark = INT32_MIN + 1;

    std::size_t index(int from, int to) const
    {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(m_townCount)
            + static_cast<std::size_t>(to);
    }
    std::int32_t computed(int from, int to) const;
    std::shared_ptr<std::vector<std::int32_t>> computedValues() const;
    // Values of its own to write into: the computed ones filled in, a shared copy detached.
    void prepareWrite();
    void store(std::size_t at, std::int32_t value);

    int m_townCount = 0;
    std::shared_ptr<std::vector<std::int32_t>> m_values;
    std::unordered_map<std::size_t, std::string> m_kept;
    std::size_t m_emptyCount = 0;
    EdgeWeightType m_rule = EdgeWeightType::Explicit;
    std::shared_ptr<const std::vector<TownPoint>> m_points;
};

} // namespace UZadacha
