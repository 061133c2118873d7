// The colony's options: deposit rules, local search, counts, and the options refused.

#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using solvertest::randomTable;
using solvertest::Table;
using solvertest::visitsEachTownOnce;
using UZadacha::AntColonyOptions;
using UZadacha::AntDepositRule;
using UZadacha::AntLocalSearch;
using UZadacha::TDynamicMasN;
using Option = UZadacha::InvalidAntOptionError::Option;

// Checks the order of the reports as they come and keeps what they said.
class ReportLog : public UZadacha::SearchProgress {
public:
    // Keeps the total the solver announces, so the test can compare it with iterations per town
    // times towns.
    void begin(std::uint64_t totalSteps) override { total = totalSteps; }
    // Each advance must carry the next step number with no gap, and must come after the
    // iterationFinished of that same iteration, so stepsDone equals the count of finished
    // iterations. Returning true lets the search go on.
    bool advance(std::uint64_t stepsDone) override
    {
        EXPECT_EQ(stepsDone, advances + 1);
        EXPECT_EQ(iterationsFinished, stepsDone) << "iterationFinished comes before advance";
        advances = stepsDone;
        return true;
    }
    // Each reported improvement must be strictly shorter than the one before. The tour is copied
    // out of the span so the test can later compare the last one with the tour the solver returns.
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t> tour) override
    {
        if (!improvements.empty()) {
            EXPECT_LT(length, improvements.back());
        }
        improvements.push_back(length);
        lastImprovedTour.assign(tour.begin(), tour.end());
    }
    // Iterations are numbered from 1 with no gap. An iteration's best can never beat the best so
    // far, and the best so far never grows. The first report has nothing earlier to compare, hence
    // the guard. The sum of iteration bests feeds the mean in AntsPerIterationAreHonoured.
    void iterationFinished(std::uint64_t iteration, UZadacha::TourLengthValue iterationBest,
        UZadacha::TourLengthValue bestSoFar) override
    {
        EXPECT_EQ(iteration, iterationsFinished + 1);
        EXPECT_GE(iterationBest, bestSoFar);
        if (iterationsFinished > 0) {
            EXPECT_LE(bestSoFar, lastBestSoFar);
        }
        iterationsFinished = iteration;
        lastBestSoFar = bestSoFar;
        iterationBestSum += static_cast<double>(iterationBest);
    }

    // All counters start at zero, so the first advance must be 1 and the first iteration must be
    // 1.
    std::uint64_t total = 0;
    std::uint64_t advances = 0;
    std::uint64_t iterationsFinished = 0;
    UZadacha::TourLengthValue lastBestSoFar = 0;
    // Kept as a double so the mean over iterations is a plain division.
    double iterationBestSum = 0;
    std::vector<UZadacha::TourLengthValue> improvements;
    TDynamicMasN lastImprovedTour;
};

// A deposit rule paired with a local search, under the name used in the generated test names.
struct Method {
    std::string name;
    AntDepositRule rule;
    AntLocalSearch localSearch;
};

// Ten combinations. Every deposit rule is tried with no local search, with TwoOpt and with OrOpt,
// and LinKernighan only with MaxMin. Each suite below runs once per entry.
const Method methods[] = {
    { "uniform", AntDepositRule::Uniform, AntLocalSearch::None },
    { "uniform_two_opt", AntDepositRule::Uniform, AntLocalSearch::TwoOpt },
    { "uniform_or_opt", AntDepositRule::Uniform, AntLocalSearch::OrOpt },
    { "ant_system", AntDepositRule::AntSystem, AntLocalSearch::None },
    { "ant_system_two_opt", AntDepositRule::AntSystem, AntLocalSearch::TwoOpt },
    { "ant_system_or_opt", AntDepositRule::AntSystem, AntLocalSearch::OrOpt },
    { "max_min", AntDepositRule::MaxMin, AntLocalSearch::None },
    { "max_min_two_opt", AntDepositRule::MaxMin, AntLocalSearch::TwoOpt },
    { "max_min_or_opt", AntDepositRule::MaxMin, AntLocalSearch::OrOpt },
    { "max_min_lin_kernighan", AntDepositRule::MaxMin, AntLocalSearch::LinKernighan },
};

