#pragma once

// The windows' side of the solver seam: the distance grid read as a DistanceGrid.

#include "solver/UZadacha.h"

class DistanceTableModel;

// Empty cells are read as 0; the run's session says so after its first line.
class GridReader : public UZadacha::DistanceGrid {
public:
    explicit GridReader(const DistanceTableModel& table);

    int townCount() const override;
    std::string cellText(int from, int to) const override;
    const UZadacha::TableCells* cells() const override;

private:
    const DistanceTableModel& m_table;
};
