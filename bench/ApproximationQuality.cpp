// How near Christofides' algorithm, the double tree and 3-opt come to the published optimum,
// and how fast: one run per method and instance. Not a test: it prints a Markdown table.
//
//   approximation_quality [data directory] [instance]
//
// The data directory holds the TSPLIB files and OPTIMA.txt; it defaults to $KOMMI_TSPLIB_DIR,
// then to the shared data folder beside the source tree. Missing files are reported and
// skipped; an instance name limits the table to the instances containing it.

#include "PublishedTables.h"
#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using PublishedTables::publishedOptimum;
using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;

std::optional<TDynamicMasNN> readInstance(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const UZadacha::TownTable table = UZadacha::ReadTsplib(bytes.str());
    bool foundEmptyCells = false;
    return table.cells.matrix(foundEmptyCells);
}

struct Method {
    const char* name;
    SearchResult (*solve)(const TDynamicMasNN&, SearchProgress&);
};

constexpr Method methods[] = {
    { "Двойной обход дерева", UZadacha::SolveDoubleTree },
    { "Алгоритм Кристофидеса", UZadacha::SolveChristofides },
    { "3-opt", UZadacha::SolveThreeOpt },
    { "2-opt", UZadacha::SolveTwoOpt },
};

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

    std::printf("| instance | towns | method | length | gap | seconds | processor seconds |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const char* name : { "kroA200", "a280", "rd400", "pr439", "pr1002", "pr2392" }) {
        if (std::string(name).find(only) == std::string::npos)
            continue;
        const std::optional<TDynamicMasNN> distances
            = readInstance(directory + "/" + name + ".tsp");
        const std::optional<TourLengthValue> optimum = publishedOptimum(directory, name);
        if (!distances || !optimum) {
            std::printf("%s: no file or optimum in %s, skipped\n", name, directory.c_str());
            continue;
        }
        for (const Method& method : methods) {
            SearchProgress progress;
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t processorStart = std::clock();
            const SearchResult result = method.solve(*distances, progress);
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double processorSeconds
                = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
            if (UZadacha::TourLength(result.bestTour, *distances) != result.bestLength)
                std::printf("%s %s: reported length differs from the tour's\n", name, method.name);
            std::printf("| %s | %d | %s | %lld | %.2f %% | %.3f | %.3f |\n", name,
                distances->townCount(), method.name, static_cast<long long>(result.bestLength),
                100.0 * static_cast<double>(result.bestLength - *optimum)
                    / static_cast<double>(*optimum),
                seconds, processorSeconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