// Starts from the default AntColonyOptions and overrides only the seed, rule, local search and
// iterations per town. Alpha, beta, rho, the initial pheromone and the ant count keep their
// defaults.
AntColonyOptions optionsOf(const Method& method, std::uint64_t seed, int iterationsPerTown)
{
    AntColonyOptions options;
    options.seed = seed;
    options.rule = method.rule;
    options.localSearch = method.localSearch;
    options.iterationsPerTown = iterationsPerTown;
    return options;
}

struct TableCase {
    std::string name;
    Table distances;
};

// Nine tables that stress the weights: a forced two-town tour, asymmetric costs, a one-way cheap
// ring, zeros, negatives, all zeros, and cells near two billion whose 5-edge sum, about 1e10, is
// beyond 32 bits.
std::vector<TableCase> tableCases()
{
    // Cheap only one way round: 1 -> 4 -> 3 -> 2 -> 1; the other way costs 50 a step.
    Table oneWayRing(5, std::vector<std::int64_t>(5, 50));
    // Row t gets cost 1 only at column (t+4)%5, for example row 0 at column 4 and row 2 at column
    // 1. So one direction round the ring costs 5, and the other direction costs 5 × 50 = 250.
    for (std::size_t town = 0; town < 5; ++town)
        oneWayRing[town][(town + 4) % 5] = 1;
    return {
        { "two_towns", { { 0, 4 }, { 6, 0 } } },
        { "three_towns_asymmetric", { { 0, 1, 9 }, { 9, 0, 1 }, { 1, 9, 0 } } },
        { "one_way_ring", oneWayRing },
        { "random_7", reference::fromMatrix(UZadacha::RandomDistanceTable(7, 70)) },
        { "asymmetric_8", randomTable(8, 1, 300, 8) },
        { "zeros_and_negatives_7", randomTable(7, -20, 20, 6) },
        { "all_negative_6", randomTable(6, -100, -1, 7) },
        { "all_zero_5", Table(5, std::vector<std::int64_t>(5, 0)) },
        { "sums_beyond_32_bits", randomTable(5, 1'900'000'000, 2'100'000'000, 9) },
    };
}

// Crosses every method with every table case: 10 × 9 = 90 tests.
class RulesOnTables : public testing::TestWithParam<std::tuple<Method, TableCase>> { };

TEST_P(RulesOnTables, GiveAWholeRouteItsTrueLengthNoShorterThanTheOptimum)
{
    const auto& [method, c] = GetParam();
    const UZadacha::TDynamicMasNN distances = reference::toMatrix(c.distances);
    const std::size_t townCount = c.distances.size();
    // With 5 iterations per town, the 8-town table must give exactly 40 steps.
    constexpr int iterationsPerTown = 5;
    ReportLog log;
    const UZadacha::SearchResult result
        = UZadacha::SolveAntColony(distances, log, optionsOf(method, 17, iterationsPerTown));

    EXPECT_TRUE(visitsEachTownOnce(result.bestTour, townCount));
    EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, c.distances));
    // The exhaustive reference minimum is a floor that no valid route can go below.
    EXPECT_GE(result.bestLength, reference::shortestTour(c.distances).bestLength);
    EXPECT_FALSE(result.stopped);
    // A run takes iterationsPerTown × townCount steps, one advance per iteration.
    EXPECT_EQ(log.total, iterationsPerTown * townCount);
    EXPECT_EQ(log.advances, iterationsPerTown * townCount);
    // The best so far in the final iteration report must be what the solver returns.
    EXPECT_EQ(log.lastBestSoFar, result.bestLength);
    // Only checked when at least one improvement was reported.
    if (!log.improvements.empty()) {
        EXPECT_EQ(log.improvements.back(), result.bestLength);
        EXPECT_EQ(log.lastImprovedTour, result.bestTour);
    }

    // A second run with the same seed and a silent sink must match the first, so a recording sink
    // does not change the random draws.
    UZadacha::SearchProgress quiet;
    const UZadacha::SearchResult again
        = UZadacha::SolveAntColony(distances, quiet, optionsOf(method, 17, iterationsPerTown));
    EXPECT_EQ(again.bestLength, result.bestLength);
    EXPECT_EQ(again.bestTour, result.bestTour);
}

