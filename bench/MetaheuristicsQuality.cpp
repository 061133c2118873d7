// How near simulated annealing, the genetic algorithm and tabu search come to the published
// optimum with their default options, and how long each takes: one run per method, instance and
// seed. Not a test: it prints a Markdown table.
//
//   metaheuristics_quality [data directory] [instance] [method] [seeds]
//
// The data directory holds the TSPLIB EUC_2D instances with OPTIMA.txt; it defaults to
// $KOMMI_TSPLIB_DIR (also for an empty argument), then to the shared data folder beside the source
// tree. Missing files are reported and skipped. An instance name limits the table to the instances
// containing it, a method name to the methods containing it; seeds (1 by default) runs each with
// seeds 1 ... k.

#include "PublishedTables.h"
#include "solver/UZadacha.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PublishedTables::euclideanTable;
using PublishedTables::publishedOptimum;
using PublishedTables::readCoordinates;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

struct Method {
    std::string name;
    std::function<SearchResult(const TDynamicMasNN&, SearchProgress&, std::uint64_t seed)> solve;
};

std::vector<Method> methods()
{
    const auto genetic = [](UZadacha::GeneticCrossover crossover) {
        return [=](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
            UZadacha::GeneticOptions options;
            options.seed = seed;
            options.crossover = crossover;
            return UZadacha::SolveGenetic(distances, progress, options);
        };
    };
    return {
        { "Simulated annealing",
            [](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
                UZadacha::AnnealingOptions options;
                options.seed = seed;
                return UZadacha::SolveAnnealing(distances, progress, options);
            } },
        { "Genetic, order crossover", genetic(UZadacha::GeneticCrossover::Order) },
        { "Genetic, edge recombination", genetic(UZadacha::GeneticCrossover::EdgeRecombination) },
        { "Tabu search",
            [](const TDynamicMasNN& distances, SearchProgress& progress, std::uint64_t seed) {
                UZadacha::TabuOptions options;
                options.seed = seed;
                return UZadacha::SolveTabu(distances, progress, options);
            } },
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::string directory;
    if (argc > 1 && *argv[1] != '\0')
        directory = argv[1];
    else if (const char* fromEnvironment = std::getenv("KOMMI_TSPLIB_DIR"))
        directory = fromEnvironment;
    else
        directory = KOMMI_SHARED_TSPLIB_DIR;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string onlyMethod = argc > 3 ? argv[3] : "";
    const int seeds = argc > 4 ? std::max(std::atoi(argv[4]), 1) : 1;

    std::printf("| instance | method | seed | length | gap | seconds | processor seconds |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const char* name : { "lin105", "ch130", "a280", "rd400", "pr439" }) {
        if (std::string(name).find(only) == std::string::npos)
            continue;
        const auto points = readCoordinates(directory + "/" + name + ".tsp");
        const auto optimum = publishedOptimum(directory, name);
        if (!points || points->empty() || !optimum) {
            std::printf("%s: no file or optimum in %s, skipped\n", name, directory.c_str());
            continue;
        }
        const TDynamicMasNN distances = euclideanTable(*points);
        for (const Method& method : methods()) {
            if (method.name.find(onlyMethod) == std::string::npos)
                continue;
            for (int seed = 1; seed <= seeds; ++seed) {
                SearchProgress progress;
                const auto start = std::chrono::steady_clock::now();
                const std::clock_t processorStart = std::clock();
                const SearchResult result
                    = method.solve(distances, progress, static_cast<std::uint64_t>(seed));
                const double seconds
                    = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                          .count();
                const double processorSeconds
                    = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
                if (UZadacha::TourLength(result.bestTour, distances) != result.bestLength)
                    std::printf("%s %s: reported length differs from the tour's\n", name,
                        method.name.c_str());
                std::printf("| %s | %s | %d | %lld | %.2f %% | %.2f | %.2f |\n", name,
                    method.name.c_str(), seed, static_cast<long long>(result.bestLength),
                    100.0 * static_cast<double>(result.bestLength - *optimum)
                        / static_cast<double>(*optimum),
                    seconds, processorSeconds);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
