#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

// The towns of a large map as one item: it paints the dots of the towns in sight and keeps a
// grid of buckets over them, so finding the town under the mouse or the towns in a dragged box
// costs the towns near it, not all of them. Names are written only when few towns are in sight,
// that is, zoomed in. It keeps which towns are selected and how far a drag has carried them;
// the map turns both into steps of the table.
class MapTownsItem : public QGraphicsItem {
public:
    enum { Type = UserType + 12 };

    // Scene points, one a town, and their names.
    MapTownsItem(QList<QPointF> centres, QStringList names);

    int type() const override { return Type; }
    qsizetype townCount() const { return m_centres.size(); }
    QPointF centre(int town) const { return m_centres.at(town); }
    QString name(int town) const { return m_names.value(town); }
    // The area the towns' centres span.
    QRectF townArea() const { return m_area; }

    // The town nearest `scenePoint` within `radius` (scene units), or -1.
    int townNear(QPointF scenePoint, qreal radius) const;
    // Every town whose centre lies in `sceneRect`, ascending.
    QList<int> townsIn(const QRectF& sceneRect) const;

    QList<int> selectedTowns() const;
    bool isTownSelected(int town) const { return m_selected.at(static_cast<std::size_t>(town)); }
    void setSelectedTowns(const QList<int>& towns);
    void toggleTown(int town);

    // The selected towns drawn this far from their places while the mouse carries them.
    QPointF dragOffset() const { return m_dragOffset; }
    void setDragOffset(QPointF offset);

    // Whether the last paint wrote names.
    bool drewLabels() const { return m_drewLabels; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // More towns in sight than this and no name is written: they would cover each other.
    static constexpr qsizetype mostLabelledTowns = 400;

private:
    // The buckets a rectangle of the scene touches, clamped to the grid.
    struct BucketSpan {
        int left;
        int top;
        int right;
        int bottom;
    };
    BucketSpan bucketsOf(const QRectF& sceneRect) const;
    const std::vector<int>& bucket(int column, int row) const
    {
        return m_buckets[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns)
            + static_cast<std::size_t>(column)];
    }

    QList<QPointF> m_centres;
    QStringList m_names;
    QRectF m_area;
    QRectF m_bounds;
    std::vector<bool> m_selected;
    qsizetype m_selectedCount = 0;
    QPointF m_dragOffset;
    // Towns by bucket, row by row over m_area.
    int m_columns = 1;
    int m_rows = 1;
    qreal m_bucketSide = 1;
    std::vector<std::vector<int>> m_buckets;
    bool m_drewLabels = false;
};
