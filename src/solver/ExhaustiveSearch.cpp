#include "UZadacha.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>

namespace UZadacha {

namespace {

    constexpr std::uint64_t toursPerReport = 1u << 14;

    // The last leafTowns positions of every tour are measured from a table holding, for each set
    // of that many towns, the length of every ordering of it back to town 1. A tour then costs one
    // load, one compare and one branch; the walk above the leaves carries the partial length.
    constexpr int leafTowns = 4;

    // Town sets are bit masks of 32 bits; beyond that the suffix table would not fit in memory
    // either, and the plain walk takes over (no such search ever finishes, but it must stop).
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

    // For every set of LeafCount towns (ranked in colexicographic order), the lengths of all its
    // orderings followed by the edge back to town 1, in lexicographic order of the orderings. The
    // edge into the set is left out: it depends on where the walk stands.
    template <int LeafCount> class SuffixTable {
    public:
        static constexpr int orderingsPerSet = factorial(LeafCount);
        static constexpr int orderingsPerFirstTown = factorial(LeafCount - 1);

        explicit SuffixTable(const TDynamicMasNN& distances)
        {
            const int townCount = distances.townCount();
            for (int position = 0; position < LeafCount; ++position)
                for (int town = 1; town < townCount; ++town)
                    m_rankTerm[static_cast<std::size_t>(position)][static_cast<std::size_t>(town)]
                        = static_cast<std::uint32_t>(binomial(town - 1, position + 1));
            const std::uint64_t setCount = binomial(townCount - 1, LeafCount);
            m_lengths.resize(setCount * orderingsPerSet);

            // Gosper's step walks all sets of LeafCount among the n-1 towns after town 1, as
            // masks shifted down by one.
            const TownMask allTowns = (TownMask { 1 } << (townCount - 1)) - 1;
            for (TownMask shifted = (TownMask { 1 } << LeafCount) - 1;
                 shifted != 0 && (shifted & ~allTowns) == 0;) {
                fillSet(distances, shifted << 1);
                const TownMask lowest = shifted & (~shifted + 1);
                const TownMask ripple = shifted + lowest;
                shifted = ripple == 0 ? 0 : ripple | (((shifted ^ ripple) >> 2) / lowest);
            }
        }

        // The towns of `set` in increasing order, and where its lengths start.
        const TourLengthValue* lengthsOf(TownMask set, std::array<int, LeafCount>& towns) const
        {
            return m_lengths.data() + offsetOf(set, towns);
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
            for (std::size_t position = 0; position < LeafCount; ++position) {
                towns[position] = lowestTown(set);
                set &= set - 1;
                rank += m_rankTerm[position][static_cast<std::size_t>(towns[position])];
            }
            return static_cast<std::size_t>(rank) * orderingsPerSet;
        }

        void fillSet(const TDynamicMasNN& distances, TownMask set)
        {
            std::array<int, LeafCount> towns {};
            auto out = m_lengths.begin() + static_cast<std::ptrdiff_t>(offsetOf(set, towns));
            // Lexicographic order of the orderings is std::next_permutation's from sorted towns.
            do {
                TourLengthValue length = distances.at(towns[LeafCount - 1], 0);
                for (std::size_t k = 0; k + 1 < LeafCount; ++k)
                    length += distances.at(towns[k], towns[k + 1]);
                *out++ = length;
            } while (std::next_permutation(towns.begin(), towns.end()));
        }

        std::array<std::array<std::uint32_t, maxFastTowns>, LeafCount> m_rankTerm {};
        std::vector<TourLengthValue> m_lengths;
    };

    // The best tour one unit of work has met: the walked prefix, then a leaf set's ordering.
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
    template <int LeafCount> struct SharedSearch {
        explicit SharedSearch(const TDynamicMasNN& table)
            : distances(table)
            , townCount(table.townCount())
            , suffixes(table)
            , leafDepth(townCount - LeafCount)
            , unitDepth(std::min(2, leafDepth - 1))
        {
            std::uint64_t count = 1;
            for (int position = 1; position <= unitDepth; ++position)
                count *= static_cast<std::uint64_t>(townCount - position);
            bests.resize(count);
        }

        const TDynamicMasNN& distances;
        const int townCount;
        const SuffixTable<LeafCount> suffixes;
        // Positions before leafDepth are walked; the rest come from the suffix table.
        const int leafDepth;
        // Positions 1 ... unitDepth are fixed by the unit.
        const int unitDepth;
        std::vector<UnitBest> bests;
        std::atomic<std::size_t> nextUnit { 0 };
        std::atomic<std::uint64_t> toursDone { 0 };
    };

