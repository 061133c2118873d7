/*
 * Qt Test case that drives the main window through its menu actions and checks what runs leave in
 * the convergence chart, the route view, the status line, the log and the modal questions asked
 * before long runs. Each test builds its own TMain and fills its table by a seeded random fill, a
 * list of town names, or a file written into a fresh temporary directory. Commands are triggered
 * and widgets are found by object name. Helpers in the anonymous namespace pick chart series by
 * object name, read town positions from the route scene, and check that curves move one way only.
 * The base is built with Settings::ClearedEachTest, and init makes a new directory for each test.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "app/methods/SearchMethods.h"
#include "gui/UMain.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/table/DistanceTableModel.h"

#include <QChart>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <optional>

namespace {

QString statusText(TMain& main)
{
    // When the label cannot be found, a marker text is returned instead of an empty string, so a
    // failure message shows that the label was missing.
    auto* label = main.findChild<QLabel*>(QStringLiteral("statusText"));
    return label ? label->text() : QStringLiteral("<no statusText>");
}

// Collects the chart's series whose object name matches; qobject_cast gives null for a series that
// is not a QLineSeries, so such entries would be null.
QList<QLineSeries*> seriesNamed(ConvergenceChart& chart, const QString& objectName)
{
    QList<QLineSeries*> found;
    for (QAbstractSeries* series : chart.chart()->series())
        if (series->objectName() == objectName)
            found << qobject_cast<QLineSeries*>(series);
    return found;
}

// Town centres by number from 1; index 0 is unused.
QList<QPointF> townCentres(RouteView& view)
{
    // Starts with one default point at index 0 so town numbers index the list directly; scene
    // items come in no set order, so the list grows to the highest number seen. Three towns
    // numbered 1 to 3 give size 4, which geoMapHasNorthUp checks. A number never seen keeps the
    // point (0, 0).
    QList<QPointF> centres(1);
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* town = qgraphicsitem_cast<TownItem*>(item)) {
            if (centres.size() <= town->number())
                centres.resize(town->number() + 1);
            centres[town->number()] = town->pos();
        }
    return centres;
}

// x never goes back, and y never rises (`falling`) or never falls.
bool steadilyMoving(const QList<QPointF>& points, bool falling)
{
    // Equal neighbours pass in both directions, and a list of zero or one point passes. With
    // falling set, (0,10) (1,10) (2,8) passes, while (0,10) (1,11) fails on the rise.
    for (qsizetype k = 1; k < points.size(); ++k) {
        if (points[k].x() < points[k - 1].x())
            return false;
        if (falling ? points[k].y() > points[k - 1].y() : points[k].y() < points[k - 1].y())
            return false;
    }
    return true;
}

// Builds the failure message for a curve that does not move steadily, e.g. "(0, 10) (1, 11)".
QString pointsText(const QList<QPointF>& points)
{
    QStringList parts;
    for (const QPointF& point : points)
        parts << QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
    return parts.join(u' ');
}

// The chart's one exact run: its best tour never rises, its bound never falls, and neither goes
// back in time.
struct ExactCurves {
    // Null until findExactCurves succeeds; on a failed check the struct keeps these defaults.
    QLineSeries* best = nullptr;
    QLineSeries* bound = nullptr;
    // Last points of the two curves, which the tests compare with the log's length and with each
    // other.
    QPointF lastBest;
    QPointF lastBound;
};

// Returns void because QCOMPARE and QVERIFY leave the current function on failure, which a
// value-returning function cannot do; callers therefore check QTest::currentTestFailed before
// reading the result.
void findExactCurves(ConvergenceChart& chart, ExactCurves& curves)
{
    const QList<QLineSeries*> bests = seriesNamed(chart, QStringLiteral("best"));
    const QList<QLineSeries*> bounds = seriesNamed(chart, QStringLiteral("bound"));
    // Exactly one exact run is expected; more would make the picked curve ambiguous.
    QCOMPARE(bests.size(), 1);
    QCOMPARE(bounds.size(), 1);
    const QList<QPointF> best = bests[0]->points();
    const QList<QPointF> bound = bounds[0]->points();
    // Checked before back() is called, since back() on an empty list is undefined.
    QVERIFY(!best.isEmpty() && !bound.isEmpty());
    QVERIFY2(steadilyMoving(best, true), qPrintable(pointsText(best)));
    QVERIFY2(steadilyMoving(bound, false), qPrintable(pointsText(bound)));
    // Filled only once every check has passed, so a partial result never reaches the caller.
    curves = { bests[0], bounds[0], best.back(), bound.back() };
}

QString xAxisTitle(ConvergenceChart& chart)
{
    const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Horizontal);
    // An empty string when there is no horizontal axis; otherwise only the first one counts.
    return axes.isEmpty() ? QString() : axes[0]->titleText();
}

int hueDistance(const QColor& a, const QColor& b)
{
    // Hues lie on a 360-degree circle, so the distance goes the shorter way round: hues 350 and 10
    // give apart 340 and a result of 20.
    const int apart = std::abs(a.hsvHue() - b.hsvHue());
    return std::min(apart, 360 - apart);
}

} // namespace

// Window tests on the run pictures; each slot is run by Qt Test with init called before it.
class RunFiguresTest : public WindowTestCase {
    Q_OBJECT

public:
    RunFiguresTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void init()
    {
        // The base's own setup runs first; emplace then destroys the previous directory, which
        // QTemporaryDir removes by default, and creates an empty one for this test.
        WindowTestCase::init();
        m_dir.emplace();
    }

    void refusalComesBeforeTheFirstLineAndTheQuestion();
    void questionComesBeforeTheFirstLineAndTheNotice();
    void questionsStateTheTime_data();
    void questionsStateTheTime();
    void statusMovesDuringLongIterations();
    void stoppedExactRunSaysTheLengthIsNotProven();
    void publishedTypeWithANoteOpens();
    void geoMapHasNorthUp();
    void chartHoldsOneTable();
    void chartNamesItsRunsAndTitlesItsTable();
    void optimumJoinsTheChartWhenTheExactRunEnds();
    void exactRunPlotsItsBestAndBoundByTime_data();
    void exactRunPlotsItsBestAndBoundByTime();
    void stoppedExactRunPlotsItsBoundBelowTheBest();
    void chartTakesTheKindOfTheLastRun();
    void legendTellsTwoAntRunsApart();
    void zoomedAxesKeepTheirNumbers();
    void tourFileCommentsItsLength();
    void picturesLeaveATableThatChanged_data();
    void picturesLeaveATableThatChanged();
    void steppedRunDrawsItsOwnToursOnly();

private:
    // Optional so that init can replace it per test; tests dereference it only after init has run.
    std::optional<QTemporaryDir> m_dir;
};

void RunFiguresTest::refusalComesBeforeTheFirstLineAndTheQuestion()
{
    // Sixty towns would take more memory than any machine has: refused at once, not asked about.
    TMain main;
    // Sixty towns are past the memory limit, so the refusal comes instead of a question.
    setTowns(main, townNames(60));
    trigger(main, "MmRandomize");
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    // A known line placed in the log lets the last check see that the refused command neither
    // added to the log nor cleared it.
    log->setPlainText(QStringLiteral("earlier report"));
    // Set up before the command so that it is in place when the box opens, and answered with Ok.
    ModalAnswer first(QMessageBox::Ok);
    trigger(main, "MmHeldKarp");
    QVERIFY(first.answered);
    QVERIFY2(first.text.startsWith(QStringLiteral("Динамическому программированию нужно")),
        qPrintable(first.text));
    QCOMPARE(first.icon, QMessageBox::Critical);
    QVERIFY(!main.isSolving());
    // The log still holds only the preset line, so nothing was written before the refusal.
    QCOMPARE(logLines(main), QStringList { QStringLiteral("earlier report") });
}

void RunFiguresTest::questionComesBeforeTheFirstLineAndTheNotice()
{
    TMain main;
    setTowns(main, townNames(18));
    trigger(main, "MmRandomize");
    // Empties one cell, so the run that is started later has an empty cell to report.
    setCells(main, { { "0", "" } });
    // The initial marker differs from an empty list, so a callback that never ran fails the
    // comparison below.
    QStringList logAtTheQuestion { QStringLiteral("<not asked>") };
    // The callback records the log at the moment the question is shown; the No answer must leave
    // the log untouched.
    ModalAnswer question(QMessageBox::No, [&] { logAtTheQuestion = logLines(main); });
    trigger(main, "MmFill");
    QVERIFY(question.answered);
    QCOMPARE(question.objectName, QStringLiteral("longSearchQuestion"));
    QCOMPARE(logAtTheQuestion, QStringList());
    QVERIFY(logLines(main).isEmpty());

    // Started, the run writes its first line and then tells of the empty cell.
    QStringList logAtTheNotice;
    // Optional because the notice's answer is created only inside the start answer's callback,
    // after the question has been answered.
    std::optional<ModalAnswer> notice;
    // The notice's answer waits for the question to be answered, so it cannot take it.
    ModalAnswer start(QMessageBox::Yes,
        [&] { notice.emplace(QMessageBox::Ok, [&] { logAtTheNotice = logLines(main); }); });
    trigger(main, "MmFill");
    QVERIFY(start.answered);
    QTRY_VERIFY(notice && notice->answered);
    QCOMPARE(notice->objectName, QStringLiteral("emptyCellsNotice"));
    QCOMPARE(logAtTheNotice.size(), 1);
    QVERIFY(main.isSolving());
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    // After the stop, the log holds six lines in all.
    QCOMPARE(logLines(main).size(), 6);
}

void RunFiguresTest::questionsStateTheTime_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QString>("shape");
    // The town count is the window's own threshold, so the question must appear at exactly that
    // count.
    QTest::newRow("ant colony")
        << QByteArray("MmMura") << TMain::townsToAskBeforeAntColony()
        << QStringLiteral("^Муравьиный алгоритм для %1 городов .* и займёт около .+\\. Начать\\?$")
               .arg(TMain::townsToAskBeforeAntColony());
    // Twenty-eight towns are enough for dynamic programming to ask, and the expected text names
    // both a memory size in GiB and a time.
    QTest::newRow("dynamic programming") << QByteArray("MmHeldKarp") << 28
                                         << QStringLiteral("^Динамическое программирование для 28 "
                                                           "городов займёт .+ ГиБ памяти и около "
                                                           ".+\\. Начать\\?$");
}

void RunFiguresTest::questionsStateTheTime()
{
    QFETCH(QByteArray, command);
    QFETCH(int, townCount);
    QFETCH(QString, shape);
    TMain main;
    setTowns(main, townNames(townCount));
    trigger(main, "MmRandomize");
    // Answered No so nothing runs and the log stays empty.
    ModalAnswer answer(QMessageBox::No);
    trigger(main, command.constData());
    QVERIFY(answer.answered);
    QVERIFY2(answer.text.contains(QRegularExpression(shape)), qPrintable(answer.text));
    QVERIFY(logLines(main).isEmpty());
}

void RunFiguresTest::statusMovesDuringLongIterations()
{
    // The colony reports only between iterations, and 300 2-opt ants on 400 towns make each a
    // good part of a second.
    UZadacha::AntColonyOptions options;
    // With many 2-opt ants on many towns, iterations are slow, so the status line has time to move
    // between snapshots.
    options.antsPerIteration = 300;
    options.iterationsPerTown = 1;
    options.localSearch = UZadacha::AntLocalSearch::TwoOpt;
    // Saved before the window is made and the run started.
    AntSettings::saveAntOptions(options);
    TMain main;
    setTowns(main, townNames(400));
    main.setRandomSeed(2);
    trigger(main, "MmRandomize");
    // Counts progress snapshots, so a status change can be told apart from one caused by news from
    // the run.
    QSignalSpy snapshots(main.searchRun(), &SearchRun::progressed);
    {
        // On a slow machine the estimate passes a minute and the question comes first.
        const ModalAnswer startAnyway(QMessageBox::Yes);
        trigger(main, "MmMura");
    }
    QVERIFY(main.isSolving());

    // The status line changes with no news from the run: the running time moves by itself.
    qsizetype snapshotsSeen = -1;
    QString statusSeen;
    bool movedAlone = false;
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to ten seconds; each new snapshot resets the baseline and is
    // skipped, so only a change with no new snapshot counts as moving alone.
    while (!movedAlone && waited.elapsed() < 10000) {
        QTest::qWait(20);
        const QString status = statusText(main);
        if (snapshots.count() != snapshotsSeen) {
            snapshotsSeen = snapshots.count();
            statusSeen = status;
            continue;
        }
        movedAlone = status != statusSeen;
    }
    QVERIFY2(movedAlone, qPrintable(statusText(main)));
    trigger(main, "MmStop");
    // Allows up to two minutes for the run to end after the stop.
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 120000);
    // The rate shown in the final status must not be zero.
    QVERIFY2(
        !statusText(main).contains(QStringLiteral(" 0 итераций/с")), qPrintable(statusText(main)));
}

void RunFiguresTest::stoppedExactRunSaysTheLengthIsNotProven()
{
    TMain main;
    setTowns(main, townNames(15));
    main.setRandomSeed(4);
    trigger(main, "MmRandomize");
    {
        // A slow machine may ask first.
        ModalAnswer start(QMessageBox::Yes);
        // Stopped at once, the 15-town exact run cannot have proved its length.
        trigger(main, "MmFill");
    }
    QVERIFY(main.isSolving());
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    QVERIFY2(
        statusText(main).contains(QStringLiteral("(остановлено)")), qPrintable(statusText(main)));
    QVERIFY2(
        statusText(main).contains(QStringLiteral(" не доказана")), qPrintable(statusText(main)));

    // A finished exact run has proved it.
    setTowns(main, townNames(5));
    solve(main, "MmFill");
    QVERIFY2(
        !statusText(main).contains(QStringLiteral("не доказана")), qPrintable(statusText(main)));
}

void RunFiguresTest::publishedTypeWithANoteOpens()
{
    TMain main;
    // The TYPE line carries a note after TSP that must not stop the file from opening. UPPER_ROW
    // for three towns lists d(1,2)=1, d(1,3)=2 and d(2,3)=3, so zero-based cell (1, 2), towns 2
    // and 3, holds 3.
    main.openTableFile(writeFile(*m_dir, QStringLiteral("noted.tsp"),
        "NAME : noted\nTYPE : TSP (M.~Hofmeister)\nDIMENSION : 3\nEDGE_WEIGHT_TYPE : EXPLICIT\n"
        "EDGE_WEIGHT_FORMAT : UPPER_ROW\nEDGE_WEIGHT_SECTION\n1 2\n3\nEOF\n"));
    QCOMPARE(main.distanceTable()->townCount(), 3);
    QCOMPARE(main.distanceTable()->cellText(1, 2), QStringLiteral("3"));
}

void RunFiguresTest::geoMapHasNorthUp()
{
    // A lies north of B, B east of A, C between them.
    TMain main;
    // GEO rows give latitude then longitude: town 1 is at 40 N 10 E, town 2 at 30 N 30 E and town
    // 3 at 35 N 20 E, between them.
    main.openTableFile(writeFile(*m_dir, QStringLiteral("geo.tsp"),
        "NAME : geo\nTYPE : TSP\nDIMENSION : 3\nEDGE_WEIGHT_TYPE : GEO\nNODE_COORD_SECTION\n"
        "1 40.00 10.00\n2 30.00 30.00\n3 35.00 20.00\nEOF\n"));
    QCOMPARE(main.distanceTable()->townCount(), 3);
    const QList<QPointF> centre = townCentres(*main.pictures()->routeView());
    // Index 0 is the unused slot plus three towns.
    QCOMPARE(centre.size(), 4);
    QVERIFY(centre[2].x() > centre[1].x()); // east to the right
    // Scene y grows downward, so the more northern town 1 must have the smaller y.
    QVERIFY(centre[1].y() < centre[2].y()); // north at the top
    QVERIFY(centre[3].x() > centre[1].x() && centre[3].x() < centre[2].x());
}

void RunFiguresTest::chartHoldsOneTable()
{
    TMain main;
    setTowns(main, townNames(5));
    main.setRandomSeed(6);
    trigger(main, "MmRandomize");
    solve(main, "MmMura");
    solve(main, "MmMura");
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    // Two ant runs on the same table leave two best-so-far curves side by side.
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 2);

    // A changed cell is another table: its runs start a new set.
    setCells(main, { { "0", "99" } });
    solve(main, "MmMura");
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 1);

    // An opened file drops the curves at once.
    ModalAnswer discard(QMessageBox::No);
    main.openTableFile(writeFile(*m_dir, QStringLiteral("two.csv"), ";D;E\nD;0;7\nE;7;0\n"));
    QVERIFY(discard.answered);
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 0);
}

void RunFiguresTest::chartNamesItsRunsAndTitlesItsTable()
{
    UZadacha::AntColonyOptions options;
    // The Max-Min rule is saved so the curve's name must carry "(MMAS)".
    options.rule = UZadacha::AntDepositRule::MaxMin;
    AntSettings::saveAntOptions(options);
    TMain main;
    // The cycle A, B, C, D, A costs 1 per edge and every other edge costs 9, so the shortest tour
    // is 4, as the expected title says.
    main.openTableFile(writeFile(*m_dir, QStringLiteral("four.csv"),
        ";A;B;C;D\nA;0;1;9;9\nB;9;0;1;9\nC;9;9;0;1\nD;1;9;9;0\n"));
    solve(main, "MmMura");
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    const QList<QLineSeries*> best = seriesNamed(chart, QStringLiteral("bestSoFar"));
    const QList<QLineSeries*> iteration = seriesNamed(chart, QStringLiteral("iterationBest"));
    QCOMPARE(best.size(), 1);
    QCOMPARE(iteration.size(), 1);
    QVERIFY2(best[0]->name().contains(QStringLiteral("Муравьиный алгоритм (MMAS)")),
        qPrintable(best[0]->name()));
    // The best-so-far and iteration-best curves must lie at least 90 degrees of hue apart so that
    // they can be told apart.
    QVERIFY2(hueDistance(best[0]->pen().color(), iteration[0]->pen().color()) >= 90,
        qPrintable(best[0]->pen().color().name() + u' ' + iteration[0]->pen().color().name()));
    QCOMPARE(
        chart.chart()->title(), QStringLiteral("four.csv · Муравьиный алгоритм (MMAS) · длина 4"));
}

void RunFiguresTest::optimumJoinsTheChartWhenTheExactRunEnds()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(9);
    trigger(main, "MmRandomize");
    solve(main, "MmMura");
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    // An ant run alone adds no optimum line.
    QCOMPARE(seriesNamed(chart, QStringLiteral("optimum")).size(), 0);
    solve(main, "MmHeldKarp");
    const QList<QLineSeries*> optimum = seriesNamed(chart, QStringLiteral("optimum"));
    QCOMPARE(optimum.size(), 1);
    // The optimum line's height must equal the last word of the eighth log line; value() gives an
    // empty string when there is no such line, so the comparison fails instead of crashing.
    QCOMPARE(QString::number(qRound64(optimum[0]->at(0).y())),
        logLines(main).value(7).section(u' ', -1));
    // The ant colony's curves ran on the same table and stay beside it.
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 1);
}

void RunFiguresTest::exactRunPlotsItsBestAndBoundByTime_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("townCount");
    // A random table is asymmetric and takes the assignment bound, burma14 the 1-tree bound.
    QTest::newRow("random, 13 towns") << QString() << 13;
    QTest::newRow("burma14") << QStringLiteral("MmExample_burma14") << 14;
}

// The best tour falls and the lower bound rises by time, and they meet at the optimum.
void RunFiguresTest::exactRunPlotsItsBestAndBoundByTime()
{
    QFETCH(QString, example);
    QFETCH(int, townCount);
    TMain main;
    if (example.isEmpty()) {
        setTowns(main, townNames(townCount));
        main.setRandomSeed(5);
        trigger(main, "MmRandomize");
    } else {
        // Otherwise the named example command loads the table.
        trigger(main, example.toLatin1().constData());
    }
    QCOMPARE(main.distanceTable()->townCount(), townCount);
    solve(main, "MmBranchBound");
    // The length is the last word of the second log line; toLongLong gives 0 for a missing or
    // unreadable word, which the next check catches.
    const qint64 optimum = logLines(main).value(1).section(u' ', -1).toLongLong();
    QVERIFY(optimum > 0);

    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    QCOMPARE(chart.kind(), ConvergenceChart::Kind::Time);
    QCOMPARE(xAxisTitle(chart), QStringLiteral("время, с"));
    // A time-based exact run draws best and bound curves, not the ant colony's best-so-far curve.
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 0);
    ExactCurves curves;
    findExactCurves(chart, curves);
    // findExactCurves cannot end this test by itself, so a failure inside it is checked here
    // before the curves are used.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(qRound64(curves.lastBest.y()), optimum);
    // A finished run ends with bound and best at the same point, which proves the optimum.
    QCOMPARE(curves.lastBound, curves.lastBest);
    QVERIFY(curves.best->name().contains(QStringLiteral("Метод ветвей и границ")));
    QVERIFY(curves.bound->name() != curves.best->name());
    QVERIFY(curves.best->pointsVisible());
    auto* x = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
    // The time axis must begin at or before zero and reach the best curve's last time.
    QVERIFY(x && x->min() <= 0 && x->max() >= curves.lastBest.x());
}

void RunFiguresTest::stoppedExactRunPlotsItsBoundBelowTheBest()
{
    // Far more towns than the search can prove at once, stopped when its first bound comes.
    TMain main;
    setTowns(main, townNames(300));
    main.setRandomSeed(8);
    trigger(main, "MmRandomize");
    // Stops the run at the first snapshot that carries a lower bound; the isSolving check keeps
    // later snapshots from triggering the stop again. With main as context, the connection ends
    // when main is destroyed.
    connect(main.searchRun(), &SearchRun::progressed, &main, [&main](const RunSnapshot& snapshot) {
        if (snapshot.lowerBound && main.isSolving())
            trigger(main, "MmStop");
    });
    trigger(main, "MmBranchBound");
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 60000);
    QVERIFY2(
        statusText(main).contains(QStringLiteral("(остановлено)")), qPrintable(statusText(main)));

    ExactCurves curves;
    findExactCurves(*main.pictures()->convergenceChart(), curves);
    if (QTest::currentTestFailed())
        return;
    // The bound of a stopped run may stay below the best tour, but never above it.
    QVERIFY(curves.lastBound.y() <= curves.lastBest.y());
    // The best curve's last height must match the length reported in the log's second line.
    QCOMPARE(
        QString::number(qRound64(curves.lastBest.y())), logLines(main).value(1).section(u' ', -1));
}

// One chart, one kind of x axis: a run of the other kind takes the chart over.
void RunFiguresTest::chartTakesTheKindOfTheLastRun()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(11);
    trigger(main, "MmRandomize");
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    solve(main, "MmMura");
    // The ant run's iteration-based curve is the only one before the exact runs.
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 1);

    solve(main, "MmBranchBound");
    // Two branch-and-bound runs replace the iteration curves with their own time curves, one best
    // and one bound each.
    solve(main, "MmBranchBound");
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 0);
    QCOMPARE(seriesNamed(chart, QStringLiteral("best")).size(), 2);
    QCOMPARE(seriesNamed(chart, QStringLiteral("bound")).size(), 2);
    QCOMPARE(xAxisTitle(chart), QStringLiteral("время, с"));
    // Dynamic programming proves its bound only at the end: its optimum joins as a line.
    solve(main, "MmHeldKarp");
    // The dynamic programming run adds no best curve, only the optimum line.
    QCOMPARE(seriesNamed(chart, QStringLiteral("best")).size(), 2);
    QCOMPARE(seriesNamed(chart, QStringLiteral("optimum")).size(), 1);

    // An iteration-based run takes the chart back, dropping the time curves while the optimum line
    // stays.
    solve(main, "MmMura");
    QCOMPARE(seriesNamed(chart, QStringLiteral("best")).size(), 0);
    QCOMPARE(seriesNamed(chart, QStringLiteral("bound")).size(), 0);
    QCOMPARE(seriesNamed(chart, QStringLiteral("bestSoFar")).size(), 1);
    QCOMPARE(xAxisTitle(chart), QStringLiteral("Итерация"));
    QCOMPARE(seriesNamed(chart, QStringLiteral("optimum")).size(), 1);
}

void RunFiguresTest::zoomedAxesKeepTheirNumbers()
{
    // A chart shown on its own, without a window or run, to test the axes alone.
    ConvergenceChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.startRun(QStringLiteral("14:03:27"));
    // The two point lists are handed to the chart as a single run.
    chart.setRunPoints(
        { QPointF(0, 100000), QPointF(5000, 20000) }, { QPointF(0, 100000), QPointF(5000, 25000) });
    const QRectF plot = chart.chart()->plotArea();
    // Zooms into a rectangle one fortieth of the plot's size at its centre, so each axis spans a
    // small part of its range.
    chart.chart()->zoomIn(QRectF(plot.center(), plot.size() / 40));
    QVERIFY(chart.chart()->isZoomed());
    for (QAbstractAxis* shown : chart.chart()->axes()) {
        auto* axis = qobject_cast<QValueAxis*>(shown);
        QVERIFY(axis);
        // Ticks shown are range over interval: an x range of about 125 after the zoom needs an
        // interval between about 6 and 62 to give 2 to 20 ticks.
        const qreal ticksShown = (axis->max() - axis->min()) / axis->tickInterval();
        QVERIFY2(ticksShown >= 2 && ticksShown <= 20,
            qPrintable(QStringLiteral("%1 … %2 by %3")
                           .arg(axis->min())
                           .arg(axis->max())
                           .arg(axis->tickInterval())));
    }
    // Unzoomed, the axes must still show no more than 20 ticks.
    chart.resetZoom();
    for (QAbstractAxis* shown : chart.chart()->axes()) {
        auto* axis = qobject_cast<QValueAxis*>(shown);
        QVERIFY((axis->max() - axis->min()) / axis->tickInterval() <= 20);
    }
}

void RunFiguresTest::tourFileCommentsItsLength()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(10);
    trigger(main, "MmRandomize");
    solve(main, "MmFill");
    // The tour length is the last word of the log's second line.
    const QString length = logLines(main).value(1).section(u' ', -1);
    const QString path = m_dir->filePath(QStringLiteral("best.tour"));
    // Queues the path for the next file dialog, so saving needs no user input.
    FileDialogs::instance().setNextFileName(path);
    trigger(main, "MmSaveTour");
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The saved file must have a COMMENT line giving that same length.
    QVERIFY2(bytes.contains("\nCOMMENT : Length " + length.toLatin1() + '\n'), bytes.constData());
}

void RunFiguresTest::picturesLeaveATableThatChanged_data()
{
    QTest::addColumn<QString>("change");
    // Each row changes the table a different way after a run has been drawn.
    QTest::newRow("a fill") << QStringLiteral("fill");
    QTest::newRow("the town list") << QStringLiteral("towns");
    QTest::newRow("another file") << QStringLiteral("file");
}

// The route, its length, the chart's title and the last step's sentence belong to the table they
// were drawn for: when it changes they go, and the chart no longer names the file.
void RunFiguresTest::picturesLeaveATableThatChanged()
{
    QFETCH(QString, change);
    TMain main;
    main.setRandomSeed(3);
    main.openTableFile(writeFile(*m_dir, QStringLiteral("four.csv"),
        ";A;B;C;D\nA;0;1;9;9\nB;9;0;1;9\nC;9;9;0;1\nD;1;9;9;0\n"));
    RouteView& route = *main.pictures()->routeView();
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    FIND_CHILD(stepText, QLabel, &route, "stepText");
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(pause, QAction, &main, "MmPause");
    // A finished exact run leaves the route, its length and the chart's title.
    solve(main, "MmBranchBound");
    // The nearest-neighbour run is watched step by step so that the step sentence is shown.
    stepMode->setChecked(true);
    trigger(main, "MmNearest");
    QTRY_VERIFY(main.searchRun()->isPaused());
    // The run must be over before the table is changed.
    pause->trigger();
    QTRY_VERIFY(!main.isSolving());
    // Step mode is turned off so the run after the change finishes unwatched.
    stepMode->setChecked(false);
    // The four-town table's shortest tour is 4.
    QCOMPARE(route.windowTitle(), QStringLiteral("Маршрут — длина 4"));
    QVERIFY(!itemsOf<ArrowItem>(route.scene()).isEmpty());
    QVERIFY2(chart.chart()->title().startsWith(QStringLiteral("four.csv · ")),
        qPrintable(chart.chart()->title()));
    QVERIFY(!stepText->text().isEmpty());

    // Answers the window's question with No for the changes that ask one.
    ModalAnswer discard(QMessageBox::No);
    if (change == u"fill")
        trigger(main, "MmRandomize");
    else if (change == u"towns")
        setTowns(main, { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    else
        main.openTableFile(writeFile(*m_dir, QStringLiteral("other.csv"),
            ";D;E;F;G\nD;0;1;9;9\nE;9;0;1;9\nF;9;9;0;1\nG;1;9;9;0\n"));
    QCOMPARE(route.windowTitle(), QStringLiteral("Маршрут"));
    QVERIFY(itemsOf<ArrowItem>(route.scene()).isEmpty());
    QCOMPARE(chart.chart()->title(), QString());
    QCOMPARE(stepText->text(), QString());
    // With the route gone there is no tour left to save.
    QVERIFY(!isEnabled(&main, "MmSaveTour"));

    // The next run on a changed table is titled by its towns, not by the file it came from.
    solve(main, "MmBranchBound");
    const QString title = chart.chart()->title();
    // A changed file titles the chart by its own name; other changes fall back to the town count.
    if (change == u"file")
        QVERIFY2(title.startsWith(QStringLiteral("other.csv · ")), qPrintable(title));
    else
        QVERIFY2(title.startsWith(QStringLiteral("Городов: ")), qPrintable(title));
}

// A run watched step by step draws its own steps and tours, never the last run's route.
void RunFiguresTest::steppedRunDrawsItsOwnToursOnly()
{
    TMain main;
    // Berlin52 has 52 towns, read from the test data directory.
    main.openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/berlin52.tsp"));
    RouteView& route = *main.pictures()->routeView();
    // A finished 2-opt run leaves a route with its length in the title.
    solve(main, "MmTwoOpt");
    QVERIFY(route.windowTitle().startsWith(QStringLiteral("Маршрут — длина ")));
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, &route, "stepText");
    stepMode->setChecked(true);
    trigger(main, "MmNearest");
    QTRY_VERIFY(!stepText->text().isEmpty());
    step->trigger();
    // After one step the sentence counts 51 steps in all, one fewer than the 52 towns.
    QTRY_VERIFY2(
        stepText->text().startsWith(QStringLiteral("шаг 2 из 51")), qPrintable(stepText->text()));
    // While stepping, the previous run's route and length are not shown, and only the run's own
    // step edges are drawn.
    QCOMPARE(route.windowTitle(), QStringLiteral("Маршрут"));
    QVERIFY(itemsOf<ArrowItem>(route.scene()).isEmpty());
    QVERIFY(!itemsOf<StepEdgeItem>(route.scene()).isEmpty());
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
}

// Two ant runs started in the same second on one table: the legend gives each its method and
// settings whole, and the axis ends at the longer run's last iteration.
void RunFiguresTest::legendTellsTwoAntRunsApart()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(4);
    trigger(main, "MmRandomize");
    // With 6 towns, 3 and 5 iterations per town give runs of 18 and 30 iterations.
    UZadacha::AntColonyOptions firstOptions = UZadacha::MaxMinTwoOptOptions();
    firstOptions.iterationsPerTown = 3;
    UZadacha::AntColonyOptions secondOptions = firstOptions;
    // A different rho makes the two titles differ, which the legend must show.
    secondOptions.rho = 0.5;
    secondOptions.iterationsPerTown = 5;
    const SearchSettings first { SearchMethod::AntColony,
        SearchMethods::antColonyValues(firstOptions), {} };
    const SearchSettings second { SearchMethod::AntColony,
        SearchMethods::antColonyValues(secondOptions), {} };
    for (const UZadacha::AntColonyOptions& options : { firstOptions, secondOptions }) {
        AntSettings::saveAntOptions(options);
        solve(main, "MmMura");
    }
    ConvergenceChart& chart = *main.pictures()->convergenceChart();
    // Legend entries are split on HTML line breaks, one per run.
    const QStringList entries = chart.legendText().split(QStringLiteral("<br>"));
    QCOMPARE(entries.size(), 2);
    // Titles are compared HTML-escaped, as they appear in the legend.
    QVERIFY2(entries[0].contains(SearchMethods::title(first).trimmed().toHtmlEscaped()),
        qPrintable(entries[0]));
    QVERIFY2(entries[1].contains(SearchMethods::title(second).trimmed().toHtmlEscaped()),
        qPrintable(entries[1]));
    QVERIFY(SearchMethods::title(first) != SearchMethods::title(second));
    // No entry may be cut short with an ellipsis.
    QVERIFY(!chart.legendText().contains(QChar(0x2026)));
    const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    // The axis ends at the longer run's 30 iterations.
    QCOMPARE(static_cast<QValueAxis*>(axes[0])->max(), 30.0);
}

// Creates the application and runs every private slot in turn.
QTEST_MAIN(RunFiguresTest)

#include "RunFiguresTest.moc"
