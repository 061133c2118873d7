#include "SearchTreeView.h"

#include "CommandError.h"
#include "CommandGuard.h"
#include "FileDialogs.h"
#include "PictureFiles.h"

#include <QBrush>
#include <QDir>
#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
const QString pictureFilters = QStringLiteral("PNG (*.png);;SVG (*.svg)");
constexpr std::initializer_list<PictureFiles::Format> pictureFormats
    = { PictureFiles::Format::Png, PictureFiles::Format::Svg };
constexpr qreal pngScale = 2;
constexpr qreal pngMaximumSide = 8192;

constexpr qreal boxWidth = 96;
constexpr qreal boxHeight = 34;
constexpr qreal columnGap = 12;
constexpr qreal rowGap = 30;

const QColor plainFill(255, 255, 255);
const QColor currentFill(255, 200, 80);
const QColor cutFill(225, 225, 225);
const QColor cutText(120, 120, 120);
const QColor leafFill(214, 232, 255);
const QColor bestFill(200, 240, 200);
const QColor bestEdge(0, 140, 0);

bool isCut(UZadacha::NodeOutcome outcome)
{
    return outcome == UZadacha::NodeOutcome::CutByBound || outcome == UZadacha::NodeOutcome::NoTour;
}

// Wheel and keys zoom about the mouse, a drag pans.
class TreeGraphicsView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        zoom(std::pow(2.0, event->angleDelta().y() / 240.0));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Plus)
            zoom(zoomStep);
        else if (event->key() == Qt::Key_Minus)
            zoom(1 / zoomStep);
        else
            QGraphicsView::keyPressEvent(event);
    }

private:
    void zoom(qreal factor)
    {
        const qreal wanted = transform().m11() * factor;
        if (wanted < minimumZoom || wanted > maximumZoom)
            return;
        scale(factor, factor);
    }
    static constexpr qreal minimumZoom = 0.02;
    static constexpr qreal maximumZoom = 8;
    static constexpr qreal zoomStep = 1.2;
};
} // namespace

