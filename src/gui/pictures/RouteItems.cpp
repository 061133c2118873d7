#include "RouteItems.h"

#include "app/texts/UiLanguage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {
const QColor townColour(0x1f, 0x4e, 0x79);
const QColor labelColour(0x20, 0x20, 0x20);
const QColor arrowColour(0xc0, 0x39, 0x2b);
constexpr qreal labelGap = 3;
constexpr qreal arrowGap = 2;
constexpr qreal arrowWidth = 1.2;
constexpr qreal smallestReadablePixels = 5;

// One font for every label: the picture scales, so its size is in scene units.
const QFont& labelFont()
{
    static const QFont font = [] {
        QFont f;
        f.setPixelSize(11);
        return f;
    }();
    return font;
}
} // namespace

TownItem::TownItem(int number, const QString& name, QPointF centre, QPointF labelDirection)
    : m_number(number)
    , m_name(name)
{
    setPos(centre);
    setZValue(1);
    const QSizeF size = QFontMetricsF(labelFont()).size(Qt::TextSingleLine, m_name);
    // The label's centre moves out until the label just clears the dot along the direction.
    const qreal reach = dotRadius + labelGap + std::abs(labelDirection.x()) * size.width() / 2
        + std::abs(labelDirection.y()) * size.height() / 2;
    m_labelRect = QRectF(QPointF(), size);
    m_labelRect.moveCenter(labelDirection * reach);
}

QRectF TownItem::boundingRect() const
{
    const QRectF dot(-dotRadius - 1, -dotRadius - 1, 2 * dotRadius + 2, 2 * dotRadius + 2);
    return dot.united(m_labelRect);
}

void TownItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(townColour);
    painter->drawEllipse(QPointF(), dotRadius, dotRadius);
    // Names too small to read cost most of the drawing of a large map; zooming in shows them.
    const qreal detail = option->levelOfDetailFromTransform(painter->worldTransform());
    if (detail * labelFont().pixelSize() < smallestReadablePixels)
        return;
    painter->setPen(labelColour);
    painter->setFont(labelFont());
    painter->drawText(m_labelRect, Qt::AlignCenter | Qt::TextSingleLine, m_name);
}

ArrowItem::ArrowItem(int from, int to, QPointF fromCentre, QPointF toCentre, qreal sideOffset)
    : m_from(from)
    , m_to(to)
{
    const QLineF centres(fromCentre, toCentre);
    const qreal length = centres.length();
    const qreal startCut = TownItem::dotRadius + arrowGap;
    const qreal endCut = TownItem::dotRadius + arrowGap;
    if (length <= startCut + endCut + headLength / 2)
        return;
    const QPointF along = (toCentre - fromCentre) / length;
    const QPointF right(-along.y(), along.x());
    const QPointF shift = right * sideOffset;
    m_line = QLineF(fromCentre + along * startCut + shift, toCentre - along * endCut + shift);
}

QRectF ArrowItem::boundingRect() const
{
    if (m_line.isNull())
        return QRectF();
    const qreal extra = headLength / 2 + arrowWidth;
    return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-extra, -extra, extra, extra);
}

void ArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_line.isNull())
        return;
    const QPointF along = (m_line.p2() - m_line.p1()) / m_line.length();
    const QPointF right(-along.y(), along.x());
    const QPointF headBase = m_line.p2() - along * headLength;
    painter->setPen(QPen(arrowColour, arrowWidth, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(m_line.p1(), headBase);
    painter->setPen(Qt::NoPen);
    painter->setBrush(arrowColour);
    const QPointF head[] = { m_line.p2(), headBase + right * (headLength * 0.4),
        headBase - right * (headLength * 0.4) };
    painter->drawPolygon(head, 3);
}

namespace {
// A dot never shrinks below this on screen, so a zoomed-out map of 20 000 towns still shows them;
// past some thousands of towns its radius is half a pixel, or the dots would hide the route.
constexpr qreal smallestDotPixels = 1.2;
constexpr qreal smallestCrowdedDotPixels = 0.5;
constexpr qsizetype crowdedTowns = 5000;
} // namespace

TownsItem::TownsItem(QList<QPointF> centres, QStringList names)
    : m_centres(std::move(centres))
    , m_names(std::move(names))
    , m_smallestDot(m_centres.size() > crowdedTowns ? smallestCrowdedDotPixels : smallestDotPixels)
{
    // Under the route's line (and over the step's current edges).
    setZValue(-0.5);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    if (!m_centres.isEmpty()) {
        m_bounds = QPolygonF(m_centres).boundingRect();
        // Room for a dot at the edge and a name beside it.
        const qreal margin = TownItem::dotRadius + 1 + labelGap;
        m_bounds.adjust(-margin, -margin - labelFont().pixelSize(),
            margin + 8 * labelFont().pixelSize(), margin);
    }
}

QRectF TownsItem::boundingRect() const { return m_bounds; }

void TownsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const qreal detail = option->levelOfDetailFromTransform(painter->worldTransform());
    const qreal radius = std::max(TownItem::dotRadius, m_smallestDot / std::max(detail, 1e-9));
    const QRectF exposed = option->exposedRect.adjusted(-radius, -radius, radius, radius);
    if (radius * detail < 2.5) {
        // Dots of a pixel or two: square points, far cheaper than as many ellipses.
        QList<QPointF> shown;
        shown.reserve(m_centres.size());
        for (const QPointF& centre : m_centres) {
            if (exposed.contains(centre))
                shown.append(centre);
        }
        QPen pen(townColour, 2 * radius * detail, Qt::SolidLine, Qt::SquareCap);
        pen.setCosmetic(true);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(pen);
        painter->drawPoints(shown.constData(), static_cast<int>(shown.size()));
        painter->restore();
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(townColour);
        for (const QPointF& centre : m_centres) {
            if (exposed.contains(centre))
                painter->drawEllipse(centre, radius, radius);
        }
    }
    m_drewLabels = detail * labelFont().pixelSize() >= smallestReadablePixels;
    if (!m_drewLabels)
        return;
    painter->setPen(labelColour);
    painter->setFont(labelFont());
    const QPointF offset(TownItem::dotRadius + labelGap, -TownItem::dotRadius - labelGap);
    const QRectF labelled = option->exposedRect.adjusted(-8 * labelFont().pixelSize(),
        -labelFont().pixelSize(), labelFont().pixelSize(), labelFont().pixelSize());
    for (qsizetype town = 0; town < m_centres.size(); ++town) {
        if (labelled.contains(m_centres[town]))
            painter->drawText(m_centres[town] + offset, m_names.value(town));
    }
}

