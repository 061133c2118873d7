/*
 * Checks TableCells, the editable grid of cell texts behind a distance table, and the
 * TDynamicMasNN matrix it gives a search. A cell typed as a plain integer is stored as that
 * integer, and any other text is kept beside the integers. matrix() reads every cell through
 * ParseCellText: it sets foundEmpty when a blank cell reads as zero, and it throws on the first
 * bad cell taken row by row. Tables built from town points by a rule stay computed until a cell is
 * written. Matrix copies share their cells until one of them is written.
 */
#include "core/TableCells.h"
#include "core/CellText.h"
#include "core/SolverErrors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using UZadacha::EdgeWeightType;
using UZadacha::TableCells;
using UZadacha::TownPoint;

// plain tells whether plainValue returns the integer. read is what matrix() yields for the cell,
// which is zero for blank text.
struct CellCase {
    const char* text;
    bool plain; // kept as the integer, not as text beside it
    std::int32_t read; // what a search reads
};

// The marks the storage reserves (the two lowest integers) must come back as typed too.
const CellCase cellCases[] = {
    { "0", true, 0 },
    { "42", true, 42 },
    { "-17", true, -17 },
    { "2147483647", true, INT_MAX },
    { "-2147483646", true, INT_MIN + 2 },
    { "-2147483648", false, INT_MIN },
    { "-2147483647", false, INT_MIN + 1 },
    { "007", false, 7 },
    { " 5", false, 5 },
    { "5 ", false, 5 },
    { "+5", false, 5 },
    { "-0", false, 0 },
    { "\t", false, 0 },
    { "", false, 0 },
};

class StoredCell : public testing::TestWithParam<CellCase> { };

TEST_P(StoredCell, ReadsBackAsTypedAndAsASearchReadsIt)
{
    const CellCase& c = GetParam();
    // Two towns put the cell under test, (1, 0), off the diagonal; (0, 1) gets a known value that
    // is checked after the read.
    TableCells cells(2);
    cells.setText(0, 1, "1");
    cells.setText(1, 0, c.text);
    EXPECT_EQ(cells.text(1, 0), c.text);
    EXPECT_EQ(cells.plainValue(1, 0).has_value(), c.plain);
    // An empty text is stored as nothing at all, so only texts that are neither plain nor empty
    // add to keptTextCount.
    const bool keptAsText = !c.plain && std::string(c.text) != "";
    EXPECT_EQ(cells.keptTextCount(), keptAsText ? 1U : 0U);

    // The diagonal is filled, so the cell under test is the only one that can be blank; foundEmpty
    // must then be true exactly when its text parses to nothing.
    cells.setText(0, 0, "0");
    cells.setText(1, 1, "0");
    bool foundEmpty = false;
    const UZadacha::TDynamicMasNN distances = cells.matrix(foundEmpty);
    EXPECT_EQ(distances.at(1, 0), c.read);
    EXPECT_EQ(distances.at(0, 1), 1);
    EXPECT_EQ(foundEmpty, !UZadacha::ParseCellText(c.text).has_value());

    // Overwritten by a plain number, it leaves nothing beside the integers.
    cells.setText(1, 0, "9");
    EXPECT_EQ(cells.keptTextCount(), 0U);
    EXPECT_EQ(cells.text(1, 0), "9");
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredCell, testing::ValuesIn(cellCases));

TEST(TableCells, ValuesAtTheMarksAreKeptAsTheirText)
{
    // INT_MIN and INT_MIN + 1 are the storage's two marks. fromMatrix must keep them as their
    // text, and matrix() must still give back the same integers.
    UZadacha::TDynamicMasNN distances(2);
    distances.at(0, 1) = INT_MIN;
    distances.at(1, 0) = INT_MIN + 1;
    const TableCells cells = TableCells::fromMatrix(distances);
    EXPECT_EQ(cells.text(0, 1), "-2147483648");
    EXPECT_EQ(cells.text(1, 0), "-2147483647");
    EXPECT_EQ(cells.text(0, 0), "0");
    bool foundEmpty = false;
    const UZadacha::TDynamicMasNN back = cells.matrix(foundEmpty);
    EXPECT_EQ(back.at(0, 1), INT_MIN);
    EXPECT_EQ(back.at(1, 0), INT_MIN + 1);
    // fromMatrix writes a text into every cell, the diagonal included ("0"), so no blank is found.
    EXPECT_FALSE(foundEmpty);
}

