#pragma once

// What several methods' files share: the words and the pieces of their records that repeat.

#include "SearchMethods.h"
#include "app/texts/NumberText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace MethodParts {

using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

// A heuristic's time: `seconds` at `referenceTowns`, growing as the town count to `power`. The
// estimates are powers of the town count fitted to this program's own runs on random tables of
// the plane (one thread, seconds at a reference size), so that a run past a minute asks first and
// a comparison can skip a run that would pass its limit.
inline double scaled(int townCount, double referenceTowns, double seconds, double power)
{
    return seconds * std::pow(std::max(townCount, 1) / referenceTowns, power);
}

// After «для»: «для 21 города», «для 25 городов».
inline QString townsWord(int townCount)
{
    return NumberText::plural(quint64(townCount),
        QCoreApplication::translate("SearchMethods", "города"),
        QCoreApplication::translate("SearchMethods", "городов"),
        QCoreApplication::translate("SearchMethods", "городов"));
}

// The heuristics: one pass or one local search each, from town 1, without a long-run question:
// even at 20 000 towns each ends within a minute.
template <SearchResult (*solveTour)(const TDynamicMasNN&, SearchProgress&)>
SearchResult solveTable(
    const SearchSettings&, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveTour(distances, progress);
}

// A run's seed, for the methods that use chance: run r of a comparison gets seed r.
inline void setRunSeed(SearchSettings& settings, std::uint64_t seed) { settings.seed = seed; }

inline constexpr int largestInteger = std::numeric_limits<int>::max();

// A seed of the settings, as the colony's: none takes one from the clock.
inline constexpr OptionField seedField {
    .key = "seed",
    .label = QT_TRANSLATE_NOOP("MethodOptions", "Зерно случайных чисел:"),
    .name = QT_TRANSLATE_NOOP("MethodOptions", "Зерно"),
    .type = OptionType::Seed,
    .rangeError = QT_TRANSLATE_NOOP("MethodOptions",
        "Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
        "поле пустым, чтобы брать зерно от часов."),
    .placeholder = QT_TRANSLATE_NOOP("MethodOptions", "от часов"),
};

} // namespace MethodParts

// Each method's record, defined in its file under methods/ and listed by SearchMethods.cpp.
namespace MethodRecords {
extern const MethodDescriptor exhaustive, antColony, branchBound, little, heldKarp, nearest, greedy,
    insertion, twoOpt, orOpt, linKernighan, iteratedLinKernighan, branchCut, christofides,
    doubleTree, threeOpt, annealing, genetic, tabu;
} // namespace MethodRecords
