/*
 * Draws towns and a route in a graphics scene and saves it as PNG or SVG. setTowns places towns
 * from coordinates scaled into a square, or on a circle, and records their centres and whether one
 * TownsItem stands for all of them. setRoute must follow it: it checks the tour against those
 * centres and draws arrows or one RouteLineItem. RouteGraphicsView refits the scene on each resize
 * and bounds zoom relative to that fitted scale. savePicture renders the scene rect through
 * PictureFiles.
 */
#include "RouteView.h"

#include "CommandGuard.h"
#include "FileDialogs.h"
#include "PictureFiles.h"
#include "RouteItems.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const QString pictureFilters = QStringLiteral("PNG (*.png);;SVG (*.svg)");
constexpr std::initializer_list<PictureFiles::Format> pictureFormats
    = { PictureFiles::Format::Png, PictureFiles::Format::Svg };

// Dots and names keep their size in scene units, so the map's side grows as the square root of
// the town count, keeping towns about as far apart on any map.
constexpr qreal mapSidePerRootTown = 70;
// 70·√n passes this only from 33 towns on (32 towns give about 396).
constexpr qreal minimumMapSide = 400;
// Neighbours on the circle stand this far apart along it.
constexpr qreal circleSpacing = 24;
constexpr qreal sceneMargin = 12;
// A two-town route goes both ways along one line; each direction keeps to its right.
constexpr qreal twoWayOffset = 4;
// PNG pixels per scene unit, and the longest side a PNG may have.
constexpr qreal pngScale = 2;
// A 3000-unit scene would be 6000 pixels at pngScale, so it is drawn at 4096/3000 ≈ 1.37 pixels
// per unit instead.
constexpr qreal pngMaximumSide = 4096;

QList<QPointF> circlePositions(qsizetype townCount)
{
    // The circumference is circleSpacing per town, so radius = 24·n/(2π); from 53 towns on this
    // beats the minimum 200, and 100 towns give about 382.
    const qreal radius
        = std::max(minimumMapSide / 2, circleSpacing * townCount / (2 * std::numbers::pi));
    QList<QPointF> positions;
    positions.reserve(townCount);
    for (qsizetype i = 0; i < townCount; ++i) {
        // Town 1 sits at the top and the rest follow clockwise, since scene y grows downwards;
        // with no towns the loop never divides.
        const qreal angle = 2 * std::numbers::pi * i / townCount;
        positions << QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    }
    return positions;
}

// The map's coordinates scaled into a square of a side that suits the town count, y flipped.
QList<QPointF> mapPositions(const QList<QPointF>& coordinates)
{
    qreal minX = coordinates.front().x(), maxX = minX;
    qreal minY = coordinates.front().y(), maxY = minY;
    for (const QPointF& point : coordinates) {
        minX = std::min(minX, point.x());
        maxX = std::max(maxX, point.x());
        minY = std::min(minY, point.y());
        maxY = std::max(maxY, point.y());
    }
    const qreal side
        = std::max(minimumMapSide, mapSidePerRootTown * std::sqrt(qreal(coordinates.size())));
    // The larger extent fills the side and the aspect ratio is kept; towns all at one point give
    // extent 0, scale 1, all at the origin.
    const qreal extent = std::max(maxX - minX, maxY - minY);
    const qreal scale = extent > 0 ? side / extent : 1;
    QList<QPointF> positions;
    positions.reserve(coordinates.size());
    for (const QPointF& point : coordinates)
        positions << QPointF((point.x() - minX) * scale, (maxY - point.y()) * scale);
    return positions;
}
} // namespace

// The elasticnodes way of looking at a scene: wheel zoom about the mouse, drag to pan; and the
// picture fitted to the window whenever the window changes size.
class RouteGraphicsView : public QGraphicsView {
public:
    explicit RouteGraphicsView(QGraphicsScene* scene, QWidget* parent)
        : QGraphicsView(scene, parent)
    {
        setRenderHint(QPainter::Antialiasing);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setBackgroundBrush(Qt::white);
    }

    // Zoom limits are measured against the scale recorded here; an empty scene rect only resets
    // the transform and keeps the last fitted scale.
    void fitScene()
    {
        if (sceneRect().isEmpty()) {
            resetTransform();
            return;
        }
        fitInView(sceneRect(), Qt::KeepAspectRatio);
        m_fittedScale = transform().m11();
    }

