#include "ConvergenceChart.h"

#include "PictureFiles.h"
#include "PowersOfTen.h"
#include "app/texts/UiLanguage.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
const QString pngFilter = QStringLiteral("PNG (*.png)");
constexpr std::initializer_list<PictureFiles::Format> pngOnly = { PictureFiles::Format::Png };

// One pair per run: the best so far (or best tour) in a dark colour, the iteration best,
// thinner, or the lower bound in a hue far from it, so the two lines of a run never read as one.
struct RunColours {
    QColor bestSoFar;
    QColor iterationBest;
};
const RunColours runColours[] = {
    { QColor(0x1f, 0x4e, 0xb4), QColor(0xff, 0x9f, 0x1e) },
    { QColor(0xc0, 0x1c, 0x1c), QColor(0x2a, 0xb8, 0xc8) },
    { QColor(0x1e, 0x8a, 0x1e), QColor(0xd0, 0x5c, 0xd8) },
    { QColor(0x6a, 0x3d, 0x9a), QColor(0xc8, 0xc0, 0x20) },
    { QColor(0x8c, 0x4b, 0x1a), QColor(0x4c, 0x9c, 0xf0) },
};
constexpr int bestSoFarWidth = 2;
constexpr int iterationBestWidth = 1;
constexpr int lowerBoundWidth = 2;
constexpr int temperatureWidth = 1;
constexpr qreal lengthMarginShare = 0.05;
// Seconds: the shortest span the time axis shows, a run of a few milliseconds filling it.
constexpr qreal shortestTimeSpan = 0.01;
constexpr int wantedTicks = 5;
constexpr int exportScale = 2;
constexpr QSizeF unshownSize(640, 440);
// The chart's own margins beside its title, and some air.
constexpr qreal titleSideRoom = 24;

// Ticks at 1, 2 or 5 times a power of ten, at multiples of the step, about `wantedTicks` of
// them, never finer than `finest`: iterations and lengths are whole numbers, so their ticks are
// too; seconds go down to milliseconds.
qreal tickStep(qreal from, qreal to, qreal finest)
{
    const qreal rough = (to - from) / wantedTicks;
    const qreal power = std::pow(10.0, std::floor(std::log10(std::max(rough, finest))));
    qreal step = power;
    for (qreal multiple : { 2.0, 5.0, 10.0 })
        if (step < rough)
            step = power * multiple;
    return step;
}

// As many decimals as the step has: "%.0f" for whole steps, "%.3f" for milliseconds.
QString labelFormat(qreal step)
{
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    return QStringLiteral("%.%1f").arg(decimals);
}

void setTickInterval(QValueAxis* axis, qreal step)
{
    axis->setTickInterval(step);
    axis->setLabelFormat(labelFormat(step));
}

void setRangeWithTicks(QValueAxis* axis, qreal from, qreal to, qreal finest)
{
    const qreal step = tickStep(from, to, finest);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    // The axis lays out its labels on each change: a wide range with the old fine step would
    // make thousands of them for a moment, so a coarser step goes in before the range.
    if (step > axis->tickInterval()) {
        setTickInterval(axis, step);
        axis->setRange(from, to);
    } else {
        axis->setRange(from, to);
        setTickInterval(axis, step);
    }
}

} // namespace

void ConvergenceChart::Bounds::add(QPointF point)
{
    minX = std::min(minX, point.x());
    maxX = std::max(maxX, point.x());
    minY = std::min(minY, point.y());
    maxY = std::max(maxY, point.y());
}

void ConvergenceChart::Bounds::add(const QList<QPointF>& points)
{
    for (const QPointF& point : points)
        add(point);
}

void ConvergenceChart::Bounds::add(const Bounds& other)
{
    if (other.isEmpty())
        return;
    add(QPointF(other.minX, other.minY));
    add(QPointF(other.maxX, other.maxY));
}

// A chart view whose right click shows the whole data again instead of zooming out one step.
class ConvergenceChartView : public QChartView {
public:
    ConvergenceChartView(QChart* chart, QWidget* parent, std::function<void()> resetZoom)
        : QChartView(chart, parent)
        , m_resetZoom(std::move(resetZoom))
    {
        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::RectangleRubberBand);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            m_resetZoom();
            event->accept();
            return;
        }
        QChartView::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_resetZoom;
};

