/*
 * Runs the annealing, genetic and tabu solvers through one parametrised suite. The suite checks
 * four things: results never fall below a brute-force optimum and often meet it; the same seed
 * gives the same tour; watching steps changes nothing; and stopping keeps the best tour so far.
 * Watcher is the SearchProgress handed to each run. It counts advance calls to stop at a chosen
 * one, checks that improved lengths fall, that iterations count up by one and that temperatures
 * fall, and records step events only when wantsSteps is true. Further tests cover option
 * validation, annealing's cooling, tabu's tenure, quality on a clustered plane table and on
 * published tables, and ArrayTour's constant-time move prices.
 */
#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"
#include "solver/common/ArrayTour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using solvertest::Shape;
using solvertest::Table;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::StepEvent;
using UZadacha::StepKind;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;

using Solve = std::function<SearchResult(const TDynamicMasNN&, SearchProgress&, std::uint64_t)>;

// One solver under test: its name, a callable taking the table, the progress object and a seed,
// and the StepKind every step event it emits must carry.
struct Method {
    std::string name;
    Solve solve;
    StepKind stepKind;
    // The share of small tables, in percent, it solves at least.
    int solvedPercent = 80;
};

std::vector<Method> methods()
{
    // Builds a solver fixed to one crossover and one local search, with a population of 20 and 30
    // generations so each run stays short.
    const auto genetic = [](UZadacha::GeneticCrossover crossover, UZadacha::AntLocalSearch search) {
        return [=](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
            UZadacha::GeneticOptions options;
            options.seed = seed;
            options.crossover = crossover;
            options.localSearch = search;
            options.population = 20;
            options.generations = 30;
            return UZadacha::SolveGenetic(distances, progress, options);
        };
    };
    // The two genetic runs without local search are held to 70 percent instead of the default 80.
    return {
        { "annealing",
            [](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
                UZadacha::AnnealingOptions options;
                options.seed = seed;
                return UZadacha::SolveAnnealing(distances, progress, options);
            },
            StepKind::Stage },
        { "genetic_order",
            genetic(UZadacha::GeneticCrossover::Order, UZadacha::AntLocalSearch::TwoOpt),
            StepKind::Generation },
        { "genetic_edges",
            genetic(
                UZadacha::GeneticCrossover::EdgeRecombination, UZadacha::AntLocalSearch::TwoOpt),
            StepKind::Generation },
        { "genetic_plain",
            genetic(UZadacha::GeneticCrossover::EdgeRecombination, UZadacha::AntLocalSearch::None),
            StepKind::Generation, 70 },
        { "genetic_plain_order",
            genetic(UZadacha::GeneticCrossover::Order, UZadacha::AntLocalSearch::None),
            StepKind::Generation, 70 },
        { "tabu",
            [](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
                UZadacha::TabuOptions options;
                options.seed = seed;
                return UZadacha::SolveTabu(distances, progress, options);
            },
            StepKind::Move },
    };
}

std::string methodName(const testing::TestParamInfo<Method>& info) { return info.param.name; }

// The diagonal stays 0, as a table the user fills.
Table userTable(std::size_t townCount, unsigned seed, Shape shape)
{
    // randomTable draws entries from 1 to 99 in the given shape; the loop then zeroes the
    // diagonal.
    Table table = solvertest::randomTable(townCount, 1, 99, seed, shape);
    for (std::size_t town = 0; town < townCount; ++town)
        table[town][town] = 0;
    return table;
}

void expectWholeTourFromTownOne(const SearchResult& result, const TDynamicMasNN& distances)
{
    // ASSERT ends the function on a wrong size before front() and the other checks read the tour.
    ASSERT_EQ(result.bestTour.size(), static_cast<std::size_t>(distances.townCount()));
    EXPECT_TRUE(solvertest::visitsEachTownOnce(result.bestTour));
    EXPECT_EQ(result.bestTour.front(), 1);
    EXPECT_EQ(UZadacha::TourLength(result.bestTour, distances), result.bestLength);
}

