#include "HeuristicTour.h"

#include "solver/construction/TourConstruction.h"
#include "solver/improvement/IteratedLinKernighan.h"
#include "solver/improvement/LocalSearch.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

namespace UZadacha {

namespace {

    // Nearest neighbour starts tried; each costs n².
    constexpr int nearestNeighbourStarts = 8;
    // Double-bridge kicks per town; each costs a pass over the tour, so large tables get fewer
    // (the work stays near this many town visits).
    constexpr int kicksPerTown = 20;
    constexpr long long kickWork = 150'000;
    // Past this many towns the exact methods rarely finish, and the start must come soon.
    constexpr int mostTownsForManyKicks = 150;
    constexpr int fewKicks = 100;
    // The towns a kick's cuts fall among.
    constexpr int kickReach = 30;
    // From this many towns on iterated Lin–Kernighan, the strongest search the program has,
    // usually beats the polished tours; its kicks are capped so a large table starts soon.
    constexpr int fewestTownsForLinKernighan = 16;
    constexpr std::uint64_t mostLinKernighanKicks = 1000;

    // 2-opt and Or-opt in turn until neither shortens the tour.
    class Polisher {
    public:
        explicit Polisher(const TDynamicMasNN& distances)
            : m_twoOpt(distances, AntLocalSearch::TwoOpt)
            , m_orOpt(distances, AntLocalSearch::OrOpt)
        {
        }

        TourLengthValue polish(TDynamicMasN& tour, TourLengthValue length)
        {
            for (;;) {
                const TourLengthValue before = length;
                length = m_twoOpt.improve(tour, length);
                length = m_orOpt.improve(tour, length);
                if (length >= before)
                    return length;
            }
        }

    private:
        TourImprover m_twoOpt;
        TourImprover m_orOpt;
    };

    // Cuts the tour into four parts A B C D and joins them as A C B D, with B and C short and
    // near each other: local kicks let the local search repair the rest quickly.
    void doubleBridge(TDynamicMasN& tour, std::mt19937& random)
    {
        const auto size = static_cast<int>(tour.size());
        const int reach = std::min(size - 1, kickReach);
        std::uniform_int_distribution<int> start(1, size - reach);
        std::uniform_int_distribution<int> within(0, reach - 1);
        const int from = start(random);
        std::array<int, 3> cuts { from + within(random), from + within(random),
            from + within(random) };
        std::sort(cuts.begin(), cuts.end());
        if (cuts[0] == cuts[1] || cuts[1] == cuts[2])
            return;
        std::rotate(tour.begin() + cuts[0], tour.begin() + cuts[1], tour.begin() + cuts[2]);
    }

} // namespace

TDynamicMasN HeuristicTour(const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    TDynamicMasN best(static_cast<std::size_t>(std::max(townCount, 0)));
    std::iota(best.begin(), best.end(), 1);
    if (townCount < 4)
        return best;
    TourLengthValue bestLength = TourLength(best, distances);
    Polisher polisher(distances);
    const int starts = std::min(townCount, nearestNeighbourStarts);
    for (int k = 0; k < starts; ++k) {
        // Spread over the towns, always with town 1 among them.
        TDynamicMasN tour = NearestNeighbourTourFrom(distances, k * townCount / starts);
        const TourLengthValue length = polisher.polish(tour, TourLength(tour, distances));
        if (length < bestLength) {
            best = std::move(tour);
            bestLength = length;
        }
    }
    if (townCount >= 8) {
        std::mt19937 random(20261217u);
        const int kicks = townCount > mostTownsForManyKicks
            ? fewKicks
            : static_cast<int>(std::min<long long>(kicksPerTown * townCount, kickWork / townCount));
        TDynamicMasN trial;
        for (int kick = 0; kick < kicks; ++kick) {
            trial = best;
            doubleBridge(trial, random);
            const TourLengthValue length = polisher.polish(trial, TourLength(trial, distances));
            // Ties are taken too, so the search drifts across plateaus.
            if (length <= bestLength) {
                best.swap(trial);
                bestLength = length;
            }
        }
    }
    if (townCount >= fewestTownsForLinKernighan) {
        // Seeded, so the exact methods walk the same tree run after run.
        SearchProgress silent;
        IteratedLinKernighanOptions options;
        options.seed = 1;
        options.kicks = std::min(static_cast<std::uint64_t>(townCount), mostLinKernighanKicks);
        SearchResult iterated = SolveIteratedLinKernighan(distances, silent, options);
        if (iterated.bestLength < bestLength)
            best = std::move(iterated.bestTour);
    }
    std::rotate(best.begin(), std::find(best.begin(), best.end(), 1), best.end());
    return best;
}

} // namespace UZadacha
