#pragma once

#include "PictureFiles.h"
#include "gui/UiTexts.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QGraphicsScene;
class QLabel;
class QPushButton;
class QSlider;
class QToolBar;
class RouteGraphicsView;
struct RunStep;

// «Маршрут»: the towns and a directed route through them, as a picture one can zoom and pan.
// Under a run watched step by step it also shows the step: the current tour or partial path, the
// edges and towns the step changed, the colony's trails, and the step's sentence; its tool bar
// sets the pace of the steps.
class RouteView : public QWidget {
    Q_OBJECT

public:
    // Up to this many towns each town and each leg is an item of its own, with its name and
    // arrow; a larger table is drawn as one item of towns and one line of the route.
    static constexpr qsizetype largestTableOfItems = 1000;
    // The speed control's positions: one step a second at the left, as fast as it goes at the
    // right.
    static constexpr int slowestSpeed = 0;
    static constexpr int fastestSpeed = 10;
    // The pause after each step at a position of the speed control, in milliseconds.
    static int intervalAt(int speed);

    explicit RouteView(QWidget* parent = nullptr);
    ~RouteView() override;

    // Town names; coordinates one per town (as a TSPLIB file gives them, y upwards), or none:
    // then the towns stand evenly on a circle in number order, town 1 at the top, clockwise.
    // Coordinates that do not match the names in number count as none. Drops the route.
    void setTowns(const QStringList& names, const QList<QPointF>& coordinates);
    // A closed tour of town numbers from 1 (empty: no route) and its length. A tour naming a
    // town that is not there shows no route.
    void setRoute(const QList<int>& tour, qint64 length);

    // Draws one step over the best route; clearStep() takes it away, keeping its sentence.
    void setStep(const RunStep& step);
    void clearStep();
    QString stepText() const;
    // The step's sentence alone, said again in another language.
    void setStepText(const QString& text);
    int stepInterval() const;
    // The ant colony's choice of a step, an ant (true) or an iteration, shown beside the speed
    // while such a run is on, and the trails named in the legend.
    void setAntStepChoiceShown(bool shown);
    bool antSteps() const;

    QGraphicsScene* scene() const;
    // Multiplies the view's zoom, within bounds around the fitted picture.
    void scaleView(qreal factor);
    // PNG or SVG by the file's extension; throws CommandError on failure.
    void savePicture(const QString& path);
    // The whole route as drawn, for a file or a report.
    PictureFiles::Picture picture() const;

signals:
    void stepIntervalChanged(int milliseconds);
    void antStepsChanged(bool antSteps);

protected:
    void changeEvent(QEvent* event) override;

private:
    // «Маршрут», with the route's length when there is a route.
    void showTitle(std::optional<qint64> length);
    void showLegend();
    void createCentralWidget();
    void addStepEdge(int from, int to, int style, qreal weight = 1);
    void drawPheromone(const QList<double>& pheromone);
    void connectSignals();
    void clearRoute();
    void addArrows(const QList<int>& tour);
    void askAndSavePicture();

    QGraphicsScene* m_scene;
    RouteGraphicsView* m_view = nullptr;
    QPushButton* m_savePicture = nullptr;
    QToolBar* m_tools = nullptr;
    QSlider* m_stepSpeed = nullptr;
    QComboBox* m_stepUnit = nullptr;
    QAction* m_stepUnitAction = nullptr;
    QLabel* m_stepText = nullptr;
    // Whether the legend names the colony's trails.
    bool m_antLegend = false;
    // Whether it names a linear program's edges instead (branch and cut's rounds).
    bool m_linearProgramLegend = false;
    QLabel* m_legend = nullptr;
    std::optional<qint64> m_routeLength;
    UiTexts m_texts { staticMetaObject };
    QList<QPointF> m_townCentres;
    bool m_oneItem = false;
};
