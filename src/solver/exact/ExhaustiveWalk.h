#pragma once

// The exhaustive search's fast walk: town sets as 32-bit masks, the last positions of every
// tour measured from a table of suffixes, units of work shared by the run's threads.

#include "ExhaustiveSearch.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <algorithm>
#include <cstdint>

namespace UZadacha::exhaustive {

// The last few positions of every tour (its leaf) are measured from a table holding, for each
// set of that many towns, the length of every ordering of it back to town 1. A tour then costs
// one compare with memory, all of a set's compares share one branch; the walk above the leaves
// carries the partial length. Six leaf towns up to 16 towns (14 MB of 32-bit lengths, built in
// milliseconds; the walk's order keeps the sets it is using in the caches), five up to 20
// (5.6 MB), four beyond (3 MB at 32).
constexpr int maxTownsForSixLeafTowns = 16;
constexpr int maxTownsForFiveLeafTowns = 20;

constexpr int leafTownsFor(int townCount)
{
    if (townCount <= maxTownsForSixLeafTowns)
        return std::min(townCount - 1, 6);
    return townCount <= maxTownsForFiveLeafTowns ? 5 : 4;
}

// Town sets are bit masks of 32 bits (TownSets.h). Beyond that the plain walk takes over: no such
// search ever finishes, but it must start, report and stop.
constexpr int maxFastTowns = 32;
using TownMask = std::uint32_t;

// The fast walk reports once per this many tours, about a tenth of a millisecond of work: the
// reports and the helper's hand-offs cost nothing beside the walk, a stop is heard at once.
constexpr std::int64_t fastToursPerReport = std::int64_t { 1 } << 20;

// Every tour from town 1 over 2 ... maxFastTowns towns; progress.begin() has been called.
SearchResult SolveWithSuffixTable(
    const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options);

// The lengths a search's suffix table holds: what it builds before the first tour.
double SuffixTableLengths(int townCount);

} // namespace UZadacha::exhaustive
