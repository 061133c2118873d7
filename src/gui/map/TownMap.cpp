/*
 * Shows the distance table's town coordinates on a scene and turns mouse and menu actions into
 * steps of TableEdits. Each step runs inside runGuarded. Up to largestMapOfItems towns, each town
 * is its own MapTownItem, which the scene selects and moves. Above that, a single MapTownsItem
 * holds them all, and TownMapView does its picking, box selection and dragging itself. The scene
 * is rebuilt from the table on a model reset or a weight-type change, at once if visible and
 * otherwise on the next show. Scene y is the map's y negated, so the map's y runs up.
 */
#include "TownMap.h"

#include "MapTownsItem.h"
#include "app/texts/NumberText.h"
#include "app/texts/UiLanguage.h"
#include "core/RandomDistances.h"
#include "gui/CommandGuard.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/TableEdits.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using UZadacha::EdgeWeightType;
using UZadacha::TownPoint;

constexpr qreal dotRadius = 5;
// Clicks this close to a dot, in pixels, take the town.
constexpr qreal pickRadius = 8;
// Coordinates beyond this make distances the table cannot hold.
constexpr qreal coordinateLimit = 1e6;
constexpr int gridLinesWanted = 10;

// A town: a dot and its name, the same size at any zoom.
class MapTownItem : public QGraphicsItem {
public:
    // This differs from MapTownsItem's type, which is what townItem's check relies on to tell the
    // two apart.
    enum { Type = UserType + 11 };

    MapTownItem(int town, QString name)
        : m_town(town)
        , m_name(std::move(name))
    {
        // The position follows the view's zoom but the drawing does not. The item's origin is the
        // town's centre, drawn the same pixel size at any zoom.
        setFlag(ItemIgnoresTransformations);
        setFlag(ItemIsSelectable);
        setZValue(1);
        const QFontMetricsF metrics { QFont() };
        // The label box starts to the right of the dot and above it. This is the same offset
        // MapTownsItem uses.
        m_labelRect = metrics.boundingRect(m_name).translated(dotRadius + 3, -dotRadius - 2);
    }

    int type() const override { return Type; }
    int town() const { return m_town; }

    QRectF boundingRect() const override
    {
        // Covers the pick circle and the label, with a pixel to spare, so the whole drawing is
        // repainted.
        return QRectF(-pickRadius, -pickRadius, 2 * pickRadius, 2 * pickRadius)
            .united(m_labelRect.adjusted(-1, -1, 1, 1));
    }

    QPainterPath shape() const override
    {
        QPainterPath path;
        // Only the pick circle, so clicks and rubber bands take a town by its dot within
        // pickRadius pixels, not by its name.
        path.addEllipse(QPointF(), pickRadius, pickRadius);
        return path;
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const bool selected = isSelected();
        painter->setPen(QPen(selected ? QColor(200, 60, 0) : QColor(20, 60, 140), 1.5));
        painter->setBrush(selected ? QColor(255, 150, 60) : QColor(70, 130, 220));
        painter->drawEllipse(QPointF(), dotRadius, dotRadius);
        painter->setPen(Qt::black);
        painter->drawText(m_labelRect, Qt::AlignLeft | Qt::AlignVCenter, m_name);
    }

private:
    int m_town;
    QString m_name;
    QRectF m_labelRect;
};

MapTownItem* townItem(QGraphicsItem* item)
{
    // Checks the type before the cast; null or any other item gives null.
    return item && item->type() == MapTownItem::Type ? static_cast<MapTownItem*>(item) : nullptr;
}

// 1, 2 or 5 times a power of ten, at least `value`.
qreal niceStep(qreal value)
{
    // Zero, negative, NaN and infinite values give 1.
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    const qreal power = std::pow(10.0, std::floor(std::log10(value)));
    // Example: 37 has power 10, so the candidates are 10, 20 and 50, and it gives 50. For 100 the
    // power is 100 and the first factor already fits.
    for (const qreal factor : { 1.0, 2.0, 5.0, 10.0 }) {
        if (factor * power >= value)
            return factor * power;
    }
    return 10 * power;
}