    void scaleView(qreal factor)
    {
        // Example: fitted at 0.3 and now at 0.6 (zoom 2), a factor 1.2 gives 2.4, inside 0.5 to
        // 64, so it applies; a step leaving that range is dropped whole, not clamped.
        const qreal wanted = transform().m11() * factor / m_fittedScale;
        if (wanted < minimumZoom || wanted > maximumZoom)
            return;
        scale(factor, factor);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGraphicsView::resizeEvent(event);
        fitScene();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        // A typical wheel notch reports 120, giving a factor of √2; two notches double the scale
        // and scrolling back gives the inverse.
        scaleView(std::pow(2.0, event->angleDelta().y() / 240.0));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Plus:
            scaleView(zoomStep);
            break;
        case Qt::Key_Minus:
            scaleView(1 / zoomStep);
            break;
        default:
            QGraphicsView::keyPressEvent(event);
        }
    }

private:
    static constexpr qreal minimumZoom = 0.5;
    static constexpr qreal maximumZoom = 64;
    static constexpr qreal zoomStep = 1.2;
    qreal m_fittedScale = 1;
};

RouteView::RouteView(QWidget* parent)
    : QWidget(parent)
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("RouteView"));
    setWindowTitle(QStringLiteral("Маршрут"));
    // Its size as a window of its own; beside the table the dock sizes it.
    resize(640, 480);
    createCentralWidget();
    connectSignals();
}

RouteView::~RouteView() = default;

void RouteView::createCentralWidget()
{
    m_view = new RouteGraphicsView(m_scene, this);
    m_view->setObjectName(QStringLiteral("RouteGraphics"));
    m_savePicture = new QPushButton(QStringLiteral("Сохранить рисунок..."), this);
    m_savePicture->setObjectName(QStringLiteral("SavePicture"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
}

void RouteView::connectSignals()
{
    connect(m_savePicture, &QPushButton::clicked, this, &RouteView::askAndSavePicture);
}

QGraphicsScene* RouteView::scene() const { return m_scene; }

void RouteView::scaleView(qreal factor) { m_view->scaleView(factor); }

void RouteView::setTowns(const QStringList& names, const QList<QPointF>& coordinates)
{
    // clear() deletes every item, towns and route alike, so a route must be set again afterwards.
    m_scene->clear();
    const qsizetype townCount = names.size();
    // Coordinates count only with one per name; otherwise, none included, the towns go on a
    // circle.
    const bool onMap = coordinates.size() == townCount && townCount > 0;
    m_townCentres = onMap ? mapPositions(coordinates) : circlePositions(townCount);

    // Above largestTableOfItems towns, one TownsItem draws every town and setRoute draws one
    // RouteLineItem instead of an item per town and per leg.
    m_oneItem = townCount > largestTableOfItems;
    // The scene's index pays for itself only for items that move; these never do.
    m_scene->setItemIndexMethod(m_oneItem ? QGraphicsScene::NoIndex : QGraphicsScene::BspTreeIndex);
    if (m_oneItem) {
        QStringList labels;
        labels.reserve(townCount);
        for (qsizetype i = 0; i < townCount; ++i)
            labels << (names[i].isEmpty() ? QString::number(i + 1) : names[i]);
        m_scene->addItem(new TownsItem(m_townCentres, std::move(labels)));
        m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(
            -sceneMargin, -sceneMargin, sceneMargin, sceneMargin));
        m_view->fitScene();
        setWindowTitle(QStringLiteral("Маршрут"));
        return;
    }

    QPointF mapCentre;
    for (const QPointF& centre : m_townCentres)
        mapCentre += centre / qreal(townCount);
    for (qsizetype i = 0; i < townCount; ++i) {
        // On a circle the names point outwards, away from the route; on a map, up and right.
        QPointF labelDirection(M_SQRT1_2, -M_SQRT1_2);
        const QPointF outwards = m_townCentres[i] - mapCentre;
        // One town's offset from the mean is zero and normalising it would divide by zero, so it
        // keeps the up-right direction like map towns.
        if (!onMap && townCount > 1)
            labelDirection = outwards / std::hypot(outwards.x(), outwards.y());
        const QString label = names[i].isEmpty() ? QString::number(i + 1) : names[i];
        m_scene->addItem(new TownItem(int(i + 1), label, m_townCentres[i], labelDirection));
    }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(
        -sceneMargin, -sceneMargin, sceneMargin, sceneMargin));
    m_view->fitScene();
    setWindowTitle(QStringLiteral("Маршрут"));
}

