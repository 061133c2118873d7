#pragma once

// The windows' side of the solver seam: the distance grid read as a DistanceGrid.

#include "UZadacha.h"

class DistanceTableModel;
class QString;
class QWidget;

class GridReader : public UZadacha::DistanceGrid {
public:
    // When the notice is `deferred`, a read only notes that it found empty cells, and
    // the run's session says when to show the notice, through showNotice().
    enum class Notice { AtOnce, Deferred };

    GridReader(
        const DistanceTableModel& table, QWidget* noticeParent, Notice notice = Notice::AtOnce);

    int townCount() const override;
    std::string cellText(int from, int to) const override;
    void emptyCellsReplaced() const override;
    const UZadacha::TableCells* cells() const override;

    bool foundEmptyCells() const { return m_foundEmptyCells; }
    // The notice for empty cells: a plain box with one OK button.
    void showNotice(const QString& text) const;

private:
    const DistanceTableModel& m_table;
    QWidget* m_noticeParent;
    Notice m_notice;
    mutable bool m_foundEmptyCells = false;
};