    // One thread's walk: takes units until none are left or the search stops. Only the walker
    // given the progress sink reports; the other one watches its stop token.
    template <int LeafCount> class Walker {
        using Table = SuffixTable<LeafCount>;

    public:
        Walker(SharedSearch<LeafCount>& shared, SearchProgress* progress, std::stop_token stop)
            : m_shared(shared)
            , m_progress(progress)
            , m_stopToken(std::move(stop))
            , m_townCount(shared.townCount)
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
            m_shared.toursDone.fetch_add(toursSinceFlush());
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
                free &= ~(TownMask { 1 } << town);
            }
            startWithFirstTour(m_shared.unitDepth + 1, current, free, partial);
            descend(m_shared.unitDepth + 1, current, free, partial);
        }

        // The unit's first tour (the free towns in increasing order) is its best until a
        // strictly shorter one comes; the walk measures it again and keeps it on the tie.
        void startWithFirstTour(int depth, int current, TownMask free, TourLengthValue partial)
        {
            m_best = UnitBest {};
            m_best.measured = true;
            for (int position = 0; position < depth; ++position)
                m_best.prefix[static_cast<std::size_t>(position)]
                    = static_cast<std::uint8_t>(m_path[static_cast<std::size_t>(position)]);
            for (; free != 0; free &= free - 1) {
                const int town = lowestTown(free);
                if (depth < m_shared.leafDepth)
                    m_best.prefix[static_cast<std::size_t>(depth++)]
                        = static_cast<std::uint8_t>(town);
                else
                    m_best.leafSet |= TownMask { 1 } << town;
                partial += m_shared.distances.at(current, town);
                current = town;
            }
            m_best.length = partial + m_shared.distances.at(current, 0);
        }

        void descend(int depth, int current, TownMask free, TourLengthValue partial)
        {
            if (depth == m_shared.leafDepth) {
                measureLeaves(current, free, partial);
                return;
            }
            const auto row = m_shared.distances.row(current);
            for (TownMask candidates = free; candidates != 0; candidates &= candidates - 1) {
                const int town = lowestTown(candidates);
                m_path[static_cast<std::size_t>(depth)] = town;
                descend(depth + 1, town, free & ~(TownMask { 1 } << town),
                    partial + row[static_cast<std::size_t>(town)]);
                if (m_stopped)
                    return;
            }
        }

        // Every ordering of the last LeafCount towns behind the walked path ending at `current`.
        void measureLeaves(int current, TownMask leafSet, TourLengthValue partial)
        {
            std::array<int, LeafCount> towns;
            const TourLengthValue* lengths = m_shared.suffixes.lengthsOf(leafSet, towns);
            const auto row = m_shared.distances.row(current);
            // A tour is shorter than the best exactly when its suffix is below this threshold.
            TourLengthValue limitBeforeEntry = m_best.length - partial;
            for (int first = 0; first < LeafCount; ++first) {
                const TourLengthValue entry
                    = row[static_cast<std::size_t>(towns[static_cast<std::size_t>(first)])];
                TourLengthValue limit = limitBeforeEntry - entry;
                const int base = first * Table::orderingsPerFirstTown;
                for (int ordering = base; ordering < base + Table::orderingsPerFirstTown;
                     ++ordering) {
                    if (lengths[ordering] < limit) [[unlikely]] {
                        limit = lengths[ordering];
                        limitBeforeEntry = limit + entry;
                        improve(leafSet, ordering, partial + entry + limit);
                    }
                }
            }
            m_untilReport -= Table::orderingsPerSet;
            if (m_untilReport <= 0) [[unlikely]]
                report();
        }

