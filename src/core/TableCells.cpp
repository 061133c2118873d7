/*
 * Holds a distance table's cells compactly. Each cell is an int32 in a shared vector, and two mark
 * values stand for an empty cell and for a cell whose text is kept verbatim in m_kept. A table
 * from coordinates holds only its rule and points until the first write, when prepareWrite
 * computes every value. Writes go through setText and setValue: both call prepareWrite to unshare,
 * then store keeps m_emptyCount and m_kept in step with the marks. matrix() turns the cells into a
 * TDynamicMasNN and shares the vector when no cell is marked.
 */
#include "TableCells.h"

#include "CellText.h"
#include "SolverErrors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>

namespace UZadacha {

// Every new cell is empty, so the empty count starts at the cell count.
TableCells::TableCells(int townCount)
    : m_townCount(std::max(townCount, 0))
    , m_values(std::make_shared<std::vector<std::int32_t>>(
          static_cast<std::size_t>(m_townCount) * static_cast<std::size_t>(m_townCount), emptyMark))
    , m_emptyCount(m_values->size())
{
}

TableCells TableCells::fromRule(EdgeWeightType rule, std::vector<TownPoint> points)
{
    TableCells cells;
    cells.m_townCount = static_cast<int>(points.size());
    // Explicit has no rule to compute with, so the result is an all-empty table with that many
    // towns and the points are dropped.
    if (rule == EdgeWeightType::Explicit) {
        cells = TableCells(cells.m_townCount);
        return cells;
    }
    cells.m_rule = rule;
    cells.m_points = std::make_shared<const std::vector<TownPoint>>(std::move(points));
    return cells;
}

// The table shares the matrix's storage: its points when the matrix is computed, otherwise its
// cells.
TableCells TableCells::fromMatrix(const TDynamicMasNN& distances)
{
    TableCells cells;
    cells.m_townCount = distances.townCount();
    if (distances.isComputed()) {
        cells.m_rule = distances.rule();
        cells.m_points = distances.sharedPoints();
        return cells;
    }
    cells.m_values = distances.sharedCells();
    // A matrix without cells (default or moved from) gives an all-empty table.
    if (!cells.m_values) {
        cells = TableCells(distances.townCount());
        return cells;
    }
    // A value that is one of the marks is kept as its text instead; until then it counts as
    // what it looks like.
    cells.m_emptyCount = static_cast<std::size_t>(
        std::count(cells.m_values->begin(), cells.m_values->end(), emptyMark));
    // A distance equal to a mark is rewritten through setValue, which keeps it as its decimal
    // text. The empty count is taken first because store() decrements it when an empty mark is
    // overwritten. prepareWrite copies the vector, since the matrix still shares it, so the
    // matrix's cells stay as they were.
    for (std::size_t at = 0; at < cells.m_values->size(); ++at) {
        const std::int32_t value = (*cells.m_values)[at];
        if (value == keptMark || value == emptyMark) {
            const auto townCount = static_cast<std::size_t>(cells.m_townCount);
            cells.setValue(
                static_cast<int>(at / townCount), static_cast<int>(at % townCount), value);
        }
    }
    return cells;
}

std::int32_t TableCells::computed(int from, int to) const
{
    // A town is no distance from itself, whatever the rule gives (GEO gives 1).
    if (from == to)
        return 0;
    const std::vector<TownPoint>& points = *m_points;
    return static_cast<std::int32_t>(RuleDistance(
        m_rule, points[static_cast<std::size_t>(from)], points[static_cast<std::size_t>(to)]));
}

std::shared_ptr<std::vector<std::int32_t>> TableCells::computedValues() const
{
    const auto townCount = static_cast<std::size_t>(m_townCount);
    auto values = std::make_shared<std::vector<std::int32_t>>(townCount * townCount);
    // Row by row, each distance computed twice: writing a row and its column at once would miss
    // the cache at every column cell.
    for (int from = 0; from < m_townCount; ++from)
        FillRuleDistanceRow(
            m_rule, *m_points, from, std::span(values->data() + index(from, 0), townCount));
    return values;
}

// Returns nullopt for a cell holding a mark (empty or kept text). A computed table never holds
// marks.
std::optional<std::int32_t> TableCells::plainValue(int from, int to) const
{
    if (isComputed())
        return computed(from, to);
    const std::int32_t value = (*m_values)[index(from, to)];
    if (value == keptMark || value == emptyMark)
        return std::nullopt;
    return value;
}

std::string TableCells::text(int from, int to) const
{
    if (const std::optional<std::int32_t> value = plainValue(from, to)) {
        // Twelve characters hold the longest int32 text, -2147483648, which is eleven.
        std::array<char, 12> buffer {};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value);
        return std::string(buffer.data(), result.ptr);
    }
    if ((*m_values)[index(from, to)] == emptyMark)
        return {};
    return m_kept.at(index(from, to));
}

// A computed table computes every value and becomes Explicit, so later writes edit real cells. A
// shared vector is copied so that other owners keep their values.
void TableCells::prepareWrite()
{
    if (isComputed()) {
        m_values = computedValues();
        m_rule = EdgeWeightType::Explicit;
        m_points.reset();
        return;
    }
    if (m_values.use_count() > 1)
        m_values = std::make_shared<std::vector<std::int32_t>>(*m_values);
    else
        // The last other owner, a finished run's matrix, may have read these cells on its own
        // thread just before it let go.
        std::atomic_thread_fence(std::memory_order_acquire);
}

