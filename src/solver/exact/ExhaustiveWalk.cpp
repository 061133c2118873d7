#include "ExhaustiveWalk.h"

#include "ReportGate.h"
#include "SuffixTable.h"
#include "solver/common/HelperThread.h"
#include "solver/common/TownSets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <immintrin.h>

namespace UZadacha::exhaustive {

namespace {

    // Below this many tours helper threads cost more to start than they save.
    constexpr std::uint64_t toursForHelperThread = 1u << 17;
    // The calling thread reports at least this often while it waits for the helpers.
    constexpr std::chrono::milliseconds helperWaitReport { 5 };

    // Units fix the first three positions: 2730 units at 16 towns, so when the work runs out
    // the other threads are at most one short unit (12! tours) from done.
    constexpr int unitPositions = 3;

    // The best tour one unit of work has met: the walked prefix, then a leaf set's ordering. Not
    // measured: the unit met no tour shorter than one an earlier unit had met, and `length` is
    // the limit it was held to.
    struct UnitBest {
        bool measured = false;
        TourLengthValue length = 0;
        std::array<std::uint8_t, maxFastTowns> prefix {};
        TownMask leafSet = 0;
        int leafOrdering = 0;
    };

    // What the threads of one search share. A unit is one choice of the towns at the first
    // positions; units are numbered in lexicographic order, so their bests, combined in unit
    // order with a strict compare, give the first shortest tour whichever thread found them.
    template <int LeafCount, typename Length> struct SharedSearch {
        explicit SharedSearch(const TDynamicMasNN& table)
            : distances(table)
            , townCount(table.townCount())
            , suffixes(table)
            , leafDepth(townCount - LeafCount)
            , unitDepth(std::clamp(leafDepth - 2, 0, unitPositions))
        {
            std::uint64_t count = 1;
            for (int position = 1; position <= unitDepth; ++position)
                count *= static_cast<std::uint64_t>(townCount - position);
            bests.resize(count);
        }

        TDynamicMasN tourOf(const UnitBest& best) const
        {
            TDynamicMasN tour;
            tour.reserve(static_cast<std::size_t>(townCount));
            for (int position = 0; position < leafDepth; ++position)
                tour.push_back(best.prefix[static_cast<std::size_t>(position)] + 1);
            SuffixTable<LeafCount, Length>::appendOrdering(best.leafSet, best.leafOrdering, tour);
            return tour;
        }

        // Any thread: `best` is a real tour of `unit`; kept when shorter than any kept before,
        // or as short and in an earlier unit.
        void offer(const UnitBest& best, std::size_t unit)
        {
            if (best.length > shortestLength.load(std::memory_order_relaxed))
                return;
            TDynamicMasN tour = tourOf(best);
            const std::lock_guard lock(shortestMutex);
            const TourLengthValue shortest = shortestLength.load();
            if (best.length < shortest || (best.length == shortest && unit < shortestUnit)) {
                shortestTour = std::move(tour);
                shortestUnit = unit;
                shortestLength.store(best.length);
            }
        }

        // What a tour of `unit` must be shorter than to be its best: the shortest tour met,
        // which wins a tie when it lies in an earlier unit. A thread may take a unit and start
        // it only after a later unit has met a tour: an equal tour of this unit comes first.
        TourLengthValue limitFor(std::size_t unit)
        {
            const std::lock_guard lock(shortestMutex);
            const TourLengthValue shortest = shortestLength.load();
            if (unit < shortestUnit && shortest < std::numeric_limits<TourLengthValue>::max())
                return shortest + 1;
            return shortest;
        }

        // Calling thread, at a report point: tells `progress` of a tour shorter than the last told.
        void reportShorter(SearchProgress& progress)
        {
            if (shortestLength.load() >= lengthReported)
                return;
            TDynamicMasN tour;
            {
                const std::lock_guard lock(shortestMutex);
                tour = shortestTour;
                lengthReported = shortestLength.load();
            }
            progress.improved(lengthReported, tour);
        }

        const TDynamicMasNN& distances;
        const int townCount;
        const SuffixTable<LeafCount, Length> suffixes;
        // Positions before leafDepth are walked; the rest come from the suffix table.
        const int leafDepth;
        // Positions 1 ... unitDepth are fixed by the unit.
        const int unitDepth;
        std::vector<UnitBest> bests;
        std::atomic<std::size_t> nextUnit { 0 };
        ReportGate gate;

        // The shortest tour any thread has met so far, for progress.improved().
        std::atomic<TourLengthValue> shortestLength { std::numeric_limits<TourLengthValue>::max() };
        std::mutex shortestMutex;
        TDynamicMasN shortestTour;
        std::size_t shortestUnit = std::numeric_limits<std::size_t>::max();
        // Calling thread only.
        TourLengthValue lengthReported = std::numeric_limits<TourLengthValue>::max();
    };

