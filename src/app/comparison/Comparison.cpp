/*
 * Builds a comparison's tables, runs every entry on every table through RunSession, and turns the
 * recorded runs into result rows. Tables come either from files or as random tables drawn from
 * per-table seeds. runBatch gives each run a number counted across the whole batch, so shards
 * agree on which run is which. It hands each run to the Observer as it is recorded. summarize
 * groups those runs by table and entry and measures each best length against referenceLength.
 */
#include "Comparison.h"

#include "KnownOptima.h"
#include "app/files/TownTableGrid.h"
#include "app/run/RunSession.h"
#include "app/texts/CommandError.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace Comparison {

namespace {

    // A run of the batch: no report and no question (a run too long for the time limit is
    // skipped before it), its refusal kept as the run's reason.
    class BatchSide : public RunFrontEnd {
    public:
        RunChoices choices() const override
        {
            return { .firstLineBeforeBadCell = false,
                .tellsEmptyCells = false,
                .asksBeforeLongRun = false,
                .writesReport = false,
                .notesSpeed = false };
        }
        void line(const QString&) override { }
        // Always agrees, although choices() already turns off the question before a long run.
        bool question(const QString&, const QString&) override { return true; }
        // Keeps the error's text, which runBatch reads through refusal() when the session returns
        // no outcome; the kind of failure is not kept.
        void error(RunFailure, const std::exception& error) override
        {
            m_refusal = commandErrorText(error);
        }
        const QString& refusal() const { return m_refusal; }

    private:
        QString m_refusal;
    };

    UZadacha::TDynamicMasNN randomDistances(int towns, const RandomTables& random, int index)
    {
        // The seed's two 32-bit halves, the size and the number together seed the engine, so
        // "random12-3" depends on nothing but these four values.
        std::seed_seq seeds { static_cast<std::uint32_t>(random.seed),
            static_cast<std::uint32_t>(random.seed >> 32), static_cast<std::uint32_t>(towns),
            static_cast<std::uint32_t>(index) };
        UZadacha::RandomEngine engine(seeds);
        // The ends may come in either order: 90 and 10 draw from 10 to 90 inclusive.
        const std::int32_t low = std::min(random.fromDistance, random.toDistance);
        const std::int32_t high = std::max(random.fromDistance, random.toDistance);
        std::uniform_int_distribution<std::int32_t> distance(low, high);
        UZadacha::TDynamicMasNN distances(towns);
        for (int from = 0; from < towns; ++from)
            for (int to = 0; to < towns; ++to) {
                // Rows are filled top to bottom, so in a symmetric table the cell (to, from) is
                // already drawn when to < from. With 3 towns, (0,1), (0,2) and (1,2) are drawn and
                // the three cells below the diagonal copy them.
                if (from == to)
                    distances.at(from, to) = 0;
                else if (random.symmetric && to < from)
                    distances.at(from, to) = distances.at(to, from);
                else
                    distances.at(from, to) = distance(engine);
            }
        return distances;
    }

    // Sorts its own copy; the caller must pass at least one value. With an even count the two
    // middle values are averaged: {7, 1, 5, 3} sorts to {1, 3, 5, 7} and gives 4.
    double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

} // namespace

Entry entryFor(const SearchSettings& settings)
{
    return { settings, SearchMethods::title(settings).trimmed() };
}

bool usesChance(const Entry& entry)
{
    return SearchMethods::descriptor(entry.settings.method).setSeed != nullptr;
}

// Titles are compared, not earlier names. Three entries titled alike become "T", "T 2" and "T 3".
void nameDistinctly(std::vector<Entry>& entries)
{
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const QString base = SearchMethods::title(entries[k].settings).trimmed();
        int sameBefore = 0;
        for (std::size_t j = 0; j < k; ++j)
            if (SearchMethods::title(entries[j].settings).trimmed() == base)
                ++sameBefore;
        entries[k].name = sameBefore ? base + u' ' + QString::number(sameBefore + 1) : base;
    }
}

QString randomTableName(int towns, int index)
{
    return QStringLiteral("random%1-%2").arg(towns).arg(index);
}