QString coordinateText(qreal value, qreal step)
{
    // Example: step 0.05 gives ceil(1.30)=2 decimals. For step 0.1 the epsilon keeps a log10 that
    // is a hair over 1 from making 2 decimals.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    QLocale locale = UiLanguages::numberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

TownMapView::TownMapView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::RubberBandDrag);
    // The zoom from the wheel keeps the point under the mouse in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // The foreground's coordinate labels sit at the viewport's edges, not at scene places, so
    // every repaint covers the whole viewport.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setBackgroundBrush(Qt::white);
}

void TownMapView::scaleView(qreal factor)
{
    // m11 is the current zoom, since scaleView always scales both axes alike; zoom is kept within
    // 1e-6 to 1e6.
    const qreal wanted = transform().m11() * factor;
    if (wanted < 1e-6 || wanted > 1e6)
        return;
    scale(factor, factor);
}

qreal TownMapView::gridStep() const
{
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    // About ten lines across the longer visible side. Example: 730 units give 73, rounded up to
    // 100.
    return niceStep(std::max(visible.width(), visible.height()) / gridLinesWanted);
}

qreal TownMapView::placementStep() const
{
    const qreal unitsPerPixel = 1 / std::max(transform().m11(), 1e-9);
    // A power of ten no larger than one pixel's size in scene units. Example: a zoom of 3 gives
    // 0.333 units per pixel, so 0.1.
    return std::pow(10.0, std::floor(std::log10(unitsPerPixel)));
}

void TownMapView::setLargeMap(MapTownsItem* towns, bool movable)
{
    m_largeMap = towns;
    m_largeMapMovable = movable;
    // Any drag carried on a previous large item ends here, as does one when the map goes back to
    // one item per town.
    m_carrying = false;
}

int TownMapView::townAtScene(QPointF scenePoint) const
{
    if (m_largeMap)
        return m_largeMap->townNear(scenePoint, pickRadius / std::max(transform().m11(), 1e-12));
    // The view's transform is needed so that items ignoring transformations are hit at their pixel
    // size.
    const MapTownItem* town = townItem(scene()->itemAt(scenePoint, transform()));
    return town ? town->town() : -1;
}

int TownMapView::townAt(QPoint viewPoint) const
{
    if (m_largeMap)
        return townAtScene(mapToScene(viewPoint));
    const MapTownItem* town = townItem(itemAt(viewPoint));
    return town ? town->town() : -1;
}