// Names such as max_min_two_opt_on_one_way_ring, built from both parts of the tuple.
INSTANTIATE_TEST_SUITE_P(All, RulesOnTables,
    testing::Combine(testing::ValuesIn(methods), testing::ValuesIn(tableCases())),
    [](const testing::TestParamInfo<std::tuple<Method, TableCase>>& paramInfo) {
        return std::get<0>(paramInfo.param).name + "_on_" + std::get<1>(paramInfo.param).name;
    });

class Rules : public testing::TestWithParam<Method> { };

INSTANTIATE_TEST_SUITE_P(All, Rules, testing::ValuesIn(methods),
    [](const testing::TestParamInfo<Method>& paramInfo) { return paramInfo.param.name; });

// With 100 iterations per town every rule finds the shortest route of a small table; a rule
// that laid its trail on the wrong edges or lost it would not.
TEST_P(Rules, ReachTheOptimumOfSmallTables)
{
    // Each seed both builds the 8-town table and seeds the colony.
    for (const unsigned seed : { 81u, 82u, 83u }) {
        const Table table = reference::fromMatrix(UZadacha::RandomDistanceTable(8, seed));
        UZadacha::SearchProgress progress;
        const UZadacha::SearchResult result = UZadacha::SolveAntColony(
            reference::toMatrix(table), progress, optionsOf(GetParam(), seed, 100));
        EXPECT_EQ(result.bestLength, reference::shortestTour(table).bestLength) << seed;
    }
}

// One cheap cycle among dear edges: ants that weigh their steps follow it at once, while
// ants choosing uniformly would need luck of 1 in 29!.
TEST_P(Rules, FindAHiddenCheapCycleByWeighingTheSteps)
{
    constexpr std::size_t townCount = 30;
    // Shuffling 0..29 with a fixed mt19937 seed gives the same hidden cycle on every run.
    std::vector<std::size_t> cycle(townCount);
    std::iota(cycle.begin(), cycle.end(), 0);
    std::shuffle(cycle.begin(), cycle.end(), std::mt19937(30));
    Table table(townCount, std::vector<std::int64_t>(townCount, 1000));
    // Each consecutive pair in the cycle, wrapping from the last to the first, costs 1. The cycle
    // totals 30, and any other route uses at least one edge of 1000.
    for (std::size_t k = 0; k < townCount; ++k)
        table[cycle[k]][cycle[(k + 1) % townCount]] = 1;
    Method method = GetParam();
    // Local search is switched off so the result rests on the ants' weighted choices alone. One
    // iteration per town gives 30 iterations.
    method.localSearch = AntLocalSearch::None;
    UZadacha::SearchProgress progress;
    const UZadacha::SearchResult result
        = UZadacha::SolveAntColony(reference::toMatrix(table), progress, optionsOf(method, 3, 1));
    EXPECT_EQ(result.bestLength, 30);
}

