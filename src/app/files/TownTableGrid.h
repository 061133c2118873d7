#pragma once

// A town table read as a grid, for the runs that take a table from a file: the command line's
// and the comparison's. The window reads its own grid (`GridReader`).

#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <string>

class TownTableGrid : public UZadacha::DistanceGrid {
public:
    explicit TownTableGrid(const UZadacha::TownTable& table)
        : m_table(table)
    {
    }
    int townCount() const override { return m_table.townCount(); }
    std::string cellText(int from, int to) const override { return m_table.cell(from - 1, to - 1); }
    const UZadacha::TableCells* cells() const override { return &m_table.cells; }

private:
    const UZadacha::TownTable& m_table;
};