// Stops at the report it is told to, and watches the steps when asked to.
class Watcher : public SearchProgress {
public:
    explicit Watcher(bool steps = false, int stopAtReport = -1)
        : m_steps(steps)
        , m_stopAtReport(stopAtReport)
    {
    }
    // Increments reports first and returns false exactly when the count reaches m_stopAtReport;
    // with stopAtReport 2, the first call returns true and the second false, while the default -1
    // is never reached.
    bool advance(std::uint64_t) override { return ++reports != m_stopAtReport; }
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t>) override
    {
        // lastImproved starts at noLength, so the first length reported must lie below that.
        EXPECT_LT(length, lastImproved) << "each tour told is shorter than the one before";
        lastImproved = length;
    }
    void iterationFinished(
        std::uint64_t iteration, UZadacha::TourLengthValue, UZadacha::TourLengthValue best) override
    {
        // lastIteration starts at 0, so iterations must arrive as 1, 2, 3 and so on.
        EXPECT_EQ(iteration, lastIteration + 1);
        lastIteration = iteration;
        EXPECT_GE(best, 0);
    }
    void iterationValue(std::uint64_t stage, double temperature) override
    {
        // Expects the stage number last passed to iterationFinished, so iterationFinished must
        // come before iterationValue for each stage.
        EXPECT_EQ(stage, lastIteration);
        if (!temperatures.empty()) {
            EXPECT_LT(temperature, temperatures.back()) << "the temperature falls";
        }
        temperatures.push_back(temperature);
    }
    bool wantsSteps() const override { return m_steps; }
    bool step(const StepEvent& event) override
    {
        kinds.push_back(event.kind);
        // A nonzero tabu value marks a move made although it was tabu; such a move must reach the
        // best length.
        const bool tabu = event.value("tabu") != 0;
        tabuSteps += tabu ? 1 : 0;
        // Stage steps carry the temperature, which a test compares with the temperatures from
        // iterationValue.
        if (event.kind == StepKind::Stage)
            stepTemperatures.push_back(event.value("temperature"));
        if (tabu) {
            EXPECT_EQ(event.length, event.best) << "a tabu move is made only for a new best";
        }
        if (m_distances != nullptr) {
            EXPECT_EQ(UZadacha::TourLength(event.path, *m_distances), event.length);
        }
        // Returning true lets the search go on after every step.
        return true;
    }

    // Public records the tests read after a run.
    int reports = 0;
    UZadacha::TourLengthValue lastImproved = UZadacha::noLength;
    std::uint64_t lastIteration = 0;
    std::vector<double> temperatures;
    std::vector<double> stepTemperatures;
    std::vector<StepKind> kinds;
    int tabuSteps = 0;
    // When set, each step's length is checked against its tour.
    const TDynamicMasNN* m_distances = nullptr;

private:
    bool m_steps;
    int m_stopAtReport;
};

class Metaheuristic : public testing::TestWithParam<Method> { };

TEST_P(Metaheuristic, NeverBelowTheOptimumAndFindsItOnSmallTables)
{
    // 2 shapes times 7 town counts times 3 seeds give 42 tables; at 80 percent, at least 34 must
    // reach the optimum, and at 70 percent, at least 30.
    int optimal = 0;
    int tables = 0;
    for (const Shape shape : { Shape::symmetric, Shape::asymmetric })
        for (std::size_t townCount = 2; townCount <= 8; ++townCount)
            for (unsigned seed = 1; seed <= 3; ++seed) {
                // Folding the town count into the seed gives each count and seed pair its own
                // table.
                const Table table
                    = userTable(townCount, seed * 31 + static_cast<unsigned>(townCount), shape);
                const TDynamicMasNN distances = reference::toMatrix(table);
                Watcher watcher;
                const SearchResult result = GetParam().solve(distances, watcher, seed);
                SCOPED_TRACE(testing::Message() << townCount << " towns, seed " << seed);
                expectWholeTourFromTownOne(result, distances);
                // The brute-force optimum is a lower bound for any tour, so a shorter result would
                // mean a wrong length.
                const auto optimum = reference::shortestTour(table).bestLength;
                EXPECT_GE(result.bestLength, optimum);
                EXPECT_FALSE(result.stopped);
                optimal += result.bestLength == optimum ? 1 : 0;
                ++tables;
            }
    // Small tables leave a search little room to miss: nearly every one is solved.
    EXPECT_GE(optimal * 100, tables * GetParam().solvedPercent) << optimal << " of " << tables;
}

TEST_P(Metaheuristic, TheSameSeedGivesTheSameTour)
{
    const TDynamicMasNN distances = reference::toMatrix(userTable(40, 5, Shape::symmetric));
    Watcher first;
    Watcher second;
    // Separate Watchers keep the runs apart; seed 11 both times must give the same tour and
    // length.
    const SearchResult one = GetParam().solve(distances, first, 11);
    const SearchResult other = GetParam().solve(distances, second, 11);
    EXPECT_EQ(one.bestTour, other.bestTour);
    EXPECT_EQ(one.bestLength, other.bestLength);
    expectWholeTourFromTownOne(one, distances);
}