std::vector<Table> makeRandomTables(const RandomTables& random)
{
    std::vector<Table> tables;
    // Sizes below two towns are raised to two; a toTowns below that gives no tables.
    for (int towns = std::max(random.fromTowns, 2); towns <= random.toTowns; ++towns)
        for (int index = 1; index <= random.perSize; ++index) {
            Table table;
            table.name = randomTableName(towns, index);
            table.distances = randomDistances(towns, random, index);
            table.table.name = table.name.toStdString();
            // Towns are named "1" to "n", and the cells are copied from the drawn distances so the
            // table and its matrix agree. No known optimum is looked up for a random table.
            for (int from = 0; from < towns; ++from)
                table.table.townNames.push_back(std::to_string(from + 1));
            table.table.cells = UZadacha::TableCells(towns);
            for (int from = 0; from < towns; ++from)
                for (int to = 0; to < towns; ++to)
                    table.table.cells.setValue(from, to, table.distances.at(from, to));
            tables.push_back(std::move(table));
        }
    return tables;
}

Table tableFrom(const QString& name, const UZadacha::TownTable& townTable)
{
    // Refuses a table of too few towns before anything else is built.
    RunSession::checkTownCount(townTable.townCount());
    Table table;
    table.name = name;
    table.table = townTable;
    table.distances = UZadacha::ReadDistanceMatrix(TownTableGrid(townTable));
    table.knownOptimum = KnownOptima::knownOptimum(townTable.name, townTable.townCount());
    return table;
}

int Plan::runCount() const
{
    // With repeats 5, one entry that uses chance and one that does not, on 3 tables: (5 + 1) × 3 =
    // 18. This matches the numbers runBatch counts, skipped runs included.
    int perTable = 0;
    for (const Entry& entry : entries)
        perTable += usesChance(entry) ? std::max(repeats, 1) : 1;
    return perTable * static_cast<int>(tables.size());
}