bool TownMapView::viewportEvent(QEvent* event)
{
    // A crowded large map writes no names: the tip names the town under the mouse.
    if (event->type() == QEvent::ToolTip && m_largeMap) {
        // The event is consumed whether or not a town is under the mouse, so no other tip shows on
        // a large map.
        const auto* help = static_cast<QHelpEvent*>(event);
        const int town = townAt(help->pos());
        if (town >= 0)
            QToolTip::showText(help->globalPos(), m_largeMap->name(town), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QGraphicsView::viewportEvent(event);
}

void TownMapView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawBackground(painter, rect);
    const qreal step = gridStep();
    // Joining the exposed rectangle covers any part asked for beyond the viewport's own area.
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect().united(rect);
    QPen pen(QColor(225, 230, 238));
    // A cosmetic pen stays one pixel wide at any zoom.
    pen.setCosmetic(true);
    painter->setPen(pen);
    // The first line is at a multiple of the step at or before the visible edge, so lines stay at
    // multiples of the step while panning.
    for (qreal x = std::floor(visible.left() / step) * step; x <= visible.right(); x += step)
        painter->drawLine(QPointF(x, visible.top()), QPointF(x, visible.bottom()));
    for (qreal y = std::floor(visible.top() / step) * step; y <= visible.bottom(); y += step)
        painter->drawLine(QPointF(visible.left(), y), QPointF(visible.right(), y));
    // The axes, a shade darker.
    pen.setColor(QColor(180, 188, 200));
    painter->setPen(pen);
    painter->drawLine(QPointF(0, visible.top()), QPointF(0, visible.bottom()));
    painter->drawLine(QPointF(visible.left(), 0), QPointF(visible.right(), 0));
}

void TownMapView::drawForeground(QPainter* painter, const QRectF&)
{
    // The grid's coordinates along the bottom and the left edge, in pixels, over the towns.
    const qreal step = gridStep();
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    painter->save();
    painter->resetTransform();
    painter->setPen(QColor(120, 128, 140));
    const int bottom = viewport()->height() - 3;
    // ceil keeps only lines inside the view, so no label is written past its edge.
    for (qreal x = std::ceil(visible.left() / step) * step; x <= visible.right(); x += step) {
        const QPoint at = mapFromScene(QPointF(x, 0));
        painter->drawText(at.x() + 2, bottom, coordinateText(x, step));
    }
    for (qreal y = std::ceil(visible.top() / step) * step; y <= visible.bottom(); y += step) {
        const QPoint at = mapFromScene(QPointF(0, y));
        // Scene y runs down; the map's runs up.
        painter->drawText(3, at.y() - 2, coordinateText(y == 0 ? 0 : -y, step));
    }
    painter->restore();
}

void TownMapView::wheelEvent(QWheelEvent* event)
{
    // A notch of 120 gives a factor of 2^0.5, about 1.41, so two notches double the zoom.
    scaleView(std::pow(2.0, event->angleDelta().y() / 240.0));
    event->accept();
}

void TownMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        m_panning = true;
        m_panFrom = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    // The press point and the empty-ground flag are kept for the release, which tells a click from
    // a box drag.
    m_pressPosition = event->position().toPoint();
    const int town = townAt(m_pressPosition);
    m_pressOnEmptyGround = event->button() == Qt::LeftButton && town < 0;
    // A press on a town of the large map is not passed on, so the base class starts no rubber
    // band.
    if (m_largeMap && event->button() == Qt::LeftButton && town >= 0) {
        // As the scene selects items: Ctrl adds or drops one, a press on another takes it alone.
        if (event->modifiers() & Qt::ControlModifier)
            m_largeMap->toggleTown(town);
        else if (!m_largeMap->isTownSelected(town))
            m_largeMap->setSelectedTowns({ town });
        // A Ctrl press that drops the town leaves nothing to carry.
        m_carrying = m_largeMapMovable && m_largeMap->isTownSelected(town);
        m_carriedFrom = mapToScene(m_pressPosition);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void TownMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panning) {
        const QPoint now = event->position().toPoint();
        const QPoint delta = now - m_panFrom;
        m_panFrom = now;
        // The scroll bars move against the mouse, so the map follows it.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        event->accept();
        return;
    }
    if (m_carrying && m_largeMap) {
        // The offset is from the press point in scene units; the item repaints the carried towns
        // there.
        m_largeMap->setDragOffset(mapToScene(event->position().toPoint()) - m_carriedFrom);
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void TownMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_panning && event->button() == Qt::MiddleButton) {
        m_panning = false;
        viewport()->unsetCursor();
        event->accept();
        return;
    }
    const bool carried = m_carrying;
    m_carrying = false;
    // The press that began the carry was not passed to the base class either, so neither is this
    // release.
    if (!carried)
        QGraphicsView::mouseReleaseEvent(event);
    const QPoint position = event->position().toPoint();
    // This is a Manhattan distance in viewport pixels.
    const bool click
        = (position - m_pressPosition).manhattanLength() < QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && m_pressOnEmptyGround && click
        && event->modifiers() == Qt::NoModifier) {
        if (m_largeMap)
            m_largeMap->setSelectedTowns({});
        // TownMap connects this signal to addTownAt.
        emit emptyGroundClicked(mapToScene(position));
    } else if (m_largeMap && event->button() == Qt::LeftButton && m_pressOnEmptyGround) {
        // The rubber band's box, which the one item of the towns cannot answer itself.
        QList<int> towns
            = m_largeMap->townsIn(QRectF(mapToScene(m_pressPosition), mapToScene(position)));
        if (event->modifiers() & Qt::ControlModifier)
            towns += m_largeMap->selectedTowns();
        m_largeMap->setSelectedTowns(towns);
    }
    m_pressOnEmptyGround = false;
    // Emitted after each release except the end of a middle-button pan; TownMap commits carried or
    // moved towns on it.
    emit mouseReleased();
}

