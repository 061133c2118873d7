// A comparison's results drawn from its runs: what the gap is measured to, the row's figures, and
// the random tables.

#include "app/comparison/Comparison.h"
#include "app/comparison/ComparisonResultsFile.h"

#include <QTest>

#include <optional>

// Registers the optional length and the run status with Qt's meta-type system so they can serve as
// data columns in gapReference_data.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(Comparison::Status)

namespace {

using Comparison::Run;
using Comparison::Status;

// Entry 0 exhaustive (exact), entry 1 the colony; one table of 5 towns.
Comparison::Plan twoMethodPlan(std::optional<qint64> knownOptimum)
{
    Comparison::Plan plan;
    plan.entries = { Comparison::entryFor({ SearchMethod::Exhaustive, {}, std::nullopt }),
        Comparison::entryFor({ SearchMethod::AntColony, {}, std::nullopt }) };
    Comparison::Table table;
    table.name = QStringLiteral("t");
    // A table of 5 towns whose distances are never set; only its town count matters here, and
    // rowFigures expects 5 back in the colony's row.
    table.distances = UZadacha::TDynamicMasNN(5);
    table.knownOptimum = knownOptimum;
    plan.tables.push_back(table);
    return plan;
}

// Builds one run record for an entry; only a Done or Stopped run gets a time, so a Skipped run
// leaves seconds unset and adds nothing to the time figures.
Run run(int entry, Status status, std::optional<qint64> length, double seconds = 1)
{
    Run made;
    made.entry = entry;
    made.status = status;
    made.length = length;
    if (status == Status::Done || status == Status::Stopped)
        made.seconds = seconds;
    return made;
}

} // namespace

class ComparisonResultsTest : public QObject {
    Q_OBJECT

private slots:
    void gapReference_data();
    void gapReference();
    void rowFigures();
    void randomTables();
    void entriesReadBackFromTheirOrder();
};

// Each row gives the known optimum, how the exhaustive run ended, the length the gap must be
// measured to, and whether that length is only the best found. Read together, a finished exact run
// wins even over a known optimum, a stopped exact run is no optimum, a known optimum comes next,
// and the shortest length found comes last.
void ComparisonResultsTest::gapReference_data()
{
    QTest::addColumn<std::optional<qint64>>("knownOptimum");
    QTest::addColumn<Status>("exactStatus");
    QTest::addColumn<qint64>("reference");
    QTest::addColumn<bool>("toBestFound");

    // The colony found 110 and 120; the exhaustive search 100, or 105 when stopped.
    QTest::newRow("exact result") << std::optional<qint64>() << Status::Done << qint64(100)
                                  << false;
    QTest::newRow("exact result before a known optimum")
        << std::optional<qint64>(90) << Status::Done << qint64(100) << false;
    // Being stopped, the exact run's 105 is only a length found; it is below the colony's 110, so
    // it becomes the reference and is marked as best found.
    QTest::newRow("a stopped exact run is no optimum")
        << std::optional<qint64>() << Status::Stopped << qint64(105) << true;
    QTest::newRow("known optimum")
        << std::optional<qint64>(102) << Status::Skipped << qint64(102) << false;
    QTest::newRow("best found") << std::optional<qint64>() << Status::Skipped << qint64(110)
                                << true;
}

void ComparisonResultsTest::gapReference()
{
    QFETCH(std::optional<qint64>, knownOptimum);
    QFETCH(Status, exactStatus);
    QFETCH(qint64, reference);
    QFETCH(bool, toBestFound);
    const Comparison::Plan plan = twoMethodPlan(knownOptimum);
    // The exact run gets a length only when it finished or was stopped, 100 or 105 as the rows
    // assume; a skipped one has none.
    std::optional<qint64> exactLength;
    if (exactStatus == Status::Done)
        exactLength = 100;
    else if (exactStatus == Status::Stopped)
        exactLength = 105;
    const std::vector<Run> runs { run(0, exactStatus, exactLength), run(1, Status::Done, 110),
        run(1, Status::Done, 120) };
    // The flag starts opposite to the expected value, so the comparison after the call shows that
    // referenceLength set it rather than left it as it was.
    bool marked = !toBestFound;
    QCOMPARE(Comparison::referenceLength(plan, runs, 0, marked), std::optional(reference));
    QCOMPARE(marked, toBestFound);

    // summarize gives one row per entry for this single table, so the colony is rows[1]; its gap
    // is taken from its best, 110, for example (110 − 100) / 100 = 10 % against the finished exact
    // run, or 8 / 102 ≈ 7.8 % against the known optimum 102.
    const std::vector<Comparison::Row> rows = Comparison::summarize(plan, runs);
    QCOMPARE(rows.size(), std::size_t(2));
    const Comparison::Row& colony = rows[1];
    QCOMPARE(colony.gapToBestFound, toBestFound);
    QVERIFY(colony.gapPercent);
    QCOMPARE(*colony.gapPercent,
        100.0 * static_cast<double>(110 - reference) / static_cast<double>(reference));
}

