#include "RandomDistances.h"

#include <chrono>

namespace UZadacha {

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

TDynamicMasNN RandomDistanceTable(int townCount, std::uint64_t seed)
{
    RandomEngine random(seed);
    std::uniform_int_distribution<std::int32_t> draw(0, randomDistanceMax);
    TDynamicMasNN distances(townCount);
    // Column-major order of the draws, one draw per cell, rejecting values of 10 and below.
    for (int i = 0; i < townCount; ++i) {
        for (int j = 0; j < townCount; ++j) {
            if (i == j)
                continue;
            std::int32_t value = 0;
            do
                value = draw(random);
            while (value < randomDistanceMin);
            distances.at(j, i) = value;
        }
    }
    return distances;
}

} // namespace UZadacha