void TownMapView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteRequested();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void TownMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && townAt(event->position().toPoint()) >= 0) {
        emit townDoubleClicked(mapToScene(event->position().toPoint()));
        event->accept();
        return;
    }
    // As a press: a quick second click on empty ground is one more town.
    mousePressEvent(event);
}

TownMap::TownMap(DistanceTableModel& table, TableEdits& edits, std::function<std::uint64_t()> seed,
    QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_table(table)
    , m_edits(edits)
    , m_seed(std::move(seed))
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("TownMap"));
    m_texts.bind(this, &TownMap::setWindowTitle, QT_TR_NOOP("Карта городов"));
    // Closing this window does not by itself end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 600);
    createControls();
    connectSignals();
}

void TownMap::createControls()
{
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("mapNote"));
    m_note->setWordWrap(true);
    m_view = new TownMapView(m_scene, this);
    m_view->setObjectName(QStringLiteral("townMapView"));
    m_randomTowns = m_texts.text(new QPushButton(this), QT_TR_NOOP("Случайные города..."));
    m_randomTowns->setObjectName(QStringLiteral("randomTowns"));
    m_clear = m_texts.text(new QPushButton(this), QT_TR_NOOP("Очистить"));
    m_clear->setObjectName(QStringLiteral("clearMap"));
    auto* fit = m_texts.text(new QPushButton(this), QT_TR_NOOP("Показать все"));
    fit->setObjectName(QStringLiteral("fitMap"));
    connect(fit, &QPushButton::clicked, this, &TownMap::fitMap);

    m_delete = m_texts.text(new QAction(this), QT_TR_NOOP("Удалить"));
    m_delete->setObjectName(QStringLiteral("deleteTowns"));
    m_delete->setShortcut(QKeySequence::Delete);
    // Delete works while focus is in this window or any of its children.
    m_delete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut is active only when its action is added to a widget.
    addAction(m_delete);
    m_rename = m_texts.text(new QAction(this), QT_TR_NOOP("Переименовать..."));
    m_rename->setObjectName(QStringLiteral("renameTown"));
    addAction(m_rename);
    // Ctrl+Z here as in the main window: one stack for the table and its map.
    addAction(m_edits.undoAction());
    addAction(m_edits.redoAction());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_randomTowns);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(fit);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("mapStatus"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
}

void TownMap::connectSignals()
{
    connect(m_view, &TownMapView::emptyGroundClicked, this, &TownMap::addTownAt);
    connect(m_view, &TownMapView::townDoubleClicked, this, &TownMap::renameTownAt);
    connect(m_view, &TownMapView::mouseReleased, this, &TownMap::commitMovedTowns);
    connect(m_view, &TownMapView::deleteRequested, this, &TownMap::removeSelectedTowns);
    connect(m_randomTowns, &QPushButton::clicked, this, &TownMap::askRandomTowns);
    connect(m_clear, &QPushButton::clicked, this, &TownMap::clearMap);
    // Any later step, or the undo of the clearing, makes its word old.
    connect(&m_edits, &TableEdits::tableChanged, m_status, &QLabel::clear);
    connect(m_delete, &QAction::triggered, this, &TownMap::removeSelectedTowns);
    connect(m_rename, &QAction::triggered, this, [this] {
        // Renaming needs exactly one selected town.
        const QList<int> towns = selectedTowns();
        if (towns.size() == 1)
            renameTown(towns.front());
    });
    // Rebuilt when seen: a hidden map costs nothing while the table changes.
    const auto changed = [this] {
        m_stale = true;
        if (isVisible())
            rebuild();
    };
    connect(&m_table, &QAbstractItemModel::modelReset, this, changed);
    connect(&m_table, &DistanceTableModel::weightTypeChanged, this, changed);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape closes this window.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TownMap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scene may have missed table changes while hidden.
    if (m_stale)
        rebuild();
    // Only the first show fits the view; later shows keep the user's zoom and pan.
    if (!m_fitted)
        fitMap();
}

