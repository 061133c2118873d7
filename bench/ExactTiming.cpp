// Time to prove the optimum with branch and bound, on the published instances found in a
// TSPLIB folder and on random tables of 30 to 100 towns (ten seeds each: median and worst).
// Not a test: it prints a Markdown table, misses included.
//
//   exact_timing [TSPLIB folder] [seconds per run] [case filter]
//
// The folder defaults to $KOMMI_TSPLIB_DIR; without one, or when it is missing, the published
// instances are left out. A run that passes its seconds is stopped, and the table shows the
// gap it left.

#include "ExactInstances.h"
#include "solver/UZadacha.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;
using Clock = std::chrono::steady_clock;
using ExactInstances::readInstance;
using ExactInstances::readOptima;

// Deadline lets a search run only until a wall-clock instant fixed when the object is built.
// Because it is built before solve reads its start time, the limit and the measured seconds count
// from almost the same moment.
class Deadline : public UZadacha::SearchProgress {
public:
    explicit Deadline(double seconds)
        : m_end(Clock::now()
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))
    {
    }
    // The step count passed in is ignored, so only the clock decides whether the search may go on.
    bool advance(std::uint64_t) override { return Clock::now() < m_end; }

private:
    Clock::time_point m_end;
};

// Run holds the outcome of one search. gapPercent stays 0 unless the run was stopped and left a
// nonzero lower bound.
struct Run {
    double seconds = 0;
    bool stopped = false;
    double gapPercent = 0;
    std::uint64_t nodes = 0;
    TourLengthValue length = 0;
};

// solve times only the branch-and-bound call on the wall clock, under a Deadline of limit seconds.
Run solve(const TDynamicMasNN& distances, double limit)
{
    Deadline deadline(limit);
    const auto start = Clock::now();
    const UZadacha::SearchResult result = UZadacha::SolveBranchBound(distances, deadline);
    Run run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A run that reached the deadline but had already proven its best tour counts as finished, not
    // stopped.
    run.stopped = result.stopped && !result.proven;
    run.nodes = result.nodes;
    run.length = result.bestLength;
    // The gap is measured against the size of the lower bound. For example, best 1100 with bound
    // 1000 gives 100 × 100 / 1000 = 10 %. A missing bound or a bound of 0 leaves the gap at 0,
    // which also avoids dividing by zero.
    if (run.stopped && result.lowerBound && *result.lowerBound != 0)
        run.gapPercent = 100.0 * static_cast<double>(result.bestLength - *result.lowerBound)
            / static_cast<double>(std::llabs(*result.lowerBound));
    return run;
}

// euclidean places towns uniformly on a 1000 × 1000 square and rounds each distance to the nearest
// integer. The same seed always gives the same table, which is symmetric with zeros on the
// diagonal.
TDynamicMasNN euclidean(int townCount, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<std::pair<double, double>> towns(static_cast<std::size_t>(townCount));
    for (auto& [x, y] : towns) {
        x = coordinate(random);
        y = coordinate(random);
    }
    TDynamicMasNN distances(townCount);
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to) {
            const auto& a = towns[static_cast<std::size_t>(from)];
            const auto& b = towns[static_cast<std::size_t>(to)];
            // For example, towns at (0,0) and (3,4) give hypot 5, which is stored as 5.
            distances.at(from, to) = static_cast<std::int32_t>(
                std::lround(std::hypot(a.first - b.first, a.second - b.second)));
        }
    return distances;
}

// Like the published ftv tables: road-like distances, each way a little longer than the
// straight line by its own random share.
TDynamicMasNN roadLike(int townCount, std::uint64_t seed)
{
    // roadLike starts from the Euclidean table of the same seed. A second generator, seeded
    // differently, then stretches every ordered pair on its own, so from→to and to→from usually
    // differ.
    TDynamicMasNN distances = euclidean(townCount, seed);
    std::mt19937_64 random(seed ^ 0x5bd1e995u);
    std::uniform_real_distribution<double> detour(1.0, 1.3);
    // Each cell is multiplied by a factor in [1, 1.3) and rounded, so 100 becomes somewhere from
    // 100 to 130. Diagonal zeros stay 0.
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to)
            distances.at(from, to)
                = static_cast<std::int32_t>(std::lround(distances.at(from, to) * detour(random)));
    return distances;
}

