#pragma once

// A comparison of methods: every chosen method on every chosen table, each run one after the
// other, and the table of results drawn from the runs. Shared by «Сравнение методов» and
// `kommivoyazher --compare`; Qt Core only.

#include "app/methods/SearchMethods.h"
#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Comparison {

// A method as the comparison runs it: a method with options may come several times, each with
// its own settings.
struct Entry {
    SearchSettings settings;
    // «Муравьиный алгоритм (MMAS, 2-opt)»: the report's title without its leading blank.
    QString name;
};

Entry entryFor(const SearchSettings& settings);
// Whether the method gets seeds 1 … r, or runs once.
bool usesChance(const Entry& entry);
// Names made distinct by a number where two entries are named alike: «… 2».
void nameDistinctly(std::vector<Entry>& entries);

struct Table {
    // The file's name without its extension, or the random table's generated name.
    QString name;
    UZadacha::TownTable table;
    UZadacha::TDynamicMasNN distances;
    // A published optimum the program knows for this table, when it knows one.
    std::optional<qint64> knownOptimum;
};

// Random tables: `perSize` of each size from `fromTowns` to `toTowns`.
struct RandomTables {
    int fromTowns = 5;
    int toTowns = 10;
    int perSize = 1;
    bool symmetric = false;
    std::int32_t fromDistance = UZadacha::randomDistanceMin;
    std::int32_t toDistance = UZadacha::randomDistanceMax;
    std::uint64_t seed = 1;
};

// "random12-3": the third table of 12 towns.
QString randomTableName(int towns, int index);
// Each table is drawn from its own seed, made of the batch's seed, its size and its number, so a
// table stays the same when the range of sizes around it changes.
std::vector<Table> makeRandomTables(const RandomTables& random);
// A table from its file's towns and cells; throws UZadacha::SolverError for a cell that is not a
// distance or a table of fewer than two towns.
Table tableFrom(const QString& name, const UZadacha::TownTable& townTable);

// Shard `index` (from 1) of `count`: the part of a batch one machine runs (ComparisonShards).
struct Shard {
    int index = 1;
    int count = 1;
};

struct Plan {
    std::vector<Entry> entries;
    std::vector<Table> tables;
    // Runs of a method that uses chance, seeded 1 … repeats.
    int repeats = 1;
    double timeLimitSeconds = 10;
    // Only this shard's runs are made; nothing: every run.
    std::optional<Shard> shard;

    // The runs the batch will make, or account for as skipped.
    int runCount() const;
    // Whether the batch's run `number` is made here (ComparisonShards.cpp).
    bool takesRun(int number) const;
};

enum class Status {
    Done,
    // Reached the time limit; the best found until then.
    Stopped,
    // Not run: over the time limit by the method's estimate on this table.
    Skipped,
    // The method cannot take the table.
    Refused,
};
// "done", "stopped", "skipped", "refused".
QString statusName(Status status);

struct Run {
    int table = 0;
    int entry = 0;
    std::optional<std::uint64_t> seed;
    Status status = Status::Done;
    std::optional<qint64> length;
    std::optional<double> seconds;
    UZadacha::TDynamicMasN tour;
    // Why it was refused, in the user's words.
    QString reason;
};

// Told of each run as the batch goes; called on the thread that runs the batch.
class Observer {
public:
    virtual ~Observer() = default;
    // `number` counts from 0 up to the plan's runCount().
    virtual void runStarting(int table, int entry, std::optional<std::uint64_t> seed, int number)
    {
        static_cast<void>(table);
        static_cast<void>(entry);
        static_cast<void>(seed);
        static_cast<void>(number);
    }
    virtual void runRecorded(const Run& run) = 0;
};

// Runs the batch: the tables from the fewest towns up, the methods in the plan's order, each run
// on the calling thread. Whether a run is skipped is decided on its own table alone, so a shard
// decides as the whole batch does. A set `stop` ends the batch; the run it interrupts is not
// recorded. True when the batch ran to its end.
bool runBatch(const Plan& plan, Observer& observer, const std::atomic<bool>& stop);

// One row of the results: a method on a table.
struct Row {
    int table = 0;
    int entry = 0;
    int towns = 0;
    std::optional<qint64> best;
    std::optional<double> mean;
    // The best length's distance above the reference, in per cent of it.
    std::optional<double> gapPercent;
    // The reference is the best length found on the table, not a known optimum.
    bool gapToBestFound = false;
    std::optional<double> medianSeconds;
    std::optional<double> worstSeconds;
    int runsMade = 0;
    int runsStopped = 0;
    // Skipped or refused, when none of its runs was made.
    std::optional<Status> notRun;
    // Why it was refused.
    QString reason;
};

// The reference of a table's gaps: the exact result on it when an exact method ran to its end,
// else the known optimum, else the best found (then `toBestFound` is set); nothing without any
// length.
std::optional<qint64> referenceLength(
    const Plan& plan, const std::vector<Run>& runs, int table, bool& toBestFound);

// The rows in the order of the runs that made them.
std::vector<Row> summarize(const Plan& plan, const std::vector<Run>& runs);

} // namespace Comparison
