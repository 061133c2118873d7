// The ant colony on small tables with a seed from the input: the tour visits every town once,
// its reported length is the length of that route, and it is never below the exhaustive minimum.
// The search has no iteration limit, so tables stay at six towns to keep every run whole.

#include "FuzzTables.h"
#include "ReferenceSearch.h"
#include "UZadacha.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

class CheckedProgress : public UZadacha::SearchProgress {
public:
    void begin(std::uint64_t totalSteps) override { m_total = totalSteps; }
    bool advance(std::uint64_t stepsDone) override
    {
        if (stepsDone <= m_done || stepsDone > m_total)
            std::abort();
        m_done = stepsDone;
        return true;
    }

private:
    std::uint64_t m_total = 0;
    std::uint64_t m_done = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader reader(data, size);
    UZadacha::AntColonyOptions options;
    options.seed = reader.value<std::uint64_t>();
    const fuzz::Table table = fuzz::readTable(reader, 2, 6);

    CheckedProgress progress;
    const UZadacha::SearchResult result
        = UZadacha::SolveAntColony(reference::toMatrix(table), progress, options);
    if (result.stopped)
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
