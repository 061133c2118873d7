/*
 * Drives the distance grid SG4view of a TMain through keys, mouse clicks and the system clipboard,
 * then reads the model back with gridText and compares it with an expected grid. Clipboard text is
 * tab-separated fields in line-separated rows. A paste starts at the current cell and is clipped
 * at the grid's edges, and a copy writes the selected block without a final line end. The key
 * tests check where the current cell ends up, and whether typed text is kept or dropped by Return,
 * Tab and Escape. They also cover the locked grid and F5, Ctrl+S and Ctrl+Q on the window. Tests
 * that type or use window shortcuts call showActive first, since keys then go to whichever widget
 * has focus.
 */
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using Grid = QList<QStringList>;

namespace {
// The same three names head both rows and columns; the paste and delete tests check they survive
// unchanged.
const QStringList towns { QStringLiteral("Moscow"), QStringLiteral("Tver"),
    QStringLiteral("Klin") };

// A 3-town grid whose every cell names its place, so a misplaced paste shows where it went.
Grid labelledGrid()
{
    Grid grid;
    for (int row = 0; row < towns.size(); ++row) {
        QStringList cells;
        for (int column = 0; column < towns.size(); ++column)
            cells << QStringLiteral("r%1c%2").arg(row).arg(column);
        grid << cells;
    }
    return grid;
}

// Reads the model's cell texts as rows of a townCount by townCount square, the same shape as the
// expected grids.
Grid gridText(TMain& main)
{
    const DistanceTableModel& table = *main.distanceTable();
    Grid grid;
    for (int row = 0; row < table.townCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.townCount(); ++column)
            cells << table.cellText(row, column);
        grid << cells;
    }
    return grid;
}

QStringList headerNames(QTableView& view, Qt::Orientation orientation)
{
    QStringList names;
    // Counts sections with columnCount in either orientation, which holds because the grid is
    // square.
    for (int section = 0; section < view.model()->columnCount(); ++section)
        names << view.model()->headerData(section, orientation, Qt::DisplayRole).toString();
    return names;
}

// Each key goes where the user's would: to the focus widget, which is the cell editor once the
// first key has opened it.
void typeText(const QString& text)
{
    // toLatin1 limits typing to Latin-1 characters; the tests type only digits.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

// Shortcuts need an active window, as for a user at the keyboard.
void showActive(TMain& main)
{
    main.show();
    // Activates the window and waits until it really is active, so the following key clicks reach
    // it.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
}
} // namespace

class KeyboardClipboardTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void paste_data();
    void paste();
    void copy_data();
    void copy();
    void copiedBlockPastesBackElsewhere();
    void gridKeys_data();
    void gridKeys();
    void typingEditsTheCurrentCell_data();
    void typingEditsTheCurrentCell();
    void deleteEmptiesTheSelectedCells_data();
    void deleteEmptiesTheSelectedCells();
    void lockedGridTakesNoEdits_data();
    void lockedGridTakesNoEdits();
    void pastedSpreadsheetTableSolvesWithF5();
    void shortcutCommitsTheCellBeingTyped();
    void saveShortcut();
    void exitShortcutAsksAboutTheLog_data();
    void exitShortcutAsksAboutTheLog();
};

