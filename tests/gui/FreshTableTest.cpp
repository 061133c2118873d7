/*
 * Exercises what happens to the main window's pictures, status line, report, chart legend,
 * geometry and grid columns as tables change and runs go. Most tests build a TMain, fill or open a
 * table, start a method through its action name and inspect named child widgets. The last test
 * works on a bare RouteView. Stepped runs go through stepAndStop, which returns with the run still
 * going, so each caller triggers MmStop and waits for isSolving to turn false. init removes the
 * "run" settings group before every test, so run options saved by one test do not reach the next.
 */
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/ReportDocument.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/ReducedMatrixView.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/pictures/SearchTreeView.h"

#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTest>

// What a new user meets in the main window: nothing of the old table stays once another comes,
// a stepped run's status line gives no speed, the report says what its pictures are of, the
// window fills the screen, and a number wider than its column widens it.
class FreshTableTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void anotherTableClearsTheStepsPictures();
    void steppedRunSaysItsStepAndCountsOnly();
    void reportNamesTheTableTheMethodAndTheLength();
    void annealingsTemperatureIsInTheLegend();
    void theWindowFillsTheScreenWithoutAWindowManager();
    void aWideNumberWidensItsColumn();
    void theRouteOfALargeTableLiesOverItsTowns();

private:
    // Steps `steps` times in step mode, then stops the run.
    static void stepAndStop(TMain& main, const char* actionName, int steps);
};

namespace {
// Paths point into the tsplib folder of the test data directory set at build time.
QString dataFile(const QString& name)
{
    return QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/") + name;
}

// Gives a visible placeholder rather than an empty string when the label is missing, so a check
// that the status is empty cannot pass without the label.
QString statusText(TMain& main)
{
    auto* label = findNamed<QLabel>(&main, "statusText");
    return label ? label->text() : QStringLiteral("<no statusText>");
}
} // namespace

// Qt Test calls init before each test function.
void FreshTableTest::init() { QSettings().remove(QStringLiteral("run")); }

void FreshTableTest::stepAndStop(TMain& main, const char* actionName, int steps)
{
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    stepMode->setChecked(true);
    trigger(main, actionName);
    // Waits for the first node's text before any click, so the first click cannot arrive before
    // the run has shown anything.
    QTRY_VERIFY(stepText->text().startsWith(QStringLiteral("узел 1")));
    // The first node counts as step 1, so steps 4 means three clicks on Step. The loop ends early
    // if the run finishes.
    for (int taken = 1; taken < steps && main.isSolving(); ++taken) {
        const QString before = stepText->text();
        step->trigger();
        // Waits for the step text to change, or for the run to end, before the next click, so
        // clicks never outrun the steps they ask for.
        QTRY_VERIFY(stepText->text() != before || !main.isSolving());
    }
}

void FreshTableTest::anotherTableClearsTheStepsPictures()
{
    TMain main;
    setRandomTable(main, 7, 3);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    stepAndStop(main, "MmLittle", 4);
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    FIND_CHILD(matrix, QTableView, &main, "littleMatrix");
    FIND_CHILD(treeView, QGraphicsView, &main, "branchTree");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    // These checks make sure the pictures hold something, so the emptiness checks after the new
    // table mean something.
    QVERIFY(matrix->model()->rowCount() > 0);
    QVERIFY(!itemsOf<QGraphicsRectItem>(treeView->scene()).isEmpty());
    QVERIFY(!statusText(main).isEmpty());

    {
        // The answer covers any message box shown while the table is opened; the braces end it
        // once the file is open.
        ModalAnswer discard(QMessageBox::No);
        main.openTableFile(dataFile(QStringLiteral("burma14.tsp")));
    }
    QCOMPARE(matrix->model()->rowCount(), 0);
    QCOMPARE(matrix->model()->columnCount(), 0);
    QVERIFY(itemsOf<QGraphicsRectItem>(treeView->scene()).isEmpty());
    // The search tree's node count is checked as well as the scene, so the data is cleared and not
    // just the drawing.
    QCOMPARE(main.pictures()->searchTree()->nodeCount(), 0);
    QVERIFY2(stepText->text().isEmpty(), qPrintable(stepText->text()));
    QVERIFY2(statusText(main).isEmpty(), qPrintable(statusText(main)));

    // A fill is another table too.
    stepAndStop(main, "MmBranchBound", 3);
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    QVERIFY(!itemsOf<QGraphicsRectItem>(treeView->scene()).isEmpty());
    setRandomTable(main, 6, 4);
    QVERIFY(itemsOf<QGraphicsRectItem>(treeView->scene()).isEmpty());
    QVERIFY2(stepText->text().isEmpty(), qPrintable(stepText->text()));
}

