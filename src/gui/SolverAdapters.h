#pragma once

// The windows' side of the solver seam: the distance grid read as a DistanceGrid.

#include "UZadacha.h"

class DistanceTableModel;
class QWidget;

class GridReader : public UZadacha::DistanceGrid {
public:
    GridReader(const DistanceTableModel& table, QWidget* noticeParent);

    int townCount() const override;
    std::string cellText(int from, int to) const override;
    // The notice for empty cells: a plain box with one OK button.
    void emptyCellsReplaced() const override;

private:
    const DistanceTableModel& m_table;
    QWidget* m_noticeParent;
};
