#pragma once

#include "app/comparison/Comparison.h"
#include "gui/pictures/PictureFiles.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class QChart;
class QChartView;
class QWidget;

// The comparison's two charts: each method's time against the towns on a logarithmic axis, and
// each inexact method's gap to the optimum against the towns. A point is the median over the
// tables of one size; a method skipped on a size has no point there, so its line ends where
// its time ran out.
class ComparisonCharts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonCharts)

public:
    explicit ComparisonCharts(QWidget* parent);

    QChartView* timeView() const { return m_timeView; }
    QChartView* gapView() const { return m_gapView; }
    QChart* timeChart() const;
    QChart* gapChart() const;

    void show(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows);

    // PNG or SVG by the extension; throws CommandError.
    static void savePicture(QChartView* view, const QString& path);
    // The chart as its view draws it, for a file or a report; `minimum` as for chartPicture.
    static PictureFiles::Picture picture(QChartView* view, const QSizeF& minimum = {});

private:
    QChartView* m_timeView;
    QChartView* m_gapView;
};
