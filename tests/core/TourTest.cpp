/*
 * Checks how a text grid is read into a distance matrix, and checks the tour helpers TourLength,
 * Factorial, TourCount and NextPermutation. TextGrid serves as the grid and counts the notices
 * that ReadDistanceMatrix raises. Blank cells become zero with a single notice, while a bad cell
 * throws InvalidCellError naming its text and its place, towns counted from one. The tour tests
 * pin the 64-bit sum, the direction of travel, 32-bit wrapping in Factorial, the saturation of
 * TourCount and the order of tours that keep town one first.
 */
#include "core/CellText.h"
#include "core/DistanceMatrix.h"
#include "core/SolverErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using UZadacha::TDynamicMasN;

// A grid held as text, counting how often the empty-cell notice is raised.
class TextGrid : public UZadacha::DistanceGrid {
public:
    explicit TextGrid(std::vector<std::vector<std::string>> cells)
        : m_cells(std::move(cells))
    {
    }
    int townCount() const override { return static_cast<int>(m_cells.size()); }
    std::string cellText(int from, int to) const override
    {
        // from and to count from one, so each is shifted down to a vector index.
        return m_cells[static_cast<std::size_t>(from - 1)][static_cast<std::size_t>(to - 1)];
    }
    // The grid reaches the reader as const, so the counter is mutable and can be raised from this
    // const override.
    void emptyCellsReplaced() const override { ++notices; }

    mutable int notices = 0;

private:
    std::vector<std::vector<std::string>> m_cells;
};

TEST(ReadDistanceMatrix, EmptyCellsReadAsZeroWithOneNotice)
{
    // Four cells are blank: (0, 0), (0, 2), (2, 0), and (1, 1), which holds only a blank. They
    // give one notice in all, not one per cell.
    const TextGrid grid({ { "", "5", "" }, { "7", " ", "9" }, { "", "3", "0" } });
    const UZadacha::TDynamicMasNN distances = UZadacha::ReadDistanceMatrix(grid);
    EXPECT_EQ(grid.notices, 1);
    EXPECT_EQ(distances.at(0, 1), 5);
    EXPECT_EQ(distances.at(0, 2), 0);
    EXPECT_EQ(distances.at(1, 0), 7);
    EXPECT_EQ(distances.at(1, 1), 0);
    EXPECT_EQ(distances.at(2, 1), 3);
}

TEST(ReadDistanceMatrix, FullTableRaisesNoNotice)
{
    const TextGrid grid({ { "0", "1" }, { "2", "0" } });
    UZadacha::ReadDistanceMatrix(grid);
    EXPECT_EQ(grid.notices, 0);
}

TEST(ReadDistanceMatrix, BadCellStopsTheReadBeforeAnyNotice)
{
    // The blank at (0, 0) comes before the bad cell, yet the count stays zero. The notice is not
    // raised while the read is still failing.
    const TextGrid grid({ { "", "1" }, { "12a", "0" } });
    EXPECT_THROW(UZadacha::ReadDistanceMatrix(grid), UZadacha::InvalidCellError);
    EXPECT_EQ(grid.notices, 0);
}

struct BadCellCase {
    const char* name;
    std::vector<std::vector<std::string>> cells;
    std::string text;
    int from;
    int to;
};

// Places count from one, row then column; with two bad cells, the one met first row by row is
// named.
const BadCellCase badCellCases[] = {
    { "first_cell", { { "x", "1" }, { "2", "0" } }, "x", 1, 1 },
    { "below_the_diagonal", { { "0", "1", "2" }, { "3", "0", "4" }, { "5", "6.5", "0" } }, "6.5", 3,
        2 },
    { "above_the_diagonal", { { "0", "1", "2" }, { "3", "0", "-" }, { "5", "6", "0" } }, "-", 2,
        3 },
    { "first_of_two_row_by_row", { { "0", "1", "a" }, { "b", "0", "4" }, { "5", "6", "0" } }, "a",
        1, 3 },
};

class ReadDistanceMatrixBadCell : public testing::TestWithParam<BadCellCase> { };