// store() keeps two invariants: m_emptyCount equals the number of empty marks, and every kept mark
// has an m_kept entry. For that second invariant, a caller that stores keptMark must add the text
// afterwards, as setText does.
void TableCells::store(std::size_t at, std::int32_t value)
{
    std::int32_t& cell = (*m_values)[at];
    if (cell == keptMark)
        m_kept.erase(at);
    else if (cell == emptyMark)
        --m_emptyCount;
    if (value == emptyMark)
        ++m_emptyCount;
    cell = value;
}

void TableCells::setText(int from, int to, std::string_view text)
{
    prepareWrite();
    const std::size_t at = index(from, to);
    if (text.empty()) {
        store(at, emptyMark);
        return;
    }
    // Only a text that gives a value other than the two marks is stored as a number; anything else
    // is kept verbatim under keptMark.
    const std::optional<std::int32_t> value = CanonicalCellValue(text);
    if (value && *value != keptMark && *value != emptyMark) {
        store(at, *value);
        return;
    }
    store(at, keptMark);
    m_kept[at] = std::string(text);
}

void TableCells::setValue(int from, int to, std::int32_t value)
{
    // A value equal to a mark cannot stand for itself, so it goes through setText as its decimal
    // text and ends up kept.
    if (value == keptMark || value == emptyMark) {
        setText(from, to, std::to_string(value));
        return;
    }
    prepareWrite();
    store(index(from, to), value);
}

// The same town count returns a copy that shares storage. Otherwise the top-left block of the
// smaller size is copied, the new cells stay empty, and marks are copied as they are.
TableCells TableCells::resized(int townCount) const
{
    if (townCount == m_townCount)
        return *this;
    TableCells cells(townCount);
    const int kept = std::min(townCount, m_townCount);
    if (kept == 0)
        return cells;
    std::vector<std::int32_t>& values = *cells.m_values;
    for (int from = 0; from < kept; ++from) {
        for (int to = 0; to < kept; ++to) {
            const std::optional<std::int32_t> value = plainValue(from, to);
            const std::int32_t stored = value ? *value : (*m_values)[index(from, to)];
            values[cells.index(from, to)] = stored;
        }
    }
    cells.m_emptyCount
        = static_cast<std::size_t>(std::count(values.begin(), values.end(), emptyMark));
    // Kept indices are re-based to the new row width. Going from 3 to 2 towns, old index 4 (row 1,
    // column 1) becomes 1 · 2 + 1 = 3.
    for (const auto& [at, text] : m_kept) {
        const auto townCountHere = static_cast<std::size_t>(m_townCount);
        const auto from = static_cast<int>(at / townCountHere);
        const auto to = static_cast<int>(at % townCountHere);
        if (from < kept && to < kept)
            cells.m_kept.emplace(cells.index(from, to), text);
    }
    return cells;
}

// foundEmptyCells is only ever set, never cleared, so a caller can gather it across several reads.
TDynamicMasNN TableCells::matrix(bool& foundEmptyCells) const
{
    // The towns alone: a search computes what it reads, or asks for every distance.
    if (isComputed())
        return TDynamicMasNN(m_rule, m_points);
    // With no marks the matrix shares the vector; either side copies it before writing.
    if (m_kept.empty() && m_emptyCount == 0)
        return TDynamicMasNN(m_townCount, m_values);

    // The first bad text row by row, as a reading cell by cell would meet it.
    std::optional<std::size_t> firstBad;
    bool blankKept = false;
    std::vector<std::pair<std::size_t, std::int32_t>> parsed;
    parsed.reserve(m_kept.size());
    // Every kept text is tried, and the smallest failing index wins, whatever order m_kept yields
    // them in.
    for (const auto& [at, text] : m_kept) {
        try {
            const std::optional<std::int32_t> value = ParseCellText(text);
            // Blanks only are an empty cell to a search too.
            blankKept = blankKept || !value;
            parsed.emplace_back(at, value.value_or(0));
        } catch (const InvalidCellError&) {
            if (!firstBad || at < *firstBad)
                firstBad = at;
        }
    }
    const auto townCount = static_cast<std::size_t>(m_townCount);
    if (firstBad) {
        // The index becomes towns numbered from 1. With 4 towns, index 6 gives from 2, to 3.
        throw InvalidCellError(m_kept.at(*firstBad), static_cast<int>(*firstBad / townCount) + 1,
            static_cast<int>(*firstBad % townCount) + 1);
    }

    auto distances = std::make_shared<std::vector<std::int32_t>>(*m_values);
    // Empty cells read as distance 0.
    std::replace(distances->begin(), distances->end(), emptyMark, 0);
    for (const auto& [at, value] : parsed)
        (*distances)[at] = value;
    foundEmptyCells = foundEmptyCells || m_emptyCount > 0 || blankKept;
    return TDynamicMasNN(m_townCount, std::move(distances));
}

// Two tables are equal when they hold the same contents. The fast path needs the same vector and
// equal kept texts. Otherwise cells are compared one by one, and texts only where a cell holds no
// plain value, so an empty cell and a kept one differ, as do two different kept texts.
bool operator==(const TableCells& a, const TableCells& b)
{
    if (a.m_townCount != b.m_townCount)
        return false;
    if (a.m_values && a.m_values == b.m_values && a.m_kept == b.m_kept)
        return true;
    for (int from = 0; from < a.m_townCount; ++from)
        for (int to = 0; to < a.m_townCount; ++to)
            if (a.plainValue(from, to) != b.plainValue(from, to)
                || (!a.plainValue(from, to) && a.text(from, to) != b.text(from, to)))
                return false;
    return true;
}

} // namespace UZadacha
