#pragma once

#include "PictureFiles.h"
#include "gui/UiTexts.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <limits>
#include <optional>

class QCategoryAxis;
class QChart;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QValueAxis;
class ConvergenceChartView;

// «Сходимость»: how the runs on one table approached the optimum, one pair of lines per run:
// the ant colony's best so far and iteration best by iteration, or an exact method's best tour
// and lower bound by seconds. One chart holds runs of one kind, since they share the x axis.
class ConvergenceChart : public QWidget {
    Q_OBJECT

public:
    // What the x axis counts.
    enum class Kind { Iterations, Time };

    explicit ConvergenceChart(QWidget* parent = nullptr);
    ~ConvergenceChart() override;

    // A new run with its two lines, named by `name` (its start time, say "14:03:27"): best so
    // far and iteration best by iteration, or best tour and lower bound by time. Earlier runs
    // of the same kind stay until clearRuns(); runs of the other kind go.
    void startRun(const QString& name, Kind kind = Kind::Iterations);
    // New names for the runs shown, the last name the current run's: the same runs said in
    // another language. Names beyond the runs shown are those of runs already gone.
    void renameRuns(const QStringList& names);
    // Replaces the current run's points (best so far or best tour first); starts a run if there
    // is none.
    void setRunPoints(const QList<QPointF>& best, const QList<QPointF>& other);
    // Simulated annealing: the current run's temperature by stage, a third line on its own
    // logarithmic axis on the right (geometric cooling reads as a straight line), shown while a
    // run on the chart has one.
    void setRunTemperatures(const QList<QPointF>& temperatures);
    Kind kind() const { return m_kind; }
    // The optimum of the last exact run on the same table, as a dashed horizontal line;
    // nullopt hides it. It outlives clearRuns().
    void setOptimum(std::optional<qint64> length);
    void clearRuns();
    // Above the plot, and in a saved picture: which table, method and length it shows. Wrapped
    // at blanks to the chart's width, never cut short.
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Under the plot, one entry a run with its lines' colours and its whole name, wrapped.
    QString legendText() const;

    QChart* chart() const;
    // Back to the whole data after a rubber band zoom.
    void resetZoom();
    // PNG; throws CommandError on failure.
    void savePicture(const QString& path);
    // The chart as shown, for a file or a report; `minimum` as for PictureFiles::chartPicture.
    PictureFiles::Picture picture(const QSizeF& minimum = {});

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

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
        QString name;
        QLineSeries* best;
        QLineSeries* other;
        Bounds bounds;
        QLineSeries* temperature = nullptr;
        Bounds temperatureBounds;
    };

    // Every text again, in the language now chosen; the runs keep the names they were given.
    void retranslate();
    void showStepsTitle();
    // The lines' names for a run named `run`, and the optimum's.
    static QString bestName(const QString& run);
    QString otherName(const QString& run) const;
    static QString temperatureName(const QString& run);
    static QString optimumName(qint64 length);
    void createChart();
    void createCentralWidget();
    void connectSignals();
    void attach(QLineSeries* series);
    Bounds dataBounds() const;
    void updateRanges();
    void updateLegend();
    // Back to the whole data: a zoom into runs that went would hide the next one.
    void leaveZoom();
    // The title in lines that fit the chart's width.
    void wrapTitle();
    void updateTemperatureRange();
    // The finest tick step of an axis: one iteration or length unit, a millisecond.
    qreal finestStep(const QValueAxis* axis) const;
    void askAndSavePicture();

    QChart* m_chart;
    QValueAxis* m_steps;
    QValueAxis* m_lengths;
    ConvergenceChartView* m_view = nullptr;
    QLabel* m_legend = nullptr;
    QPushButton* m_resetZoom = nullptr;
    QPushButton* m_savePicture = nullptr;
    Kind m_kind = Kind::Iterations;
    QList<Run> m_runs;
    // The runs before the current one no longer change, so their bounds are kept together.
    Bounds m_earlierBounds;
    QLineSeries* m_optimumLine = nullptr;
    // Made with the first run's temperature line, gone with the last.
    QLogValueAxis* m_temperatures = nullptr;
    // Its labels, 10⁻⁵ … 10³, beside it.
    QCategoryAxis* m_temperatureLabels = nullptr;
    UiTexts m_texts { staticMetaObject };
    std::optional<qint64> m_optimum;
    QString m_title;
};
