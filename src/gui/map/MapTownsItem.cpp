/*
 * Holds the towns of one map as a single graphics item: their scene centres, names, a selection
 * flag per town and the offset a drag has carried the selected ones. The constructor computes the
 * centres' bounding area, a padded bounding rectangle, and a grid of buckets holding town indices
 * by where each centre falls. townNear and townsIn go through bucketsOf to visit only the buckets
 * a query rectangle touches. paint asks townsIn for the towns near the exposed area, adds carried
 * towns, and draws either small square points or dots with names depending on how many are in
 * sight.
 */
#include "MapTownsItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {
// As a town of a small map draws itself, in pixels.
constexpr qreal dotRadius = 5;
// A dot of a crowded view, in pixels across at most.
constexpr qreal crowdedDotWidth = 3;
// These four colours have the same values as the ones TownMap's per-town items paint with, so both
// kinds of map look alike.
const QColor dotColour(70, 130, 220);
const QColor dotOutline(20, 60, 140);
const QColor selectedColour(255, 150, 60);
const QColor selectedOutline(200, 60, 0);
} // namespace

MapTownsItem::MapTownsItem(QList<QPointF> centres, QStringList names)
    : m_centres(std::move(centres))
    , m_names(std::move(names))
    , m_selected(static_cast<std::size_t>(m_centres.size()), false)
{
    setZValue(1);
    // Without this flag, option->exposedRect in paint would not be filled in, and paint takes its
    // towns from that rectangle.
    setFlag(ItemUsesExtendedStyleOption);
    // The map's view takes the mouse: a press off every town must start its rubber band.
    setAcceptedMouseButtons(Qt::NoButton);
    // With no towns, m_area and m_bounds stay null and m_buckets stays empty; townNear and townsIn
    // return before they reach a bucket.
    if (m_centres.isEmpty())
        return;
    m_area = QPolygonF(m_centres).boundingRect();
    // Dots and names are measured in pixels, so at any zoom they need room past the centres:
    // as much again as the map's extent, the room the scene keeps around it too.
    const qreal extent = std::max({ m_area.width(), m_area.height(), qreal(1) });
    // Example: centres spanning 100 by 40 give extent 100 and bounds of 300 by 240.
    m_bounds = m_area.adjusted(-extent, -extent, extent, extent);

    // About two towns a bucket, the buckets as near square as the area lets them be.
    const qsizetype townCount = m_centres.size();
    // Towns all on one line or at one point have a zero side; this floor keeps the width-to-height
    // ratio below finite.
    const qreal width = std::max(m_area.width(), extent * 1e-6);
    const qreal height = std::max(m_area.height(), extent * 1e-6);
    const qsizetype wanted = std::max<qsizetype>(1, townCount / 2);
    // Columns are the square root of buckets times aspect, clamped to [1, wanted]. Example: 1000
    // towns over 200 by 50 gives wanted 500, sqrt(500*4)=44.7, so 45 columns; rows come to
    // 544/45=12. That makes 540 buckets of about 4.4 by 4.2.
    m_columns = static_cast<int>(std::clamp<qsizetype>(
        std::llround(std::sqrt(static_cast<qreal>(wanted) * width / height)), 1, wanted));
    m_rows
        = static_cast<int>(std::clamp<qsizetype>((wanted + m_columns - 1) / m_columns, 1, wanted));
    m_buckets.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    for (int town = 0; town < townCount; ++town) {
        // A zero-size rectangle at the centre gives a span whose left equals its right and whose
        // top equals its bottom. This is the single bucket, indexed row-major as bucket() reads
        // it.
        const BucketSpan at = bucketsOf(QRectF(m_centres[town], QSizeF()));
        m_buckets[static_cast<std::size_t>(at.top) * static_cast<std::size_t>(m_columns)
            + static_cast<std::size_t>(at.left)]
            .push_back(town);
    }
}

