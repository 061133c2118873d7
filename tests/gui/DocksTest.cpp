#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/pictures/PictureDock.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/table/DistanceTableModel.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

// «Маршрут» and «Сходимость» as docks of the main window, the log across its bottom, and the
// hint of an empty table.
class DocksTest : public WindowTestCase {
    Q_OBJECT

public:
    DocksTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void picturesStandBesideTheTableAboveTheLog();
    void picturesFloatCloseAndComeBackFromTheMenu_data();
    void picturesFloatCloseAndComeBackFromTheMenu();
    void theMenuBringsUpATabbedPicture();
    void escInAFloatingPictureStopsARunFirst();
    void placesComeBackInANewWindow_data();
    void placesComeBackInANewWindow();
    void aFirstStartIsMaximizedWithThePicturesSharingTheWidth();
    void startHintUntilTheTableHasTwoTowns_data();
    void startHintUntilTheTableHasTwoTowns();
};

namespace {
constexpr QSize windowSize(1280, 800);

// Where a widget stands in the main window, or on the screen when it floats.
QRect inWindow(const TMain& main, const QWidget* widget)
{
    if (widget->isWindow())
        return widget->geometry();
    return { widget->mapTo(&main, QPoint(0, 0)), widget->size() };
}

PictureDock* dockOf(TMain& main, bool route)
{
    return route ? main.routeDock() : main.convergenceDock();
}

void showAt(TMain& main, QSize size)
{
    main.resize(size);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

// The gauge, the log and its label span the window, in their order from the bottom up.
void checkBottomRows(TMain& main)
{
    FIND_CHILD(lbl, QLabel, &main, "lbl");
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    FIND_CHILD(gauge, QProgressBar, &main, "g1");
    for (QWidget* row :
        { static_cast<QWidget*>(lbl), static_cast<QWidget*>(log), static_cast<QWidget*>(gauge) }) {
        QCOMPARE(inWindow(main, row).left(), 0);
        QCOMPARE(row->width(), main.width());
    }
    QVERIFY(inWindow(main, gauge).top() > inWindow(main, log).bottom());
    QVERIFY(inWindow(main, log).top() > inWindow(main, lbl).bottom());
}
} // namespace

void DocksTest::picturesStandBesideTheTableAboveTheLog()
{
    TMain main;
    showAt(main, windowSize);
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    FIND_CHILD(lbl, QLabel, &main, "lbl");
    PictureDock* route = main.routeDock();
    PictureDock* convergence = main.convergenceDock();
    QCOMPARE(route->objectName(), QStringLiteral("routeDock"));
    QCOMPARE(convergence->objectName(), QStringLiteral("convergenceDock"));
    QCOMPARE(route->widget(), main.pictures()->routeView());
    QCOMPARE(route->widget()->objectName(), QStringLiteral("RouteView"));
    QCOMPARE(convergence->widget()->objectName(), QStringLiteral("ConvergenceChart"));
    QCOMPARE(route->windowTitle(), QStringLiteral("Маршрут"));
    QCOMPARE(convergence->windowTitle(), QStringLiteral("Сходимость"));

    // The table keeps its corner; the pictures stand side by side right of it, above the log.
    QCOMPARE(inWindow(main, main.centralWidget()).topLeft(), QPoint(0, main.menuBar()->height()));
    QCOMPARE(grid->mapTo(main.centralWidget(), QPoint(0, 0)), QPoint(8, 8));
    const QRect routePlace = inWindow(main, route);
    const QRect convergencePlace = inWindow(main, convergence);
    for (PictureDock* dock : { route, convergence }) {
        QVERIFY(dock->isVisible());
        QVERIFY(!dock->isFloating());
        QCOMPARE(main.dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QVERIFY(inWindow(main, dock).left() > inWindow(main, grid).right());
        QVERIFY(inWindow(main, dock).bottom() < inWindow(main, lbl).top());
    }
    QVERIFY(routePlace.right() < convergencePlace.left());
    QCOMPARE(routePlace.top(), convergencePlace.top());
    // Each picture has room to be read: about a third of the window's width.
    QVERIFY2(routePlace.width() > windowSize.width() / 4,
        qPrintable(QString::number(routePlace.width())));
    QVERIFY(convergencePlace.width() > windowSize.width() / 4);
    QVERIFY(routePlace.height() > windowSize.height() / 2);
    checkBottomRows(main);
    if (QTest::currentTestFailed())
        return;

    // The route's length, in its own title, is the dock's title.
    setTowns(main, townNames(4));
    setCells(main,
        { { "0", "1", "2", "3" }, { "1", "0", "4", "5" }, { "2", "4", "0", "6" },
            { "3", "5", "6", "0" } });
    solve(main, "MmFill");
    QCOMPARE(route->windowTitle(), main.pictures()->routeView()->windowTitle());
    QVERIFY2(route->windowTitle().contains(QStringLiteral("длина 14")),
        qPrintable(route->windowTitle()));
}

void DocksTest::picturesFloatCloseAndComeBackFromTheMenu_data()
{
    QTest::addColumn<bool>("route");
    QTest::addColumn<QByteArray>("menuItem");
    QTest::addColumn<QByteArray>("inner");
    QTest::newRow("route") << true << QByteArray("MmShowRoute") << QByteArray("RouteGraphics");
    QTest::newRow("convergence") << false << QByteArray("MmShowConvergence")
                                 << QByteArray("ConvergenceView");
}

void DocksTest::picturesFloatCloseAndComeBackFromTheMenu()
{
    QFETCH(bool, route);
    QFETCH(QByteArray, menuItem);
    QFETCH(QByteArray, inner);
    TMain main;
    showAt(main, windowSize);
    PictureDock* dock = dockOf(main, route);
    FIND_CHILD(picture, QWidget, dock, inner.constData());

    // Beside the table, Esc is the main window's: the picture stays.
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Escape);
    QVERIFY(dock->isVisible());

    // Floated, it is a window of its own, and Esc closes it as it closed the picture's window.
    dock->setFloating(true);
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    QVERIFY(dock->isWindow());
    checkBottomRows(main);
    if (QTest::currentTestFailed())
        return;
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Escape);
    QTRY_VERIFY(!dock->isVisible());

