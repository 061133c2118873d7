#include "ComparisonCharts.h"

#include "app/texts/CommandError.h"
#include "app/texts/UiLanguage.h"
#include "gui/pictures/PictureFiles.h"
#include "gui/pictures/PowersOfTen.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace {

// Runs shorter than the clock can tell still need a place on the logarithmic axis.
constexpr double shortestSeconds = 1e-6;
constexpr int pictureScale = 2;
constexpr std::initializer_list<PictureFiles::Format> pictureFormats
    = { PictureFiles::Format::Png, PictureFiles::Format::Svg };

QChartView* makeView(QWidget* parent)
{
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(480, 320);
    return view;
}

// The chart theme repeats its five colours from the sixth method on, and a comparison may hold
// every method: twenty distinct hues keep them apart, with four patterns of line in turn. One
// entry has the same line in both charts.
QPen entryPen(std::size_t entry)
{
    static const std::array<QColor, 20> hues = { QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
        QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2), QColor(0x59, 0xa1, 0x4f),
        QColor(0xed, 0xc9, 0x48), QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7),
        QColor(0x9c, 0x75, 0x5f), QColor(0x79, 0x70, 0x6e), QColor(0x17, 0xbe, 0xcf),
        QColor(0x2c, 0x2c, 0x54), QColor(0xbc, 0xbd, 0x22), QColor(0x94, 0x67, 0xbd),
        QColor(0x1b, 0x5e, 0x20), QColor(0x8c, 0x2d, 0x04), QColor(0x6a, 0x3d, 0x9a),
        QColor(0x1b, 0x9e, 0x77), QColor(0xe7, 0x29, 0x8a), QColor(0x66, 0x66, 0x00) };
    // Hues alone read alike on a chart of many lines: each entry's neighbours in the list also
    // differ from it in their line's pattern.
    static const std::array<Qt::PenStyle, 4> patterns
        = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine };
    QPen pen(hues[entry % hues.size()], 2);
    pen.setStyle(patterns[(entry + entry / hues.size()) % patterns.size()]);
    return pen;
}

// Each entry's points: towns to the values its rows give for that size, drawn at their median so
// one run slowed by the machine does not bend the line.
using Points = std::map<int, std::vector<double>>;

void fill(QChart* chart, const Comparison::Plan& plan, const std::vector<Points>& points,
    QAbstractAxis* xAxis, QAbstractAxis* yAxis, double& low, double& high, int& fewest, int& most)
{
    for (std::size_t entry = 0; entry < points.size(); ++entry) {
        if (points[entry].empty())
            continue;
        auto* series = new QLineSeries(chart);
        series->setName(plan.entries[entry].name);
        series->setPointsVisible(true);
        for (auto [towns, values] : points[entry]) {
            std::sort(values.begin(), values.end());
            const std::size_t middle = values.size() / 2;
            const double median
                = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
            series->append(towns, median);
            low = std::min(low, median);
            high = std::max(high, median);
            fewest = std::min(fewest, towns);
            most = std::max(most, towns);
        }
        chart->addSeries(series);
        // After addSeries, which gives a series the theme's colour.
        series->setPen(entryPen(entry));
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
}

void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QValueAxis* townsAxis(QChart* chart)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(ComparisonCharts::tr("Городов"));
    // Whole towns; "%d" shows nothing once the chart localizes its numbers.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, Qt::AlignBottom);
    return axis;
}

void setTownsRange(QValueAxis* axis, int fewest, int most)
{
    if (fewest > most)
        fewest = most = 0;
    axis->setRange(fewest - 0.5, most + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(std::max(1, (most - fewest) / 10 + 1));
}

} // namespace

ComparisonCharts::ComparisonCharts(QWidget* parent)
    : m_timeView(makeView(parent))
    , m_gapView(makeView(parent))
{
    m_timeView->setObjectName(QStringLiteral("cmpTimeChart"));
    m_gapView->setObjectName(QStringLiteral("cmpGapChart"));
    show({}, {});
}

QChart* ComparisonCharts::timeChart() const { return m_timeView->chart(); }
QChart* ComparisonCharts::gapChart() const { return m_gapView->chart(); }

void ComparisonCharts::show(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows)
{
    std::vector<Points> times(plan.entries.size());
    std::vector<Points> gaps(plan.entries.size());
    for (const Comparison::Row& row : rows) {
        const auto entry = static_cast<std::size_t>(row.entry);
        if (row.medianSeconds)
            times[entry][row.towns].push_back(std::max(*row.medianSeconds, shortestSeconds));
        const bool exact = SearchMethods::descriptor(plan.entries[entry].settings.method).exact;
        if (row.gapPercent && !exact)
            gaps[entry][row.towns].push_back(*row.gapPercent);
    }

    // Drawn again when the language changes: the titles and the numbers follow it here.
    QChart* time = timeChart();
    time->setTitle(tr("Время прогона"));
    // Tables of one size meet in one point: the title says so, lest a point be read as a table.
    gapChart()->setTitle(tr("Отклонение от оптимума (медиана по таблицам одного размера)"));
    for (QChart* chart : { time, gapChart() })
        chart->setLocale(UiLanguages::numberLocale());
    clearChart(time);
    QValueAxis* timeTowns = townsAxis(time);
    auto* seconds = new QLogValueAxis(time);
    seconds->setTitleText(tr("Секунд (медиана)"));
    seconds->setBase(10);
    time->addAxis(seconds, Qt::AlignLeft);
    PowersOfTen::label(time, seconds, QStringLiteral("cmpSecondsLabels"));
    double low = std::numeric_limits<double>::infinity();
    double high = 0;
    int fewest = std::numeric_limits<int>::max();
    int most = 0;
    fill(time, plan, times, timeTowns, seconds, low, high, fewest, most);
    setTownsRange(timeTowns, fewest, most);
    if (high > 0)
        seconds->setRange(std::pow(10.0, std::floor(std::log10(low))),
            std::pow(10.0, std::ceil(std::log10(high)) + (low == high ? 1 : 0)));
    else
        seconds->setRange(shortestSeconds, 1);
    seconds->setMinorTickCount(-1);

    QChart* gap = gapChart();
    clearChart(gap);
    QValueAxis* gapTowns = townsAxis(gap);
    auto* percent = new QValueAxis(gap);
    percent->setTitleText(tr("Отклонение, %"));
    gap->addAxis(percent, Qt::AlignLeft);
    low = 0;
    high = 0;
    fewest = std::numeric_limits<int>::max();
    most = 0;
    fill(gap, plan, gaps, gapTowns, percent, low, high, fewest, most);
    setTownsRange(gapTowns, fewest, most);
    percent->setRange(0, high > 0 ? high * 1.1 : 1);
    percent->applyNiceNumbers();
}

PictureFiles::Picture ComparisonCharts::picture(QChartView* view, const QSizeF& minimum)
{
    // A chart never shown gets the size of a picture; the view sizes it again when shown.
    QChart* chart = view->chart();
    if (chart->size().isEmpty())
        chart->resize(QSizeF(view->size().expandedTo(QSize(640, 440))));
    PictureFiles::Picture picture = PictureFiles::chartPicture(chart, minimum);
    picture.pngScale = pictureScale;
    return picture;
}

void ComparisonCharts::savePicture(QChartView* view, const QString& path)
{
    PictureFiles::save(path, picture(view), pictureFormats,
        tr("Рисунок сохраняется в файл PNG или SVG, а не в %1."));
}
