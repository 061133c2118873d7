/*
 * Passes a run's events to four pictures: the route view, the convergence chart, the reduced
 * matrix and the search tree. runStarted resets the per-run state and, for a charted method, ties
 * the chart to the run's distance table. runProgressed and runStepped then feed the pictures, and
 * runFinished draws the result; an exact run that was not stopped also records its length as that
 * table's optimum. The chart's curves belong to one table: chartTable and clearChart drop them
 * when another table appears, and setTowns and tableChanged also drop the route and the steps.
 * retranslate rebuilds titles and sentences from the stored settings and steps.
 */
#include "RunPictures.h"

#include "ConvergenceChart.h"
#include "ReducedMatrixView.h"
#include "RouteView.h"
#include "SearchTreeView.h"
#include "app/files/TextFiles.h"
#include "app/run/StepText.h"
#include "app/texts/UiLanguage.h"
#include "formats/TableFile.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

#include <QFileInfo>
#include <QLocale>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace {
// Marked under the "RunPictures" context so that tr() in saveTour, which uses the same class
// context, finds its translation.
const char* const tourFileFilters
    = QT_TRANSLATE_NOOP("RunPictures", "Маршрут TSPLIB (*.tour);;Все файлы (*)");

bool sameTable(const UZadacha::TDynamicMasNN& a, const UZadacha::TDynamicMasNN& b)
{
    // Reads of one table share their cells or towns; two tables from coordinates are never
    // filled in to be compared.
    return a.sameDistancesAs(b);
}

bool isExact(SearchMethod method) { return SearchMethods::descriptor(method).exact; }
bool plotsBound(SearchMethod method) { return SearchMethods::descriptor(method).plotsBound; }
// The methods whose nodes come with their place in the search tree.
bool drawsTree(SearchMethod method) { return SearchMethods::descriptor(method).drawsSearchTree; }
// Only these methods make runStarted touch the chart; other runs leave the curves of earlier runs
// as they are.
bool isCharted(SearchMethod method)
{
    return SearchMethods::descriptor(method).chartedByIteration || plotsBound(method);
}

// A length that holds from `seconds` on: a curve by time is drawn in steps, its flat stretches
// two points each, the last stretched to the latest time.
void addStep(QList<QPointF>& points, qreal seconds, qint64 length)
{
    // Skips a point equal to the last one. When the last two points already share y, it slides the
    // last point's x instead of adding a third, so a flat stretch stays two points long:
    // (0,100),(2,100) then holdTo(5,100) gives (0,100),(5,100).
    const auto holdTo = [&points](qreal x, qreal y) {
        const qsizetype count = points.size();
        if (count >= 1 && points.back() == QPointF(x, y))
            return;
        if (count >= 2 && points[count - 1].y() == y && points[count - 2].y() == y)
            points.back().setX(x);
        else
            points.append(QPointF(x, y));
    };
    const qreal y = qreal(length);
    if (!points.isEmpty()) {
        // The outcome's time may fall a little before its last snapshot's.
        seconds = std::max(seconds, points.back().x());
        // On a change of length the old value is first held up to `seconds`, so the curve drops
        // vertically: (0,100),(2,100) with addStep(3,90) becomes (0,100),(3,100),(3,90).
        if (points.back().y() != y)
            holdTo(seconds, points.back().y());
    }
    holdTo(seconds, y);
}
} // namespace

