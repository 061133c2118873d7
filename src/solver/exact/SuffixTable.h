#pragma once

// The exhaustive search's table of tour endings.

#include "ExhaustiveWalk.h"
#include "core/DistanceMatrix.h"
#include "solver/common/TownSets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace UZadacha::exhaustive {

using TownSets::binomial;
using TownSets::factorial;
inline int lowestTown(TownMask set) { return TownSets::lowestTown(set); }
inline TownMask townBit(int town) { return TownSets::townBit<TownMask>(town); }

// For every set of LeafCount towns (ranked in colexicographic order), the lengths of all its
// orderings followed by the edge back to town 1, in lexicographic order of the orderings. The
// edge into the set is left out: it depends on where the walk stands. Length is 32 bits where
// every suffix fits, so twice as many share a cache line and a vector.
template <int LeafCount, typename Length> class SuffixTable {
public:
    static constexpr int orderingsPerSet = factorial(LeafCount);
    static constexpr int orderingsPerFirstTown = factorial(LeafCount - 1);
    static constexpr std::size_t alignment = 64;

    // Whether Length holds three times the longest tour of `distances`: then every suffix,
    // every limit a walk compares it with (the best length less a partial one) and their
    // difference fit Length.
    static bool holds(const TDynamicMasNN& distances)
    {
        TourLengthValue largest = 0;
        const int townCount = distances.townCount();
        for (int from = 0; from < townCount; ++from)
            for (const std::int32_t distance : distances.row(from))
                largest = std::max(largest, std::abs(TourLengthValue { distance }));
        return 3 * townCount * largest <= TourLengthValue { std::numeric_limits<Length>::max() };
    }

    explicit SuffixTable(const TDynamicMasNN& distances)
    {
        const int townCount = distances.townCount();
        for (int position = 0; position < LeafCount; ++position)
            for (int town = 1; town < townCount; ++town)
                m_rankTerm[static_cast<std::size_t>(position)][static_cast<std::size_t>(town)]
                    = static_cast<std::uint32_t>(binomial(town - 1, position + 1));
        const std::size_t lengthCount
            = static_cast<std::size_t>(binomial(townCount - 1, LeafCount)) * orderingsPerSet;
        // Sets start on cache lines, so the vector loads never straddle two. Every length is
        // written below, so the storage is not cleared first.
        const std::size_t storageCount = lengthCount + alignment / sizeof(Length);
        m_storage = std::make_unique_for_overwrite<Length[]>(storageCount);
        void* aligned = m_storage.get();
        std::size_t space = storageCount * sizeof(Length);
        m_lengths = static_cast<Length*>(
            std::align(alignment, lengthCount * sizeof(Length), aligned, space));

        if constexpr (LeafCount == 1) {
            for (int town = 1; town < townCount; ++town) {
                std::array<int, 1> towns;
                m_lengths[offsetOf(townBit(town), towns)]
                    = static_cast<Length>(distances.at(town, 0));
            }
        } else {
            // Each ordering is its first edge and an ordering of the other towns, whose
            // lengths the table of one town less holds in the same order.
            const SuffixTable<LeafCount - 1, Length> shorter(distances);
            // Gosper's step walks all sets of LeafCount among the n-1 towns after town 1, as
            // masks shifted down by one.
            const TownMask allTowns = (TownMask { 1 } << (townCount - 1)) - 1;
            for (TownMask shifted = (TownMask { 1 } << LeafCount) - 1;
                 (shifted & ~allTowns) == 0;) {
                fillSet(distances, shorter, shifted << 1);
                shifted = TownSets::nextSameSize(shifted);
            }
        }
    }
    SuffixTable(const SuffixTable&) = delete;
    SuffixTable& operator=(const SuffixTable&) = delete;

    // The towns of `set` in increasing order, and where its lengths start.
    const Length* lengthsOf(TownMask set, std::array<int, LeafCount>& towns) const
    {
        return m_lengths + offsetOf(set, towns);
    }

    // The sets a walk's last position leaves: with `free` holding LeafCount + 1 towns, for
    // each of them (in increasing order) where the lengths of the others start.
    struct LastLevel {
        std::array<int, LeafCount + 1> towns;
        std::array<const Length*, LeafCount + 1> lengths;

        std::array<int, LeafCount> leafTowns(std::size_t last) const
        {
            std::array<int, LeafCount> leaf;
            for (std::size_t position = 0; position < LeafCount; ++position)
                leaf[position] = towns[position < last ? position : position + 1];
            return leaf;
        }
    };

    LastLevel lastLevel(TownMask free) const
    {
        LastLevel sets;
        for (int& town : sets.towns) {
            town = lowestTown(free);
            free &= free - 1;
        }
        // Leaving out one town keeps the towns before it at their positions in the rank and
        // moves those after it down one.
        std::array<std::uint32_t, LeafCount + 1> after {};
        for (std::size_t position = LeafCount; position > 0; --position)
            after[position - 1] = after[position]
                + m_rankTerm[position - 1][static_cast<std::size_t>(sets.towns[position])];
        std::uint32_t before = 0;
        for (std::size_t position = 0; position <= LeafCount; ++position) {
            sets.lengths[position]
                = m_lengths + static_cast<std::size_t>(before + after[position]) * orderingsPerSet;
            if (position < LeafCount)
                before += m_rankTerm[position][static_cast<std::size_t>(sets.towns[position])];
        }
        return sets;
    }

    // The towns of the ordering numbered `ordering` of `set`, appended to `tour`.
    static void appendOrdering(TownMask set, int ordering, TDynamicMasN& tour)
    {
        std::vector<std::int32_t> rest;
        for (; set != 0; set &= set - 1)
            rest.push_back(lowestTown(set));
        for (int left = LeafCount; left > 0; --left) {
            const int block = factorial(left - 1);
            const auto chosen = rest.begin() + ordering / block;
            tour.push_back(*chosen + 1);
            rest.erase(chosen);
            ordering %= block;
        }
    }

private:
    std::size_t offsetOf(TownMask set, std::array<int, LeafCount>& towns) const
    {
        std::uint32_t rank = 0;
#pragma GCC unroll 8
        for (std::size_t position = 0; position < LeafCount; ++position) {
            towns[position] = lowestTown(set);
            set &= set - 1;
            rank += m_rankTerm[position][static_cast<std::size_t>(towns[position])];
        }
        return static_cast<std::size_t>(rank) * orderingsPerSet;
    }

    template <typename Shorter>
    void fillSet(const TDynamicMasNN& distances, const Shorter& shorter, TownMask set)
    {
        std::array<int, LeafCount> towns {};
        Length* out = m_lengths + offsetOf(set, towns);
        for (const int first : towns) {
            std::array<int, LeafCount - 1> rest;
            const Length* tails = shorter.lengthsOf(set & ~townBit(first), rest);
            for (const int second : rest) {
                const auto edge = static_cast<Length>(distances.at(first, second));
                for (int tail = 0; tail < Shorter::orderingsPerFirstTown; ++tail)
                    *out++ = static_cast<Length>(edge + *tails++);
            }
        }
    }

    std::array<std::array<std::uint32_t, maxFastTowns>, LeafCount> m_rankTerm {};
    std::unique_ptr<Length[]> m_storage;
    Length* m_lengths = nullptr;
};

} // namespace UZadacha::exhaustive