bool TownMap::isEditable() const
{
    // Editable only when no search holds the lock, the coordinates are not GEO, and the table is
    // already a map or holds nothing to lose.
    return !m_locked && m_table.weightType() != EdgeWeightType::Geo
        && (m_edits.isMap() || tableIsBlank());
}

void TownMap::setEditingLocked(bool locked)
{
    m_locked = locked;
    m_randomTowns->setEnabled(!locked);
    m_clear->setEnabled(!locked);
    // Rebuilding applies the lock to the items' movable flag and to the Delete and Rename actions.
    rebuild();
}

QString TownMap::noteText() const { return m_note->text(); }

QPointF TownMap::scenePoint(const TownPoint& point) const
{
    // GEO gives latitude first; an atlas puts longitude across.
    if (m_table.weightType() == EdgeWeightType::Geo)
        return QPointF(point.y, -point.x);
    // Negated y makes the map's y run up the screen.
    return QPointF(point.x, -point.y);
}

TownPoint TownMap::mapPoint(QPointF scenePoint) const
{
    const qreal step = m_view->placementStep();
    const auto place = [step](qreal value) {
        // Example: step 0.1 turns scene (12.34, -5.67) into (12.3, 5.7). The clamp keeps distances
        // inside what the table holds.
        return std::clamp(std::round(value / step) * step, -coordinateLimit, coordinateLimit);
    };
    // "+ 0.0" turns a rounded -0 into 0, which a file writes without its sign.
    return TownPoint { place(scenePoint.x()) + 0.0, place(-scenePoint.y()) + 0.0 };
}

