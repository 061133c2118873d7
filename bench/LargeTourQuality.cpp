// Not a benchmark of Google Benchmark: Lin–Kernighan and iterated Lin–Kernighan on tables kept
// as their towns' coordinates, from reading the file to the tour, as a Markdown table.
//
//   large_tour_quality [--alpha N] [--ilk SECONDS | --method
//   lk|nn|greedy|insertion|2opt|oropt|3opt]
//       TABLE...
//
// --alpha: Lin–Kernighan's α-nearest candidates (0: the quadrants' nearest).
//
// A TABLE is a TSPLIB file's name in the shared folder of published instances (usa13509), a
// path to one, or a generated set: uniform:N:SEED, clustered:N:SEED or drilling:N:SEED (holes of a
// circuit board: rows of evenly spaced holes and dense grids of them, with many equal
// distances). The gap is to the published optimum where OPTIMA.txt has one.

#include "PublishedTables.h"
#include "solver/UZadacha.h"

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

// sharedDirectory is where a bare table name is looked up, and where generated sets look for
// OPTIMA.txt.
const std::string sharedDirectory = KOMMI_SHARED_TSPLIB_DIR;

// Table holds one table's towns, their distance rule (EUC_2D unless the file says otherwise) and
// the folder whose OPTIMA.txt gives its optimum.
struct Table {
    std::string name;
    // Where its OPTIMA.txt would be.
    std::string directory = sharedDirectory;
    EdgeWeightType rule = EdgeWeightType::Euc2d;
    std::vector<TownPoint> towns;
};

// ruleOf returns a rule from the first EDGE_WEIGHT_TYPE line only, tested in the order CEIL_2D,
// ATT, GEO. Any other type, no such line, or an unreadable file counts as EUC_2D.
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
    // There is one cluster for each 300 towns and at least one: 1000 towns give 3 clusters, 200
    // towns give 1.
    const int clusters = std::max(1, count / 300);
    std::vector<TownPoint> centres;
    for (int k = 0; k < clusters; ++k)
        centres.push_back({ anywhere(random), anywhere(random) });
    // The spread around each centre is 4 000 000 / √count, so 10 000 towns get a standard
    // deviation of 40 000. Centres stay unrounded, and towns may fall outside the square.
    std::normal_distribution<double> near(0, 1e6 / std::sqrt(static_cast<double>(count)) * 4);
    std::uniform_int_distribution<int> which(0, clusters - 1);
    for (int k = 0; k < count; ++k) {
        const TownPoint& centre = centres[static_cast<std::size_t>(which(random))];
        towns.push_back(
            { std::round(centre.x + near(random)), std::round(centre.y + near(random)) });
    }
    return towns;
}

// Rows and columns of holes a few units apart and small dense grids of them, scattered over a
// board, as drilling tables are: towns on tight lines, in dense clusters, at equal distances.
std::vector<TownPoint> drilling(int count, unsigned seed)
{
    std::mt19937_64 random(seed);
    // The board side is 40√count, so 10 000 towns share a 4000-wide board. Each pass picks a
    // start, a pitch of 2 to 6, and a shape.
    const double board = 40 * std::sqrt(static_cast<double>(count));
    std::uniform_real_distribution<double> anywhere(0, board);
    std::uniform_int_distribution<int> shape(0, 2);
    std::uniform_int_distribution<int> pitch(2, 6);
    std::uniform_int_distribution<int> length(8, 120);
    std::uniform_int_distribution<int> side(3, 12);
    std::vector<TownPoint> towns;
    towns.reserve(static_cast<std::size_t>(count));
    // add refuses towns past count, so the last pattern may be cut short. The result then has
    // exactly count towns.
    const auto add = [&](double x, double y) {
        if (static_cast<int>(towns.size()) < count)
            towns.push_back({ std::round(x), std::round(y) });
    };
    while (static_cast<int>(towns.size()) < count) {
        const double x = anywhere(random);
        const double y = anywhere(random);
        const int step = pitch(random);
        const int kind = shape(random);
        // Shape 2 is a grid of 3 to 12 rows by 3 to 12 columns. Shape 0 is a horizontal row and
        // shape 1 a vertical column, each of 8 to 120 holes.
        if (kind == 2) {
            const int rows = side(random);
            const int columns = side(random);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    add(x + c * step, y + r * step);
            continue;
        }
        const int holes = length(random);
        for (int k = 0; k < holes; ++k)
            add(kind == 0 ? x + k * step : x, kind == 0 ? y : y + k * step);
    }
    return towns;
}

