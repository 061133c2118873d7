#pragma once

#include "app/methods/SearchMethods.h"
#include "app/run/SearchRun.h"
#include "solver/UZadacha.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class ConvergenceChart;
class ReducedMatrixView;
class RouteView;
class SearchTreeView;
class QWidget;

// What the pictures show of the runs: the best route of the last run (live during a run) in
// «Маршрут», the ant colony's curves by iteration, or the best tour and the lower bound of an
// exact method that plots its bound by time, in «Сходимость» (the chart takes the last run's
// kind), and the last route as a tour file.
class RunPictures : public QObject {
    Q_OBJECT

public:
    explicit RunPictures(QWidget* window);

    RouteView* routeView() const { return m_routeView; }
    ConvergenceChart* convergenceChart() const { return m_chart; }
    // Little's method's reduced matrix of the node stepped last, and the search tree of Little's
    // method and branch and bound.
    ReducedMatrixView* reducedMatrix() const { return m_matrix; }
    SearchTreeView* searchTree() const { return m_tree; }
    bool hasRoute() const { return !m_lastTour.isEmpty(); }
    // What the route picture shows: the run's title, «Метод Литтла», and its tour's length.
    const QString& routeTitle() const { return m_runTitle; }
    qint64 routeLength() const { return m_lastLength; }
    // The table's file name, or «Городов: 52» for a table of no file.
    QString tableTitle() const;

    // The towns of the table, with the coordinates of an opened file when it had them. The
    // convergence curves belong to one table: a new one drops them.
    void setTowns(const QStringList& names, const QList<QPointF>& coordinates);
    // The table's cells changed: the route, the step, the matrix, the tree and the curves drawn
    // of it go.
    void tableChanged();
    // The table's file name, for the chart's title; empty for a table of no file.
    void setTableName(const QString& name);

    // The published optimum of the table the next run works on, drawn on its chart.
    void setKnownOptimum(std::optional<qint64> length) { m_knownOptimum = length; }
    void runStarted(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances,
        const QString& startTime);
    void runProgressed(const RunSnapshot& snapshot);
    // `milliseconds` is the search's own running time.
    void runFinished(const UZadacha::SearchResult& result, qint64 milliseconds);
    // A step of a run watched step by step, drawn over the best route.
    void runStepped(const RunStep& step);
    // The log was cleared: the curves of earlier runs go with it.
    void logCleared();

    // Saves the last route as a TSPLIB tour file, asking for the name.
    void saveTour();

    // The chart's title in the language now chosen.
    void retranslate();

signals:
    void routeChanged();

private:
    void showTour(const QList<int>& tour, qint64 length);
    // The best tour and the lower bound at `seconds` into an exact run.
    void addBoundPoints(qreal seconds, qint64 bestLength, std::optional<qint64> lowerBound);
    // The chart is to show runs on `distances`: the curves of another table go first.
    void chartTable(const UZadacha::TDynamicMasNN& distances);
    void clearChart();
    // The last run's step sentence, reduced matrix and search tree.
    void clearSteps();
    void showChartTitle(std::optional<qint64> length);

    QWidget* m_window;
    RouteView* m_routeView;
    ConvergenceChart* m_chart;
    ReducedMatrixView* m_matrix;
    SearchTreeView* m_tree;

    // The method of the run last started; the first of the list before any.
    SearchMethod m_method = SearchMethods::all().front().method;
    UZadacha::TDynamicMasNN m_runDistances;
    // The run's two curves as the chart has them: best so far and iteration best, or best tour
    // and lower bound.
    QList<QPointF> m_bestPoints;
    QList<QPointF> m_otherPoints;
    // Simulated annealing's temperature by stage.
    QList<QPointF> m_temperaturePoints;
    QList<int> m_lastTour;
    qint64 m_lastLength = 0;
    // The optimum an exact method found, with the table it found it on.
    std::optional<qint64> m_optimum;
    UZadacha::TDynamicMasNN m_optimumDistances;
    std::optional<qint64> m_knownOptimum;
    // The table the chart's curves ran on, if any.
    std::optional<UZadacha::TDynamicMasNN> m_chartDistances;
    QString m_tableName;
    QString m_runTitle;
    QString m_chartTitle;
    // What the chart's title was made of, to say it again in another language.
    std::optional<SearchSettings> m_chartSettings;
    std::optional<qint64> m_chartLength;
    // The run's last step, and the last with Little's matrix, to say their sentences again.
    std::optional<RunStep> m_lastStep;
    std::optional<RunStep> m_lastMatrixStep;
    // Each run the chart shows, by its start time, to name them again.
    std::vector<std::pair<QString, SearchSettings>> m_chartRuns;
};
