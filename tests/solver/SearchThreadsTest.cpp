// The searches that share their work give on every number of threads what they give on one.

#include "ReferenceSearch.h"
#include "SolverTestSupport.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using solvertest::randomTable;
using solvertest::Shape;
using solvertest::Table;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

// The program-wide thread count for one test, given back after it.
class SearchThreadsScope {
public:
    explicit SearchThreadsScope(int threads)
        : m_before(UZadacha::SearchThreads())
    {
        UZadacha::SetSearchThreads(threads);
    }
    ~SearchThreadsScope() { UZadacha::SetSearchThreads(m_before); }
    SearchThreadsScope(const SearchThreadsScope&) = delete;
    SearchThreadsScope& operator=(const SearchThreadsScope&) = delete;

private:
    int m_before;
};

// What a run reports beside its result: every tour told and, for the colony, every iteration's
// best, which a share of ants built from the wrong place in the stream would change.
class RunRecord : public solvertest::RecordingProgress {
public:
    void iterationFinished(
        std::uint64_t iteration, TourLengthValue iterationBest, TourLengthValue bestSoFar) override
    {
        iterationBests.push_back(
            { static_cast<TourLengthValue>(iteration), iterationBest, bestSoFar });
    }
    std::vector<std::vector<TourLengthValue>> iterationBests;
};

struct ThreadsCase {
    std::string name;
    Table distances;
    std::function<SearchResult(const TDynamicMasNN&, UZadacha::SearchProgress&)> solve;
    // The colony tells every iteration; the exact searches tell tours as found, which depends
    // on timing.
    bool sameIterations = false;
};

void PrintTo(const ThreadsCase& threadsCase, std::ostream* out) { *out << threadsCase.name; }

SearchResult solveExhaustive(const TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    return UZadacha::SolveExhaustive(distances, progress);
}

SearchResult solveHeldKarp(const TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    // Not held to the memory free at the moment, which other programs change.
    return UZadacha::SolveHeldKarp(distances, progress, std::nullopt);
}

// The colony with one iteration a town, long enough an iteration that its ants are shared.
std::function<SearchResult(const TDynamicMasNN&, UZadacha::SearchProgress&)> colony(
    UZadacha::AntColonyOptions options)
{
    options.seed = 2026;
    options.iterationsPerTown = 1;
    return [options](const TDynamicMasNN& distances, UZadacha::SearchProgress& progress) {
        if (UZadacha::SearchThreads() > 1) {
            EXPECT_GT(UZadacha::AntColonyThreads(options, distances.townCount()), 1)
                << "the ants of an iteration are shared";
        }
        return UZadacha::SolveAntColony(distances, progress, options);
    };
}

