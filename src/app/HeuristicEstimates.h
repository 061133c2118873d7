#pragma once

// How long the heuristics and metaheuristics take on a table, so that a run past a minute asks
// first and a comparison can skip a run that would pass its limit. Each is a power of the town
// count fitted to this program's own runs on random tables of the plane (one thread, seconds of
// processor time at a reference size); the metaheuristics scale with their options as their
// work does.

#include "SearchMethods.h"

namespace HeuristicEstimates {

double farthestInsertionSeconds(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double twoOptSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double orOptSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double doubleTreeSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double iteratedLinKernighanSeconds(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double annealingSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double geneticSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
double tabuSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);

} // namespace HeuristicEstimates
