#pragma once

// The exhaustive search over tables too large for its town masks.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha::exhaustive {

// Every tour from town 1, depth first, in lexicographic order; progress.begin() has been called.
// With `steps`, on one thread and telling progress.step() of every tour: the same first shortest
// tour as the fast walk finds.
SearchResult SolvePlainly(
    const TDynamicMasNN& distances, SearchProgress& progress, bool steps = false);

} // namespace UZadacha::exhaustive
