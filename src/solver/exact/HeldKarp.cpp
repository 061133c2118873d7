#include "HeldKarp.h"

#include "HeuristicTour.h"
#include "core/CellText.h"
#include "solver/common/HelperThread.h"
#include "solver/common/TownSets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace UZadacha {

namespace {

    // Town 1 starts and ends every tour and belongs to no set, so sets are kept shifted down by
    // one bit, as TownSets.h ranks them: bit b stands for the zero-based town b + 1.
    using TownSet = std::uint64_t;

    // The table: for every nonempty set T and town k of T, the shortest path from k through
    // every town of T back to town 1. Built forward from town 1, the first shortest tour then
    // falls out by taking, town by town, the smallest next town that still reaches the optimum.
    //
    // Sets are grouped by size and ranked within a size in colexicographic order (the order of
    // their masks); the row of a set holds one entry per member, in increasing town order, and
    // nothing else. The row of T is built from the rows of T minus each member, each read whole,
    // so a row costs |T| short contiguous reads.

    // Beyond this the byte count passes 64 bits; no such table is ever allocated anyway.
    constexpr int maxHeldKarpTowns = 50;

    // The calling thread reports at most this often; a chunk of work is far shorter, so a stop
    // is heard within a few milliseconds.
    constexpr std::chrono::milliseconds reportInterval { 2 };
    // Work is counted in steps: a set of s towns costs s² of them (s entries of s - 1 sums).
    constexpr std::uint64_t stepsPerChunk = 1u << 16;
    // Below this many steps a size is built by the calling thread alone.
    constexpr std::uint64_t stepsForHelperThread = 1u << 18;

    // Every path leaves each of its towns once, so its length lies between the sum of the rows'
    // negative minima and the sum of their positive maxima; so does every sum the table forms.
    bool pathsFitIn32Bits(const TDynamicMasNN& distances)
    {
        const int townCount = distances.townCount();
        TourLengthValue lowest = 0;
        TourLengthValue highest = 0;
        for (int from = 0; from < townCount; ++from) {
            std::int32_t rowMin = 0;
            std::int32_t rowMax = 0;
            for (int to = 0; to < townCount; ++to) {
                if (to == from)
                    continue;
                rowMin = std::min(rowMin, distances.at(from, to));
                rowMax = std::max(rowMax, distances.at(from, to));
            }
            lowest += rowMin;
            highest += rowMax;
        }
        return lowest >= std::numeric_limits<std::int32_t>::min()
            && highest <= std::numeric_limits<std::int32_t>::max();
    }

    std::uint64_t entryBytes(const TDynamicMasNN& distances)
    {
        return pathsFitIn32Bits(distances) ? sizeof(std::int32_t) : sizeof(std::int64_t);
    }

    // Large tables go on huge pages where the system grants them: the rows are read all over
    // the table, and with small pages nearly every read would also miss the address cache.
    constexpr std::uint64_t hugePageBytes = std::uint64_t { 2 } << 20;

    std::uint64_t allocatedBytes(std::uint64_t tableBytes)
    {
        if (tableBytes < hugePageBytes)
            return tableBytes;
        return (tableBytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    }

    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };

    template <typename Entry>
    std::unique_ptr<Entry[], FreeMemory> allocateTable(std::uint64_t entries)
    {
        const std::uint64_t bytes = allocatedBytes(entries * sizeof(Entry));
        if (bytes > std::numeric_limits<std::size_t>::max())
            throw std::bad_alloc();
        const std::size_t alignment
            = bytes >= hugePageBytes ? hugePageBytes : alignof(std::max_align_t);
        const std::size_t size
            = (static_cast<std::size_t>(bytes) + alignment - 1) / alignment * alignment;
        void* memory = std::aligned_alloc(alignment, std::max<std::size_t>(size, alignment));
        if (memory == nullptr)
            throw std::bad_alloc();
#ifdef __linux__
        // Only a hint: where it is refused the table lives on ordinary pages.
        if (bytes >= hugePageBytes)
            madvise(memory, size, MADV_HUGEPAGE);
#endif
        return std::unique_ptr<Entry[], FreeMemory>(static_cast<Entry*>(memory));
    }

    // Where each set's row lies.
    class SetLayout {
    public:
        explicit SetLayout(int townCount)
            : m_setTowns(townCount - 1)
            , m_binomials(static_cast<std::size_t>((m_setTowns + 1) * (m_setTowns + 2)), 0)
            , m_sizeStart(static_cast<std::size_t>(m_setTowns + 2), 0)
        {
            for (int top = 0; top <= m_setTowns; ++top)
                for (int chosen = 0; chosen <= top; ++chosen)
                    cell(top, chosen) = TownSets::binomial(top, chosen);
            for (int size = 1; size <= m_setTowns; ++size)
                m_sizeStart[static_cast<std::size_t>(size + 1)]
                    = m_sizeStart[static_cast<std::size_t>(size)]
                    + setCount(size) * static_cast<std::uint64_t>(size);
        }

