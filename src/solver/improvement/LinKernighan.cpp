#include "LinKernighan.h"

#include "LinKernighanEngine.h"
#include "SolverErrors.h"
#include "TourConstruction.h"

namespace UZadacha {

SearchResult SolveLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress)
{
    if (distances.townCount() < 2)
        throw TooFewTownsError(distances.townCount());
    TDynamicMasN tour = GreedyTour(distances);
    LinKernighanEngine engine(distances);
    progress.begin(static_cast<std::uint64_t>(distances.townCount()));
    engine.improve(tour, TourLength(tour, distances), &progress);
    SearchResult result = TourResult(std::move(tour), distances);
    result.stopped = engine.stopped();
    progress.improved(result.bestLength, result.bestTour);
    return result;
}

} // namespace UZadacha