MapTownsItem::BucketSpan MapTownsItem::bucketsOf(const QRectF& sceneRect) const
{
    // This floor only avoids division by zero. With a zero side there is one column or row, and
    // the clamp puts everything in it.
    const qreal width = std::max(m_area.width(), 1e-300);
    const qreal height = std::max(m_area.height(), 1e-300);
    const auto column = [&](qreal x) {
        // Example: area left 0, width 200, 45 columns. x=100 gives floor(22.5)=22; x=200 gives 45,
        // which is clamped to 44. So towns on the right edge and points outside the area fall in
        // the edge buckets.
        const qreal at = std::floor((x - m_area.left()) / width * m_columns);
        return static_cast<int>(std::clamp(at, qreal(0), qreal(m_columns - 1)));
    };
    const auto row = [&](qreal y) {
        const qreal at = std::floor((y - m_area.top()) / height * m_rows);
        return static_cast<int>(std::clamp(at, qreal(0), qreal(m_rows - 1)));
    };
    // A rubber band dragged up or left gives a rectangle of negative size; normalising keeps left
    // ≤ right and top ≤ bottom for the span.
    const QRectF rect = sceneRect.normalized();
    return { column(rect.left()), row(rect.top()), column(rect.right()), row(rect.bottom()) };
}

int MapTownsItem::townNear(QPointF scenePoint, qreal radius) const
{
    if (m_centres.isEmpty())
        return -1;
    const QRectF around(scenePoint - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // A square that misses the area, grown by the radius, can hold no town, so the buckets are not
    // visited.
    if (!around.intersects(m_area.adjusted(-radius, -radius, radius, radius)))
        return -1;
    const BucketSpan span = bucketsOf(around);
    int nearest = -1;
    // Starting at radius squared limits hits to the circle rather than the square's corners.
    // Because of "<=", the last town visited wins a tie.
    qreal nearestSquare = radius * radius;
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            for (const int town : bucket(column, row)) {
                const QPointF delta = m_centres[town] - scenePoint;
                const qreal square = QPointF::dotProduct(delta, delta);
                if (square <= nearestSquare) {
                    nearestSquare = square;
                    nearest = town;
                }
            }
        }
    }
    return nearest;
}

QList<int> MapTownsItem::townsIn(const QRectF& sceneRect) const
{
    QList<int> towns;
    const QRectF rect = sceneRect.normalized();
    // QRectF::intersects is false for a rectangle with a zero side, which m_area has when towns
    // share an x or a y. The 1e-9 growth avoids that.
    if (m_centres.isEmpty() || !rect.intersects(m_area.adjusted(-1e-9, -1e-9, 1e-9, 1e-9)))
        return towns;
    const BucketSpan span = bucketsOf(rect);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            for (const int town : bucket(column, row)) {
                const QPointF centre = m_centres[town];
                // The edges are inclusive, so a centre lying on the rectangle's border counts.
                if (centre.x() >= rect.left() && centre.x() <= rect.right()
                    && centre.y() >= rect.top() && centre.y() <= rect.bottom())
                    towns.append(town);
            }
        }
    }
    // Buckets hand out towns in grid order, not index order.
    std::sort(towns.begin(), towns.end());
    return towns;
}

QList<int> MapTownsItem::selectedTowns() const
{
    QList<int> towns;
    towns.reserve(m_selectedCount);
    // The loop stops once m_selectedCount towns are found, so the rest of the flags are not read.
    for (std::size_t town = 0; town < m_selected.size() && towns.size() < m_selectedCount; ++town) {
        if (m_selected[town])
            towns.append(static_cast<int>(town));
    }
    return towns;
}

void MapTownsItem::setSelectedTowns(const QList<int>& towns)
{
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_selectedCount = 0;
    for (const int town : towns) {
        // Out-of-range indices are skipped and repeats are counted once, so m_selectedCount always
        // equals the number of set flags.
        if (town >= 0 && town < m_centres.size() && !m_selected[static_cast<std::size_t>(town)]) {
            m_selected[static_cast<std::size_t>(town)] = true;
            ++m_selectedCount;
        }
    }
    update();
}

void MapTownsItem::toggleTown(int town)
{
    if (town < 0 || town >= m_centres.size())
        return;
    const auto at = static_cast<std::size_t>(town);
    m_selected[at] = !m_selected[at];
    // This keeps m_selectedCount in step with the flag it just flipped.
    m_selectedCount += m_selected[at] ? 1 : -1;
    update();
}

