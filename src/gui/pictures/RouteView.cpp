#include "RouteView.h"

#include "PictureFiles.h"
#include "RouteItems.h"
#include "app/run/SearchRun.h"
#include "app/texts/UiLanguage.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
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
constexpr qreal minimumMapSide = 400;
// Neighbours on the circle stand this far apart along it.
constexpr qreal circleSpacing = 24;
constexpr qreal sceneMargin = 12;

// The towns' area with the margin, never smaller than the least map: a single town, or towns on
// one spot, are drawn at the size of any other, not blown up to fill the picture.
QRectF sceneFrame(const QRectF& towns)
{
    QRectF frame = towns.adjusted(-sceneMargin, -sceneMargin, sceneMargin, sceneMargin);
    const QPointF centre = frame.center();
    frame.setSize(frame.size().expandedTo(QSizeF(minimumMapSide, minimumMapSide)));
    frame.moveCenter(centre);
    return frame;
}
// A two-town route goes both ways along one line; each direction keeps to its right.
constexpr qreal twoWayOffset = 4;
// PNG pixels per scene unit, and the longest side a PNG may have.
constexpr qreal pngScale = 2;
constexpr qreal pngMaximumSide = 4096;
// Of the colony's trails only the strongest few per town are drawn, so a large table's picture
// stays readable and quick; fainter than this share of the strongest, none.
constexpr qsizetype trailsPerTown = 4;
constexpr double faintestTrail = 0.02;

using EdgeStyle = StepEdgeItem::Style;
// A linear program's value this near 1 is drawn as a whole edge.
constexpr double wholeEdgeTolerance = 1e-6;

// The trails are drawn for the ant colony alone, so only its legend names them.
QString legendText(bool antColony)
{
    const auto swatch = [](const QColor& colour, const QString& mark, const QString& name) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
            .arg(colour.name(), mark, name);
    };
    QStringList entries { swatch(QColor(0xc0, 0x39, 0x2b), QStringLiteral("━━"),
                              RouteView::tr("лучший найденный маршрут")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Current), QStringLiteral("╍╍"),
            RouteView::tr("текущий маршрут или путь")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Added), QStringLiteral("━━"),
            RouteView::tr("добавлено на шаге")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Removed), QStringLiteral("┅┅"),
            RouteView::tr("убрано на шаге")) };
    if (antColony)
        entries << swatch(StepEdgeItem::colourOf(EdgeStyle::Pheromone), QStringLiteral("▬▬"),
            RouteView::tr("феромон (чем толще, тем сильнее)"));
    return entries.join(QStringLiteral("&nbsp;&nbsp; "));
}

// Branch and cut's round shows a linear program's solution, not a tour.
QString linearProgramLegendText()
{
    const auto swatch = [](const QColor& colour, const QString& mark, const QString& name) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
            .arg(colour.name(), mark, name);
    };
    return QStringList { swatch(QColor(0xc0, 0x39, 0x2b), QStringLiteral("━━"),
                             RouteView::tr("лучший найденный маршрут")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Added), QStringLiteral("━━"),
            RouteView::tr("ребро со значением 1")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Fractional), QStringLiteral("╍╍"),
            RouteView::tr("дробное ребро, с его значением")),
        swatch(StepEdgeItem::colourOf(EdgeStyle::Added), QStringLiteral("○"),
            RouteView::tr("города найденного отсечения")) }
        .join(QStringLiteral("&nbsp;&nbsp; "));
}