        [[gnu::noinline]] void improve(TownMask leafSet, int ordering, TourLengthValue length)
        {
            m_best.length = length;
            for (int position = 0; position < m_shared.leafDepth; ++position)
                m_best.prefix[static_cast<std::size_t>(position)]
                    = static_cast<std::uint8_t>(m_path[static_cast<std::size_t>(position)]);
            m_best.leafSet = leafSet;
            m_best.leafOrdering = ordering;
        }

        std::uint64_t toursSinceFlush() const
        {
            return static_cast<std::uint64_t>(
                static_cast<std::int64_t>(toursPerReport) - m_untilReport);
        }

        [[gnu::noinline]] void report()
        {
            const std::uint64_t total
                = m_shared.toursDone.fetch_add(toursSinceFlush()) + toursSinceFlush();
            m_untilReport = static_cast<std::int64_t>(toursPerReport);
            if (m_progress != nullptr ? !m_progress->advance(total) : m_stopToken.stop_requested())
                m_stopped = true;
        }

        SharedSearch<LeafCount>& m_shared;
        SearchProgress* m_progress;
        std::stop_token m_stopToken;
        const int m_townCount;
        std::array<int, maxFastTowns> m_path {};
        UnitBest m_best;
        std::int64_t m_untilReport = static_cast<std::int64_t>(toursPerReport);
        bool m_stopped = false;
    };

    // Set once by the helper thread when it has finished; the caller waits on it in short
    // slices so that it keeps reporting progress.
    class DoneSignal {
    public:
        void set()
        {
            {
                const std::lock_guard lock(m_mutex);
                m_done = true;
            }
            m_changed.notify_all();
        }
        bool waitFor(std::chrono::milliseconds slice)
        {
            std::unique_lock lock(m_mutex);
            return m_changed.wait_for(lock, slice, [this] { return m_done; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_done = false;
    };

    template <int LeafCount>
    SearchResult solveFast(const TDynamicMasNN& distances, SearchProgress& progress)
    {
        const int townCount = distances.townCount();
        SharedSearch<LeafCount> shared(distances);
        SearchResult result;

        const bool useHelper = std::thread::hardware_concurrency() >= 2
            && TourCount(townCount) >= toursForHelperThread && shared.bests.size() >= 2;
        DoneSignal helperDone;
        std::jthread helper;
        if (useHelper)
            helper = std::jthread([&shared, &helperDone](std::stop_token stop) {
                Walker<LeafCount>(shared, nullptr, std::move(stop)).run();
                helperDone.set();
            });

        result.stopped = !Walker<LeafCount>(shared, &progress, {}).run();
        if (useHelper) {
            while (!result.stopped && !helperDone.waitFor(helperWaitReport))
                result.stopped = !progress.advance(shared.toursDone.load());
            helper.request_stop();
            helper.join();
        }

        // Every walker measures a unit before it can stop, so some unit has a best.
        const UnitBest* best = nullptr;
        for (const UnitBest& unitBest : shared.bests)
            if (unitBest.measured && (best == nullptr || unitBest.length < best->length))
                best = &unitBest;
        result.bestLength = best->length;
        for (int position = 0; position < shared.leafDepth; ++position)
            result.bestTour.push_back(best->prefix[static_cast<std::size_t>(position)] + 1);
        SuffixTable<LeafCount>::appendOrdering(best->leafSet, best->leafOrdering, result.bestTour);

        if (!result.stopped && !progress.advance(TourCount(townCount)))
            result.stopped = true;
        return result;
    }

} // namespace

SearchResult SolveExhaustive(const TDynamicMasNN& distances, SearchProgress& progress)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    progress.begin(TourCount(townCount));
    if (townCount > maxFastTowns)
        return PlainWalk(distances, progress).run();
    switch (std::min(townCount - 1, leafTowns)) {
    case 1:
        return solveFast<1>(distances, progress);
    case 2:
        return solveFast<2>(distances, progress);
    case 3:
        return solveFast<3>(distances, progress);
    default:
        return solveFast<leafTowns>(distances, progress);
    }
}

SearchResult SolveExhaustive(const DistanceGrid& grid, SearchProgress& progress)
{
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveExhaustive(ReadDistanceMatrix(grid), progress);
}

} // namespace UZadacha