TEST_P(Rules, AntsPerIterationAreHonoured)
{
    // 20 towns at 3 iterations per town gives 60 iterations. That is why 60 advances are expected
    // below.
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(20, 44);
    AntColonyOptions options = optionsOf(GetParam(), 5, 3);
    // 0 means one ant per town: the same run as asking for 20.
    UZadacha::SearchProgress quiet;
    const UZadacha::SearchResult everyTown = UZadacha::SolveAntColony(distances, quiet, options);
    options.antsPerIteration = 20;
    const UZadacha::SearchResult twenty = UZadacha::SolveAntColony(distances, quiet, options);
    EXPECT_EQ(twenty.bestTour, everyTown.bestTour);
    EXPECT_EQ(twenty.bestLength, everyTown.bestLength);

    // The best of one ant is on average longer than the best of forty.
    double meanIterationBest[2] = {};
    // Slot 0 holds the 1-ant mean and slot 1 the 40-ant mean.
    for (const int ants : { 1, 40 }) {
        options.antsPerIteration = ants;
        ReportLog log;
        UZadacha::SolveAntColony(distances, log, options);
        // The iteration count does not depend on the number of ants: it stays 3 × 20 = 60.
        EXPECT_EQ(log.advances, 60u);
        meanIterationBest[ants == 1 ? 0 : 1] = log.iterationBestSum / 60.0;
    }
    EXPECT_GT(meanIterationBest[0], meanIterationBest[1]);
}

// tau0^alpha = 0 and tau0^alpha = inf: the program's own rule then has no weight to cancel and
// picks uniformly, still with a whole route.
TEST(UniformRule, VanishedOrOverflowingTrailPicksUniformly)
{
    // Eight towns whose costs run from -10 to 90, so zeros and negatives are among them.
    const Table table = randomTable(8, -10, 90, 12);
    // Both values pass the option check, as ValidOptions shows for 1e-300, so the run must
    // complete and give a whole route.
    for (const double initialPheromone : { 1e-300, 1e300 }) {
        AntColonyOptions options;
        options.seed = 4;
        options.iterationsPerTown = 2;
        options.initialPheromone = initialPheromone;
        UZadacha::SearchProgress progress;
        const UZadacha::SearchResult result
            = UZadacha::SolveAntColony(reference::toMatrix(table), progress, options);
        EXPECT_TRUE(visitsEachTownOnce(result.bestTour, 8));
        EXPECT_EQ(result.bestLength, reference::closedLength(result.bestTour, table));
    }
}

struct InvalidCase {
    std::string name;
    AntColonyOptions options;
    Option option;
};

std::vector<InvalidCase> invalidCases()
{
    // Starts from the default options and changes one field. Each case therefore breaks exactly
    // one option, and the error must name that option.
    const auto with = [](auto change) {
        AntColonyOptions options;
        change(options);
        return options;
    };
    // NaN compares false with everything, so these cases require that range checks refuse it as
    // well as plain out-of-range numbers.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Thirteen cases. Alpha and beta must be non-negative and finite. Rho must lie in (0, 1]. The
    // initial pheromone must be positive. There must be at least one iteration per town and no
    // negative ant count. Enum values outside the named enumerators must be refused.
    return {
        { "negative_alpha", with([](auto& o) { o.alpha = -0.5; }), Option::Alpha },
        { "nan_alpha", with([&](auto& o) { o.alpha = nan; }), Option::Alpha },
        { "negative_beta", with([](auto& o) { o.beta = -1; }), Option::Beta },
        { "infinite_beta", with([&](auto& o) { o.beta = infinity; }), Option::Beta },
        { "zero_rho", with([](auto& o) { o.rho = 0; }), Option::Rho },
        { "rho_above_one", with([](auto& o) { o.rho = 1.01; }), Option::Rho },
        { "nan_rho", with([&](auto& o) { o.rho = nan; }), Option::Rho },
        { "zero_initial_pheromone", with([](auto& o) { o.initialPheromone = 0; }),
            Option::InitialPheromone },
        { "negative_initial_pheromone", with([](auto& o) { o.initialPheromone = -3; }),
            Option::InitialPheromone },
        { "zero_iterations", with([](auto& o) { o.iterationsPerTown = 0; }),
            Option::IterationsPerTown },
        { "negative_ants", with([](auto& o) { o.antsPerIteration = -1; }),
            Option::AntsPerIteration },
        { "unknown_rule", with([](auto& o) { o.rule = static_cast<AntDepositRule>(7); }),
            Option::Rule },
        { "unknown_local_search",
            with([](auto& o) { o.localSearch = static_cast<AntLocalSearch>(-1); }),
            Option::LocalSearch },
    };
}

