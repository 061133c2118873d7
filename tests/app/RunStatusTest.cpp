/*
 * Checks the status texts RunStatus builds during and after a run. These texts include Russian
 * digit groups, decimal commas, plural forms of each count, and the gap between the best tour and
 * the lower bound. RunStatus::during takes a RunSnapshot and RunStatus::after takes a finished
 * SearchResult; both also take the elapsed milliseconds. The expected texts are compared after
 * no-break spaces are turned into plain ones.
 */
#include "app/run/RunStatus.h"

#include <QTest>

// Lets the SearchMethod data column hold the enum.
Q_DECLARE_METATYPE(SearchMethod)

namespace {
// Russian digit groups are parted by no-break spaces; the expected texts use plain ones.
QString plainSpaces(QString text) { return text.replace(QChar(0x00A0), QLatin1Char(' ')); }
} // namespace

// The status line of the exact methods that bound the optimum: the bound, the best tour and the
// gap between them while they run, and a stopped run's bound afterwards.
class RunStatusTest : public QObject {
    Q_OBJECT

private slots:
    void duringShowsTheBoundAndTheNodes();
    void branchCutCountsRoundsCutsAndNodes_data();
    void branchCutCountsRoundsCutsAndNodes();
    void stoppedExactRunKeepsItsBound_data();
    void stoppedExactRunKeepsItsBound();
    void countAfterARunIsTheMethodsOwn_data();
    void countAfterARunIsTheMethodsOwn();
};

