// Time Little's method takes on the published instances of 14 to 34 towns found in a TSPLIB
// folder, and on the first 16 to 34 towns of larger ones (symmetric and asymmetric): the proof
// of the length, then the choice of the first shortest tour. Not a test: it prints a Markdown
// table, misses included; with KOMMI_CHECK_FIRST set, whether the tour is branch and bound's.
//
//   little_timing [TSPLIB folder] [seconds per run] [case filter]
//
// The folder defaults to ../shared/data/tsplib. A run that passes its seconds is stopped.

#include "ExactInstances.h"
#include "solver/UZadacha.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using UZadacha::TDynamicMasNN;
using UZadacha::TourLengthValue;
using Clock = std::chrono::steady_clock;
using ExactInstances::readInstance;
using ExactInstances::readOptima;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Stops the run at its deadline and notes when the gauge passed the proving share: the
// moment the length was proven.
class Timing : public UZadacha::SearchProgress {
public:
    explicit Timing(double seconds)
        : m_start(Clock::now())
        , m_limit(seconds)
    {
    }
    void begin(std::uint64_t total) override { m_total = total; }
    bool advance(std::uint64_t done) override
    {
        if (!m_proven && m_total > 0 && done * 10 >= m_total * 9)
            m_proven = secondsSince(m_start);
        return secondsSince(m_start) < m_limit;
    }
    std::optional<double> proven() const { return m_proven; }

private:
    Clock::time_point m_start;
    double m_limit;
    std::uint64_t m_total = 0;
    std::optional<double> m_proven;
};

std::optional<TDynamicMasNN> readNamed(const std::string& folder, const std::string& name)
{
    for (const char* extension : { ".tsp", ".atsp" })
        if (auto distances = readInstance(folder + "/" + name + extension))
            return distances;
    return std::nullopt;
}

TDynamicMasNN firstTowns(const TDynamicMasNN& distances, int count)
{
    TDynamicMasNN part(count);
    for (int from = 0; from < count; ++from)
        for (int to = 0; to < count; ++to)
            part.at(from, to) = distances.at(from, to);
    return part;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "../shared/data/tsplib";
    const double limit = argc > 2 ? std::atof(argv[2]) : 120.0;
    const std::string filter = argc > 3 ? argv[3] : "";

    struct Case {
        std::string name;
        TDynamicMasNN distances;
        std::optional<TourLengthValue> optimum;
    };
    std::vector<Case> cases;
    const std::map<std::string, TourLengthValue> optima = readOptima(folder);
    for (const char* name : { "burma14", "gr17", "br17" })
        if (auto distances = readNamed(folder, name)) {
            const auto optimum = optima.find(name);
            cases.push_back({ name, std::move(*distances),
                optimum == optima.end() ? std::nullopt : std::optional { optimum->second } });
        }
    const std::pair<const char*, std::vector<int>> parts[] = {
        { "berlin52", { 16, 22, 29 } },
        { "gr96", { 21, 26 } },
        { "gr120", { 24, 34 } },
        { "eil76", { 26, 34 } },
        { "ftv44", { 17, 26, 34 } },
        { "ry48p", { 16, 24, 34 } },
    };
    for (const auto& [name, counts] : parts)
        if (const auto distances = readNamed(folder, name))
            for (const int count : counts)
                cases.push_back({ std::string(name) + " first " + std::to_string(count),
                    firstTowns(*distances, count), std::nullopt });

    std::printf(
        "Little's method, seconds (wall time, one thread; stopped after %.0f s)\n\n", limit);
    std::printf("| table | towns | proof s | total s | nodes | length | note |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const Case& c : cases) {
        if (!filter.empty() && c.name.find(filter) == std::string::npos)
            continue;
        Timing timing(limit);
        const auto start = Clock::now();
        const UZadacha::SearchResult result = UZadacha::SolveLittle(c.distances, timing);
        const double total = secondsSince(start);
        std::string note;
        if (!result.proven)
            note = "stopped";
        else if (c.optimum)
            note = result.bestLength == *c.optimum ? "published optimum" : "DIFFERS FROM PUBLISHED";
        if (result.proven && std::getenv("KOMMI_CHECK_FIRST") != nullptr) {
            UZadacha::SearchProgress quiet;
            const UZadacha::SearchResult other = UZadacha::SolveBranchBound(c.distances, quiet);
            note += note.empty() ? "" : ", ";
            note += other.bestTour == result.bestTour ? "branch and bound's tour"
                                                      : "NOT BRANCH AND BOUND'S TOUR";
        }
        const double proof = timing.proven().value_or(total);
        std::printf("| %s | %d | %.2f | %.2f | %llu | %lld | %s |\n", c.name.c_str(),
            c.distances.townCount(), proof, total, static_cast<unsigned long long>(result.nodes),
            static_cast<long long>(result.bestLength), note.c_str());
        std::fflush(stdout);
    }
    return 0;
}
