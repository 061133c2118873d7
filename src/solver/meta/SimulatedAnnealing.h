#pragma once

// Simulated annealing (Kirkpatrick, Gelatt and Vecchi 1983) over 2-opt and Or-opt moves.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

// The range of each option, which CheckAnnealingOptions and the program's fields both keep:
// cooling strictly between its two bounds.
struct AnnealingLimits {
    static constexpr double coolingAbove = 0;
    static constexpr double coolingBelow = 1;
    static constexpr int fewestMovesPerTown = 1;
    static constexpr double lowestStartTemperature = 0;
};

struct AnnealingOptions {
    // A fixed seed for repeatable runs; by default one from the clock.
    std::optional<std::uint64_t> seed;
    // Each stage's temperature is the last one's times this, in (0, 1).
    double cooling = 0.95;
    // Moves tried at each temperature, per town.
    int movesPerTown = 100;
    // 0: from the table, where about half of the worsening moves from the first tour are
    // accepted.
    double startTemperature = 0;
    bool operator==(const AnnealingOptions&) const = default;
};

// Throws InvalidMetaheuristicOptionError for the first option out of range: cooling outside
// (0, 1), movesPerTown below 1, startTemperature negative or not finite.
void CheckAnnealingOptions(const AnnealingOptions& options);

// The temperature at which a worsening move of the mean size of those from `tour` is accepted
// half the time; the moves are drawn as the search draws them, with `seed`.
double AnnealingStartTemperature(
    const TDynamicMasNN& distances, const TDynamicMasN& tour, std::uint64_t seed);

// From the nearest-neighbour tour, each move joins a town to one of its nearest towns by a
// 2-opt move or by moving one to three towns (Or-opt); a shorter tour is always taken, a longer
// one with the chance exp(-change / temperature). The temperature falls geometrically, one stage
// of movesPerTown * n moves at each, and the run ends after a stage that accepted no move that
// changed the length. Progress counts stages (their number is not known before: the total is 0);
// iterationFinished gives the length at the end of each stage, iterationValue its temperature.
// The route from town 1. Throws InvalidMetaheuristicOptionError for options out of range and
// TooFewTownsError below two towns.
SearchResult SolveAnnealing(
    const TDynamicMasNN& distances, SearchProgress& progress, const AnnealingOptions& options = {});

} // namespace UZadacha
