#include "UZadacha.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

namespace UZadacha {

namespace {

    constexpr std::uint64_t toursPerReport = 1u << 14;

    // The last few positions of every tour (its leaf) are measured from a table holding, for each
    // set of that many towns, the length of every ordering of it back to town 1. A tour then costs
    // one compare with memory and one branch; the walk above the leaves carries the partial length.
    // Five leaf towns while the table stays small (11 MB at 20 towns), four beyond (6 MB at 32).
    constexpr int leafTowns = 5;
    constexpr int maxTownsForFiveLeafTowns = 20;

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
                 (shifted & ~allTowns) == 0;) {
                fillSet(distances, shifted << 1);
                const TownMask lowest = shifted & (~shifted + 1);
                const TownMask ripple = shifted + lowest;
                shifted = ripple | (((shifted ^ ripple) >> 2) / lowest);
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
#pragma GCC unroll 8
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

    // The tours both threads have measured and what the calling thread has reported of them. The
    // helper runs at most maxLead tours ahead of the last report and otherwise asks for one and
    // waits, so the gauge follows the work (and a stop request is heard) even when the calling
    // thread gets little time.
    class ReportGate {
    public:
        static constexpr std::uint64_t maxLead = 4 * toursPerReport;

        // Either thread: `tours` more are measured; gives the total.
        std::uint64_t add(std::uint64_t tours) { return m_toursDone.fetch_add(tours) + tours; }
        std::uint64_t toursDone() const { return m_toursDone.load(); }

        // Calling thread: `total` tours have been reported.
        void reported(std::uint64_t total)
        {
            {
                const std::lock_guard lock(m_mutex);
                m_toursReported = total;
            }
            m_changed.notify_all();
        }

        // Helper, having brought the total to `total`: false when asked to stop.
        bool waitForReports(std::uint64_t total, std::stop_token stop)
        {
            std::unique_lock lock(m_mutex);
            if (total > m_toursReported + maxLead) {
                m_reportWanted = true;
                m_changed.notify_all();
                m_changed.wait(lock, stop, [&] { return total <= m_toursReported + maxLead; });
            }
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
        std::mutex m_mutex;
        std::condition_variable_any m_changed;
        std::uint64_t m_toursReported = 0;
        bool m_reportWanted = false;
        bool m_helperFinished = false;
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
        ReportGate gate;
    };

    // One thread's walk: takes units until none are left or the search stops. Only the walker
    // given the progress sink reports; the helper's walk watches its stop token.
    template <int LeafCount> class Walker {
        using Table = SuffixTable<LeafCount>;

    public:
        Walker(SharedSearch<LeafCount>& shared, SearchProgress* progress, std::stop_token stop)
            : m_shared(shared)
            , m_progress(progress)
            , m_stopToken(std::move(stop))
            , m_townCount(shared.townCount)
            , m_leafDepth(shared.leafDepth)
            , m_distances(shared.distances.row(0).data())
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
                free &= ~(TownMask { 1 } << town);
            }
            const int depth = m_shared.unitDepth + 1;
            startWithFirstTour(depth, current, free, partial);
            if (depth == m_leafDepth)
                measureLeaves(current, free, partial);
            else
                descend(depth, current, free, partial);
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
            const std::int32_t* row = m_distances + current * m_townCount;
            if (depth + 1 == m_leafDepth) {
                for (TownMask candidates = free; candidates != 0; candidates &= candidates - 1) {
                    const int town = lowestTown(candidates);
                    m_path[static_cast<std::size_t>(depth)] = town;
                    measureLeaves(town, free & ~(TownMask { 1 } << town), partial + row[town]);
                }
                return;
            }
            for (TownMask candidates = free; candidates != 0; candidates &= candidates - 1) {
                const int town = lowestTown(candidates);
                m_path[static_cast<std::size_t>(depth)] = town;
                descend(depth + 1, town, free & ~(TownMask { 1 } << town), partial + row[town]);
                if (m_stopped)
                    return;
            }
        }

        // Every ordering of the last LeafCount towns behind the walked path ending at `current`.
        void measureLeaves(int current, TownMask leafSet, TourLengthValue partial)
        {
            std::array<int, LeafCount> towns;
            const TourLengthValue* lengths = m_shared.suffixes.lengthsOf(leafSet, towns);
            const std::int32_t* row = m_distances + current * m_townCount;
            // A tour is shorter than the best exactly when its suffix is below the limit.
            TourLengthValue limitBeforeEntry = m_best.length - partial;
#pragma GCC unroll 8
            for (std::size_t first = 0; first < LeafCount; ++first) {
                const TourLengthValue entry = row[towns[first]];
                TourLengthValue limit = limitBeforeEntry - entry;
                const TourLengthValue* group = lengths + first * Table::orderingsPerFirstTown;
#pragma GCC unroll 24
                for (int ordering = 0; ordering < Table::orderingsPerFirstTown; ++ordering) {
                    if (group[ordering] < limit) [[unlikely]] {
                        limit = improve(leafSet, lengths, group + ordering, partial + entry);
                        limitBeforeEntry = limit + entry;
                    }
                }
            }
            m_untilReport -= Table::orderingsPerSet;
            if (m_untilReport <= 0) [[unlikely]]
                report();
        }

        // Records a new best; gives back its suffix length, the new limit.
        [[gnu::noinline]] TourLengthValue improve(TownMask leafSet, const TourLengthValue* lengths,
            const TourLengthValue* suffix, TourLengthValue partialWithEntry)
        {
            m_best.length = partialWithEntry + *suffix;
            for (int position = 0; position < m_leafDepth; ++position)
                m_best.prefix[static_cast<std::size_t>(position)]
                    = static_cast<std::uint8_t>(m_path[static_cast<std::size_t>(position)]);
            m_best.leafSet = leafSet;
            m_best.leafOrdering = static_cast<int>(suffix - lengths);
            return *suffix;
        }

        std::uint64_t toursSinceFlush() const
        {
            return static_cast<std::uint64_t>(
                static_cast<std::int64_t>(toursPerReport) - m_untilReport);
        }

        [[gnu::noinline]] void report()
        {
            const std::uint64_t total = m_shared.gate.add(toursSinceFlush());
            m_untilReport = static_cast<std::int64_t>(toursPerReport);
            if (m_progress == nullptr) {
                m_stopped = !m_shared.gate.waitForReports(total, m_stopToken);
                return;
            }
            m_stopped = !m_progress->advance(total);
            m_shared.gate.reported(total);
        }

        SharedSearch<LeafCount>& m_shared;
        SearchProgress* m_progress;
        std::stop_token m_stopToken;
        const int m_townCount;
        const int m_leafDepth;
        const std::int32_t* m_distances;
        std::array<int, maxFastTowns> m_path {};
        UnitBest m_best;
        std::int64_t m_untilReport = static_cast<std::int64_t>(toursPerReport);
        bool m_stopped = false;
    };