ConvergenceChart::ConvergenceChart(QWidget* parent)
    : QWidget(parent)
    , m_chart(new QChart)
    , m_steps(new QValueAxis)
    , m_lengths(new QValueAxis)
{
    setObjectName(QStringLiteral("ConvergenceChart"));
    m_texts.bind(this, &ConvergenceChart::setWindowTitle, QT_TR_NOOP("Сходимость"));
    // Its size as a window of its own; beside the table the dock sizes it.
    resize(640, 480);
    createChart();
    createCentralWidget();
    connectSignals();
}

ConvergenceChart::~ConvergenceChart() = default;

void ConvergenceChart::showStepsTitle()
{
    m_steps->setTitleText(m_kind == Kind::Time ? tr("время, с") : tr("Итерация"));
}

QString ConvergenceChart::bestName(const QString& run) { return tr("%1 лучший").arg(run); }

QString ConvergenceChart::otherName(const QString& run) const
{
    return m_kind == Kind::Time ? tr("%1 граница").arg(run) : tr("%1 итерация").arg(run);
}

QString ConvergenceChart::temperatureName(const QString& run)
{
    return tr("%1 температура").arg(run);
}

QString ConvergenceChart::optimumName(qint64 length)
{
    return tr("Оптимум %1").arg(UiLanguages::numberLocale().toString(length));
}

void ConvergenceChart::renameRuns(const QStringList& names)
{
    const qsizetype gone = names.size() - m_runs.size();
    for (qsizetype k = 0; k < m_runs.size(); ++k)
        if (k + gone >= 0)
            m_runs[k].name = names[k + gone];
    retranslate();
}

void ConvergenceChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ConvergenceChart::retranslate()
{
    m_texts.retranslate();
    m_chart->setLocale(UiLanguages::numberLocale());
    showStepsTitle();
    if (m_temperatures)
        m_temperatures->setTitleText(tr("Температура"));
    for (const Run& run : std::as_const(m_runs)) {
        run.best->setName(bestName(run.name));
        run.other->setName(otherName(run.name));
        if (run.temperature)
            run.temperature->setName(temperatureName(run.name));
    }
    if (m_optimumLine && m_optimum)
        m_optimumLine->setName(optimumName(*m_optimum));
    updateLegend();
}

void ConvergenceChart::createChart()
{
    // Live data: an animation per update would lag behind the run.
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(UiLanguages::numberLocale());
    // Qt's legend cuts long names to «…» and wraps none: it stays, detached so that it keeps no
    // room and with its markers hidden (a shown one draws as a square at the top left), and the
    // chart's own legend under the plot names the runs whole.
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->legend()->detachFromChart();
    m_chart->legend()->setGeometry(QRectF());

    showStepsTitle();
    m_steps->setLabelFormat(QStringLiteral("%.0f"));
    m_texts.bind(m_lengths, &QValueAxis::setTitleText, QT_TR_NOOP("Длина маршрута"));
    m_lengths->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_steps, Qt::AlignBottom);
    m_chart->addAxis(m_lengths, Qt::AlignLeft);
    updateRanges();
}

void ConvergenceChart::createCentralWidget()
{
    m_view = new ConvergenceChartView(m_chart, this, [this] { resetZoom(); });
    m_view->setObjectName(QStringLiteral("ConvergenceView"));
    m_resetZoom = m_texts.text(new QPushButton(this), QT_TR_NOOP("Сбросить масштаб"));
    m_resetZoom->setObjectName(QStringLiteral("ResetZoom"));
    m_savePicture = m_texts.text(new QPushButton(this), QT_TR_NOOP("Сохранить рисунок..."));
    m_savePicture->setObjectName(QStringLiteral("SavePicture"));
    m_legend = new QLabel(this);
    m_legend->setObjectName(QStringLiteral("ConvergenceLegend"));
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setWordWrap(true);
    m_legend->setAutoFillBackground(true);
    QPalette palette = m_legend->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    m_legend->setPalette(palette);
    m_legend->setContentsMargins(8, 4, 8, 4);
    m_legend->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_resetZoom);
    buttons->addStretch();
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_legend);
    layout->addLayout(buttons);
}