SearchTreeView::SearchTreeView(QWidget* parent)
    : QWidget(parent)
    , m_scene(new QGraphicsScene(this))
    , m_view(new TreeGraphicsView(m_scene, this))
    , m_count(new QLabel(this))
    , m_savePicture(new QPushButton(this))
{
    setObjectName(QStringLiteral("SearchTreeView"));
    retranslate();
    m_view->setObjectName(QStringLiteral("branchTree"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setBackgroundBrush(Qt::white);
    m_count->setObjectName(QStringLiteral("branchTreeCount"));
    m_count->setWordWrap(true);
    m_savePicture->setObjectName(QStringLiteral("SaveTreePicture"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    connect(m_savePicture, &QPushButton::clicked, this, &SearchTreeView::askAndSavePicture);
    showCount();
}

QGraphicsView* SearchTreeView::view() const { return m_view; }

void SearchTreeView::clear(bool arcs)
{
    m_scene->clear();
    m_nodes.clear();
    m_indexOf.clear();
    m_total = 0;
    m_current = 0;
    m_bestLeaf = 0;
    m_arcs = arcs;
    showCount();
}

void SearchTreeView::addNodes(const QList<UZadacha::SearchTreeNode>& nodes)
{
    bool added = false;
    for (const UZadacha::SearchTreeNode& node : nodes) {
        m_total = std::max<quint64>(m_total, node.number);
        if (m_nodes.size() >= largestTree || m_indexOf.contains(node.number))
            continue;
        Placed placed;
        placed.node = node;
        if (const auto parent = m_indexOf.constFind(node.parent); parent != m_indexOf.cend()) {
            placed.depth = m_nodes[*parent].depth + 1;
            m_nodes[*parent].children.append(m_nodes.size());
        }
        if (node.outcome == UZadacha::NodeOutcome::NewBest)
            m_bestLeaf = node.number;
        auto* box = new QGraphicsRectItem(0, 0, boxWidth, boxHeight);
        auto* text = new QGraphicsSimpleTextItem(box);
        showBoxText(text, node);
        m_scene->addItem(box);
        placed.box = box;
        m_indexOf.insert(node.number, m_nodes.size());
        m_nodes.append(placed);
        added = true;
    }
    if (!added) {
        showCount();
        return;
    }
    for (const Placed& placed : std::as_const(m_nodes))
        paintNode(placed);
    layOut();
    showCount();
}

void SearchTreeView::setCurrent(quint64 number)
{
    const quint64 was = m_current;
    m_current = number;
    for (const quint64 changed : { was, number })
        if (const auto at = m_indexOf.constFind(changed); at != m_indexOf.cend()) {
            paintNode(m_nodes[*at]);
            if (changed == number)
                m_view->ensureVisible(m_nodes[*at].box, 20, 20);
        }
}

void SearchTreeView::finish(const std::vector<UZadacha::SearchTreeNode>& kept, quint64 total)
{
    // A stepped run may not have sent its last nodes: those kept fill in what is missing.
    if (!kept.empty())
        addNodes(QList<UZadacha::SearchTreeNode>(kept.begin(), kept.end()));
    m_total = std::max(m_total, total);
    m_current = 0;
    for (const Placed& placed : std::as_const(m_nodes))
        paintNode(placed);
    showCount();
}

void SearchTreeView::showBoxText(
    QGraphicsSimpleTextItem* text, const UZadacha::SearchTreeNode& node) const
{
    const QString boundLine
        = node.bound == UZadacha::noLength ? QString() : tr("\nграница %1").arg(node.bound);
    text->setText(decisionText(node) + boundLine);
    const QRectF textRect = text->boundingRect();
    text->setPos((boxWidth - textRect.width()) / 2, (boxHeight - textRect.height()) / 2);
}

QString SearchTreeView::decisionText(const UZadacha::SearchTreeNode& node) const
{
    if (node.decision[0] == 0)
        return tr("корень");
    const QString arc = m_arcs
        ? QStringLiteral("(%1, %2)").arg(node.decision[0]).arg(node.decision[1])
        : QStringLiteral("%1–%2").arg(node.decision[0]).arg(node.decision[1]);
    return node.decisionExcluded ? tr("не ") + arc : arc;
}

QString SearchTreeView::nodeToolTip(quint64 number) const
{
    const auto at = m_indexOf.constFind(number);
    if (at == m_indexOf.cend())
        return {};
    const UZadacha::SearchTreeNode& node = m_nodes[*at].node;
    QString text = decisionText(node);
    if (node.bound != UZadacha::noLength)
        text += tr(", граница %1").arg(node.bound);
    switch (node.outcome) {
    case UZadacha::NodeOutcome::CutByBound:
        text += tr(" — отсечён: граница не меньше лучшего маршрута");
        break;
    case UZadacha::NodeOutcome::NoTour:
        text += tr(" — отсечён: маршрут не составить");
        break;
    case UZadacha::NodeOutcome::Leaf:
        text += tr(" — маршрут не короче лучшего");
        break;
    case UZadacha::NodeOutcome::NewBest:
        text += number == m_bestLeaf ? tr(" — лучший маршрут") : tr(" — новый лучший маршрут");
        break;
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    return text;
}

void SearchTreeView::paintNode(const Placed& placed)
{
    const UZadacha::SearchTreeNode& node = placed.node;
    QColor fill = plainFill;
    QPen pen(Qt::black, 1);
    const bool cut = isCut(node.outcome);
    if (cut)
        fill = cutFill;
    else if (node.outcome == UZadacha::NodeOutcome::Leaf
        || node.outcome == UZadacha::NodeOutcome::NewBest)
        fill = leafFill;
    if (node.number == m_bestLeaf) {
        fill = bestFill;
        pen = QPen(bestEdge, 3);
    }
    if (node.number == m_current) {
        fill = currentFill;
        pen.setWidthF(3);
    }
    if (cut)
        pen.setColor(cutText);
    placed.box->setBrush(fill);
    placed.box->setPen(pen);
    placed.box->setToolTip(nodeToolTip(node.number));
    for (QGraphicsItem* child : placed.box->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
            text->setBrush(cut ? cutText : QColor(Qt::black));
}

// Leaves side by side in the order of the tree, each parent centred over its children.
void SearchTreeView::layOut()
{
    for (QGraphicsItem* item : m_scene->items())
        if (item->type() == QGraphicsLineItem::Type)
            delete item;
    qreal nextLeaf = 0;
    const auto place = [this, &nextLeaf](const auto& self, qsizetype index) -> qreal {
        Placed& placed = m_nodes[index];
        qreal x = 0;
        if (placed.children.isEmpty()) {
            x = nextLeaf;
            nextLeaf += boxWidth + columnGap;
        } else {
            qreal first = 0;
            qreal last = 0;
            for (qsizetype k = 0; k < placed.children.size(); ++k) {
                const qreal childX = self(self, placed.children[k]);
                if (k == 0)
                    first = childX;
                last = childX;
            }
            x = (first + last) / 2;
        }
        placed.box->setPos(x, placed.depth * (boxHeight + rowGap));
        return x;
    };
    for (qsizetype index = 0; index < m_nodes.size(); ++index)
        if (m_nodes[index].depth == 0)
            place(place, index);
    QPen linePen(QColor(90, 90, 90), 1);
    for (const Placed& placed : std::as_const(m_nodes))
        for (const qsizetype child : placed.children) {
            const QPointF from = placed.box->pos() + QPointF(boxWidth / 2, boxHeight);
            const QPointF to = m_nodes[child].box->pos() + QPointF(boxWidth / 2, 0);
            QGraphicsLineItem* line = m_scene->addLine(QLineF(from, to), linePen);
            line->setZValue(-1);
        }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
}

void SearchTreeView::retranslate()
{
    setWindowTitle(tr("Дерево поиска"));
    m_savePicture->setText(tr("Сохранить рисунок..."));
}

void SearchTreeView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The boxes and their tooltips say the same nodes in the language now chosen.
        for (const Placed& placed : std::as_const(m_nodes)) {
            for (QGraphicsItem* child : placed.box->childItems())
                if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
                    showBoxText(text, placed.node);
            paintNode(placed);
        }
        showCount();
    }
    QWidget::changeEvent(event);
}

void SearchTreeView::showCount()
{
    if (m_nodes.isEmpty()) {
        m_count->setText(
            tr("Метод Литтла и метод ветвей и границ рисуют здесь своё дерево поиска."));
        return;
    }
    const auto shown = static_cast<quint64>(m_nodes.size());
    QString text = tr("Узлов: %1").arg(shown);
    if (m_total > shown)
        text += tr(", ещё %1 не показаны").arg(m_total - shown);
    m_count->setText(text);
}

void SearchTreeView::savePicture(const QString& path)
{
    const QRectF source = m_scene->sceneRect();
    const auto format = PictureFiles::formatOf(path, pictureFormats);
    if (!format)
        throw CommandError(tr("Рисунок сохраняется в файл PNG или SVG, а не в %1.")
                               .arg(QDir::toNativeSeparators(path)));
    if (*format == PictureFiles::Format::Svg) {
        PictureFiles::save(path, [this, &source](QIODevice& device) {
            QSvgGenerator generator;
            generator.setOutputDevice(&device);
            generator.setSize(source.size().toSize());
            generator.setViewBox(QRectF(QPointF(), source.size()));
            generator.setTitle(tr("Дерево поиска"));
            QPainter painter;
            if (!painter.begin(&generator))
                return false;
            painter.fillRect(QRectF(QPointF(), source.size()), Qt::white);
            m_scene->render(&painter, QRectF(QPointF(), source.size()), source);
            return painter.end();
        });
        return;
    }
    const qreal scale = std::min(
        pngScale, pngMaximumSide / std::max<qreal>(1, std::max(source.width(), source.height())));
    QImage image((source.size() * scale).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_scene->render(&painter, QRectF(image.rect()), source);
    }
    PictureFiles::savePng(path, image);
}

void SearchTreeView::askAndSavePicture()
{
    runGuarded(this, [this] {
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(this, pictureFilters, &filter);
        if (path.isEmpty())
            return;
        savePicture(PictureFiles::withExtension(path, filter, pictureFormats));
    });
}
