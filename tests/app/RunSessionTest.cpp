/*
 * Drives RunSession through a RecordingSide front end that writes one word per callback, and
 * compares that word list with the sequence each row expects. The rows cover three sets of
 * RunChoices, tables with empty, bad or refused cells, and a declined long run. The session gets a
 * TownTableGrid built from cell texts, or a TDynamicMasNN handed in directly. Two further tests
 * check that a stop flag and a time limit end an exhaustive run while still returning an outcome,
 * and that a one-town matrix fails the same way as a one-town grid.
 */
#include "app/run/RunSession.h"
#include "app/files/TownTableGrid.h"

#include <QTest>

#include <atomic>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// A table of these cell texts, row by row, as a file gives it.
UZadacha::TownTable tableOf(const Cells& cells)
{
    // Town names are single letters from 'A', so the 20-town table runs from A to T.
    UZadacha::TownTable table;
    const int towns = static_cast<int>(cells.size());
    table.cells = UZadacha::TableCells(towns);
    for (int from = 0; from < towns; ++from) {
        table.townNames.push_back(std::string(1, char('A' + from)));
        for (int to = 0; to < towns; ++to)
            table.cells.setText(from, to, cells[std::size_t(from)][std::size_t(to)]);
    }
    return table;
}

// Writes down what the session tells it, one word each, in order.
class RecordingSide : public RunFrontEnd {
public:
    // Whatever is passed here is returned unchanged by choices() and by every question().
    RecordingSide(RunChoices choices, bool answer)
        : m_choices(choices)
        , m_answer(answer)
    {
    }
    RunChoices choices() const override { return m_choices; }
    void line(const QString& text) override
    {
        said << QStringLiteral("line");
        lines << text;
    }
    void notice(const QString&) override { said << QStringLiteral("notice"); }
    // The status text comes as a function, and it is called at once so lastStatus holds the formed
    // string.
    void status(const std::function<QString()>& text) override
    {
        said << QStringLiteral("status");
        lastStatus = text();
    }
    // A row that expects plain "question" therefore also checks that the estimate does not end in
    // '?'.
    bool question(const QString&, const QString& estimate) override
    {
        // The estimate alone, for where nobody is asked.
        said << (estimate.endsWith(u'?') ? QStringLiteral("question with its «?»")
                                         : QStringLiteral("question"));
        return m_answer;
    }
    // The stage is recorded as its integer value, so the expected strings must be built with the
    // same arg(int(...)).
    void error(RunFailure stage, const std::exception&) override
    {
        said << QStringLiteral("error %1").arg(int(stage));
    }
    void starting() override { said << QStringLiteral("starting"); }
    // The town count is recorded, so the 4-town square yields "running 4".
    void running(const UZadacha::TDynamicMasNN& distances, const QTime&) override
    {
        said << QStringLiteral("running %1").arg(distances.townCount());
    }
    void finished(const SearchRun::Outcome&) override { said << QStringLiteral("finished"); }

    QStringList said;
    QStringList lines;
    QString lastStatus;

private:
    RunChoices m_choices;
    bool m_answer;
};

// Default choices. The rows below expect them to show the first line before a bad cell, tell about
// empty cells and write the report.
const RunChoices window {};
// Asks before a long run and writes the report, but shows no first line before a bad cell and does
// not tell about empty cells.
const RunChoices shell { .firstLineBeforeBadCell = false,
    .tellsEmptyCells = false,
    .asksBeforeLongRun = true,
    .writesReport = true,
    .notesSpeed = false };
// Asks nothing and writes no report.
const RunChoices batch { .firstLineBeforeBadCell = false,
    .tellsEmptyCells = false,
    .asksBeforeLongRun = false,
    .writesReport = false,
    .notesSpeed = false };

// Neighbours are 1 apart and opposite towns are 2 apart, so the shortest tour A B C D A has length
// 1+1+1+1 = 4.
const Cells square { { "0", "1", "2", "1" }, { "1", "0", "1", "2" }, { "2", "1", "0", "1" },
    { "1", "2", "1", "0" } };

// Changes only the A-to-C entry, so the table stops being symmetric while C-to-A stays 2.
Cells withCell(Cells cells, const std::string& text)
{
    cells[0][2] = text;
    return cells;
}

// Twenty towns: the exhaustive search asks first.
Cells twentyTowns()
{
    // Off-diagonal distances fall in 1..19. For example, from 1 to 2 gives (7 + 6) % 19 + 1 = 14.
    Cells cells(20, std::vector<std::string>(20));
    for (std::size_t from = 0; from < 20; ++from)
        for (std::size_t to = 0; to < 20; ++to)
            cells[from][to] = std::to_string(from == to ? 0 : (from * 7 + to * 3) % 19 + 1);
    return cells;
}

// Only the method is set; every other setting keeps its default.
SearchSettings settingsFor(SearchMethod method)
{
    SearchSettings settings;
    settings.method = method;
    return settings;
}

} // namespace

// These declarations let QTest data columns carry these types.
Q_DECLARE_METATYPE(RunChoices)
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(SearchMethod)

// Every front end gets a run in one order; where they differ is each one's choice.
class RunSessionTest : public QObject {
    Q_OBJECT

private slots:
    void oneOrderForEveryFrontEnd_data();
    void oneOrderForEveryFrontEnd();
    void limitsStopARunOnTheCallersThread();
    void aMatrixOfOneTownIsNoRun();
};

