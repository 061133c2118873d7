// The ant colony on small tables with a seed and options from the input: the tour visits every
// town once, its reported length is the length of that route, it is never below the exhaustive
// minimum, and the reports come in order. A run takes one or two iterations per town and the
// sink stops it after at most four, so every run stays short.

#include "FuzzTables.h"
#include "ReferenceSearch.h"
#include "solver/UZadacha.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

class CheckedProgress : public UZadacha::SearchProgress {
public:
    explicit CheckedProgress(std::uint64_t stopAfter)
        : m_stopAfter(stopAfter)
    {
    }
    void begin(std::uint64_t totalSteps) override { m_total = totalSteps; }
    bool advance(std::uint64_t stepsDone) override
    {
        if (stepsDone != m_done + 1 || stepsDone > m_total || stepsDone != m_finished
            || m_done >= m_stopAfter)
            std::abort();
        m_done = stepsDone;
        return stepsDone < m_stopAfter;
    }
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t>) override
    {
        if (m_improvedOnce && length >= m_lastImproved)
            std::abort();
        m_improvedOnce = true;
        m_lastImproved = length;
    }
    void iterationFinished(std::uint64_t iteration, UZadacha::TourLengthValue iterationBest,
        UZadacha::TourLengthValue bestSoFar) override
    {
        if (iteration != m_finished + 1 || iterationBest < bestSoFar
            || (m_finished > 0 && bestSoFar > m_bestSoFar))
            std::abort();
        m_finished = iteration;
        m_bestSoFar = bestSoFar;
    }

    bool saidStop() const { return m_done >= m_stopAfter; }
    std::uint64_t total() const { return m_total; }
    bool improvedOnce() const { return m_improvedOnce; }
    UZadacha::TourLengthValue lastImproved() const { return m_lastImproved; }

private:
    std::uint64_t m_stopAfter;
    std::uint64_t m_total = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_finished = 0;
    UZadacha::TourLengthValue m_bestSoFar = 0;
    bool m_improvedOnce = false;
    UZadacha::TourLengthValue m_lastImproved = 0;
};

// Exponents the colony multiplies out and some it takes through std::pow; byte 0 keeps the
// program's own.
constexpr double alphas[] = { 2, 0, 1, 3, 0.5, 2.5, 5, 1.5 };
constexpr double betas[] = { 3, 0, 1, 2, 0.5, 4.5, 6, 1.5 };

// Read after the table, so inputs that end with it run the program's own rule.
UZadacha::AntColonyOptions readOptions(fuzz::ByteReader& reader, std::uint64_t seed)
{
    UZadacha::AntColonyOptions options;
    options.seed = seed;
    options.rule = static_cast<UZadacha::AntDepositRule>(reader.byte() % 3);
    options.localSearch = static_cast<UZadacha::AntLocalSearch>(reader.byte() % 3);
    options.alpha = alphas[reader.byte() % std::size(alphas)];
    options.beta = betas[reader.byte() % std::size(betas)];
    if (const std::uint8_t rho = reader.byte())
        options.rho = rho / 255.0;
    if (const std::uint8_t pheromone = reader.byte())
        options.initialPheromone = pheromone / 16.0;
    options.iterationsPerTown = 1 + reader.byte() % 2;
    options.antsPerIteration = reader.byte() % 5;
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader reader(data, size);
    const auto seed = reader.value<std::uint64_t>();
    const fuzz::Table table = fuzz::readTable(reader, 2, 7);
    const UZadacha::AntColonyOptions options = readOptions(reader, seed);

    CheckedProgress progress(1 + reader.byte() % 4);
    const UZadacha::SearchResult result
        = UZadacha::SolveAntColony(reference::toMatrix(table), progress, options);
    if (result.stopped != progress.saidStop())
        std::abort();
    if (progress.improvedOnce() && progress.lastImproved() != result.bestLength)
        std::abort();

    std::vector<std::int32_t> sorted = result.bestTour;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> towns(table.size());
    std::iota(towns.begin(), towns.end(), 1);
    if (sorted != towns)
        std::abort();
    if (result.bestLength != reference::closedLength(result.bestTour, table))
        std::abort();
    if (result.bestLength < reference::shortestTour(table).bestLength)
        std::abort();
    return 0;
}
