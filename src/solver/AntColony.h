#pragma once

// The ant colony search.

#include "DistanceMatrix.h"
#include "RandomDistances.h"
#include "SearchInterfaces.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

struct AntColonyOptions {
    // Fixed base seed for repeatable runs; by default every iteration seeds from the clock.
    std::optional<std::uint64_t> seed;
};

// x multiplied into 1.0 k times: 1.0 for k <= 0.
double RealPower(int k, double x);

// S[1 ... n] a uniformly random order of the towns 1 ... n; S[0] is 0 and unused.
TDynamicMasN RandomStartOrder(int townCount, RandomEngine& random);

// Fills tour[1 ...] from the start town tour[0]: each step weighs the unvisited towns by
// tau^alpha * eta^beta from where the ant stands. Every town is visited exactly once.
void BuildAntTour(TDynamicMasN& tour, const TDynamicMasNNReal& pheromone,
    const TDynamicMasNNReal& visibility, int alpha, int beta, RandomEngine& random);

// Progress counts iterations (100 per town).
SearchResult SolveAntColony(
    const TDynamicMasNN& distances, SearchProgress& progress, const AntColonyOptions& options = {});
SearchResult SolveAntColony(
    const DistanceGrid& grid, SearchProgress& progress, const AntColonyOptions& options = {});

} // namespace UZadacha
