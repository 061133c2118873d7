#pragma once

// Iterated Lin–Kernighan (Johnson and McGeoch's form of Martin, Otto and Felten's chained
// search): Lin–Kernighan from the greedy tour, then again and again a random double bridge of
// three short neighbouring segments and Lin–Kernighan from the towns it touched, keeping the
// result when it is no longer than the tour before and taking it back otherwise.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

struct IteratedLinKernighanOptions {
    // Fixed seed for a repeatable run; by default one from the clock.
    std::optional<std::uint64_t> seed;
    // Kicks to make; 0 makes one per town.
    std::uint64_t kicks = 0;
    // Kicks on until the progress asks to stop (a time limit), whatever `kicks` says.
    bool untilStopped = false;
    // The most towns in each of the double bridge's three segments.
    int longestSegment = 50;
    // As LinKernighanOptions::alphaCandidates. By default the quadrants' ten nearest: in 60 s on
    // pr2392 they came to 0.01 % above the optimum, the five α-nearest to 0.15 %.
    int alphaCandidates = 0;
    bool operator==(const IteratedLinKernighanOptions&) const = default;
};

// The shortest tour found, from town 1. Progress counts kicks; a stop (at most a few dozen kicks
// late, or during the first Lin–Kernighan) gives the best tour so far. Throws TooFewTownsError
// below two towns.
SearchResult SolveIteratedLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress,
    const IteratedLinKernighanOptions& options = {});

} // namespace UZadacha