TEST_P(Metaheuristic, StepsGiveTheSameResultAsAStraightRun)
{
    for (const Shape shape : { Shape::symmetric, Shape::asymmetric }) {
        const TDynamicMasNN distances = reference::toMatrix(userTable(25, 9, shape));
        Watcher straight;
        // The stepped run asks for steps and checks each step's length against its path; its
        // result must match the unwatched run, so building steps may not change the search's path.
        Watcher stepped(true);
        stepped.m_distances = &distances;
        const SearchResult plain = GetParam().solve(distances, straight, 3);
        const SearchResult watched = GetParam().solve(distances, stepped, 3);
        EXPECT_EQ(watched.bestTour, plain.bestTour);
        EXPECT_EQ(watched.bestLength, plain.bestLength);
        ASSERT_FALSE(stepped.kinds.empty());
        for (const StepKind kind : stepped.kinds)
            EXPECT_EQ(kind, GetParam().stepKind);
        // With wantsSteps false, step is never called.
        EXPECT_TRUE(straight.kinds.empty()) << "no steps built when nobody watches";
    }
}

TEST_P(Metaheuristic, StopGivesTheBestTourSoFar)
{
    const TDynamicMasNN distances = reference::toMatrix(userTable(60, 4, Shape::asymmetric));
    Watcher whole;
    const SearchResult finished = GetParam().solve(distances, whole, 2);
    // Stops the run at its second advance call.
    Watcher early(false, 2);
    const SearchResult stopped = GetParam().solve(distances, early, 2);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(early.reports, 2) << "the search ends at the report that said stop";
    expectWholeTourFromTownOne(stopped, distances);
    // With the same seed, the stopped run follows the finished one up to the stop, so its best can
    // be no shorter.
    EXPECT_GE(stopped.bestLength, finished.bestLength);
    // The tour returned is no longer than the last length passed to improved.
    EXPECT_LE(stopped.bestLength, early.lastImproved) << "the best tour told so far";
}

INSTANTIATE_TEST_SUITE_P(Methods, Metaheuristic, testing::ValuesIn(methods()), methodName);

TEST(Metaheuristics, OptionsOutOfRangeAreRefused)
{
    const TDynamicMasNN distances = reference::toMatrix(userTable(5, 1, Shape::symmetric));
    // Each builder takes a change to default options and returns a thunk that runs the solver with
    // it, so each case departs from the defaults in one option.
    const auto annealing = [&](auto change) {
        return [=] {
            UZadacha::AnnealingOptions options;
            change(options);
            SearchProgress progress;
            UZadacha::SolveAnnealing(distances, progress, options);
        };
    };
    const auto genetic = [&](auto change) {
        return [=] {
            UZadacha::GeneticOptions options;
            change(options);
            SearchProgress progress;
            UZadacha::SolveGenetic(distances, progress, options);
        };
    };
    const auto tabu = [&](auto change) {
        return [=] {
            UZadacha::TabuOptions options;
            change(options);
            SearchProgress progress;
            UZadacha::SolveTabu(distances, progress, options);
        };
    };
    // Each thunk is paired with the option name its error must report: a cooling of 1 or of 0 is
    // refused as cooling, and a crossover value of 7 lies outside the enum's named values.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        { annealing([](auto& o) { o.cooling = 1; }), "cooling" },
        { annealing([](auto& o) { o.cooling = 0; }), "cooling" },
        { annealing([](auto& o) { o.movesPerTown = 0; }), "movesPerTown" },
        { annealing([](auto& o) { o.startTemperature = -1; }), "startTemperature" },
        { annealing([](auto& o) { o.startTemperature = std::numeric_limits<double>::infinity(); }),
            "startTemperature" },
        { genetic([](auto& o) { o.population = 1; }), "population" },
        { genetic([](auto& o) { o.generations = 0; }), "generations" },
        { genetic([](auto& o) { o.crossover = static_cast<UZadacha::GeneticCrossover>(7); }),
            "crossover" },
        { genetic([](auto& o) { o.mutation = 1.5; }), "mutation" },
        { genetic([](auto& o) { o.localSearch = UZadacha::AntLocalSearch::OrOpt; }),
            "localSearch" },
        { tabu([](auto& o) { o.tenure = -1; }), "tenure" },
        { tabu([](auto& o) { o.iterations = -1; }), "iterations" },
    };
    // A thunk that returns is reported as accepted; any exception other than
    // InvalidMetaheuristicOptionError escapes and fails the test.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        try {
            cases[k].first();
            ADD_FAILURE() << "accepted";
        } catch (const UZadacha::InvalidMetaheuristicOptionError& error) {
            EXPECT_EQ(error.option(), cases[k].second);
        }
    }
    SearchProgress progress;
    // A one-town table is refused with TooFewTownsError, separately from option errors, even with
    // default options.
    EXPECT_THROW(
        UZadacha::SolveTabu(reference::toMatrix({ { 0 } }), progress), UZadacha::TooFewTownsError);
}