void KeyboardClipboardTest::paste_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Grid>("expected");

    // A 2 by 2 block at the top-left cell replaces four cells and leaves the rest labelled.
    QTest::newRow("block inside") << 0 << 0 << "1\t2\n3\t4"
                                  << Grid { { "1", "2", "r0c2" }, { "3", "4", "r1c2" },
                                         { "r2c0", "r2c1", "r2c2" } };
    // Starting at column 1, only two of each row's three fields fit, so 3 and 6 are dropped.
    QTest::newRow("block past the right edge")
        << 0 << 1 << "1\t2\t3\n4\t5\t6"
        << Grid { { "r0c0", "1", "2" }, { "r1c0", "4", "5" }, { "r2c0", "r2c1", "r2c2" } };
    // Starting at row 1, column 2, only the first two of four lines fit, so 3 and 4 are dropped.
    QTest::newRow("block past the bottom edge")
        << 1 << 2 << "1\n2\n3\n4"
        << Grid { { "r0c0", "r0c1", "r0c2" }, { "r1c0", "r1c1", "1" }, { "r2c0", "r2c1", "2" } };
    // A 4 by 4 block keeps only its top-left 3 by 3 part.
    QTest::newRow("block larger than the grid")
        << 0 << 0 << "1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12\n13\t14\t15\t16"
        << Grid { { "1", "2", "3" }, { "5", "6", "7" }, { "9", "10", "11" } };
    QTest::newRow("CR LF rows, trailing line end")
        << 0 << 0 << "1\t2\r\n3\t4\r\n"
        << Grid { { "1", "2", "r0c2" }, { "3", "4", "r1c2" }, { "r2c0", "r2c1", "r2c2" } };
    // A final line end ends the last row without starting another, so row 2 keeps its labels.
    QTest::newRow("LF rows, trailing line end adds no row")
        << 0 << 0 << "1\n2\n"
        << Grid { { "1", "r0c1", "r0c2" }, { "2", "r1c1", "r1c2" }, { "r2c0", "r2c1", "r2c2" } };
    QTest::newRow("CR LF trailing line end adds no row")
        << 0 << 0 << "1\r\n2\r\n"
        << Grid { { "1", "r0c1", "r0c2" }, { "2", "r1c1", "r1c2" }, { "r2c0", "r2c1", "r2c2" } };
    QTest::newRow("single value into the current cell")
        << 2 << 1 << "42"
        << Grid { { "r0c0", "r0c1", "r0c2" }, { "r1c0", "r1c1", "r1c2" },
               { "r2c0", "42", "r2c2" } };
    QTest::newRow("single value with a line end")
        << 1 << 1 << "42\r\n"
        << Grid { { "r0c0", "r0c1", "r0c2" }, { "r1c0", "42", "r1c2" },
               { "r2c0", "r2c1", "r2c2" } };
    // An empty line in the middle is a real row: its single empty field empties row 1, column 0.
    QTest::newRow("empty line inside the block empties its cell")
        << 0 << 0 << "1\n\n3"
        << Grid { { "1", "r0c1", "r0c2" }, { "", "r1c1", "r1c2" }, { "3", "r2c1", "r2c2" } };
    QTest::newRow("empty field empties its cell")
        << 0 << 0 << "1\t\t3"
        << Grid { { "1", "", "3" }, { "r1c0", "r1c1", "r1c2" }, { "r2c0", "r2c1", "r2c2" } };
    QTest::newRow("text kept as typed, checked only by a search")
        << 0 << 0 << " 7 \tabc\t-3,5"
        << Grid { { " 7 ", "abc", "-3,5" }, { "r1c0", "r1c1", "r1c2" },
               { "r2c0", "r2c1", "r2c2" } };
    // Nothing is pasted, so every cell keeps its label.
    QTest::newRow("empty clipboard changes nothing") << 1 << 1 << "" << labelledGrid();
}

void KeyboardClipboardTest::paste()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);
    QFETCH(Grid, expected);
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    FIND_CHILD(view, QTableView, &main, "SG4view");
    // A paste starts at the current cell.
    view->setCurrentIndex(view->model()->index(row, column));

    QGuiApplication::clipboard()->setText(clipboard);
    // Sent straight to the view, which these clipboard tests do without showing the window.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(gridText(main), expected);
    // Both headers are compared to make sure a paste changes cells only and never the town names.
    QCOMPARE(headerNames(*view, Qt::Horizontal), towns);
    QCOMPARE(headerNames(*view, Qt::Vertical), towns);
}

