/*
 * Chooses how the exhaustive search runs. It rejects fewer than two towns and starts progress with
 * the tour count. A run that wants steps, or has more than maxFastTowns towns, goes to the plain
 * walk, and every other run goes to the suffix-table walk. The grid overload checks the count
 * before reading its matrix.
 */
#include "ExhaustiveSearch.h"

#include "ExhaustivePlainWalk.h"
#include "ExhaustiveWalk.h"
#include "core/CellText.h"
#include "core/SolverErrors.h"

namespace UZadacha {

bool ExhaustiveAvx2Available()
{
    // A function-local static: the processor is queried once, on first call.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

SearchResult SolveExhaustive(
    const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    // Asked before begin(), so a pause after begin() finds the fast walk at its report points.
    const bool steps = progress.wantsSteps();
    progress.begin(TourCount(townCount));
    if (steps)
        return exhaustive::SolvePlainly(distances, progress, true);
    // Beyond this count the fast walk's 32-bit town masks cannot hold every town.
    if (townCount > exhaustive::maxFastTowns)
        return exhaustive::SolvePlainly(distances, progress);
    return exhaustive::SolveWithSuffixTable(distances, progress, options);
}

SearchResult SolveExhaustive(
    const DistanceGrid& grid, SearchProgress& progress, const ExhaustiveOptions& options)
{
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveExhaustive(ReadDistanceMatrix(grid), progress, options);
}

} // namespace UZadacha
