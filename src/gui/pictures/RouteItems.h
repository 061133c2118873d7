#pragma once

// The items of the route picture: a town (a dot and its name) and a directed leg of the route;
// for a large table, all its towns as one item and the route as one line.

#include <QGraphicsItem>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QStringList>

class TownItem : public QGraphicsItem {
public:
    enum { Type = UserType + 1 };
    static constexpr qreal dotRadius = 4;

    // The item sits at `centre`; the name is drawn beside the dot, away from it along
    // `labelDirection` (a unit vector), so labels on a circle point outwards.
    TownItem(int number, const QString& name, QPointF centre, QPointF labelDirection);

    int type() const override { return Type; }
    int number() const { return m_number; }
    QString name() const { return m_name; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_number;
    QString m_name;
    QRectF m_labelRect;
};

class ArrowItem : public QGraphicsItem {
public:
    enum { Type = UserType + 2 };
    static constexpr qreal headLength = 9;

    // A leg from town `from` to town `to` (numbers from 1) between their centres; the line stops
    // short of both dots so the head at `to` stays visible. `sideOffset` moves the line to its
    // right, so a→b and b→a of a two-town route do not cover each other.
    ArrowItem(int from, int to, QPointF fromCentre, QPointF toCentre, qreal sideOffset = 0);

    int type() const override { return Type; }
    int from() const { return m_from; }
    int to() const { return m_to; }
    // In scene coordinates; null when the towns are too close to draw a leg between them.
    QLineF line() const { return m_line; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_from;
    int m_to;
    QLineF m_line;
};

// Every town of a large table as one item: thousands of items of their own cost seconds to add
// to a scene and to draw. Dots keep a visible size however far the picture is zoomed out (the
// smaller the more towns there are), under the route, which they would bury; the names of the
// towns in view appear once they are large enough to read.
class TownsItem : public QGraphicsItem {
public:
    enum { Type = UserType + 3 };

    TownsItem(QList<QPointF> centres, QStringList names);

    int type() const override { return Type; }
    qsizetype townCount() const { return m_centres.size(); }
    // Whether the last paint wrote names: only a view zoomed in that far draws them.
    bool drewLabels() const { return m_drewLabels; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QList<QPointF> m_centres;
    QStringList m_names;
    QRectF m_bounds;
    bool m_drewLabels = false;
    // Pixels: the least a dot's radius shrinks to on screen.
    qreal m_smallestDot = 1.2;
};

// A large table's route as one closed line through its towns, in tour order.
class RouteLineItem : public QGraphicsItem {
public:
    enum { Type = UserType + 4 };

    explicit RouteLineItem(QPolygonF towns);

    int type() const override { return Type; }
    const QPolygonF& towns() const { return m_towns; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPolygonF m_towns;
    QRectF m_bounds;
};

// What a step of a run drew: an edge of the current tour or partial path, an edge the step
// added or removed, or a trail of pheromone, whose width and shade grow with `weight` (0 … 1).
class StepEdgeItem : public QGraphicsItem {
public:
    enum { Type = UserType + 5 };
    // Fractional: an edge of branch and cut's linear program below 1, labelled with its value
    // (the weight).
    enum class Style { Current, Added, Removed, Pheromone, Fractional };

    StepEdgeItem(
        int from, int to, QPointF fromCentre, QPointF toCentre, Style style, qreal weight = 1);

    int type() const override { return Type; }
    int from() const { return m_from; }
    int to() const { return m_to; }
    Style style() const { return m_style; }
    qreal weight() const { return m_weight; }
    QPen pen() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The colours the legend names.
    static QColor colourOf(Style style);

private:
    int m_from;
    int m_to;
    Style m_style;
    qreal m_weight;
    QLineF m_line;
};

// A ring round a town the step touched.
class StepTownItem : public QGraphicsItem {
public:
    enum { Type = UserType + 6 };
    static constexpr qreal ringRadius = 8;

    StepTownItem(int number, QPointF centre);

    int type() const override { return Type; }
    int number() const { return m_number; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_number;
};
