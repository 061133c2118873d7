#pragma once

// The Held–Karp dynamic programme over sets of towns: exact, in time n²·2ⁿ and memory
// (n - 1)·2ⁿ⁻² table entries, so it is bounded by memory long before time.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"

#include <cstdint>
#include <optional>

namespace UZadacha {

// The table would not fit in the memory the system has free.
class NotEnoughMemoryError : public SolverError {
public:
    NotEnoughMemoryError(std::uint64_t bytesNeeded, std::uint64_t bytesAvailable);
    std::uint64_t bytesNeeded() const { return m_bytesNeeded; }
    std::uint64_t bytesAvailable() const { return m_bytesAvailable; }

private:
    std::uint64_t m_bytesNeeded;
    std::uint64_t m_bytesAvailable;
};

// Bytes the table takes: 4 per entry when every path length fits in 32 bits, 8 otherwise.
// Saturates at the largest 64-bit value.
std::uint64_t HeldKarpMemoryBytes(const TDynamicMasNN& distances);

// MemAvailable of /proc/meminfo; nothing where the system does not say.
std::optional<std::uint64_t> AvailableMemoryBytes();

// The first shortest tour in lexicographic order, as the exhaustive search gives it. Progress
// counts steps of work (set size squared per set). Throws NotEnoughMemoryError, before
// allocating, when the table would take more than seven eighths of the free memory.
SearchResult SolveHeldKarp(const TDynamicMasNN& distances, SearchProgress& progress);
// The same with the free memory given; nothing means unknown, and the allocation decides.
SearchResult SolveHeldKarp(const TDynamicMasNN& distances, SearchProgress& progress,
    std::optional<std::uint64_t> availableBytes);

} // namespace UZadacha
