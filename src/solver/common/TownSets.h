#pragma once

// Sets of towns as bit masks, shared by the searches that walk or table them.
//
// One convention everywhere: bit t of a mask stands for the zero-based town t, that is town
// t + 1, so town 1, which starts and ends every tour, is bit 0. Sets that never hold town 1 are
// ranked with their mask shifted down by one bit (`set >> 1`), so ranks start at 0 and a table of
// them keeps no room for town 1.

#include <bit>
#include <concepts>
#include <cstdint>

namespace UZadacha::TownSets {

template <std::unsigned_integral Set> constexpr Set townBit(int town) { return Set { 1 } << town; }

// The zero-based town of the lowest bit; the set must not be empty.
template <std::unsigned_integral Set> constexpr int lowestTown(Set set)
{
    return std::countr_zero(set);
}

// The next set of the same size in colexicographic order, that is in the order of the masks
// (Gosper's step). The set must not be empty.
template <std::unsigned_integral Set> constexpr Set nextSameSize(Set set)
{
    const Set lowest = set & (~set + 1);
    const Set ripple = set + lowest;
    return ripple | (((set ^ ripple) >> 2) / lowest);
}

constexpr int factorial(int k) { return k <= 1 ? 1 : k * factorial(k - 1); }

// C(n, k), zero when k < 0 or k > n; exact while the result and n times it fit 64 bits.
constexpr std::uint64_t binomial(int n, int k)
{
    if (k < 0 || n < k)
        return 0;
    std::uint64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return value;
}

} // namespace UZadacha::TownSets