// Iterated Lin–Kernighan's trials, on a symmetric and an asymmetric table.
SearchResult iteratedLinKernighan(
    const TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = 2026;
    options.kicks = 400;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

std::vector<ThreadsCase> threadsCases()
{
    UZadacha::AntColonyOptions antSystem;
    antSystem.rule = UZadacha::AntDepositRule::AntSystem;
    UZadacha::AntColonyOptions orOpt;
    orOpt.localSearch = UZadacha::AntLocalSearch::OrOpt;
    orOpt.antsPerIteration = 300;
    UZadacha::AntColonyOptions maxMinTwoOpt = UZadacha::MaxMinTwoOptOptions();
    maxMinTwoOpt.antsPerIteration = 80;
    // Every tour of one length: the first, 1 2 ... 12, must win on any thread.
    Table ties(12, std::vector<std::int64_t>(12, 9));
    for (std::size_t town = 0; town < ties.size(); ++town)
        ties[town][town] = 0;
    const std::function<SearchResult(const TDynamicMasNN&, UZadacha::SearchProgress&)> classicColony
        = colony({});
    return {
        { "exhaustive_13_towns", randomTable(13, 1, 1000, 31), solveExhaustive },
        { "exhaustive_symmetric_14_towns", randomTable(14, 1, 99, 32, Shape::symmetric),
            solveExhaustive },
        { "exhaustive_ties", ties, solveExhaustive },
        { "exhaustive_few_lengths", randomTable(13, 1, 3, 33), solveExhaustive },
        { "held_karp_19_towns", randomTable(19, 1, 1000, 34), solveHeldKarp },
        { "held_karp_few_lengths", randomTable(18, 1, 3, 35), solveHeldKarp },
        { "colony_classic", randomTable(64, 1, 1000, 36), classicColony, true },
        { "colony_ant_system", randomTable(64, 1, 1000, 37), colony(antSystem), true },
        { "colony_or_opt", randomTable(30, 1, 1000, 38), colony(orOpt), true },
        { "colony_max_min_two_opt", randomTable(60, 1, 1000, 39, Shape::symmetric),
            colony(maxMinTwoOpt), true },
        // Zero and negative distances weigh nothing, so the ants draw again for a town at
        // random and leave the stream where no share guessed: the shares are built again.
        { "colony_zeros_and_negatives", randomTable(64, -40, 60, 40), classicColony, true },
        { "colony_all_zero", Table(64, std::vector<std::int64_t>(64, 0)), classicColony, true },
        { "iterated_lk_symmetric", randomTable(300, 1, 1000, 41, Shape::symmetric),
            iteratedLinKernighan },
        { "iterated_lk_asymmetric", randomTable(120, 1, 1000, 42), iteratedLinKernighan },
    };
}

class SearchThreads : public testing::TestWithParam<ThreadsCase> { };

TEST_P(SearchThreads, EveryCountGivesTheRunOfOneThread)
{
    const ThreadsCase& c = GetParam();
    const TDynamicMasNN distances = reference::toMatrix(c.distances);
    RunRecord alone;
    SearchResult expected;
    {
        const SearchThreadsScope oneThread(1);
        expected = c.solve(distances, alone);
    }
    for (const int threads : { 2, 3, UZadacha::AvailableCores() }) {
        const SearchThreadsScope scope(threads);
        RunRecord shared;
        const SearchResult result = c.solve(distances, shared);
        EXPECT_EQ(result.bestLength, expected.bestLength) << threads << " threads";
        EXPECT_EQ(result.bestTour, expected.bestTour) << threads << " threads";
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(shared.last, shared.total);
        if (c.sameIterations) {
            EXPECT_EQ(shared.iterationBests, alone.iterationBests) << threads << " threads";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchThreads, testing::ValuesIn(threadsCases()),
    [](const testing::TestParamInfo<ThreadsCase>& caseInfo) { return caseInfo.param.name; });

TEST(SearchThreadsSetting, IsKeptWithinTheCores)
{
    const SearchThreadsScope scope(UZadacha::AvailableCores());
    EXPECT_EQ(UZadacha::SearchThreads(), UZadacha::AvailableCores());
    UZadacha::SetSearchThreads(0);
    EXPECT_EQ(UZadacha::SearchThreads(), 1);
    UZadacha::SetSearchThreads(UZadacha::AvailableCores() + 5);
    EXPECT_EQ(UZadacha::SearchThreads(), UZadacha::AvailableCores());
}

TEST(SearchThreadsSetting, ColonySharesOnlyIterationsWorthIt)
{
    const SearchThreadsScope scope(UZadacha::AvailableCores());
    const UZadacha::AntColonyOptions defaults;
    EXPECT_EQ(UZadacha::AntColonyThreads(defaults, 10), 1);
    EXPECT_EQ(UZadacha::AntColonyThreads(defaults, 200), UZadacha::AvailableCores());
    UZadacha::AntColonyOptions twoAnts;
    twoAnts.antsPerIteration = 2;
    EXPECT_EQ(UZadacha::AntColonyThreads(twoAnts, 1000), std::min(2, UZadacha::AvailableCores()));
    UZadacha::SetSearchThreads(1);
    EXPECT_EQ(UZadacha::AntColonyThreads(defaults, 200), 1);
}

} // namespace
