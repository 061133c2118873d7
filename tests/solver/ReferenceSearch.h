/*
 * Gives the solver tests an exact answer to check against, found by trying every tour and summing
 * each one in full. Tables are vectors of 64-bit rows indexed from 0 (row = from, column = to),
 * while tours hold town numbers from 1, so closedLength subtracts 1 on every lookup. The
 * enumeration fixes town 1 first and permutes the rest; the two conversions move a table to and
 * from the solver's own matrix type, so one table can feed both the search under test and this
 * oracle.
 */
#pragma once

// An independent enumeration used as the oracle: std::next_permutation over towns 2 ... n and a
// full re-sum of every tour, nothing shared with the searches under test.

#include "solver/UZadacha.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace reference {

// bestLength starts at the largest value, so the first tour summed always replaces it.
struct Result {
    std::int64_t bestLength = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int32_t> bestTour;
};

// Each town's edge runs to the next one, and the modulo wraps the last back to the first, so tour
// 1 3 2 sums d[0][2] + d[2][1] + d[1][0].
inline std::int64_t closedLength(
    const std::vector<std::int32_t>& tour, const std::vector<std::vector<std::int64_t>>& distances)
{
    std::int64_t length = 0;
    for (std::size_t k = 0; k < tour.size(); ++k)
        length += distances[static_cast<std::size_t>(tour[k] - 1)]
                           [static_cast<std::size_t>(tour[(k + 1) % tour.size()] - 1)];
    return length;
}

// First strictly shortest tour from town 1 in lexicographic order.
inline Result shortestTour(const std::vector<std::vector<std::int64_t>>& distances)
{
    // The tour starts as 1 2 ... n, the smallest order, so next_permutation walks all (n - 1)!
    // orders of towns 2 ... n before it returns false.
    std::vector<std::int32_t> tour(distances.size());
    std::iota(tour.begin(), tour.end(), 1);
    Result result;
    do {
        const std::int64_t length = closedLength(tour, distances);
        // The comparison is strict, so of several equally short tours the one met first in
        // lexicographic order is kept.
        if (length < result.bestLength) {
            result.bestLength = length;
            result.bestTour = tour;
        }
    } while (std::next_permutation(tour.begin() + 1, tour.end()));
    return result;
}

// Each cell is narrowed to 32 bits, so the tables given here must hold values that fit.
inline UZadacha::TDynamicMasNN toMatrix(const std::vector<std::vector<std::int64_t>>& distances)
{
    UZadacha::TDynamicMasNN matrix(static_cast<int>(distances.size()));
    for (std::size_t i = 0; i < distances.size(); ++i)
        for (std::size_t j = 0; j < distances.size(); ++j)
            matrix.at(static_cast<int>(i), static_cast<int>(j))
                = static_cast<std::int32_t>(distances[i][j]);
    return matrix;
}

// The inverse of toMatrix: each 32-bit cell is widened back into a 64-bit row.
inline std::vector<std::vector<std::int64_t>> fromMatrix(const UZadacha::TDynamicMasNN& matrix)
{
    const auto n = static_cast<std::size_t>(matrix.townCount());
    std::vector<std::vector<std::int64_t>> distances(n, std::vector<std::int64_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            distances[i][j] = matrix.at(static_cast<int>(i), static_cast<int>(j));
    return distances;
}

} // namespace reference
