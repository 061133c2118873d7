#include "ConvergenceChart.h"

#include "CommandGuard.h"
#include "FileDialogs.h"
#include "PictureFiles.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLineSeries>
#include <QLocale>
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

// One pair per run: the best so far in a dark colour, the iteration best, thinner, in a hue far
// from it, so the two lines of a run never read as one.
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
constexpr qreal lengthMarginShare = 0.05;
constexpr int wantedTicks = 5;
constexpr int exportScale = 2;
constexpr QSizeF unshownSize(640, 440);

// Iterations and lengths are whole numbers, so the ticks are too: 1, 2 or 5 times a power of
// ten, at multiples of the step, about `wantedTicks` of them.
qreal wholeTickStep(qreal from, qreal to)
{
    const qreal rough = (to - from) / wantedTicks;
    const qreal power = std::pow(10.0, std::floor(std::log10(std::max(rough, 1.0))));
    qreal step = power;
    for (qreal multiple : { 2.0, 5.0, 10.0 })
        if (step < rough)
            step = power * multiple;
    return step;
}

void setRangeWithWholeTicks(QValueAxis* axis, qreal from, qreal to)
{
    const qreal step = wholeTickStep(from, to);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    // The axis lays out its labels on each change: a wide range with the old fine step would
    // make thousands of them for a moment, so a coarser step goes in before the range.
    if (step > axis->tickInterval()) {
        axis->setTickInterval(step);
        axis->setRange(from, to);
    } else {
        axis->setRange(from, to);
        axis->setTickInterval(step);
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
    , m_iterations(new QValueAxis)
    , m_lengths(new QValueAxis)
{
    setObjectName(QStringLiteral("ConvergenceChart"));
    setWindowTitle(QStringLiteral("Сходимость"));
    // Its size as a window of its own; beside the table the dock sizes it.
    resize(640, 480);
    createChart();
    createCentralWidget();
    connectSignals();
}

ConvergenceChart::~ConvergenceChart() = default;

void ConvergenceChart::createChart()
{
    // Live data: an animation per update would lag behind the run.
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(QLocale(QLocale::Russian));
    m_chart->legend()->setVisible(true);
    // A column of names on the right has room for any number of runs.
    m_chart->legend()->setAlignment(Qt::AlignRight);

    m_iterations->setTitleText(QStringLiteral("Итерация"));
    m_iterations->setLabelFormat(QStringLiteral("%.0f"));
    m_lengths->setTitleText(QStringLiteral("Длина маршрута"));
    m_lengths->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_iterations, Qt::AlignBottom);
    m_chart->addAxis(m_lengths, Qt::AlignLeft);
    updateRanges();
}

void ConvergenceChart::createCentralWidget()
{
    m_view = new ConvergenceChartView(m_chart, this, [this] { resetZoom(); });
    m_view->setObjectName(QStringLiteral("ConvergenceView"));
    m_resetZoom = new QPushButton(QStringLiteral("Сбросить масштаб"), this);
    m_resetZoom->setObjectName(QStringLiteral("ResetZoom"));
    m_savePicture = new QPushButton(QStringLiteral("Сохранить рисунок..."), this);
    m_savePicture->setObjectName(QStringLiteral("SavePicture"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_resetZoom);
    buttons->addStretch();
    buttons->addWidget(m_savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
}

void ConvergenceChart::connectSignals()
{
    connect(m_resetZoom, &QPushButton::clicked, this, &ConvergenceChart::resetZoom);
    connect(m_savePicture, &QPushButton::clicked, this, &ConvergenceChart::askAndSavePicture);
    // A zoom sets the axes' ranges alone; the ticks follow, or a small part would show none.
    for (QValueAxis* axis : { m_iterations, m_lengths })
        connect(axis, &QValueAxis::rangeChanged, this, [axis](qreal from, qreal to) {
            const qreal step = wholeTickStep(from, to);
            if (step != axis->tickInterval())
                axis->setTickInterval(step);
        });
}

QChart* ConvergenceChart::chart() const { return m_chart; }

void ConvergenceChart::attach(QLineSeries* series)
{
    m_chart->addSeries(series);
    series->attachAxis(m_iterations);
    series->attachAxis(m_lengths);
}

void ConvergenceChart::startRun(const QString& name)
{
    if (!m_runs.isEmpty())
        m_earlierBounds.add(m_runs.back().bounds);
    const RunColours& colours = runColours[m_runs.size() % std::size(runColours)];

    auto* bestSoFar = new QLineSeries;
    bestSoFar->setObjectName(QStringLiteral("bestSoFar"));
    bestSoFar->setName(QStringLiteral("%1 лучший").arg(name));
    bestSoFar->setPen(QPen(colours.bestSoFar, bestSoFarWidth));
    auto* iterationBest = new QLineSeries;
    iterationBest->setObjectName(QStringLiteral("iterationBest"));
    iterationBest->setName(QStringLiteral("%1 итерация").arg(name));
    iterationBest->setPen(QPen(colours.iterationBest, iterationBestWidth));
    // The iteration best goes below, so the best so far is never hidden under it.
    attach(iterationBest);
    attach(bestSoFar);
    m_runs.append(Run { bestSoFar, iterationBest, Bounds() });
}

void ConvergenceChart::setRunPoints(
    const QList<QPointF>& bestSoFar, const QList<QPointF>& iterationBest)
{
    if (m_runs.isEmpty())
        startRun(QStringLiteral("Запуск"));
    Run& run = m_runs.back();
    run.bestSoFar->replace(bestSoFar);
    run.iterationBest->replace(iterationBest);
    run.bounds = Bounds();
    run.bounds.add(bestSoFar);
    run.bounds.add(iterationBest);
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
        return;
    }
    if (!m_optimumLine) {
        m_optimumLine = new QLineSeries;
        m_optimumLine->setObjectName(QStringLiteral("optimum"));
        m_optimumLine->setPen(QPen(Qt::black, 1.5, Qt::DashLine));
        attach(m_optimumLine);
    }
    m_optimumLine->setName(
        QStringLiteral("Оптимум %1").arg(QLocale(QLocale::Russian).toString(*length)));
    updateRanges();
}

void ConvergenceChart::clearRuns()
{
    for (const Run& run : std::as_const(m_runs)) {
        m_chart->removeSeries(run.bestSoFar);
        m_chart->removeSeries(run.iterationBest);
        delete run.bestSoFar;
        delete run.iterationBest;
    }
    m_runs.clear();
    m_earlierBounds = Bounds();
    updateRanges();
}

ConvergenceChart::Bounds ConvergenceChart::dataBounds() const
{
    Bounds bounds = m_earlierBounds;
    if (!m_runs.isEmpty())
        bounds.add(m_runs.back().bounds);
    return bounds;
}

void ConvergenceChart::updateRanges()
{
    const Bounds shown = dataBounds();
    const qreal firstIteration = shown.isEmpty() ? 0 : std::min(shown.minX, 0.0);
    const qreal lastIteration = shown.isEmpty() ? 10 : std::max(shown.maxX, shown.minX + 1);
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
    setRangeWithWholeTicks(m_iterations, firstIteration, lastIteration);
    if (lengths.isEmpty()) {
        setRangeWithWholeTicks(m_lengths, 0, 10);
        return;
    }
    const qreal margin = std::max((lengths.maxY - lengths.minY) * lengthMarginShare, 1.0);
    setRangeWithWholeTicks(m_lengths, lengths.minY - margin, lengths.maxY + margin);
}

void ConvergenceChart::setTitle(const QString& title) { m_chart->setTitle(title); }

void ConvergenceChart::resetZoom()
{
    // The zoomed part's fine ticks over the whole range would be thousands of labels for a
    // moment; a coarse step first, and the range's own after it.
    for (QValueAxis* axis : { m_iterations, m_lengths })
        axis->setTickInterval(std::max(axis->tickInterval(), wholeTickStep(0, 1e15)));
    m_chart->zoomReset();
    updateRanges();
}

void ConvergenceChart::savePicture(const QString& path)
{
    if (!PictureFiles::formatOf(path, pngOnly))
        throw CommandError(QStringLiteral("График сохраняется в файл PNG, а не в %1.")
                               .arg(QDir::toNativeSeparators(path)));
    // The chart of a window never shown has no size yet; the view sizes it again when shown.
    if (m_chart->size().isEmpty())
        m_chart->resize(unshownSize);
    // The chart as the window shows it, drawn afresh at twice the size so lines stay sharp.
    const QRectF source = m_chart->geometry();
    QImage image((source.size() * exportScale).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_chart->scene()->render(&painter, QRectF(image.rect()), source);
    }
    PictureFiles::savePng(path, image);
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
