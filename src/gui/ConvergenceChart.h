#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <limits>
#include <optional>

class QChart;
class QLineSeries;
class QPushButton;
class QValueAxis;
class ConvergenceChartView;

// «Сходимость»: best lengths of ant colony runs by iteration, one pair of lines per run, all of
// them on one table.
class ConvergenceChart : public QWidget {
    Q_OBJECT

public:
    explicit ConvergenceChart(QWidget* parent = nullptr);
    ~ConvergenceChart() override;

    // A new run with its two lines, best so far and iteration best, named by `name` (its start
    // time, say "14:03:27"); earlier runs stay until clearRuns().
    void startRun(const QString& name);
    // Replaces the current run's points, x being the iteration; starts a run if there is none.
    void setRunPoints(const QList<QPointF>& bestSoFar, const QList<QPointF>& iterationBest);
    // The optimum of the last exact run on the same table, as a dashed horizontal line;
    // nullopt hides it. It outlives clearRuns().
    void setOptimum(std::optional<qint64> length);
    void clearRuns();
    // Above the plot, and in a saved picture: which table, method and length it shows.
    void setTitle(const QString& title);

    QChart* chart() const;
    // Back to the whole data after a rubber band zoom.
    void resetZoom();
    // PNG; throws CommandError on failure.
    void savePicture(const QString& path);

private:
    // The extent of some points, kept as they come so the axes never rescan a run.
    struct Bounds {
        qreal minX = std::numeric_limits<qreal>::infinity();
        qreal maxX = -std::numeric_limits<qreal>::infinity();
        qreal minY = std::numeric_limits<qreal>::infinity();
        qreal maxY = -std::numeric_limits<qreal>::infinity();

        bool isEmpty() const { return minX > maxX; }
        void add(QPointF point);
        void add(const QList<QPointF>& points);
        void add(const Bounds& other);
    };
    struct Run {
        QLineSeries* bestSoFar;
        QLineSeries* iterationBest;
        Bounds bounds;
    };

    void createChart();
    void createCentralWidget();
    void connectSignals();
    void attach(QLineSeries* series);
    Bounds dataBounds() const;
    void updateRanges();
    void askAndSavePicture();

    QChart* m_chart;
    QValueAxis* m_iterations;
    QValueAxis* m_lengths;
    ConvergenceChartView* m_view = nullptr;
    QPushButton* m_resetZoom = nullptr;
    QPushButton* m_savePicture = nullptr;
    QList<Run> m_runs;
    // The runs before the current one no longer change, so their bounds are kept together.
    Bounds m_earlierBounds;
    QLineSeries* m_optimumLine = nullptr;
    std::optional<qint64> m_optimum;
};
