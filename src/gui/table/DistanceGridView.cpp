/*
 * A table view of the distance grid that adds block copy and paste as tab-separated text, clearing
 * with Delete, an editing lock, and columns that widen to fit numbers. Every write gathers a list
 * of CellEdit and goes through writeCells: a typed cell through CellDelegate, a paste, or a clear.
 * writeCells hands the list to the cell writer when one is set, else writes the model cell by
 * cell. mayWrite is asked before a write starts, and m_editingLocked stops writing altogether. An
 * open editor's text is committed before a window shortcut acts and before the lock.
 * fitColumnsToCells connects to the model set at the time of the call.
 */
#include "DistanceGridView.h"

#include "TableEdits.h"
#include "app/texts/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
// Rows of a tab-separated block. Spreadsheets end every row, the last too, with CR LF or LF;
// that last line end does not start another row.
QList<QStringList> splitBlock(QString text)
{
    // For example, "1\t2\r\n3\t4\r\n" gives rows [1, 2] and [3, 4]. Only one trailing line end is
    // dropped, so "1\n\n" still has a second row of one empty cell. Empty text gives no rows.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    QList<QStringList> rows;
    if (text.isEmpty())
        return rows;
    for (const QString& line : text.split(u'\n'))
        rows.append(line.split(u'\t'));
    return rows;
}
} // namespace

namespace {
// A typed cell goes to the view's writer, so it is one step that can be undone.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DistanceGridView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    // The editor's user property holds its text. It goes to writeCells as a single edit instead of
    // being set on the model here.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QByteArray property = editor->metaObject()->userProperty().name();
        m_view->writeCells(
            { { index.row(), index.column(), editor->property(property.constData()).toString() } },
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "правку ячейки")));
    }

private:
    DistanceGridView* m_view;
};
} // namespace

DistanceGridView::DistanceGridView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new CellDelegate(this));
}

// The whole list reaches the writer in one call, so a paste of many cells is one step. Without a
// writer each cell is set on its own.
void DistanceGridView::writeCells(const QList<CellEdit>& edits, const QString& stepName)
{
    if (m_cellWriter) {
        m_cellWriter(edits, stepName);
        return;
    }
    for (const CellEdit& edit : edits)
        writeCell(edit.row, edit.column, edit.text);
}

// QRect's x is the column and its y the row. For example, ranges over columns 1–2 of row 0 and
// column 4 of row 3 give columns 1–4 by rows 0–3. With no selection the current cell is a 1 × 1
// block, and with neither the block is invalid.
QRect DistanceGridView::selectedBlock() const
{
    if (!model())
        return {};
    // The selection's ranges, not its cells: a whole table of 100 000 towns is ten billion.
    const QItemSelection selection
        = selectionModel() ? selectionModel()->selection() : QItemSelection();
    QRect block;
    for (const QItemSelectionRange& range : selection) {
        block = block.united(
            QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom())));
    }
    if (block.isValid())
        return block;
    const QModelIndex current = currentIndex();
    return current.isValid() ? QRect(current.column(), current.row(), 1, 1) : QRect();
}