    // The menu item brings it back where it was.
    trigger(main, menuItem.constData());
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(dock->isFloating());

    // Docked again and closed by its title's button, the menu item shows it beside the table.
    dock->setFloating(false);
    dock->close();
    QVERIFY(!dock->isVisible());
    QVERIFY(dockOf(main, !route)->isVisible());
    trigger(main, menuItem.constData());
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(!dock->isFloating());
    QCOMPARE(main.dockWidgetArea(dock), Qt::RightDockWidgetArea);
}

void DocksTest::theMenuBringsUpATabbedPicture()
{
    TMain main;
    showAt(main, windowSize);
    main.tabifyDockWidget(main.routeDock(), main.convergenceDock());
    trigger(main, "MmShowRoute");
    QTRY_VERIFY(main.routeDock()->isVisible());
    QTRY_VERIFY(main.convergenceDock()->visibleRegion().isEmpty());
    trigger(main, "MmShowConvergence");
    QTRY_VERIFY(main.routeDock()->visibleRegion().isEmpty());
    QVERIFY(!main.convergenceDock()->visibleRegion().isEmpty());
}

void DocksTest::escInAFloatingPictureStopsARunFirst()
{
    TMain main;
    showAt(main, windowSize);
    // Fifteen towns, asked nothing before the run, all as far apart: no tour is shorter than
    // another, so the search cuts nothing and cannot end by itself before Esc reaches it (15
    // random towns are searched through in two seconds).
    constexpr int townCount = 15;
    setTowns(main, townNames(townCount));
    QList<QStringList> rows;
    for (int from = 0; from < townCount; ++from) {
        QStringList row;
        for (int to = 0; to < townCount; ++to)
            row << QString::number(from == to ? 0 : 10);
        rows << row;
    }
    setCells(main, rows);
    PictureDock* dock = main.routeDock();
    dock->setFloating(true);
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    {
        ModalAnswer yes(QMessageBox::Yes);
        trigger(main, "MmFill");
    }
    QVERIFY(main.isSolving());
    FIND_CHILD(picture, QWidget, dock, "RouteGraphics");
    picture->setFocus();

    // The floating picture is the main window's: its Esc is «Остановить» while a run goes on.
    QTest::keyClick(picture, Qt::Key_Escape);
    // A search beside other busy ones may take seconds to reach its next check of the stop.
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 60000);
    QVERIFY2(logLines(main).value(3).contains(QStringLiteral("Остановлено")),
        qPrintable(logLines(main).join(u'\n')));
    QVERIFY(dock->isVisible());
    QTest::keyClick(picture, Qt::Key_Escape);
    QTRY_VERIFY(!dock->isVisible());
}

namespace {
enum class Change { RouteClosed, ConvergenceFloated, RouteNarrowed, ConvergenceOnTheLeft };
} // namespace
Q_DECLARE_METATYPE(Change)

