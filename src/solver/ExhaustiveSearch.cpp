#include "UZadacha.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <immintrin.h>

namespace UZadacha {

namespace {

    // The plain walk's report block.
    constexpr std::uint64_t toursPerReport = 1u << 14;

    // The last few positions of every tour (its leaf) are measured from a table holding, for each
    // set of that many towns, the length of every ordering of it back to town 1. A tour then costs
    // one compare with memory, all of a set's compares share one branch; the walk above the leaves
    // carries the partial length. Six leaf towns up to 16 towns (14 MB of 32-bit lengths, built in
    // milliseconds; the walk's order keeps the sets it is using in the caches), five up to 20
    // (5.6 MB), four beyond (3 MB at 32).
    constexpr int maxTownsForSixLeafTowns = 16;
    constexpr int maxTownsForFiveLeafTowns = 20;

    int leafTownsFor(int townCount)
    {
        if (townCount <= maxTownsForSixLeafTowns)
            return std::min(townCount - 1, 6);
        return townCount <= maxTownsForFiveLeafTowns ? 5 : 4;
    }

    // Town sets are bit masks of 32 bits. Beyond that the plain walk takes over: no such search
    // ever finishes, but it must start, report and stop.
    constexpr int maxFastTowns = 32;
    using TownMask = std::uint32_t;

    // Below this many tours a second thread costs more to start than it saves.
    constexpr std::uint64_t toursForHelperThread = 1u << 17;
    // The calling thread reports at least this often while it waits for the helper.
    constexpr std::chrono::milliseconds helperWaitReport { 5 };

    constexpr int factorial(int k) { return k <= 1 ? 1 : k * factorial(k - 1); }

    std::uint64_t binomial(int n, int k)
    {
        if (k < 0 || n < k)
            return 0;
        std::uint64_t value = 1;
        for (int i = 1; i <= k; ++i)
            value = value * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
        return value;
    }

    int lowestTown(TownMask set) { return std::countr_zero(set); }

    // The plain depth-first walk, kept for tables too large for the town masks.
    class PlainWalk {
    public:
        PlainWalk(const TDynamicMasNN& distances, SearchProgress& progress)
            : m_distances(distances)
            , m_progress(progress)
            , m_townCount(distances.townCount())
            , m_path(static_cast<std::size_t>(m_townCount))
            , m_used(static_cast<std::size_t>(m_townCount), false)
        {
        }

        SearchResult run()
        {
            m_path[0] = 1;
            m_used[0] = true;
            m_result.bestLength = std::numeric_limits<TourLengthValue>::max();
            visit(1, 0, 0);
            if (!m_result.stopped && !m_progress.advance(TourCount(m_townCount)))
                m_result.stopped = true;
            return std::move(m_result);
        }

    private:
        void visit(int depth, int current, TourLengthValue partial)
        {
            if (depth == m_townCount) {
                const TourLengthValue length = partial + m_distances.at(current, 0);
                if (length < m_result.bestLength) {
                    m_result.bestLength = length;
                    m_result.bestTour = m_path;
                }
                ++m_toursDone;
                if (--m_untilReport == 0) {
                    m_untilReport = toursPerReport;
                    if (!m_progress.advance(m_toursDone))
                        m_result.stopped = true;
                }
                return;
            }
            const auto row = m_distances.row(current);
            for (int next = 1; next < m_townCount && !m_result.stopped; ++next) {
                if (m_used[static_cast<std::size_t>(next)])
                    continue;
                m_used[static_cast<std::size_t>(next)] = true;
                m_path[static_cast<std::size_t>(depth)] = next + 1;
                visit(depth + 1, next, partial + row[static_cast<std::size_t>(next)]);
                m_used[static_cast<std::size_t>(next)] = false;
            }
        }

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        int m_townCount;
        TDynamicMasN m_path;
        std::vector<bool> m_used;
        SearchResult m_result;
        std::uint64_t m_toursDone = 0;
        std::uint64_t m_untilReport = toursPerReport;
    };

    // Town indices below are zero-based: index 0 is town 1, which every tour starts from, and
    // bit t of a TownMask stands for index t.

