// Time to prove the optimum with branch and cut, on every published instance of a TSPLIB folder
// up to a number of towns and on random tables of 100 to 300 towns (uniform and clustered).
// Not a test: it prints a Markdown table, misses included. "proof s" is the time until the
// optimum is proven; the rest of "total s" chooses the first tour of that length.
//
//   branch_cut_timing [TSPLIB folder] [seconds per run] [most towns] [case filter]
//
// The folder defaults to $KOMMI_TSPLIB_DIR; without one the published instances are left out.
// The most towns default to 1 002 (rd400, pr439 and pr1002 included); "root gap %" is the bound
// after the root node against the best tour at the end.

#include "ExactInstances.h"
#include "solver/UZadacha.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Stops the run at its deadline and notes when the gauge passed the proving share.
class Deadline : public UZadacha::SearchProgress {
public:
    explicit Deadline(double seconds)
        : m_start(Clock::now())
        , m_end(m_start
              + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))
    {
    }
    bool advance(std::uint64_t steps) override
    {
        const auto now = Clock::now();
        if (steps >= 900'000 && proofSeconds < 0)
            proofSeconds = std::chrono::duration<double>(now - m_start).count();
        return now < m_end;
    }
    void boundImproved(TourLengthValue bound) override
    {
        if (rootBound < 0)
            rootBound = static_cast<double>(bound);
    }

    double proofSeconds = -1;
    double rootBound = -1;

private:
    Clock::time_point m_start;
    Clock::time_point m_end;
};

// The DIMENSION of a TSPLIB file's header, without reading its towns.
int dimensionOf(const std::string& path)
{
    std::ifstream stream(path);
    std::string line;
    for (int lines = 0; lines < 20 && std::getline(stream, line); ++lines) {
        if (line.rfind("DIMENSION", 0) != 0)
            continue;
        const std::size_t colon = line.find(':');
        return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    }
    return 0;
}

TDynamicMasNN fromPoints(const std::vector<std::pair<double, double>>& towns)
{
    const int townCount = static_cast<int>(towns.size());
    TDynamicMasNN distances(townCount);
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to) {
            const auto& a = towns[static_cast<std::size_t>(from)];
            const auto& b = towns[static_cast<std::size_t>(to)];
            distances.at(from, to) = static_cast<std::int32_t>(
                std::lround(std::hypot(a.first - b.first, a.second - b.second)));
        }
    return distances;
}

TDynamicMasNN uniform(int townCount, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 10'000);
    std::vector<std::pair<double, double>> towns(static_cast<std::size_t>(townCount));
    for (auto& [x, y] : towns) {
        x = coordinate(random);
        y = coordinate(random);
    }
    return fromPoints(towns);
}

// Towns gathered round a tenth as many centres.
TDynamicMasNN clustered(int townCount, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 10'000);
    std::normal_distribution<double> spread(0, 300);
    std::vector<std::pair<double, double>> centres(static_cast<std::size_t>(townCount / 10 + 1));
    for (auto& [x, y] : centres) {
        x = coordinate(random);
        y = coordinate(random);
    }
    std::vector<std::pair<double, double>> towns(static_cast<std::size_t>(townCount));
    for (std::size_t k = 0; k < towns.size(); ++k) {
        const auto& centre = centres[k % centres.size()];
        towns[k] = { centre.first + spread(random), centre.second + spread(random) };
    }
    return fromPoints(towns);
}

void runOne(const std::string& name, const TDynamicMasNN& distances, double limit,
    std::optional<TourLengthValue> optimum)
{
    Deadline deadline(limit);
    const auto start = Clock::now();
    const UZadacha::SearchResult result = UZadacha::SolveBranchCut(distances, deadline);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::string note;
    if (result.stopped && !result.proven) {
        const double gap = result.lowerBound
            ? 100.0 * static_cast<double>(result.bestLength - *result.lowerBound)
                / static_cast<double>(std::max<TourLengthValue>(1, std::llabs(*result.lowerBound)))
            : 100.0;
        char text[64];
        std::snprintf(text, sizeof text, "stopped, gap %.3f %%", gap);
        note = text;
    } else if (result.stopped) {
        note = "optimum proven, stopped choosing";
    } else if (optimum) {
        note = result.bestLength == *optimum ? "published optimum" : "DIFFERS FROM PUBLISHED";
    }
    const double rootGap = deadline.rootBound > 0
        ? 100.0 * (static_cast<double>(result.bestLength) - deadline.rootBound)
            / static_cast<double>(result.bestLength)
        : -1;
    std::printf("| %s | %d | %.2f | %.2f | %.3f | %llu | %llu | %llu | %s |\n", name.c_str(),
        distances.townCount(), deadline.proofSeconds, seconds, rootGap,
        static_cast<unsigned long long>(result.nodes),
        static_cast<unsigned long long>(result.lpRounds),
        static_cast<unsigned long long>(result.cuts), note.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const char* fromEnvironment = std::getenv("KOMMI_TSPLIB_DIR");
    const std::string folder = argc > 1 ? argv[1] : fromEnvironment ? fromEnvironment : "";
    const double limit = argc > 2 ? std::atof(argv[2]) : 60.0;
    const int mostTowns = argc > 3 ? std::atoi(argv[3]) : 1002;
    const std::string filter = argc > 4 ? argv[4] : "";
    auto wanted = [&](const std::string& name) {
        return filter.empty() || name.find(filter) != std::string::npos;
    };

    std::printf("Branch and cut, seconds to prove the optimum (wall time, one thread; stopped "
                "after %.0f s)\n\n",
        limit);
    std::printf("| table | towns | proof s | total s | root gap %% | nodes | LP rounds | cuts | "
                "note |\n|---|---|---|---|---|---|---|---|---|\n");

    std::vector<std::pair<int, std::filesystem::path>> instances;
    if (!folder.empty() && std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".tsp" && extension != ".atsp")
                continue;
            const int townCount = dimensionOf(entry.path().string());
            if (townCount > 0 && townCount <= mostTowns)
                instances.emplace_back(townCount, entry.path());
        }
    }
    std::sort(instances.begin(), instances.end());
    const std::map<std::string, TourLengthValue> optima
        = folder.empty() ? std::map<std::string, TourLengthValue> {} : readOptima(folder);
    for (const auto& [townCount, path] : instances) {
        const std::string name = path.stem().string();
        if (!wanted(name))
            continue;
        const auto optimum = optima.find(name);
        runOne(name, *readInstance(path.string()), limit,
            optimum == optima.end() ? std::nullopt : std::optional(optimum->second));
    }
    for (const int townCount : { 100, 200, 300 })
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            const std::string suffix = std::to_string(townCount) + " #" + std::to_string(seed);
            if (wanted("uniform"))
                runOne("uniform " + suffix, uniform(townCount, seed), limit, std::nullopt);
            if (wanted("clustered"))
                runOne("clustered " + suffix, clustered(townCount, seed), limit, std::nullopt);
        }
    return 0;
}