void DocksTest::placesComeBackInANewWindow_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("route closed") << Change::RouteClosed;
    QTest::newRow("convergence floated") << Change::ConvergenceFloated;
    QTest::newRow("route narrowed") << Change::RouteNarrowed;
    QTest::newRow("convergence on the left") << Change::ConvergenceOnTheLeft;
}

void DocksTest::placesComeBackInANewWindow()
{
    QFETCH(Change, change);
    const QSize size(1100, 700);
    QRect routePlace;
    QRect convergencePlace;
    {
        TMain first;
        showAt(first, size);
        switch (change) {
        case Change::RouteClosed:
            first.routeDock()->close();
            break;
        case Change::ConvergenceFloated:
            first.convergenceDock()->setFloating(true);
            first.convergenceDock()->setGeometry(300, 200, 500, 400);
            break;
        case Change::RouteNarrowed:
            first.resizeDocks({ first.routeDock() }, { 250 }, Qt::Horizontal);
            break;
        case Change::ConvergenceOnTheLeft:
            first.addDockWidget(Qt::LeftDockWidgetArea, first.convergenceDock());
            break;
        }
        QTest::qWait(0);
        routePlace = inWindow(first, first.routeDock());
        convergencePlace = inWindow(first, first.convergenceDock());
        QVERIFY(first.close());
    }

    TMain second;
    second.showAsLastClosed();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QVERIFY(!second.isMaximized());
    QCOMPARE(second.size(), size);
    QCOMPARE(second.routeDock()->isVisible(), change != Change::RouteClosed);
    QCOMPARE(second.convergenceDock()->isFloating(), change == Change::ConvergenceFloated);
    if (change != Change::RouteClosed)
        QTRY_COMPARE(inWindow(second, second.routeDock()), routePlace);
    QTRY_COMPARE(inWindow(second, second.convergenceDock()), convergencePlace);
    if (change == Change::ConvergenceOnTheLeft)
        QCOMPARE(second.dockWidgetArea(second.convergenceDock()), Qt::LeftDockWidgetArea);
    checkBottomRows(second);
    if (QTest::currentTestFailed() || change != Change::RouteClosed)
        return;
    // A picture closed at the last close comes back beside the table.
    trigger(second, "MmShowRoute");
    QTRY_VERIFY(second.routeDock()->isVisible());
    QCOMPARE(second.dockWidgetArea(second.routeDock()), Qt::RightDockWidgetArea);
}

void DocksTest::aFirstStartIsMaximizedWithThePicturesSharingTheWidth()
{
    TMain main;
    main.showAsLastClosed();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(main.isMaximized());
    for (PictureDock* dock : { main.routeDock(), main.convergenceDock() })
        QTRY_VERIFY2(dock->width() > main.width() / 4,
            qPrintable(QStringLiteral("%1 of %2").arg(dock->width()).arg(main.width())));
    checkBottomRows(main);
}

void DocksTest::startHintUntilTheTableHasTwoTowns_data()
{
    QTest::addColumn<int>("pictures"); // 0 beside the table, 1 closed, 2 floating
    QTest::addColumn<bool>("byFile");
    QTest::newRow("pictures beside, town list") << 0 << false;
    QTest::newRow("pictures closed, opened file") << 1 << true;
    QTest::newRow("pictures floating, town list") << 2 << false;
}

void DocksTest::startHintUntilTheTableHasTwoTowns()
{
    QFETCH(int, pictures);
    QFETCH(bool, byFile);
    TMain main;
    showAt(main, windowSize);
    for (PictureDock* dock : { main.routeDock(), main.convergenceDock() }) {
        if (pictures == 1)
            dock->close();
        else if (pictures == 2)
            dock->setFloating(true);
    }
    FIND_CHILD(hint, QLabel, &main, "startHint");
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    QTRY_VERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("«Примеры»")));
    // Whole, in the table's area, clear of the table and of any picture beside it.
    const QRect place = inWindow(main, hint);
    QVERIFY(inWindow(main, main.centralWidget()).contains(place));
    QVERIFY(!place.intersects(inWindow(main, grid)));
    QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
    for (PictureDock* dock : { main.routeDock(), main.convergenceDock() })
        if (dock->isVisible() && !dock->isFloating())
            QVERIFY(!place.intersects(inWindow(main, dock)));

    if (byFile)
        main.openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/berlin52.tsp"));
    else
        setTowns(main, townNames(2));
    QCOMPARE(main.distanceTable()->townCount(), byFile ? 52 : 2);
    QVERIFY(!hint->isVisible());
    // Down to one town, there is again nothing to solve.
    setTowns(main, townNames(1));
    QVERIFY(hint->isVisible());
}

QTEST_MAIN(DocksTest)
#include "DocksTest.moc"