void RouteView::clearRoute()
{
    // Town items stay; only arrows and route lines go, so the towns need not be rebuilt.
    const QList<QGraphicsItem*> items = m_scene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() == ArrowItem::Type || item->type() == RouteLineItem::Type) {
            m_scene->removeItem(item);
            delete item;
        }
    }
    setWindowTitle(QStringLiteral("Маршрут"));
}

void RouteView::setRoute(const QList<int>& tour, qint64 length)
{
    clearRoute();
    const qsizetype townCount = m_townCentres.size();
    // Tours hold 1-based town numbers; any number outside 1..townCount leaves no route drawn, the
    // old one already cleared.
    const bool fits = std::all_of(
        tour.begin(), tour.end(), [townCount](int town) { return town >= 1 && town <= townCount; });
    if (tour.isEmpty() || !fits)
        return;
    if (m_oneItem) {
        QPolygonF line;
        line.reserve(tour.size() + 1);
        for (const int town : tour)
            line << m_townCentres[town - 1];
        m_scene->addItem(new RouteLineItem(std::move(line)));
    } else {
        addArrows(tour);
    }
    setWindowTitle(
        QStringLiteral("Маршрут — длина %1").arg(QLocale(QLocale::Russian).toString(length)));
}

void RouteView::addArrows(const QList<int>& tour)
{
    // Both legs of a two-town tour join the same pair, so each is shifted to its own side.
    const qreal offset = tour.size() == 2 ? twoWayOffset : 0;
    for (qsizetype i = 0; i < tour.size(); ++i) {
        const int from = tour[i];
        // The modulo wraps the last leg back to the first town, so n towns give n arrows.
        const int to = tour[(i + 1) % tour.size()];
        m_scene->addItem(
            new ArrowItem(from, to, m_townCentres[from - 1], m_townCentres[to - 1], offset));
    }
}

void RouteView::savePicture(const QString& path)
{
    const QRectF source = m_scene->sceneRect();
    const auto format = PictureFiles::formatOf(path, pictureFormats);
    if (!format)
        throw CommandError(QStringLiteral("Рисунок сохраняется в файл PNG или SVG, а не в %1.")
                               .arg(QDir::toNativeSeparators(path)));
    if (*format == PictureFiles::Format::Svg) {
        PictureFiles::save(path, [this, &source](QIODevice& device) {
            QSvgGenerator generator;
            generator.setOutputDevice(&device);
            // SVG keeps scene units: size and view box equal the scene rect's size, render moving
            // its corner to the origin.
            generator.setSize(source.size().toSize());
            generator.setViewBox(QRectF(QPointF(), source.size()));
            generator.setTitle(QStringLiteral("Маршрут"));
            QPainter painter;
            if (!painter.begin(&generator))
                return false;
            painter.fillRect(QRectF(QPointF(), source.size()), Qt::white);
            m_scene->render(&painter, QRectF(QPointF(), source.size()), source);
            return painter.end();
        });
        return;
    }
    // Example: a 600×500 scene takes pngScale 2 and becomes 1200×1000 pixels; expandedTo keeps an
    // empty scene at one pixel.
    const qreal scale
        = std::min(pngScale, pngMaximumSide / std::max(source.width(), source.height()));
    QImage image((source.size() * scale).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is filled white like the view's background.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_scene->render(&painter, QRectF(image.rect()), source);
    }
    PictureFiles::savePng(path, image);
}

void RouteView::askAndSavePicture()
{
    // Dialog and save errors become a box over this window; an empty path means the dialog was
    // cancelled.
    runGuarded(this, [this] {
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(this, pictureFilters, &filter);
        if (path.isEmpty())
            return;
        savePicture(PictureFiles::withExtension(path, filter, pictureFormats));
    });
}