QList<QPointF> circlePositions(qsizetype townCount)
{
    const qreal radius
        = std::max(minimumMapSide / 2, circleSpacing * townCount / (2 * std::numbers::pi));
    QList<QPointF> positions;
    positions.reserve(townCount);
    for (qsizetype i = 0; i < townCount; ++i) {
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
    showTitle({});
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
    m_savePicture = m_texts.text(new QPushButton(this), QT_TR_NOOP("Сохранить рисунок..."));
    m_savePicture->setObjectName(QStringLiteral("SavePicture"));

    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("routeTools"));
    auto* speedLabel = m_texts.text(new QLabel(m_tools), QT_TR_NOOP("Скорость шагов: "));
    m_tools->addWidget(speedLabel);
    m_stepSpeed = new QSlider(Qt::Horizontal, m_tools);
    m_stepSpeed->setObjectName(QStringLiteral("stepSpeed"));
    m_stepSpeed->setRange(slowestSpeed, fastestSpeed);
    m_stepSpeed->setValue(fastestSpeed);
    m_stepSpeed->setPageStep(2);
    m_stepSpeed->setMaximumWidth(200);
    m_texts.toolTip(m_stepSpeed, QT_TR_NOOP("Слева: шаг в секунду; справа: так быстро, как можно"));
    speedLabel->setBuddy(m_stepSpeed);
    m_tools->addWidget(m_stepSpeed);
    m_stepUnit = new QComboBox(m_tools);
    m_stepUnit->setObjectName(QStringLiteral("stepUnit"));
    for (const char* unit : { QT_TR_NOOP("шаг — итерация"), QT_TR_NOOP("шаг — муравей") }) {
        const int item = m_stepUnit->count();
        m_stepUnit->addItem(QString());
        m_texts.keep(
            unit, [this, item](const QString& text) { m_stepUnit->setItemText(item, text); });
    }
    m_stepUnitAction = m_tools->addWidget(m_stepUnit);
    m_stepUnitAction->setVisible(false);

    m_stepText = new QLabel(this);
    m_stepText->setObjectName(QStringLiteral("stepText"));
    m_stepText->setWordWrap(true);
    m_stepText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_legend = new QLabel(legendText(false), this);
    m_legend->setObjectName(QStringLiteral("stepLegend"));
    m_legend->setWordWrap(true);
    // The legend names the step's lines: it shows while a step is drawn.
    m_legend->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_legend, 1);
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tools);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_stepText);
    layout->addLayout(buttons);
}

int RouteView::intervalAt(int speed)
{
    // Halving the pause at each position: 1000, 500, … 2 ms, then none.
    if (speed >= fastestSpeed)
        return 0;
    return qRound(1000.0 * std::pow(0.5, std::max(speed, slowestSpeed)));
}

int RouteView::stepInterval() const { return intervalAt(m_stepSpeed->value()); }

bool RouteView::antSteps() const { return m_stepUnit->currentIndex() == 1; }

void RouteView::setAntStepChoiceShown(bool shown)
{
    m_stepUnitAction->setVisible(shown);
    m_antLegend = shown;
    showLegend();
}

QString RouteView::stepText() const { return m_stepText->text(); }

void RouteView::setStepText(const QString& text) { m_stepText->setText(text); }

void RouteView::clearStep()
{
    m_legend->hide();
    const QList<QGraphicsItem*> items = m_scene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() == StepEdgeItem::Type || item->type() == StepTownItem::Type) {
            m_scene->removeItem(item);
            delete item;
        }
    }
}

void RouteView::addStepEdge(int from, int to, int style, qreal weight)
{
    const qsizetype townCount = m_townCentres.size();
    if (from < 1 || to < 1 || from > townCount || to > townCount || from == to)
        return;
    m_scene->addItem(new StepEdgeItem(from, to, m_townCentres[from - 1], m_townCentres[to - 1],
        static_cast<EdgeStyle>(style), weight));
}

void RouteView::drawPheromone(const QList<double>& pheromone)
{
    const qsizetype townCount = m_townCentres.size();
    if (pheromone.size() != townCount * townCount)
        return;
    struct Trail {
        double strength;
        int from;
        int to;
    };
    QList<Trail> trails;
    for (int from = 0; from < townCount; ++from)
        for (int to = from + 1; to < townCount; ++to)
            trails.append({ pheromone[from * townCount + to] + pheromone[to * townCount + from],
                from + 1, to + 1 });
    if (trails.isEmpty())
        return;
    // Shades span the trails from the weakest to the strongest: early on every trail is near its
    // first value, and only what the ants laid since should stand out.
    const double weakest
        = std::min_element(trails.begin(), trails.end(), [](const Trail& a, const Trail& b) {
              return a.strength < b.strength;
          })->strength;
    const qsizetype kept = std::min(trails.size(), trailsPerTown * townCount);
    std::partial_sort(trails.begin(), trails.begin() + kept, trails.end(),
        [](const Trail& a, const Trail& b) { return a.strength > b.strength; });
    const double range = trails.front().strength - weakest;
    if (!(range > 0))
        return;
    for (qsizetype k = 0; k < kept; ++k) {
        const double weight = (trails[k].strength - weakest) / range;
        if (weight >= faintestTrail)
            addStepEdge(trails[k].from, trails[k].to, int(EdgeStyle::Pheromone), weight);
    }
}