// The product is taken in qint64 so a large block cannot overflow int. A block over the limit
// gives empty text. With an empty selection the block is the current cell, which is then copied.
// Rows are joined without a final line end, which splitBlock reads back unchanged.
QString DistanceGridView::selectedText() const
{
    const QRect block = selectedBlock();
    if (!block.isValid()
        || static_cast<qint64>(block.width()) * block.height() > largestCopiedBlock)
        return {};
    const QItemSelection selection
        = selectionModel() ? selectionModel()->selection() : QItemSelection();

    QStringList lines;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        QStringList cells;
        for (int column = block.left(); column <= block.right(); ++column) {
            const QModelIndex index = model()->index(row, column);
            // A hole in an odd-shaped selection stays an empty cell, so columns keep their place.
            cells.append(selection.isEmpty() || selection.contains(index)
                    ? index.data(Qt::EditRole).toString()
                    : QString());
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

// The block starts at the current cell, and cells past the table's last row or column are dropped.
// lastColumn is a maximum because rows may differ in length. For example, a 2 × 3 block at (2, 3)
// in a 4 × 4 table writes (2, 3) and (3, 3) and selects that column of two.
void DistanceGridView::pasteText(const QString& text)
{
    const QModelIndex start = currentIndex();
    if (m_editingLocked || !model() || !start.isValid() || !mayWrite())
        return;
    const QList<QStringList> rows = splitBlock(text);
    if (rows.isEmpty())
        return;

    int lastRow = start.row();
    int lastColumn = start.column();
    QList<CellEdit> edits;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int row = start.row() + static_cast<int>(r);
        if (row >= model()->rowCount())
            break;
        lastRow = row;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int column = start.column() + static_cast<int>(c);
            if (column >= model()->columnCount())
                break;
            lastColumn = std::max(lastColumn, column);
            edits.append({ row, column, rows[r][c] });
        }
    }
    writeCells(edits, TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "вставку")));
    // Selecting what was written shows the user where the block landed.
    if (selectionModel())
        selectionModel()->select(QItemSelection(start, model()->index(lastRow, lastColumn)),
            QItemSelectionModel::ClearAndSelect);
}

void DistanceGridView::writeCell(int row, int column, const QString& text)
{
    model()->setData(model()->index(row, column), text, Qt::EditRole);
}

// These are single indexes, not a block, so only the cells actually selected are cleared. Without
// a selection it is the current cell.
QModelIndexList DistanceGridView::targetCells() const
{
    QModelIndexList cells
        = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    return cells;
}

// All cells are cleared in one writeCells call, so one step undoes the whole clear.
void DistanceGridView::clearSelectedCells()
{
    if (m_editingLocked || !model() || !mayWrite())
        return;
    QList<CellEdit> edits;
    for (const QModelIndex& cell : targetCells())
        edits.append({ cell.row(), cell.column(), QString() });
    writeCells(edits, TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "очистку ячеек")));
}

// The commit comes before the flag is set, so the text being typed is written and its editor
// closed instead of being left open under the lock.
void DistanceGridView::setEditingLocked(bool locked)
{
    if (locked)
        commitOpenEditor();
    m_editingLocked = locked;
}

// from and to are town numbers from 1, so town 1 to town 3 is row 0, column 2. Numbers outside the
// table do nothing.
void DistanceGridView::showCell(int from, int to)
{
    if (!model())
        return;
    const QModelIndex cell = model()->index(from - 1, to - 1);
    if (!cell.isValid())
        return;
    setCurrentIndex(cell);
    if (selectionModel())
        selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
}

// Over the limit the copy is refused through the refused signal with both counts, and the
// clipboard is left alone. With nothing selected or current the block is 0 × 0, so the clipboard
// gets empty text.
void DistanceGridView::copySelection()
{
    const QRect block = selectedBlock();
    if (static_cast<qint64>(block.width()) * block.height() > largestCopiedBlock) {
        emit refused(
            tr("Скопировать можно не больше %1 ячеек за раз, а выделено %2.")
                .arg(NumberText::grouped(largestCopiedBlock),
                    NumberText::grouped(static_cast<qint64>(block.width()) * block.height())));
        return;
    }
    QGuiApplication::clipboard()->setText(selectedText());
}

void DistanceGridView::paste() { pasteText(QGuiApplication::clipboard()->text()); }

