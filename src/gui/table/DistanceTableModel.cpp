/*
 * Holds the town names and a TableCells of distance texts behind a Qt table model whose rows and
 * columns are both the towns. Views read each cell through data(), which formats a plain stored
 * number as decimal text and otherwise gives the text kept as typed; setData() writes typed text
 * back. Changes to cells or towns go through setModified(), which emits modifiedChanged only when
 * the flag really flips, and a typed or filled cell turns the weight type back to Explicit.
 */
#include "DistanceTableModel.h"

#include <algorithm>

// A new model shows a one-by-one grid: one unnamed town and one cell.
DistanceTableModel::DistanceTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_townNames(QStringList { QString() })
    , m_cells(1)
{
}

QString DistanceTableModel::cellText(int from, int to) const
{
    // A cell holding a plain number is formatted from it; any other cell gives back the text it
    // keeps.
    if (const std::optional<std::int32_t> value = m_cells.plainValue(from, to))
        return QString::number(*value);
    return QString::fromStdString(m_cells.text(from, to));
}

void DistanceTableModel::setTowns(const QStringList& names)
{
    // Compared before the reset, so setting the same list again leaves the modified flag alone.
    const bool changed = names != m_townNames;
    const auto newCount = static_cast<int>(names.size());
    UZadacha::TableCells cells = m_cells.resized(newCount);

    beginResetModel();
    // Coordinates describe only the old town count, so a new count drops them and makes the table
    // plain; a rename with the same count keeps them.
    if (newCount != m_townNames.size()) {
        m_coordinates.clear();
        m_weightType = UZadacha::EdgeWeightType::Explicit;
    }
    m_townNames = names;
    m_cells = std::move(cells);
    endResetModel();
    if (changed)
        setModified(true);
}

void DistanceTableModel::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void DistanceTableModel::setDistances(const UZadacha::TDynamicMasNN& distances)
{
    // Sizes that differ copy only the overlapping square: a 5-town matrix into a 3-town table
    // fills rows and columns 0 to 2, and a smaller matrix leaves the remaining cells as they were.
    const int count = std::min(distances.townCount(), townCount());
    if (distances.townCount() == townCount()) {
        m_cells = UZadacha::TableCells::fromMatrix(distances);
    } else {
        for (int from = 0; from < count; ++from)
            for (int to = 0; to < count; ++to)
                m_cells.setValue(from, to, distances.at(from, to));
    }
    if (count > 0)
        emit dataChanged(createIndex(0, 0), createIndex(count - 1, count - 1));
    setWeightType(UZadacha::EdgeWeightType::Explicit);
    setModified(true);
}

void DistanceTableModel::setWeightType(UZadacha::EdgeWeightType type)
{
    if (type == m_weightType)
        return;
    m_weightType = type;
    emit weightTypeChanged();
}

void DistanceTableModel::setTownTable(const UZadacha::TownTable& table)
{
    QStringList names;
    names.reserve(table.townCount());
    for (const std::string& name : table.townNames)
        names.append(QString::fromStdString(name));
    beginResetModel();
    m_townNames = std::move(names);
    m_cells = table.cells;
    m_coordinates = table.coordinates;
    m_weightType = table.weightType;
    endResetModel();
    // Emitted unconditionally because the type was assigned directly, not through setWeightType.
    emit weightTypeChanged();
    // A table just read is the file's, until the user changes it.
    setModified(false);
}

UZadacha::TownTable DistanceTableModel::townTable() const
{
    UZadacha::TownTable table;
    table.townNames.reserve(m_townNames.size());
    for (const QString& name : m_townNames)
        table.townNames.push_back(name.toStdString());
    table.cells = m_cells;
    table.coordinates = m_coordinates;
    table.weightType = m_weightType;
    return table;
}

int DistanceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : townCount();
}

int DistanceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : townCount();
}

QVariant DistanceTableModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so an editor opens on exactly what the cell
    // shows.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(index.row(), index.column());
}

bool DistanceTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // An editor closed without a change writes the same text back: the table is as it was.
    if (cellText(index.row(), index.column()) == text)
        return true;
    // Only a real change reaches here; it makes the table plain and modified.
    m_cells.setText(index.row(), index.column(), text.toStdString());
    emit dataChanged(index, index);
    setWeightType(UZadacha::EdgeWeightType::Explicit);
    setModified(true);
    return true;
}

QVariant DistanceTableModel::headerData(int section, Qt::Orientation, int role) const
{
    // Names wider than a column are cut in the header; the tip shows them whole.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || section < 0
        || section >= townCount())
        return {};
    // Orientation is ignored, so row i and column i carry the same town's name.
    return m_townNames.at(section);
}

Qt::ItemFlags DistanceTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable, the diagonal included.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