RouteLineItem::RouteLineItem(QPolygonF towns)
    : m_towns(std::move(towns))
{
    if (!m_towns.isEmpty()) {
        m_towns << m_towns.front();
        m_bounds
            = m_towns.boundingRect().adjusted(-arrowWidth, -arrowWidth, arrowWidth, arrowWidth);
    }
}

QRectF RouteLineItem::boundingRect() const { return m_bounds; }

void RouteLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // One pixel wide at any zoom, leg by leg: a cosmetic hairline is drawn line by line, where a
    // wider pen would stroke the whole route into one path with as many crossings as legs.
    QPen pen(arrowColour, 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    QList<QLineF> legs;
    legs.reserve(m_towns.size());
    for (qsizetype k = 0; k + 1 < m_towns.size(); ++k)
        legs << QLineF(m_towns[k], m_towns[k + 1]);
    painter->drawLines(legs);
}

namespace {
constexpr qreal currentWidth = 1.6;
constexpr qreal changedWidth = 3;
constexpr qreal thinnestTrail = 0.5;
constexpr qreal widestTrail = 6;
// The box a fractional edge's value is written in: twice this wide, this high.
constexpr qreal fractionLabelSide = 14;
} // namespace

StepEdgeItem::StepEdgeItem(
    int from, int to, QPointF fromCentre, QPointF toCentre, Style style, qreal weight)
    : m_from(from)
    , m_to(to)
    , m_style(style)
    , m_weight(std::clamp(weight, qreal(0), qreal(1)))
    , m_line(fromCentre, toCentre)
{
    // Trails lie under the routes, the step's changes over them.
    setZValue(style == Style::Pheromone ? -2 : (style == Style::Current ? -1 : 0.5));
}

QColor StepEdgeItem::colourOf(Style style)
{
    switch (style) {
    case Style::Current:
        return QColor(0x27, 0x80, 0xc8);
    case Style::Added:
        return QColor(0x1e, 0x9e, 0x4a);
    case Style::Removed:
        return QColor(0xe6, 0x7e, 0x22);
    case Style::Fractional:
        return QColor(0x8e, 0x44, 0xad);
    case Style::Pheromone:
        break;
    }
    return QColor(0x70, 0x70, 0x70);
}

QPen StepEdgeItem::pen() const
{
    switch (m_style) {
    case Style::Current:
        return QPen(colourOf(m_style), currentWidth, Qt::DashLine, Qt::RoundCap);
    case Style::Added:
        return QPen(colourOf(m_style), changedWidth, Qt::SolidLine, Qt::RoundCap);
    case Style::Removed:
        return QPen(colourOf(m_style), changedWidth, Qt::DotLine, Qt::RoundCap);
    case Style::Fractional:
        return QPen(colourOf(m_style), changedWidth, Qt::DashLine, Qt::RoundCap);
    case Style::Pheromone:
        break;
    }
    // A strong trail is wide and dark, a faint one thin and pale.
    QColor shade = colourOf(m_style);
    shade.setAlphaF(0.15 + 0.7 * m_weight);
    return QPen(shade, thinnestTrail + (widestTrail - thinnestTrail) * m_weight, Qt::SolidLine,
        Qt::RoundCap);
}

QRectF StepEdgeItem::boundingRect() const
{
    // A fractional edge's label may stand out past its ends.
    const qreal extra = m_style == Style::Fractional ? fractionLabelSide : widestTrail;
    return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-extra, -extra, extra, extra);
}

void StepEdgeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->drawLine(m_line);
    if (m_style != Style::Fractional)
        return;
    const QString label = UiLanguages::numberLocale().toString(m_weight, 'g', 2);
    const QRectF box(m_line.center() - QPointF(fractionLabelSide, fractionLabelSide / 2),
        QSizeF(2 * fractionLabelSide, fractionLabelSide));
    // On a pale patch, so the value reads over the dashes.
    const QRectF patch = painter->boundingRect(box, Qt::AlignCenter, label).adjusted(-2, 0, 2, 0);
    painter->fillRect(patch, QColor(255, 255, 255, 220));
    painter->setPen(colourOf(m_style));
    painter->drawText(box, Qt::AlignCenter, label);
}

StepTownItem::StepTownItem(int number, QPointF centre)
    : m_number(number)
{
    setPos(centre);
    setZValue(2);
}

QRectF StepTownItem::boundingRect() const
{
    const qreal r = ringRadius + 2;
    return QRectF(-r, -r, 2 * r, 2 * r);
}

void StepTownItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(StepEdgeItem::colourOf(StepEdgeItem::Style::Added), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(), ringRadius, ringRadius);
}