// Only an editor open at the current cell is committed and then closed.
void DistanceGridView::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// mayWrite is asked only when this trigger opens an editor on an editable cell. The event filter
// on each new editor lets window shortcuts commit its text.
bool DistanceGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_editingLocked)
        return false;
    // Asked only when this trigger would open an editor, not for every click.
    const bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (opens && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) && !mayWrite())
        return false;
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (QWidget* editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool DistanceGridView::eventFilter(QObject* watched, QEvent* event)
{
    // A command's shortcut does not take the focus from an open editor, so without this F5 would
    // solve the grid without the number still being typed.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && isWindowShortcut(*static_cast<QKeyEvent*>(event)))
        commitData(static_cast<QWidget*>(watched));
    return QTableView::eventFilter(watched, event);
}

// Only enabled actions count, since a disabled command's shortcut does nothing and need not
// commit.
bool DistanceGridView::isWindowShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = window()->findChildren<QAction*>();
    return std::any_of(actions.cbegin(), actions.cend(), [&pressed](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

// Delete and Backspace clear only with no modifier held; with one they go to the table view.
void DistanceGridView::keyPressEvent(QKeyEvent* event)
{
    // QTableView copies only the current cell and does not paste at all.
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        paste();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && event->modifiers() == Qt::NoModifier) {
        clearSelectedCells();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

namespace {
// A whole number a distance can be: a sign and up to ten digits. Any other text keeps the
// column's width, so a long note in a cell does not make its column as wide as itself.
bool isDistanceText(const QString& text)
{
    // For example, "+12" counts, while "-" (no digits) and an 11-digit number do not.
    const QString number = text.trimmed();
    const qsizetype start = number.startsWith(u'-') || number.startsWith(u'+') ? 1 : 0;
    const qsizetype digits = number.size() - start;
    if (digits < 1 || digits > 10)
        return false;
    for (qsizetype k = start; k < number.size(); ++k)
        if (!number[k].isDigit())
            return false;
    return true;
}
} // namespace

// Columns only ever widen here, never narrow. The row step keeps the cells read near
// cellsLookedAt: for example, 20 000 × 20 000 cells give a step of 400 000 000 / 500 000 = 800, so
// every 800th row is measured.
void DistanceGridView::widenColumnsToFit(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    const QAbstractItemModel* cells = model();
    if (!cells || firstRow > lastRow || firstColumn > lastColumn)
        return;
    // About half a million cells looked at, at most: a whole table of 20 000 towns holds 400
    // million, and its numbers are seldom of many lengths.
    constexpr qint64 cellsLookedAt = 500'000;
    const qint64 columns = lastColumn - firstColumn + 1;
    const qint64 rows = lastRow - firstRow + 1;
    const int rowStep = static_cast<int>(std::max<qint64>(1, rows * columns / cellsLookedAt));
    const QFontMetrics metrics(font());
    // The text's margins inside a cell, as the item delegate draws them.
    const int margins
        = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        int widest = 0;
        for (int row = firstRow; row <= lastRow; row += rowStep) {
            const QString text = cells->index(row, column).data().toString();
            if (isDistanceText(text))
                widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        const int wanted = widest + margins;
        if (wanted > columnWidth(column))
            setColumnWidth(column, wanted);
    }
}

void DistanceGridView::fitColumnsToCells()
{
    const QAbstractItemModel* cells = model();
    if (!cells)
        return;
    // Each change widens only the columns of the changed rectangle, reading only its rows.
    connect(cells, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            widenColumnsToFit(
                topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
        });
    // After a reset every cell is new, so the whole table is measured. The model is read again at
    // signal time.
    connect(cells, &QAbstractItemModel::modelReset, this, [this] {
        const QAbstractItemModel* table = model();
        widenColumnsToFit(0, table->rowCount() - 1, 0, table->columnCount() - 1);
    });
}

// Columns go back to the header's default width first, so widths left by an earlier table are
// undone, and then widen to the current numbers.
void DistanceGridView::resetColumnWidths()
{
    QHeaderView* header = horizontalHeader();
    const int designed = header->defaultSectionSize();
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) != designed)
            header->resizeSection(column, designed);
    if (const QAbstractItemModel* table = model())
        widenColumnsToFit(0, table->rowCount() - 1, 0, table->columnCount() - 1);
}