    // One thread's walk: takes units until none are left or the search stops. Only the walker
    // given the progress sink reports; a helper's walk watches its stop token.
    template <int LeafCount, typename Length> class Walker {
        using Table = SuffixTable<LeafCount, Length>;
        static constexpr int lanes = static_cast<int>(32 / sizeof(Length));
        // The AVX2 compares take whole vectors of one first leaf town's orderings.
        static constexpr bool avx2Fits = Table::orderingsPerFirstTown % lanes == 0;

    public:
        Walker(SharedSearch<LeafCount, Length>& shared, SearchProgress* progress,
            std::stop_token stop, bool avx2, int threads = 1)
            : m_shared(shared)
            , m_progress(progress)
            , m_stopToken(std::move(stop))
            , m_townCount(shared.townCount)
            , m_leafDepth(shared.leafDepth)
            , m_distances(shared.distances.row(0).data())
            , m_avx2(avx2 && avx2Fits)
            , m_toursPerReport(std::max<std::int64_t>(
                  Table::orderingsPerSet, fastToursPerReport / std::max(threads, 1)))
            , m_untilReport(m_toursPerReport)
        {
        }

        // False when the search was asked to stop.
        bool run()
        {
            for (;;) {
                const std::size_t unit = m_shared.nextUnit.fetch_add(1);
                if (unit >= m_shared.bests.size())
                    break;
                m_unit = unit;
                walkUnit(unit);
                m_shared.bests[unit] = m_best;
                if (m_stopped)
                    break;
            }
            m_shared.gate.add(toursSinceFlush());
            return !m_stopped;
        }

    private:
        void walkUnit(std::size_t unit)
        {
            TownMask free = ((TownMask { 1 } << (m_townCount - 1)) - 1) << 1;
            int current = 0;
            TourLengthValue partial = 0;
            m_path[0] = 0;
            std::size_t remainder = unit;
            std::size_t divisor = m_shared.bests.size();
            for (int position = 1; position <= m_shared.unitDepth; ++position) {
                divisor /= static_cast<std::size_t>(m_townCount - position);
                TownMask candidates = free;
                for (std::size_t skip = remainder / divisor; skip > 0; --skip)
                    candidates &= candidates - 1;
                remainder %= divisor;
                const int town = lowestTown(candidates);
                m_path[static_cast<std::size_t>(position)] = town;
                partial += m_shared.distances.at(current, town);
                current = town;
                free &= ~townBit(town);
            }
            const int depth = m_shared.unitDepth + 1;
            startWithFirstTour(depth, current, free, partial);
            if (depth == m_leafDepth) {
                measureOne(current, free, partial);
                return;
            }
            if constexpr (avx2Fits) {
                if (m_avx2) {
                    descend<true>(depth, current, free, partial);
                    return;
                }
            }
            descend<false>(depth, current, free, partial);
        }

        // The unit's first tour (the free towns in increasing order) is its best until a
        // strictly shorter one comes; the walk measures it again and keeps it on the tie. A
        // unit keeps only tours shorter than the limit the tours met elsewhere set, and far
        // fewer sets need sorting out.
        void startWithFirstTour(int depth, int current, TownMask free, TourLengthValue partial)
        {
            m_best = UnitBest {};
            for (int position = 0; position < depth; ++position)
                m_best.prefix[static_cast<std::size_t>(position)]
                    = static_cast<std::uint8_t>(m_path[static_cast<std::size_t>(position)]);
            for (; free != 0; free &= free - 1) {
                const int town = lowestTown(free);
                if (depth < m_shared.leafDepth)
                    m_best.prefix[static_cast<std::size_t>(depth++)]
                        = static_cast<std::uint8_t>(town);
                else
                    m_best.leafSet |= townBit(town);
                partial += m_shared.distances.at(current, town);
                current = town;
            }
            m_best.length = partial + m_shared.distances.at(current, 0);
            const TourLengthValue limit = m_shared.limitFor(m_unit);
            if (m_best.length >= limit) {
                m_best.length = limit;
                return;
            }
            m_best.measured = true;
            m_shared.offer(m_best, m_unit);
        }

        template <bool Avx2>
        void descend(int depth, int current, TownMask free, TourLengthValue partial)
        {
            if (depth + 1 == m_leafDepth) {
                if constexpr (Avx2)
                    lastLevelAvx2(depth, current, free, partial);
                else
                    lastLevelScalar(depth, current, free, partial);
                return;
            }
            const std::int32_t* row = m_distances + current * m_townCount;
            for (TownMask candidates = free; candidates != 0; candidates &= candidates - 1) {
                const int town = lowestTown(candidates);
                m_path[static_cast<std::size_t>(depth)] = town;
                descend<Avx2>(depth + 1, town, free & ~townBit(town), partial + row[town]);
                if (m_stopped)
                    return;
            }
        }

        // The last walked position: each of the LeafCount + 1 free towns in turn, the others as
        // the leaf set. lastLevelScalar() and lastLevelAvx2() are twins on purpose, line for line
        // but the compare: the AVX2 one must be a function of its own, compiled for AVX2, so the
        // compare inlines into its loop, while the plain one builds for any x86-64. A change to
        // one goes into both.
        void lastLevelScalar(int depth, int current, TownMask free, TourLengthValue partial)
        {
            const typename Table::LastLevel sets = m_shared.suffixes.lastLevel(free);
            const std::int32_t* row = m_distances + current * m_townCount;
#pragma GCC unroll 8
            for (std::size_t last = 0; last <= LeafCount; ++last) {
                const int town = sets.towns[last];
                m_path[static_cast<std::size_t>(depth)] = town;
                const TourLengthValue partialHere = partial + row[town];
                const std::int32_t* entryRow = m_distances + town * m_townCount;
                if (anyShorterScalar(sets.lengths[last], entryRow, sets.leafTowns(last),
                        m_best.length - partialHere)) [[unlikely]]
                    measureInOrder(
                        free & ~townBit(town), sets.lengths[last], entryRow, partialHere);
                countTours();
            }
        }

        [[gnu::target("avx2")]] void lastLevelAvx2(
            int depth, int current, TownMask free, TourLengthValue partial)
        {
            const typename Table::LastLevel sets = m_shared.suffixes.lastLevel(free);
            const std::int32_t* row = m_distances + current * m_townCount;
#pragma GCC unroll 8
            for (std::size_t last = 0; last <= LeafCount; ++last) {
                const int town = sets.towns[last];
                m_path[static_cast<std::size_t>(depth)] = town;
                const TourLengthValue partialHere = partial + row[town];
                const std::int32_t* entryRow = m_distances + town * m_townCount;
                if (anyShorterAvx2(sets.lengths[last], entryRow, sets.leafTowns(last),
                        m_best.length - partialHere)) [[unlikely]]
                    measureInOrder(
                        free & ~townBit(town), sets.lengths[last], entryRow, partialHere);
                countTours();
            }
        }

        // A unit whose walk is all fixed: one leaf set behind `current`.
        void measureOne(int current, TownMask leafSet, TourLengthValue partial)
        {
            std::array<int, LeafCount> towns;
            const Length* lengths = m_shared.suffixes.lengthsOf(leafSet, towns);
            const std::int32_t* entryRow = m_distances + current * m_townCount;
            const TourLengthValue limitBeforeEntry = m_best.length - partial;
            if (m_avx2 ? anyShorterAvx2Call(lengths, entryRow, towns, limitBeforeEntry)
                       : anyShorterScalar(lengths, entryRow, towns, limitBeforeEntry))
                measureInOrder(leafSet, lengths, entryRow, partial);
            countTours();
        }

        // Whether some ordering of a leaf set, entered from the row `entryRow`, has a suffix
        // below `limitBeforeEntry` less its entry edge: every suffix is compared, one branch
        // follows. Exact in Length, as SuffixTable::holds() bounds every term. The plain path
        // gathers the signs of the differences, which the compiler turns into vector code of
        // any x86-64.
        static bool anyShorterScalar(const Length* lengths, const std::int32_t* entryRow,
            const std::array<int, LeafCount>& leaf, TourLengthValue limitBeforeEntry)
        {
            using Bits = std::make_unsigned_t<Length>;
            const auto before = static_cast<Length>(limitBeforeEntry);
            Bits differences = 0;
#pragma GCC unroll 8
            for (std::size_t first = 0; first < LeafCount; ++first) {
                const auto limit = static_cast<Length>(before - entryRow[leaf[first]]);
                const Length* group = lengths + first * Table::orderingsPerFirstTown;
                for (int ordering = 0; ordering < Table::orderingsPerFirstTown; ++ordering)
                    differences |= static_cast<Bits>(group[ordering] - limit);
            }
            return (differences >> (std::numeric_limits<Bits>::digits - 1)) != 0;
        }

        [[gnu::target("avx2")]] static bool anyShorterAvx2(const Length* lengths,
            const std::int32_t* entryRow, const std::array<int, LeafCount>& leaf,
            TourLengthValue limitBeforeEntry)
        {
            if constexpr (avx2Fits) {
                const auto before = static_cast<Length>(limitBeforeEntry);
                const auto* vectors = reinterpret_cast<const __m256i*>(lengths);
                __m256i shorter = _mm256_setzero_si256();
#pragma GCC unroll 8
                for (std::size_t first = 0; first < LeafCount; ++first) {
                    const auto limit = static_cast<Length>(before - entryRow[leaf[first]]);
                    __m256i limits;
                    if constexpr (sizeof(Length) == 4)
                        limits = _mm256_set1_epi32(limit);
                    else
                        limits = _mm256_set1_epi64x(limit);
#pragma GCC unroll 32
                    for (int k = 0; k < Table::orderingsPerFirstTown / lanes; ++k) {
                        const __m256i values = _mm256_load_si256(vectors++);
                        if constexpr (sizeof(Length) == 4)
                            shorter = _mm256_or_si256(shorter, _mm256_cmpgt_epi32(limits, values));
                        else
                            shorter = _mm256_or_si256(shorter, _mm256_cmpgt_epi64(limits, values));
                    }
                }
                return !_mm256_testz_si256(shorter, shorter);
            } else {
                return anyShorterScalar(lengths, entryRow, leaf, limitBeforeEntry);
            }
        }

        [[gnu::target("avx2"), gnu::noinline]] static bool anyShorterAvx2Call(const Length* lengths,
            const std::int32_t* entryRow, const std::array<int, LeafCount>& leaf,
            TourLengthValue limitBeforeEntry)
        {
            return anyShorterAvx2(lengths, entryRow, leaf, limitBeforeEntry);
        }

        // Some suffix of the set beat the limit: the orderings one by one, in lexicographic
        // order and in 64 bits, so that of equal lengths the first is kept.
        [[gnu::noinline]] void measureInOrder(TownMask leafSet, const Length* lengths,
            const std::int32_t* entryRow, TourLengthValue partial)
        {
            std::array<int, LeafCount> towns;
            TownMask rest = leafSet;
            for (int& town : towns) {
                town = lowestTown(rest);
                rest &= rest - 1;
            }
            TourLengthValue limitBeforeEntry = m_best.length - partial;
            bool improved = false;
            for (std::size_t first = 0; first < LeafCount; ++first) {
                const TourLengthValue entry = entryRow[towns[first]];
                TourLengthValue limit = limitBeforeEntry - entry;
                const Length* group = lengths + first * Table::orderingsPerFirstTown;
                for (int ordering = 0; ordering < Table::orderingsPerFirstTown; ++ordering) {
                    if (group[ordering] < limit) {
                        m_best.length = partial + entry + group[ordering];
                        limit = group[ordering];
                        limitBeforeEntry = limit + entry;
                        m_best.leafOrdering = static_cast<int>(group + ordering - lengths);
                        improved = true;
                    }
                }
            }
            if (!improved)
                return;
            for (int position = 0; position < m_leafDepth; ++position)
                m_best.prefix[static_cast<std::size_t>(position)]
                    = static_cast<std::uint8_t>(m_path[static_cast<std::size_t>(position)]);
            m_best.leafSet = leafSet;
            m_best.measured = true;
            m_shared.offer(m_best, m_unit);
        }

        void countTours()
        {
            m_untilReport -= Table::orderingsPerSet;
            if (m_untilReport <= 0) [[unlikely]]
                report();
        }

        std::uint64_t toursSinceFlush() const
        {
            return static_cast<std::uint64_t>(m_toursPerReport - m_untilReport);
        }

        [[gnu::noinline]] void report()
        {
            const std::uint64_t total = m_shared.gate.add(toursSinceFlush());
            m_untilReport = m_toursPerReport;
            if (m_progress == nullptr) {
                m_stopped = !m_shared.gate.waitForReports(total, m_stopToken);
                return;
            }
            m_shared.reportShorter(*m_progress);
            m_stopped = !m_progress->advance(total);
            m_shared.gate.reported(total);
        }

        SharedSearch<LeafCount, Length>& m_shared;
        SearchProgress* m_progress;
        std::stop_token m_stopToken;
        const int m_townCount;
        const int m_leafDepth;
        const std::int32_t* m_distances;
        const bool m_avx2;
        std::array<int, maxFastTowns> m_path {};
        std::size_t m_unit = 0;
        UnitBest m_best;
        // Every walk reports a share of fastToursPerReport, so that the calling thread reports
        // as often as one thread alone would, counting every thread's tours, and a helper is
        // held back as closely: the gauge and the shorter tours told follow the whole search.
        const std::int64_t m_toursPerReport;
        std::int64_t m_untilReport;
        bool m_stopped = false;
    };

