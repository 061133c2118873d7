#pragma once

// The exhaustive search: every tour from town 1 in lexicographic order.

#include "ExhaustiveEstimate.h"
#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

namespace UZadacha {

// How the tours are compared: plain C++ for any x86-64, or eight 32-bit (four 64-bit) lengths at
// once with AVX2. Auto takes AVX2 where the processor has it; Avx2 on a processor without it
// falls back to Scalar.
enum class ExhaustivePath { Auto, Scalar, Avx2 };

struct ExhaustiveOptions {
    ExhaustivePath path = ExhaustivePath::Auto;
    // Walk on helper threads (at least one) even when the run has one thread or the table is
    // too small for them to pay.
    bool forceHelperThread = false;
    // 64-bit suffix lengths even where every suffix fits 32 bits.
    bool forceWideLengths = false;
};

bool ExhaustiveAvx2Available();

// Among equal lengths the first tour met wins. Progress counts tours; improved() is called at
// report points, on the calling thread, when a shorter tour has been found.

SearchResult SolveExhaustive(const TDynamicMasNN& distances, SearchProgress& progress,
    const ExhaustiveOptions& options = {});
SearchResult SolveExhaustive(
    const DistanceGrid& grid, SearchProgress& progress, const ExhaustiveOptions& options = {});

} // namespace UZadacha