TEST_P(ReadDistanceMatrixBadCell, NamesTheCellsTextAndPlace)
{
    const BadCellCase& c = GetParam();
    const TextGrid grid(c.cells);
    try {
        UZadacha::ReadDistanceMatrix(grid);
        FAIL() << "accepted the table";
    } catch (const UZadacha::InvalidCellError& error) {
        EXPECT_EQ(error.cellText(), c.text);
        EXPECT_EQ(error.from(), c.from);
        EXPECT_EQ(error.to(), c.to);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ReadDistanceMatrixBadCell, testing::ValuesIn(badCellCases),
    [](const testing::TestParamInfo<BadCellCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TourLength, SumsInSixtyFourBits)
{
    UZadacha::TDynamicMasNN distances(3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            distances.at(i, j) = i == j ? 0 : 2'000'000'000;
    // Three legs of two billion each make six billion, past int32, so the sum must be kept in 64
    // bits.
    const TDynamicMasN tour { 1, 2, 3 };
    EXPECT_EQ(UZadacha::TourLength(tour, distances), 6'000'000'000LL);
}

TEST(TourLength, FollowsTheDirectionOfTheTour)
{
    UZadacha::TDynamicMasNN distances(3);
    distances.at(0, 1) = 1;
    distances.at(1, 2) = 10;
    distances.at(2, 0) = 100;
    distances.at(1, 0) = 1000;
    // A tour returns to its start: 1, 2, 3 costs 1 + 10 + 100 = 111, and the rotation 2, 3, 1
    // costs the same. Going 1, 3, 2 uses the unset cells (0, 2) and (2, 1), which are 0, plus (1,
    // 0) = 1000.
    EXPECT_EQ(UZadacha::TourLength(TDynamicMasN { 1, 2, 3 }, distances), 111);
    EXPECT_EQ(UZadacha::TourLength(TDynamicMasN { 2, 3, 1 }, distances), 111);
    EXPECT_EQ(UZadacha::TourLength(TDynamicMasN { 1, 3, 2 }, distances), 1000);
}

TEST(Factorial, WrapsInThirtyTwoBits)
{
    // Negative and zero arguments both give 1.
    EXPECT_EQ(UZadacha::Factorial(-3), 1);
    EXPECT_EQ(UZadacha::Factorial(0), 1);
    EXPECT_EQ(UZadacha::Factorial(5), 120);
    EXPECT_EQ(UZadacha::Factorial(12), 479001600);
    EXPECT_EQ(UZadacha::Factorial(13), 1932053504); // 6227020800 mod 2^32
}

TEST(TourCount, IsTheFactorialOfOneLessSaturating)
{
    // TourCount(n) is (n - 1)! as uint64: 21 towns give 20!, which fits, while 40 towns would need
    // 39! and stay at the largest value.
    EXPECT_EQ(UZadacha::TourCount(2), 1u);
    EXPECT_EQ(UZadacha::TourCount(5), 24u);
    EXPECT_EQ(UZadacha::TourCount(13), 479001600u);
    EXPECT_EQ(UZadacha::TourCount(21), 2432902008176640000u);
    EXPECT_EQ(UZadacha::TourCount(40), std::numeric_limits<std::uint64_t>::max());
}

TEST(NextPermutation, WalksAllToursFromTownOneInLexicographicOrder)
{
    // Town one stays first while the rest step in the order of std::next_permutation, so n towns
    // give (n - 1)! tours. When no tour follows, NextPermutation returns false and leaves the last
    // tour, with its tail descending, as it was.
    for (int n = 2; n <= 7; ++n) {
        TDynamicMasN tour(static_cast<std::size_t>(n));
        std::iota(tour.begin(), tour.end(), 1);
        TDynamicMasN expected = tour;
        std::size_t count = 1;
        while (UZadacha::NextPermutation(tour)) {
            ASSERT_TRUE(std::next_permutation(expected.begin() + 1, expected.end()));
            ASSERT_EQ(tour, expected) << "n = " << n;
            ++count;
        }
        EXPECT_EQ(count, UZadacha::TourCount(n)) << "n = " << n;
        EXPECT_TRUE(std::is_sorted(tour.begin() + 1, tour.end(), std::greater<>()))
            << "the last tour is left unchanged, n = " << n;
    }
}

} // namespace
