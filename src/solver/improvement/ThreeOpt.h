#pragma once

// 3-opt from the nearest-neighbour tour: sequential moves that take out up to three edges and
// put in as many, each new edge starting where the last removed one ended (t1 … t6, as Lin and
// Kernighan number them), with the segments between reversed or not. Each town's nearest towns
// propose the new edges, a chain is followed only while its gain so far is positive, and towns
// whose edges did not change are not looked at again ("don't look" bits, kept as a queue).
//
// On an asymmetric table only the moves that reverse no segment are made (the segment
// exchange, or-3opt), so every gain is the exact change of the directed length.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

// The route from town 1. Progress counts towns looked at, up to the town count; a stop gives
// the tour as it stands. Watched step by step, each move is a StepKind::Move. Throws
// TooFewTownsError below two towns.
SearchResult SolveThreeOpt(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
