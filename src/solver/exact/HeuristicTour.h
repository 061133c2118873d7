#pragma once

// The quick tour the exact methods start from: their first upper bound, and the tour a run
// stopped early reports. One function, so a stronger heuristic can take its place.

#include "core/DistanceMatrix.h"

namespace UZadacha {

// A short tour from town 1 (town numbers from 1), found in time near n² plus a few thousand
// local-search moves: nearest neighbour from several towns, then 2-opt and Or-opt, then
// double-bridge kicks undone when they do not pay (iterated local search), and from 16 towns on
// iterated Lin–Kernighan where it does better; all deterministic.
// Exact on the directed length, so asymmetric tables get a sound tour too.
TDynamicMasN HeuristicTour(const TDynamicMasNN& distances);

} // namespace UZadacha
