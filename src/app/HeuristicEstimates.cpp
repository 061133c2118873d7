#include "HeuristicEstimates.h"

#include "IteratedLinKernighan.h"
#include "SimulatedAnnealing.h"
#include "TabuSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// `seconds` at `referenceTowns`, growing as the town count to `power`.
double scaled(int townCount, double referenceTowns, double seconds, double power)
{
    return seconds * std::pow(std::max(townCount, 1) / referenceTowns, power);
}

} // namespace

namespace HeuristicEstimates {

// Measured: 0.46 s at 4 000 towns, 7.9 s at 16 000.
double farthestInsertionSeconds(const SearchSettings&, const UZadacha::TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 7.9, 2.0);
}

// 0.23 s at 4 000, 3.5 s at 16 000: the segments it reverses grow with the tour.
double twoOptSeconds(const SearchSettings&, const UZadacha::TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 3.5, 2.0);
}

// 0.53 s on pla7397, 2.4 s on usa13509 (with reading the file), about 3.5 s at 16 000.
double orOptSeconds(const SearchSettings&, const UZadacha::TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 3.5, 2.2);
}

// 0.17 s at 4 000, 4.3 s at 16 000.
double doubleTreeSeconds(const SearchSettings&, const UZadacha::TDynamicMasNN& distances)
{
    return scaled(distances.townCount(), 16000, 4.3, 2.3);
}

// 4.0 s at 4 000, 41 s at 16 000 with a kick per town (the default); a time limit ends it.
double iteratedLinKernighanSeconds(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const int kicks = settings.integer("kicks");
    const double share = kicks > 0 ? static_cast<double>(kicks) / std::max(townCount, 1) : 1.0;
    return scaled(townCount, 16000, 41, 1.66) * share;
}

// With the defaults (cooling 0.95, 100 moves per town): 3.4 s at 500 towns, 8.7 s at 1 000,
// 30 s at 2 000. The stages grow as 1 / ln(1 / cooling), each with its moves per town.
double annealingSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    const UZadacha::AnnealingOptions defaults;
    const double cooling = std::clamp(settings.real("cooling"), 1e-6, 1 - 1e-9);
    const double stages = std::log(defaults.cooling) / std::log(cooling);
    const double moves
        = static_cast<double>(settings.integer("movesPerTown")) / defaults.movesPerTown;
    return scaled(distances.townCount(), 1000, 8.7, 1.7) * stages * moves;
}

// With the defaults (100 tours, 200 generations, 2-opt on each child): 21 s at 200 towns,
// 33 s at 400; the work is one child a tour a generation.
double geneticSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    const double children = static_cast<double>(settings.integer("population"))
        * static_cast<double>(settings.integer("generations")) / (100.0 * 200.0);
    return scaled(distances.townCount(), 200, 21, 0.8) * children;
}

// Each iteration weighs every town's candidates: 7.9 s at 500 towns, 32 s at 1 000 with the
// default 20 n iterations.
double tabuSeconds(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    UZadacha::TabuOptions options;
    options.iterations = settings.integer("iterations");
    const double iterations = UZadacha::TabuIterations(options, townCount);
    return scaled(townCount, 1000, 32, 1.0) * iterations / 20000.0;
}

} // namespace HeuristicEstimates