// runs is taken by value, so sorting it by seconds leaves the caller's vector as it was. After the
// sort the worst time is the last entry. The function needs at least one run.
void printRow(
    const std::string& name, int townCount, std::vector<Run> runs, const std::string& note)
{
    std::sort(
        runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    const std::size_t count = runs.size();
    // This is the median of the sorted times. With 10 runs it is the mean of the 5th and 6th. With
    // a single run it is that run's time.
    const double median = count % 2 == 1
        ? runs[count / 2].seconds
        : (runs[count / 2 - 1].seconds + runs[count / 2].seconds) / 2;
    int stopped = 0;
    double worstGap = 0;
    std::uint64_t mostNodes = 0;
    for (const Run& run : runs) {
        stopped += run.stopped ? 1 : 0;
        // Finished runs carry a gap of 0, so worstGap reflects stopped runs only.
        worstGap = std::max(worstGap, run.gapPercent);
        mostNodes = std::max(mostNodes, run.nodes);
    }
    std::printf("| %s | %d | %zu | %.2f | %.2f | %llu | %d | %.2f | %s |\n", name.c_str(),
        townCount, count, median, runs.back().seconds, static_cast<unsigned long long>(mostNodes),
        stopped, worstGap, note.c_str());
    // Flushing prints each row as soon as it is ready, even while later sizes are still searching
    // for minutes.
    std::fflush(stdout);
}

} // namespace

// The arguments are positional: folder (else $KOMMI_TSPLIB_DIR, else empty), seconds per run
// (default 120) and a name filter.
int main(int argc, char** argv)
{
    const char* fromEnvironment = std::getenv("KOMMI_TSPLIB_DIR");
    const std::string folder = argc > 1 ? argv[1] : fromEnvironment ? fromEnvironment : "";
    const double limit = argc > 2 ? std::atof(argv[2]) : 120.0;
    const std::string filter = argc > 3 ? argv[3] : "";
    // An empty filter accepts every case. Otherwise the filter is matched as a substring: "gr"
    // accepts gr17, gr96 and gr120, and also no random family.
    auto wanted = [&](const std::string& name) {
        return filter.empty() || name.find(filter) != std::string::npos;
    };

    std::printf("Branch and bound, seconds to prove the optimum (wall time, one thread; stopped "
                "after %.0f s)\n\n",
        limit);
    std::printf("| table | towns | runs | median s | worst s | most nodes | stopped | worst gap %% "
                "| note |\n|---|---|---|---|---|---|---|---|---|\n");

    // OPTIMA is read only when a folder is known. Otherwise the map stays empty and no note can be
    // given.
    const std::map<std::string, TourLengthValue> optima
        = folder.empty() ? std::map<std::string, TourLengthValue> {} : readOptima(folder);
    for (const char* name : { "burma14", "gr17", "br17", "berlin52", "eil76", "pr76", "gr96",
             "lin105", "gr120", "ch130" }) {
        // Without a folder every published instance is skipped, so only the random families are
        // timed.
        if (folder.empty() || !wanted(name))
            continue;
        std::optional<TDynamicMasNN> distances;
        // The .tsp file is tried first, then .atsp. An instance that reads from neither is skipped
        // without a row.
        for (const char* extension : { ".tsp", ".atsp" })
            if (!distances)
                distances = readInstance(folder + "/" + name + extension);
        if (!distances)
            continue;
        const Run run = solve(*distances, limit);
        std::string note;
        // The result is compared with the published optimum only when the run finished. A stopped
        // run, or a name absent from OPTIMA, leaves the note empty.
        if (const auto optimum = optima.find(name); optimum != optima.end() && !run.stopped)
            note = run.length == optimum->second ? "published optimum" : "DIFFERS FROM PUBLISHED";
        printRow(name, distances->townCount(), { run }, note);
    }

    struct Family {
        const char* name;
        // make builds a table from a town count and a seed. RandomDistanceTable is used here
        // through this same signature.
        TDynamicMasNN (*make)(int, std::uint64_t);
        std::vector<int> sizes;
    };
    const Family families[] = {
        { "random Euclidean", euclidean, { 30, 50, 70, 100 } },
        { "random asymmetric", UZadacha::RandomDistanceTable, { 30, 50, 70, 100 } },
        { "road-like asymmetric (ftv kind)", roadLike, { 34, 44, 53, 70 } },
    };
    for (const Family& family : families) {
        if (!wanted(family.name))
            continue;
        for (const int townCount : family.sizes) {
            std::vector<Run> runs;
            // Each size is run with seeds 1 to 10. Progress lines go to stderr, so stdout carries
            // only the Markdown table.
            for (std::uint64_t seed = 1; seed <= 10; ++seed) {
                runs.push_back(solve(family.make(townCount, seed), limit));
                std::fprintf(stderr, "%s %d seed %llu: %.2f s%s\n", family.name, townCount,
                    static_cast<unsigned long long>(seed), runs.back().seconds,
                    runs.back().stopped ? " (stopped)" : "");
            }
            printRow(family.name, townCount, runs, "");
        }
    }
    return 0;
}
