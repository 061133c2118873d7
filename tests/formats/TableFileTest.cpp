/*
 * Checks the table file formats: reading TSPLIB problem and tour files, writing them back, and
 * reading and writing CSV tables. Each of these fills or reads a TownTable of town names, cell
 * texts and optional coordinates. Most tests are tables of cases run through a parameterised test.
 * Helpers build small files in memory, read published files from the test data folder, and turn a
 * table back into cell texts or distances. Refused input throws TableFileError, whose problem,
 * line and found text the cases pin. Size limits, round trips and the lengths of known optimal
 * tours close the file.
 */
#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using UZadacha::TableFileError;
using UZadacha::TableFileProblem;
using UZadacha::TownTable;
using Cells = std::vector<std::vector<std::string>>;

// Reads a file from the tsplib folder under KOMMI_TEST_DATA_DIR as raw bytes, with line endings as
// stored. A missing file marks the test failed but still returns an empty string.
std::string dataFile(const std::string& name)
{
    std::ifstream file(std::string(KOMMI_TEST_DATA_DIR) + "/tsplib/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Copies every cell text into nested vectors, so a whole table compares with one EXPECT_EQ and
// prints on failure.
Cells cellsOf(const TownTable& table)
{
    Cells cells(static_cast<std::size_t>(table.townCount()));
    for (int from = 0; from < table.townCount(); ++from) {
        for (int to = 0; to < table.townCount(); ++to)
            cells[static_cast<std::size_t>(from)].push_back(table.cell(from, to));
    }
    return cells;
}

// Compares each cell below the diagonal with its mirror cell; only the texts count, so 7 and 07
// would differ.
bool isSymmetric(const TownTable& table)
{
    for (int from = 0; from < table.townCount(); ++from) {
        for (int to = 0; to < from; ++to) {
            if (table.cell(from, to) != table.cell(to, from))
                return false;
        }
    }
    return true;
}

// Parses every cell and dereferences the result, so every cell must hold an integer and none may
// be blank.
UZadacha::TDynamicMasNN distancesOf(const TownTable& table)
{
    UZadacha::TDynamicMasNN distances(table.townCount());
    for (int from = 0; from < table.townCount(); ++from) {
        for (int to = 0; to < table.townCount(); ++to)
            distances.at(from, to) = *UZadacha::ParseCellText(table.cell(from, to));
    }
    return distances;
}

// Wraps the weights in a four-town EXPLICIT header of the given format, followed by EOF.
std::string explicitFile(const std::string& format, const std::string& weights)
{
    return "NAME : four\nTYPE : TSP\nDIMENSION : 4\nEDGE_WEIGHT_TYPE : EXPLICIT\n"
           "EDGE_WEIGHT_FORMAT : "
        + format + "\nEDGE_WEIGHT_SECTION\n" + weights + "\nEOF\n";
}

// Four towns; the cell from a to b holds "ab" (towns from 1), the diagonal 9a in the formats
// that give it, so each number's place is checked.
const Cells withDiagonal = { { "91", "12", "13", "14" }, { "12", "92", "23", "24" },
    { "13", "23", "93", "34" }, { "14", "24", "34", "94" } };
// Formats without a diagonal leave it as 0; the other cells are the same as in withDiagonal.
const Cells zeroDiagonal = { { "0", "12", "13", "14" }, { "12", "0", "23", "24" },
    { "13", "23", "0", "34" }, { "14", "24", "34", "0" } };

struct FormatCase {
    const char* name;
    std::string format;
    std::string weights; // line breaks fall anywhere: they carry no meaning
    Cells cells;
};

// Each triangle format is fed its numbers in its own order, and they must land in the same
// symmetric cells. UPPER_ROW gives the cells right of the diagonal row by row: 12 13 14, then 23
// 24, then 34. UPPER_COL gives the cells above it column by column: 12, then 13 23, then 14 24 34.
// The full matrix breaks its lines mid-row, and "+12" and "013" must be stored as 12 and 13.
const FormatCase formatCases[] = {
    { "full_matrix_asymmetric", "FULL_MATRIX", "0 12 13\n 14 21 0 23 24 31 32\n0 34 41 42 43 0",
        { { "0", "12", "13", "14" }, { "21", "0", "23", "24" }, { "31", "32", "0", "34" },
            { "41", "42", "43", "0" } } },
    { "upper_row", "UPPER_ROW", "12 13 14\n23 24\n34", zeroDiagonal },
    { "lower_row", "LOWER_ROW", "12\n13 23\n14 24 34", zeroDiagonal },
    { "upper_diag_row", "UPPER_DIAG_ROW", "91 12 13 14 92 23\n24 93 34 94", withDiagonal },
    { "lower_diag_row", "LOWER_DIAG_ROW", "91\n12 92\n13 23 93\n14 24 34 94", withDiagonal },
    { "upper_col", "UPPER_COL", "12\n13 23\n14 24 34", zeroDiagonal },
    { "lower_col", "LOWER_COL", "12 13 14\n23 24\n34", zeroDiagonal },
    { "upper_diag_col", "UPPER_DIAG_COL", "91\n12 92\n13 23 93\n14 24 34 94", withDiagonal },
    { "lower_diag_col", "LOWER_DIAG_COL", "91 12 13 14\n92 23 24\n93 34\n94", withDiagonal },
    { "one_number_per_line", "UPPER_ROW", "12\n13\n14\n23\n24\n34", zeroDiagonal },
    { "signs_and_zeros_normalised", "UPPER_ROW", "+12 013 14 23 24 34", zeroDiagonal },
};

class TsplibFormat : public testing::TestWithParam<FormatCase> { };

TEST_P(TsplibFormat, PutsEachNumberInItsCell)
{
    const FormatCase& c = GetParam();
    const TownTable table = UZadacha::ReadTsplib(explicitFile(c.format, c.weights));
    EXPECT_EQ(table.name, "four");
    // With no names in the file, towns are named by their numbers, counting from one.
    EXPECT_EQ(table.townNames, (std::vector<std::string> { "1", "2", "3", "4" }));
    EXPECT_EQ(cellsOf(table), c.cells);
    // Without display data, an EXPLICIT file keeps no points.
    EXPECT_TRUE(table.coordinates.empty());
}

INSTANTIATE_TEST_SUITE_P(MatrixFormats, TsplibFormat, testing::ValuesIn(formatCases),
    [](const testing::TestParamInfo<FormatCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

struct CoordinateCase {
    const char* name;
    std::string weightType;
    std::string points; // "id x y" lines
    Cells cells;
};

const CoordinateCase coordinateCases[] = {
    { "euc_2d_rounds_to_nearest", "EUC_2D", "1 0 0\n2 3 4\n3 1.5 2",
        { { "0", "5", "3" }, { "5", "0", "3" }, { "3", "3", "0" } } },
    { "ceil_2d_rounds_up", "CEIL_2D", "1 0 0\n2 1 1\n3 3 4",
        { { "0", "2", "5" }, { "2", "0", "4" }, { "5", "4", "0" } } },
    { "man_2d", "MAN_2D", "1 0 0\n2 1.2 2.4\n3 -1 1",
        { { "0", "4", "2" }, { "4", "0", "4" }, { "2", "4", "0" } } },
    { "max_2d", "MAX_2D", "1 0 0\n2 1.4 2.6\n3 -5 1",
        { { "0", "3", "5" }, { "3", "0", "6" }, { "5", "6", "0" } } },
    { "att_pseudo_euclidean_rounds_up", "ATT", "1 0 0\n2 10 0\n3 30 40",
        { { "0", "4", "16" }, { "4", "0", "15" }, { "16", "15", "0" } } },
    // 1.7 is one degree and 42 minutes (2.1667 degrees), not 2 degrees less 18 minutes.
    { "geo_degrees_by_truncation", "GEO", "1 0 0\n2 0 1\n3 0 1.7",
        { { "0", "112", "242" }, { "112", "0", "130" }, { "242", "130", "0" } } },
    { "towns_in_any_order", "EUC_2D", "3 1.5 2\n1 0 0\n2 3 4",
        { { "0", "5", "3" }, { "5", "0", "3" }, { "3", "3", "0" } } },
};

class TsplibCoordinates : public testing::TestWithParam<CoordinateCase> { };

TEST_P(TsplibCoordinates, MeasureWithTheTypesFunction)
{
    const CoordinateCase& c = GetParam();
    const TownTable table = UZadacha::ReadTsplib("NAME: three\nTYPE: TSP\nDIMENSION: 3\n"
                                                 "EDGE_WEIGHT_TYPE: "
        + c.weightType + "\nNODE_COORD_SECTION\n" + c.points + "\nEOF\n");
    EXPECT_EQ(cellsOf(table), c.cells);
    ASSERT_EQ(table.coordinates.size(), 3u);
    EXPECT_EQ(UZadacha::EdgeWeightTypeName(table.weightType), c.weightType);
    // The cells are recomputed from the points by the table's own rule and must equal what was
    // read.
    EXPECT_EQ(UZadacha::CoordinateDistanceCells(table.weightType, table.coordinates), table.cells);

    // Written back, the table is its coordinates under its own rule, and reads as itself.
    const std::string text = UZadacha::WriteTsplib(table, "three");
    EXPECT_NE(text.find("EDGE_WEIGHT_TYPE : " + c.weightType + "\nNODE_COORD_SECTION\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("EDGE_WEIGHT_SECTION"), std::string::npos) << text;
    TownTable back = UZadacha::ReadTsplib(text);
    // The names are made equal, so the name cannot cause a mismatch in the comparison.
    back.name = table.name;
    EXPECT_EQ(back, table);
}

INSTANTIATE_TEST_SUITE_P(DistanceFunctions, TsplibCoordinates, testing::ValuesIn(coordinateCases),
    [](const testing::TestParamInfo<CoordinateCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TsplibHeader, AcceptsBlanksAroundTheColonAndNoEof)
{
    // All of these must read: colons with or without blanks around them, CRLF line ends, a colon
    // inside a COMMENT value, an unused CAPACITY keyword, and a section that runs to the end of
    // the text with no EOF.
    const TownTable table = UZadacha::ReadTsplib("NAME:x\r\nTYPE :ATSP\r\nDIMENSION  :  2\r\n"
                                                 "COMMENT : a: b\r\nCAPACITY : 5\r\n"
                                                 "EDGE_WEIGHT_TYPE:EXPLICIT\r\n"
                                                 "EDGE_WEIGHT_FORMAT: FULL_MATRIX\r\n"
                                                 "EDGE_WEIGHT_SECTION\r\n0 1\r\n2 0\r\n");
    EXPECT_EQ(table.name, "x");
    EXPECT_EQ(cellsOf(table), (Cells { { "0", "1" }, { "2", "0" } }));
}

TEST(TsplibHeader, KeepsDisplayDataOfAnExplicitFile)
{
    // Display points are placed by town number, so the line for town 2, which comes first, still
    // fills index 1; 1e2 reads as 100.
    const TownTable table
        = UZadacha::ReadTsplib("DIMENSION: 2\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                               "EDGE_WEIGHT_FORMAT: UPPER_ROW\nDISPLAY_DATA_TYPE: TWOD_DISPLAY\n"
                               "EDGE_WEIGHT_SECTION\n7\nDISPLAY_DATA_SECTION\n2 3.5 -4\n1 1e2 0\n");
    ASSERT_EQ(table.coordinates.size(), 2u);
    EXPECT_EQ(table.coordinates[0], (UZadacha::TownPoint { 100, 0 }));
    EXPECT_EQ(table.coordinates[1], (UZadacha::TownPoint { 3.5, -4 }));
    EXPECT_EQ(cellsOf(table), (Cells { { "0", "7" }, { "7", "0" } }));
}

TEST(TsplibHeader, OneTownNeedsNoNumbersInATriangle)
{
    // One town has no cells off the diagonal, so an empty section is complete and the single cell
    // is 0.
    const TownTable table = UZadacha::ReadTsplib("DIMENSION: 1\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                                                 "EDGE_WEIGHT_FORMAT: UPPER_ROW\n"
                                                 "EDGE_WEIGHT_SECTION\nEOF\n");
    EXPECT_EQ(cellsOf(table), (Cells { { "0" } }));
}

// line counts from one, and 0 where the problem belongs to no single line; found is the text
// quoted, empty when none is.
struct ErrorCase {
    const char* name;
    std::string text;
    TableFileProblem problem;
    int line;
    std::string found;
};

const std::string explicitHeader = "NAME: e\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                                   "EDGE_WEIGHT_FORMAT: UPPER_ROW\n";

// The first bytes of a program, NULs and all.
const std::string programStart = [] {
    std::string bytes = "\x7F"
                        "ELF\x02\x01\x01";
    bytes.append(3, '\0');
    return bytes;
}();

// A section that is short is reported on the line where it stops, which is 8 here, whether a
// keyword, EOF or the end of the text stops it. An extra number is reported on its own line, with
// its text. DIMENSION 20001 and a twelve-digit value are both refused as too many towns, not as a
// bad integer. TYPE is judged by its first word, so TSPX is refused and its whole value is quoted.
// A coordinate whose distance overflows names the pair "1-2" and no line.
const ErrorCase errorCases[] = {
    // The start of a program: said to be no text, its bytes not quoted.
    { "binary", programStart, TableFileProblem::NotText, 0, "" },
    { "control_byte_in_a_header", "NAME: a\x01b\nTYPE: TSP\n", TableFileProblem::NotText, 0, "" },
    { "not_an_integer", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2\nabc\n",
        TableFileProblem::ExpectedInteger, 8, "abc" },
    { "keyword_cuts_the_section_short",
        explicitHeader + "EDGE_WEIGHT_SECTION\n1 2\nDISPLAY_DATA_SECTION\n",
        TableFileProblem::TooFewNumbers, 8, "" },
    { "decimal_weight", explicitHeader + "EDGE_WEIGHT_SECTION\n1\n2 1.5\n",
        TableFileProblem::ExpectedInteger, 8, "1.5" },
    { "weight_past_32_bits", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2 99999999999\n",
        TableFileProblem::ExpectedInteger, 7, "99999999999" },
    { "too_few_numbers_at_eof", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2\nEOF\n",
        TableFileProblem::TooFewNumbers, 8, "" },
    { "too_few_numbers_at_end", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2\n",
        TableFileProblem::TooFewNumbers, 8, "" },
    { "too_many_numbers_on_the_line", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2 3 4\n",
        TableFileProblem::TooManyNumbers, 7, "4" },
    { "too_many_numbers_below", explicitHeader + "EDGE_WEIGHT_SECTION\n1 2 3\n4\n",
        TableFileProblem::TooManyNumbers, 8, "4" },
    { "missing_dimension", "TYPE: TSP\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n",
        TableFileProblem::MissingKeyword, 3, "DIMENSION" },
    { "missing_dimension_no_section", "TYPE: TSP\nEOF\n", TableFileProblem::MissingKeyword, 0,
        "DIMENSION" },
    { "dimension_not_a_number", "DIMENSION: many\n", TableFileProblem::ExpectedInteger, 1, "many" },
    { "dimension_zero", "DIMENSION: 0\n", TableFileProblem::BadDimension, 1, "0" },
    { "dimension_changed", "DIMENSION: 2\nNAME: x\nDIMENSION: 3\n", TableFileProblem::BadDimension,
        3, "3" },
    { "too_many_towns", "NAME: big\nDIMENSION: 20001\n", TableFileProblem::TooManyTowns, 2,
        "20001" },
    { "far_too_many_towns", "DIMENSION: 123456789012\n", TableFileProblem::TooManyTowns, 1,
        "123456789012" },
    { "type_refused", "NAME: x\nTYPE: CVRP\n", TableFileProblem::UnsupportedType, 2, "CVRP" },
    { "type_run_on_into_a_word", "NAME: x\nTYPE: TSPX (note)\n", TableFileProblem::UnsupportedType,
        2, "TSPX (note)" },
    { "keyword_without_colon", "NAME x\nTYPE TSP\n", TableFileProblem::UnknownLine, 1, "NAME x" },
    { "edge_weight_type_refused", "EDGE_WEIGHT_TYPE: EUC_3D\n",
        TableFileProblem::UnsupportedEdgeWeightType, 1, "EUC_3D" },
    { "edge_weight_format_refused", "EDGE_WEIGHT_FORMAT: UPPER_TRIANGLE\n",
        TableFileProblem::UnsupportedEdgeWeightFormat, 1, "UPPER_TRIANGLE" },
    { "missing_edge_weight_format",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EXPLICIT\nEDGE_WEIGHT_SECTION\n1\n",
        TableFileProblem::MissingKeyword, 3, "EDGE_WEIGHT_FORMAT" },
    { "missing_edge_weight_type", "DIMENSION: 2\nEOF\n", TableFileProblem::MissingKeyword, 0,
        "EDGE_WEIGHT_TYPE" },
    { "missing_weights", explicitHeader + "EOF\n", TableFileProblem::MissingSection, 0,
        "EDGE_WEIGHT_SECTION" },
    { "missing_coordinates", "DIMENSION: 2\nEDGE_WEIGHT_TYPE: GEO\n",
        TableFileProblem::MissingSection, 0, "NODE_COORD_SECTION" },
    { "unknown_section", explicitHeader + "FIXED_EDGES_SECTION\n1 2\n-1\n",
        TableFileProblem::UnknownLine, 6, "FIXED_EDGES_SECTION" },
    { "stray_line", "NAME: x\nhello\n", TableFileProblem::UnknownLine, 2, "hello" },
    { "bad_coordinate",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 x 1\n",
        TableFileProblem::ExpectedNumber, 5, "x" },
    { "infinite_coordinate",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 inf 1\n",
        TableFileProblem::ExpectedNumber, 5, "inf" },
    { "town_number_out_of_range",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n3 1 1\n",
        TableFileProblem::BadTownNumber, 5, "3" },
    { "town_given_twice",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n1 1 1\n",
        TableFileProblem::RepeatedTown, 5, "1" },
    { "distance_past_32_bits",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 1e300 0\n",
        TableFileProblem::DistanceTooLarge, 0, "1-2" },
};

class TsplibError : public testing::TestWithParam<ErrorCase> { };

TEST_P(TsplibError, NamesTheProblemAndTheLine)
{
    const ErrorCase& c = GetParam();
    try {
        UZadacha::ReadTsplib(c.text);
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), c.problem) << error.what();
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.found(), c.found) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, TsplibError, testing::ValuesIn(errorCases),
    [](const testing::TestParamInfo<ErrorCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TsplibShortSection, SaysHowManyNumbersItNeeds)
{
    try {
        UZadacha::ReadTsplib(explicitHeader + "EDGE_WEIGHT_SECTION\n1 2\n");
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        // Three towns in UPPER_ROW need three numbers, and number() carries that count.
        EXPECT_EQ(error.number(), 3);
    }
}

// Builds a table from names and a full grid of texts, stored as typed, with no points.
TownTable tableOf(std::vector<std::string> names, const Cells& cells)
{
    TownTable table;
    table.townNames = std::move(names);
    table.cells = UZadacha::TableCells(table.townCount());
    for (int from = 0; from < table.townCount(); ++from)
        for (int to = 0; to < table.townCount(); ++to)
            table.cells.setText(
                from, to, cells[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)]);
    return table;
}

TEST(TsplibWrite, ReadsBackAsTheSameDistancesAndCoordinates)
{
    // The blank cell is written as 0 and " 7 " as 7, while the 9999 diagonal and INT_MAX survive
    // as they are. The points include a tiny and a large value, which must read back exactly.
    TownTable table = tableOf({ "A", "B", "C" },
        { { "", " 7 ", "-3" }, { "7", "9999", "2147483647" }, { "-3", "2147483647", "0" } });
    table.coordinates = { { 0.1, -2 }, { 1e-300, 3.5 }, { 123456.789, 0 } };
    const std::string text = UZadacha::WriteTsplib(table, "my\ntable ");
    // The line break in the name becomes a blank and the trailing blank is dropped, so the name
    // fits on its NAME line.
    EXPECT_NE(text.find("NAME : my table\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TYPE : TSP\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DISPLAY_DATA_TYPE : TWOD_DISPLAY\n"), std::string::npos) << text;

    const TownTable back = UZadacha::ReadTsplib(text);
    EXPECT_EQ(back.name, "my table");
    EXPECT_EQ(cellsOf(back),
        (Cells { { "0", "7", "-3" }, { "7", "9999", "2147483647" }, { "-3", "2147483647", "0" } }));
    EXPECT_EQ(back.coordinates, table.coordinates);
    // Coordinates beside explicit distances only draw the towns.
    EXPECT_EQ(back.weightType, UZadacha::EdgeWeightType::Explicit);
}

TEST(TsplibWrite, AsymmetricTableIsAtsp)
{
    // (A, B) is 1 and (B, A) is 2, so the file must be ATSP. With no points, no display data is
    // written, and the diagonal 5 and 6 survives the round trip.
    const TownTable table = tableOf({ "A", "B" }, { { "5", "1" }, { "2", "6" } });
    const std::string text = UZadacha::WriteTsplib(table, "x");
    EXPECT_NE(text.find("TYPE : ATSP\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("DISPLAY_DATA"), std::string::npos) << text;
    EXPECT_EQ(cellsOf(UZadacha::ReadTsplib(text)), cellsOf(table));
}

TEST(TsplibWrite, NamesTheFirstCellThatIsNotAnInteger)
{
    const TownTable table
        = tableOf({ "A", "B", "C" }, { { "0", "1", "2" }, { "1", "0", "1.5" }, { "x", "1", "0" } });
    try {
        UZadacha::WriteTsplib(table, "x");
        FAIL() << "written";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), TableFileProblem::NotAnInteger);
        EXPECT_EQ(error.row(), 2);
        EXPECT_EQ(error.column(), 3);
        EXPECT_EQ(error.found(), "1.5");
    }
}

TEST(TsplibTour, WritesAndReadsBack)
{
    // A tour is written one town per line and closed by -1, and reading back stops there.
    const std::vector<std::int32_t> tour { 3, 1, 4, 2 };
    const std::string text = UZadacha::WriteTsplibTour("t", tour);
    EXPECT_EQ(text, "NAME : t\nTYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n3\n1\n4\n2\n-1\nEOF\n");
    EXPECT_EQ(UZadacha::ReadTsplibTour(text), tour);
}

TEST(TsplibTour, CommentFollowsTheNameAndReadsBack)
{
    const std::vector<std::int32_t> tour { 2, 1, 3 };
    const std::string text = UZadacha::WriteTsplibTour("t", tour, "Length 7542");
    EXPECT_EQ(text,
        "NAME : t\nCOMMENT : Length 7542\nTYPE : TOUR\nDIMENSION : 3\nTOUR_SECTION\n2\n1\n3\n"
        "-1\nEOF\n");
    EXPECT_EQ(UZadacha::ReadTsplibTour(text), tour);
}

// Published files note things after the type, as si175 does: "TSP (M.~Hofmeister)".
struct TypeNoteCase {
    const char* name;
    std::string type;
    bool symmetricFile;
};

const TypeNoteCase typeNoteCases[] = {
    { "tsp_with_a_note", "TSP (M.~Hofmeister)", true },
    { "atsp_with_a_note", "ATSP  (asymmetric)", false },
    { "tsp_with_a_tab_and_a_note", "tsp\tfrom a book", true },
};

class TsplibTypeNote : public testing::TestWithParam<TypeNoteCase> { };

TEST_P(TsplibTypeNote, IsTheTypeItBeginsWith)
{
    const TypeNoteCase& c = GetParam();
    // TSP types get an UPPER_ROW triangle and ATSP gets a full matrix, so the body fits the type.
    // Cell (0, 1) is 1 in both, so one check serves either.
    const std::string body = c.symmetricFile
        ? "EDGE_WEIGHT_FORMAT: UPPER_ROW\nEDGE_WEIGHT_SECTION\n1 2\n3\n"
        : "EDGE_WEIGHT_FORMAT: FULL_MATRIX\nEDGE_WEIGHT_SECTION\n"
          "0 1 2\n4 0 3\n5 6 0\n";
    const TownTable table = UZadacha::ReadTsplib("NAME: n\nTYPE: " + c.type
        + "\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EXPLICIT\n" + body + "EOF\n");
    EXPECT_EQ(table.townCount(), 3);
    EXPECT_EQ(table.cell(0, 1), "1");
}

INSTANTIATE_TEST_SUITE_P(Accepted, TsplibTypeNote, testing::ValuesIn(typeNoteCases),
    [](const testing::TestParamInfo<TypeNoteCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TsplibTour, TypeWithANoteIsATour)
{
    // The note after TOUR is ignored, and the numbers of a tour may share a line.
    EXPECT_EQ(UZadacha::ReadTsplibTour("TYPE : TOUR (optimal)\nTOUR_SECTION\n2 1\n-1\n"),
        (std::vector<std::int32_t> { 2, 1 }));
}

TEST(TsplibGeo, TownsLieWithLongitudeAcrossAndLatitudeUp)
{
    // Latitude then longitude, as DDD.MM: 1.30 is one degree and a half.
    const TownTable table
        = UZadacha::ReadTsplib("DIMENSION: 2\nEDGE_WEIGHT_TYPE: GEO\n"
                               "NODE_COORD_SECTION\n1 40.00 1.30\n2 -10.30 20.00\n");
    ASSERT_EQ(table.coordinates.size(), 2u);
    EXPECT_DOUBLE_EQ(table.coordinates[0].x, 1.5);
    EXPECT_DOUBLE_EQ(table.coordinates[0].y, 40.0);
    EXPECT_DOUBLE_EQ(table.coordinates[1].x, 20.0);
    // The minutes take the sign of the degrees: -10.30 gives -10.5, not -9.5.
    EXPECT_DOUBLE_EQ(table.coordinates[1].y, -10.5);
}

TEST(TsplibTour, EndsAtEofOrTheEndOfTheData)
{
    EXPECT_EQ(UZadacha::ReadTsplibTour("TYPE: TOUR\nTOUR_SECTION\n2 1 3\nEOF\n"),
        (std::vector<std::int32_t> { 2, 1, 3 }));
    // Without -1 or EOF the section ends with the text, and its last line needs no line break.
    EXPECT_EQ(UZadacha::ReadTsplibTour("TOUR_SECTION\n2\n1"), (std::vector<std::int32_t> { 2, 1 }));
}

// A file that names a TYPE must say TOUR. Town numbers must lie from 1 to the count, and with no
// DIMENSION, 5 among three towns is still refused on its own line. A tour shorter than DIMENSION
// is reported on the -1 line, and a tour with no towns on the line of its -1.
const ErrorCase tourErrorCases[] = {
    { "not_a_tour", "TYPE: TSP\nTOUR_SECTION\n1\n", TableFileProblem::UnsupportedType, 1, "TSP" },
    { "no_section", "NAME: x\nEOF\n", TableFileProblem::MissingSection, 0, "TOUR_SECTION" },
    { "not_an_integer", "TOUR_SECTION\n1\ntwo\n", TableFileProblem::ExpectedInteger, 3, "two" },
    { "town_past_dimension", "DIMENSION: 3\nTOUR_SECTION\n1 2 4\n-1\n",
        TableFileProblem::BadTownNumber, 3, "4" },
    { "town_zero", "TOUR_SECTION\n1 0\n-1\n", TableFileProblem::BadTownNumber, 2, "0" },
    { "town_twice", "TOUR_SECTION\n1 2\n2\n-1\n", TableFileProblem::RepeatedTown, 3, "2" },
    { "shorter_than_dimension", "DIMENSION: 3\nTOUR_SECTION\n1 2\n-1\nEOF\n",
        TableFileProblem::WrongTourLength, 4, "" },
    { "gap_without_dimension", "TOUR_SECTION\n1\n5\n2\n-1\n", TableFileProblem::BadTownNumber, 3,
        "5" },
    { "empty", "TOUR_SECTION\n-1\n", TableFileProblem::TooFewNumbers, 2, "" },
};

class TsplibTourError : public testing::TestWithParam<ErrorCase> { };

TEST_P(TsplibTourError, NamesTheProblemAndTheLine)
{
    const ErrorCase& c = GetParam();
    try {
        UZadacha::ReadTsplibTour(c.text);
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), c.problem) << error.what();
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.found(), c.found) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, TsplibTourError, testing::ValuesIn(tourErrorCases),
    [](const testing::TestParamInfo<ErrorCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<std::string> names;
    Cells cells;
};

// The separator comes from the text, so with semicolons a comma inside a name is plain text.
// Quoted fields may hold separators, doubled quotes and line breaks. Cells are kept as typed,
// blanks and all, and empty lines at the end are ignored. A first cell that is a number starts a
// plain matrix, with towns named from 1. A corner such as "-" is not a number, so its header holds
// names. A lone empty quoted field means no towns.
const CsvCase csvCases[] = {
    { "semicolons_crlf", ";A;B\r\nA;0;1\r\nB;2;0\r\n", { "A", "B" },
        { { "0", "1" }, { "2", "0" } } },
    { "commas_lf_no_last_end", ",A,B\nA,0,1\nB,2,0", { "A", "B" }, { { "0", "1" }, { "2", "0" } } },
    { "tabs", "\tA\tB\nA\t0\t1\nB\t2\t0\n", { "A", "B" }, { { "0", "1" }, { "2", "0" } } },
    { "byte_order_mark", "\xEF\xBB\xBF;A\nA;5\n", { "A" }, { { "5" } } },
    { "cells_kept_as_text", ";A;B\nA; x ;\nB;1.5;-0\n", { "A", "B" },
        { { " x ", "" }, { "1.5", "-0" } } },
    { "quoted_names",
        "corner;\"Ростов; центр\";\"say \"\"hi\"\"\"\n"
        "\"Ростов; центр\";0;1\n\"say \"\"hi\"\"\";1;0\n",
        { "Ростов; центр", "say \"hi\"" }, { { "0", "1" }, { "1", "0" } } },
    { "line_break_in_a_name", ";\"two\r\nlines\"\n\"two\r\nlines\";0\n", { "two\r\nlines" },
        { { "0" } } },
    { "comma_inside_a_name_with_semicolons", ";a, b;c\na, b;0;1\nc;1;0\n", { "a, b", "c" },
        { { "0", "1" }, { "1", "0" } } },
    { "empty_lines_at_the_end", ";A\nA;0\n\n\r\n", { "A" }, { { "0" } } },
    { "no_towns", "\"\"\r\n", {}, {} },
    // A first cell that is a number starts a plain matrix: every cell a distance.
    { "plain_matrix", "0;5;7\n5;0;3\n7;2;0\n", { "1", "2", "3" },
        { { "0", "5", "7" }, { "5", "0", "3" }, { "7", "2", "0" } } },
    { "plain_matrix_commas_with_an_empty_cell", "0,1.5\n,0", { "1", "2" },
        { { "0", "1.5" }, { "", "0" } } },
    { "plain_single_town", " 0 \r\n", { "1" }, { { " 0 " } } },
    { "corner_that_is_no_number", "-;1;2\n1;0;4\n2;4;0\n", { "1", "2" },
        { { "0", "4" }, { "4", "0" } } },
};

class CsvRead : public testing::TestWithParam<CsvCase> { };

TEST_P(CsvRead, KeepsNamesAndCells)
{
    const CsvCase& c = GetParam();
    const TownTable table = UZadacha::ReadCsv(c.text);
    EXPECT_EQ(table.townNames, c.names);
    EXPECT_EQ(cellsOf(table), c.cells);
}

INSTANTIATE_TEST_SUITE_P(Tables, CsvRead, testing::ValuesIn(csvCases),
    [](const testing::TestParamInfo<CsvCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

const ErrorCase csvErrorCases[] = {
    { "empty", "", TableFileProblem::EmptyFile, 0, "" },
    { "only_a_mark", "\xEF\xBB\xBF\r\n", TableFileProblem::EmptyFile, 0, "" },
    { "short_row", ";A;B\nA;0;1\nB;2\n", TableFileProblem::WrongCellCount, 3, "2" },
    { "long_row", ";A;B\nA;0;1;7\nB;2;0\n", TableFileProblem::WrongCellCount, 2, "4" },
    { "missing_row", ";A;B\nA;0;1\n", TableFileProblem::WrongRowCount, 2, "" },
    { "extra_row", ";A\nA;0\nB;1\n", TableFileProblem::WrongRowCount, 3, "" },
    { "row_name_differs", ";A;B\nA;0;1\nC;2;0\n", TableFileProblem::NameMismatch, 3, "C" },
    { "row_name_differs_in_case", ";A\na;0\n", TableFileProblem::NameMismatch, 2, "a" },
    { "unclosed_quote", ";A;B\nA;0;1\n\"B;2;0\n", TableFileProblem::UnclosedQuote, 3, "" },
    { "text_after_quote", ";\"A\"x\n", TableFileProblem::TextAfterQuote, 1, "A" },
    { "line_counted_inside_quotes", ";\"A\nB\"\n\"A\nB\";0\nC;1\n", TableFileProblem::WrongRowCount,
        5, "" },
    { "plain_short_row", "0;5;7\n5;0;3\n7;2\n", TableFileProblem::WrongCellCount, 3, "2" },
    { "plain_long_row", "0;5\n5;0;3\n", TableFileProblem::WrongCellCount, 2, "3" },
    { "plain_missing_row", "0;5;7\n5;0;3\n", TableFileProblem::WrongRowCount, 2, "" },
    { "plain_extra_row", "0;5\n5;0\n1;1\n", TableFileProblem::WrongRowCount, 3, "" },
    { "number_corner_with_names", "0;A;B\nA;0;1\nB;1;0\n", TableFileProblem::AmbiguousLayout, 1,
        "A" },
    { "binary", programStart, TableFileProblem::NotText, 0, "" },
};

class CsvError : public testing::TestWithParam<ErrorCase> { };

TEST_P(CsvError, NamesTheProblemAndTheLine)
{
    const ErrorCase& c = GetParam();
    try {
        UZadacha::ReadCsv(c.text);
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), c.problem) << error.what();
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.found(), c.found) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, CsvError, testing::ValuesIn(csvErrorCases),
    [](const testing::TestParamInfo<ErrorCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// from and to count from one; a line and column of 0 mean that no such cell exists.
struct CsvPlaceCase {
    const char* name;
    std::string text;
    int from;
    int to;
    int line;
    int column;
};

const CsvPlaceCase csvPlaceCases[] = {
    { "second_row_third_cell", ";A;B;C\nA;0;1;2\nB;1;0;x9\nC;2;3;0\n", 2, 3, 3, 4 },
    { "after_a_mark_with_crlf", "\xEF\xBB\xBF;A;B\r\nA;0;z\r\nB;1;0\r\n", 1, 2, 2, 3 },
    // A name over two lines moves the rows after it down a line, and its own cells too.
    { "after_a_name_over_two_lines", ";\"A\nA\";B\n\"A\nA\";0;1\nB;q;0\n", 2, 1, 5, 2 },
    { "cell_after_a_quoted_break", ";A;B\nA;\"1\n2\";7\nB;1;0\n", 1, 2, 3, 3 },
    { "no_such_row", ";A\nA;0\n", 2, 1, 0, 0 },
    { "no_such_column", ";A\nA;0\n", 1, 2, 0, 0 },
    { "plain_matrix_has_no_names", "0;1;2\n1;0;x\n2;3;0\n", 2, 3, 2, 3 },
};

class CsvPlace : public testing::TestWithParam<CsvPlaceCase> { };

TEST_P(CsvPlace, NamesTheLineAndTheColumnOfACell)
{
    const CsvPlaceCase& c = GetParam();
    const UZadacha::FilePlace place = UZadacha::CsvCellPlace(c.text, c.from, c.to);
    EXPECT_EQ(place.line, c.line);
    EXPECT_EQ(place.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvPlace, testing::ValuesIn(csvPlaceCases),
    [](const testing::TestParamInfo<CsvPlaceCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// A published matrix written as numbers alone reads back as the same distances, every town kept.
TEST(CsvRead, APlainMatrixOfAPublishedTableKeepsEveryTown)
{
    const TownTable published = UZadacha::ReadTsplib(dataFile("burma14.tsp"));
    std::string plain;
    for (int from = 0; from < published.townCount(); ++from) {
        for (int to = 0; to < published.townCount(); ++to) {
            // Cells are joined by semicolons with no header row, so the first cell, a number,
            // makes ReadCsv take the text as a plain matrix.
            if (to > 0)
                plain += ';';
            plain += published.cell(from, to);
        }
        plain += "\n";
    }
    const TownTable table = UZadacha::ReadCsv(plain);
    EXPECT_EQ(table.townCount(), 14);
    EXPECT_EQ(table.townNames.front(), "1");
    EXPECT_EQ(cellsOf(table), cellsOf(published));
}

TEST(CsvLimits, RefusesMoreThanTheLargestTable)
{
    std::string header;
    // One name more than maxTableTowns, so the header line alone is refused: found gives the count
    // and number() gives the limit.
    for (int town = 0; town <= UZadacha::maxTableTowns; ++town)
        header.append(";").append(std::to_string(town));
    try {
        UZadacha::ReadCsv(header + "\n");
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), TableFileProblem::TooManyTowns);
        EXPECT_EQ(error.found(), std::to_string(UZadacha::maxTableTowns + 1));
        EXPECT_EQ(error.number(), UZadacha::maxTableTowns);
    }
}

// A TSPLIB file of `townCount` towns on a grid, by `rule`.
std::string coordinateFile(int townCount, const std::string& rule)
{
    std::string text = "NAME : grid\nTYPE : TSP\nDIMENSION : " + std::to_string(townCount)
        + "\nEDGE_WEIGHT_TYPE : " + rule + "\nNODE_COORD_SECTION\n";
    // Towns lie a thousand to a row, 3 apart across and 4 apart up: index t sits at (t % 1000 * 3,
    // t / 1000 * 4).
    for (int town = 0; town < townCount; ++town)
        text += std::to_string(town + 1) + ' ' + std::to_string(town % 1000 * 3) + ' '
            + std::to_string(town / 1000 * 4) + '\n';
    return text + "EOF\n";
}

TEST(TableLimits, ACoordinateFileOfTheLargestSizeKeepsOnlyItsPoints)
{
    const TownTable table
        = UZadacha::ReadTsplib(coordinateFile(UZadacha::maxCoordinateTowns, "EUC_2D"));
    ASSERT_EQ(table.townCount(), UZadacha::maxCoordinateTowns);
    // A table this large keeps only its points and computes each cell when it is asked for one.
    EXPECT_TRUE(table.cells.isComputed());
    EXPECT_EQ(table.coordinates.size(), std::size_t { UZadacha::maxCoordinateTowns });
    // Towns 1 and 100 000 lie at (0, 0) and (2997, 396).
    EXPECT_EQ(table.cell(0, UZadacha::maxCoordinateTowns - 1), "3023");
    // Written back as its coordinates, not as a matrix of ten billion cells.
    const std::string written = UZadacha::WriteTsplib(table, "grid");
    EXPECT_NE(written.find("NODE_COORD_SECTION"), std::string::npos);
    EXPECT_LT(written.size(), std::size_t { 2'000'000 });
}

struct LimitCase {
    const char* name;
    std::string text;
    int line;
    int townCount;
    int limit;
};

// Coordinate files are held to maxCoordinateTowns, and any file with weights, whatever its type,
// to maxTableTowns. In every case the line named is the DIMENSION line, even when the
// EDGE_WEIGHT_TYPE or the weight section that decides the limit comes after it.
const LimitCase limitCases[] = {
    { "coordinates_past_their_limit", coordinateFile(UZadacha::maxCoordinateTowns + 1, "CEIL_2D"),
        3, UZadacha::maxCoordinateTowns + 1, UZadacha::maxCoordinateTowns },
    { "explicit_after_the_dimension",
        "NAME: e\nDIMENSION: 20001\nEDGE_WEIGHT_TYPE: EXPLICIT\nEDGE_WEIGHT_FORMAT: "
        "FULL_MATRIX\nEDGE_WEIGHT_SECTION\n0 1\n",
        2, UZadacha::maxTableTowns + 1, UZadacha::maxTableTowns },
    { "explicit_before_the_dimension", "EDGE_WEIGHT_TYPE: EXPLICIT\nDIMENSION: 20001\n", 2,
        UZadacha::maxTableTowns + 1, UZadacha::maxTableTowns },
    // Weights are a matrix whatever the type says.
    { "weights_without_a_type",
        "DIMENSION: 20001\nEDGE_WEIGHT_FORMAT: FULL_MATRIX\n"
        "EDGE_WEIGHT_SECTION\n0 1\n",
        1, UZadacha::maxTableTowns + 1, UZadacha::maxTableTowns },
};

class TableLimit : public testing::TestWithParam<LimitCase> { };

TEST_P(TableLimit, NamesTheLimitThatApplies)
{
    const LimitCase& c = GetParam();
    try {
        UZadacha::ReadTsplib(c.text);
        FAIL() << "accepted";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), TableFileProblem::TooManyTowns) << error.what();
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.found(), std::to_string(c.townCount));
        EXPECT_EQ(error.number(), c.limit);
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, TableLimit, testing::ValuesIn(limitCases),
    [](const testing::TestParamInfo<LimitCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TableLimits, ACoordinateTablePastTheExplicitLimitIsNoCsv)
{
    const TownTable table
        = UZadacha::ReadTsplib(coordinateFile(UZadacha::maxTableTowns + 1, "EUC_2D"));
    try {
        // Such a table reads as points, but a CSV needs every cell, so writing one is refused at
        // maxTableTowns.
        UZadacha::WriteCsv(table);
        FAIL() << "written";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.problem(), TableFileProblem::TooManyTowns);
        EXPECT_EQ(error.number(), UZadacha::maxTableTowns);
    }
}

TEST(CsvWrite, HasAMarkSemicolonsAndCrLf)
{
    const TownTable table = tableOf({ "A", "B" }, { { "0", "1" }, { "2", "0" } });
    // The mark comes first, the corner cell is empty, fields are split by semicolons and each line
    // ends with CRLF.
    EXPECT_EQ(UZadacha::WriteCsv(table), "\xEF\xBB\xBF;A;B\r\nA;0;1\r\nB;2;0\r\n");
}

TEST(CsvWrite, ReadsBackWithAwkwardNamesAndCells)
{
    // Names and cells hold separators, quotes, line breaks, a lone CR, blanks or nothing at all,
    // and all must survive a round trip through the writer's quoting.
    const TownTable table
        = tableOf({ "Ростов; центр", "\"quoted\"", "two\nlines", "", "a,b\tc", " blanks ", "cr\r" },
            { { "0", "1", "", "", "", "", "" }, { "", "x;y", "", "", "", "", "" },
                { "", "", "\"", "", "", "", "" }, { "", "", "", "a\r\nb", "", "", "" },
                { "", "", "", "", "9", "", "" }, { "", "", "", "", "", " 5 ", "" },
                { "", "", "", "", "", "", "," } });
    EXPECT_EQ(UZadacha::ReadCsv(UZadacha::WriteCsv(table)), table);
}

TEST(CsvWrite, ReadsBackWithNoTownsAndWithOneNamelessTown)
{
    // Both must read back equal, so a single blank town must stay apart from a table with no
    // towns.
    const TownTable none;
    EXPECT_EQ(UZadacha::ReadCsv(UZadacha::WriteCsv(none)), none);
    const TownTable nameless = tableOf({ "" }, { { "" } });
    EXPECT_EQ(UZadacha::ReadCsv(UZadacha::WriteCsv(nameless)), nameless);
}

TEST(TsplibInstances, Burma14IsGeoWithItsOptimum)
{
    const TownTable table = UZadacha::ReadTsplib(dataFile("burma14.tsp"));
    EXPECT_EQ(table.name, "burma14");
    ASSERT_EQ(table.townCount(), 14);
    EXPECT_EQ(table.cell(0, 1), "153");
    EXPECT_EQ(table.cell(0, 13), "398");
    EXPECT_EQ(table.cell(5, 5), "0");
    EXPECT_TRUE(isSymmetric(table));
    ASSERT_EQ(table.coordinates.size(), 14u);
    // 16.47 N 96.10 E, as a map puts it: 96° 10' across, 16° 47' up.
    EXPECT_DOUBLE_EQ(table.coordinates[0].x, 96 + 10.0 / 60);
    EXPECT_DOUBLE_EQ(table.coordinates[0].y, 16 + 47.0 / 60);

    UZadacha::SearchProgress progress;
    // distancesOf turns the cells into a matrix; the exhaustive search over all 14 towns must find
    // 3323.
    EXPECT_EQ(UZadacha::SolveExhaustive(distancesOf(table), progress).bestLength, 3323);
}

TEST(TsplibInstances, Br17KeepsItsDiagonal)
{
    const TownTable table = UZadacha::ReadTsplib(dataFile("br17.atsp"));
    ASSERT_EQ(table.townCount(), 17);
    // The diagonal holds 9999 and is kept as the file gives it, not set to 0.
    EXPECT_EQ(table.cell(0, 0), "9999");
    EXPECT_EQ(table.cell(16, 16), "9999");
    EXPECT_EQ(table.cell(0, 3), "48");
    EXPECT_EQ(table.cell(0, 16), "5");
    EXPECT_EQ(table.cell(16, 0), "5");
    EXPECT_EQ(table.cell(2, 3), "72");
    EXPECT_TRUE(table.coordinates.empty());
}

TEST(TsplibInstances, Gr17IsALowerDiagonalRowTriangle)
{
    const TownTable table = UZadacha::ReadTsplib(dataFile("gr17.tsp"));
    ASSERT_EQ(table.townCount(), 17);
    // The triangle is mirrored, so (1, 0) and (0, 1) hold the same 633.
    EXPECT_EQ(table.cell(1, 0), "633");
    EXPECT_EQ(table.cell(0, 1), "633");
    EXPECT_EQ(table.cell(2, 1), "390");
    EXPECT_EQ(table.cell(3, 2), "228");
    EXPECT_EQ(table.cell(16, 15), "336");
    EXPECT_TRUE(isSymmetric(table));
}

TEST(TsplibInstances, Berlin52OptimalTourIs7542)
{
    const TownTable table = UZadacha::ReadTsplib(dataFile("berlin52.tsp"));
    ASSERT_EQ(table.townCount(), 52);
    EXPECT_EQ(table.townNames.back(), "52");
    EXPECT_EQ(table.coordinates.size(), 52u);
    EXPECT_TRUE(isSymmetric(table));
    // Towns 1 (565, 575) and 2 (25, 185): 666.1 rounds to 666.
    EXPECT_EQ(table.cell(0, 1), "666");

    const std::vector<std::int32_t> tour = UZadacha::ReadTsplibTour(dataFile("berlin52.opt.tour"));
    ASSERT_EQ(tour.size(), 52u);
    EXPECT_EQ(tour.front(), 1);
    // The published optimal tour, starting at town 1, must measure 7542 on the table's cells.
    EXPECT_EQ(UZadacha::TourLength(tour, distancesOf(table)), 7542);
}

} // namespace