        int setTowns() const { return m_setTowns; }
        // C(top, chosen), zero when chosen > top.
        std::uint64_t binomial(int top, int chosen) const
        {
            return chosen > top ? 0 : m_binomials[index(top, chosen)];
        }
        std::uint64_t setCount(int size) const { return binomial(m_setTowns, size); }
        std::uint64_t entryCount() const
        {
            return m_sizeStart[static_cast<std::size_t>(m_setTowns + 1)];
        }
        std::uint64_t sizeStart(int size) const
        {
            return m_sizeStart[static_cast<std::size_t>(size)];
        }

        std::uint64_t rowStart(TownSet set) const
        {
            std::uint64_t rank = 0;
            int position = 0;
            for (; set != 0; set &= set - 1, ++position)
                rank += binomial(std::countr_zero(set), position + 1);
            return sizeStart(position) + rank * static_cast<std::uint64_t>(position);
        }

        TownSet unrank(int size, std::uint64_t rank) const
        {
            TownSet set = 0;
            int bit = m_setTowns - 1;
            for (int position = size - 1; position >= 0; --position) {
                while (binomial(bit, position + 1) > rank)
                    --bit;
                set |= TownSet { 1 } << bit;
                rank -= binomial(bit, position + 1);
                --bit;
            }
            return set;
        }

    private:
        std::size_t index(int top, int chosen) const
        {
            return static_cast<std::size_t>(top * (m_setTowns + 2) + chosen);
        }
        std::uint64_t& cell(int top, int chosen) { return m_binomials[index(top, chosen)]; }

        int m_setTowns;
        std::vector<std::uint64_t> m_binomials;
        std::vector<std::uint64_t> m_sizeStart;
    };

    template <typename Entry> class TableBuilder {
    public:
        TableBuilder(const TDynamicMasNN& distances, const SetLayout& layout, Entry* table)
            : m_distances(distances.row(0).data())
            , m_townCount(distances.townCount())
            , m_layout(layout)
            , m_table(table)
        {
        }

        void buildRows(int size, std::uint64_t firstRank, std::uint64_t count)
        {
            TownSet set = m_layout.unrank(size, firstRank);
            Entry* out
                = m_table + m_layout.sizeStart(size) + firstRank * static_cast<std::uint64_t>(size);
            for (std::uint64_t done = 0; done < count; ++done) {
                buildRow(size, set, out);
                out += size;
                set = TownSets::nextSameSize(set);
            }
        }

    private:
        void buildRow(int size, TownSet set, Entry* out)
        {
            std::array<int, maxHeldKarpTowns> towns;
            // The rank of the set less its member at position p is the sum of the rank terms of
            // the members before p and of those after it, each moved down one position.
            std::array<std::uint64_t, maxHeldKarpTowns> termBefore;
            std::array<std::uint64_t, maxHeldKarpTowns> termAfter;
            int position = 0;
            for (TownSet rest = set; rest != 0; rest &= rest - 1, ++position) {
                const int bit = std::countr_zero(rest);
                const auto p = static_cast<std::size_t>(position);
                towns[p] = bit + 1;
                termBefore[p] = m_layout.binomial(bit, position + 1);
                termAfter[p] = m_layout.binomial(bit, position);
            }
            if (size == 1) {
                out[0] = static_cast<Entry>(m_distances[towns[0] * m_townCount]);
                return;
            }
            const Entry* smaller = m_table + m_layout.sizeStart(size - 1);
            std::uint64_t rankBefore = 0;
            std::uint64_t rankAfter
                = std::accumulate(termAfter.begin(), termAfter.begin() + size, std::uint64_t { 0 });
            for (std::size_t p = 0; p < static_cast<std::size_t>(size); ++p) {
                rankAfter -= termAfter[p];
                const Entry* from
                    = smaller + (rankBefore + rankAfter) * static_cast<std::uint64_t>(size - 1);
                rankBefore += termBefore[p];
                const std::int32_t* row = m_distances + towns[p] * m_townCount;
                Entry best = std::numeric_limits<Entry>::max();
                for (std::size_t i = 0; i < p; ++i)
                    best = std::min(best, static_cast<Entry>(row[towns[i]] + from[i]));
                for (std::size_t i = p + 1; i < static_cast<std::size_t>(size); ++i)
                    best = std::min(best, static_cast<Entry>(row[towns[i]] + from[i - 1]));
                out[p] = best;
            }
        }

        const std::int32_t* m_distances;
        int m_townCount;
        const SetLayout& m_layout;
        Entry* m_table;
    };

