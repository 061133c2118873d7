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
