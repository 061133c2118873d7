#pragma once

// The Lin–Kernighan search from the greedy tour (the start Johnson and McGeoch found best): see
// LinKernighanEngine for the moves, and for asymmetric tables.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

struct LinKernighanOptions {
    // Each town's α-nearest towns as the candidates for an added edge; 0: its nearest and its
    // quadrants' nearest, as on an asymmetric table.
    int alphaCandidates = 5;
    bool operator==(const LinKernighanOptions&) const = default;
};

// The route from town 1. Progress counts towns looked at, up to the town count; a stop gives
// the tour as it stands. Throws TooFewTownsError below two towns.
SearchResult SolveLinKernighanWithOptions(
    const TDynamicMasNN& distances, SearchProgress& progress, const LinKernighanOptions& options);
SearchResult SolveLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
