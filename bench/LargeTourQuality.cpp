// Not a benchmark of Google Benchmark: Lin–Kernighan and iterated Lin–Kernighan on tables kept
// as their towns' coordinates, from reading the file to the tour, as a Markdown table.
//
//   large_tour_quality [--ilk SECONDS | --method nn|greedy|insertion|2opt|oropt|3opt] TABLE...
//
// A TABLE is a TSPLIB file's name in the shared folder of published instances (usa13509), a
// path to one, or a generated set: uniform:N:SEED or clustered:N:SEED. The gap is to the
// published optimum where OPTIMA.txt has one.

#include "PublishedTables.h"
#include "UZadacha.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using UZadacha::EdgeWeightType;
using UZadacha::TownPoint;

const std::string sharedDirectory = KOMMI_SHARED_TSPLIB_DIR;

struct Table {
    std::string name;
    EdgeWeightType rule = EdgeWeightType::Euc2d;
    std::vector<TownPoint> towns;
};

EdgeWeightType ruleOf(const std::string& path)
{
    std::ifstream stream(path);
    std::string line;
    while (std::getline(stream, line)) {
        if (line.find("EDGE_WEIGHT_TYPE") == std::string::npos)
            continue;
        if (line.find("CEIL_2D") != std::string::npos)
            return EdgeWeightType::Ceil2d;
        if (line.find("ATT") != std::string::npos)
            return EdgeWeightType::Att;
        if (line.find("GEO") != std::string::npos)
            return EdgeWeightType::Geo;
        return EdgeWeightType::Euc2d;
    }
    return EdgeWeightType::Euc2d;
}

// Uniform towns on a square of a million, or towns in Gaussian clusters of a few hundred.
std::vector<TownPoint> generated(bool clustered, int count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> anywhere(0, 1e6);
    std::vector<TownPoint> towns;
    towns.reserve(static_cast<std::size_t>(count));
    if (!clustered) {
        for (int k = 0; k < count; ++k)
            towns.push_back({ std::round(anywhere(random)), std::round(anywhere(random)) });
        return towns;
    }
    const int clusters = std::max(1, count / 300);
    std::vector<TownPoint> centres;
    for (int k = 0; k < clusters; ++k)
        centres.push_back({ anywhere(random), anywhere(random) });
    std::normal_distribution<double> near(0, 1e6 / std::sqrt(static_cast<double>(count)) * 4);
    std::uniform_int_distribution<int> which(0, clusters - 1);
    for (int k = 0; k < count; ++k) {
        const TownPoint& centre = centres[static_cast<std::size_t>(which(random))];
        towns.push_back(
            { std::round(centre.x + near(random)), std::round(centre.y + near(random)) });
    }
    return towns;
}

bool readTable(const std::string& argument, Table& table)
{
    const auto colon = argument.find(':');
    if (colon != std::string::npos) {
        const auto second = argument.find(':', colon + 1);
        const std::string kind = argument.substr(0, colon);
        const int count = std::atoi(argument.substr(colon + 1, second - colon - 1).c_str());
        const unsigned seed = second == std::string::npos
            ? 1u
            : static_cast<unsigned>(std::atoi(argument.substr(second + 1).c_str()));
        table.name = argument;
        table.towns = generated(kind == "clustered", count, seed);
        return count > 0;
    }
    std::string path = argument;
    if (path.find('/') == std::string::npos)
        path = sharedDirectory + "/" + argument + ".tsp";
    const auto points = PublishedTables::readCoordinates(path);
    if (!points || points->empty())
        return false;
    const auto slash = path.find_last_of('/');
    table.name = path.substr(slash + 1, path.rfind('.') - slash - 1);
    table.rule = ruleOf(path);
    for (const PublishedTables::Point& point : *points)
        table.towns.push_back({ point.x, point.y });
    return true;
}

// Stops the search once its time is up.
class TimeLimit : public UZadacha::SearchProgress {
public:
    explicit TimeLimit(double seconds)
        : m_end(Clock::now()
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))
    {
    }
    bool advance(std::uint64_t) override { return Clock::now() < m_end; }

private:
    Clock::time_point m_end;
};

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void printRow(const Table& table, int townCount, const char* method,
    UZadacha::TourLengthValue length, double seconds)
{
    const auto optimum = PublishedTables::publishedOptimum(sharedDirectory, table.name);
    std::string gap = "–";
    if (optimum) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f %%",
            100.0 * static_cast<double>(length - *optimum) / static_cast<double>(*optimum));
        gap = text;
    }
    std::printf("| %s | %d | %s | %lld | %s | %.1f |\n", table.name.c_str(), townCount, method,
        static_cast<long long>(length), gap.c_str(), seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    double ilkSeconds = 0;
    std::string method = "lk";
    std::vector<std::string> tables;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--ilk" && k + 1 < argc)
            ilkSeconds = std::atof(argv[++k]);
        else if (argument == "--method" && k + 1 < argc)
            method = argv[++k];
        else
            tables.push_back(argument);
    }
    std::printf("| Table | Towns | Method | Length | Gap | Seconds |\n|---|---|---|---|---|---|\n");
    for (const std::string& argument : tables) {
        const auto start = Clock::now();
        Table table;
        if (!readTable(argument, table)) {
            std::fprintf(stderr, "cannot read %s\n", argument.c_str());
            return 1;
        }
        const UZadacha::TDynamicMasNN distances(
            table.rule, std::make_shared<const std::vector<TownPoint>>(std::move(table.towns)));
        UZadacha::SearchProgress quiet;
        if (ilkSeconds > 0) {
            UZadacha::IteratedLinKernighanOptions options;
            options.seed = 1;
            options.untilStopped = true;
            TimeLimit limit(ilkSeconds - secondsSince(start));
            const UZadacha::SearchResult result
                = UZadacha::SolveIteratedLinKernighan(distances, limit, options);
            printRow(table, distances.townCount(), "ILK", result.bestLength, secondsSince(start));
        } else {
            using Solve = UZadacha::SearchResult (*)(
                const UZadacha::TDynamicMasNN&, UZadacha::SearchProgress&);
            const std::pair<const char*, Solve> methods[] = {
                { "lk", UZadacha::SolveLinKernighan },
                { "nn", UZadacha::SolveNearestNeighbour },
                { "greedy", UZadacha::SolveGreedy },
                { "insertion", UZadacha::SolveFarthestInsertion },
                { "2opt", UZadacha::SolveTwoOpt },
                { "oropt", UZadacha::SolveOrOpt },
                { "3opt", UZadacha::SolveThreeOpt },
            };
            for (const auto& [name, solve] : methods)
                if (method == name) {
                    const UZadacha::SearchResult result = solve(distances, quiet);
                    printRow(
                        table, distances.townCount(), name, result.bestLength, secondsSince(start));
                }
        }
    }
    return 0;
}