bool TownMap::tableIsBlank() const
{
    if (!m_table.coordinates().empty())
        return false;
    // Diagonal cells are not looked at; a table with no towns counts as blank.
    for (int from = 0; from < m_table.townCount(); ++from) {
        for (int to = 0; to < m_table.townCount(); ++to) {
            if (from != to && !m_table.cellText(from, to).trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

EdgeWeightType TownMap::newMapType() const
{
    // A map keeps its own type; a table that is not a map, or a GEO one, starts a new map as
    // Euc2d.
    return m_edits.isMap() && m_table.weightType() != EdgeWeightType::Geo ? m_table.weightType()
                                                                          : EdgeWeightType::Euc2d;
}

void TownMap::rebuild()
{
    m_stale = false;
    // A town selected stays selected while the table keeps its towns.
    const QList<int> selected = selectedTowns();
    // Only the count is compared, so the selection carries over by index. m_shownTowns is -1 when
    // nothing was shown.
    const bool sameTowns = m_shownTowns == m_table.townCount();
    // The view drops its pointer before clear deletes the item it points to.
    m_view->setLargeMap(nullptr, false);
    m_scene->clear();
    const std::vector<TownPoint>& points = m_table.coordinates();
    // Towns are shown only when every town has coordinates.
    const bool shown = points.size() == static_cast<std::size_t>(m_table.townCount());
    const bool editable = isEditable();
    // The default is a square of randomMapSide above the x axis, since map y up is scene y down.
    QRectF bounds(0, -randomMapSide, randomMapSide, randomMapSide);
    m_shownTowns = shown ? m_table.townCount() : -1;
    if (shown && m_table.townCount() > largestMapOfItems) {
        QList<QPointF> centres;
        QStringList names;
        centres.reserve(m_table.townCount());
        names.reserve(m_table.townCount());
        for (int town = 0; town < m_table.townCount(); ++town) {
            centres.append(scenePoint(points[static_cast<std::size_t>(town)]));
            const QString name = m_table.townName(town);
            // Unnamed towns show their 1-based number.
            names.append(name.isEmpty() ? QString::number(town + 1) : name);
        }
        auto* towns = new MapTownsItem(std::move(centres), std::move(names));
        m_scene->addItem(towns);
        if (sameTowns)
            towns->setSelectedTowns(selected);
        m_view->setLargeMap(towns, editable);
        // The same 1e-9 square keeps a map whose towns share one point from being a null
        // rectangle.
        bounds = towns->townArea().united(QRectF(towns->townArea().topLeft(), QSizeF(1e-9, 1e-9)));
    } else if (shown) {
        for (int town = 0; town < m_table.townCount(); ++town) {
            const QString name = m_table.townName(town);
            auto* item = new MapTownItem(town, name.isEmpty() ? QString::number(town + 1) : name);
            item->setPos(scenePoint(points[static_cast<std::size_t>(town)]));
            item->setFlag(QGraphicsItem::ItemIsMovable, editable);
            m_scene->addItem(item);
            if (sameTowns && selected.contains(town))
                item->setSelected(true);
            if (town == 0)
                bounds = QRectF(item->pos(), QSizeF());
            // Each town joins as a 1e-9 square, because QRectF::united ignores a null rectangle,
            // which a zero-size one at the town would be.
            bounds = bounds.united(QRectF(item->pos(), QSizeF(1e-9, 1e-9)));
        }
    }
    // Room around the towns to pan and to add more.
    const qreal extent = std::max({ bounds.width(), bounds.height(), qreal(1) });
    // Example: towns spanning 100 by 40 get a scene rectangle of 300 by 240.
    m_scene->setSceneRect(bounds.adjusted(-extent, -extent, extent, extent));
    m_delete->setEnabled(editable);
    m_rename->setEnabled(editable);
    updateNote();
}

void TownMap::showStatus(std::function<QString()> text)
{
    // The text is kept as a function so that a language change can write it again in the new
    // language.
    m_statusText = std::move(text);
    m_status->setText(m_statusText());
}

void TownMap::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_texts.retranslate();
        updateNote();
        // A line the table's next change cleared stays cleared.
        if (m_statusText && !m_status->text().isEmpty())
            m_status->setText(m_statusText());
    }
    QWidget::changeEvent(event);
}

void TownMap::updateNote()
{
    QString note;
    const bool hasPoints = !m_table.coordinates().empty();
    // Checked in order: the lock, GEO, editable, coordinates the table no longer follows, and no
    // coordinates at all.
    if (m_locked)
        note = tr("Идёт поиск: карту можно будет менять, когда он закончится.");
    else if (m_table.weightType() == EdgeWeightType::Geo)
        note = tr("Координаты GEO — широта и долгота: эту карту можно только смотреть.");
    else if (m_edits.isMap() || tableIsBlank())
        note = tr("Щелчок — новый город, перетаскивание — перенос, двойной щелчок — "
                  "новое название, Delete — удаление. Расстояния %1 "
                  "округлены до целых.")
                   .arg(QString::fromLatin1(UZadacha::EdgeWeightTypeName(newMapType()).data()));
    else if (hasPoints)
        note = tr("Расстояния таблицы изменены вручную и больше не следуют за картой: "
                  "города только показаны. «Очистить» или «Случайные города...» "
                  "начнут новую карту.");
    else
        note = tr("У таблицы нет координат городов. «Очистить» или «Случайные "
                  "города...» начнут новую карту вместо неё.");
    m_note->setText(note);
}

void TownMap::fitMap()
{
    const QList<QGraphicsItem*> items = m_scene->items();
    QRectF area(0, -randomMapSide, randomMapSide, randomMapSide);
    if (const MapTownsItem* towns = m_view->largeMap()) {
        area = towns->townArea();
        // The margin is 8% of the longer side, at least 0.8. Example: 100 by 40 grows by 8 on each
        // side.
        const qreal margin = std::max({ area.width(), area.height(), qreal(10) }) * 0.08;
        area.adjust(-margin, -margin, margin, margin);
    } else if (!items.isEmpty()) {
        // The dots keep their size; the towns' places alone decide the area.
        qreal left = items.front()->x(), right = left;
        qreal top = items.front()->y(), bottom = top;
        for (const QGraphicsItem* item : items) {
            left = std::min(left, item->x());
            right = std::max(right, item->x());
            top = std::min(top, item->y());
            bottom = std::max(bottom, item->y());
        }
        area = QRectF(QPointF(left, top), QPointF(right, bottom));
        const qreal margin = std::max({ area.width(), area.height(), qreal(10) }) * 0.08;
        area.adjust(-margin, -margin, margin, margin);
    }
    m_view->fitInView(area, Qt::KeepAspectRatio);
    m_fitted = true;
}

void TownMap::addTownAt(QPointF point)
{
    if (!isEditable())
        return;
    runGuarded(this, [this, point] {
        const TownPoint place = mapPoint(point);
        // isEditable admits a table that is not a map only when it is blank.
        if (!m_edits.isMap()) {
            // A blank table becomes a map of this one town.
            m_edits.replaceWithMap({ QStringLiteral("1") }, { place }, EdgeWeightType::Euc2d,
                TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "добавление города")));
            // These mark the town just made, so the double click that made it does not also open
            // the rename dialog.
            m_justAdded = 0;
            m_sinceAdded.start();
            return;
        }
        // Named by its number, or by the next number no town bears.
        const QStringList names = m_table.townNames();
        // Example: names 1, 2 and 4 with three towns: 4 is taken, so the new town is called 5.
        int number = m_table.townCount() + 1;
        while (names.contains(QString::number(number)))
            ++number;
        m_edits.addTown(QString::number(number), place);
        // The added town is the last row of the table.
        m_justAdded = m_table.townCount() - 1;
        m_sinceAdded.start();
    });
}

