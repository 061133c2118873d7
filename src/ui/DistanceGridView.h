#pragma once

#include <QTableView>

// The distance grid: a table view that copies and pastes blocks of cells as tab-separated text,
// the form spreadsheets put on the clipboard, so a table made elsewhere can be brought in whole.
class DistanceGridView : public QTableView {
    Q_OBJECT

public:
    explicit DistanceGridView(QWidget* parent = nullptr);

    // The selected cells, or the current one if none is selected: cells split by tabs, rows by
    // newlines.
    QString selectedText() const;
    // Writes a tab-separated block into the cells from the current one to the right and down,
    // dropping whatever falls past the grid's edge. Each value goes through the model as typed.
    void pasteText(const QString& text);

    void copySelection() const;
    void paste();
    // Takes the text of a cell still being edited into the model and closes its editor.
    void commitOpenEditor();

protected:
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isWindowShortcut(const QKeyEvent& key) const;
};
