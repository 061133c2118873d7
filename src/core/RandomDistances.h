#pragma once

// Randomness: the engine the searches and the random table share, and the random table.

#include "DistanceMatrix.h"

#include <cstdint>
#include <random>

namespace UZadacha {

// Engine used by the searches that use chance and the random table; re-seeded from ClockSeed()
// where the program asks for fresh randomness.
using RandomEngine = std::mt19937_64;

// A seed from the high-resolution clock.
std::uint64_t ClockSeed();

// The random table: "0" on the diagonal and every other distance drawn on its own in 11 ... 249.

constexpr std::int32_t randomDistanceMin = 11;
constexpr std::int32_t randomDistanceMax = 249;

TDynamicMasNN RandomDistanceTable(int townCount, std::uint64_t seed);

} // namespace UZadacha