    // The fast walk reports once per this many tours, about a tenth of a millisecond of work: the
    // reports and the helper's hand-offs cost nothing beside the walk, a stop is heard at once.
    constexpr std::int64_t fastToursPerReport = std::int64_t { 1 } << 20;

    // Units fix the first three positions: 2730 units at 16 towns, so when the work runs out
    // the other thread is at most one short unit (12! tours) from done.
    constexpr int unitPositions = 3;

    TownMask townBit(int town) { return TownMask { 1 } << town; }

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
            return 3 * townCount * largest
                <= TourLengthValue { std::numeric_limits<Length>::max() };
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
                    const TownMask lowest = shifted & (~shifted + 1);
                    const TownMask ripple = shifted + lowest;
                    shifted = ripple | (((shifted ^ ripple) >> 2) / lowest);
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
                sets.lengths[position] = m_lengths
                    + static_cast<std::size_t>(before + after[position]) * orderingsPerSet;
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

    // The tours both threads have measured and what the calling thread has reported of them. The
    // helper runs at most maxLead tours ahead of the last report and otherwise asks for one and
    // waits, so the gauge follows the work (and a stop request is heard) even when the calling
    // thread gets little time. Only that wait takes the lock.
    class ReportGate {
    public:
        static constexpr std::uint64_t maxLead = 4 * fastToursPerReport;

        // Either thread: `tours` more are measured; gives the total.
        std::uint64_t add(std::uint64_t tours) { return m_toursDone.fetch_add(tours) + tours; }
        std::uint64_t toursDone() const { return m_toursDone.load(); }

        // Calling thread: `total` tours have been reported.
        void reported(std::uint64_t total)
        {
            m_toursReported.store(total);
            if (m_helperWaiting.load()) {
                // Taking the lock orders this store before the helper's next look at it.
                {
                    const std::lock_guard lock(m_mutex);
                }
                m_changed.notify_all();
            }
        }

        // Helper, having brought the total to `total`: false when asked to stop.
        bool waitForReports(std::uint64_t total, std::stop_token stop)
        {
            if (total <= m_toursReported.load() + maxLead)
                return !stop.stop_requested();
            std::unique_lock lock(m_mutex);
            m_helperWaiting.store(true);
            m_reportWanted = true;
            m_changed.notify_all();
            m_changed.wait(lock, stop, [&] { return total <= m_toursReported.load() + maxLead; });
            m_helperWaiting.store(false);
            return !stop.stop_requested();
        }

        void helperFinished()
        {
            {
                const std::lock_guard lock(m_mutex);
                m_helperFinished = true;
            }
            m_changed.notify_all();
        }

        // Calling thread, its own walk over: waits at most `slice` for the helper to finish or
        // to want a report; true when it has finished.
        bool waitForHelper(std::chrono::milliseconds slice)
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, slice, [this] { return m_helperFinished || m_reportWanted; });
            m_reportWanted = false;
            return m_helperFinished;
        }

