/*
 * Lets the solver read the grid's model directly through DistanceGrid.
 */
#include "SolverAdapters.h"

#include "DistanceTableModel.h"

GridReader::GridReader(const DistanceTableModel& table)
    : m_table(table)
{
}

int GridReader::townCount() const { return m_table.townCount(); }

// The solver counts towns from 1, the model from 0.
std::string GridReader::cellText(int from, int to) const
{
    return m_table.cellText(from - 1, to - 1).toStdString();
}

const UZadacha::TableCells* GridReader::cells() const { return &m_table.cells(); }
