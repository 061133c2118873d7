#pragma once

// Distance tables and tours as files: TSPLIB95 and CSV. Plain functions from bytes to a table
// and back, shared by the windows, the command line and the fuzz targets.

#include "core/Coordinates.h"
#include "core/SolverErrors.h"
#include "core/TableCells.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace UZadacha {

// A table as a file holds it.
struct TownTable {
    std::string name; // TSPLIB NAME, may be empty
    std::vector<std::string> townNames; // UTF-8, one per town
    // townCount * townCount texts, row = from, column = to, diagonal included; a table read
    // from coordinates computes them from its towns.
    TableCells cells;
    // Empty, or one per town: where it lies, x across and y up. A GEO file's towns are given
    // as longitude and latitude in degrees, so its map has north at the top.
    std::vector<TownPoint> coordinates;
    // Not Explicit: the cells are the coordinates' distances by this rule.
    EdgeWeightType weightType = EdgeWeightType::Explicit;

    int townCount() const { return static_cast<int>(townNames.size()); }
    // Zero-based.
    std::string cell(int from, int to) const { return cells.text(from, to); }

    friend bool operator==(const TownTable&, const TownTable&) = default;
};

// The most towns a table of typed or explicit distances may have, in a file, the town list and
// the window: its cells are kept, n * n of them.
constexpr int maxTableTowns = 20000;
// The most towns a table read from coordinates may have (a file, the map, random points): it
// keeps only its points and computes a distance when asked.
constexpr int maxCoordinateTowns = 100000;

enum class TableFileProblem {
    ExpectedInteger, // found: the text
    ExpectedNumber, // a coordinate; found: the text
    UnknownLine, // a line that is neither "KEY : value" nor a known section; found: the line
    UnsupportedType, // TYPE other than TSP / ATSP (TOUR for tours); found: the type
    UnsupportedEdgeWeightType, // found: the type
    UnsupportedEdgeWeightFormat, // found: the format
    MissingKeyword, // found: the keyword (DIMENSION, EDGE_WEIGHT_TYPE, EDGE_WEIGHT_FORMAT)
    MissingSection, // found: the section's name
    BadDimension, // DIMENSION below 1; found: its text
    TooManyTowns, // found: the town count as text; number: the limit it passes
    TooFewNumbers, // the data ended early; number: how many the section needs
    TooManyNumbers, // found: the first number past the end of the section
    BadTownNumber, // a town number outside 1 ... DIMENSION; found: the text
    RepeatedTown, // a town given twice in a section or a tour; found: its number
    DistanceTooLarge, // coordinates whose distance leaves the 32-bit range; found: the towns
    EmptyFile,
    UnclosedQuote, // CSV: the line where the quoted field opens
    TextAfterQuote, // CSV: text between a closing quote and the separator; found: the field
    WrongCellCount, // CSV: a row's cell count differs from the header's; number: the expected
    WrongRowCount, // CSV: rows and columns differ; number: the expected row count
    NameMismatch, // CSV: a row's name differs from its column's; found: the row's name
    NotAnInteger, // writing TSPLIB: a cell that is not an integer; row, column, found: its text
    WrongTourLength, // a tour whose length differs from DIMENSION; number: DIMENSION
    NotText, // control bytes that no text holds: a program, an image, an archive
    AmbiguousLayout, // CSV: a first row that starts with a number and holds a text; found: it
};

// A file that cannot be read or a table that cannot be written in the chosen format.
class TableFileError : public SolverError {
public:
    TableFileError(
        TableFileProblem problem, int line, std::string found = {}, long long number = 0);

    TableFileProblem problem() const { return m_problem; }
    // 1-based; 0 when no line applies.
    int line() const { return m_line; }
    const std::string& found() const { return m_found; }
    long long number() const { return m_number; }
    // The cell of a NotAnInteger problem, 1-based.
    int row() const { return m_row; }
    int column() const { return m_column; }

    static TableFileError badCell(int row, int column, std::string text);

private:
    TableFileProblem m_problem;
    int m_line;
    std::string m_found;
    long long m_number;
    int m_row = 0;
    int m_column = 0;
};

// TSPLIB95 TSP / ATSP: explicit weights in any of the nine matrix formats, or coordinates with
// EUC_2D, CEIL_2D, MAN_2D, MAX_2D, ATT or GEO distances. Towns are named "1" ... "n".
TownTable ReadTsplib(std::string_view bytes);
// "EUC_2D", "GEO", ...
std::string_view EdgeWeightTypeName(EdgeWeightType type);
// The distance between two towns as TSPLIB95 computes and rounds it (GEO: x latitude, y
// longitude, in degrees and minutes). Not an integer range check: see CoordinateDistanceCells.
double CoordinateDistance(EdgeWeightType type, const TownPoint& a, const TownPoint& b);
// The cells of a table of these towns (as a table keeps them: GEO in degrees), computed from
// them when asked, "0" on the diagonal; throws TableFileError DistanceTooLarge for a distance
// past the 32-bit range.
TableCells CoordinateDistanceCells(EdgeWeightType type, const std::vector<TownPoint>& points);

// A table whose distances follow from its coordinates is written as those coordinates
// (NODE_COORD_SECTION under its EDGE_WEIGHT_TYPE), so it reopens as the same map. Any other is
// an explicit FULL_MATRIX file; TYPE TSP when the table is symmetric. Empty cells count as 0, as
// in the searches; throws TableFileError NotAnInteger naming the first other cell that is not an
// integer, or TooManyTowns for an explicit one past maxTableTowns.
std::string WriteTsplib(const TownTable& table, std::string_view name);

// Throws TableFileError NotText when the bytes hold control characters that no text has.
// Every reader calls it first.
void CheckTextBytes(std::string_view bytes);

// RFC 4180 text with ';', ',' or TAB between cells, in one of two layouts. With names: a header
// row of town names whose first cell (the corner) is empty or a text other than a number, then
// one row per town: its name and its distances. A plain matrix: the first cell is a number, and
// the file is n rows of n distances; its towns are named "1" ... "n". A leading byte-order mark
// is dropped. Cells are kept as text.
TownTable ReadCsv(std::string_view utf8Text);
// Where the cell of towns `from` and `to` (from 1) of a CSV text lies: the line its text starts
// on and its field's number in the row (with names, the town's name being the first); zeros when
// the text has no such cell.
struct FilePlace {
    int line = 0;
    int column = 0;
};
FilePlace CsvCellPlace(std::string_view utf8Text, int from, int to);
// UTF-8 with a byte-order mark, ';' between cells, CR LF after each row. A table past
// maxTableTowns throws TableFileError TooManyTowns: its every cell would be written.
std::string WriteCsv(const TownTable& table);

// A TSPLIB tour: town numbers 1 ... n, each once.
std::vector<std::int32_t> ReadTsplibTour(std::string_view bytes);
// `comment`, when given, is the COMMENT line: the window writes the tour's length there.
std::string WriteTsplibTour(
    std::string_view name, std::span<const std::int32_t> tour, std::string_view comment = {});

} // namespace UZadacha