void FreshTableTest::steppedRunSaysItsStepAndCountsOnly()
{
    TMain main;
    setRandomTable(main, 9, 5);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // After five steps the run is still going; the status is read while it is paused between
    // steps.
    stepAndStop(main, "MmBranchBound", 5);
    QVERIFY(main.isSolving());
    // The status line follows the steps; the timer's next tick says the same.
    QTRY_VERIFY2(
        statusText(main).startsWith(QStringLiteral("Шаг 5")), qPrintable(statusText(main)));
    // Waits more than a second so the status timer can rewrite the line. The checks below show the
    // rewrite keeps the step text and adds no speed, remaining-time or elapsed-time part.
    QTest::qWait(1200);
    const QString status = statusText(main);
    QVERIFY2(status.startsWith(QStringLiteral("Шаг 5")), qPrintable(status));
    QVERIFY2(!status.contains(QStringLiteral("/с")), qPrintable(status));
    QVERIFY2(!status.contains(QStringLiteral("осталось")), qPrintable(status));
    QVERIFY2(!status.contains(QStringLiteral("Прошло")), qPrintable(status));
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
}

void FreshTableTest::reportNamesTheTableTheMethodAndTheLength()
{
    TMain main;
    main.openTableFile(dataFile(QStringLiteral("burma14.tsp")));
    solve(main, "MmHeldKarp");
    auto* log = findNamed<QPlainTextEdit>(&main, "mmo_log");
    QVERIFY(log);
    // The report is built from the log's text and the pictures. The length is expected as 3323
    // grouped with a no-break space.
    const QString html = ReportDocument::lastRun(log->toPlainText(), *main.pictures()).html();
    for (const QString& wanted : { QStringLiteral("Последний прогон"), QStringLiteral("burma14"),
             QStringLiteral("Динамическое программирование"),
             QStringLiteral("3") + QChar(0xA0) + QStringLiteral("323") })
        QVERIFY2(html.contains(wanted), qPrintable(wanted));
}

void FreshTableTest::annealingsTemperatureIsInTheLegend()
{
    TMain main;
    setRandomTable(main, 12, 6);
    solve(main, "MmAnnealing");
    ConvergenceChart* chart = main.pictures()->convergenceChart();
    QVERIFY2(chart->legendText().contains(QStringLiteral("температура")),
        qPrintable(chart->legendText()));
    // Qt's own legend draws nothing: a shown marker is a stray square at the top left.
    for (QLegendMarker* marker : chart->chart()->legend()->markers())
        QVERIFY(!marker->isVisible());
}

void FreshTableTest::theWindowFillsTheScreenWithoutAWindowManager()
{
    // No place kept from an earlier window: it opens maximised.
    QSettings().clear();
    TMain main;
    main.showAsLastClosed();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Retried because maximising can finish after the window is first exposed.
    QTRY_COMPARE(main.frameGeometry().size(), main.screen()->availableGeometry().size());
}

void FreshTableTest::aWideNumberWidensItsColumn()
{
    TMain main;
    setTowns(main, townNames(3));
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    // Taken before any wide entry, so it is the width every column starts with.
    const int designed = grid->columnWidth(0);
    // Only row 0, column 1 holds a number wider than the designed width, so only column 1 may
    // grow.
    setCells(main, { { "0", "1111111", "5" }, { "1", "0", "5" }, { "5", "5", "0" } });
    QVERIFY(
        grid->columnWidth(1) > grid->fontMetrics().horizontalAdvance(QStringLiteral("1111111")));
    QCOMPARE(grid->columnWidth(0), designed);
    QCOMPARE(grid->columnWidth(2), designed);
    // Another table's columns start at the designed width again.
    ModalAnswer discard(QMessageBox::No);
    main.openTableFile(dataFile(QStringLiteral("burma14.tsp")));
    QCOMPARE(grid->columnWidth(1), designed);
}

void FreshTableTest::theRouteOfALargeTableLiesOverItsTowns()
{
    RouteView view;
    QStringList names;
    QList<QPointF> points;
    QList<int> tour;
    // The 6000 towns lie on a grid 80 wide and 75 high, and the tour visits them in numbering
    // order.
    for (int town = 0; town < 6000; ++town) {
        names << QString::number(town + 1);
        points << QPointF(town % 80, town / 80);
        tour << town + 1;
    }
    view.setTowns(names, points);
    view.setRoute(tour, 6000);
    const QList<TownsItem*> towns = itemsOf<TownsItem>(view.findChild<QGraphicsView*>()->scene());
    const QList<RouteLineItem*> routes
        = itemsOf<RouteLineItem>(view.findChild<QGraphicsView*>()->scene());
    // However many towns there are, the scene holds one item for all towns and one for the whole
    // route. The route's higher z value draws it over the towns.
    QCOMPARE(towns.size(), 1);
    QCOMPARE(routes.size(), 1);
    QVERIFY(towns.front()->zValue() < routes.front()->zValue());
}

QTEST_MAIN(FreshTableTest)
#include "FreshTableTest.moc"