void RouteView::setStep(const RunStep& step)
{
    clearStep();
    m_stepText->setText(step.text);
    m_linearProgramLegend = step.kind == UZadacha::StepKind::LpRound;
    showLegend();
    m_legend->setVisible(!step.text.isEmpty());
    drawPheromone(step.pheromone);
    const qsizetype pathSize = step.path.size();
    for (qsizetype k = 0; k + 1 < pathSize; ++k)
        addStepEdge(step.path[k], step.path[k + 1], int(EdgeStyle::Current));
    if (step.closed && pathSize > 2)
        addStepEdge(step.path.back(), step.path.front(), int(EdgeStyle::Current));
    // Branch and bound: the edges its node fixes are the current partial tour.
    for (qsizetype pair = 0; 2 * pair + 1 < step.fixedEdges.size(); ++pair)
        addStepEdge(
            step.fixedEdges[2 * pair], step.fixedEdges[2 * pair + 1], int(EdgeStyle::Current));
    const qsizetype pairs = step.edges.size() / 2;
    const qsizetype removed = std::min<qsizetype>(step.removedEdges, pairs);
    // Branch and cut's linear program: edges at 1 solid, the others dashed with their values.
    if (step.kind == UZadacha::StepKind::LpRound) {
        for (qsizetype pair = 0; pair < pairs && pair < step.edgeValues.size(); ++pair) {
            const double value = step.edgeValues[pair];
            const bool whole = value > 1 - wholeEdgeTolerance;
            addStepEdge(step.edges[2 * pair], step.edges[2 * pair + 1],
                int(whole ? EdgeStyle::Added : EdgeStyle::Fractional), value);
        }
    }
    for (qsizetype pair = 0; pair < pairs && step.kind != UZadacha::StepKind::LpRound; ++pair) {
        // The greedy tour's edges: the ones taken before are the current path, the last is new.
        EdgeStyle style = pair < removed ? EdgeStyle::Removed : EdgeStyle::Added;
        if (step.kind == UZadacha::StepKind::EdgeAdded && pair + 1 < pairs)
            style = EdgeStyle::Current;
        addStepEdge(step.edges[2 * pair], step.edges[2 * pair + 1], int(style));
    }
    // A town placed: the edges that now lead to it and away from it are the step's.
    if (step.kind == UZadacha::StepKind::TownAdded && step.towns.size() == 1) {
        const qsizetype at = step.path.indexOf(step.towns.front());
        if (at > 0)
            addStepEdge(step.path[at - 1], step.path[at], int(EdgeStyle::Added));
        if (at >= 0 && (at + 1 < pathSize || (step.closed && pathSize > 2)))
            addStepEdge(step.path[at], step.path[(at + 1) % pathSize], int(EdgeStyle::Added));
    }
    for (const int town : step.towns)
        if (town >= 1 && town <= m_townCentres.size())
            m_scene->addItem(new StepTownItem(town, m_townCentres[town - 1]));
}

void RouteView::connectSignals()
{
    connect(m_savePicture, &QPushButton::clicked, this, &RouteView::askAndSavePicture);
    connect(m_stepSpeed, &QSlider::valueChanged, this,
        [this](int speed) { emit stepIntervalChanged(intervalAt(speed)); });
    connect(m_stepUnit, &QComboBox::currentIndexChanged, this,
        [this](int index) { emit antStepsChanged(index == 1); });
}

QGraphicsScene* RouteView::scene() const { return m_scene; }

void RouteView::scaleView(qreal factor) { m_view->scaleView(factor); }