class InvalidOptions : public testing::TestWithParam<InvalidCase> { };

TEST_P(InvalidOptions, AreRefusedNamingTheOption)
{
    const InvalidCase& c = GetParam();
    UZadacha::SearchProgress progress;
    // If nothing is thrown the case fails. An exception of another type escapes and also fails the
    // test.
    try {
        UZadacha::SolveAntColony(UZadacha::RandomDistanceTable(5, 1), progress, c.options);
        ADD_FAILURE() << "not refused";
    } catch (const UZadacha::InvalidAntOptionError& error) {
        EXPECT_EQ(error.option(), c.option);
    }
    // The grid refuses to be read, so the options must be checked and refused before any cell is
    // touched.
    EXPECT_THROW(UZadacha::SolveAntColony(
                     solvertest::UnreadableGrid(5, "options are checked before the grid is read"),
                     progress, c.options),
        UZadacha::InvalidAntOptionError);
    // The standalone check must throw something catchable as SolverError.
    EXPECT_THROW(UZadacha::CheckAntColonyOptions(c.options), UZadacha::SolverError);
}

INSTANTIATE_TEST_SUITE_P(Options, InvalidOptions, testing::ValuesIn(invalidCases()),
    [](const testing::TestParamInfo<InvalidCase>& paramInfo) { return paramInfo.param.name; });

// Every field is set to the boundary of its accepted range. Zero ants means one ant per town. The
// MaxMinTwoOptOptions preset must pass the same check.
TEST(ValidOptions, EdgesOfTheRangesAreAccepted)
{
    AntColonyOptions options;
    options.alpha = 0;
    options.beta = 0;
    options.rho = 1;
    options.initialPheromone = 1e-300;
    options.iterationsPerTown = 1;
    options.antsPerIteration = 0;
    EXPECT_NO_THROW(UZadacha::CheckAntColonyOptions(options));
    EXPECT_NO_THROW(UZadacha::CheckAntColonyOptions(UZadacha::MaxMinTwoOptOptions()));
}

// br17 is asymmetric with many zero distances, which the program's own rule never walks.
TEST(Tsplib, Br17DefaultStaysNear75AndMaxMinWithLocalSearchFindsTheOptimum)
{
    // Read with its diagonal set to zero.
    const UZadacha::TDynamicMasNN distances
        = solvertest::readPublished("br17.atsp", solvertest::Diagonal::zero);
    UZadacha::SearchProgress progress;
    for (const std::uint64_t seed : { 1u, 2u }) {
        AntColonyOptions options;
        options.seed = seed;
        // Default options on both seeds must land within 74 to 76.
        const auto length = UZadacha::SolveAntColony(distances, progress, options).bestLength;
        EXPECT_GE(length, 74);
        EXPECT_LE(length, 76);
        // The MaxMin preset, combined with each of the three local searches in turn, must reach 39
        // on both seeds.
        for (const AntLocalSearch localSearch :
            { AntLocalSearch::TwoOpt, AntLocalSearch::OrOpt, AntLocalSearch::LinKernighan }) {
            AntColonyOptions tuned = UZadacha::MaxMinTwoOptOptions();
            tuned.seed = seed;
            tuned.localSearch = localSearch;
            EXPECT_EQ(UZadacha::SolveAntColony(distances, progress, tuned).bestLength, 39);
        }
    }
}

TEST(Tsplib, Berlin52MaxMinTwoOptFindsTheOptimum)
{
    AntColonyOptions options = UZadacha::MaxMinTwoOptOptions();
    options.seed = 1;
    UZadacha::SearchProgress progress;
    EXPECT_EQ(UZadacha::SolveAntColony(
                  solvertest::readPublished("berlin52.tsp", solvertest::Diagonal::zero), progress,
                  options)
                  .bestLength,
        7542);
}

} // namespace
