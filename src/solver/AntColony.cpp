#include "UZadacha.h"

namespace UZadacha {

SearchResult SolveAntColony(const TDynamicMasNN& distances, SearchProgress&, const AntColonyOptions&)
{
    throw TooFewTownsError(distances.townCount());
}

SearchResult SolveAntColony(
    const DistanceGrid& grid, SearchProgress& progress, const AntColonyOptions& options)
{
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveAntColony(ReadDistanceMatrix(grid), progress, options);
}

} // namespace UZadacha