void ConvergenceChart::connectSignals()
{
    connect(m_resetZoom, &QPushButton::clicked, this, &ConvergenceChart::resetZoom);
    connect(m_chart, &QChart::geometryChanged, this, &ConvergenceChart::wrapTitle);
    connect(m_savePicture, &QPushButton::clicked, this, &ConvergenceChart::askAndSavePicture);
    // A zoom sets the axes' ranges alone; the ticks follow, or a small part would show none.
    for (QValueAxis* axis : { m_steps, m_lengths })
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis](qreal from, qreal to) {
            const qreal step = tickStep(from, to, finestStep(axis));
            if (step != axis->tickInterval())
                setTickInterval(axis, step);
        });
}

QChart* ConvergenceChart::chart() const { return m_chart; }

void ConvergenceChart::attach(QLineSeries* series)
{
    m_chart->addSeries(series);
    series->attachAxis(m_steps);
    series->attachAxis(m_lengths);
    for (QLegendMarker* marker : m_chart->legend()->markers(series))
        marker->setVisible(false);
}

void ConvergenceChart::startRun(const QString& name, Kind kind)
{
    if (kind != m_kind) {
        clearRuns();
        m_kind = kind;
        showStepsTitle();
        updateRanges();
    }
    leaveZoom();
    if (!m_runs.isEmpty())
        m_earlierBounds.add(m_runs.back().bounds);
    const RunColours& colours = runColours[m_runs.size() % std::size(runColours)];
    const bool byTime = kind == Kind::Time;

    auto* best = new QLineSeries;
    best->setObjectName(byTime ? QStringLiteral("best") : QStringLiteral("bestSoFar"));
    best->setName(bestName(name));
    best->setPen(QPen(colours.bestSoFar, bestSoFarWidth));
    auto* other = new QLineSeries;
    other->setObjectName(byTime ? QStringLiteral("bound") : QStringLiteral("iterationBest"));
    other->setName(otherName(name));
    other->setPen(QPen(colours.iterationBest, byTime ? lowerBoundWidth : iterationBestWidth));
    // A run of a few milliseconds may have one point a line: it shows as a dot.
    for (QLineSeries* series : { best, other })
        series->setPointsVisible(byTime);
    // The other line goes below, so the best is never hidden under it.
    attach(other);
    attach(best);
    m_runs.append(Run { name, best, other, Bounds(), nullptr, Bounds() });
    updateRanges();
    updateLegend();
}

void ConvergenceChart::setRunTemperatures(const QList<QPointF>& temperatures)
{
    if (m_runs.isEmpty())
        startRun(tr("Запуск"), m_kind);
    Run& run = m_runs.back();
    if (!m_temperatures) {
        m_temperatures = new QLogValueAxis;
        m_temperatures->setObjectName(QStringLiteral("temperatureAxis"));
        m_temperatures->setTitleText(tr("Температура"));
        m_temperatures->setBase(10);
        m_chart->addAxis(m_temperatures, Qt::AlignRight);
        m_temperatureLabels
            = PowersOfTen::label(m_chart, m_temperatures, QStringLiteral("temperatureLabels"));
    }
    if (!run.temperature) {
        run.temperature = new QLineSeries;
        run.temperature->setObjectName(QStringLiteral("temperature"));
        run.temperature->setName(temperatureName(run.name));
        run.temperature->setPen(QPen(run.best->pen().color(), temperatureWidth, Qt::DotLine));
        m_chart->addSeries(run.temperature);
        run.temperature->attachAxis(m_steps);
        run.temperature->attachAxis(m_temperatures);
        for (QLegendMarker* marker : m_chart->legend()->markers(run.temperature))
            marker->setVisible(false);
        updateLegend();
    }
    // A logarithmic axis shows no temperature of 0.
    QList<QPointF> shown;
    shown.reserve(temperatures.size());
    for (const QPointF& point : temperatures)
        if (point.y() > 0)
            shown.append(point);
    run.temperature->replace(shown);
    run.temperatureBounds = Bounds();
    run.temperatureBounds.add(shown);
    updateTemperatureRange();
}

void ConvergenceChart::updateTemperatureRange()
{
    if (!m_temperatures)
        return;
    Bounds bounds;
    for (const Run& run : std::as_const(m_runs))
        bounds.add(run.temperatureBounds);
    if (bounds.isEmpty()) {
        m_temperatures->setRange(1, 10);
        return;
    }
    // Whole powers of ten at both ends, so the labels fall on them.
    m_temperatures->setRange(std::pow(10.0, std::floor(std::log10(bounds.minY))),
        std::pow(10.0, std::ceil(std::log10(bounds.maxY) + 1e-9)));
}