TEST(TableCells, PlainCellsShareTheirMemoryWithTheMatrixUntilWritten)
{
    // Cell (from, to) holds from * 10 + to, so (0, 1) is 1 and (2, 2) is 22.
    TableCells cells(3);
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to)
            cells.setValue(from, to, from * 10 + to);
    bool foundEmpty = false;
    UZadacha::TDynamicMasNN distances = cells.matrix(foundEmpty);
    // A plain copy shares its storage with the source until either side is written.
    const UZadacha::TDynamicMasNN runCopy = distances;
    EXPECT_TRUE(runCopy.sharesCellsWith(distances));

    // The table written during a run: the run's matrix keeps what it read.
    cells.setText(0, 1, "5");
    EXPECT_EQ(distances.at(0, 1), 1);
    EXPECT_EQ(cells.text(0, 1), "5");
    // And the run's own copy written: the other copy does not see it.
    distances.at(2, 2) = 99;
    EXPECT_EQ(runCopy.at(2, 2), 22);
    EXPECT_FALSE(runCopy.sharesCellsWith(distances));
}

TEST(TableCells, FirstBadCellRowByRowIsNamedWithItsPlace)
{
    // Of the three cells set, the blank at (0, 1) comes first row by row, but blank is not bad. So
    // the first bad cell is "7a" at (1, 2), reported with towns counted from one as 2 and 3.
    TableCells cells(3);
    cells.setText(2, 0, "x");
    cells.setText(1, 2, "7a");
    cells.setText(0, 1, "");
    bool foundEmpty = false;
    try {
        static_cast<void>(cells.matrix(foundEmpty));
        FAIL() << "read a bad cell";
    } catch (const UZadacha::InvalidCellError& error) {
        EXPECT_EQ(error.cellText(), "7a");
        EXPECT_EQ(error.from(), 2);
        EXPECT_EQ(error.to(), 3);
    }
}

// Five points with fractions and negative values, so the rounding of each rule shows.
std::vector<TownPoint> somePoints()
{
    return { { 0, 0 }, { 3, 4 }, { 10.5, -2 }, { 7, 7 }, { -3.3, 8.1 } };
}

class ComputedTable : public testing::TestWithParam<EdgeWeightType> { };

TEST_P(ComputedTable, EqualsTheTableOfItsTextsAndStaysSoWhenWritten)
{
    const std::vector<TownPoint> points = somePoints();
    // The same table is built twice: once by the rule, and once by typing each rule distance as
    // text, with 0 on the diagonal. The two must compare equal.
    const TableCells computed = TableCells::fromRule(GetParam(), points);
    ASSERT_TRUE(computed.isComputed());
    const int townCount = static_cast<int>(points.size());
    TableCells written(townCount);
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to) {
            const double distance = from == to
                ? 0
                : UZadacha::RuleDistance(GetParam(), points[static_cast<std::size_t>(from)],
                    points[static_cast<std::size_t>(to)]);
            // RuleDistance returns a double; the cast keeps its integer part, which must be what
            // fromRule puts in the cell for the tables to match.
            written.setText(from, to, std::to_string(static_cast<std::int32_t>(distance)));
        }
    EXPECT_EQ(computed, written);
    bool foundEmpty = false;
    const UZadacha::TDynamicMasNN fromComputed = computed.matrix(foundEmpty);
    const UZadacha::TDynamicMasNN fromWritten = written.matrix(foundEmpty);
    // The search's matrix keeps the towns alone and computes what it is asked.
    ASSERT_TRUE(fromComputed.isComputed());
    EXPECT_TRUE(TableCells::fromMatrix(fromComputed).isComputed());
    // stored() gives a matrix that holds every distance instead of computing it from the towns.
    const UZadacha::TDynamicMasNN stored = fromComputed.stored();
    EXPECT_FALSE(stored.isComputed());
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to) {
            EXPECT_EQ(fromComputed.at(from, to), fromWritten.at(from, to));
            const auto row = fromComputed.row(from);
            EXPECT_EQ(row[static_cast<std::size_t>(to)], fromWritten.at(from, to));
            EXPECT_EQ(stored.at(from, to), fromWritten.at(from, to));
        }
    EXPECT_TRUE(fromComputed.sameDistancesAs(fromWritten));
    // Two reads of one table share its towns, so a picture knows its table without filling in
    // either matrix.
    EXPECT_TRUE(fromComputed.sharesCellsWith(computed.matrix(foundEmpty)));
    EXPECT_TRUE(fromComputed.sameDistancesAs(computed.matrix(foundEmpty)));
    // A copy written stores its distances; the one it came from still computes them.
    UZadacha::TDynamicMasNN runCopy = fromComputed;
    EXPECT_TRUE(runCopy.sharesCellsWith(fromComputed));
    // Writing one cell of a computed copy turns that copy into stored distances. The written cell
    // changes, the other cells keep the rule's values, and the source and stored() are untouched.
    runCopy.at(0, 1) = -5;
    EXPECT_FALSE(runCopy.isComputed());
    EXPECT_EQ(runCopy.at(0, 1), -5);
    EXPECT_EQ(runCopy.at(1, 0), fromWritten.at(1, 0));
    EXPECT_EQ(fromComputed.at(0, 1), fromWritten.at(0, 1));
    EXPECT_EQ(stored.at(0, 1), fromWritten.at(0, 1));
    EXPECT_FALSE(runCopy.sameDistancesAs(fromComputed));

    // A cell typed over: the rest stays the towns' distances.
    TableCells edited = computed;
    // A text that is not plain, such as "007", is enough to end the computed state of the edited
    // copy only.
    edited.setText(1, 2, "007");
    EXPECT_FALSE(edited.isComputed());
    EXPECT_TRUE(computed.isComputed());
    EXPECT_EQ(edited.text(1, 2), "007");
    written.setText(1, 2, "007");
    EXPECT_EQ(edited, written);
}