void MapTownsItem::setDragOffset(QPointF offset)
{
    if (offset == m_dragOffset)
        return;
    // boundingRect depends on the offset, so the scene must be told before the offset changes.
    prepareGeometryChange();
    m_dragOffset = offset;
}

QRectF MapTownsItem::boundingRect() const
{
    // Covers the towns both at home and where carried. Example: bounds (0,0,300,240) with offset
    // (50,0) give (0,0,350,240).
    return m_bounds.united(m_bounds.translated(m_dragOffset));
}

void MapTownsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QTransform toDevice = painter->worldTransform();
    // This is scene units per device pixel. Example: a zoom of 4 gives 0.25. The floor keeps the
    // division finite.
    const qreal pixel = 1 / std::max(option->levelOfDetailFromTransform(toDevice), 1e-12);
    // The towns whose dots or names may reach into the exposed part.
    const QRectF exposed
        = option->exposedRect.adjusted(-100 * pixel, -20 * pixel, 20 * pixel, 20 * pixel);
    // Names start to the right of their dot, so the area reaches 100 pixels to the left. That way
    // a town just off the left edge still writes its name into view.
    QList<int> inSight = townsIn(exposed);
    // This finds the home places whose carried place lands in view, and keeps only the selected
    // ones, because only those move.
    if (m_selectedCount > 0 && !m_dragOffset.isNull()) {
        // Carried towns are drawn where the mouse has them.
        for (const int town : townsIn(exposed.translated(-m_dragOffset)))
            if (m_selected[static_cast<std::size_t>(town)])
                inSight.append(town);
    }
    const auto placeOf = [&](int town) {
        const QPointF centre = m_centres[town]
            + (m_selected[static_cast<std::size_t>(town)] ? m_dragOffset : QPointF());
        // The painter's transform is reset below, so places are mapped to device pixels here.
        return toDevice.map(centre);
    };

    painter->save();
    // Drawing in device pixels keeps dots and names the same size at any zoom.
    painter->resetTransform();
    m_drewLabels = inSight.size() <= mostLabelledTowns;
    if (!m_drewLabels) {
        // A crowd: small square dots, the selected ones over the rest.
        painter->setRenderHint(QPainter::Antialiasing, false);
        QList<QPointF> plain;
        QList<QPointF> selected;
        plain.reserve(inSight.size());
        for (const int town : inSight)
            (m_selected[static_cast<std::size_t>(town)] ? selected : plain).append(placeOf(town));
        // As wide as the crowd leaves room for, so that a dense map still shows where it thins.
        const QRectF crowded = toDevice.mapRect(option->exposedRect.intersected(m_area));
        // Example: 800 by 600 pixels and 60000 towns give 8 pixels each; 0.6*sqrt(8)=1.7 rounds to
        // 2. With 2000 towns the value is 9, which is clamped to 3. An empty intersection gives 0,
        // which is clamped to 1.
        const qreal pixelsEach = crowded.width() * crowded.height() / qreal(inSight.size());
        const qreal width
            = std::clamp(std::round(0.6 * std::sqrt(pixelsEach)), qreal(1), crowdedDotWidth);
        QPen pen(dotColour, width);
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        painter->drawPoints(plain.constData(), static_cast<int>(plain.size()));
        pen.setColor(selectedOutline);
        // Selected points are drawn last and 2 pixels wider, so they cover plain ones at the same
        // place.
        pen.setWidthF(width + 2);
        painter->setPen(pen);
        painter->drawPoints(selected.constData(), static_cast<int>(selected.size()));
        painter->restore();
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    for (const int town : inSight) {
        const QPointF at = placeOf(town);
        const bool selected = m_selected[static_cast<std::size_t>(town)];
        painter->setPen(QPen(selected ? selectedOutline : dotOutline, 1.5));
        painter->setBrush(selected ? selectedColour : dotColour);
        painter->drawEllipse(at, dotRadius, dotRadius);
        painter->setPen(Qt::black);
        // This is the same offset as the per-town items use. value() gives an empty name when a
        // town has none in the list.
        painter->drawText(at + QPointF(dotRadius + 3, -dotRadius - 2), m_names.value(town));
    }
    painter->restore();
}