void ConvergenceChart::setRunPoints(const QList<QPointF>& best, const QList<QPointF>& other)
{
    if (m_runs.isEmpty())
        startRun(tr("Запуск"), m_kind);
    Run& run = m_runs.back();
    run.best->replace(best);
    run.other->replace(other);
    run.bounds = Bounds();
    run.bounds.add(best);
    run.bounds.add(other);
    updateRanges();
}

void ConvergenceChart::setOptimum(std::optional<qint64> length)
{
    m_optimum = length;
    if (!length) {
        if (m_optimumLine) {
            m_chart->removeSeries(m_optimumLine);
            delete m_optimumLine;
            m_optimumLine = nullptr;
        }
        updateRanges();
        updateLegend();
        return;
    }
    if (!m_optimumLine) {
        m_optimumLine = new QLineSeries;
        m_optimumLine->setObjectName(QStringLiteral("optimum"));
        m_optimumLine->setPen(QPen(Qt::black, 1.5, Qt::DashLine));
        attach(m_optimumLine);
    }
    m_optimumLine->setName(optimumName(*length));
    updateRanges();
    updateLegend();
}

void ConvergenceChart::clearRuns()
{
    for (const Run& run : std::as_const(m_runs)) {
        m_chart->removeSeries(run.best);
        m_chart->removeSeries(run.other);
        delete run.best;
        delete run.other;
        if (run.temperature) {
            m_chart->removeSeries(run.temperature);
            delete run.temperature;
        }
    }
    m_runs.clear();
    if (m_temperatures) {
        m_chart->removeAxis(m_temperatureLabels);
        delete m_temperatureLabels;
        m_temperatureLabels = nullptr;
        m_chart->removeAxis(m_temperatures);
        delete m_temperatures;
        m_temperatures = nullptr;
    }
    m_earlierBounds = Bounds();
    leaveZoom();
    updateRanges();
    updateLegend();
}

void ConvergenceChart::leaveZoom()
{
    if (!m_chart->isZoomed())
        return;
    for (QValueAxis* axis : { m_steps, m_lengths })
        axis->setTickInterval(std::max(axis->tickInterval(), tickStep(0, 1e15, 1)));
    m_chart->zoomReset();
}

namespace {
QString swatch(const QPen& pen, const QString& text)
{
    // A dashed line reads as «– –», a solid one as a bar of its width.
    const QString mark = pen.style() == Qt::DashLine ? QStringLiteral("– –")
        : pen.style() == Qt::DotLine                 ? QStringLiteral("···")
                                                     : QStringLiteral("━━");
    return QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>&nbsp;%3")
        .arg(pen.color().name(), mark, text.toHtmlEscaped());
}
} // namespace

QString ConvergenceChart::legendText() const
{
    QStringList entries;
    const bool byTime = m_kind == Kind::Time;
    for (const Run& run : m_runs) {
        QString lines = swatch(run.best->pen(), tr("лучший")) + QStringLiteral("&nbsp;&nbsp;")
            + swatch(run.other->pen(), byTime ? tr("граница") : tr("итерация"));
        // Simulated annealing's temperature, on the axis at the right.
        if (run.temperature)
            lines += QStringLiteral("&nbsp;&nbsp;")
                + swatch(run.temperature->pen(), tr("температура"));
        entries << lines + QStringLiteral("&nbsp;&nbsp;") + run.name.toHtmlEscaped();
    }
    if (m_optimumLine)
        entries << swatch(m_optimumLine->pen(), m_optimumLine->name());
    return entries.join(QStringLiteral("<br>"));
}

void ConvergenceChart::updateLegend()
{
    const QString text = legendText();
    m_legend->setText(text);
    m_legend->setVisible(!text.isEmpty());
}

ConvergenceChart::Bounds ConvergenceChart::dataBounds() const
{
    Bounds bounds = m_earlierBounds;
    if (!m_runs.isEmpty())
        bounds.add(m_runs.back().bounds);
    return bounds;
}

qreal ConvergenceChart::finestStep(const QValueAxis* axis) const
{
    return axis == m_steps && m_kind == Kind::Time ? 0.001 : 1.0;
}