// The same test runs once for each rule listed.
INSTANTIATE_TEST_SUITE_P(Rules, ComputedTable,
    testing::Values(EdgeWeightType::Euc2d, EdgeWeightType::Ceil2d, EdgeWeightType::Man2d,
        EdgeWeightType::Max2d, EdgeWeightType::Att, EdgeWeightType::Geo));

TEST(TableCells, ResizedKeepsTheCellsOfTheTownsKept)
{
    // Five towns shrink to four, which drops index 4, so the kept text " 8" at (3, 4) goes and
    // only "abc" stays kept. Growing to six leaves the new row and column blank.
    TableCells cells = TableCells::fromRule(EdgeWeightType::Euc2d, somePoints());
    cells.setText(0, 1, "abc");
    cells.setText(3, 4, " 8");
    const TableCells smaller = cells.resized(4);
    EXPECT_EQ(smaller.townCount(), 4);
    EXPECT_EQ(smaller.text(0, 1), "abc");
    EXPECT_EQ(smaller.text(1, 3), cells.text(1, 3));
    EXPECT_EQ(smaller.keptTextCount(), 1U);
    const TableCells larger = smaller.resized(6);
    EXPECT_EQ(larger.text(0, 1), "abc");
    EXPECT_EQ(larger.text(2, 0), cells.text(2, 0));
    EXPECT_EQ(larger.text(5, 1), "");
    EXPECT_EQ(larger.text(3, 5), "");
}

TEST(FirstDistanceTooLarge, FindsThePairPastThirtyTwoBits)
{
    // Euc2d distances between points a few million apart fit in 32 bits. From (0, 0) to (3e9, 0)
    // they do not, and the first such pair is given as zero-based indices (0, 2). Under Geo the
    // same points give no pair.
    const std::vector<TownPoint> near { { 0, 0 }, { 1e6, 1e6 }, { -1e6, 3 } };
    EXPECT_FALSE(UZadacha::FirstDistanceTooLarge(EdgeWeightType::Euc2d, near));
    const std::vector<TownPoint> far { { 0, 0 }, { 1, 1 }, { 3e9, 0 }, { -1, 0 } };
    const auto pair = UZadacha::FirstDistanceTooLarge(EdgeWeightType::Euc2d, far);
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, std::make_pair(0, 2));
    EXPECT_FALSE(UZadacha::FirstDistanceTooLarge(EdgeWeightType::Geo, far));
}

} // namespace
