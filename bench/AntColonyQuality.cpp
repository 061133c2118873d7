// How close the colony's rules come to the optimum, and how fast: seeded runs per instance and
// method, with the mean gap to the optimum (to the best run seen on the random tables) and the
// time per run. Not a test: it prints a Markdown table.
//
//   antcolony_quality [data directory] [runs] [iterations per town] [ants] [rho] [instance]
//
// Iterations, ants and rho set the MAX-MIN and Ant System runs, by default those of
// MaxMinTwoOptOptions(); an instance name limits the table to the instances containing it.

#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using UZadacha::AntColonyOptions;
using UZadacha::AntDepositRule;
using UZadacha::AntLocalSearch;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

// One table to run. optimum is empty for the random tables, whose reference is then the best
// length any run reaches.
struct Instance {
    std::string name;
    TDynamicMasNN distances;
    std::optional<TourLengthValue> optimum;
};

// The diagonal is never walked; TSPLIB fills it with 0 or a large number alike.
TDynamicMasNN tableOf(const UZadacha::TownTable& table)
{
    // Cells are parsed from their text. Diagonal cells are skipped and keep what the constructor
    // gave them.
    TDynamicMasNN distances(table.townCount());
    for (int from = 0; from < table.townCount(); ++from)
        for (int to = 0; to < table.townCount(); ++to)
            if (from != to)
                distances.at(from, to) = UZadacha::ParseCellText(table.cell(from, to)).value();
    return distances;
}