void ConvergenceChart::updateRanges()
{
    const Bounds shown = dataBounds();
    const qreal shortestSpan = m_kind == Kind::Time ? shortestTimeSpan : 1.0;
    const qreal firstIteration = shown.isEmpty() ? 0 : std::min(shown.minX, 0.0);
    const qreal lastIteration
        = shown.isEmpty() ? 10 : std::max(shown.maxX, shown.minX + shortestSpan);
    if (m_optimumLine) {
        const qreal y = qreal(*m_optimum);
        m_optimumLine->replace(
            QList<QPointF> { QPointF(firstIteration, y), QPointF(lastIteration, y) });
    }
    // While the user looks at a zoomed part, new data must not move it.
    if (m_chart->isZoomed())
        return;
    Bounds lengths = shown;
    if (m_optimum)
        lengths.add(QPointF(firstIteration, qreal(*m_optimum)));
    setRangeWithTicks(m_steps, firstIteration, lastIteration, finestStep(m_steps));
    if (lengths.isEmpty()) {
        setRangeWithTicks(m_lengths, 0, 10, 1);
        return;
    }
    const qreal margin = std::max((lengths.maxY - lengths.minY) * lengthMarginShare, 1.0);
    setRangeWithTicks(m_lengths, lengths.minY - margin, lengths.maxY + margin, 1);
}

void ConvergenceChart::setTitle(const QString& title)
{
    m_title = title;
    wrapTitle();
}

void ConvergenceChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    wrapTitle();
}

void ConvergenceChart::wrapTitle()
{
    // Qt cuts a title too wide for the chart to «…»; broken into lines at blanks it stays whole.
    const qreal width = m_chart->size().width() - 2 * titleSideRoom;
    const QFontMetricsF metrics(m_chart->titleFont());
    // A chart not on screen has no width of its own yet: one line until it is shown.
    if (!isVisible() || width <= 0 || metrics.horizontalAdvance(m_title) <= width) {
        m_chart->setTitle(m_title.toHtmlEscaped());
        return;
    }
    QStringList lines;
    QString line;
    for (const QString& word : m_title.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line.toHtmlEscaped();
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line.toHtmlEscaped();
    m_chart->setTitle(lines.join(QStringLiteral("<br>")));
}

void ConvergenceChart::resetZoom()
{
    // The zoomed part's fine ticks over the whole range would be thousands of labels for a
    // moment; a coarse step first, and the range's own after it.
    leaveZoom();
    updateRanges();
}

PictureFiles::Picture ConvergenceChart::picture(const QSizeF& minimum)
{
    // The chart of a window never shown has no size yet; the view sizes it again when shown.
    if (m_chart->size().isEmpty())
        m_chart->resize(unshownSize);
    // The chart as the window shows it, drawn afresh, so lines stay sharp.
    PictureFiles::Picture picture = PictureFiles::chartPicture(m_chart, minimum);
    picture.pngScale = exportScale;
    if (m_legend->text().isEmpty())
        return picture;
    // The legend goes under the plot as on screen, wrapped to the chart's width.
    const QSizeF chartSize = picture.size;
    const int legendWidth = qRound(chartSize.width());
    const int legendHeight = m_legend->heightForWidth(legendWidth);
    picture.size.rheight() += legendHeight;
    picture.draw = [drawChart = picture.draw, chartSize, legendWidth, legendHeight,
                       legend = m_legend](QPainter& painter, const QRectF& target) {
        const qreal scale = target.width() / chartSize.width();
        drawChart(painter, QRectF(target.topLeft(), chartSize * scale));
        painter.save();
        painter.translate(target.left(), target.top() + chartSize.height() * scale);
        painter.scale(scale, scale);
        painter.fillRect(QRectF(0, 0, legendWidth, legendHeight), Qt::white);
        const QSize shownSize = legend->size();
        legend->resize(legendWidth, legendHeight);
        legend->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        legend->resize(shownSize);
        painter.restore();
    };
    return picture;
}

void ConvergenceChart::savePicture(const QString& path)
{
    PictureFiles::save(path, picture(), pngOnly, tr("График сохраняется в файл PNG, а не в %1."));
}

void ConvergenceChart::askAndSavePicture()
{
    runGuarded(this, [this] {
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(this, pngFilter, &filter);
        if (path.isEmpty())
            return;
        savePicture(PictureFiles::withExtension(path, filter, pngOnly));
    });
}
