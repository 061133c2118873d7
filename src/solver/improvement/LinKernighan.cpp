/*
 * Builds the start tour, lets the Lin–Kernighan engine improve it under the given progress, and
 * returns the tour with whether a stop cut the search short.
 */
#include "LinKernighan.h"

#include "LinKernighanEngine.h"
#include "StartTour.h"
#include "core/SolverErrors.h"
#include "solver/construction/TourConstruction.h"

namespace UZadacha {

SearchResult SolveLinKernighanWithOptions(
    const TDynamicMasNN& distances, SearchProgress& progress, const LinKernighanOptions& options)
{
    if (distances.townCount() < 2)
        throw TooFewTownsError(distances.townCount());
    TDynamicMasN tour = StartTour(distances);
    LinKernighanEngine engine(
        distances, LinKernighanEngine::defaultNeighbours, options.alphaCandidates);
    // The count to reach is the number of towns.
    progress.begin(static_cast<std::uint64_t>(distances.townCount()));
    engine.improve(tour, TourLength(tour, distances), &progress);
    SearchResult result = TourResult(std::move(tour), distances);
    result.stopped = engine.stopped();
    // The final tour is reported unconditionally, so the caller sees it even when no move
    // shortened the start.
    progress.improved(result.bestLength, result.bestTour);
    return result;
}

SearchResult SolveLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress)
{
    // Default options: five α-nearest candidates per town.
    return SolveLinKernighanWithOptions(distances, progress, LinKernighanOptions {});
}

} // namespace UZadacha
