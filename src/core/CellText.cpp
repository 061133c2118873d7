/*
 * Turns the cell texts of a distance table into 32-bit integers. ParseCellText is lenient: it
 * accepts blanks, a '+' and leading zeros, and it throws on bad text. CanonicalCellValue accepts
 * only the plain decimal form and returns nothing instead of throwing. ReadDistanceMatrix walks a
 * DistanceGrid with the lenient parser, adds the cell's place to any error, and reports empty
 * cells to the grid once.
 */
#include "CellText.h"

#include "SolverErrors.h"
#include "TableCells.h"

#include <limits>

namespace UZadacha {

namespace {
    bool isBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace

std::optional<std::int32_t> ParseCellText(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;

    const std::string_view number = text.substr(begin, end - begin);
    std::size_t position = 0;
    bool negative = false;
    if (number[0] == '+' || number[0] == '-') {
        negative = number[0] == '-';
        position = 1;
    }
    // A lone sign, such as "-" or " + ", is an error rather than an empty cell.
    if (position == number.size())
        throw InvalidCellError(std::string(text));

    // Accumulate the magnitude in 64 bits; past the 32-bit range it is refused at once, so no
    // length of digits can overflow.
    constexpr std::int64_t limit = std::int64_t { std::numeric_limits<std::int32_t>::max() } + 1;
    std::int64_t magnitude = 0;
    for (; position < number.size(); ++position) {
        const char c = number[position];
        if (c < '0' || c > '9')
            throw InvalidCellError(std::string(text));
        magnitude = magnitude * 10 + (c - '0');
        // The limit is the maximum plus one, so that "-2147483648" passes here; its positive form
        // is refused by the check after the loop.
        if (magnitude > limit)
            throw InvalidCellError(std::string(text));
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        throw InvalidCellError(std::string(text));
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> CanonicalCellValue(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Ten digits at most keeps the magnitude far inside 64 bits. "007", "-0", "+5" and "" all give
    // nothing.
    if (digits.empty() || digits.size() > 10
        || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

TDynamicMasNN ReadDistanceMatrix(const DistanceGrid& grid)
{
    // A grid that has TableCells skips the parsing of texts entirely and learns about empty cells
    // from the matrix call.
    if (const TableCells* cells = grid.cells()) {
        bool foundEmptyCells = false;
        TDynamicMasNN distances = cells->matrix(foundEmptyCells);
        if (foundEmptyCells)
            grid.emptyCellsReplaced();
        return distances;
    }
    const int townCount = grid.townCount();
    TDynamicMasNN distances(townCount);
    bool sawEmptyCell = false;
    for (int from = 0; from < townCount; ++from) {
        for (int to = 0; to < townCount; ++to) {
            std::optional<std::int32_t> value;
            try {
                // The grid's cells are numbered from one and the matrix from zero, so the place in
                // an error is the one-based grid position.
                value = ParseCellText(grid.cellText(from + 1, to + 1));
            } catch (const InvalidCellError& error) {
                // Rethrown with the row and column of the cell, keeping the cell's text.
                throw InvalidCellError(error.cellText(), from + 1, to + 1);
            }
            if (value)
                distances.at(from, to) = *value;
            else
                sawEmptyCell = true;
        }
    }
    if (sawEmptyCell)
        grid.emptyCellsReplaced();
    return distances;
}

} // namespace UZadacha
