#pragma once

#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The problem as the user left it: the town names, shown as the header row and column, and the
// text of every distance cell, kept exactly as typed until a search reads it. The cells live in
// a TableCells, four bytes a plain cell, so a table of 20 000 towns fits, and one of 100 000 from
// coordinates keeps only its points; a cell is shown as a QString made when the view asks for it.
class DistanceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DistanceTableModel(QObject* parent = nullptr);

    int townCount() const { return static_cast<int>(m_townNames.size()); }
    QString townName(int town) const { return m_townNames.at(town); }
    const QStringList& townNames() const { return m_townNames; }
    // Distance from `from` to `to`, both counted from 0.
    QString cellText(int from, int to) const;
    const UZadacha::TableCells& cells() const { return m_cells; }

    // New towns; a distance between two towns whose numbers are kept stays in place.
    void setTowns(const QStringList& names);
    // Every distance cell from a table: "0" on the diagonal, the values elsewhere.
    void setDistances(const UZadacha::TDynamicMasNN& distances);

    // Names, cells and coordinates of a table file, in one reset.
    void setTownTable(const UZadacha::TownTable& table);
    UZadacha::TownTable townTable() const;
    // Where the towns lie, from the last table file or the map; empty once the town count
    // changes.
    const std::vector<UZadacha::TownPoint>& coordinates() const { return m_coordinates; }
    // How the distances follow from the coordinates; a cell typed, pasted or filled makes the
    // table a plain one (Explicit), the coordinates staying for drawing.
    UZadacha::EdgeWeightType weightType() const { return m_weightType; }
    void setWeightType(UZadacha::EdgeWeightType type);

    // Whether the table changed since it was last opened or saved: typing, paste, Delete, a
    // random fill and the town list set it; the file commands clear it.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void weightTypeChanged();
    void modifiedChanged(bool modified);

private:
    QStringList m_townNames;
    UZadacha::TableCells m_cells;
    std::vector<UZadacha::TownPoint> m_coordinates;
    UZadacha::EdgeWeightType m_weightType = UZadacha::EdgeWeightType::Explicit;
    bool m_modified = false;
};
