#pragma once

// The tour the local searches start from: the greedy matching (GreedyTour), which Johnson and
// McGeoch found the best start for 2-opt, 3-opt and Lin–Kernighan. The exact matching widens a
// town's list by scanning every town once its nearest are spent, which past some ten thousand
// towns takes longer than the search after it; there the matching takes only the edges to
// each town's nearest towns, and its paths are joined end to nearest free end.

#include "core/DistanceMatrix.h"

namespace UZadacha {

// Town numbers from 1, every town once.
TDynamicMasN StartTour(const TDynamicMasNN& distances);

// The greedy matching of the edges from each town to its `width` nearest towns, its paths joined
// end to nearest free end: a symmetric table.
TDynamicMasN CandidateGreedyTour(const TDynamicMasNN& distances, int width);

} // namespace UZadacha