TEST(Metaheuristics, AnnealingCoolsStageByStageUntilAStageAcceptsNothing)
{
    const TDynamicMasNN distances = reference::toMatrix(userTable(30, 8, Shape::symmetric));
    Watcher watcher(true);
    UZadacha::AnnealingOptions options;
    options.seed = 1;
    const SearchResult result = UZadacha::SolveAnnealing(distances, watcher, options);
    // More than ten stages, and the first two temperatures differ by exactly the cooling factor,
    // up to rounding.
    ASSERT_GT(watcher.temperatures.size(), 10U);
    EXPECT_NEAR(watcher.temperatures[1] / watcher.temperatures[0], options.cooling, 1e-12);
    // The temperature in each Stage step matches the temperature from iterationValue, one for one.
    EXPECT_EQ(watcher.stepTemperatures, watcher.temperatures);
    EXPECT_FALSE(result.stopped);
    // A start temperature given is the first stage's.
    options.startTemperature = 1234;
    Watcher given;
    UZadacha::SolveAnnealing(distances, given, options);
    ASSERT_FALSE(given.temperatures.empty());
    EXPECT_EQ(given.temperatures.front(), 1234);
}

TEST(Metaheuristics, TabuTakesATabuMoveOnlyForANewBest)
{
    // Default tenure and iteration count are derived from the town count, pinned here for 250 and
    // 5 towns; a tenure given in the options is used as it stands.
    EXPECT_EQ(UZadacha::TabuTenure({}, 250), 25);
    EXPECT_EQ(UZadacha::TabuIterations({}, 250), 5000);
    EXPECT_EQ(UZadacha::TabuTenure({}, 5), 1);
    UZadacha::TabuOptions options;
    options.tenure = 7;
    options.iterations = 300;
    EXPECT_EQ(UZadacha::TabuTenure(options, 250), 7);
    const TDynamicMasNN distances = reference::toMatrix(userTable(30, 3, Shape::symmetric));
    Watcher watcher(true);
    UZadacha::SolveTabu(distances, watcher, options);
    // Each of the 300 iterations gives exactly one step, and the last iteration reported is 300.
    EXPECT_EQ(watcher.kinds.size(), 300U);
    EXPECT_EQ(watcher.lastIteration, 300U);
    // The watcher checks each tabu move against the best; the run must have made one.
    EXPECT_GT(watcher.tabuSteps, 0) << "no tabu move was taken";
}

// Uses SearchProgress's own behaviour throughout and records nothing.
struct Quiet : SearchProgress { };

// Twelve clusters of twelve towns on the plane, far apart: each town's nearest towns are all in
// its own cluster. Built by a fixed sequence, so every run sees the same table.
TDynamicMasNN clusteredTowns()
{
    // next advances a 64-bit state and returns (state >> 33) % 1000, a whole number from 0 to 999;
    // the fixed start state makes the table the same on every run.
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>((state >> 33) % 1000);
    };
    std::vector<UZadacha::TownPoint> towns;
    for (int cluster = 0; cluster < 12; ++cluster) {
        // Cluster corners are multiples of 40 from 0 to 39960 on each axis, and each town lies 0
        // to 499 to the right of and above its corner.
        const double x = next() * 40;
        const double y = next() * 40;
        for (int town = 0; town < 12; ++town) {
            const double dx = std::floor(next() / 2);
            towns.push_back({ x + dx, y + std::floor(next() / 2) });
        }
    }
    // Distances come from the points as a Euc2d table, which shares the point list.
    return TDynamicMasNN(UZadacha::EdgeWeightType::Euc2d,
        std::make_shared<const std::vector<UZadacha::TownPoint>>(towns));
}

