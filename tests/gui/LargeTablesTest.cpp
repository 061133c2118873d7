#include "TestFiles.h"
#include "UiTestSupport.h"

#include "app/texts/NumberText.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/map/MapTownsItem.h"
#include "gui/map/TownMap.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/SolverAdapters.h"
#include "gui/table/TableEdits.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// An EUC_2D file of `townCount` towns spread at random over a square.
QByteArray euclideanFile(int townCount)
{
    QRandomGenerator random(20240501);
    QByteArray text = "NAME : big\nTYPE : TSP\nDIMENSION : " + QByteArray::number(townCount)
        + "\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
    for (int town = 1; town <= townCount; ++town)
        text += QByteArray::number(town) + ' '
            + QByteArray::number(random.bounded(100000.0), 'f', 2) + ' '
            + QByteArray::number(random.bounded(100000.0), 'f', 2) + '\n';
    return text + "EOF\n";
}

// Paints a graphics view's viewport into an image, as the screen would get it.
void paint(QWidget* viewport)
{
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&image);
}

} // namespace

// Tables far past what a cell of text each could hold: files of thousands of towns open in the
// window, a search reads what the grid shows, the methods that cannot take them say so first,
// and the route picture draws them.
class LargeTablesTest : public WindowTestCase {
    Q_OBJECT

public:
    // Settings of their own: a step mode left on elsewhere would make a run wait at each town.
    LargeTablesTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void init()
    {
        WindowTestCase::init();
        m_dir.emplace();
    }

    void aFileOfThousandsOfTownsOpens();
    void methodsPastTheirReachSaySoFirst_data();
    void methodsPastTheirReachSaySoFirst();
    void routePictureOfManyTownsHasNoNames();
    void theLargestCoordinateTableOpensAndScrolls();
    void cellsPastTheExplicitLimitAreNotWritten();
    void aLargeMapIsOneItemThatPicksItsTowns();

private:
    std::optional<QTemporaryDir> m_dir;
};

void LargeTablesTest::aFileOfThousandsOfTownsOpens()
{
    constexpr int townCount = 3000;
    TMain main;
    main.openTableFile(writeFile(*m_dir, QStringLiteral("big.tsp"), euclideanFile(townCount)));
    const DistanceTableModel& table = *main.distanceTable();
    QCOMPARE(table.rowCount(), townCount);
    QCOMPARE(table.columnCount(), townCount);
    QCOMPARE(table.cells().keptTextCount(), std::size_t { 0 });
    // Rows of one height, so a scroll to any row costs no measuring.
    FIND_CHILD(grid, DistanceGridView, &main, "SG4view");
    QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    // What a search reads is what the grid shows, cell for cell.
    const GridReader reader(table);
    const UZadacha::TDynamicMasNN distances = UZadacha::ReadDistanceMatrix(reader);
    QCOMPARE(distances.townCount(), townCount);
    for (int from = 0; from < townCount; from += 7)
        for (int to = 0; to < townCount; ++to)
            QCOMPARE(QString::number(distances.at(from, to)),
                table.data(table.index(from, to)).toString());

    // A run on it ends with its report.
    solve(main, "MmNearest");
    QCOMPARE(logLines(main).size(), 6);
}

void LargeTablesTest::methodsPastTheirReachSaySoFirst_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    // '_' stands for the Russian digit group separator.
    const QString group = QLocale(QLocale::Russian).groupSeparator();
    QTest::newRow("exhaustive search asks, with the tour count as a power of ten")
        << QByteArray("MmFill") << QMessageBox::Question
        << QStringLiteral("^Полный перебор для 20000 городов проверит 19_999! ≈ 10\\^77_332 "
                          "маршрутов и займёт больше миллиарда лет\\. Начать\\?$")
               .replace(u'_', group);
    QTest::newRow("ant colony asks, with its estimate")
        << QByteArray("MmMura") << QMessageBox::Question
        << QStringLiteral("^Муравьиный алгоритм для 20000 городов выполнит 2_000_000 итераций "
                          "по 20_000 муравьёв и займёт около .+ лет\\. Начать\\?$")
               .replace(u'_', group);
    QTest::newRow("dynamic programming refuses")
        << QByteArray("MmHeldKarp") << QMessageBox::Critical
        << QStringLiteral("^Динамическому программированию нужно больше 16 ЭиБ памяти");
}

