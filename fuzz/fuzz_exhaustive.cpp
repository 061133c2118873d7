// The exhaustive search on small tables against the independent enumeration of the tests
// (std::next_permutation, the first strictly shortest tour wins): same length, same tour, on
// every way the search runs (plain or AVX2 compares, 32 or 64-bit lengths, one or two threads).

#include "FuzzTables.h"
#include "ReferenceSearch.h"
#include "solver/UZadacha.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Checks the progress contract: one begin with (n - 1)! tours, then counts that only grow.
class CheckedProgress : public UZadacha::SearchProgress {
public:
    explicit CheckedProgress(std::uint64_t tours)
        : m_tours(tours)
    {
    }
    void begin(std::uint64_t totalSteps) override
    {
        if (m_begun || totalSteps != m_tours)
            std::abort();
        m_begun = true;
    }
    bool advance(std::uint64_t stepsDone) override
    {
        if (!m_begun || stepsDone < m_done || stepsDone > m_tours)
            std::abort();
        m_done = stepsDone;
        return true;
    }

private:
    std::uint64_t m_tours;
    std::uint64_t m_done = 0;
    bool m_begun = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader reader(data, size);
    const fuzz::Table table = fuzz::readTable(reader, 2, 8);
    const reference::Result expected = reference::shortestTour(table);

    std::uint64_t tours = 1;
    for (std::size_t k = 2; k < table.size(); ++k)
        tours *= k;
    const UZadacha::TDynamicMasNN matrix = reference::toMatrix(table);
    for (const auto path : { UZadacha::ExhaustivePath::Scalar, UZadacha::ExhaustivePath::Avx2 }) {
        for (const bool helper : { false, true }) {
            for (const bool wide : { false, true }) {
                UZadacha::ExhaustiveOptions options;
                options.path = path;
                options.forceHelperThread = helper;
                options.forceWideLengths = wide;
                CheckedProgress progress(tours);
                const UZadacha::SearchResult result
                    = UZadacha::SolveExhaustive(matrix, progress, options);
                if (result.stopped || result.bestLength != expected.bestLength
                    || result.bestTour != expected.bestTour)
                    std::abort();
            }
        }
    }
    return 0;
}