void RouteView::setTowns(const QStringList& names, const QList<QPointF>& coordinates)
{
    m_scene->clear();
    // The step of another table's run says nothing of this one.
    m_stepText->clear();
    m_legend->hide();
    const qsizetype townCount = names.size();
    const bool onMap = coordinates.size() == townCount && townCount > 0;
    m_townCentres = onMap ? mapPositions(coordinates) : circlePositions(townCount);

    m_oneItem = townCount > largestTableOfItems;
    // The scene's index pays for itself only for items that move; these never do.
    m_scene->setItemIndexMethod(m_oneItem ? QGraphicsScene::NoIndex : QGraphicsScene::BspTreeIndex);
    if (m_oneItem) {
        QStringList labels;
        labels.reserve(townCount);
        for (qsizetype i = 0; i < townCount; ++i)
            labels << (names[i].isEmpty() ? QString::number(i + 1) : names[i]);
        m_scene->addItem(new TownsItem(m_townCentres, std::move(labels)));
        m_scene->setSceneRect(sceneFrame(m_scene->itemsBoundingRect()));
        m_view->fitScene();
        showTitle({});
        return;
    }

    QPointF mapCentre;
    for (const QPointF& centre : m_townCentres)
        mapCentre += centre / qreal(townCount);
    for (qsizetype i = 0; i < townCount; ++i) {
        // On a circle the names point outwards, away from the route; on a map, up and right.
        QPointF labelDirection(M_SQRT1_2, -M_SQRT1_2);
        const QPointF outwards = m_townCentres[i] - mapCentre;
        if (!onMap && townCount > 1)
            labelDirection = outwards / std::hypot(outwards.x(), outwards.y());
        const QString label = names[i].isEmpty() ? QString::number(i + 1) : names[i];
        m_scene->addItem(new TownItem(int(i + 1), label, m_townCentres[i], labelDirection));
    }
    m_scene->setSceneRect(sceneFrame(m_scene->itemsBoundingRect()));
    m_view->fitScene();
    showTitle({});
}

void RouteView::clearRoute()
{
    const QList<QGraphicsItem*> items = m_scene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() == ArrowItem::Type || item->type() == RouteLineItem::Type) {
            m_scene->removeItem(item);
            delete item;
        }
    }
    showTitle({});
}

void RouteView::setRoute(const QList<int>& tour, qint64 length)
{
    clearRoute();
    const qsizetype townCount = m_townCentres.size();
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
    showTitle(length);
}

void RouteView::showTitle(std::optional<qint64> length)
{
    m_routeLength = length;
    setWindowTitle(m_routeLength
            ? tr("Маршрут — длина %1").arg(UiLanguages::numberLocale().toString(*m_routeLength))
            : tr("Маршрут"));
}

void RouteView::showLegend()
{
    m_legend->setText(m_linearProgramLegend ? linearProgramLegendText() : legendText(m_antLegend));
}

void RouteView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_texts.retranslate();
        showTitle(m_routeLength);
        showLegend();
    }
    QWidget::changeEvent(event);
}

void RouteView::addArrows(const QList<int>& tour)
{
    const qreal offset = tour.size() == 2 ? twoWayOffset : 0;
    for (qsizetype i = 0; i < tour.size(); ++i) {
        const int from = tour[i];
        const int to = tour[(i + 1) % tour.size()];
        m_scene->addItem(
            new ArrowItem(from, to, m_townCentres[from - 1], m_townCentres[to - 1], offset));
    }
}

PictureFiles::Picture RouteView::picture() const
{
    const QRectF source = m_scene->sceneRect();
    PictureFiles::Picture picture;
    picture.size = source.size();
    picture.title = tr("Маршрут");
    picture.pngScale
        = std::min(pngScale, pngMaximumSide / std::max(source.width(), source.height()));
    picture.draw = [this, source](QPainter& painter, const QRectF& target) {
        painter.fillRect(target, Qt::white);
        m_scene->render(&painter, target, source);
    };
    return picture;
}

void RouteView::savePicture(const QString& path)
{
    PictureFiles::save(
        path, picture(), pictureFormats, tr("Рисунок сохраняется в файл PNG или SVG, а не в %1."));
}

void RouteView::askAndSavePicture()
{
    runGuarded(this, [this] {
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(this, pictureFilters, &filter);
        if (path.isEmpty())
            return;
        savePicture(PictureFiles::withExtension(path, filter, pictureFormats));
    });
}
