#include "TestFiles.h"
#include "UiTestSupport.h"

#include "DistanceGridView.h"
#include "DistanceTableModel.h"
#include "RouteItems.h"
#include "RouteView.h"
#include "SolverAdapters.h"
#include "UMain.h"

#include <QGraphicsScene>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

// Tables far past what a cell of text each could hold: files of thousands of towns open in the
// window, a search reads what the grid shows, the methods that cannot take them say so first,
// and the route picture draws them.
class LargeTablesTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init() { m_dir.emplace(); }

    void aFileOfThousandsOfTownsOpens();
    void methodsPastTheirReachSaySoFirst_data();
    void methodsPastTheirReachSaySoFirst();
    void routePictureOfManyTownsHasNoNames();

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
    const GridReader reader(table, &main);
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

QTEST_MAIN(LargeTablesTest)
#include "LargeTablesTest.moc"
