#pragma once

#include "TableEdits.h"

#include <QTableView>

#include <functional>

// The distance grid: a table view that copies and pastes blocks of cells as tab-separated text,
// the form spreadsheets put on the clipboard, so a table made elsewhere can be brought in whole.
class DistanceGridView : public QTableView {
    Q_OBJECT

public:
    // Takes one user's edit of several cells, named for the undo menu («вставку»).
    using CellWriter = std::function<void(const QList<CellEdit>& edits, const QString& stepName)>;
    // Asked before a key, a paste or Delete would change a cell; false leaves every cell as it
    // is (the one who answers says why).
    using WriteCheck = std::function<bool()>;
    // More cells than this are not copied at once: their text would take gigabytes.
    static constexpr qint64 largestCopiedBlock = 4'000'000;

    explicit DistanceGridView(QWidget* parent = nullptr);

    // Typing, paste and Delete write through here, one step each; without a writer the cells go
    // straight into the model.
    void setCellWriter(CellWriter writer) { m_cellWriter = std::move(writer); }
    void setWriteCheck(WriteCheck check) { m_writeCheck = std::move(check); }
    void writeCells(const QList<CellEdit>& edits, const QString& stepName);

    // The selected cells, or the current one if none is selected: cells split by tabs, rows by
    // newlines. Nothing when they are more than largestCopiedBlock.
    QString selectedText() const;
    // Writes a tab-separated block into the cells from the current one to the right and down,
    // dropping whatever falls past the grid's edge. Each value goes through the model as typed.
    void pasteText(const QString& text);

    // Puts selectedText() on the clipboard; a block too large to copy is refused by `refused`.
    void copySelection();
    void paste();
    // Empties the selected cells, or the current one if none is selected, as a spreadsheet's
    // Delete does.
    void clearSelectedCells();
    // Takes the text of a cell still being edited into the model and closes its editor.
    void commitOpenEditor();

    // While locked no key, click or paste changes a cell; an editor still open is committed and
    // closed first. Selecting, scrolling and copying still work.
    void setEditingLocked(bool locked);
    bool isEditingLocked() const { return m_editingLocked; }

    // Makes the cell from town `from` to town `to` (both from 1) current and the only one
    // selected, and scrolls it into sight.
    void showCell(int from, int to);

    // Widens the columns whose cells in these rows hold a distance (a whole number) wider than
    // the column (the designed width stays the least); on a large table a sample of the rows.
    void widenColumnsToFit(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // Watches the model's changes to widen its columns as they need.
    void fitColumnsToCells();
    // Another table: every column back to the designed width, then widened as its cells need.
    void resetColumnWidths();

signals:
    // A command left the cells or the clipboard alone; `reason` is for the status line.
    void refused(const QString& reason);

protected:
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Typing always edits the current cell: a search by the typed text would move to another
    // cell starting with the same digit and put the rest of the number there.
    void keyboardSearch(const QString&) override { }
    // A double click on a column's edge fits it to its town's name; a long text in a cell would
    // otherwise make the column as wide as the text.
    int sizeHintForColumn(int) const override { return 0; }

private:
    bool isWindowShortcut(const QKeyEvent& key) const;
    // Cells changed by paste and Delete go through here, so the lock holds for both.
    void writeCell(int row, int column, const QString& text);
    QModelIndexList targetCells() const;
    bool mayWrite() const { return !m_writeCheck || m_writeCheck(); }
    // The rows and columns the selection spans, or the current cell; invalid with neither.
    QRect selectedBlock() const;

    bool m_editingLocked = false;
    CellWriter m_cellWriter;
    WriteCheck m_writeCheck;
};
