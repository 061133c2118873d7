#pragma once

// Tabu search (Glover 1986) over 2-opt moves.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

// The range of each option, which CheckTabuOptions and the program's fields both keep.
struct TabuLimits {
    static constexpr int shortestTenure = 0;
    static constexpr int fewestIterations = 0;
};

struct TabuOptions {
    // The search uses no chance; the seed is taken for the same shape as the others.
    std::optional<std::uint64_t> seed;
    // Iterations an edge taken out stays tabu; 0: n / 10.
    int tenure = 0;
    // 0: 20 n.
    int iterations = 0;
    bool operator==(const TabuOptions&) const = default;
};

// Throws InvalidMetaheuristicOptionError for the first option out of range: tenure or
// iterations negative.
void CheckTabuOptions(const TabuOptions& options);

// The tenure and the iteration count these options give on `townCount` towns.
int TabuTenure(const TabuOptions& options, int townCount);
int TabuIterations(const TabuOptions& options, int townCount);

// From the nearest-neighbour tour, each iteration makes the best 2-opt move that puts in an edge
// to one of a town's nearest towns, worsening or not, among the admissible ones: a move is tabu
// while it would put back an edge taken out in the last `tenure` iterations (so the move just
// made is not undone), unless it gives a tour shorter than the best so far. Progress counts
// iterations; iterationFinished gives the length after each and the best so far. The route from
// town 1. Throws InvalidMetaheuristicOptionError for options out of range and TooFewTownsError
// below two towns.
SearchResult SolveTabu(
    const TDynamicMasNN& distances, SearchProgress& progress, const TabuOptions& options = {});

} // namespace UZadacha