void KeyboardClipboardTest::copy_data()
{
    QTest::addColumn<QRect>("selection"); // columns as x, rows as y
    QTest::addColumn<QString>("expected");
    // The rectangle's x is the column and y the row, so QRect(1, 2, 1, 1) is row 2, column 1,
    // which reads r2c1.
    QTest::newRow("one cell") << QRect(1, 2, 1, 1) << "r2c1";
    QTest::newRow("part of a row") << QRect(1, 0, 2, 1) << "r0c1\tr0c2";
    QTest::newRow("part of a column") << QRect(0, 1, 1, 2) << "r1c0\nr2c0";
    // Fields are joined with tabs and rows with a line feed, with no line end after the last row.
    QTest::newRow("block") << QRect(1, 1, 2, 2) << "r1c1\tr1c2\nr2c1\tr2c2";
    QTest::newRow("whole grid") << QRect(0, 0, 3, 3)
                                << "r0c0\tr0c1\tr0c2\nr1c0\tr1c1\tr1c2\nr2c0\tr2c1\tr2c2";
}

void KeyboardClipboardTest::copy()
{
    QFETCH(QRect, selection);
    QFETCH(QString, expected);
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    FIND_CHILD(view, QTableView, &main, "SG4view");
    const QAbstractItemModel& model = *view->model();
    // ClearAndSelect replaces whatever selection setCurrentIndex left, so exactly the block is
    // selected.
    view->setCurrentIndex(model.index(selection.top(), selection.left()));
    view->selectionModel()->select(QItemSelection(model.index(selection.top(), selection.left()),
                                       model.index(selection.bottom(), selection.right())),
        QItemSelectionModel::ClearAndSelect);

    // Cleared first so text left from an earlier test cannot pass for this copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // Copying must leave the grid as it was.
    QCOMPARE(gridText(main), labelledGrid());
}

void KeyboardClipboardTest::copiedBlockPastesBackElsewhere()
{
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    FIND_CHILD(view, QTableView, &main, "SG4view");
    const QAbstractItemModel& model = *view->model();
    view->setCurrentIndex(model.index(0, 0));
    view->selectionModel()->select(
        QItemSelection(model.index(0, 0), model.index(1, 1)), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The 2 by 2 block copied from the top-left corner lands with its corner on row 1, column 1,
    // so r1c1 ends up in row 2, column 2.
    view->setCurrentIndex(model.index(1, 1));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);

    const Grid expected { { "r0c0", "r0c1", "r0c2" }, { "r1c0", "r0c0", "r0c1" },
        { "r2c0", "r1c0", "r1c1" } };
    QCOMPARE(gridText(main), expected);
}

void KeyboardClipboardTest::gridKeys_data()
{
    QTest::addColumn<QPoint>("start"); // column as x, row as y
    QTest::addColumn<QString>("typed"); // typed into the current cell first, if not empty
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<Grid>("cells");

    const Grid untouched = labelledGrid();
    QTest::newRow("Tab moves right")
        << QPoint(0, 0) << "" << QList<int> { Qt::Key_Tab } << QPoint(1, 0) << untouched;
    // Tab from the last column wraps to the first column of the next row.
    QTest::newRow("Tab at a row's end goes to the next row")
        << QPoint(2, 0) << "" << QList<int> { Qt::Key_Tab } << QPoint(0, 1) << untouched;
    QTest::newRow("Shift+Tab moves left")
        << QPoint(2, 1) << "" << QList<int> { Qt::Key_Backtab } << QPoint(1, 1) << untouched;
    // Traced from the top-left cell: right, right to (2,0), down to (2,1), left to (1,1), down to
    // (1,2), up back to (1,1).
    QTest::newRow("arrows") << QPoint(0, 0) << ""
                            << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                                   Qt::Key_Left, Qt::Key_Down, Qt::Key_Up }
                            << QPoint(1, 1) << untouched;

    Grid typed = labelledGrid();
    // Row 1, column 2 is the start point QPoint(2, 1).
    typed[1][2] = QStringLiteral("42");
    QTest::newRow("typing replaces the cell, Return keeps it")
        << QPoint(2, 1) << "42" << QList<int> { Qt::Key_Return } << QPoint(2, 1) << typed;
    // From row 1, column 2, Tab commits 42 and wraps to row 2, column 0.
    QTest::newRow("typing then Tab keeps it and moves on")
        << QPoint(2, 1) << "42" << QList<int> { Qt::Key_Tab } << QPoint(0, 2) << typed;
    QTest::newRow("typing then Escape keeps the old text")
        << QPoint(2, 1) << "42" << QList<int> { Qt::Key_Escape } << QPoint(2, 1) << untouched;
}

