#pragma once

// The ant colony search.

#include "core/DistanceMatrix.h"
#include "core/RandomDistances.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"
#include "solver/improvement/LocalSearch.h"

#include <cstdint>
#include <optional>
#include <span>

namespace UZadacha {

// How the trails change after an iteration.
enum class AntDepositRule {
    // The program's own rule: every off-diagonal entry evaporates and receives the same deposit,
    // the sum over the ants of best length / ant length, so the trails stay equal and the ants
    // follow visibility alone.
    Uniform,
    // Ant System (Dorigo, Maniezzo and Colorni 1996): each ant lays 1 / L on the edges of its
    // own tour.
    AntSystem,
    // MAX-MIN Ant System (Stuetzle and Hoos 2000): one ant lays 1 / L on its edges, trails kept
    // within [tau_min, tau_max] and reset to tau_max when the search stagnates.
    MaxMin,
};

struct AntColonyOptions {
    // Fixed base seed for repeatable runs; by default every iteration seeds from the clock.
    std::optional<std::uint64_t> seed;
    // Weight of a step: tau^alpha * eta^beta, eta = 1 / distance. Integral exponents are
    // multiplied out, so the defaults keep their exact values.
    double alpha = 2;
    double beta = 3;
    // Evaporation: each update keeps 1 - rho of the trail.
    double rho = 0.3;
    // Trail at the start (MAX-MIN starts at tau_max instead).
    double initialPheromone = 10;
    int iterationsPerTown = 100;
    // 0: one ant from every town, in a random start order; otherwise the ants start at the
    // first towns of that order, taken round again when there are more ants than towns.
    int antsPerIteration = 0;
    AntDepositRule rule = AntDepositRule::Uniform;
    // Applied to each ant's tour before the deposit.
    AntLocalSearch localSearch = AntLocalSearch::None;
    bool operator==(const AntColonyOptions&) const = default;
};

// An ant colony option out of its range.
class InvalidAntOptionError : public SolverError {
public:
    enum class Option {
        Alpha,
        Beta,
        Rho,
        InitialPheromone,
        IterationsPerTown,
        AntsPerIteration,
        Rule,
        LocalSearch,
    };
    explicit InvalidAntOptionError(Option option);
    Option option() const { return m_option; }

private:
    Option m_option;
};

// MAX-MIN with 2-opt, set for runs of a second or two on a hundred towns: rho 0.02,
// 2 iterations per town of 10 ants.
AntColonyOptions MaxMinTwoOptOptions();

// Throws InvalidAntOptionError for the first option out of range: alpha or beta negative or not
// finite, rho outside (0, 1], initialPheromone not positive and finite, iterationsPerTown below
// 1, antsPerIteration below 0, rule or localSearch not one of their values.
void CheckAntColonyOptions(const AntColonyOptions& options);

// The threads a run of these options on `townCount` towns builds each iteration's ants on: the
// run's threads (SearchThreads()), at most one an ant, and one where an iteration is too short
// to share. The tours of a seed are the same on any number.
int AntColonyThreads(const AntColonyOptions& options, int townCount);

// x multiplied into 1.0 k times: 1.0 for k <= 0.
double RealPower(int k, double x);

// S[1 ... n] a uniformly random order of the towns 1 ... n; S[0] is 0 and unused.
TDynamicMasN RandomStartOrder(int townCount, RandomEngine& random);

// Fills tour[1 ...] from the start town tour[0]: each step weighs the unvisited towns by
// tau^alpha * eta^beta from where the ant stands. Every town is visited exactly once. The
// search builds its tours with the same step.
void BuildAntTour(TDynamicMasN& tour, const TDynamicMasNNReal& pheromone,
    const TDynamicMasNNReal& visibility, int alpha, int beta, RandomEngine& random);

// Progress counts iterations (iterationsPerTown per town). Throws InvalidAntOptionError for
// options out of range and TooFewTownsError below two towns.
SearchResult SolveAntColony(
    const TDynamicMasNN& distances, SearchProgress& progress, const AntColonyOptions& options = {});
SearchResult SolveAntColony(
    const DistanceGrid& grid, SearchProgress& progress, const AntColonyOptions& options = {});

} // namespace UZadacha