    std::uint64_t totalSteps(const SetLayout& layout)
    {
        std::uint64_t steps = 0;
        for (int size = 1; size <= layout.setTowns(); ++size)
            steps += layout.setCount(size) * static_cast<std::uint64_t>(size * size);
        return steps;
    }

    // Builds all rows of one size, on the run's threads when it pays; false when asked to stop.
    template <typename Entry>
    bool buildSize(TableBuilder<Entry>& builder, const SetLayout& layout, int size,
        SearchProgress& progress, std::atomic<std::uint64_t>& stepsDone,
        std::chrono::steady_clock::time_point& lastReport)
    {
        const std::uint64_t setCount = layout.setCount(size);
        const auto stepsPerSet = static_cast<std::uint64_t>(size * size);
        const std::uint64_t setsPerChunk = std::max<std::uint64_t>(1, stepsPerChunk / stepsPerSet);
        std::atomic<std::uint64_t> nextRank { 0 };
        std::atomic<bool> stopRequested { false };

        // Takes one chunk; false when none is left.
        auto buildChunk = [&]() {
            const std::uint64_t first = nextRank.fetch_add(setsPerChunk);
            if (first >= setCount)
                return false;
            const std::uint64_t count = std::min(setsPerChunk, setCount - first);
            builder.buildRows(size, first, count);
            stepsDone.fetch_add(count * stepsPerSet);
            return true;
        };

        // Declared after what they use: joined before any of it goes. With no thread to be had
        // the threads there are build every row.
        std::vector<std::jthread> helpers;
        if (setCount * stepsPerSet >= stepsForHelperThread) {
            const auto chunks = (setCount + setsPerChunk - 1) / setsPerChunk;
            const auto helperCount = std::min<std::uint64_t>(
                static_cast<std::uint64_t>(HelperThreadCount()), chunks - 1);
            helpers.reserve(static_cast<std::size_t>(helperCount));
            for (std::uint64_t started = 0; started < helperCount; ++started) {
                helpers.push_back(StartHelperThread([&] {
                    while (!stopRequested.load(std::memory_order_relaxed) && buildChunk()) { }
                }));
                if (!helpers.back().joinable()) {
                    helpers.pop_back();
                    break;
                }
            }
        }
        bool goOn = true;
        while (goOn && buildChunk()) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastReport >= reportInterval) {
                lastReport = now;
                goOn = progress.advance(stepsDone.load());
            }
        }
        stopRequested = !goOn;
        return goOn;
    }

    // A step: the table's sets of `size` towns are done. Tells of the shortest path among them,
    // from its first town through its set to town 1, read back from the table.
    template <typename Entry>
    bool reportSetSize(const TDynamicMasNN& distances, SearchProgress& progress,
        const SetLayout& layout, const Entry* table, int size)
    {
        const std::uint64_t entries = layout.setCount(size) * static_cast<std::uint64_t>(size);
        const Entry* first = table + layout.sizeStart(size);
        const std::uint64_t shortest
            = static_cast<std::uint64_t>(std::min_element(first, first + entries) - first);
        TownSet set = layout.unrank(size, shortest / static_cast<std::uint64_t>(size));
        const auto memberAt = [](TownSet members, std::uint64_t position) {
            for (; position > 0; --position)
                members &= members - 1;
            return std::countr_zero(members);
        };
        const auto entryOf = [&](TownSet members, int bit) {
            const auto position
                = static_cast<std::uint64_t>(std::popcount(members & ((TownSet { 1 } << bit) - 1)));
            return static_cast<TourLengthValue>(table[layout.rowStart(members) + position]);
        };
        int bit = memberAt(set, shortest % static_cast<std::uint64_t>(size));
        const TourLengthValue length = entryOf(set, bit);
        TourLengthValue value = length;
        TDynamicMasN path { bit + 2 };
        while (std::popcount(set) > 1) {
            const TownSet rest = set & ~(TownSet { 1 } << bit);
            for (TownSet candidates = rest; candidates != 0; candidates &= candidates - 1) {
                const int next = std::countr_zero(candidates);
                const TourLengthValue through
                    = distances.at(bit + 1, next + 1) + entryOf(rest, next);
                if (through == value) {
                    value = entryOf(rest, next);
                    bit = next;
                    break;
                }
            }
            path.push_back(bit + 2);
            set = rest;
        }
        path.push_back(1);
        StepEvent event;
        event.kind = StepKind::SetSize;
        event.number = static_cast<std::uint64_t>(size);
        event.total = static_cast<std::uint64_t>(layout.setTowns());
        event.path = path;
        event.closed = false;
        event.towns = std::span<const std::int32_t>(path).first(1);
        event.length = length;
        const StepValue values[] = { { "setSize", static_cast<double>(size) },
            { "entries", static_cast<double>(entries) } };
        event.values = values;
        return progress.step(event);
    }

    template <typename Entry>
    SearchResult solveWith(const TDynamicMasNN& distances, SearchProgress& progress,
        const SetLayout& layout, std::optional<std::uint64_t> availableBytes)
    {
        std::unique_ptr<Entry[], FreeMemory> table;
        try {
            table = allocateTable<Entry>(layout.entryCount());
        } catch (const std::bad_alloc&) {
            throw NotEnoughMemoryError(
                allocatedBytes(layout.entryCount() * sizeof(Entry)), availableBytes.value_or(0));
        }

        const std::uint64_t steps = totalSteps(layout);
        progress.begin(steps);
        // A quick tour first, so a run stopped before the table is done still has one.
        const TDynamicMasN quickTour = HeuristicTour(distances);
        const TourLengthValue quickLength = TourLength(quickTour, distances);
        progress.improved(quickLength, quickTour);
        TableBuilder<Entry> builder(distances, layout, table.get());
        std::atomic<std::uint64_t> stepsDone { 0 };
        auto lastReport = std::chrono::steady_clock::now();
        SearchResult result;
        for (int size = 1; size <= layout.setTowns(); ++size) {
            if (!buildSize(builder, layout, size, progress, stepsDone, lastReport)
                || (progress.wantsSteps()
                    && !reportSetSize(distances, progress, layout, table.get(), size))) {
                result.bestTour = quickTour;
                result.bestLength = quickLength;
                result.stopped = true;
                return result;
            }
        }

        // Forward from town 1: the smallest next town whose entry, with the edge into it,
        // still gives the length wanted.
        const TownSet allTowns = (TownSet { 1 } << layout.setTowns()) - 1;
        auto pathLength = [&](int current, TownSet remaining, int position, int town) {
            const Entry* row = table.get() + layout.rowStart(remaining);
            return static_cast<TourLengthValue>(distances.at(current, town)) + row[position];
        };
        TourLengthValue wanted = std::numeric_limits<TourLengthValue>::max();
        int position = 0;
        for (TownSet rest = allTowns; rest != 0; rest &= rest - 1, ++position)
            wanted
                = std::min(wanted, pathLength(0, allTowns, position, std::countr_zero(rest) + 1));
        result.bestLength = wanted;
        result.bestTour.push_back(1);
        int current = 0;
        for (TownSet remaining = allTowns; remaining != 0;) {
            position = 0;
            for (TownSet rest = remaining; rest != 0; rest &= rest - 1, ++position) {
                const int town = std::countr_zero(rest) + 1;
                if (pathLength(current, remaining, position, town) == wanted) {
                    wanted -= distances.at(current, town);
                    result.bestTour.push_back(town + 1);
                    current = town;
                    remaining &= ~(TownSet { 1 } << (town - 1));
                    break;
                }
            }
        }
        result.proven = true;
        result.lowerBound = result.bestLength;
        progress.boundImproved(result.bestLength);
        if (result.bestLength < quickLength)
            progress.improved(result.bestLength, result.bestTour);
        if (!progress.advance(steps))
            result.stopped = true;
        return result;
    }

} // namespace