void KeyboardClipboardTest::gridKeys()
{
    QFETCH(QPoint, start);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, end);
    QFETCH(Grid, cells);
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    showActive(main);
    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(start.y(), start.x()));

    if (!typed.isEmpty()) {
        typeText(typed);
        // The editor must be open before the keys below go to the focus widget, or they would
        // reach the view instead of the editor.
        QVERIFY2(view->indexWidget(view->currentIndex()), "typing opened no editor");
    }
    for (const int key : keys) {
        // Backtab is sent with Shift, as a user's Shift+Tab would arrive.
        const auto modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // Return closes the editor through a queued call.
    QTRY_COMPARE(gridText(main), cells);
    // The current cell is compared only after the grid matches, since the editor may close later.
    QCOMPARE(view->currentIndex(), view->model()->index(end.y(), end.x()));
}

namespace {
// Digits that start other cells' texts, so a keyboard search would find a cell to jump to.
Grid numberedGrid() { return { { "0", "31", "32" }, { "13", "0", "33" }, { "34", "35", "0" } }; }
} // namespace

void KeyboardClipboardTest::typingEditsTheCurrentCell_data()
{
    // Cell (1,1) starts as "0", so the typed 37 must replace it rather than jump to a cell
    // starting with 3.
    QTest::addColumn<bool>("clickFirst"); // on the current cell, which is already selected
    QTest::addColumn<bool>("selectAll"); // with Ctrl+A, before typing
    QTest::newRow("click on the selected cell") << true << false;
    QTest::newRow("Ctrl+A") << false << true;
    QTest::newRow("click, then Ctrl+A") << true << true;
}

void KeyboardClipboardTest::typingEditsTheCurrentCell()
{
    QFETCH(bool, clickFirst);
    QFETCH(bool, selectAll);
    TMain main;
    setTowns(main, towns);
    setCells(main, numberedGrid());
    showActive(main);
    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setFocus();
    const QModelIndex cell = view->model()->index(1, 1);
    view->setCurrentIndex(cell);
    // A click on a cell that is already current and selected must not swallow the typing that
    // follows.
    if (clickFirst)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    if (selectAll)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);

    typeText(QStringLiteral("37"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    Grid expected = numberedGrid();
    expected[1][1] = QStringLiteral("37");
    // Retried because Return closes the editor through a queued call.
    QTRY_COMPARE(gridText(main), expected);
    QCOMPARE(view->currentIndex(), cell);
}

void KeyboardClipboardTest::deleteEmptiesTheSelectedCells_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QRect>("selection"); // columns as x, rows as y; empty: the current cell only
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<Grid>("expected");

    // The block covers rows 1 and 2 of columns 1 and 2, so four cells empty and the rest keep
    // their labels.
    const Grid blockEmptied { { "r0c0", "r0c1", "r0c2" }, { "r1c0", "", "" }, { "r2c0", "", "" } };
    QTest::newRow("Delete, block")
        << int(Qt::Key_Delete) << QRect(1, 1, 2, 2) << QPoint(1, 1) << blockEmptied;
    QTest::newRow("Backspace, block")
        << int(Qt::Key_Backspace) << QRect(1, 1, 2, 2) << QPoint(1, 1) << blockEmptied;
    QTest::newRow("Delete, whole grid") << int(Qt::Key_Delete) << QRect(0, 0, 3, 3) << QPoint(0, 0)
                                        << Grid { { "", "", "" }, { "", "", "" }, { "", "", "" } };
    // With no selection, only the current cell, row 0, column 2, is emptied.
    QTest::newRow("Delete, current cell only")
        << int(Qt::Key_Delete) << QRect() << QPoint(2, 0)
        << Grid { { "r0c0", "r0c1", "" }, { "r1c0", "r1c1", "r1c2" }, { "r2c0", "r2c1", "r2c2" } };
}