void RunSessionTest::oneOrderForEveryFrontEnd_data()
{
    QTest::addColumn<RunChoices>("choices");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("ran");

    const QString table = QStringLiteral("error %1").arg(int(RunFailure::Table));
    const QString refused = QStringLiteral("error %1").arg(int(RunFailure::Refused));
    // The five report lines that follow a finished run when the choices write a report.
    const QStringList report { QStringLiteral("line"), QStringLiteral("line"),
        QStringLiteral("line"), QStringLiteral("line"), QStringLiteral("line") };
    const QStringList start { QStringLiteral("starting"), QStringLiteral("line") };
    // The status comes before "running", and the running callback gets the table's town count.
    const QStringList search { QStringLiteral("status"), QStringLiteral("running 4") };
    const QStringList end
        = report + QStringList { QStringLiteral("status"), QStringLiteral("finished") };
    const SearchMethod exhaustive = SearchMethod::Exhaustive;

    QTest::newRow("window, a plain run")
        << window << square << exhaustive << true << start + search + end << true;
    QTest::newRow("window, empty cells told after the first line")
        << window << withCell(square, "") << exhaustive << true
        << start + QStringList { QStringLiteral("notice") } + search + end << true;
    QTest::newRow("shell, empty cells untold")
        << shell << withCell(square, "") << exhaustive << true << start + search + end << true;
    QTest::newRow("window, a bad cell after the first line")
        << window << withCell(square, "x3") << exhaustive << true << start + QStringList { table }
        << false;
    QTest::newRow("shell, a bad cell alone")
        << shell << withCell(square, "x3") << exhaustive << true << QStringList { table } << false;
    // Even the window gets no "starting" or first line here; a one-town table fails before both.
    QTest::newRow("one town") << window << Cells { { "0" } } << exhaustive << true
                              << QStringList { table } << false;
    // A refusal comes before the first line, even with the window's choices.
    QTest::newRow("a refusal before the first line")
        << window << withCell(square, "7") << SearchMethod::Christofides << true
        << QStringList { refused } << false;
    // With the answer false, only the question is recorded and no outcome is returned.
    QTest::newRow("a long run declined leaves nothing")
        << window << twentyTowns() << exhaustive << false
        << QStringList { QStringLiteral("question") } << false;
    // The batch still starts and searches, but there is no first line and no report in between.
    QTest::newRow("a batch writes no report") << batch << square << exhaustive << true
                                              << QStringList { QStringLiteral("starting") } + search
            + QStringList { QStringLiteral("status"), QStringLiteral("finished") }
                                              << true;
}

void RunSessionTest::oneOrderForEveryFrontEnd()
{
    QFETCH(RunChoices, choices);
    QFETCH(Cells, cells);
    QFETCH(SearchMethod, method);
    QFETCH(bool, answer);
    QFETCH(QStringList, said);
    QFETCH(bool, ran);
    RecordingSide side(choices, answer);
    RunSession session(settingsFor(method), side);
    const UZadacha::TownTable table = tableOf(cells);
    const TownTableGrid grid(table);
    // The grid is given and the matrix pointer is null; the four names are A to D.
    const std::optional<SearchRun::Outcome> outcome = session.run({ &grid, nullptr,
        { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
        std::nullopt });
    QCOMPARE(side.said, said);
    QCOMPARE(outcome.has_value(), ran);
    // Whenever any line was written, the first one must be the session's own firstLine().
    if (!side.lines.isEmpty())
        QCOMPARE(side.lines.first(), session.firstLine());
    // The square's shortest tour is 4, so a written report must say so.
    if (ran && choices.writesReport)
        QVERIFY2(side.lines.contains(QStringLiteral("Минимальное расстояние: 4")),
            qPrintable(side.lines.join(u'\n')));
}

// A stop flag ends a run at its first report point; a time limit ends it and says so.
void RunSessionTest::limitsStopARunOnTheCallersThread()
{
    // Twenty towns make the exhaustive search long enough for either limit to end it.
    const UZadacha::TownTable table = tableOf(twentyTowns());
    const TownTableGrid grid(table);
    // The flag is already set before the run starts, so the run stops at its first report point.
    const std::atomic<bool> stop { true };
    for (const bool byFlag : { true, false }) {
        // Shell choices ask before a long run, and answering yes lets the run go ahead.
        RecordingSide side(shell, true);
        RunSession session(settingsFor(SearchMethod::Exhaustive), side);
        RunLimits limits;
        if (byFlag)
            limits.stop = &stop;
        else
            limits.seconds = 0.05;
        const std::optional<SearchRun::Outcome> outcome
            = session.run({ &grid, nullptr, {}, std::nullopt }, limits);
        // A stopped run still returns an outcome, marked as stopped.
        QVERIFY(outcome);
        QVERIFY(outcome->result.stopped);
        // timeLimitReached is set only when the seconds limit ended the run, not the flag.
        QCOMPARE(outcome->timeLimitReached, !byFlag);
        QCOMPARE(side.said.first(), QStringLiteral("question"));
        // Six lines: the first line plus the five report lines.
        QCOMPARE(side.lines.size(), 6);
    }
}

// A matrix handed in is checked as a grid is.
void RunSessionTest::aMatrixOfOneTownIsNoRun()
{
    const UZadacha::TDynamicMasNN oneTown(1);
    RecordingSide side(shell, true);
    RunSession session(settingsFor(SearchMethod::Exhaustive), side);
    // The matrix goes in the second member and the grid pointer is null.
    QVERIFY(!session.run({ nullptr, &oneTown, {}, std::nullopt }));
    QCOMPARE(side.said, QStringList { QStringLiteral("error %1").arg(int(RunFailure::Table)) });
}

// A main function that runs the test without a GUI application.
QTEST_GUILESS_MAIN(RunSessionTest)
#include "RunSessionTest.moc"