// Its moves join towns to candidates in every direction, so the clusters' order is annealed too:
// with the nearest towns alone it ended 13 to 16 % above the optimum here.
TEST(Metaheuristics, AnnealingOrdersTheClustersOfATableOfThePlane)
{
    const TDynamicMasNN distances = clusteredTowns();
    Quiet quiet;
    // Branch and cut supplies the exact optimum, and each annealing seed must come within 2
    // percent of it.
    const SearchResult optimum = UZadacha::SolveBranchCut(distances, quiet);
    ASSERT_FALSE(optimum.stopped);
    for (const std::uint64_t seed : { 1, 2, 3 }) {
        UZadacha::AnnealingOptions options;
        options.seed = seed;
        const SearchResult result = UZadacha::SolveAnnealing(distances, quiet, options);
        EXPECT_LE(
            static_cast<double>(result.bestLength), 1.02 * static_cast<double>(optimum.bestLength))
            << "seed " << seed;
    }
}

// Going back to its best tour, kicked, when it finds nothing better for a while, it leaves the
// circles it went round: it ended 7.7 % and 6.8 % above these optima.
TEST(Metaheuristics, TabuDoesNotCircleOnSmallPublishedTables)
{
    const struct {
        const char* name;
        std::int64_t optimum;
    } tables[] = { { "lin105.tsp", 14379 }, { "ch130.tsp", 6110 } };
    for (const auto& table : tables) {
        Quiet quiet;
        // Each published table, loaded by file name, must be solved to within 3 percent of its
        // stated optimum.
        const SearchResult result
            = UZadacha::SolveTabu(solvertest::readPublished(table.name), quiet);
        EXPECT_LE(static_cast<double>(result.bestLength), 1.03 * static_cast<double>(table.optimum))
            << table.name;
    }
}

// Every move's change of length, priced in constant time, against the tour measured anew.
TEST(ArrayTour, MovesChangeTheLengthByTheirPrice)
{
    std::mt19937 random(5);
    for (const Shape shape : { Shape::symmetric, Shape::asymmetric }) {
        const TDynamicMasNN distances = reference::toMatrix(userTable(9, 2, shape));
        // The flag is set only for the symmetric table.
        UZadacha::ArrayTour tour(distances, shape == Shape::symmetric);
        TDynamicMasN towns(9);
        std::iota(towns.begin(), towns.end(), 1);
        std::shuffle(towns.begin(), towns.end(), random);
        tour.assign(towns);
        // Even moves are 2-opt and odd moves are Or-opt; a skipped move still uses up its number.
        for (int move = 0; move < 400; ++move) {
            const std::size_t i = random() % 9;
            const std::size_t j = random() % 9;
            UZadacha::TourLengthValue delta = 0;
            const UZadacha::TourLengthValue before = tour.length();
            if (move % 2 == 0) {
                if (i == j)
                    continue;
                // The price is taken before the move, then checked against the length after it.
                delta = tour.twoOptDelta(i, j);
                const auto a = tour.townAt(i);
                const auto b = tour.townAt(j);
                tour.twoOpt(i, j);
                // The new edge a -> b or, turned the other way round, b -> a.
                EXPECT_TRUE(tour.next(a) == b || tour.next(b) == a);
            } else {
                // The run is one to three towns long; it is skipped when the target town c lies
                // inside it or is the town just before it, since placing the run behind its own
                // predecessor leaves the tour as it was.
                const std::size_t run = 1 + random() % 3;
                const std::size_t c = tour.townAt(j);
                if (tour.inRun(c, i, run) || c == tour.townAt(tour.step(i, -1)))
                    continue;
                const auto first = tour.townAt(i);
                delta = tour.orOptDelta(i, run, c);
                tour.orOpt(i, run, c);
                EXPECT_EQ(tour.next(c), first);
            }
            // The price is checked both against a full recount and against the length the tour
            // keeps itself.
            EXPECT_EQ(UZadacha::TourLength(tour.towns(), distances), before + delta)
                << "move " << move;
            EXPECT_EQ(tour.length(), before + delta);
            EXPECT_TRUE(solvertest::visitsEachTownOnce(tour.towns()));
            // positionOf must invert townAt at every position after each move.
            for (std::size_t k = 0; k < 9; ++k)
                EXPECT_EQ(tour.positionOf(tour.townAt(k)), k);
        }
    }
}

} // namespace