    template <int LeafCount>
    SearchResult solveFast(const TDynamicMasNN& distances, SearchProgress& progress)
    {
        const int townCount = distances.townCount();
        SharedSearch<LeafCount> shared(distances);
        SearchResult result;

        bool useHelper = std::thread::hardware_concurrency() >= 2
            && TourCount(townCount) >= toursForHelperThread && shared.bests.size() >= 2;
        // Declared after what it uses: on any way out it is asked to stop and joined first.
        std::jthread helper;
        if (useHelper) {
            try {
                helper = std::jthread([&shared](std::stop_token stop) {
                    Walker<LeafCount>(shared, nullptr, std::move(stop)).run();
                    shared.gate.helperFinished();
                });
            } catch (const std::system_error&) {
                // No thread to be had: the calling thread walks every unit alone.
                useHelper = false;
            }
        }

        result.stopped = !Walker<LeafCount>(shared, &progress, {}).run();
        if (useHelper) {
            while (!result.stopped && !shared.gate.waitForHelper(helperWaitReport)) {
                const std::uint64_t total = shared.gate.toursDone();
                result.stopped = !progress.advance(total);
                shared.gate.reported(total);
            }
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
    const int leafCount
        = townCount <= maxTownsForFiveLeafTowns ? std::min(townCount - 1, leafTowns) : 4;
    switch (leafCount) {
    case 1:
        return solveFast<1>(distances, progress);
    case 2:
        return solveFast<2>(distances, progress);
    case 3:
        return solveFast<3>(distances, progress);
    case 4:
        return solveFast<4>(distances, progress);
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
