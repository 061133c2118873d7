#pragma once

// A genetic algorithm over tours: tournament selection, order or edge recombination crossover,
// a mutation, the best tour kept from generation to generation, and 2-opt on each child.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "solver/improvement/LocalSearch.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

enum class GeneticCrossover {
    // Order crossover (Davis 1985): a run of one parent, the other towns in the other's order.
    Order,
    // Edge recombination (Whitley, Starkweather and Fuquay 1989): the child's edges come from
    // its parents' wherever it can.
    EdgeRecombination,
};

// The range of each option, which CheckGeneticOptions and the program's fields both keep.
struct GeneticLimits {
    static constexpr int smallestPopulation = 2;
    static constexpr int fewestGenerations = 1;
    static constexpr double lowestMutation = 0;
    static constexpr double highestMutation = 1;
};

struct GeneticOptions {
    // A fixed seed for repeatable runs; by default one from the clock.
    std::optional<std::uint64_t> seed;
    int population = 100;
    int generations = 200;
    GeneticCrossover crossover = GeneticCrossover::Order;
    // The chance in [0, 1] that a child is mutated: three of its paths change places (a double
    // bridge, which 2-opt does not undo).
    double mutation = 0.05;
    // TwoOpt or None.
    AntLocalSearch localSearch = AntLocalSearch::TwoOpt;
    bool operator==(const GeneticOptions&) const = default;
};

// Throws InvalidMetaheuristicOptionError for the first option out of range: population below 2,
// generations below 1, crossover not one of its values, mutation outside [0, 1], localSearch
// neither TwoOpt nor None.
void CheckGeneticOptions(const GeneticOptions& options);

// The first population is the nearest-neighbour tour and random tours, each improved by the
// local search. Each generation keeps the best tour and breeds the others from parents chosen
// by tournaments of two. Progress counts generations; iterationFinished gives the best child of
// each generation and the best tour so far. The route from town 1. Throws
// InvalidMetaheuristicOptionError for options out of range and TooFewTownsError below two towns.
SearchResult SolveGenetic(
    const TDynamicMasNN& distances, SearchProgress& progress, const GeneticOptions& options = {});

} // namespace UZadacha
