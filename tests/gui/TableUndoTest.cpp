/*
 * Checks that edits to TMain's distance table go through the undo stack of TableEdits. Typing,
 * paste, clearing and random fill each make one step with its own undo text, and steps undo and
 * redo in order. A new town list or an opened file empties the stack. A fill too large to keep is
 * asked about first and, once done, drops the earlier steps. Cutting the town list is itself one
 * step. Each test builds its own TMain, and gridOf snapshots the table as text so that states
 * before and after undo and redo compare with one QCOMPARE.
 */
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/TableEdits.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

namespace {

using Grid = QList<QStringList>;

// Copies each cell's text into a square list of rows, townCount by townCount, so two whole table
// states compare in one step.
Grid gridOf(const DistanceTableModel& table)
{
    Grid grid;
    for (int row = 0; row < table.townCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.townCount(); ++column)
            cells << table.cellText(row, column);
        grid << cells;
    }
    return grid;
}

// Cell at row r, column c holds 10*r + c; for count 4, row 1 is "10 11 12 13", so each cell
// differs from the others and any change shows.
Grid numberedGrid(int count)
{
    Grid grid;
    for (int row = 0; row < count; ++row) {
        QStringList cells;
        for (int column = 0; column < count; ++column)
            cells << QString::number(10 * row + column);
        grid << cells;
    }
    return grid;
}

// Keyboard shortcuts such as Ctrl+Z reach only an active window, so the window is shown and
// activated before keys are sent; false if it never became active in time.
bool showActive(TMain& main)
{
    main.show();
    QApplication::setActiveWindow(&main);
    return QTest::qWaitForWindowActive(&main);
}

} // namespace

class TableUndoTest : public WindowTestCase {
    Q_OBJECT

public:
    // ClearedEachTest makes the base clear QSettings in init, so no test sees settings another one
    // left.
    TableUndoTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void undoAndRedoEachEdit_data();
    void undoAndRedoEachEdit();
    void stepsUndoOneAtATime();
    void newTableForgetsTheSteps();
    void largeFillSaysItCannotBeUndone();
    void townListIsOneStep();
};

// Each row pairs an edit kind with the exact text the undo action must then show.
void TableUndoTest::undoAndRedoEachEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("typed cell") << "type" << QStringLiteral("Отменить правку ячейки");
    QTest::newRow("paste") << "paste" << QStringLiteral("Отменить вставку");
    QTest::newRow("delete") << "delete" << QStringLiteral("Отменить очистку ячеек");
    QTest::newRow("random fill") << "fill" << QStringLiteral("Отменить заполнение");
}

void TableUndoTest::undoAndRedoEachEdit()
{
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    TMain main;
    // A fixed seed makes the random fill give the same cells on each run.
    main.setRandomSeed(9);
    setTowns(main, townNames(4));
    setCells(main, numberedGrid(4));
    const Grid before = gridOf(*main.distanceTable());
    QVERIFY(showActive(main));
    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setFocus();
    // Row 1, column 2 is current: typing replaces this cell and a paste starts here.
    view->setCurrentIndex(view->model()->index(1, 2));
    // Cells set through the model's setData left no step, so the one step counted below is the
    // edit's own.
    QVERIFY(!isEnabled(&main, "MmUndo"));

    if (edit == u"type") {
        QTest::keyClick(view, '5');
        // The typed key opens an editor that takes focus; Return goes to whatever holds focus so
        // the editor commits.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (edit == u"paste") {
        // Two tab-separated rows of unequal width, "a b" and "c d e", pasted from the current
        // cell.
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\te\n"));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == u"delete") {
        // Selects rows 0 to 2 by columns 0 to 1, six cells, which Delete clears as one step.
        view->selectionModel()->select(
            QItemSelection(view->model()->index(0, 0), view->model()->index(2, 1)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
    } else {
        trigger(main, "MmRandomize");
    }
    // QTRY waits because a typed cell reaches the model only once the editor commits in the event
    // loop.
    QTRY_VERIFY(gridOf(*main.distanceTable()) != before);
    const Grid after = gridOf(*main.distanceTable());
    FIND_CHILD(undo, QAction, &main, "MmUndo");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), undoText);
    // Exactly one step, so a single Ctrl+Z must bring back the snapshot taken before.
    QCOMPARE(main.tableEdits()->stack()->count(), 1);

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(gridOf(*main.distanceTable()), before);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gridOf(*main.distanceTable()), after);
}