Instance readInstance(
    const std::string& directory, const std::string& file, TourLengthValue optimum)
{
    const std::string path = directory + "/" + file;
    // The whole file is read in binary and then parsed by ReadTsplib. A file that cannot be opened
    // throws runtime_error, which main does not catch.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot open " + path);
    const std::string bytes(
        (std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return { file, tableOf(UZadacha::ReadTsplib(bytes)), optimum };
}

// Towns on a 1000 x 1000 square, distances rounded as TSPLIB's EUC_2D.
Instance randomEuclidean(int townCount, std::uint64_t seed)
{
    // Seeded, so the same town count and seed give the same table on a given standard library. The
    // caller passes the town count as the seed.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    std::vector<std::pair<double, double>> towns(static_cast<std::size_t>(townCount));
    for (auto& [x, y] : towns) {
        x = coordinate(random);
        y = coordinate(random);
    }
    TDynamicMasNN distances(townCount);
    for (int from = 0; from < townCount; ++from) {
        for (int to = 0; to < townCount; ++to) {
            const auto& a = towns[static_cast<std::size_t>(from)];
            const auto& b = towns[static_cast<std::size_t>(to)];
            // Adding 0.5 before truncation rounds the nonnegative length to the nearest integer:
            // 3.4 gives 3 and 3.5 gives 4. The diagonal comes out 0.
            distances.at(from, to) = static_cast<std::int32_t>(
                std::hypot(a.first - b.first, a.second - b.second) + 0.5);
        }
    }
    return { "random Euclidean " + std::to_string(townCount), distances, std::nullopt };
}

// A named set of colony options. A table with more towns than largestTable is skipped for it.
struct Method {
    std::string name;
    AntColonyOptions options;
    // The program's own rule takes 100 n iterations of n ants: beyond this it runs for minutes.
    int largestTable = std::numeric_limits<int>::max();
};

struct Runs {
    std::string method;
    std::vector<TourLengthValue> lengths;
    double secondsPerRun = 0;
};

Runs runMethod(const Instance& instance, const Method& method, int runCount)
{
    // Runs use seeds 1 to runCount, so results repeat from one invocation to the next. Only the
    // solve call is timed, and secondsPerRun is the mean over the runs.
    Runs runs { method.name, {}, 0 };
    double seconds = 0;
    AntColonyOptions options = method.options;
    for (int seed = 1; seed <= runCount; ++seed) {
        options.seed = static_cast<std::uint64_t>(seed);
        UZadacha::SearchProgress progress;
        const auto start = std::chrono::steady_clock::now();
        const UZadacha::SearchResult result
            = UZadacha::SolveAntColony(instance.distances, progress, options);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs.lengths.push_back(result.bestLength);
    }
    runs.secondsPerRun = seconds / runCount;
    return runs;
}

// Takes the options by value, so each method gets its own copy of the tuned settings.
AntColonyOptions withRule(AntColonyOptions options, AntDepositRule rule, AntLocalSearch localSearch)
{
    options.rule = rule;
    options.localSearch = localSearch;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments are positional. stoi and stod throw on text that is not a number.
    const std::string directory = argc > 1 ? argv[1] : KOMMI_TEST_DATA_DIR "/tsplib";
    const int runCount = argc > 2 ? std::stoi(argv[2]) : 10;
    AntColonyOptions tuned = UZadacha::MaxMinTwoOptOptions();
    if (argc > 3)
        tuned.iterationsPerTown = std::stoi(argv[3]);
    if (argc > 4)
        tuned.antsPerIteration = std::stoi(argv[4]);
    if (argc > 5)
        tuned.rho = std::stod(argv[5]);
    // An empty filter keeps every instance, since finding an empty string returns 0.
    const std::string only = argc > 6 ? argv[6] : "";

    std::vector<Instance> instances = {
        readInstance(directory, "burma14.tsp", 3323),
        readInstance(directory, "br17.atsp", 39),
        readInstance(directory, "gr17.tsp", 2085),
        readInstance(directory, "berlin52.tsp", 7542),
        randomEuclidean(100, 100),
        randomEuclidean(200, 200),
    };
    std::erase_if(instances,
        [&](const Instance& instance) { return instance.name.find(only) == std::string::npos; });
    // The default method has default-constructed options and largestTable 60. It runs on the four
    // TSPLIB files, up to berlin52, but not on the 100- and 200-town random tables.
    const std::vector<Method> methods = {
        { "default", {}, 60 },
        { "MMAS", withRule(tuned, AntDepositRule::MaxMin, AntLocalSearch::None) },
        { "MMAS + 2-opt", withRule(tuned, AntDepositRule::MaxMin, AntLocalSearch::TwoOpt) },
        { "MMAS + Or-opt", withRule(tuned, AntDepositRule::MaxMin, AntLocalSearch::OrOpt) },
        { "AS + 2-opt", withRule(tuned, AntDepositRule::AntSystem, AntLocalSearch::TwoOpt) },
    };

    std::printf("%d runs, seeds 1 ... %d; MAX-MIN and AS: rho %g, %d iterations per town, %d "
                "ants\n\n",
        runCount, runCount, tuned.rho, tuned.iterationsPerTown, tuned.antsPerIteration);
    std::printf(
        "| instance | reference | method | best | mean gap | reference reached | time per run |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Instance& instance : instances) {
        std::vector<Runs> results;
        for (const Method& method : methods)
            if (instance.distances.townCount() <= method.largestTable)
                results.push_back(runMethod(instance, method, runCount));
        // The reference starts as the best length across every method's runs and is replaced by
        // the published optimum where one is given. For example, on berlin52 a run of 7618 against
        // 7542 adds 1.01 % to the mean gap.
        TourLengthValue reference = std::numeric_limits<TourLengthValue>::max();
        for (const Runs& runs : results)
            reference
                = std::min(reference, *std::min_element(runs.lengths.begin(), runs.lengths.end()));
        if (instance.optimum)
            reference = *instance.optimum;
        for (const Runs& runs : results) {
            double gap = 0;
            int hits = 0;
            // hits counts the runs whose length equals the reference exactly. The gap is averaged
            // over the runs and printed as a percentage.
            for (const TourLengthValue length : runs.lengths) {
                gap += static_cast<double>(length - reference) / static_cast<double>(reference);
                hits += length == reference ? 1 : 0;
            }
            std::printf("| %s | %lld%s | %s | %lld | %.2f %% | %d / %d | %.3f s |\n",
                instance.name.c_str(), static_cast<long long>(reference),
                instance.optimum ? "" : " (best seen)", runs.method.c_str(),
                static_cast<long long>(*std::min_element(runs.lengths.begin(), runs.lengths.end())),
                100.0 * gap / static_cast<double>(runs.lengths.size()), hits,
                static_cast<int>(runs.lengths.size()), runs.secondsPerRun);
            // Flushed after each row so results show while slower methods are still running.
            std::fflush(stdout);
        }
    }
}