    private:
        std::atomic<std::uint64_t> m_toursDone { 0 };
        std::atomic<std::uint64_t> m_toursReported { 0 };
        std::atomic<bool> m_helperWaiting { false };
        std::mutex m_mutex;
        std::condition_variable_any m_changed;
        bool m_reportWanted = false;
        bool m_helperFinished = false;
    };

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

        // Either thread: `best` is a real tour; kept when shorter than any kept before.
        void offer(const UnitBest& best)
        {
            if (best.length >= shortestLength.load(std::memory_order_relaxed))
                return;
            TDynamicMasN tour = tourOf(best);
            const std::lock_guard lock(shortestMutex);
            if (best.length < shortestLength.load()) {
                shortestTour = std::move(tour);
                shortestLength.store(best.length);
            }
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

        // The shortest tour either thread has met so far, for progress.improved().
        std::atomic<TourLengthValue> shortestLength { std::numeric_limits<TourLengthValue>::max() };
        std::mutex shortestMutex;
        TDynamicMasN shortestTour;
        // Calling thread only.
        TourLengthValue lengthReported = std::numeric_limits<TourLengthValue>::max();
    };

    // One thread's walk: takes units until none are left or the search stops. Only the walker
    // given the progress sink reports; the helper's walk watches its stop token.
    template <int LeafCount, typename Length> class Walker {
        using Table = SuffixTable<LeafCount, Length>;
        static constexpr int lanes = static_cast<int>(32 / sizeof(Length));
        // The AVX2 compares take whole vectors of one first leaf town's orderings.
        static constexpr bool avx2Fits = Table::orderingsPerFirstTown % lanes == 0;

    public:
        Walker(SharedSearch<LeafCount, Length>& shared, SearchProgress* progress,
            std::stop_token stop, bool avx2)
            : m_shared(shared)
            , m_progress(progress)
            , m_stopToken(std::move(stop))
            , m_townCount(shared.townCount)
            , m_leafDepth(shared.leafDepth)
            , m_distances(shared.distances.row(0).data())
            , m_avx2(avx2 && avx2Fits)
        {
        }

        // False when the search was asked to stop.
        bool run()
        {
            for (;;) {
                const std::size_t unit = m_shared.nextUnit.fetch_add(1);
                if (unit >= m_shared.bests.size())
                    break;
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
        // strictly shorter one comes; the walk measures it again and keeps it on the tie. Units
        // start in order, so a tour met before in another unit lies in an earlier one and wins
        // a tie: a unit keeps only tours shorter than that, and far fewer sets need sorting out.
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
            const TourLengthValue shortestElsewhere = m_shared.shortestLength.load();
            if (m_best.length >= shortestElsewhere) {
                m_best.length = shortestElsewhere;
                return;
            }
            m_best.measured = true;
            m_shared.offer(m_best);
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
        // the leaf set.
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
            m_shared.offer(m_best);
        }

        void countTours()
        {
            m_untilReport -= Table::orderingsPerSet;
            if (m_untilReport <= 0) [[unlikely]]
                report();
        }

        std::uint64_t toursSinceFlush() const
        {
            return static_cast<std::uint64_t>(fastToursPerReport - m_untilReport);
        }

        [[gnu::noinline]] void report()
        {
            const std::uint64_t total = m_shared.gate.add(toursSinceFlush());
            m_untilReport = fastToursPerReport;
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
        UnitBest m_best;
        std::int64_t m_untilReport = fastToursPerReport;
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

        bool useHelper = (options.forceHelperThread
                             || (std::thread::hardware_concurrency() >= 2
                                 && TourCount(townCount) >= toursForHelperThread))
            && shared.bests.size() >= 2;
        // Declared after what it uses: on any way out it is asked to stop and joined first.
        std::jthread helper;
        if (useHelper) {
            try {
                helper = std::jthread([&shared, avx2](std::stop_token stop) {
                    Walker<LeafCount, Length>(shared, nullptr, std::move(stop), avx2).run();
                    shared.gate.helperFinished();
                });
            } catch (const std::system_error&) {
                // No thread to be had: the calling thread walks every unit alone.
                useHelper = false;
            }
        }

        result.stopped = !Walker<LeafCount, Length>(shared, &progress, {}, avx2).run();
        if (useHelper) {
            while (!result.stopped && !shared.gate.waitForHelper(helperWaitReport)) {
                const std::uint64_t total = shared.gate.toursDone();
                shared.reportShorter(progress);
                result.stopped = !progress.advance(total);
                shared.gate.reported(total);
            }
            helper.request_stop();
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

    // The lengths a search's leaf table holds: what it builds before the first tour.
    double leafTableLengths(int townCount)
    {
        if (townCount > maxFastTowns)
            return 0;
        const int leafCount = leafTownsFor(townCount);
        return static_cast<double>(binomial(townCount - 1, leafCount)) * factorial(leafCount);
    }

    // Counts the tours a search measures over a few milliseconds after its first report, and the
    // time before that report went on anything but tours (the leaf table, the helper's start).
    class SpeedProbe : public SearchProgress {
    public:
        // Three windows, of which the middle speed counts: one window in which the machine
        // gave the search no time does not make the estimate.
        static constexpr std::chrono::milliseconds window { 3 };
        static constexpr std::size_t windowCount = 3;
        static constexpr int warmUpReports = 4;

        void begin(std::uint64_t totalSteps) override
        {
            m_totalTours = totalSteps;
            m_beginTime = std::chrono::steady_clock::now();
        }

        bool advance(std::uint64_t stepsDone) override
        {
            const auto now = std::chrono::steady_clock::now();
            if (m_reports++ == 0) {
                m_firstReportTime = now;
                m_firstReportTours = stepsDone;
            }
            // The first reports see the helper thread still starting.
            if (m_reports == warmUpReports) {
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            if (m_reports <= warmUpReports)
                return true;
            const double seconds = std::chrono::duration<double>(now - m_windowStart).count();
            if (now - m_windowStart >= window || stepsDone == m_totalTours) {
                if (seconds > 0)
                    m_speeds.push_back(
                        static_cast<double>(stepsDone - m_windowStartTours) / seconds);
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            return m_speeds.size() < windowCount;
        }

        double toursPerSecond()
        {
            if (m_speeds.empty())
                return 0;
            std::sort(m_speeds.begin(), m_speeds.end());
            return m_speeds[m_speeds.size() / 2];
        }

        double setupSeconds(double toursPerSecond) const
        {
            const double beforeFirstReport
                = std::chrono::duration<double>(m_firstReportTime - m_beginTime).count();
            return std::max(
                0.0, beforeFirstReport - static_cast<double>(m_firstReportTours) / toursPerSecond);
        }

    private:
        int m_reports = 0;
        std::uint64_t m_totalTours = 0;
        std::chrono::steady_clock::time_point m_beginTime;
        std::chrono::steady_clock::time_point m_firstReportTime;
        std::chrono::steady_clock::time_point m_windowStart;
        std::uint64_t m_firstReportTours = 0;
        std::uint64_t m_windowStartTours = 0;
        std::vector<double> m_speeds;
    };

    struct Calibration {
        double toursPerSecond;
        double setupSecondsPerLength;
    };

    // A random table as the user's would be: the suffixes fit 32 bits, six leaf towns, both
    // threads; 13 towns keep the table's build to a few milliseconds.
    Calibration calibrate()
    {
        constexpr int calibrationTowns = 13;
        constexpr double fallbackToursPerSecond = 1e9;
        SpeedProbe probe;
        SolveExhaustive(RandomDistanceTable(calibrationTowns, 1), probe);
        double toursPerSecond = probe.toursPerSecond();
        if (!(toursPerSecond > 0))
            toursPerSecond = fallbackToursPerSecond;
        return { toursPerSecond,
            probe.setupSeconds(toursPerSecond) / leafTableLengths(calibrationTowns) };
    }

    const Calibration& calibration()
    {
        static const Calibration measured = calibrate();
        return measured;
    }

    std::atomic<double> notedToursPerSecond { 0 };

} // namespace

bool ExhaustiveAvx2Available()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

SearchResult SolveExhaustive(
    const TDynamicMasNN& distances, SearchProgress& progress, const ExhaustiveOptions& options)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    progress.begin(TourCount(townCount));
    if (townCount > maxFastTowns)
        return PlainWalk(distances, progress).run();
    switch (leafTownsFor(townCount)) {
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

SearchResult SolveExhaustive(
    const DistanceGrid& grid, SearchProgress& progress, const ExhaustiveOptions& options)
{
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveExhaustive(ReadDistanceMatrix(grid), progress, options);
}

double ExhaustiveToursPerSecond()
{
    const double noted = notedToursPerSecond.load();
    return noted > 0 ? noted : calibration().toursPerSecond;
}

void NoteExhaustiveSpeed(double toursPerSecond)
{
    if (std::isfinite(toursPerSecond) && toursPerSecond > 0)
        notedToursPerSecond.store(toursPerSecond);
}

double EstimateExhaustiveSeconds(int townCount)
{
    if (townCount < 2)
        return 0;
    return static_cast<double>(TourCount(townCount)) / ExhaustiveToursPerSecond()
        + calibration().setupSecondsPerLength * leafTableLengths(townCount);
}

} // namespace UZadacha