void TableUndoTest::stepsUndoOneAtATime()
{
    TMain main;
    setTowns(main, townNames(3));
    DistanceGridView* grid = main.findChild<DistanceGridView*>(QStringLiteral("SG4view"));
    QVERIFY(grid);
    // writeCells takes row, column and text triples plus the step's name; here "12" goes to row 0,
    // column 1.
    grid->writeCells({ { 0, 1, QStringLiteral("12") } }, QStringLiteral("правку ячейки"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // From current cell (1,0): "7\t8" fills (1,0) and (1,1), and "9" fills (2,0), as the expected
    // grid below shows.
    grid->pasteText(QStringLiteral("7\t8\n9"));
    // A cell written with the text it has is no change, and no step.
    grid->writeCells({ { 0, 1, QStringLiteral("12") } }, QStringLiteral("правку ячейки"));
    // Two steps, the write and the paste; rewriting "12" added none.
    QCOMPARE(main.tableEdits()->stack()->count(), 2);
    const Grid both = gridOf(*main.distanceTable());
    QCOMPARE(both, (Grid { { "", "12", "" }, { "7", "8", "" }, { "9", "", "" } }));

    // The paste goes back alone; the cell typed before it stays.
    trigger(main, "MmUndo");
    QCOMPARE(
        gridOf(*main.distanceTable()), (Grid { { "", "12", "" }, { "", "", "" }, { "", "", "" } }));
    trigger(main, "MmUndo");
    QCOMPARE(
        gridOf(*main.distanceTable()), (Grid { { "", "", "" }, { "", "", "" }, { "", "", "" } }));
    // Both steps undone, nothing is left to undo.
    QVERIFY(!isEnabled(&main, "MmUndo"));
    trigger(main, "MmRedo");
    trigger(main, "MmRedo");
    QCOMPARE(gridOf(*main.distanceTable()), both);
    QVERIFY(!isEnabled(&main, "MmRedo"));

    // A new edit after an undo drops the steps that were undone.
    trigger(main, "MmUndo");
    grid->writeCells({ { 2, 2, QStringLiteral("0") } }, QStringLiteral("правку ячейки"));
    // Redo is off: the new write dropped the paste that was undone.
    QVERIFY(!isEnabled(&main, "MmRedo"));
}

void TableUndoTest::newTableForgetsTheSteps()
{
    TMain main;
    setTowns(main, townNames(3));
    // A fill on three towns is one step.
    trigger(main, "MmRandomize");
    QVERIFY(isEnabled(&main, "MmUndo"));
    // Another town list: the steps no longer fit the table.
    setTowns(main, townNames(4));
    QVERIFY(!isEnabled(&main, "MmUndo"));
    trigger(main, "MmRandomize");
    // Clearing the modified flag keeps the open from asking about unsaved changes.
    main.distanceTable()->setModified(false);
    main.openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/gr17.tsp"));
    // Opening the 17-town file leaves no step either.
    QVERIFY(!isEnabled(&main, "MmUndo"));
    QCOMPARE(main.distanceTable()->townCount(), 17);
}

void TableUndoTest::largeFillSaysItCannotBeUndone()
{
    TMain main;
    main.setRandomSeed(4);
    // Just past what a fill keeps.
    int towns = 1;
    while (static_cast<std::int64_t>(towns) * towns <= TableEdits::largestUndoableFill)
        ++towns;
    setTowns(main, townNames(towns));
    DistanceGridView* grid = main.findChild<DistanceGridView*>(QStringLiteral("SG4view"));
    QVERIFY(grid);
    // One step first, so the test sees whether a refused fill keeps it and an accepted one drops
    // it.
    grid->writeCells({ { 0, 1, QStringLiteral("3") } }, QStringLiteral("правку ячейки"));
    QVERIFY(isEnabled(&main, "MmUndo"));

    // Asked before: «Нет», the default, leaves the table and its steps as they were.
    QCOMPARE(towns, 501);
    const QString question
        = QStringLiteral("Заполнение таблицы из 501 города нельзя будет отменить. Заполнить?");
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Runs while the box is still open, before ModalAnswer clicks, to read which button is the
    // default.
    const auto recordDefault = [&defaultButton] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        defaultButton = box ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    };
    {
        ModalAnswer answer(QMessageBox::No, recordDefault);
        trigger(main, "MmRandomize");
        QVERIFY(answer.answered);
        QCOMPARE(answer.objectName, QStringLiteral("fillQuestion"));
        QCOMPARE(answer.text, question);
        QCOMPARE(answer.buttonTexts.join(u' ').remove(u'&'), QStringLiteral("Да Нет"));
        QCOMPARE(defaultButton, QMessageBox::No);
        // Cell (1,0) still empty: the refused fill did not run.
        QCOMPARE(main.distanceTable()->cellText(1, 0), QString());
        QVERIFY(isEnabled(&main, "MmUndo"));
    }
    ModalAnswer answer(QMessageBox::Yes);
    trigger(main, "MmRandomize");
    QVERIFY(answer.answered);
    QVERIFY(main.distanceTable()->cellText(1, 0).toInt() > 0);
    // The earlier steps went with it: they belong to the table before the fill.
    QVERIFY(!isEnabled(&main, "MmUndo"));
    FIND_CHILD(status, QLabel, &main, "statusText");
    QVERIFY2(
        status->text().contains(QStringLiteral("нельзя отменить")), qPrintable(status->text()));

    // One town fewer, and the fill is a step again, asked nothing.
    setTowns(main, townNames(towns - 1));
    ModalAnswer none(QMessageBox::No);
    trigger(main, "MmRandomize");
    // The answerer never fired, so no question was asked.
    QVERIFY(!none.answered);
    QVERIFY(isEnabled(&main, "MmUndo"));
}

// Cutting the town list is one step: «Отменить» brings every town back with its cells.
void TableUndoTest::townListIsOneStep()
{
    TMain main;
    // Opens a 52-town file; opening leaves nothing to undo, as checked below.
    main.openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/berlin52.tsp"));
    const Grid full = gridOf(*main.distanceTable());
    const QStringList names = main.distanceTable()->townNames();
    QVERIFY(!isEnabled(&main, "MmUndo"));
    // An answerer that should stay idle: cutting the list must not ask anything, and if a box did
    // open, its text goes into the failure message.
    ModalAnswer none(QMessageBox::Yes);
    // Keeps the first five names, which keep their cells, such as cell (0,1).
    setTowns(main, names.mid(0, 5));
    QVERIFY2(!none.answered, qPrintable(none.text));
    QCOMPARE(main.distanceTable()->townCount(), 5);
    QCOMPARE(main.distanceTable()->cellText(0, 1), full[0][1]);
    QCOMPARE(main.tableEdits()->stack()->count(), 1);
    QCOMPARE(main.tableEdits()->undoAction()->text(),
        QStringLiteral("Отменить изменение списка городов"));

    trigger(main, "MmUndo");
    QCOMPARE(gridOf(*main.distanceTable()), full);
    QCOMPARE(main.distanceTable()->townNames(), names);
    // The town list follows.
    FIND_CHILD(list, QPlainTextEdit, main.addTowns(), "mmo4add");
    // The add-towns text list is back to 52 lines as well.
    QCOMPARE(list->toPlainText().split(u'\n').size(), 52);
    trigger(main, "MmRedo");
    QCOMPARE(main.distanceTable()->townCount(), 5);
}

QTEST_MAIN(TableUndoTest)
#include "TableUndoTest.moc"