void ComparisonResultsTest::rowFigures()
{
    const Comparison::Plan plan = twoMethodPlan(std::nullopt);
    // The exact entry is skipped; the colony has four runs, one stopped, with lengths 130, 120,
    // 140 and 110 and times 4, 9, 1 and 2 seconds.
    const std::vector<Run> runs { run(0, Status::Skipped, std::nullopt),
        run(1, Status::Done, 130, 4), run(1, Status::Stopped, 120, 9), run(1, Status::Done, 140, 1),
        run(1, Status::Done, 110, 2) };
    const std::vector<Comparison::Row> rows = Comparison::summarize(plan, runs);
    QCOMPARE(rows.size(), std::size_t(2));
    // A skipped entry's row records why it has no runs, counts none, and leaves best, median time
    // and gap empty.
    QCOMPARE(rows[0].notRun, std::optional(Status::Skipped));
    QCOMPARE(rows[0].runsMade, 0);
    QVERIFY(!rows[0].best && !rows[0].medianSeconds && !rows[0].gapPercent);
    const Comparison::Row& colony = rows[1];
    QVERIFY(!colony.notRun);
    QCOMPARE(colony.towns, 5);
    // The stopped run counts among the runs made as well as in runsStopped, and its 120 and 9 s
    // enter the figures: mean (130 + 120 + 140 + 110) / 4 = 125, worst time 9.
    QCOMPARE(colony.runsMade, 4);
    QCOMPARE(colony.runsStopped, 1);
    QCOMPARE(colony.best, std::optional<qint64>(110));
    QCOMPARE(colony.mean, std::optional(125.0));
    // The middle two of 1, 2, 4, 9.
    QCOMPARE(colony.medianSeconds, std::optional(3.0));
    QCOMPARE(colony.worstSeconds, std::optional(9.0));
    // With no exact result and no known optimum the colony's own best, 110, is the reference, so
    // its gap is 0 % and is flagged as measured to the best found.
    QCOMPARE(colony.gapPercent, std::optional(0.0));
    QVERIFY(colony.gapToBestFound);
}

void ComparisonResultsTest::randomTables()
{
    // Sizes 4 to 6 towns inclusive, two tables each, give the six tables checked below; names
    // carry the size and the number within it, so tables[3] is random5-2.
    Comparison::RandomTables random;
    random.fromTowns = 4;
    random.toTowns = 6;
    random.perSize = 2;
    random.symmetric = true;
    random.fromDistance = 7;
    random.toDistance = 9;
    random.seed = 5;
    const std::vector<Comparison::Table> tables = Comparison::makeRandomTables(random);
    QCOMPARE(tables.size(), std::size_t(6));
    QCOMPARE(tables[3].name, QStringLiteral("random5-2"));
    // Every table here must have the same town count in its distances and its cell table, be
    // symmetric with zeros on the diagonal, keep the other distances within 7 to 9 inclusive, and
    // show each distance as its decimal text in the cell.
    for (const Comparison::Table& table : tables) {
        const int towns = table.distances.townCount();
        QCOMPARE(table.table.townCount(), towns);
        for (int from = 0; from < towns; ++from)
            for (int to = 0; to < towns; ++to) {
                const std::int32_t distance = table.distances.at(from, to);
                QCOMPARE(distance, table.distances.at(to, from));
                QVERIFY(from == to ? distance == 0 : distance >= 7 && distance <= 9);
                QCOMPARE(table.table.cell(from, to), std::to_string(distance));
            }
    }
    // A table stays the same when the sizes around it change, and differs with the seed.
    random.fromTowns = 5;
    random.symmetric = false;
    random.toDistance = 1000;
    const std::vector<Comparison::Table> fewer = Comparison::makeRandomTables(random);
    random.seed = 6;
    const std::vector<Comparison::Table> reseeded = Comparison::makeRandomTables(random);
    QCOMPARE(fewer[0].name, QStringLiteral("random5-1"));
    random.seed = 5;
    random.toTowns = 5;
    // Both are the second table of 5 towns made with seed 5 and the same distance options; only
    // the upper size differs, 5 against 6, so their cells must match.
    QCOMPARE(Comparison::makeRandomTables(random)[1].table, fewer[1].table);
    // The same size and place with seed 6 must give different cells.
    QVERIFY(reseeded[1].table != fewer[1].table);
}

