#pragma once

// The Lin–Kernighan search from the greedy tour (the start Johnson and McGeoch found best): see
// LinKernighanEngine for the moves, and for asymmetric tables.

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

namespace UZadacha {

// The route from town 1. Progress counts towns looked at, up to the town count; a stop gives
// the tour as it stands. Throws TooFewTownsError below two towns.
SearchResult SolveLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
