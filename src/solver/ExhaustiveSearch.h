#pragma once

// The exhaustive search: every tour from town 1 in lexicographic order.

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

namespace UZadacha {

// Among equal lengths the first tour met wins. Progress counts tours.

SearchResult SolveExhaustive(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveExhaustive(const DistanceGrid& grid, SearchProgress& progress);

} // namespace UZadacha