void ComparisonResultsTest::entriesReadBackFromTheirOrder()
{
    // Two colonies with their own options and nearest neighbour twice: the file names the method
    // alone, so each table's runs in turn tell the entries apart.
    const QByteArray bytes = "table,towns,method,seed,length,seconds,status,route\n"
                             "a,5,ant,1,10,0.1,done,1 2 3 4 5\n"
                             "a,5,ant,2,11,0.1,done,1 2 3 4 5\n"
                             "a,5,ant,1,12,0.1,done,1 2 3 4 5\n"
                             "a,5,ant,2,13,0.1,done,1 2 3 4 5\n"
                             "a,5,nn,,14,0.1,done,1 2 3 4 5\n"
                             "a,5,nn,,15,0.1,done,1 2 3 4 5\n"
                             "\"b,c\",7,ant,1,20,0.1,stopped,1 2 3 4 5 6 7\n"
                             "\"b,c\",7,ant,2,,,skipped,\n"
                             "\"b,c\",7,ant,1,22,0.1,done,1 2 3 4 5 6 7\n"
                             "\"b,c\",7,ant,2,23,0.1,done,1 2 3 4 5 6 7\n"
                             "\"b,c\",7,nn,,24,0.1,done,1 2 3 4 5 6 7\n"
                             "\"b,c\",7,nn,,25,0.1,done,1 2 3 4 5 6 7\n";
    const ComparisonResultsFile::Results results
        = ComparisonResultsFile::read(QStringLiteral("runs.csv"), bytes);
    // Four entries come back from rows that name only ant and nn: two ant entries and two nn
    // entries.
    QCOMPARE(results.plan.entries.size(), std::size_t(4));
    // A second entry of the same method gets a distinct name, the first one's name followed by "
    // 2".
    QCOMPARE(results.plan.entries[1].name, results.plan.entries[0].name + QStringLiteral(" 2"));
    QCOMPARE(results.plan.tables.size(), std::size_t(2));
    // A quoted CSV field keeps its comma as part of the table name.
    QCOMPARE(results.plan.tables[1].name, QStringLiteral("b,c"));
    // Each ant entry has two rows per table, seeds 1 and 2, and the plan reads back 2 repeats.
    QCOMPARE(results.plan.repeats, 2);
    // The expected entry of each row in file order: in each table the first pair of ant rows falls
    // to entry 0, the second pair to entry 1, and the two nn rows to entries 2 and 3; the first
    // six rows are table a, the rest table b,c.
    const std::vector<int> entries { 0, 0, 1, 1, 2, 3, 0, 0, 1, 1, 2, 3 };
    QCOMPARE(results.runs.size(), entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        QCOMPARE(results.runs[k].entry, entries[k]);
        QCOMPARE(results.runs[k].table, k < 6 ? 0 : 1);
    }
    // The row with empty length, seconds and route and status skipped still counts as a run, of
    // entry 0 on table b,c.
    QCOMPARE(results.runs[7].status, Status::Skipped);
    // The route field of a 7-town row reads back as a tour of seven towns.
    QCOMPARE(results.runs[6].tour.size(), std::size_t(7));
    const std::vector<Comparison::Row> rows = Comparison::summarize(results.plan, results.runs);
    // Eight rows, four entries for each of two tables, table by table; rows[4] is entry 0 on table
    // b,c, the one holding the stopped run.
    QCOMPARE(rows.size(), std::size_t(8));
    QCOMPARE(rows[4].runsStopped, 1);
}

QTEST_GUILESS_MAIN(ComparisonResultsTest)
#include "ComparisonResultsTest.moc"
