#pragma once

// A minimum-weight perfect matching of a set of towns, by Edmonds' blossom algorithm in its
// O(n³) primal–dual form (Edmonds 1965; Galil, "Efficient algorithms for finding maximum
// matching in graphs", 1986). Christofides' guarantee needs the exact matching: a greedy one
// can be far heavier.
//
// The graph is complete and implicit: edge u – v weighs the table's distance between the two
// towns, read both ways as the same (the caller checked the table is symmetric). No edge list is
// kept, so a matching of a few thousand towns needs a few bytes per pair at most.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <cstdint>
#include <span>
#include <vector>

namespace UZadacha {

// `towns` (zero-based, an even count) paired so that the sum of their distances is least: the
// answer gives, for each index k of `towns`, the index of its partner. Asks `progress` (when
// given) once per augmentation whether to go on, with `stepsBefore` plus the augmentations done;
// an empty answer means it said no.
std::vector<std::uint32_t> MinimumPerfectMatching(const TDynamicMasNN& distances,
    std::span<const std::uint32_t> towns, SearchProgress* progress = nullptr,
    std::uint64_t stepsBefore = 0);

} // namespace UZadacha