NotEnoughMemoryError::NotEnoughMemoryError(std::uint64_t bytesNeeded, std::uint64_t bytesAvailable)
    : SolverError("the dynamic programme needs " + std::to_string(bytesNeeded) + " bytes, "
        + std::to_string(bytesAvailable) + " are free")
    , m_bytesNeeded(bytesNeeded)
    , m_bytesAvailable(bytesAvailable)
{
}

std::uint64_t HeldKarpMemoryBytes(const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        return 0;
    if (townCount > maxHeldKarpTowns)
        return std::numeric_limits<std::uint64_t>::max();
    const auto entries = static_cast<std::uint64_t>(townCount - 1) << (townCount - 2);
    return allocatedBytes(entries * entryBytes(distances));
}

std::optional<std::uint64_t> AvailableMemoryBytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    }
    return std::nullopt;
}

SearchResult SolveHeldKarp(const TDynamicMasNN& distances, SearchProgress& progress)
{
    return SolveHeldKarp(distances, progress, AvailableMemoryBytes());
}

SearchResult SolveHeldKarp(const TDynamicMasNN& distances, SearchProgress& progress,
    std::optional<std::uint64_t> availableBytes)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    const std::uint64_t bytesNeeded = HeldKarpMemoryBytes(distances);
    // An eighth of the free memory is left to the rest of the system.
    if (townCount > maxHeldKarpTowns
        || (availableBytes && bytesNeeded > *availableBytes - *availableBytes / 8))
        throw NotEnoughMemoryError(bytesNeeded, availableBytes.value_or(0));
    const SetLayout layout(townCount);
    if (pathsFitIn32Bits(distances))
        return solveWith<std::int32_t>(distances, progress, layout, availableBytes);
    return solveWith<std::int64_t>(distances, progress, layout, availableBytes);
}

} // namespace UZadacha
