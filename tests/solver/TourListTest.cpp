/*
 * Checks TwoLevelTour against a plain array of towns. Each move draws a path by walking the list
 * itself and reverses it on both the list and a copy of the array. It then compares the two cycles
 * up to rotation and direction, every town's next and previous, and one betweenness query. After
 * each move the array is replaced by the list's own reading, so the next move's indices follow the
 * list's direction.
 */
#include "solver/common/TwoLevelTour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Order = std::vector<std::uint32_t>;

// The same cycle, read from town 0 either way round.
bool sameCycle(const Order& a, const Order& b)
{
    // Cycles of different lengths can never match.
    if (a.size() != b.size())
        return false;
    // The order is taken by value and rotated so town 0 comes first; it assumes 0 is in the order.
    const auto rotatedFromZero = [](Order order) {
        std::rotate(order.begin(), std::find(order.begin(), order.end(), 0u), order.end());
        return order;
    };
    const Order forward = rotatedFromZero(a);
    const Order other = rotatedFromZero(b);
    // The reversed reading is rotated again to start at 0: 0 1 2 3 turned round is 3 2 1 0, which
    // becomes 0 3 2 1.
    Order backward(other.rbegin(), other.rend());
    backward = rotatedFromZero(backward);
    return forward == other || forward == backward;
}

// The array's path from `from` forward to `to` turned round.
void reverseArray(Order& order, std::uint32_t from, std::uint32_t to)
{
    // i and j are positions in the array; the path runs forward from i and may wrap past the end.
    const std::size_t n = order.size();
    const auto i
        = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const auto j
        = static_cast<std::size_t>(std::find(order.begin(), order.end(), to) - order.begin());
    // For n = 5, i = 3 and j = 1 this gives (1 + 5 - 3) % 5 + 1 = 4 towns, at positions 3, 4, 0
    // and 1.
    const std::size_t count = (j + n - i) % n + 1;
    // Cells are swapped in pairs from both ends of the path, wrapping modulo n.
    for (std::size_t k = 0; k < count / 2; ++k)
        std::swap(order[(i + k) % n], order[(i + count - 1 - k) % n]);
}

struct ListCase {
    std::string name;
    std::size_t towns;
    // Paths of at most this many towns, so the moves stay inside segments or cross a few.
    std::size_t longestPath;
    int moves;
};

class TourList : public testing::TestWithParam<ListCase> { };

TEST_P(TourList, FollowsTheArrayTourUnderRandomReversals)
{
    const ListCase& c = GetParam();
    Order order(c.towns);
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed, so every run makes the same moves.
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    UZadacha::TwoLevelTour list(order);
    std::uniform_int_distribution<std::size_t> place(0, c.towns - 1);
    std::uniform_int_distribution<std::size_t> length(1, c.longestPath);
    for (int move = 0; move < c.moves; ++move) {
        const std::uint32_t from = order[place(random)];
        // Walked on the list, so the path follows the list's direction.
        std::uint32_t to = from;
        // Walking steps - 1 times gives a path of exactly `steps` towns, from 1 up to longestPath.
        for (std::size_t k = 1, steps = length(random); k < steps; ++k)
            to = list.next(to);
        // The list's order read from `from`, so the array's path from `from` to `to` runs the same
        // way as the list's.
        const Order before = list.order(from);
        Order expected = before;
        reverseArray(expected, from, to);
        list.reverse(from, to);
        const Order after = list.order();
        // The list may read out from any town and either way round, so only the cycle is compared.
        ASSERT_TRUE(sameCycle(after, expected)) << "move " << move;
        order = after;
        // Every town's neighbours and the betweenness of three towns agree with the array.
        for (std::size_t k = 0; k < c.towns; ++k) {
            ASSERT_EQ(list.next(order[k]), order[(k + 1) % c.towns]);
            ASSERT_EQ(list.previous(order[(k + 1) % c.towns]), order[k]);
        }
        const std::size_t a = place(random);
        const std::size_t b = place(random);
        const std::size_t d = place(random);
        // b lies on the forward path from a to d when its offset from a is no greater than d's;
        // with 10 towns, a = 8, b = 1 and d = 3, 3 <= 5 gives true.
        const bool inside = (b + c.towns - a) % c.towns <= (d + c.towns - a) % c.towns;
        ASSERT_EQ(list.between(order[a], order[b], order[d]), inside) << "move " << move;
    }
}

// The four cases run from a five-town tour up to 1031 towns, with paths either short or as long as
// the tour.
INSTANTIATE_TEST_SUITE_P(Tours, TourList,
    testing::Values(ListCase { "fiveTowns", 5, 5, 300 }, ListCase { "shortPaths", 400, 12, 600 },
        ListCase { "anyPath", 400, 400, 600 }, ListCase { "unevenCount", 1031, 1031, 400 }),
    [](const testing::TestParamInfo<ListCase>& param) { return param.param.name; });

} // namespace