    template <int LeafCount, typename Length>
    SearchResult solveFast(
        const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options)
    {
        const int townCount = distances.townCount();
        SharedSearch<LeafCount, Length> shared(distances);
        SearchResult result;
        const bool avx2 = options.path != ExhaustivePath::Scalar && ExhaustiveAvx2Available();

        // Helpers beside the calling thread: none on one thread or a table too small for them
        // to pay, and never more than there are units beside the first.
        int helperCount = 0;
        if (options.forceHelperThread)
            helperCount = std::max(1, HelperThreadCount());
        else if (TourCount(townCount) >= toursForHelperThread)
            helperCount = HelperThreadCount();
        helperCount = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(helperCount), shared.bests.size() - 1));
        const int threads = helperCount + 1;
        // Declared after what they use: on any way out they are asked to stop and joined first.
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(helperCount));
        for (int started = 0; started < helperCount; ++started) {
            shared.gate.helperStarting();
            helpers.push_back(StartHelperThread([&shared, avx2, threads](std::stop_token stop) {
                Walker<LeafCount, Length>(shared, nullptr, std::move(stop), avx2, threads).run();
                shared.gate.helperFinished();
            }));
            // With no thread to be had the threads there are walk every unit.
            if (!helpers.back().joinable()) {
                helpers.pop_back();
                shared.gate.helperFinished();
                break;
            }
        }

        result.stopped = !Walker<LeafCount, Length>(shared, &progress, {}, avx2, threads).run();
        if (!helpers.empty()) {
            while (!result.stopped && !shared.gate.waitForHelpers(helperWaitReport)) {
                const std::uint64_t total = shared.gate.toursDone();
                shared.reportShorter(progress);
                result.stopped = !progress.advance(total);
                shared.gate.reported(total);
            }
            for (std::jthread& helper : helpers)
                helper.request_stop();
            for (std::jthread& helper : helpers)
                helper.join();
        }

        // The first unit walked keeps its first tour at least, so some unit has a best.
        const UnitBest* best = nullptr;
        for (const UnitBest& unitBest : shared.bests)
            if (unitBest.measured && (best == nullptr || unitBest.length < best->length))
                best = &unitBest;
        result.bestLength = best->length;
        result.bestTour = shared.tourOf(*best);

        if (!result.stopped) {
            shared.reportShorter(progress);
            result.stopped = !progress.advance(TourCount(townCount));
        }
        return result;
    }

    template <int LeafCount>
    SearchResult solveWithLeaves(
        const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options)
    {
        if (!options.forceWideLengths && SuffixTable<LeafCount, std::int32_t>::holds(distances))
            return solveFast<LeafCount, std::int32_t>(distances, progress, options);
        return solveFast<LeafCount, std::int64_t>(distances, progress, options);
    }

} // namespace

SearchResult SolveWithSuffixTable(
    const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options)
{
    switch (leafTownsFor(distances.townCount())) {
    case 1:
        return solveWithLeaves<1>(distances, progress, options);
    case 2:
        return solveWithLeaves<2>(distances, progress, options);
    case 3:
        return solveWithLeaves<3>(distances, progress, options);
    case 4:
        return solveWithLeaves<4>(distances, progress, options);
    case 5:
        return solveWithLeaves<5>(distances, progress, options);
    default:
        return solveWithLeaves<6>(distances, progress, options);
    }
}

// The lengths a search's leaf table holds: what it builds before the first tour.
double SuffixTableLengths(int townCount)
{
    if (townCount > maxFastTowns)
        return 0;
    const int leafCount = leafTownsFor(townCount);
    return static_cast<double>(binomial(townCount - 1, leafCount)) * factorial(leafCount);
}

} // namespace UZadacha::exhaustive