QString statusName(Status status)
{
    switch (status) {
    case Status::Done:
        return QStringLiteral("done");
    case Status::Stopped:
        return QStringLiteral("stopped");
    case Status::Skipped:
        return QStringLiteral("skipped");
    case Status::Refused:
        return QStringLiteral("refused");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

bool runBatch(const Plan& plan, Observer& observer, const std::atomic<bool>& stop)
{
    std::vector<int> order(plan.tables.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps the plan's order among tables of equal size.
    std::stable_sort(order.begin(), order.end(), [&plan](int a, int b) {
        return plan.tables[static_cast<std::size_t>(a)].distances.townCount()
            < plan.tables[static_cast<std::size_t>(b)].distances.townCount();
    });
    // Counts every run of the whole batch in the same order on every machine, whether or not this
    // shard makes it, so takesRun picks disjoint parts.
    int number = 0;

    for (const int tableIndex : order) {
        const Table& table = plan.tables[static_cast<std::size_t>(tableIndex)];
        for (std::size_t entryIndex = 0; entryIndex < plan.entries.size(); ++entryIndex) {
            const Entry& entry = plan.entries[entryIndex];
            const MethodDescriptor& method = SearchMethods::descriptor(entry.settings.method);
            const bool seeded = method.setSeed != nullptr;
            const int runs = seeded ? std::max(plan.repeats, 1) : 1;
            // Decided once per entry and table from the estimate alone; all repeats share the
            // outcome.
            const bool skipped = method.estimateSeconds
                && method.estimateSeconds(entry.settings, table.distances) > plan.timeLimitSeconds;
            // Once a run is refused, the later repeats of the same entry on the same table are
            // recorded as refused with the same reason, without running.
            QString refusal;
            // The ++number in the loop header also runs after each continue, so runs left to other
            // shards still count.
            for (int repeat = 1; repeat <= runs; ++repeat, ++number) {
                if (stop.load())
                    return false;
                if (!plan.takesRun(number))
                    continue;
                Run run;
                run.table = tableIndex;
                run.entry = static_cast<int>(entryIndex);
                if (seeded)
                    run.seed = static_cast<std::uint64_t>(repeat);
                // Skipped and refused runs are announced too, before they are recorded.
                observer.runStarting(tableIndex, run.entry, run.seed, number);
                if (skipped || !refusal.isEmpty()) {
                    run.status = skipped ? Status::Skipped : Status::Refused;
                    run.reason = refusal;
                    observer.runRecorded(run);
                    continue;
                }
                SearchSettings settings = entry.settings;
                if (seeded)
                    method.setSeed(settings, *run.seed);
                BatchSide side;
                RunSession session(settings, side);
                const std::optional<SearchRun::Outcome> outcome
                    = session.run({ nullptr, &table.distances, {}, std::nullopt },
                        { &stop, plan.timeLimitSeconds });
                if (outcome) {
                    run.seconds = outcome->seconds;
                    // Checked after the run returns, so a run cut short by stop is dropped, not
                    // recorded as stopped by the time limit.
                    if (stop.load())
                        return false;
                    run.status = outcome->result.stopped ? Status::Stopped : Status::Done;
                    // A run that found no tour keeps no length, and summarize leaves it out of
                    // best and mean.
                    if (!outcome->result.bestTour.empty()) {
                        run.length = outcome->result.bestLength;
                        run.tour = outcome->result.bestTour;
                    }
                } else {
                    refusal = side.refusal();
                    run.status = Status::Refused;
                    run.reason = refusal;
                }
                observer.runRecorded(run);
            }
        }
    }
    return true;
}

std::optional<qint64> referenceLength(
    const Plan& plan, const std::vector<Run>& runs, int table, bool& toBestFound)
{
    // Set only when the reference falls back to the best length found.
    toBestFound = false;
    std::optional<qint64> exact;
    std::optional<qint64> bestFound;
    for (const Run& run : runs) {
        if (run.table != table || !run.length)
            continue;
        if (!bestFound || *run.length < *bestFound)
            bestFound = run.length;
        const bool isExact = SearchMethods::descriptor(
            plan.entries[static_cast<std::size_t>(run.entry)].settings.method)
                                 .exact;
        // Only an exact method that finished counts as exact; one stopped by the time limit still
        // adds to bestFound.
        if (isExact && run.status == Status::Done && (!exact || *run.length < *exact))
            exact = run.length;
    }
    if (exact)
        return exact;
    if (const auto known = plan.tables[static_cast<std::size_t>(table)].knownOptimum)
        return known;
    toBestFound = bestFound.has_value();
    return bestFound;
}

std::vector<Row> summarize(const Plan& plan, const std::vector<Run>& runs)
{
    std::vector<Row> rows;
    // Finds the row of the run's table and entry by a linear search, or appends a new row.
    const auto rowOf = [&rows](const Run& run) -> Row& {
        for (Row& row : rows)
            if (row.table == run.table && row.entry == run.entry)
                return row;
        rows.push_back({});
        rows.back().table = run.table;
        rows.back().entry = run.entry;
        return rows.back();
    };
    std::vector<std::vector<double>> seconds;
    std::vector<std::vector<qint64>> lengths;
    for (const Run& run : runs) {
        Row& row = rowOf(run);
        // Taken before any later push_back can move the rows.
        const auto index = static_cast<std::size_t>(&row - rows.data());
        // Keeps one list of times and one of lengths per row, with the same indices as rows.
        seconds.resize(rows.size());
        lengths.resize(rows.size());
        row.towns = plan.tables[static_cast<std::size_t>(run.table)].distances.townCount();
        if (run.status == Status::Skipped || run.status == Status::Refused) {
            // Skipped or refused counts as the row's status only while none of its runs was made;
            // a later made run clears it, and the reason is that of the latest such run.
            if (!row.runsMade)
                row.notRun = run.status;
            row.reason = run.reason;
            continue;
        }
        row.notRun.reset();
        ++row.runsMade;
        if (run.status == Status::Stopped)
            ++row.runsStopped;
        if (run.seconds)
            seconds[index].push_back(*run.seconds);
        if (run.length)
            lengths[index].push_back(*run.length);
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        Row& row = rows[k];
        if (!seconds[k].empty()) {
            row.medianSeconds = median(seconds[k]);
            row.worstSeconds = *std::max_element(seconds[k].begin(), seconds[k].end());
        }
        if (lengths[k].empty())
            continue;
        row.best = *std::min_element(lengths[k].begin(), lengths[k].end());
        // Summed as a double, so a large total of lengths does not overflow.
        row.mean = static_cast<double>(std::accumulate(lengths[k].begin(), lengths[k].end(), 0.0))
            / static_cast<double>(lengths[k].size());
        bool toBestFound = false;
        // The reference is computed over all the table's runs, so every row of one table is
        // measured against the same length.
        if (const auto reference = referenceLength(plan, runs, row.table, toBestFound)) {
            row.gapToBestFound = toBestFound;
            // A zero reference gives a gap of 0 instead of dividing by zero. Best 42 against
            // reference 40 gives 100 × 2 / 40 = 5 per cent.
            row.gapPercent = *reference == 0 ? 0.0
                                             : 100.0 * static_cast<double>(*row.best - *reference)
                    / static_cast<double>(*reference);
        }
    }
    return rows;
}

} // namespace Comparison