QList<int> TownMap::selectedTowns() const
{
    if (const MapTownsItem* large = m_view->largeMap())
        return large->selectedTowns();
    QList<int> towns;
    for (QGraphicsItem* item : m_scene->selectedItems()) {
        if (const MapTownItem* town = townItem(item))
            towns.append(town->town());
    }
    // Sorted to match the large item's ascending list.
    std::sort(towns.begin(), towns.end());
    return towns;
}

void TownMap::removeSelectedTowns()
{
    if (isEditable())
        runGuarded(this, [this] { m_edits.removeTowns(selectedTowns()); });
}

void TownMap::commitMovedTowns()
{
    // A stale scene may not match the table's towns, so its positions are not written back.
    if (!isEditable() || m_stale)
        return;
    QList<int> towns;
    std::vector<TownPoint> places;
    if (MapTownsItem* large = m_view->largeMap()) {
        const QPointF offset = large->dragOffset();
        if (offset.isNull())
            return;
        // The offset is cleared before the step, so the carried towns are drawn at home again.
        large->setDragOffset({});
        towns = large->selectedTowns();
        for (const int town : towns)
            places.push_back(mapPoint(large->centre(town) + offset));
        runGuarded(this, [this, &towns, &places] { m_edits.moveTowns(towns, places); });
        return;
    }
    for (QGraphicsItem* item : m_scene->items()) {
        const MapTownItem* town = townItem(item);
        if (!town)
            continue;
        const TownPoint was = m_table.coordinates().at(static_cast<std::size_t>(town->town()));
        // Only towns whose item has left its table place are written, so a plain click writes no
        // step.
        if (item->pos() == scenePoint(was))
            continue;
        const TownPoint now = mapPoint(item->pos());
        towns.append(town->town());
        places.push_back(now);
    }
    if (towns.isEmpty())
        return;
    runGuarded(this, [this, &towns, &places] { m_edits.moveTowns(towns, places); });
}

