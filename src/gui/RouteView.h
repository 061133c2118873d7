#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

class QGraphicsScene;
class QPushButton;
class RouteGraphicsView;

// «Маршрут»: the towns and a directed route through them, as a picture one can zoom and pan.
class RouteView : public QWidget {
    Q_OBJECT

public:
    // Up to this many towns each town and each leg is an item of its own, with its name and
    // arrow; a larger table is drawn as one item of towns and one line of the route.
    static constexpr qsizetype largestTableOfItems = 1000;

    explicit RouteView(QWidget* parent = nullptr);
    ~RouteView() override;

    // Town names; coordinates one per town (as a TSPLIB file gives them, y upwards), or none:
    // then the towns stand evenly on a circle in number order, town 1 at the top, clockwise.
    // Coordinates that do not match the names in number count as none. Drops the route.
    void setTowns(const QStringList& names, const QList<QPointF>& coordinates);
    // A closed tour of town numbers from 1 (empty: no route) and its length. A tour naming a
    // town that is not there shows no route.
    void setRoute(const QList<int>& tour, qint64 length);

    QGraphicsScene* scene() const;
    // Multiplies the view's zoom, within bounds around the fitted picture.
    void scaleView(qreal factor);
    // PNG or SVG by the file's extension; throws CommandError on failure.
    void savePicture(const QString& path);

private:
    void createCentralWidget();
    void connectSignals();
    void clearRoute();
    void addArrows(const QList<int>& tour);
    void askAndSavePicture();

    QGraphicsScene* m_scene;
    RouteGraphicsView* m_view = nullptr;
    QPushButton* m_savePicture = nullptr;
    QList<QPointF> m_townCentres;
    bool m_oneItem = false;
};