void LargeTablesTest::methodsPastTheirReachSaySoFirst()
{
    QFETCH(QByteArray, command);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    const QString path
        = writeFile(*m_dir, QStringLiteral("largest.tsp"), euclideanFile(UZadacha::maxTableTowns));
    TMain main;
    main.openTableFile(path);
    QCOMPARE(main.distanceTable()->townCount(), UZadacha::maxTableTowns);

    ModalAnswer answer(QMessageBox::No);
    trigger(main, command.constData());
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, icon);
    QVERIFY2(answer.text.contains(QRegularExpression(text)), qPrintable(answer.text));
    QVERIFY(!main.isSolving());
    QVERIFY(logLines(main).isEmpty());
}

void LargeTablesTest::routePictureOfManyTownsHasNoNames()
{
    constexpr int townCount = 5000;
    QStringList names;
    QList<QPointF> coordinates;
    QList<int> tour;
    QRandomGenerator random(7);
    for (int town = 1; town <= townCount; ++town) {
        names << QStringLiteral("Город%1").arg(town);
        coordinates << QPointF(random.bounded(1000.0), random.bounded(1000.0));
        tour << town;
    }
    RouteView view;
    view.resize(640, 480);
    view.show();
    view.setTowns(names, coordinates);
    view.setRoute(tour, 12345);
    // One item for the towns and one line for the route, not an item for each.
    QCOMPARE(itemsOf<TownItem>(view.scene()).size(), 0);
    QCOMPARE(itemsOf<ArrowItem>(view.scene()).size(), 0);
    const QList<TownsItem*> towns = itemsOf<TownsItem>(view.scene());
    QCOMPARE(towns.size(), 1);
    QCOMPARE(towns.front()->townCount(), townCount);
    const QList<RouteLineItem*> routes = itemsOf<RouteLineItem>(view.scene());
    QCOMPARE(routes.size(), 1);
    QCOMPARE(routes.front()->towns().size(), townCount + 1);
    QVERIFY(view.windowTitle().contains(QStringLiteral("12")));

    const auto paintView = [&view] {
        FIND_CHILD(graphics, QWidget, &view, "RouteGraphics");
        QImage image(graphics->size(), QImage::Format_ARGB32_Premultiplied);
        graphics->render(&image);
    };
    paintView();
    QVERIFY(!towns.front()->drewLabels());
    // Zoomed in far enough, the towns in view get their names.
    view.scaleView(32);
    paintView();
    QVERIFY(towns.front()->drewLabels());
}

void LargeTablesTest::theLargestCoordinateTableOpensAndScrolls()
{
    constexpr int townCount = UZadacha::maxCoordinateTowns;
    const QString path = writeFile(*m_dir, QStringLiteral("huge.tsp"), euclideanFile(townCount));
    TMain main;
    main.resize(900, 600);
    main.show();
    main.openTableFile(path);
    const DistanceTableModel& table = *main.distanceTable();
    QCOMPARE(table.townCount(), townCount);
    // Only the points are kept: each cell is computed as the grid draws it.
    QVERIFY(table.cells().isComputed());

    FIND_CHILD(grid, DistanceGridView, &main, "SG4view");
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    paint(grid->viewport());
    const QModelIndex corner
        = grid->indexAt(QPoint(grid->viewport()->width() - 3, grid->viewport()->height() - 3));
    QCOMPARE(corner.row(), townCount - 1);
    QCOMPARE(corner.column(), townCount - 1);
    const QModelIndex shown = table.index(townCount - 1, townCount - 2);
    const auto& points = table.coordinates();
    QCOMPARE(table.data(shown).toString(),
        QString::number(std::llround(UZadacha::CoordinateDistance(
            UZadacha::EdgeWeightType::Euc2d, points[townCount - 1], points[townCount - 2]))));

    // Both pictures draw the towns as one item.
    const RouteView* route = main.findChild<RouteView*>();
    QVERIFY(route);
    QCOMPARE(route->scene()->items().size(), 1);
    QCOMPARE(itemsOf<TownsItem>(route->scene()).front()->townCount(), townCount);
    trigger(main, "MmTownMap");
    TownMap& map = *main.townMap();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QCOMPARE(map.scene()->items().size(), 1);
    const QList<MapTownsItem*> towns = itemsOf<MapTownsItem>(map.scene());
    QCOMPARE(towns.size(), 1);
    QCOMPARE(towns.front()->townCount(), townCount);
    paint(map.view()->viewport());
    QVERIFY(!towns.front()->drewLabels());

    // The town list gets its names when it is shown, not as the file opens.
    QCOMPARE(main.addTowns()->townNames().size(), townCount);
    trigger(main, "MmAddTowns");
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    QCOMPARE(memo->blockCount(), townCount);
    QCOMPARE(memo->document()->lastBlock().text(), QString::number(townCount));
}

