// How near the heuristics come to the optimum, and how fast: one run per method and instance,
// with the gap to the published optimum (on the random tables to the best tour any method found)
// and the time, on the clock and in processor time (which other work on the machine disturbs
// less). Not a test: it prints a Markdown table.
//
//   heuristics_quality [data directory] [instance] [seconds for the timed iterated run] [method]
//
// The data directory holds pr1002.tsp and pr2392.tsp (with OPTIMA.txt); it defaults to
// $KOMMI_TSPLIB_DIR, then to the shared data folder beside the source tree. Missing files are
// reported and skipped. An instance name limits the table to the instances containing it, a
// method name to the methods containing it.

#include "PublishedTables.h"
#include "solver/UZadacha.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PublishedTables::euclideanTable;
using PublishedTables::Point;
using PublishedTables::publishedOptimum;
using PublishedTables::readCoordinates;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

struct Instance {
    std::string name;
    std::vector<Point> points;
    std::optional<TourLengthValue> optimum;
};

// The town numbers of a TSPLIB tour file's TOUR_SECTION.
std::vector<std::int32_t> readTour(const std::string& path)
{
    std::ifstream stream(path);
    std::string line;
    while (std::getline(stream, line) && line.find("TOUR_SECTION") == std::string::npos) { }
    std::vector<std::int32_t> tour;
    std::int32_t town = 0;
    while (stream >> town && town > 0)
        tour.push_back(town);
    return tour;
}

std::vector<Point> uniformPoints(int count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 1'000'000);
    std::vector<Point> points(static_cast<std::size_t>(count));
    for (Point& point : points)
        point = { std::floor(coordinate(random)), std::floor(coordinate(random)) };
    return points;
}

// Stops a run once its time is up.
class TimeLimit : public SearchProgress {
public:
    explicit TimeLimit(double seconds)
        : m_end(std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(seconds)))
    {
    }
    bool advance(std::uint64_t) override { return std::chrono::steady_clock::now() < m_end; }

private:
    std::chrono::steady_clock::time_point m_end;
};

struct Method {
    std::string name;
    std::function<SearchResult(const TDynamicMasNN&, SearchProgress&)> solve;
};

std::vector<Method> methods(double timedSeconds)
{
    const auto iterated = [](std::uint64_t kicksPerTown, double seconds) {
        return [=](const TDynamicMasNN& distances, SearchProgress& progress) {
            UZadacha::IteratedLinKernighanOptions options;
            options.seed = 1;
            options.kicks = kicksPerTown * static_cast<std::uint64_t>(distances.townCount());
            if (seconds <= 0)
                return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
            TimeLimit limit(seconds);
            return UZadacha::SolveIteratedLinKernighan(distances, limit, options);
        };
    };
    return {
        { "Nearest neighbour", UZadacha::SolveNearestNeighbour },
        { "Greedy", UZadacha::SolveGreedy },
        { "Farthest insertion", UZadacha::SolveFarthestInsertion },
        { "2-opt", UZadacha::SolveTwoOpt },
        { "Or-opt", UZadacha::SolveOrOpt },
        { "Lin-Kernighan", UZadacha::SolveLinKernighan },
        { "Iterated LK, n kicks", iterated(1, 0) },
        { "Iterated LK, " + std::to_string(static_cast<int>(timedSeconds)) + " s",
            iterated(1000, timedSeconds) },
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::string directory;
    if (argc > 1)
        directory = argv[1];
    else if (const char* fromEnvironment = std::getenv("KOMMI_TSPLIB_DIR"))
        directory = fromEnvironment;
    else
        directory = KOMMI_SHARED_TSPLIB_DIR;
    const std::string only = argc > 2 ? argv[2] : "";
    const double timedSeconds = argc > 3 ? std::atof(argv[3]) : 30;
    const std::string onlyMethod = argc > 4 ? argv[4] : "";

    std::vector<Instance> instances;
    for (const char* name : { "pr1002", "pr2392" }) {
        const auto points = readCoordinates(directory + "/" + name + ".tsp");
        if (!points || points->empty()) {
            std::printf("%s: no file in %s, skipped\n", name, directory.c_str());
            continue;
        }
        instances.push_back({ name, *points, publishedOptimum(directory, name) });
    }
    for (const int count : { 1000, 3000, 10000 })
        instances.push_back(
            { "uniform" + std::to_string(count), uniformPoints(count, 2026), std::nullopt });

    std::printf("| instance | method | length | gap | seconds | processor seconds |\n"
                "|---|---|---|---|---|---|\n");
    for (const Instance& instance : instances) {
        if (instance.name.find(only) == std::string::npos)
            continue;
        const TDynamicMasNN distances = euclideanTable(instance.points);
        // The published optimal tour, measured here, checks the distances.
        const std::vector<std::int32_t> optimal
            = readTour(directory + "/" + instance.name + ".opt.tour");
        if (instance.optimum && optimal.size() == instance.points.size()
            && UZadacha::TourLength(optimal, distances) != *instance.optimum)
            std::printf("%s: the optimal tour measures %lld here\n", instance.name.c_str(),
                static_cast<long long>(UZadacha::TourLength(optimal, distances)));
        struct Row {
            std::string method;
            TourLengthValue length;
            double seconds;
            double processorSeconds;
        };
        std::vector<Row> rows;
        TourLengthValue best = std::numeric_limits<TourLengthValue>::max();
        for (const Method& method : methods(timedSeconds)) {
            if (method.name.find(onlyMethod) == std::string::npos)
                continue;
            SearchProgress progress;
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t processorStart = std::clock();
            const SearchResult result = method.solve(distances, progress);
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double processorSeconds
                = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
            if (UZadacha::TourLength(result.bestTour, distances) != result.bestLength)
                std::printf("%s %s: reported length differs from the tour's\n",
                    instance.name.c_str(), method.name.c_str());
            rows.push_back({ method.name, result.bestLength, seconds, processorSeconds });
            best = std::min(best, result.bestLength);
            std::fflush(stdout);
        }
        const TourLengthValue reference = instance.optimum.value_or(best);
        for (const Row& row : rows)
            std::printf("| %s | %s | %lld | %.2f %% | %.3f | %.3f |\n", instance.name.c_str(),
                row.method.c_str(), static_cast<long long>(row.length),
                100.0 * static_cast<double>(row.length - reference)
                    / static_cast<double>(reference),
                row.seconds, row.processorSeconds);
        std::fflush(stdout);
    }
    return 0;
}