void TownMap::renameTownAt(QPointF point)
{
    const int town = m_view->townAtScene(point);
    // The double click that created a town is not taken as a request to rename it.
    if (town < 0
        || (town == m_justAdded && m_sinceAdded.isValid()
            && m_sinceAdded.elapsed() <= QApplication::doubleClickInterval()))
        return;
    renameTown(town);
}

void TownMap::renameTown(int town)
{
    if (!isEditable() || town < 0 || town >= m_table.townCount())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("townNameDialog"));
    dialog.setWindowTitle(tr("Название города"));
    dialog.setLabelText(tr("Город %1 называется:").arg(town + 1));
    dialog.setTextValue(m_table.townName(town));
    if (dialog.exec() != QDialog::Accepted)
        return;
    runGuarded(this, [this, town, &dialog] { m_edits.renameTown(town, dialog.textValue()); });
}

void TownMap::askRandomTowns()
{
    if (m_locked)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("randomTownsDialog"));
    dialog.setWindowTitle(tr("Случайные города"));
    dialog.setLabelText(tr("Сколько городов поставить на карту?"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, UZadacha::maxCoordinateTowns);
    // The default is the current count, at least 10, and never over the limit.
    dialog.setIntValue(std::min(std::max(10, m_table.townCount()), UZadacha::maxCoordinateTowns));
    if (dialog.exec() == QDialog::Accepted)
        placeRandomTowns(dialog.intValue());
}

void TownMap::placeRandomTowns(int count)
{
    // Checked again for callers that skip the dialog.
    if (m_locked || count < 1 || count > UZadacha::maxCoordinateTowns)
        return;
    runGuarded(this, [this, count] {
        // The engine is seeded from m_seed on each call.
        UZadacha::RandomEngine engine(m_seed());
        std::uniform_int_distribution<int> coordinate(0, randomMapSide);
        QStringList names;
        std::vector<TownPoint> points;
        for (int town = 1; town <= count; ++town) {
            names.append(QString::number(town));
            // x is drawn before y, so one seed always gives the same towns.
            const double x = coordinate(engine);
            points.push_back(TownPoint { x, static_cast<double>(coordinate(engine)) });
        }
        m_edits.replaceWithMap(names, points, newMapType(),
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "случайные города")));
        fitMap();
    });
}

void TownMap::clearMap()
{
    if (m_locked)
        return;
    runGuarded(this, [this] {
        // The count is taken before the replacement empties the table.
        const auto towns = static_cast<quint64>(m_table.townCount());
        m_edits.replaceWithMap({}, {}, newMapType(),
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "очистку карты")));
        // Asked nothing, since it can be undone: the line says how.
        if (towns > 0)
            showStatus([towns] {
                return tr("Карта очищена. Ctrl+Z («Отменить») вернёт %1 %2.")
                    .arg(NumberText::grouped(towns),
                        NumberText::plural(towns, tr("город"), tr("города"), tr("городов")));
            });
    });
}

void TownMap::contextMenuEvent(QContextMenuEvent* event)
{
    // The event's position is in this window; townAt wants viewport pixels.
    const QPoint inView = m_view->viewport()->mapFrom(this, event->pos());
    const int town = m_view->townAt(inView);
    if (town < 0)
        return;
    if (MapTownsItem* large = m_view->largeMap()) {
        // A right click on an unselected town selects it alone; on a selected one it keeps the
        // whole selection.
        if (!large->isTownSelected(town))
            large->setSelectedTowns({ town });
    } else if (MapTownItem* item = townItem(m_view->itemAt(inView)); item && !item->isSelected()) {
        m_scene->clearSelection();
        item->setSelected(true);
    }
    QMenu menu(this);
    menu.addAction(m_delete);
    menu.addAction(m_rename);
    // Rename is enabled only for a single town while the menu is open. Afterwards it is set back
    // to depend on editability alone.
    m_rename->setEnabled(isEditable() && selectedTowns().size() == 1);
    menu.exec(event->globalPos());
    m_rename->setEnabled(isEditable());
}