void KeyboardClipboardTest::deleteEmptiesTheSelectedCells()
{
    QFETCH(int, key);
    QFETCH(QRect, selection);
    QFETCH(QPoint, current);
    QFETCH(Grid, expected);
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    FIND_CHILD(view, QTableView, &main, "SG4view");
    const QAbstractItemModel& model = *view->model();
    view->setCurrentIndex(model.index(current.y(), current.x()));
    // A default QRect is empty, which selects the current-cell-only case.
    if (selection.isEmpty())
        view->selectionModel()->clearSelection();
    else
        view->selectionModel()->select(
            QItemSelection(model.index(selection.top(), selection.left()),
                model.index(selection.bottom(), selection.right())),
            QItemSelectionModel::ClearAndSelect);

    QTest::keyClick(view, static_cast<Qt::Key>(key));

    QCOMPARE(gridText(main), expected);
    QCOMPARE(headerNames(*view, Qt::Horizontal), towns);
    // Deleting must not leave an editor open on the current cell.
    QVERIFY(!view->indexWidget(view->currentIndex()));
}

void KeyboardClipboardTest::lockedGridTakesNoEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("typing") << "typing";
    QTest::newRow("F2") << "F2";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Delete") << "Delete";
    QTest::newRow("Backspace") << "Backspace";
}