// readTable treats an argument with a colon as a generated set kind:N[:SEED], for example
// clustered:5000:7. The seed defaults to 1, and any kind other than drilling or clustered gives
// uniform towns. A count of 0 or below, or one that is not a number, returns false.
bool readTable(const std::string& argument, Table& table)
{
    const auto colon = argument.find(':');
    if (colon != std::string::npos) {
        const auto second = argument.find(':', colon + 1);
        const std::string kind = argument.substr(0, colon);
        // Without a second colon, second is npos. The length passed to substr is then huge, so it
        // takes everything after the first colon.
        const int count = std::atoi(argument.substr(colon + 1, second - colon - 1).c_str());
        const unsigned seed = second == std::string::npos
            ? 1u
            : static_cast<unsigned>(std::atoi(argument.substr(second + 1).c_str()));
        table.name = argument;
        table.towns = kind == "drilling" ? drilling(count, seed)
                                         : generated(kind == "clustered", count, seed);
        return count > 0;
    }
    std::string path = argument;
    // A name without a slash becomes a file in the shared folder: usa13509 becomes
    // sharedDirectory/usa13509.tsp.
    if (path.find('/') == std::string::npos)
        path = sharedDirectory + "/" + argument + ".tsp";
    const auto points = PublishedTables::readCoordinates(path);
    if (!points || points->empty())
        return false;
    const auto slash = path.find_last_of('/');
    // The name lies between the last slash and the last dot: /data/pr2392.tsp gives name pr2392
    // and directory /data.
    table.name = path.substr(slash + 1, path.rfind('.') - slash - 1);
    table.directory = path.substr(0, slash);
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

// printRow looks up the published optimum for each row and shows "–" when there is none. For
// example, length 101 against optimum 100 gives 1.00 %.
void printRow(const Table& table, int townCount, const char* method,
    UZadacha::TourLengthValue length, double seconds)
{
    const auto optimum = PublishedTables::publishedOptimum(table.directory, table.name);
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
    // ilkSeconds of 0 selects the single methods instead of the iterated run.
    double ilkSeconds = 0;
    // Each method's own default unless given.
    int alphaCandidates = -1;
    std::string method = "lk";
    std::vector<std::string> tables;
    // An option given last, without its value, is taken as a table name.
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--ilk" && k + 1 < argc)
            ilkSeconds = std::atof(argv[++k]);
        else if (argument == "--alpha" && k + 1 < argc)
            alphaCandidates = std::atoi(argv[++k]);
        else if (argument == "--method" && k + 1 < argc)
            method = argv[++k];
        else
            tables.push_back(argument);
    }
    std::printf("| Table | Towns | Method | Length | Gap | Seconds |\n|---|---|---|---|---|---|\n");
    for (const std::string& argument : tables) {
        // The clock starts before reading, so the seconds shown include reading the file and
        // building the table.
        const auto start = Clock::now();
        Table table;
        if (!readTable(argument, table)) {
            std::fprintf(stderr, "cannot read %s\n", argument.c_str());
            // The first table that cannot be read ends the program with 1. Rows already printed
            // stay.
            return 1;
        }
        // The distances are computed from the coordinates. The towns are moved into the shared
        // vector, so table.towns is empty afterwards.
        const UZadacha::TDynamicMasNN distances(
            table.rule, std::make_shared<const std::vector<TownPoint>>(std::move(table.towns)));
        UZadacha::SearchProgress quiet;
        if (ilkSeconds > 0) {
            UZadacha::IteratedLinKernighanOptions options;
            options.seed = 1;
            options.untilStopped = true;
            if (alphaCandidates >= 0)
                options.alphaCandidates = alphaCandidates;
            // Time spent reading counts against the budget: with --ilk 60 and 5 s of reading, the
            // search gets 55 s.
            TimeLimit limit(ilkSeconds - secondsSince(start));
            const UZadacha::SearchResult result
                = UZadacha::SolveIteratedLinKernighan(distances, limit, options);
            printRow(table, distances.townCount(), "ILK", result.bestLength, secondsSince(start));
        } else {
            using Solve = UZadacha::SearchResult (*)(
                const UZadacha::TDynamicMasNN&, UZadacha::SearchProgress&);
            const std::pair<const char*, Solve> methods[] = {
                { "nn", UZadacha::SolveNearestNeighbour },
                { "greedy", UZadacha::SolveGreedy },
                { "insertion", UZadacha::SolveFarthestInsertion },
                { "2opt", UZadacha::SolveTwoOpt },
                { "oropt", UZadacha::SolveOrOpt },
                { "3opt", UZadacha::SolveThreeOpt },
            };
            // lk runs with its own options. Other names are looked up in methods, and a name
            // matching none prints no row.
            if (method == "lk") {
                UZadacha::LinKernighanOptions options;
                if (alphaCandidates >= 0)
                    options.alphaCandidates = alphaCandidates;
                const UZadacha::SearchResult result
                    = UZadacha::SolveLinKernighanWithOptions(distances, quiet, options);
                printRow(
                    table, distances.townCount(), "lk", result.bestLength, secondsSince(start));
            }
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
