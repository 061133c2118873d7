/*
 * Draws the search tree that a run sends in batches of nodes, and saves it as a picture. Each box
 * is kept in the flat list m_nodes, with the indexes of its children. m_indexOf maps a taken
 * node's number to its index, and m_waitingAt maps a parent-and-decision key to the box of a child
 * not taken yet. addNodes places each new node through place and addBox, then repaints every box,
 * lays the whole tree out again and updates the count line. setCurrent repaints only the old and
 * new current boxes, and finish fills in kept nodes, drops the current mark and fits the tree to
 * the view. clear must come first for each run, since it empties every map and sets how decisions
 * are named.
 */
#include "SearchTreeView.h"

#include "PictureFiles.h"
#include "app/texts/CommandError.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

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
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// The save dialog offers these filters, and the filter the user picks goes with pictureFormats to
// PictureFiles::withExtension.
const QString pictureFilters = QStringLiteral("PNG (*.png);;SVG (*.svg)");
constexpr std::initializer_list<PictureFiles::Format> pictureFormats
    = { PictureFiles::Format::Png, PictureFiles::Format::Svg };
// A PNG is drawn at twice the scene's size unless its longer side would pass pngMaximumSide. For
// example, a scene 6000 wide gets min(2, 8192 / 6000) ≈ 1.37.
constexpr qreal pngScale = 2;
constexpr qreal pngMaximumSide = 8192;

// These are scene units. layOut puts neighbouring leaves boxWidth + columnGap = 108 apart and rows
// boxHeight + rowGap = 64 apart.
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
const QColor waitingEdge(170, 170, 170);
const QColor waitingText(150, 150, 150);
const QColor titleFill(240, 240, 240);

// Leaf and NewBest nodes are whole tours, so their bound is shown as a length and they are filled
// in the leaf colour.
bool isLeaf(UZadacha::NodeOutcome outcome)
{
    return outcome == UZadacha::NodeOutcome::Leaf || outcome == UZadacha::NodeOutcome::NewBest;
}

// A square of the box's colour, or its outline for a white box, and the words after it, for the
// legend.
QString legendEntry(const QColor& fill, const QColor& edge, const QString& words)
{
    // A white square would not show on the legend's background, so a white box is shown by the
    // outline character in its edge colour instead of a filled one.
    const bool white = fill == plainFill;
    return QStringLiteral("<span style=\"color:%1; font-size:large\">%2</span>&nbsp;%3")
        .arg((white ? edge : fill).name(),
            white ? QStringLiteral("&#9633;") : QStringLiteral("&#9632;"), words.toHtmlEscaped());
}

// Both outcomes mean the branch was dropped: paintNode greys the box, its edge and its text.
bool isCut(UZadacha::NodeOutcome outcome)
{
    return outcome == UZadacha::NodeOutcome::CutByBound || outcome == UZadacha::NodeOutcome::NoTour;
}

// Wheel and keys zoom about the mouse, a drag pans.
class TreeGraphicsView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    // An angle delta of 120, one usual wheel notch, gives 2^0.5 ≈ 1.41. A notch the other way
    // gives its inverse, so turning back and forth returns to the same zoom.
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
    // A step that would leave the range [0.02, 8] is refused whole, not clamped. m11 stands for
    // both axes because every scale here is uniform.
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
// A fitted tree is drawn no smaller than this, where its boxes still show their shape.
constexpr qreal leastFitZoom = 0.02;

} // namespace