void KeyboardClipboardTest::lockedGridTakesNoEdits()
{
    QFETCH(QString, edit);
    TMain main;
    setTowns(main, towns);
    setCells(main, labelledGrid());
    showActive(main);
    FIND_CHILD(view, DistanceGridView, &main, "SG4view");
    view->setFocus();
    const QModelIndex cell = view->model()->index(1, 2);
    view->setCurrentIndex(cell);
    // A 2 by 2 block is put on the clipboard so the Ctrl+V case has something to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n9\t10"));

    // Each kind of edit ends with Return to the focus widget, so any editor it opened is
    // committed.
    const auto doEdit = [&edit, view, &cell] {
        if (edit == QStringLiteral("typing")) {
            typeText(QStringLiteral("42"));
        } else if (edit == QStringLiteral("F2")) {
            QTest::keyClick(view, Qt::Key_F2);
            typeText(QStringLiteral("42"));
        } else if (edit == QStringLiteral("double click")) {
            QTest::mouseDClick(
                view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
            typeText(QStringLiteral("42"));
        } else if (edit == QStringLiteral("Ctrl+V")) {
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(
                view, edit == QStringLiteral("Delete") ? Qt::Key_Delete : Qt::Key_Backspace);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };

    view->setEditingLocked(true);
    doEdit();
    // While locked, no edit may reach the model and no editor may open on the cell.
    QCOMPARE(gridText(main), labelledGrid());
    QVERIFY(!view->indexWidget(cell));

    // Unlocked, the same edit changes the grid again.
    view->setEditingLocked(false);
    // Focus and the current cell are set again, so the unlocked attempt starts where the locked
    // one did.
    view->setFocus();
    view->setCurrentIndex(cell);
    doEdit();
    // Retried because a committed edit lands through a queued call.
    QTRY_VERIFY(gridText(main) != labelledGrid());
}

void KeyboardClipboardTest::pastedSpreadsheetTableSolvesWithF5()
{
    TMain main;
    setTowns(main, { "A", "B", "C", "D" });
    showActive(main);
    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setCurrentIndex(view->model()->index(0, 0));
    // As a spreadsheet copies it: CR LF after every row. The shortest tour A B D C A is 4 long
    // and every other tour is at least 20.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("0\t1\t9\t9\r\n9\t0\t9\t1\r\n1\t9\t0\t9\r\n9\t9\t1\t0\r\n"));
    // The table is not symmetric: A to B, B to D, D to C and C to A each cost 1 and every other
    // off-diagonal cell costs 9, so the only tour of length 4 is A B D C A.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);

    // F5 goes to the window itself, so the pasted grid is solved as it stands.
    QTest::keyClick(&main, Qt::Key_F5);
    QTRY_VERIFY(!main.isSolving());

    const QStringList lines = logLines(main);
    // The run writes six log lines. The first ends with the method's name, and the third lists the
    // tour without returning to the start and with a trailing space.
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines[0].endsWith(QStringLiteral(" Полный перебор")), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Минимальное расстояние: 4"));
    QCOMPARE(lines[2], QStringLiteral("Следует ехать так: A B D C "));
}

void KeyboardClipboardTest::shortcutCommitsTheCellBeingTyped()
{
    TMain main;
    setTowns(main, { "A", "B" });
    setCells(main, { { "0", "5" }, { "7", "0" } });
    showActive(main);
    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    // The typed 30 is still in the open editor when F5 is pressed.
    typeText(QStringLiteral("30"));
    QVERIFY(view->indexWidget(view->currentIndex()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTRY_VERIFY(!main.isSolving());

    // F5 committed the editor before solving, so the two-town tour costs 30 to B plus 7 back to A,
    // which is 37.
    QCOMPARE(main.distanceTable()->cellText(0, 1), QStringLiteral("30"));
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[1], QStringLiteral("Минимальное расстояние: 37"));
}

void KeyboardClipboardTest::saveShortcut()
{
    QTemporaryDir dir;
    TMain main;
    showActive(main);
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QStringLiteral("one\ntwo"));
    // The next save dialog answers with this name. The saved file gets a .txt ending, and its
    // lines end in CR LF, including the last.
    FileDialogs::instance().setNextFileName(dir.filePath(QStringLiteral("log")));

    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);

    // The prepared answer must have been used, so a save dialog was really shown.
    QVERIFY(!FileDialogs::instance().hasPendingAnswer());
    QFile saved(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("one\r\ntwo\r\n"));
}

void KeyboardClipboardTest::exitShortcutAsksAboutTheLog_data()
{
    QTest::addColumn<QString>("logText");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    // A non-empty log asks before closing: Cancel keeps the window open, No closes it without
    // saving.
    QTest::newRow("log kept, cancelled") << "line" << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("log dropped, closed") << "line" << int(QMessageBox::No) << true << true;
    // An empty log closes the window without asking, so the prepared answer stays unused.
    QTest::newRow("empty log closes at once") << "" << int(QMessageBox::No) << false << true;
}

void KeyboardClipboardTest::exitShortcutAsksAboutTheLog()
{
    QFETCH(QString, logText);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TMain main;
    showActive(main);
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(logText);
    // Answers the next message box and records whether one was shown, with its object name and
    // text.
    ModalAnswer box(static_cast<QMessageBox::StandardButton>(answer));

    QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);

    QCOMPARE(box.answered, asked);
    if (asked) {
        QCOMPARE(box.objectName, QStringLiteral("saveLogQuestion"));
        QCOMPARE(box.text, QStringLiteral("Сохранить лог?"));
    }
    // The window is hidden exactly when the exit went through.
    QCOMPARE(main.isVisible(), !closed);
}

QTEST_MAIN(KeyboardClipboardTest)
#include "KeyboardClipboardTest.moc"
