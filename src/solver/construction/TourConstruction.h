#pragma once

// Tours built in one pass: nearest neighbour, greedy edge and farthest insertion. Each works on
// asymmetric tables too, by the distances as they are; tours are town numbers from 1.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

// From town 1, always on to the nearest town not yet visited (ties to the lower number).
TDynamicMasN NearestNeighbourTour(const TDynamicMasNN& distances);
// The same from the town `start` (from 0): the tour begins there.
TDynamicMasN NearestNeighbourTourFrom(const TDynamicMasNN& distances, int start);

// The greedy matching: the shortest edges first, over every pair of towns, each town joined to
// at most two others and no cycle closed before the last edge; on an asymmetric table arcs, each
// town left once and entered once. Each town offers its nearest towns first and looks further
// only once they are spent, so the edges join every town into one path, which the last edge
// closes.
TDynamicMasN GreedyTour(const TDynamicMasNN& distances);

// From town 1 alone, the town farthest from the tour goes in next, where it lengthens the tour
// least. On an asymmetric table a town's distance to the tour is the shorter way, there or back.
TDynamicMasN FarthestInsertionTour(const TDynamicMasNN& distances);

// `tour` turned to start at town 1, with its length.
SearchResult TourResult(TDynamicMasN tour, const TDynamicMasNN& distances);

// The searches by these tours, each with the route from town 1. Progress counts the towns
// placed (the edges taken, for the greedy tour) out of the town count, a report every 1024. A
// stop still gives a whole tour: the towns not yet placed follow in number order, or, for the
// greedy tour, its paths are chained as they stand. Throw TooFewTownsError below two towns.
SearchResult SolveNearestNeighbour(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveGreedy(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveFarthestInsertion(const TDynamicMasNN& distances, SearchProgress& progress);

} // namespace UZadacha