// Each view is created with the window as parent, and so is this object, so all of them go with
// the window.
RunPictures::RunPictures(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_routeView(new RouteView(window))
    , m_chart(new ConvergenceChart(window))
    , m_matrix(new ReducedMatrixView(window))
    , m_tree(new SearchTreeView(window))
{
}

void RunPictures::setTowns(const QStringList& names, const QList<QPointF>& coordinates)
{
    m_routeView->setTowns(names, coordinates);
    m_matrix->setTownNames(names);
    m_tree->setTownNames(names);
    // The old tour numbers towns of the previous table, so it cannot be kept or saved.
    m_lastTour.clear();
    // Another table: the curves, the step, the matrix and the tree of the last one go.
    clearChart();
    clearSteps();
    emit routeChanged();
}

void RunPictures::tableChanged()
{
    // An empty tour clears the route; the length 0 is not shown.
    m_routeView->setRoute({}, 0);
    m_lastTour.clear();
    clearChart();
    clearSteps();
    emit routeChanged();
}

void RunPictures::clearSteps()
{
    // A default RunStep draws no step.
    m_routeView->setStep({});
    m_matrix->clear();
    // The tree is reset in the form of the method last started.
    m_tree->clear(SearchMethods::descriptor(m_method).treeOfArcs);
    m_lastStep.reset();
    m_lastMatrixStep.reset();
}

void RunPictures::setTableName(const QString& name) { m_tableName = name; }

void RunPictures::runStarted(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, const QString& startTime)
{
    m_method = settings.method;
    m_lastStep.reset();
    m_lastMatrixStep.reset();
    m_runTitle = SearchMethods::title(settings).trimmed();
    // Kept for the optimum the run may find and for tableTitle when the chart has no table.
    m_runDistances = distances;
    m_bestPoints.clear();
    m_otherPoints.clear();
    // The run draws its own tours only: the last run's route goes.
    m_routeView->setRoute({}, 0);
    m_lastTour.clear();
    emit routeChanged();
    m_temperaturePoints.clear();
    m_routeView->setStep({});
    // Methods that draw no tree leave the matrix and tree of an earlier run in place.
    if (drawsTree(m_method)) {
        m_matrix->clear();
        m_tree->clear(SearchMethods::descriptor(m_method).treeOfArcs);
    }
    m_routeView->setAntStepChoiceShown(SearchMethods::descriptor(m_method).drawsTrails);
    if (isCharted(m_method)) {
        // This must come before push_back: chartTable may call clearChart, which empties
        // m_chartRuns.
        chartTable(distances);
        m_chartRuns.push_back({ startTime, settings });
        m_chart->startRun(QStringLiteral("%1 %2").arg(startTime, m_runTitle),
            plotsBound(m_method) ? ConvergenceChart::Kind::Time
                                 : ConvergenceChart::Kind::Iterations);
        // A published optimum wins; otherwise an optimum found by an earlier exact run is shown
        // only when it was found on these same distances.
        if (m_knownOptimum)
            m_chart->setOptimum(m_knownOptimum);
        else
            m_chart->setOptimum(
                m_optimum && sameTable(m_optimumDistances, distances) ? m_optimum : std::nullopt);
        m_chartTitle = m_runTitle;
        m_chartSettings = settings;
        showChartTitle(std::nullopt);
    }
}

void RunPictures::runProgressed(const RunSnapshot& snapshot)
{
    // A tour is drawn only when its length came with it.
    if (!snapshot.newBestTour.isEmpty() && snapshot.bestLength)
        showTour(snapshot.newBestTour, *snapshot.bestLength);
    if (!snapshot.newBestSoFar.isEmpty()) {
        m_bestPoints += snapshot.newBestSoFar;
        m_otherPoints += snapshot.newIterationBest;
        m_chart->setRunPoints(m_bestPoints, m_otherPoints);
        // The title takes the last best-so-far point's value, rounded to a whole length.
        showChartTitle(qRound64(m_bestPoints.back().y()));
    }
    if (!snapshot.newTemperatures.isEmpty()) {
        m_temperaturePoints += snapshot.newTemperatures;
        m_chart->setRunTemperatures(m_temperaturePoints);
    }
    // One step point per snapshot that has a best length, at the snapshot's time in seconds: 1500
    // ms becomes 1.5.
    if (plotsBound(m_method) && snapshot.bestLength)
        addBoundPoints(
            qreal(snapshot.milliseconds) / 1000, *snapshot.bestLength, snapshot.lowerBound);
}

void RunPictures::addBoundPoints(qreal seconds, qint64 bestLength, std::optional<qint64> lowerBound)
{
    addStep(m_bestPoints, seconds, bestLength);
    if (lowerBound)
        addStep(m_otherPoints, seconds, *lowerBound);
    m_chart->setRunPoints(m_bestPoints, m_otherPoints);
    showChartTitle(bestLength);
}

void RunPictures::runStepped(const RunStep& step)
{
    m_lastStep = step;
    // Only steps that carry matrix rows replace the stored matrix step, so retranslate can redraw
    // the matrix last shown even after later steps without one.
    if (!step.matrixRows.isEmpty())
        m_lastMatrixStep = step;
    m_routeView->setStep(step);
    // The route always shows the step; only tree-drawing methods pass it on to the matrix and the
    // tree.
    if (!drawsTree(m_method))
        return;
    m_matrix->setStep(step);
    if (!step.treeNodes.isEmpty()) {
        m_tree->addNodes(step.treeNodes);
        // The node stepped last (branch and cut's steps are its rounds, not its nodes; children
        // not taken yet are numbered 0).
        const auto taken = std::find_if(step.treeNodes.crbegin(), step.treeNodes.crend(),
            [](const UZadacha::SearchTreeNode& node) { return node.number != 0; });
        // If every node in the step is numbered 0, the current node stays as it was.
        if (taken != step.treeNodes.crend())
            m_tree->setCurrent(taken->number);
    }
}

void RunPictures::runFinished(const UZadacha::SearchResult& result, qint64 milliseconds)
{
    // The result alone: the last step's sentence stays under it.
    m_routeView->clearStep();
    showTour(QList<int>(result.bestTour.begin(), result.bestTour.end()), result.bestLength);
    if (drawsTree(m_method))
        m_tree->finish(result.tree, result.nodes);
    // A stopped run's last snapshot may not have come: the result holds the last values.
    if (plotsBound(m_method))
        addBoundPoints(qreal(milliseconds) / 1000, result.bestLength,
            result.lowerBound ? std::optional<qint64>(*result.lowerBound) : std::nullopt);
    else if (SearchMethods::descriptor(m_method).chartedByIteration)
        showChartTitle(result.bestLength);
    // A stopped exact run's best length is not known to be optimal, so only a finished run sets
    // m_optimum.
    if (isExact(m_method) && !result.stopped) {
        m_optimum = result.bestLength;
        m_optimumDistances = m_runDistances;
        // The optimum joins the curves of its table at once, or starts that table's chart.
        chartTable(m_runDistances);
        m_chart->setOptimum(m_optimum);
    }
}

void RunPictures::logCleared() { m_chart->clearRuns(); }

void RunPictures::chartTable(const UZadacha::TDynamicMasNN& distances)
{
    // Same distances: the earlier runs' curves stay and the new run is added beside them.
    if (m_chartDistances && sameTable(*m_chartDistances, distances))
        return;
    clearChart();
    m_chartDistances = distances;
}

void RunPictures::clearChart()
{
    // This also empties m_chartRuns and m_chartSettings, so retranslate has no runs left to
    // rename.
    m_chart->clearRuns();
    m_chart->setOptimum(std::nullopt);
    m_chart->setTitle(QString());
    m_chartSettings.reset();
    m_chartRuns.clear();
    m_chartDistances.reset();
}

void RunPictures::retranslate()
{
    // The last step's sentence, which stays after its run, is said again.
    if (m_lastStep && !m_routeView->stepText().isEmpty())
        m_routeView->setStepText(StepText::describe(m_method, *m_lastStep));
    // Only when the matrix still shows rows. The sentence is rebuilt in the stored step and the
    // whole step is drawn again.
    if (m_lastMatrixStep && m_matrix->table()->model()->rowCount() > 0) {
        m_lastMatrixStep->text = StepText::describe(m_method, *m_lastMatrixStep);
        m_matrix->setStep(*m_lastMatrixStep);
    }
    // With no charted run since the last clear there is no chart title to rebuild.
    if (!m_chartSettings)
        return;
    m_chartTitle = SearchMethods::title(*m_chartSettings).trimmed();
    showChartTitle(m_chartLength);
    QStringList names;
    // The names follow the order in which the runs were started, matching the chart's runs.
    for (const auto& [startTime, settings] : m_chartRuns)
        names << QStringLiteral("%1 %2").arg(startTime, SearchMethods::title(settings).trimmed());
    m_chart->renameRuns(names);
}

QString RunPictures::tableTitle() const
{
    if (!m_tableName.isEmpty())
        return m_tableName;
    // Without a file name the count comes from the chart's table, or from the last run's when the
    // chart has none.
    return tr("Городов: %1")
        .arg(m_chartDistances ? m_chartDistances->townCount() : m_runDistances.townCount());
}

void RunPictures::showChartTitle(std::optional<qint64> length)
{
    // Stored so that retranslate can rebuild the same title.
    m_chartLength = length;
    QStringList parts;
    parts << tableTitle();
    parts << m_chartTitle;
    if (length)
        parts << tr("длина %1").arg(UiLanguages::numberLocale().toString(*length));
    // The parts are the table title, the run title and, when known, «длина N», joined with " · ".
    m_chart->setTitle(parts.join(QStringLiteral(" · ")));
}

void RunPictures::showTour(const QList<int>& tour, qint64 length)
{
    // Kept so that saveTour writes exactly what the route view shows.
    m_lastTour = tour;
    m_lastLength = length;
    m_routeView->setRoute(tour, length);
    emit routeChanged();
}

void RunPictures::saveTour()
{
    // Nothing is asked when there is no route to save.
    if (m_lastTour.isEmpty())
        return;
    QString path = FileDialogs::instance().saveFileName(m_window, tr(tourFileFilters));
    if (path.isEmpty())
        return;
    // ".tour" is added only when the name has no extension, so a name the user typed with another
    // extension is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tour");
    const std::vector<std::int32_t> tour(m_lastTour.begin(), m_lastTour.end());
    // The tour's name is the file name without its last extension: "a.opt.tour" gives "a.opt". The
    // comment line carries the length.
    const std::string text
        = UZadacha::WriteTsplibTour(QFileInfo(path).completeBaseName().toStdString(), tour,
            "Length " + std::to_string(m_lastLength));
    TextFiles::saveBytes(path, QByteArray::fromStdString(text));
}