// retranslate runs after the labels and button exist, since it sets their texts. showCount at the
// end shows the empty-tree message.
SearchTreeView::SearchTreeView(QWidget* parent)
    : QWidget(parent)
    , m_scene(new QGraphicsScene(this))
    , m_view(new TreeGraphicsView(m_scene, this))
    , m_count(new QLabel(this))
    , m_legend(new QLabel(this))
    , m_savePicture(new QPushButton(this))
{
    setObjectName(QStringLiteral("SearchTreeView"));
    retranslate();
    m_view->setObjectName(QStringLiteral("branchTree"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // The drag mode gives panning, and AnchorUnderMouse makes the scale() calls in zoom keep the
    // point under the mouse in place.
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setBackgroundBrush(Qt::white);
    m_count->setObjectName(QStringLiteral("branchTreeCount"));
    m_count->setWordWrap(true);
    m_legend->setObjectName(QStringLiteral("branchTreeLegend"));
    m_legend->setWordWrap(true);
    m_legend->setTextFormat(Qt::RichText);
    m_savePicture->setObjectName(QStringLiteral("SaveTreePicture"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_legend);
    layout->addLayout(buttons);
    connect(m_savePicture, &QPushButton::clicked, this, &SearchTreeView::askAndSavePicture);
    showCount();
}

QGraphicsView* SearchTreeView::view() const { return m_view; }

// scene->clear deletes every box, so m_nodes, which holds their pointers, must be emptied with it.
// Resetting m_choiceTitle makes the next run's first choice node build a fresh title box.
void SearchTreeView::clear(bool arcs)
{
    m_scene->clear();
    m_nodes.clear();
    m_indexOf.clear();
    m_waitingAt.clear();
    m_choiceTitle = -1;
    m_cutShort = false;
    m_total = 0;
    m_current = 0;
    m_bestLeaf = 0;
    m_arcs = arcs;
    showCount();
}

// Only the tooltips use town names; the box texts do not, so only tooltips are rebuilt.
void SearchTreeView::setTownNames(const QStringList& names)
{
    m_townNames = names;
    for (const Placed& placed : std::as_const(m_nodes))
        placed.box->setToolTip(toolTipOf(placed));
}

// For example, parent 7, decision {5, 2} and excluded gives "7 5 2 1". The same key is built when
// a branching draws the waiting child and when the real node arrives, which is how place matches
// the two.
QString SearchTreeView::waitingKey(
    quint64 parent, std::array<std::int32_t, 2> decision, bool excluded)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(parent)
        .arg(decision[0])
        .arg(decision[1])
        .arg(excluded ? 1 : 0);
}

// Returns the new box's index. A parent of -1 gives depth 0, which layOut treats as a root. The
// child's index is appended before the box itself, so m_nodes.size() is already the index the box
// will get. The text item is the box's only child, and showBoxText finds it as child 0.
qsizetype SearchTreeView::addBox(const UZadacha::SearchTreeNode& node, Kind kind, qsizetype parent)
{
    Placed placed;
    placed.node = node;
    placed.kind = kind;
    if (parent >= 0) {
        placed.depth = m_nodes[parent].depth + 1;
        m_nodes[parent].children.append(m_nodes.size());
    }
    placed.box = new QGraphicsRectItem(0, 0, boxWidth, boxHeight);
    new QGraphicsSimpleTextItem(placed.box);
    m_scene->addItem(placed.box);
    m_nodes.append(placed);
    showBoxText(m_nodes.back());
    return m_nodes.size() - 1;
}

void SearchTreeView::place(const UZadacha::SearchTreeNode& node)
{
    // parentAt is -1 when the parent has no box, because it has not come yet or was dropped at
    // largestTree.
    const auto parent = m_indexOf.constFind(node.parent);
    const qsizetype parentAt = parent == m_indexOf.cend() ? -1 : *parent;
    // Number 0 marks a child not taken yet. It is drawn only under a parent that has a box, and
    // only once per key, since the same branching can be sent again.
    if (node.number == 0) {
        const QString key = waitingKey(node.parent, node.decision, node.decisionExcluded);
        if (parentAt >= 0 && !m_waitingAt.contains(key))
            m_waitingAt.insert(key, addBox(node, Kind::waiting, parentAt));
        return;
    }
    // The latest NewBest becomes the marked best. Earlier new-best leaves keep the leaf colour and
    // say «новый лучший маршрут».
    if (node.outcome == UZadacha::NodeOutcome::NewBest)
        m_bestLeaf = node.number;
    const QString key = waitingKey(node.parent, node.decision, node.decisionExcluded);
    // The waiting box keeps its position and its place in the parent's children, so the tree does
    // not shift when the node is taken.
    if (const auto waiting = m_waitingAt.constFind(key); waiting != m_waitingAt.cend()) {
        // The child drawn when its parent branched is taken now: its box becomes the node's.
        const qsizetype at = *waiting;
        m_waitingAt.erase(waiting);
        m_nodes[at].node = node;
        m_nodes[at].kind = Kind::node;
        showBoxText(m_nodes[at]);
        m_indexOf.insert(node.number, at);
        return;
    }
    qsizetype under = parentAt;
    // A node with parent 0 and a real decision, coming after another node already has a box,
    // belongs to the choice of the first shortest tour. Such nodes go under one title box, made on
    // the first need at depth 0, so layOut draws them as a second tree to the right of the root's.
    if (node.parent == 0 && node.decision[0] != 0 && !m_indexOf.isEmpty()) {
        if (m_choiceTitle < 0)
            m_choiceTitle = addBox({}, Kind::choiceTitle, -1);
        under = m_choiceTitle;
    }
    m_indexOf.insert(node.number, addBox(node, Kind::node, under));
}

// m_total keeps the largest number seen, skipped nodes included, so showCount can tell how many
// are not shown. A number already placed is skipped. Waiting nodes (number 0) never are, because
// m_indexOf never holds 0; place removes their repeats by key. largestTree counts every box,
// waiting and title boxes too. All boxes are repainted because a new best moves the mark from an
// older leaf.
void SearchTreeView::addNodes(const QList<UZadacha::SearchTreeNode>& nodes)
{
    bool added = false;
    for (const UZadacha::SearchTreeNode& node : nodes) {
        m_total = std::max<quint64>(m_total, node.number);
        if (m_indexOf.contains(node.number))
            continue;
        if (m_nodes.size() >= largestTree) {
            m_cutShort = true;
            continue;
        }
        place(node);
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

// Number 0 means no current node: m_indexOf never holds it, so nothing is highlighted. Only the
// boxes that change colour are repainted, and the new one is scrolled into view with a 20-unit
// margin.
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

// The current mark is dropped so the finished tree shows plain colours. The fit comes last, after
// the final layout has set the scene rect.
void SearchTreeView::finish(const std::vector<UZadacha::SearchTreeNode>& kept, quint64 total)
{
    // A stepped run may not have sent its last nodes: those kept fill in what is missing.
    if (!kept.empty())
        addNodes(QList<UZadacha::SearchTreeNode>(kept.begin(), kept.end()));
    m_total = std::max(m_total, total);
    // The run kept its first nodes only: those it did not keep are not drawn. Otherwise every
    // node it drew is here (branch and cut counts the nodes of its choice too, which it does
    // not draw).
    if (kept.size() >= UZadacha::searchTreeNodesKept)
        m_cutShort = true;
    m_current = 0;
    for (const Placed& placed : std::as_const(m_nodes))
        paintNode(placed);
    showCount();
    fitTree();
}

// The tree is never enlarged past its own size. For example, a tree 2000 × 500 in room 800 × 600
// gives min(1, 0.4, 1.2) = 0.4. A hidden view or one under 20 pixels has no useful size, so the
// fit is marked pending and showEvent retries it.
void SearchTreeView::fitTree()
{
    const QRectF tree = m_scene->sceneRect();
    const QSize room = m_view->viewport()->size();
    if (tree.isEmpty() || !isVisible() || room.width() < 20 || room.height() < 20) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const qreal fit
        = std::min({ qreal(1), room.width() / tree.width(), room.height() / tree.height() });
    m_view->resetTransform();
    m_view->scale(std::max(fit, leastFitZoom), std::max(fit, leastFitZoom));
    m_view->centerOn(tree.center());
}

// m_fitPending is checked again in the deferred call because a fit made in between clears it.
void SearchTreeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The view takes its size in the layout after this event: fit once it has.
    if (m_fitPending)
        QTimer::singleShot(0, this, [this] {
            if (m_fitPending)
                fitTree();
        });
}

// Nodes with no bound (noLength) get just the decision line. The text is centred in its box by its
// own bounding rectangle, so it is measured after setText.
void SearchTreeView::showBoxText(const Placed& placed) const
{
    auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(placed.box->childItems().value(0));
    if (text == nullptr)
        return;
    const UZadacha::SearchTreeNode& node = placed.node;
    QString boundLine;
    if (node.bound != UZadacha::noLength)
        boundLine = isLeaf(node.outcome) ? tr("\nдлина %1").arg(node.bound)
                                         : tr("\nграница %1").arg(node.bound);
    text->setText(placed.kind == Kind::choiceTitle ? tr("Выбор первого\nкратчайшего")
                                                   : decisionText(node) + boundLine);
    const QRectF textRect = text->boundingRect();
    text->setPos((boxWidth - textRect.width()) / 2, (boxHeight - textRect.height()) / 2);
}

// A decision starting with 0 marks the root. Otherwise m_arcs chooses between the arc form "(5,
// 2)" and the edge form "5–2", with «не » in front when the decision is excluded.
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
    return at == m_indexOf.cend() ? QString() : toolTipOf(m_nodes[*at]);
}

QString SearchTreeView::waitingToolTip(
    quint64 parent, std::array<std::int32_t, 2> decision, bool excluded) const
{
    const auto at = m_waitingAt.constFind(waitingKey(parent, decision, excluded));
    return at == m_waitingAt.cend() ? QString() : toolTipOf(m_nodes[*at]);
}

// Towns are numbered from 1, so town k's name is at index k - 1. value() gives an empty name for
// any index outside the list. For example, town 3 named «Омск» adds "3 — Омск", while a name "3"
// adds nothing.
QString SearchTreeView::townNamesText(const UZadacha::SearchTreeNode& node) const
{
    QStringList named;
    for (const std::int32_t town : node.decision) {
        const QString name = m_townNames.value(town - 1);
        if (town > 0 && !name.isEmpty() && name != QString::number(town))
            named << QStringLiteral("%1 — %2").arg(town).arg(name);
    }
    return named.isEmpty() ? QString() : QStringLiteral("\n") + named.join(QStringLiteral(", "));
}

// The title box has no tooltip. A waiting box says only that it is not taken, since it has no
// outcome yet. Only the leaf in m_bestLeaf is called the best tour; earlier NewBest leaves are
// called new best.
QString SearchTreeView::toolTipOf(const Placed& placed) const
{
    if (placed.kind == Kind::choiceTitle)
        return {};
    const UZadacha::SearchTreeNode& node = placed.node;
    QString text = decisionText(node);
    if (node.bound != UZadacha::noLength)
        text += isLeaf(node.outcome) ? tr(", длина %1").arg(node.bound)
                                     : tr(", граница %1").arg(node.bound);
    if (placed.kind == Kind::waiting)
        return text + tr(" — ещё не взят") + townNamesText(node);
    if (node.parent == 0 && node.decision[0] != 0)
        text += tr(" — проба при выборе первого кратчайшего маршрута");
    const quint64 number = node.number;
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
    return text + townNamesText(node);
}

// Colours are laid on in order: the outcome's fill first, then the best leaf's green fill and
// thick edge, then the current node's orange fill, which keeps the best edge's colour. A cut
// node's edge is greyed last. So a cut node that is current is orange with a thick grey edge.
void SearchTreeView::paintNode(const Placed& placed)
{
    const UZadacha::SearchTreeNode& node = placed.node;
    placed.box->setToolTip(toolTipOf(placed));
    if (placed.kind != Kind::node) {
        const bool waiting = placed.kind == Kind::waiting;
        placed.box->setBrush(waiting ? plainFill : titleFill);
        placed.box->setPen(QPen(
            waiting ? waitingEdge : QColor(Qt::black), 1, waiting ? Qt::DashLine : Qt::SolidLine));
        for (QGraphicsItem* child : placed.box->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
                text->setBrush(waiting ? waitingText : QColor(Qt::black));
        return;
    }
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
    for (QGraphicsItem* child : placed.box->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
            text->setBrush(cut ? cutText : QColor(Qt::black));
}

// Leaves side by side in the order of the tree, each parent centred over its children.
void SearchTreeView::layOut()
{
    // Every layout draws all edges again, so the old lines go first. Boxes and texts are other
    // item types, so only lines are deleted.
    for (QGraphicsItem* item : m_scene->items())
        if (item->type() == QGraphicsLineItem::Type)
            delete item;
    qreal nextLeaf = 0;
    // This is a post-order walk. A childless box takes the next leaf column, and a parent sits
    // midway between its first and last child. For example, children at 0 and 216 put the parent
    // at 108. The recursion goes as deep as the tree.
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
    // Roots go in index order, so the main root is laid out before the choice title, and the
    // title's tree sits to its right.
    for (qsizetype index = 0; index < m_nodes.size(); ++index)
        if (m_nodes[index].depth == 0)
            place(place, index);
    QPen linePen(QColor(90, 90, 90), 1);
    for (const Placed& placed : std::as_const(m_nodes))
        for (const qsizetype child : placed.children) {
            // Each line runs from the parent's bottom middle to the child's top middle. A z of -1
            // keeps it under the boxes.
            const QPointF from = placed.box->pos() + QPointF(boxWidth / 2, boxHeight);
            const QPointF to = m_nodes[child].box->pos() + QPointF(boxWidth / 2, 0);
            QGraphicsLineItem* line = m_scene->addLine(QLineF(from, to), linePen);
            line->setZValue(-1);
        }
    // fitTree and savePicture both use this rect, the items' bounds with a 10-unit margin.
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
}

void SearchTreeView::retranslate()
{
    setWindowTitle(tr("Дерево поиска"));
    m_savePicture->setText(tr("Сохранить рисунок..."));
    m_legend->setText(QStringList { legendEntry(currentFill, Qt::black, tr("текущий узел")),
        legendEntry(plainFill, Qt::black, tr("ветвится")),
        legendEntry(plainFill, waitingEdge, tr("ещё не взят")),
        legendEntry(cutFill, cutText, tr("отсечён")),
        legendEntry(leafFill, Qt::black, tr("маршрут")),
        legendEntry(bestFill, bestEdge, tr("лучший маршрут")) }
                          .join(QStringLiteral(" &nbsp; ")));
}

// Every box's text and tooltip is rebuilt, since each comes from tr() strings. The event is still
// passed on to QWidget.
void SearchTreeView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The boxes and their tooltips say the same nodes in the language now chosen.
        for (const Placed& placed : std::as_const(m_nodes)) {
            showBoxText(placed);
            paintNode(placed);
        }
        showCount();
    }
    QWidget::changeEvent(event);
}

// Only taken nodes are counted, not waiting boxes or the title. The "more not shown" part appears
// only when nodes were dropped. For example, 2000 shown of 5300 gives «ещё 3300 не показаны».
void SearchTreeView::showCount()
{
    if (m_indexOf.isEmpty()) {
        m_count->setText(tr("Метод Литтла, метод ветвей и границ и метод ветвей и отсечений "
                            "рисуют здесь своё дерево поиска."));
        return;
    }
    const auto shown = static_cast<quint64>(m_indexOf.size());
    QString text = tr("Узлов: %1").arg(shown);
    if (m_cutShort && m_total > shown)
        text += tr(", ещё %1 не показаны").arg(m_total - shown);
    m_count->setText(text);
}

// Both formats render the scene rect moved to the origin on a white background. The SVG is drawn
// at scene size; the PNG is scaled.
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
    // The max with 1 avoids dividing by zero for an empty scene, and expandedTo keeps the image at
    // least 1 × 1.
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

// An empty path from the dialog ends without saving. savePicture runs inside runGuarded, which
// receives any CommandError it throws.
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
