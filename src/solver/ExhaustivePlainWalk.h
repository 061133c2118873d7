#pragma once

// The exhaustive search over tables too large for its town masks.

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

namespace UZadacha::exhaustive {

// Every tour from town 1, depth first, in lexicographic order; progress.begin() has been called.
SearchResult SolvePlainly(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha::exhaustive