// The gap is taken against the best length: (7542 − 7498) / 7542 = 0.583 %, shown as 0,58. The
// rate is 1200 nodes over 2000 ms, which gives 600 nodes per second.
void RunStatusTest::duringShowsTheBoundAndTheNodes()
{
    RunSnapshot snapshot;
    snapshot.stepsDone = 500;
    snapshot.totalSteps = 1000;
    snapshot.bestLength = 7542;
    snapshot.lowerBound = 7498;
    snapshot.nodes = 1200;
    const QString text = plainSpaces(RunStatus::during(SearchMethod::BranchBound, snapshot, 2000));
    QVERIFY2(text.contains(QStringLiteral("нижняя граница 7 498 · лучший 7 542 · разрыв 0,58 %")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1 200 узлов · 600 узлов/с")), qPrintable(text));
}

void RunStatusTest::branchCutCountsRoundsCutsAndNodes_data()
{
    QTest::addColumn<quint64>("rounds");
    QTest::addColumn<quint64>("cuts");
    QTest::addColumn<quint64>("nodes");
    QTest::addColumn<QString>("counts");
    // The plural form follows the last digits: 1 takes the singular, 2 to 4 take the few form, and
    // 5 and up take the many form.
    QTest::newRow("many") << quint64(7) << quint64(312) << quint64(5)
                          << QStringLiteral("7 раундов ЛП · 312 отсечений · 5 узлов");
    QTest::newRow("one") << quint64(1) << quint64(21) << quint64(1)
                         << QStringLiteral("1 раунд ЛП · 21 отсечение · 1 узел");
    // 12 takes the many form because 11 to 14 always do, while 1 024 ends in 4 and takes the few
    // form.
    QTest::newRow("few, and eleven to fourteen")
        << quint64(3) << quint64(12) << quint64(1024)
        << QStringLiteral("3 раунда ЛП · 12 отсечений · 1 024 узла");
}

// The bound first, then what the linear program did, each count before its word.
void RunStatusTest::branchCutCountsRoundsCutsAndNodes()
{
    QFETCH(quint64, rounds);
    QFETCH(quint64, cuts);
    QFETCH(quint64, nodes);
    QFETCH(QString, counts);
    RunSnapshot snapshot;
    // Gap: 147 / 21282 = 0,69 %. Dividing by the bound instead would give 0,70.
    snapshot.bestLength = 21282;
    snapshot.lowerBound = 21135;
    snapshot.lpRounds = rounds;
    snapshot.cuts = cuts;
    snapshot.nodes = nodes;
    const QString text = plainSpaces(RunStatus::during(SearchMethod::BranchCut, snapshot, 2000));
    QVERIFY2(
        text.endsWith(
            QStringLiteral("нижняя граница 21 135 · лучший 21 282 · разрыв 0,69 % · ") + counts),
        qPrintable(text));
}

void RunStatusTest::stoppedExactRunKeepsItsBound_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<bool>("saysNotProven");
    // Only a stopped run that is not yet proven says its length is unproven; a proven run, stopped
    // or not, does not.
    QTest::newRow("stopped before the proof") << true << false << true;
    QTest::newRow("stopped while choosing among optimal tours") << true << true << false;
    QTest::newRow("finished") << false << true << false;
}

void RunStatusTest::stoppedExactRunKeepsItsBound()
{
    QFETCH(bool, stopped);
    QFETCH(bool, proven);
    QFETCH(bool, saysNotProven);
    UZadacha::SearchResult result;
    result.bestLength = 108159;
    result.lowerBound = 105466;
    // 134 751 ends in 1 but not in 11, so it takes the singular "узел".
    result.nodes = 134751;
    result.stopped = stopped;
    result.proven = proven;
    const QString text
        = plainSpaces(RunStatus::after(SearchMethod::BranchBound, result, {}, 90000));
    QVERIFY2(text.contains(QStringLiteral("134 751 узел")), qPrintable(text));
    // Gap: (108159 − 105466) / 108159 = 2,49 %.
    QCOMPARE(text.contains(QStringLiteral("длина не доказана, нижняя граница 105 466 · лучший "
                                          "108 159 · разрыв 2,49 %")),
        saysNotProven);
}

void RunStatusTest::countAfterARunIsTheMethodsOwn_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<quint64>("steps");
    QTest::addColumn<quint64>("nodes");
    QTest::addColumn<QString>("count"); // what stands between the length and the time
    using M = SearchMethod;
    // 21 ends in 1 and takes the singular, while 11 takes the many form.
    QTest::newRow("1 node") << M::BranchBound << quint64(0) << quint64(1) << ", 1 узел";
    QTest::newRow("2 nodes") << M::BranchBound << quint64(0) << quint64(2) << ", 2 узла";
    QTest::newRow("11 nodes") << M::BranchBound << quint64(0) << quint64(11) << ", 11 узлов";
    QTest::newRow("21 nodes") << M::BranchBound << quint64(0) << quint64(21) << ", 21 узел";
    // The exhaustive search counts tours from its steps, not its nodes.
    QTest::newRow("24 tours") << M::Exhaustive << quint64(24) << quint64(0) << ", 24 маршрута";
    QTest::newRow("120 tours") << M::Exhaustive << quint64(120) << quint64(0) << ", 120 маршрутов";
    QTest::newRow("101 iterations")
        << M::AntColony << quint64(101) << quint64(0) << ", 101 итерация";
    QTest::newRow("3 kicks") << M::IteratedLinKernighan << quint64(3) << quint64(0) << ", 3 толчка";
    // A heuristic counts towns only for its gauge: the count would repeat the table's size, or
    // read 0 after a quick run.
    QTest::newRow("2-opt") << M::TwoOpt << quint64(0) << quint64(0) << "";
    QTest::newRow("nearest neighbour") << M::Nearest << quint64(0) << quint64(0) << "";
    QTest::newRow("Lin-Kernighan") << M::LinKernighan << quint64(13509) << quint64(0) << "";
}

void RunStatusTest::countAfterARunIsTheMethodsOwn()
{
    QFETCH(SearchMethod, method);
    QFETCH(quint64, steps);
    QFETCH(quint64, nodes);
    QFETCH(QString, count);
    UZadacha::SearchResult result;
    result.bestLength = 7967;
    result.nodes = nodes;
    // Being proven keeps the unproven-bound clause out of the text, so the whole line can be
    // compared exactly.
    result.proven = true;
    RunSnapshot progress;
    progress.stepsDone = steps;
    SearchSettings settings;
    settings.method = method;
    // 2511 ms is shown as 0:00:02.511.
    QCOMPARE(plainSpaces(RunStatus::after(method, result, progress, 2511)),
        SearchMethods::title(settings).trimmed() + ": длина 7 967" + count + " за 0:00:02.511");
    // Where there are nodes to count, the running status shows the same count. mid(2) drops the
    // leading ", " and the " · " that follows the count is checked too.
    if (nodes > 0) {
        progress.nodes = nodes;
        const QString during = plainSpaces(RunStatus::during(method, progress, 2511));
        QVERIFY2(during.contains(count.mid(2) + QStringLiteral(" · ")), qPrintable(during));
    }
}

QTEST_GUILESS_MAIN(RunStatusTest)
#include "RunStatusTest.moc"
