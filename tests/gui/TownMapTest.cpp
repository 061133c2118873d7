/*
 * Drives TownMap, the map window of TMain's distance table, with real mouse clicks, drags, keys
 * and the map's buttons, and checks that the table's towns, coordinates, weight rule, cells and
 * undo steps follow. init builds a fresh TMain with seed 11 and shows the map through the
 * MmTownMap action; cleanup destroys that TMain, so tests share nothing. The private helpers turn
 * a map point into a viewport pixel through TownMap::scenePoint and the view's mapFromScene, so a
 * test can click or drag a given town. cellsFollowPoints checks that each distance cell equals
 * CoordinateDistance under the table's weight type, cast to a whole number. The tests cover
 * adding, moving, deleting, renaming, random and cleared maps, saved and opened files, GEO maps
 * that are only shown, typed cells that make the table explicit, locking during a run, and a map
 * whose towns are all one MapTownsItem.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "formats/TableFile.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/map/MapTownsItem.h"
#include "gui/map/TownMap.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/TableEdits.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <optional>

using UZadacha::EdgeWeightType;
using UZadacha::TownPoint;

namespace {

// Answers the next input dialog that opens while it is alive, through `answer`.
class InputAnswer : public QObject {
public:
    // Polls every 10 ms from construction, so it must be made before the call that opens the
    // dialog; that call blocks in the dialog's own event loop, where the timer still fires.
    explicit InputAnswer(std::function<void(QInputDialog&)> answer)
        : m_answer(std::move(answer))
    {
        startTimer(10);
    }
    bool answered = false;
    QString objectName;

protected:
    // Acts once: records the dialog's object name, lets the callback set its value, then accepts
    // it. Ticks while no input dialog is modal do nothing.
    void timerEvent(QTimerEvent*) override
    {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (answered || !dialog)
            return;
        answered = true;
        objectName = dialog->objectName();
        m_answer(*dialog);
        dialog->accept();
    }

private:
    std::function<void(QInputDialog&)> m_answer;
};

// Every distance cell of the table is what its rule gives for the two towns' places.
bool cellsFollowPoints(const DistanceTableModel& table)
{
    const std::vector<TownPoint>& points = table.coordinates();
    // A table without exactly one point per town cannot follow its points.
    if (points.size() != static_cast<std::size_t>(table.townCount()))
        return false;
    for (int from = 0; from < table.townCount(); ++from) {
        for (int to = 0; to < table.townCount(); ++to) {
            const double expected = from == to
                ? 0
                : UZadacha::CoordinateDistance(table.weightType(),
                    points[static_cast<std::size_t>(from)], points[static_cast<std::size_t>(to)]);
            // The cast to qint64 drops any fraction, so a distance of 141.7 must show as "141".
            if (table.cellText(from, to) != QString::number(static_cast<qint64>(expected)))
                return false;
        }
    }
    return true;
}

// Shortcuts need an active window, as for a user at the keyboard.
bool activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Items that have a parent are dropped, so each top-level town item counts once however many
// children it draws.
QList<QGraphicsItem*> townItems(TownMap& map)
{
    QList<QGraphicsItem*> items = map.scene()->items(Qt::AscendingOrder);
    items.removeIf([](QGraphicsItem* item) { return item->parentItem() != nullptr; });
    return items;
}

} // namespace

class TownMapTest : public WindowTestCase {
    Q_OBJECT

public:
    TownMapTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void init()
    {
        WindowTestCase::init();
        // A new temporary folder and TMain per test; emplace destroys the previous folder with its
        // files.
        m_dir.emplace();
        m_main.emplace();
        m_main->setRandomSeed(11);
        // The map is opened through its menu action, as a user would, and the pointer kept for the
        // test.
        trigger(*m_main, "MmTownMap");
        m_map = m_main->townMap();
        QVERIFY(m_map->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_map));
        QCOMPARE(m_map->objectName(), QStringLiteral("TownMap"));
        QCOMPARE(m_map->windowTitle(), QStringLiteral("Карта городов"));
    }
    void cleanup()
    {
        WindowTestCase::cleanup();
        // Destroying TMain here means the next init starts from a new window; m_map is set again
        // in init.
        m_main.reset();
    }

    void clicksAddTownsTheTableMeasures();
    void dragMovesATown();
    void deleteRemovesTheSelectedTowns();
    void doubleClickRenames();
    void randomTownsAreSeeded();
    void clearRemovesEveryTown();
    void savedMapReopensOnTheMap();
    void fileMapKeepsItsRule_data();
    void fileMapKeepsItsRule();
    void geoMapIsOnlyShown();
    void typedCellMakesAPlainTable();
    void lockedDuringARun();
    void largeMapRenamesAndTogglesItsTowns();

private:
    // Map point to scene point by the map's own rule, then to viewport pixels.
    QPoint viewPoint(TownPoint point) const
    {
        return m_map->view()->mapFromScene(m_map->scenePoint(point));
    }
    void click(TownPoint point)
    {
        QTest::mouseClick(m_map->view()->viewport(), Qt::LeftButton, {}, viewPoint(point));
    }
    void drag(QPoint from, QPoint to)
    {
        QWidget* viewport = m_map->view()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // In steps, as a hand moves, so the scene sees a drag.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }
    DistanceTableModel& table() const { return *m_main->distanceTable(); }
    void addTowns(const std::vector<TownPoint>& points)
    {
        for (const TownPoint& point : points)
            click(point);
    }
    void openText(const QString& name, const QByteArray& text)
    {
        // Writes the given bytes to a file in the test's folder and opens it as a table.
        const QString path = writeFile(*m_dir, name, text);
        // The question about a changed table has tests of its own.
        m_main->distanceTable()->setModified(false);
        m_main->openTableFile(path);
    }

    // Optional so each can be built in init and destroyed in cleanup.
    std::optional<QTemporaryDir> m_dir;
    std::optional<TMain> m_main;
    TownMap* m_map = nullptr;
};

void TownMapTest::clicksAddTownsTheTableMeasures()
{
    // If the map is not editable, its note text is shown with the failure.
    QVERIFY2(m_map->isEditable(), qPrintable(m_map->noteText()));
    const std::vector<TownPoint> wanted { { 100, 100 }, { 400, 500 }, { 900, 150 } };
    addTowns(wanted);

    // The blank starting table became a map of the clicked towns, named by their numbers.
    QCOMPARE(table().townNames(), (QStringList { "1", "2", "3" }));
    QCOMPARE(table().weightType(), EdgeWeightType::Euc2d);
    for (std::size_t town = 0; town < wanted.size(); ++town) {
        const TownPoint& got = table().coordinates().at(town);
        // A click lands on a whole pixel, so the town only has to be within 4 map units of the
        // wanted point.
        QVERIFY2(std::hypot(got.x - wanted[town].x, got.y - wanted[town].y) < 4,
            qPrintable(QStringLiteral("%1 %2").arg(got.x).arg(got.y)));
    }
    QVERIFY(cellsFollowPoints(table()));
    QCOMPARE(townItems(*m_map).size(), 3);
    QCOMPARE(m_main->addTowns()->townNames(), (QStringList { "1", "2", "3" }));

    // One step per town: Ctrl+Z in the map takes the last one back, Ctrl+Shift+Z puts it again.
    QVERIFY(activate(m_map));
    // The map was activated just before, so Ctrl+Z sent to its view reaches the undo shortcut.
    QTest::keyClick(m_map->view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table().townCount(), 2);
    QVERIFY(cellsFollowPoints(table()));
    QTest::keyClick(m_map->view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(table().townCount(), 3);
    QVERIFY(cellsFollowPoints(table()));

    // Undone to the start, the table is the blank one it was.
    for (int step = 0; step < 3; ++step)
        trigger(*m_main, "MmUndo");
    // The blank starting table has one town and no coordinates.
    QCOMPARE(table().townCount(), 1);
    QVERIFY(table().coordinates().empty());
    QVERIFY(!isEnabled(&*m_main, "MmUndo"));
}

void TownMapTest::dragMovesATown()
{
    addTowns({ { 100, 100 }, { 500, 500 }, { 900, 100 } });
    const std::vector<TownPoint> before = table().coordinates();
    // The cell between towns 1 and 3 does not involve the moved town and must stay the same.
    const QString keptCell = table().cellText(0, 2);
    const QPoint from = viewPoint(before[1]);
    // 60 pixels right and 40 down from the second town's dot.
    drag(from, from + QPoint(60, 40));

    const std::vector<TownPoint> after = table().coordinates();
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[2], before[2]);
    // Right and down on the screen is right and down on the map, y running up.
    QVERIFY2(after[1].x > before[1].x + 20 && after[1].y < before[1].y - 20,
        qPrintable(QStringLiteral("%1 %2").arg(after[1].x).arg(after[1].y)));
    QVERIFY(cellsFollowPoints(table()));
    QCOMPARE(table().cellText(0, 2), keptCell);
    QCOMPARE(townItems(*m_map).size(), 3);

    trigger(*m_main, "MmUndo");
    QCOMPARE(table().coordinates(), before);
    QVERIFY(cellsFollowPoints(table()));
}

void TownMapTest::deleteRemovesTheSelectedTowns()
{
    addTowns({ { 100, 100 }, { 300, 300 }, { 500, 100 }, { 700, 300 } });
    const std::vector<TownPoint> before = table().coordinates();
    const QList<QGraphicsItem*> items = townItems(*m_map);
    QCOMPARE(items.size(), 4);
    // Selects the two items whose positions equal the scene points of the second and third towns.
    for (QGraphicsItem* item : items) {
        const QPointF at = item->pos();
        item->setSelected(at == m_map->scenePoint(before[1]) || at == m_map->scenePoint(before[2]));
    }
    QCOMPARE(m_map->scene()->selectedItems().size(), 2);
    QVERIFY(activate(m_map));
    QTest::keyClick(m_map->view(), Qt::Key_Delete);

    // Names stay with their towns: "2" and "3" are gone, "1" and "4" keep theirs.
    QCOMPARE(table().townNames(), (QStringList { "1", "4" }));
    QCOMPARE(table().coordinates(), (std::vector<TownPoint> { before[0], before[3] }));
    QVERIFY(cellsFollowPoints(table()));
    // A town added after the gap takes the next number no town bears.
    click({ 900, 900 });
    QCOMPARE(table().townNames(), (QStringList { "1", "4", "3" }));
    // Takes back the added town first, so the next undo reaches the delete.
    trigger(*m_main, "MmUndo");

    // Back in their places, with their names.
    trigger(*m_main, "MmUndo");
    QCOMPARE(table().townNames(), (QStringList { "1", "2", "3", "4" }));
    QCOMPARE(table().coordinates(), before);
    QVERIFY(cellsFollowPoints(table()));
}

void TownMapTest::doubleClickRenames()
{
    addTowns({ { 200, 200 }, { 800, 800 } });
    const QString distance = table().cellText(0, 1);
    // Made before the double-click, so its timer can answer the dialog the double-click opens.
    InputAnswer answer([](QInputDialog& dialog) { dialog.setTextValue(QStringLiteral("Тверь")); });
    // Town 1: the town just put down by a click is not renamed by that click's double.
    QTest::mouseDClick(
        m_map->view()->viewport(), Qt::LeftButton, {}, viewPoint(table().coordinates()[0]));
    // QTRY keeps the event loop running until the answerer has handled the dialog.
    QTRY_VERIFY(answer.answered);
    QCOMPARE(answer.objectName, QStringLiteral("townNameDialog"));
    QCOMPARE(table().townNames(), (QStringList { "Тверь", "2" }));
    QCOMPARE(
        table().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Тверь"));
    QCOMPARE(m_main->addTowns()->townNames(), (QStringList { "Тверь", "2" }));
    // Renaming leaves the distance and the rule as they were.
    QCOMPARE(table().cellText(0, 1), distance);
    QCOMPARE(table().weightType(), EdgeWeightType::Euc2d);
    trigger(*m_main, "MmUndo");
    QCOMPARE(table().townNames(), (QStringList { "1", "2" }));
}

void TownMapTest::randomTownsAreSeeded()
{
    FIND_CHILD(random, QPushButton, m_map, "randomTowns");
    // Each call clicks randomTowns and answers 25 in the count dialog, so the only difference
    // between calls is the seed.
    const auto placeTowns = [&] {
        InputAnswer answer([](QInputDialog& dialog) { dialog.setIntValue(25); });
        random->click();
        QVERIFY(answer.answered);
        QCOMPARE(answer.objectName, QStringLiteral("randomTownsDialog"));
    };
    placeTowns();
    QCOMPARE(table().townCount(), 25);
    QCOMPARE(table().townName(24), QStringLiteral("25"));
    QVERIFY(cellsFollowPoints(table()));
    const std::vector<TownPoint> first = table().coordinates();
    for (const TownPoint& point : first) {
        // Every random coordinate lies within 0 to randomMapSide on both axes.
        QVERIFY(point.x >= 0 && point.x <= TownMap::randomMapSide);
        QVERIFY(point.y >= 0 && point.y <= TownMap::randomMapSide);
    }
    QCOMPARE(townItems(*m_map).size(), 25);
    // All of them in sight.
    for (const QGraphicsItem* item : townItems(*m_map))
        QVERIFY(
            m_map->view()->viewport()->rect().contains(m_map->view()->mapFromScene(item->pos())));

    // The same seed, the same towns; another seed, others.
    placeTowns();
    QCOMPARE(table().coordinates(), first);
    m_main->setRandomSeed(12);
    placeTowns();
    QVERIFY(table().coordinates() != first);
}

void TownMapTest::clearRemovesEveryTown()
{
    addTowns({ { 100, 100 }, { 300, 300 } });
    FIND_CHILD(clear, QPushButton, m_map, "clearMap");
    FIND_CHILD(status, QLabel, m_map, "mapStatus");
    // Asked nothing: the map's status line says how to get the towns back.
    ModalAnswer none(QMessageBox::No);
    clear->click();
    QVERIFY(!none.answered);
    QCOMPARE(table().townCount(), 0);
    QVERIFY(townItems(*m_map).isEmpty());
    // The status line names how many towns the clear removed and how to bring them back.
    QCOMPARE(status->text(), QStringLiteral("Карта очищена. Ctrl+Z («Отменить») вернёт 2 города."));
    click({ 500, 500 });
    // The next click empties the status line and numbering starts again at "1".
    QCOMPARE(status->text(), QString());
    QCOMPARE(table().townNames(), QStringList { "1" });
    // Two undos: the new town, then the clear.
    trigger(*m_main, "MmUndo");
    trigger(*m_main, "MmUndo");
    QCOMPARE(table().townCount(), 2);
    QVERIFY(cellsFollowPoints(table()));
}

void TownMapTest::savedMapReopensOnTheMap()
{
    addTowns({ { 100, 100 }, { 400, 700 }, { 900, 300 } });
    const UZadacha::TownTable saved = table().townTable();
    const QString path = m_dir->filePath(QStringLiteral("map.tsp"));
    // The save action takes its path from FileDialogs' next file name, so the file is expected at
    // this path afterwards.
    FileDialogs::instance().setNextFileName(path);
    trigger(*m_main, "MmSaveTable");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The map is saved as TSPLIB coordinates under the EUC_2D rule.
    QVERIFY2(text.contains("EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n"), text.constData());

    // A table typed over, then the file: the map comes back with its towns.
    trigger(*m_main, "MmRandomize");
    // The question about a changed table has tests of its own.
    table().setModified(false);
    m_main->openTableFile(path);
    QCOMPARE(table().weightType(), EdgeWeightType::Euc2d);
    QCOMPARE(table().coordinates(), saved.coordinates);
    // Cells come back equal to the saved ones, not to the random fill.
    QCOMPARE(table().townTable().cells, saved.cells);
    QCOMPARE(townItems(*m_map).size(), 3);
    // The reopened map can be edited again.
    QVERIFY(m_map->isEditable());
    // Opening is no step: nothing to undo.
    QVERIFY(!isEnabled(&*m_main, "MmUndo"));
}

// Three TSPLIB coordinate rules; the map must stay editable under each.
void TownMapTest::fileMapKeepsItsRule_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("EUC_2D") << QByteArray("EUC_2D");
    QTest::newRow("CEIL_2D") << QByteArray("CEIL_2D");
    QTest::newRow("ATT") << QByteArray("ATT");
}

void TownMapTest::fileMapKeepsItsRule()
{
    QFETCH(QByteArray, type);
    // A three-town TSPLIB file with the row's rule, opened as a table.
    openText(QStringLiteral("three.tsp"),
        "NAME: three\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: " + type
            + "\nNODE_COORD_SECTION\n1 100 100\n2 500 400\n3 800 900\nEOF\n");
    QCOMPARE(table().townCount(), 3);
    QVERIFY(m_map->isEditable());
    const QPoint from = viewPoint(table().coordinates()[2]);
    drag(from, from + QPoint(-50, 30));
    QVERIFY(table().coordinates()[2] != (TownPoint { 800, 900 }));
    // After the drag the table still has the file's rule, not EUC_2D.
    QCOMPARE(QByteArray(UZadacha::EdgeWeightTypeName(table().weightType()).data()), type);
    QVERIFY(cellsFollowPoints(table()));
    // A town added by click is measured by the same rule.
    click({ 900, 100 });
    QCOMPARE(table().townCount(), 4);
    QVERIFY(cellsFollowPoints(table()));
}

void TownMapTest::geoMapIsOnlyShown()
{
    m_main->distanceTable()->setModified(false);
    // burma14 uses the GEO rule.
    m_main->openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/burma14.tsp"));
    QCOMPARE(table().weightType(), EdgeWeightType::Geo);
    QCOMPARE(townItems(*m_map).size(), 14);
    QVERIFY(!m_map->isEditable());
    QVERIFY2(m_map->noteText().contains(QStringLiteral("GEO")), qPrintable(m_map->noteText()));
    // Longitude across: a town further east stands further right.
    const TownPoint a = table().coordinates()[0];
    // Scene x is the point's y and scene y is minus its x, so a larger x stands higher on the
    // screen.
    QCOMPARE(m_map->scenePoint(a), QPointF(a.y, -a.x));
    const UZadacha::TownTable before = table().townTable();
    // A click in the corner and a drag on a town must change nothing on a map that is only shown.
    QTest::mouseClick(m_map->view()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint town = viewPoint(a);
    drag(town, town + QPoint(40, 40));
    QCOMPARE(table().townTable(), before);
}

void TownMapTest::typedCellMakesAPlainTable()
{
    addTowns({ { 100, 100 }, { 400, 400 } });
    const std::vector<TownPoint> points = table().coordinates();
    QVERIFY(m_map->isEditable());
    QVERIFY(activate(&*m_main));
    FIND_CHILD(view, QTableView, &*m_main, "SG4view");
    view->setFocus();
    // Cell (0,1), a distance the map had set from the points.
    view->setCurrentIndex(table().index(0, 1));
    QTest::keyClick(view, '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over once back in the event loop.
    QTRY_COMPARE(table().cellText(0, 1), QStringLiteral("7"));

    // The towns stay where they were, for drawing; the map no longer sets the distances, and says
    // so.
    QCOMPARE(table().weightType(), EdgeWeightType::Explicit);
    QCOMPARE(table().coordinates(), points);
    QVERIFY(!m_map->isEditable());
    QVERIFY2(m_map->noteText().contains(QStringLiteral("вручную")), qPrintable(m_map->noteText()));
    QCOMPARE(townItems(*m_map).size(), 2);
    click({ 800, 800 });
    // The click adds no town while the map is not editable.
    QCOMPARE(table().townCount(), 2);

    // Undone, the typed cell goes and the map is a map again.
    trigger(*m_main, "MmUndo");
    // Undoing the typed cell brings the EUC_2D rule back.
    QCOMPARE(table().weightType(), EdgeWeightType::Euc2d);
    QVERIFY(cellsFollowPoints(table()));
    QVERIFY(m_map->isEditable());
}

void TownMapTest::lockedDuringARun()
{
    // Thirteen towns placed directly, without the count dialog.
    m_map->placeRandomTowns(13);
    QCOMPARE(table().townCount(), 13);
    // MmFill starts a run; the checks below hold while isSolving is true.
    trigger(*m_main, "MmFill");
    QVERIFY(m_main->isSolving());
    QVERIFY(!m_map->isEditable());
    QVERIFY(!isEnabled(m_map, "randomTowns"));
    QVERIFY(!isEnabled(&*m_main, "MmUndo"));
    QVERIFY(!isEnabled(&*m_main, "MmExamples"));
    const UZadacha::TownTable before = table().townTable();
    // A click, a drag and Ctrl+Z, all during the run, must leave the table as it was.
    click({ 10, 10 });
    const QPoint town = viewPoint(before.coordinates[0]);
    drag(town, town + QPoint(30, 30));
    QTest::keyClick(m_map->view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table().townTable(), before);

    trigger(*m_main, "MmStop");
    // After MmStop, QTRY waits until the run has ended before the map unlocks.
    QTRY_VERIFY(!m_main->isSolving());
    QVERIFY(m_map->isEditable());
    QVERIFY(isEnabled(&*m_main, "MmUndo"));
}

void TownMapTest::largeMapRenamesAndTogglesItsTowns()
{
    // One town more than largestMapOfItems, so all towns are drawn by a single MapTownsItem, as
    // checked next.
    m_map->placeRandomTowns(TownMap::largestMapOfItems + 1);
    const QList<MapTownsItem*> items = itemsOf<MapTownsItem>(m_map->scene());
    QCOMPARE(items.size(), 1);
    const MapTownsItem& towns = *items.front();
    // Two towns near each other, each alone at its place, picked by their dots.
    QList<int> alone;
    // Takes the first town whose 4 by 4 box holds only itself, then the first later town with the
    // same property within 60 scene units of it, so clicks on either dot pick one town.
    for (int town = 0; town < towns.townCount() && alone.size() < 2; ++town) {
        const bool near = alone.isEmpty()
            || QLineF(towns.centre(alone.front()), towns.centre(town)).length() < 60;
        if (near
            && towns.townsIn(QRectF(towns.centre(town) - QPointF(2, 2), QSizeF(4, 4))).size() == 1)
            alone.append(town);
    }
    // Sorted, since the selection is compared against this list in ascending order.
    std::sort(alone.begin(), alone.end());
    QCOMPARE(alone.size(), 2);
    // Zoomed four times and centred between the two towns, so both dots are in sight and apart in
    // pixels.
    m_map->view()->scaleView(4);
    m_map->view()->centerOn((towns.centre(alone[0]) + towns.centre(alone[1])) / 2);
    const auto dotOf
        = [this, &towns](int town) { return m_map->view()->mapFromScene(towns.centre(town)); };
    QWidget* viewport = m_map->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dotOf(alone[0]));
    // Ctrl+click adds a town to the selection; a second Ctrl+click on a selected town removes it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, dotOf(alone[1]));
    QCOMPARE(towns.selectedTowns(), alone);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, dotOf(alone[0]));
    QCOMPARE(towns.selectedTowns(), QList<int> { alone[1] });

    InputAnswer answer([](QInputDialog& dialog) { dialog.setTextValue(QStringLiteral("Тверь")); });
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, dotOf(alone[0]));
    QTRY_VERIFY(answer.answered);
    QCOMPARE(table().townName(alone[0]), QStringLiteral("Тверь"));
    // Renaming leaves the number of towns unchanged.
    QCOMPARE(table().townCount(), TownMap::largestMapOfItems + 1);
}

QTEST_MAIN(TownMapTest)
#include "TownMapTest.moc"