void LargeTablesTest::cellsPastTheExplicitLimitAreNotWritten()
{
    constexpr int townCount = UZadacha::maxTableTowns + 1;
    TMain main;
    main.show();
    main.openTableFile(writeFile(*m_dir, QStringLiteral("past.tsp"), euclideanFile(townCount)));
    const DistanceTableModel& table = *main.distanceTable();
    QCOMPARE(table.townCount(), townCount);
    const QString refusal = QStringLiteral("Таблицу больше %1 городов нельзя править: "
                                           "расстояния считаются по координатам.")
                                .arg(NumberText::grouped(quint64 { UZadacha::maxTableTowns }));
    FIND_CHILD(grid, DistanceGridView, &main, "SG4view");
    FIND_CHILD(status, QLabel, &main, "statusText");
    const TableEdits* edits = main.findChild<TableEdits*>();
    QVERIFY(edits);
    grid->setCurrentIndex(table.index(1, 2));
    const QString before = table.cellText(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));

    const QList<std::pair<const char*, std::function<void()>>> commands {
        { "typing", [&] { QTest::keyClick(grid, '7'); } },
        { "F2", [&] { QTest::keyClick(grid, Qt::Key_F2); } },
        { "paste", [&] { QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier); } },
        { "Delete", [&] { QTest::keyClick(grid, Qt::Key_Delete); } },
        { "random fill",
            [&] {
                // Refused before its question: nothing is asked.
                ModalAnswer answer(QMessageBox::Yes);
                trigger(main, "MmRandomize");
                QVERIFY(!answer.answered);
            } },
    };
    for (const auto& [name, command] : commands) {
        status->clear();
        command();
        QVERIFY2(status->text() == refusal, name);
        QVERIFY2(!grid->indexWidget(grid->currentIndex()), name);
        QVERIFY2(table.cells().isComputed(), name);
        QCOMPARE(table.cellText(1, 2), before);
        QCOMPARE(edits->stack()->count(), 0);
    }

    // The whole grid is too much text for the clipboard, and is not copied.
    grid->selectAll();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(status->text().startsWith(QStringLiteral("Скопировать можно не больше")),
        qPrintable(status->text()));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));

    // Nor is it written cell by cell as CSV; TSPLIB keeps its coordinates.
    const QString csv = m_dir->filePath(QStringLiteral("past.csv"));
    FileDialogs::instance().setNextFileName(csv);
    {
        ModalAnswer answer(QMessageBox::Ok);
        trigger(main, "MmSaveTable");
        QVERIFY(answer.answered);
        QCOMPARE(answer.text,
            QStringLiteral("Таблицу нельзя сохранить в формате CSV: слишком много городов: "
                           "20001. Можно задать не больше 20000"));
    }
    QVERIFY(!QFile::exists(csv));

    // A run reads it all the same.
    solve(main, "MmNearest");
    QCOMPARE(logLines(main).size(), 6);
}

