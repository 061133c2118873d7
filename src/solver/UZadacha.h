#pragma once

// The route solvers of the travelling-salesman program: reading the distance table, measuring
// tours, the exhaustive search in lexicographic order and the ant colony search. Plain C++: the
// windows reach the solvers only through DistanceGrid and SearchProgress.

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace UZadacha {

// A tour, a start order or a row of ant lengths: town numbers or values, 32-bit signed.
using TDynamicMasN = std::vector<std::int32_t>;
// The ant colony's visibility and pheromone matrices.
using TDynamicMasNNReal = std::vector<std::vector<double>>;
// Tour lengths are summed in 64 bits so that large distances never wrap.
using TourLengthValue = std::int64_t;

// Square matrix of distances, row = from-town, column = to-town, zero-based, stored flat so the
// searches read it without indirection.
class TDynamicMasNN {
public:
    TDynamicMasNN() = default;
    explicit TDynamicMasNN(int townCount);

    int townCount() const { return m_townCount; }
    std::int32_t at(int from, int to) const { return m_cells[index(from, to)]; }
    std::int32_t& at(int from, int to) { return m_cells[index(from, to)]; }
    std::span<const std::int32_t> row(int from) const
    {
        return { m_cells.data() + index(from, 0), static_cast<std::size_t>(m_townCount) };
    }

private:
    std::size_t index(int from, int to) const
    {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(m_townCount)
            + static_cast<std::size_t>(to);
    }

    int m_townCount = 0;
    std::vector<std::int32_t> m_cells;
};

// --- Errors: what went wrong, in words of the solver; the windows choose what the user reads.

class SolverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A distance cell whose text is not a 32-bit decimal integer.
class InvalidCellError : public SolverError {
public:
    explicit InvalidCellError(std::string cellText);
    const std::string& cellText() const { return m_cellText; }

private:
    std::string m_cellText;
};

// The searches need at least two towns.
class TooFewTownsError : public SolverError {
public:
    explicit TooFewTownsError(int townCount);
    int townCount() const { return m_townCount; }

private:
    int m_townCount;
};

// --- The seam to the windows.

// Read access to the distance table as the user left it.
class DistanceGrid {
public:
    virtual ~DistanceGrid() = default;
    virtual int townCount() const = 0;
    // Text of the cell holding the distance from town `from` to town `to`, both numbered from 1,
    // encoded as UTF-8.
    virtual std::string cellText(int from, int to) const = 0;
    // Called once after a read that found empty cells and took them as 0.
    virtual void emptyCellsReplaced() const { }
};

// Progress of one search, reported in blocks. Called on the thread that runs the search.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // The search will take `totalSteps` steps (tours or iterations).
    virtual void begin(std::uint64_t totalSteps) { static_cast<void>(totalSteps); }
    // `stepsDone` steps are finished; false asks the search to stop as soon as it can.
    virtual bool advance(std::uint64_t stepsDone)
    {
        static_cast<void>(stepsDone);
        return true;
    }
};

struct SearchResult {
    TourLengthValue bestLength = 0;
    TDynamicMasN bestTour;
    // The progress sink asked to stop; the best values are those found until then.
    bool stopped = false;
};

// --- Reading the table.

// Text of one distance cell: surrounding blanks are ignored, then an optional sign and decimal
// digits within the 32-bit range. Empty or blank text gives nothing; anything else throws
// InvalidCellError naming the text.
std::optional<std::int32_t> ParseCellText(std::string_view text);

// The whole table; empty cells read as 0, with one call of grid.emptyCellsReplaced().
TDynamicMasNN ReadDistanceMatrix(const DistanceGrid& grid);

// --- Tours.

// Closed length of `tour` (town numbers from 1): the last town leads back to the first.
TourLengthValue TourLength(std::span<const std::int32_t> tour, const TDynamicMasNN& distances);

void SwapValues(std::int32_t& a, std::int32_t& b);

// n! in 32-bit arithmetic, wrapping on overflow; 1 for n < 1.
std::int32_t Factorial(int n);

// Number of tours from town 1 over n towns, (n - 1)!, saturated at the largest 64-bit value.
std::uint64_t TourCount(int townCount);

// Lexicographic successor of tour[1 ...] with tour[0] left in place; false (and the tour
// unchanged) when it was the last one.
bool NextPermutation(std::span<std::int32_t> tour);

// --- Exhaustive search: every tour from town 1 in lexicographic order; among equal lengths the
// first tour met wins. Progress counts tours.

SearchResult SolveExhaustive(const TDynamicMasNN& distances, SearchProgress& progress);
SearchResult SolveExhaustive(const DistanceGrid& grid, SearchProgress& progress);

// --- Ant colony search. Progress counts iterations (100 per town).

struct AntColonyOptions {
    // Fixed base seed for repeatable runs; by default every iteration seeds from the clock.
    std::optional<std::uint64_t> seed;
};

// Engine used by the ant colony and the random table; re-seeded from ClockSeed() where the
// program asks for fresh randomness.
using RandomEngine = std::mt19937_64;

// A seed from the high-resolution clock.
std::uint64_t ClockSeed();

// x multiplied into 1.0 k times: 1.0 for k <= 0.
double RealPower(int k, double x);

// S[1 ... n] a uniformly random order of the towns 1 ... n; S[0] is 0 and unused.
TDynamicMasN RandomStartOrder(int townCount, RandomEngine& random);

// Fills tour[1 ...] from the start town tour[0]: each step weighs the unvisited towns by
// tau^alpha * eta^beta from where the ant stands. Every town is visited exactly once.
void BuildAntTour(TDynamicMasN& tour, const TDynamicMasNNReal& pheromone,
    const TDynamicMasNNReal& visibility, int alpha, int beta, RandomEngine& random);

SearchResult SolveAntColony(const TDynamicMasNN& distances, SearchProgress& progress,
    const AntColonyOptions& options = {});
SearchResult SolveAntColony(
    const DistanceGrid& grid, SearchProgress& progress, const AntColonyOptions& options = {});

// --- Random table: "0" on the diagonal and every other distance drawn on its own in 11 ... 249.

constexpr std::int32_t randomDistanceMin = 11;
constexpr std::int32_t randomDistanceMax = 249;

TDynamicMasNN RandomDistanceTable(int townCount, std::uint64_t seed);

} // namespace UZadacha
