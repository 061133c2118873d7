#include "RunStatus.h"

#include <QTest>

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
};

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
    QTest::newRow("many") << quint64(7) << quint64(312) << quint64(5)
                          << QStringLiteral("7 раундов ЛП · 312 отсечений · 5 узлов");
    QTest::newRow("one") << quint64(1) << quint64(21) << quint64(1)
                         << QStringLiteral("1 раунд ЛП · 21 отсечение · 1 узел");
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
    snapshot.bestLength = 21282;
    snapshot.lowerBound = 21135;
    snapshot.lpRounds = rounds;
    snapshot.cuts = cuts;
    snapshot.nodes = nodes;
    const QString text = plainSpaces(RunStatus::during(SearchMethod::BranchCut, snapshot, 2000));
    QVERIFY2(text.endsWith(QStringLiteral(
                 "нижняя граница 21 135 · лучший 21 282 · разрыв 0,69 % · ")
                 + counts),
        qPrintable(text));
}

void RunStatusTest::stoppedExactRunKeepsItsBound_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<bool>("saysNotProven");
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
    result.nodes = 134751;
    result.stopped = stopped;
    result.proven = proven;
    const QString text
        = plainSpaces(RunStatus::after(SearchMethod::BranchBound, result, {}, 90000));
    QVERIFY2(text.contains(QStringLiteral("134 751 узлов")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("длина не доказана, нижняя граница 105 466 · лучший "
                                          "108 159 · разрыв 2,49 %")),
        saysNotProven);
}

QTEST_GUILESS_MAIN(RunStatusTest)
#include "RunStatusTest.moc"