void LargeTablesTest::aLargeMapIsOneItemThatPicksItsTowns()
{
    constexpr int townCount = 5000;
    TMain main;
    main.setRandomSeed(5);
    trigger(main, "MmTownMap");
    TownMap& map = *main.townMap();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    map.placeRandomTowns(townCount);
    const DistanceTableModel& table = *main.distanceTable();
    QCOMPARE(table.townCount(), townCount);
    // Rebuilt after each step: the item of the moment.
    const auto towns = [&map]() -> MapTownsItem* {
        const QList<QGraphicsItem*> items = map.scene()->items();
        return items.size() == 1 ? qgraphicsitem_cast<MapTownsItem*>(items.front()) : nullptr;
    };
    QVERIFY(towns());
    QCOMPARE(towns()->townCount(), townCount);
    QWidget* viewport = map.view()->viewport();

    // A town alone at its place, in the middle of the map, is picked by a click on its dot.
    int picked = -1;
    for (int town = 0; town < townCount && picked < 0; ++town) {
        const UZadacha::TownPoint at = table.coordinates()[static_cast<std::size_t>(town)];
        if (std::abs(at.x - 500) > 100 || std::abs(at.y - 500) > 100)
            continue;
        if (towns()->townsIn(QRectF(towns()->centre(town) - QPointF(1, 1), QSizeF(2, 2))).size()
            == 1)
            picked = town;
    }
    QVERIFY(picked >= 0);
    map.view()->scaleView(8);
    map.view()->centerOn(towns()->centre(picked));
    const QPoint dot = map.view()->mapFromScene(towns()->centre(picked));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dot);
    QCOMPARE(towns()->selectedTowns(), QList<int> { picked });
    // With no names written, the tip names the town under the mouse.
    QHelpEvent help(QEvent::ToolTip, dot, viewport->mapToGlobal(dot));
    QApplication::sendEvent(viewport, &help);
    QTRY_COMPARE(QToolTip::text(), table.townName(picked));

    // A drag carries it, and it alone.
    const std::vector<UZadacha::TownPoint> placesBefore = table.coordinates();
    QTest::mousePress(viewport, Qt::LeftButton, {}, dot);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, dot + QPoint(10 * step, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, dot + QPoint(40, 0));
    const std::vector<UZadacha::TownPoint>& placesAfter = table.coordinates();
    QCOMPARE(placesAfter.size(), placesBefore.size());
    for (std::size_t town = 0; town < placesAfter.size(); ++town) {
        if (static_cast<int>(town) != picked)
            QVERIFY(placesAfter[town] == placesBefore[town]);
    }
    const UZadacha::TownPoint moved = placesAfter[static_cast<std::size_t>(picked)];
    QVERIFY(moved.x > placesBefore[static_cast<std::size_t>(picked)].x + 1);
    QCOMPARE(towns()->selectedTowns(), QList<int> { picked });

    // The rubber band from empty ground takes the towns in its box; Delete removes them.
    map.fitMap();
    const QPoint corner(4, 4);
    const QPoint middle(viewport->width() / 2, viewport->height() / 2);
    const QList<int> boxed
        = towns()->townsIn(QRectF(map.view()->mapToScene(corner), map.view()->mapToScene(middle)));
    QVERIFY(boxed.size() > 100);
    QTest::mousePress(viewport, Qt::LeftButton, {}, corner);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, corner + (middle - corner) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle);
    QCOMPARE(towns()->selectedTowns(), boxed);
    QTest::keyClick(map.view(), Qt::Key_Delete);
    QCOMPARE(table.townCount(), townCount - boxed.size());
    QTest::keyClick(map.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table.townCount(), townCount);

    // Names only once few towns are in sight.
    paint(viewport);
    QVERIFY(!towns()->drewLabels());
    map.view()->scaleView(64);
    paint(viewport);
    QVERIFY(towns()->drewLabels());
}

QTEST_MAIN(LargeTablesTest)
#include "LargeTablesTest.moc"
