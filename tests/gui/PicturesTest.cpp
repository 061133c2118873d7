/*
 * Qt Test cases drive the two picture windows, RouteView and ConvergenceChart, through their
 * public calls and through child widgets found by object name. They then check the scene items,
 * chart series, axes, titles and saved files that result. RouteView gets town names and optional
 * coordinates from setTowns, then a tour and its length from setRoute. ConvergenceChart gets
 * startRun, setRunPoints, setOptimum and clearRuns in several orders. Saves first prime
 * FileDialogs::instance() with the next file name and then click a button, and a ModalAnswer
 * records any message box that appears.
 */
#include "UiTestSupport.h"

#include "gui/dialogs/FileDialogs.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Russian digit grouping puts a no-break space between the groups.
const QChar groupSpace(0x00A0);

// Builds the names Город1 through Город<count>, so non-Latin text reaches the views. A count of
// zero or less gives an empty list.
QStringList cyrillicTownNames(int count)
{
    QStringList names;
    for (int town = 1; town <= count; ++town)
        names << QStringLiteral("Город%1").arg(town);
    return names;
}

// Town centres by number from 1; index 0 is unused.
QList<QPointF> townCentres(RouteView& view)
{
    // The list is one longer than the number of towns, so a town's number, counted from 1, indexes
    // it directly. With 5 towns it has 6 entries, and entry 0 stays a default QPointF. This relies
    // on the towns being numbered 1 to their count.
    const QList<TownItem*> towns = itemsOf<TownItem>(view.scene());
    QList<QPointF> centres(towns.size() + 1);
    for (TownItem* town : towns)
        centres[town->number()] = town->pos();
    return centres;
}

// Straight-line distance between two scene points, via std::hypot.
qreal distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Turns brace pairs into points in the given order, so points({{0, 0}, {5, 5}}) gives two QPointF.
QList<QPointF> points(std::initializer_list<std::pair<qreal, qreal>> xy)
{
    QList<QPointF> result;
    for (const auto& [x, y] : xy)
        result << QPointF(x, y);
    return result;
}

// Collects every series whose objectName matches, in the chart's order. Tests match on objectName
// and not on the legend name, because the legend name carries the run's label. qobject_cast gives
// null for a matching series that is not a QLineSeries.
QList<QLineSeries*> seriesNamed(QChart* chart, const QString& objectName)
{
    QList<QLineSeries*> found;
    const QList<QAbstractSeries*> all = chart->series();
    for (QAbstractSeries* series : all)
        if (series->objectName() == objectName)
            found << qobject_cast<QLineSeries*>(series);
    return found;
}

QValueAxis* axis(QChart* chart, Qt::Orientation orientation)
{
    // value(0) gives null when the chart has no axis of that orientation, and the cast gives null
    // for an axis that is not a QValueAxis.
    return qobject_cast<QValueAxis*>(chart->axes(orientation).value(0));
}
} // namespace

// Each slot without the _data suffix is one test. A slot with a _data partner runs once for each
// row that partner adds.
class PicturesTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void routeItems_data();
    void routeItems();
    void arrowsPointAlongTheTour();
    void twoTownRouteKeepsBothDirectionsApart();
    void singleTownIsDrawnAtTheSizeOfAnyOther_data();
    void singleTownIsDrawnAtTheSizeOfAnyOther();
    void chartTitleWrapsInsteadOfBeingCut();
    void circlePlacement_data();
    void circlePlacement();
    void coordinatesKeepTheMapWithYUp();
    void zoomStaysNearTheFittedPicture();
    void saveRoute_data();
    void saveRoute();
    void failedSaveShowsError_data();
    void failedSaveShowsError();

    void runSeries();
    void severalRunsKeepTheirPoints();
    void clearRunsKeepsTheOptimum();
    void optimumLine();
    void timeRunsTakeTheChartOver();
    void zoomHoldsUntilReset_data();
    void zoomHoldsUntilReset();
    void saveChart();
    void axisTicksAreWhole_data();
    void axisTicksAreWhole();
    void axisEndsAtTheLastIterationRun_data();
    void axisEndsAtTheLastIterationRun();
    void legendNamesEachRunWhole();
};

// Each row gives the town count, the tour, its length, the arrows expected and the window title. A
// valid tour of n towns gets n arrows, the closing leg back to the start included. Its title shows
// the length grouped by thousands, so 7542 becomes 7, a no-break space, then 542. A tour naming
// town 0, or a town above the count, draws no arrows and keeps the bare title.
void PicturesTest::routeItems_data()
{
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QList<int>>("tour");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("arrows");
    QTest::addColumn<QString>("title");
    const QString grouped
        = QStringLiteral("Маршрут — длина 7") + groupSpace + QStringLiteral("542");
    QTest::newRow("no towns") << 0 << QList<int>() << qint64(0) << 0 << "Маршрут";
    QTest::newRow("towns, no route") << 5 << QList<int>() << qint64(0) << 0 << "Маршрут";
    QTest::newRow("five-town route")
        << 5 << QList<int> { 1, 3, 5, 2, 4 } << qint64(7542) << 5 << grouped;
    QTest::newRow("two-town route") << 2 << QList<int> { 2, 1 } << qint64(7542) << 2 << grouped;
    QTest::newRow("length in millions") << 3 << QList<int> { 1, 2, 3 } << qint64(1234567) << 3
                                        << QStringLiteral("Маршрут — длина 1") + groupSpace
            + QStringLiteral("234") + groupSpace + QStringLiteral("567");
    QTest::newRow("a town not in the table")
        << 3 << QList<int> { 1, 2, 4 } << qint64(10) << 0 << "Маршрут";
    QTest::newRow("town number zero")
        << 3 << QList<int> { 0, 1, 2 } << qint64(10) << 0 << "Маршрут";
}

void PicturesTest::routeItems()
{
    QFETCH(int, townCount);
    QFETCH(QList<int>, tour);
    QFETCH(qint64, length);
    QFETCH(int, arrows);
    QFETCH(QString, title);
    RouteView view;
    // An empty coordinate list places the towns on a circle, as circlePlacement checks.
    view.setTowns(cyrillicTownNames(townCount), {});
    view.setRoute(tour, length);
    QCOMPARE(itemsOf<TownItem>(view.scene()).size(), townCount);
    QCOMPARE(itemsOf<ArrowItem>(view.scene()).size(), arrows);
    QCOMPARE(view.windowTitle(), title);

    // A new route replaces the old one, and new towns drop it.
    view.setRoute(tour, length);
    QCOMPARE(itemsOf<ArrowItem>(view.scene()).size(), arrows);
    view.setTowns(cyrillicTownNames(townCount), {});
    QCOMPARE(itemsOf<ArrowItem>(view.scene()).size(), 0);
    QCOMPARE(view.windowTitle(), QStringLiteral("Маршрут"));
}

void PicturesTest::arrowsPointAlongTheTour()
{
    RouteView view;
    view.setTowns(cyrillicTownNames(6), {});
    const QList<int> tour { 1, 4, 2, 6, 3, 5 };
    view.setRoute(tour, 100);
    // Indexed by town number, so centres[arrow->from()] is the centre of that arrow's first town.
    const QList<QPointF> centres = townCentres(view);

    QList<std::pair<int, int>> legs;
    // Each arrow must start and end between the dot's radius and 4 units past it. That keeps it
    // off the dot while still reading as attached to it.
    for (ArrowItem* arrow : itemsOf<ArrowItem>(view.scene())) {
        legs << std::pair(arrow->from(), arrow->to());
        const QLineF line = arrow->line();
        QVERIFY(!line.isNull());
        // The line starts at its first town and its head ends at the second, just off the dots.
        const qreal nearDot = TownItem::dotRadius + 4;
        QVERIFY(distance(line.p1(), centres[arrow->from()]) < nearDot);
        QVERIFY(distance(line.p2(), centres[arrow->to()]) < nearDot);
        QVERIFY(distance(line.p1(), centres[arrow->from()]) > TownItem::dotRadius);
        QVERIFY(distance(line.p2(), centres[arrow->to()]) > TownItem::dotRadius);
    }
    // Sorting both lists makes the comparison independent of the order in which the scene returns
    // its items.
    std::sort(legs.begin(), legs.end());
    // For the tour 1, 4, 2, 6, 3, 5 the legs are its consecutive pairs, plus the closing leg from
    // 5 back to 1.
    QList<std::pair<int, int>> expected { { 1, 4 }, { 4, 2 }, { 2, 6 }, { 6, 3 }, { 3, 5 },
        { 5, 1 } };
    std::sort(expected.begin(), expected.end());
    QCOMPARE(legs, expected);
}

void PicturesTest::twoTownRouteKeepsBothDirectionsApart()
{
    // Two towns give legs 1→2 and 2→1 between the same pair of dots. Requiring the two midpoints
    // to lie more than 2 units apart keeps one arrow from hiding the other.
    RouteView view;
    view.setTowns(cyrillicTownNames(2), {});
    view.setRoute({ 1, 2 }, 30);
    const QList<ArrowItem*> arrows = itemsOf<ArrowItem>(view.scene());
    QCOMPARE(arrows.size(), 2);
    const QLineF there = arrows[0]->line();
    const QLineF back = arrows[1]->line();
    QVERIFY(!there.isNull() && !back.isNull());
    QVERIFY(distance(there.center(), back.center()) > 2);
}

void PicturesTest::singleTownIsDrawnAtTheSizeOfAnyOther_data()
{
    // The empty list leaves the lone town on the circle, and the one-point list puts it on a map.
    QTest::addColumn<QList<QPointF>>("one");
    QTest::newRow("on the circle") << QList<QPointF>();
    QTest::newRow("on a map") << QList<QPointF> { QPointF(5, 5) };
}

// A town alone is not blown up to fill the picture: the view's scale is the one of a few towns.
void PicturesTest::singleTownIsDrawnAtTheSizeOfAnyOther()
{
    QFETCH(QList<QPointF>, one);
    RouteView view;
    view.resize(500, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The inner QGraphicsView is found by type. The m11 entry of its transform is the horizontal
    // scale.
    auto* graphics = view.findChild<QGraphicsView*>();
    QVERIFY(graphics);
    view.setTowns(cyrillicTownNames(5), {});
    const qreal several = graphics->transform().m11();
    view.setTowns(cyrillicTownNames(1), one);
    const qreal alone = graphics->transform().m11();
    // The lone town's scale may exceed the five-town scale by at most 20 percent. If five towns
    // are drawn at 2.0, one town may be drawn at up to 2.4.
    QVERIFY2(alone <= several * 1.2, qPrintable(QStringLiteral("%1 %2").arg(alone).arg(several)));
}

// A title wider than the chart goes on in lines, each within the chart, every word kept.
void PicturesTest::chartTitleWrapsInsteadOfBeingCut()
{
    ConvergenceChart chart;
    chart.resize(360, 320);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QString title = QStringLiteral("berlin52.tsp · Муравьиный алгоритм (MMAS, 2-opt, "
                                         "ρ = 0,02, итераций на город = 50) · длина 7 542");
    chart.setTitle(title);
    // QTRY_VERIFY keeps processing events until the condition holds or times out, so a wrap
    // applied after a later event is still seen. The QChart title carries <br> breaks, while
    // ConvergenceChart::title() still returns the unbroken text.
    QTRY_VERIFY(chart.chart()->title().contains(QStringLiteral("<br>")));
    QCOMPARE(chart.title(), title);
    const QStringList lines = chart.chart()->title().split(QStringLiteral("<br>"));
    // Joining the lines with single spaces must give the title back. Breaks may only replace
    // spaces, so no word is dropped or split.
    QCOMPARE(lines.join(u' '), title);
    const QFontMetricsF metrics(chart.chart()->titleFont());
    // Each line, measured in the title font, must fit within the chart's width.
    for (const QString& line : lines)
        QVERIFY2(
            metrics.horizontalAdvance(line) <= chart.chart()->size().width(), qPrintable(line));
    // Wide enough, one line.
    chart.resize(1600, 320);
    QTRY_COMPARE(chart.chart()->title(), title);
}

void PicturesTest::circlePlacement_data()
{
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QList<QPointF>>("coordinates");
    // Coordinates for only three of six towns are not used, so this row also expects the circle. A
    // thousand towns check that the small angle step still holds to 1e-6.
    QTest::newRow("no coordinates") << 6 << QList<QPointF>();
    QTest::newRow("coordinates for fewer towns") << 6 << points({ { 0, 0 }, { 5, 5 }, { 9, 1 } });
    QTest::newRow("many towns") << 1000 << QList<QPointF>();
}

void PicturesTest::circlePlacement()
{
    QFETCH(int, townCount);
    QFETCH(QList<QPointF>, coordinates);
    RouteView view;
    view.setTowns(cyrillicTownNames(townCount), coordinates);
    const QList<QPointF> centres = townCentres(view);
    QCOMPARE(centres.size(), townCount + 1);

    // middle is the mean of all centres, built by adding each centre already divided by the count.
    QPointF middle;
    for (int town = 1; town <= townCount; ++town)
        middle += centres[town] / townCount;
    // Town 1's distance from the middle sets the radius, and every town must match it to a
    // relative tolerance of 1e-6.
    const qreal radius = distance(centres[1], middle);
    QVERIFY(radius > 0);
    const qreal step = 2 * M_PI / townCount;
    for (int town = 1; town <= townCount; ++town) {
        QVERIFY(std::abs(distance(centres[town], middle) - radius) < 1e-6 * radius);
        // Clockwise on the screen from the top, where scene y grows downwards.
        const QPointF offset = centres[town] - middle;
        // atan2(x, -y) measures the angle clockwise from straight up, because scene y grows
        // downwards. With six towns the step is π/3, and town 4 has offset (0, r), so atan2(0, -r)
        // gives π, straight below the middle.
        qreal angle = std::atan2(offset.x(), -offset.y());
        // The -1e-9 margin keeps a town 1 angle that rounds to a tiny negative from jumping to 2π.
        if (angle < -1e-9)
            angle += 2 * M_PI;
        QVERIFY2(std::abs(angle - (town - 1) * step) < 1e-6,
            qPrintable(QStringLiteral("town %1 at %2 rad").arg(town).arg(angle)));
    }
}

void PicturesTest::coordinatesKeepTheMapWithYUp()
{
    RouteView view;
    // From town 1, town 2 is 10 east, town 3 is 20 north, and town 4 is 30 east and 30 north.
    view.setTowns(
        cyrillicTownNames(4), points({ { 100, 200 }, { 110, 200 }, { 100, 220 }, { 130, 230 } }));
    const QList<QPointF> c = townCentres(view);
    // East is to the right, north (greater y) is up, and the proportions stay.
    QCOMPARE(c[2].y(), c[1].y());
    QVERIFY(c[2].x() > c[1].x());
    QCOMPARE(c[3].x(), c[1].x());
    QVERIFY(c[3].y() < c[1].y());
    // Equal scaling on both axes is required. Town 3 lies twice the 1–2 distance from town 1, and
    // town 4 is offset three times that distance each way. Town 4's smaller scene y also confirms
    // the flip.
    QVERIFY(std::abs(distance(c[1], c[3]) - 2 * distance(c[1], c[2])) < 1e-9);
    QVERIFY(std::abs((c[4].x() - c[1].x()) - 3 * distance(c[1], c[2])) < 1e-9);
    QVERIFY(std::abs((c[1].y() - c[4].y()) - 3 * distance(c[1], c[2])) < 1e-9);
}

void PicturesTest::zoomStaysNearTheFittedPicture()
{
    RouteView view;
    view.setTowns(cyrillicTownNames(8), {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // FIND_CHILD gives graphics, the child QGraphicsView named RouteGraphics.
    FIND_CHILD(graphics, QGraphicsView, &view, "RouteGraphics");
    const qreal fitted = graphics->transform().m11();
    // The fitted picture's scene rect fits the viewport's width, with one pixel allowed for
    // rounding.
    QVERIFY(graphics->mapFromScene(view.scene()->sceneRect()).boundingRect().width()
        <= graphics->viewport()->width() + 1);

    // A factor of 2 is applied, but a factor of 1000 leaves the scale at 2·fitted. A step that
    // would go past the zoom limit is refused whole, not clamped.
    view.scaleView(2);
    QCOMPARE(graphics->transform().m11(), 2 * fitted);
    view.scaleView(1000);
    QCOMPARE(graphics->transform().m11(), 2 * fitted);

    const QPoint middle = graphics->viewport()->rect().center();
    // The angle delta of 240 is two wheel notches of 120 each. The scale must go from 2·fitted to
    // 4·fitted.
    QWheelEvent wheel(middle, graphics->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 240),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(graphics->viewport(), &wheel);
    QCOMPARE(graphics->transform().m11(), 4 * fitted);

    // A new size fits the whole picture again.
    view.resize(view.width() + 100, view.height() + 50);
    // The resize must drop the user's zoom: the scale leaves 4·fitted and ends below 2·fitted.
    QTRY_VERIFY(std::abs(graphics->transform().m11() - 4 * fitted) > 1e-9);
    QVERIFY(graphics->transform().m11() < 2 * fitted);
}

void PicturesTest::saveRoute_data()
{
    // typed is the name given to the dialog, filter is the chosen filter, and saved is the file
    // that must appear. A png or svg extension is kept, even in upper case as route.SVG shows.
    // With no extension, the filter's extension is appended. Any other extension gets the filter's
    // added after it, so route.jpg with the SVG filter becomes route.jpg.svg.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("png as typed") << "route.png"
                                  << "PNG (*.png)"
                                  << "route.png";
    QTest::newRow("svg as typed, other filter") << "route.SVG"
                                                << "PNG (*.png)"
                                                << "route.SVG";
    QTest::newRow("no extension, png filter") << "route"
                                              << "PNG (*.png)"
                                              << "route.png";
    QTest::newRow("no extension, svg filter") << "route"
                                              << "SVG (*.svg)"
                                              << "route.svg";
    QTest::newRow("other extension gets the filter's") << "route.jpg"
                                                       << "SVG (*.svg)"
                                                       << "route.jpg.svg";
}

void PicturesTest::saveRoute()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RouteView view;
    view.setTowns(
        { QStringLiteral("Берлин"), QStringLiteral("Потсдам"), QStringLiteral("Бранденбург") },
        points({ { 0, 0 }, { 40, 10 }, { 20, 50 } }));
    view.setRoute({ 1, 3, 2 }, 120);
    // Primes the shared dialogs object, so the next save takes this path and filter.
    FileDialogs::instance().setNextFileName(dir.filePath(typed), filter);
    FIND_CHILD(saveButton, QPushButton, &view, "SavePicture");
    saveButton->click();

    QFile file(dir.filePath(saved));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    // Any saved name not ending in lower-case .png is read as SVG, which covers route.SVG. The SVG
    // must hold a town's name as UTF-8 text.
    if (saved.endsWith(QStringLiteral(".png"))) {
        QImage image;
        QVERIFY(image.loadFromData(bytes, "PNG"));
        QVERIFY(image.width() > 0 && image.height() > 0);
    } else {
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains(QStringLiteral("Потсдам").toUtf8()));
    }
    // Exactly one file must exist in the folder, so no second file was written alongside the
    // expected one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void PicturesTest::failedSaveShowsError_data()
{
    QTest::addColumn<bool>("route");
    QTest::newRow("route") << true;
    QTest::newRow("convergence") << false;
}

void PicturesTest::failedSaveShowsError()
{
    QFETCH(bool, route);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The subfolder missing is never created inside the temporary folder, so writing the picture
    // there fails.
    const QString path = dir.filePath(QStringLiteral("missing/picture.png"));
    RouteView routeView;
    routeView.setTowns(cyrillicTownNames(3), {});
    ConvergenceChart chart;
    // Each row presses the SavePicture button of a different window: the route view or the chart.
    QWidget* window = route ? static_cast<QWidget*>(&routeView) : &chart;
    window->show();

    FileDialogs::instance().setNextFileName(path);
    // Records the next message box, answering it with Ok, so the test can check its icon and text.
    ModalAnswer answer(QMessageBox::Ok);
    FIND_CHILD(saveButton, QPushButton, window, "SavePicture");
    saveButton->click();
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    // The error text must name the path in the platform's native separators.
    QVERIFY2(answer.text.contains(QDir::toNativeSeparators(path)), qPrintable(answer.text));
    QVERIFY(!QFile::exists(path));
    // The window stays usable.
    QVERIFY(window->isVisible());
}

void PicturesTest::runSeries()
{
    ConvergenceChart chart;
    QCOMPARE(chart.objectName(), QStringLiteral("ConvergenceChart"));
    QCOMPARE(chart.windowTitle(), QStringLiteral("Сходимость"));
    // One run adds two series: the best length so far and the best of each iteration.
    chart.startRun(QStringLiteral("14:03:27"));
    QCOMPARE(chart.chart()->series().size(), 2);
    const QList<QPointF> best = points({ { 1, 900 }, { 2, 850 }, { 3, 850 } });
    const QList<QPointF> iteration = points({ { 1, 900 }, { 2, 850 }, { 3, 870 } });
    chart.setRunPoints(best, iteration);

    // value(0) gives null when no series has the name, which the QVERIFY just after catches.
    QLineSeries* bestLine = seriesNamed(chart.chart(), QStringLiteral("bestSoFar")).value(0);
    QLineSeries* iterationLine
        = seriesNamed(chart.chart(), QStringLiteral("iterationBest")).value(0);
    QVERIFY(bestLine && iterationLine);
    QCOMPARE(bestLine->points(), best);
    QCOMPARE(iterationLine->points(), iteration);
    QVERIFY(bestLine->name().contains(QStringLiteral("14:03:27")));
    QVERIFY(iterationLine->name().contains(QStringLiteral("14:03:27")));
    QVERIFY(bestLine->name() != iterationLine->name());
    // Two lines of one run that never read as one: hues far apart, the iteration best thinner.
    const int hueApart
        = std::abs(bestLine->pen().color().hsvHue() - iterationLine->pen().color().hsvHue());
    // Hue distance wraps around the colour wheel, so hues 10 and 350 are 20 apart, not 340.
    QVERIFY2(std::min(hueApart, 360 - hueApart) >= 90, qPrintable(QString::number(hueApart)));
    QVERIFY(iterationLine->pen().widthF() < bestLine->pen().widthF());

    QValueAxis* x = axis(chart.chart(), Qt::Horizontal);
    QValueAxis* y = axis(chart.chart(), Qt::Vertical);
    QVERIFY(x && y);
    QCOMPARE(x->titleText(), QStringLiteral("Итерация"));
    QCOMPARE(y->titleText(), QStringLiteral("Длина маршрута"));
    // Both axes must cover every point: iterations 1 to 3 and lengths 850 to 900.
    QVERIFY(x->min() <= 1 && x->max() >= 3);
    QVERIFY(y->min() <= 850 && y->max() >= 900);
    QCOMPARE(chart.chart()->animationOptions(), QChart::NoAnimation);
    QVERIFY(chart.chart()->legend()->isVisible());
}

void PicturesTest::severalRunsKeepTheirPoints()
{
    ConvergenceChart chart;
    const QList<QPointF> firstBest = points({ { 1, 500 }, { 2, 480 } });
    const QList<QPointF> firstIteration = points({ { 1, 500 }, { 2, 480 } });
    chart.startRun(QStringLiteral("14:03:27"));
    chart.setRunPoints(firstBest, firstIteration);
    chart.startRun(QStringLiteral("14:05:00"));
    chart.setRunPoints(points({ { 1, 700 } }), points({ { 1, 700 } }));
    // The second call for the same run replaces its points, so the run must end up with exactly
    // these three.
    const QList<QPointF> secondBest = points({ { 1, 700 }, { 2, 650 }, { 40, 400 } });
    const QList<QPointF> secondIteration = points({ { 1, 700 }, { 2, 690 }, { 40, 400 } });
    chart.setRunPoints(secondBest, secondIteration);

    QCOMPARE(chart.chart()->series().size(), 4);
    const QList<QLineSeries*> best = seriesNamed(chart.chart(), QStringLiteral("bestSoFar"));
    QCOMPARE(best.size(), 2);
    // The series' order is not relied on; the first run is found by the label given to startRun.
    const bool firstIsFirst = best[0]->name().contains(QStringLiteral("14:03:27"));
    QLineSeries* first = best[firstIsFirst ? 0 : 1];
    QLineSeries* second = best[firstIsFirst ? 1 : 0];
    QCOMPARE(first->points(), firstBest);
    QCOMPARE(second->points(), secondBest);
    QVERIFY(second->name().contains(QStringLiteral("14:05:00")));
    QVERIFY(first->pen().color() != second->pen().color());

    // The axes hold every run: the longest run's iterations, the first run's worst length.
    QValueAxis* x = axis(chart.chart(), Qt::Horizontal);
    QValueAxis* y = axis(chart.chart(), Qt::Vertical);
    QVERIFY(x->min() <= 1 && x->max() >= 40);
    QVERIFY(y->min() <= 400 && y->max() >= 700);
}

void PicturesTest::clearRunsKeepsTheOptimum()
{
    ConvergenceChart chart;
    chart.setOptimum(300);
    for (const char* name : { "10:00:00", "10:01:00" }) {
        chart.startRun(QString::fromLatin1(name));
        chart.setRunPoints(points({ { 1, 900 }, { 2, 800 } }), points({ { 1, 900 }, { 2, 850 } }));
    }
    // One optimum series plus two series for each of the two runs gives 5.
    QCOMPARE(chart.chart()->series().size(), 5);
    chart.clearRuns();
    QCOMPARE(chart.chart()->series().size(), 1);
    QCOMPARE(seriesNamed(chart.chart(), QStringLiteral("optimum")).size(), 1);

    // A later run starts afresh, and the axes forget the cleared runs.
    chart.startRun(QStringLiteral("10:02:00"));
    chart.setRunPoints(points({ { 1, 320 }, { 5, 310 } }), points({ { 1, 320 }, { 5, 315 } }));
    // The optimum and the new run's two series make 3.
    QCOMPARE(chart.chart()->series().size(), 3);
    QValueAxis* y = axis(chart.chart(), Qt::Vertical);
    QVERIFY(y->min() <= 300);
    // A maximum below 800 shows that the cleared runs' 900 and 800 no longer stretch the axis. The
    // minimum still reaches the optimum of 300.
    QVERIFY(y->max() < 800);
}

void PicturesTest::optimumLine()
{
    ConvergenceChart chart;
    chart.startRun(QStringLiteral("14:03:27"));
    chart.setRunPoints(points({ { 1, 900 }, { 30, 650 } }), points({ { 1, 900 }, { 30, 700 } }));
    chart.setOptimum(600);

    const QList<QLineSeries*> optimum = seriesNamed(chart.chart(), QStringLiteral("optimum"));
    QCOMPARE(optimum.size(), 1);
    // The optimum is a two-point horizontal line at y = 600 that spans at least iterations 1 to
    // 30. Its name shows 600 ungrouped, since it is under a thousand.
    const QList<QPointF> line = optimum[0]->points();
    QCOMPARE(line.size(), 2);
    QCOMPARE(line[0].y(), 600.0);
    QCOMPARE(line[1].y(), 600.0);
    QVERIFY(line[0].x() <= 1 && line[1].x() >= 30);
    QCOMPARE(optimum[0]->pen().style(), Qt::DashLine);
    QCOMPARE(optimum[0]->name(), QStringLiteral("Оптимум 600"));
    QVERIFY(axis(chart.chart(), Qt::Vertical)->min() <= 600);

    // A longer run stretches the line with it.
    chart.setRunPoints(points({ { 1, 900 }, { 80, 620 } }), points({ { 1, 900 }, { 80, 640 } }));
    // The same series object is checked again, so the line is updated in place, not replaced.
    QVERIFY(optimum[0]->points().at(1).x() >= 80);

    // std::nullopt removes the optimum and leaves only the run's two series.
    chart.setOptimum(std::nullopt);
    QCOMPARE(seriesNamed(chart.chart(), QStringLiteral("optimum")).size(), 0);
    QCOMPARE(chart.chart()->series().size(), 2);
}

void PicturesTest::timeRunsTakeTheChartOver()
{
    ConvergenceChart chart;
    chart.startRun(QStringLiteral("14:03:27"));
    chart.setRunPoints(points({ { 1, 900 }, { 2, 850 } }), points({ { 1, 900 }, { 2, 870 } }));
    // An iteration run and a time run cannot share the x axis, so starting the time run removes
    // the earlier run.
    chart.startRun(QStringLiteral("14:04:00"), ConvergenceChart::Kind::Time);
    // One x axis for one kind: the colony's run went.
    QCOMPARE(chart.chart()->series().size(), 2);
    QCOMPARE(seriesNamed(chart.chart(), QStringLiteral("best")).size(), 1);
    // A time run's series are named best and bound, not bestSoFar and iterationBest.
    QLineSeries* bound = seriesNamed(chart.chart(), QStringLiteral("bound")).value(0);
    QVERIFY(bound);
    QVERIFY(bound->name().contains(QStringLiteral("14:04:00")));

    // A run of a few milliseconds: its ticks have decimals, the lengths' stay whole.
    chart.setRunPoints(
        points({ { 0.001, 900 }, { 0.004, 800 } }), points({ { 0.002, 700 }, { 0.004, 800 } }));
    QValueAxis* x = axis(chart.chart(), Qt::Horizontal);
    QValueAxis* y = axis(chart.chart(), Qt::Vertical);
    QCOMPARE(x->titleText(), QStringLiteral("время, с"));
    QVERIFY(x->min() <= 0.001 && x->max() >= 0.004);
    QVERIFY(x->tickInterval() < 0.01);
    // x labels get three decimals for millisecond times, while y keeps whole lengths.
    QCOMPARE(x->labelFormat(), QStringLiteral("%.3f"));
    QCOMPARE(y->labelFormat(), QStringLiteral("%.0f"));
    QVERIFY(y->min() <= 700 && y->max() >= 900);

    // startRun without a kind starts an iteration run. The same x axis object is retitled and set
    // back to whole labels, and the time run's series go.
    chart.startRun(QStringLiteral("14:05:00"));
    QCOMPARE(x->titleText(), QStringLiteral("Итерация"));
    QCOMPARE(seriesNamed(chart.chart(), QStringLiteral("bound")).size(), 0);
    QCOMPARE(x->labelFormat(), QStringLiteral("%.0f"));
}

void PicturesTest::zoomHoldsUntilReset_data()
{
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("reset button") << false;
    QTest::newRow("right click") << true;
}

void PicturesTest::zoomHoldsUntilReset()
{
    QFETCH(bool, rightClick);
    ConvergenceChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.startRun(QStringLiteral("14:03:27"));
    chart.setRunPoints(
        points({ { 0, 1000 }, { 100, 500 } }), points({ { 0, 1000 }, { 100, 520 } }));
    QValueAxis* x = axis(chart.chart(), Qt::Horizontal);
    // Zooms into the plot area shrunk by 50 pixels on each side, so the visible x maximum falls
    // below 100.
    chart.chart()->zoomIn(chart.chart()->plotArea().adjusted(50, 50, -50, -50));
    QVERIFY(chart.chart()->isZoomed());
    const qreal zoomedMax = x->max();
    QVERIFY(zoomedMax < 100);

    // New data while zoomed leaves the zoomed part in place.
    chart.setRunPoints(
        points({ { 0, 1000 }, { 200, 450 } }), points({ { 0, 1000 }, { 200, 470 } }));
    // New data up to iteration 200 must leave the zoomed x range unchanged.
    QCOMPARE(x->max(), zoomedMax);

    if (rightClick) {
        FIND_CHILD(view, QGraphicsView, &chart, "ConvergenceView");
        // A right click at the centre of the ConvergenceView viewport resets the zoom, the same as
        // the ResetZoom button.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->viewport()->rect().center());
    } else {
        FIND_CHILD(resetZoom, QPushButton, &chart, "ResetZoom");
        resetZoom->click();
    }
    QVERIFY(!chart.chart()->isZoomed());
    // After the reset the x axis covers the latest data, iterations 0 to 200.
    QVERIFY(x->min() <= 0 && x->max() >= 200);
}

void PicturesTest::saveChart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ConvergenceChart chart;
    chart.startRun(QStringLiteral("14:03:27"));
    chart.setRunPoints(points({ { 1, 900 }, { 2, 850 } }), points({ { 1, 900 }, { 2, 870 } }));
    // No extension and no filter are given, so the chart must be saved as convergence.png.
    FileDialogs::instance().setNextFileName(dir.filePath(QStringLiteral("convergence")));
    FIND_CHILD(saveButton, QPushButton, &chart, "SavePicture");
    saveButton->click();

    QImage image;
    QVERIFY(image.load(dir.filePath(QStringLiteral("convergence.png")), "PNG"));
    // A window never shown still saves a chart of a readable size.
    QVERIFY(image.width() > 300 && image.height() > 200);
}

void PicturesTest::axisTicksAreWhole_data()
{
    // The rows range from 2 iterations to 12345, and from lengths 3 to 2.5e6. One row keeps a
    // single length, so its y range is zero.
    QTest::addColumn<qreal>("lastIteration");
    QTest::addColumn<qreal>("worst");
    QTest::addColumn<qreal>("best");
    QTest::newRow("two iterations, close lengths") << 2.0 << 5.0 << 3.0;
    QTest::newRow("one length throughout") << 7.0 << 850.0 << 850.0;
    QTest::newRow("hundreds") << 500.0 << 11000.0 << 7542.0;
    QTest::newRow("tens of thousands") << 12345.0 << 2.5e6 << 1.9e6;
}

void PicturesTest::axisTicksAreWhole()
{
    QFETCH(qreal, lastIteration);
    QFETCH(qreal, worst);
    QFETCH(qreal, best);
    ConvergenceChart chart;
    chart.startRun(QStringLiteral("14:03:27"));
    const QList<QPointF> line { QPointF(1, worst), QPointF(lastIteration, best) };
    chart.setRunPoints(line, line);
    // Both axes must use dynamic ticks with a whole interval of at least 1, and between 1 and 12
    // intervals over the axis. An axis from 0 to 500 with a step of 100 gives 5 intervals, which
    // passes.
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        QValueAxis* a = axis(chart.chart(), orientation);
        QCOMPARE(a->tickType(), QValueAxis::TicksDynamic);
        const qreal step = a->tickInterval();
        QVERIFY2(step >= 1 && step == std::round(step), qPrintable(QString::number(step)));
        const qreal ticks = (a->max() - a->min()) / step;
        QVERIFY2(ticks >= 1 && ticks <= 12, qPrintable(QString::number(ticks)));
    }
}

void PicturesTest::axisEndsAtTheLastIterationRun_data()
{
    QTest::addColumn<QString>("before");
    // The rows set up the chart differently before the 260-iteration run: nothing, a cleared run,
    // a run by time, or a zoom into a long run that was then cleared.
    QTest::newRow("alone") << QString();
    QTest::newRow("after cleared runs") << QStringLiteral("clear");
    QTest::newRow("after runs by time") << QStringLiteral("time");
    QTest::newRow("after a zoom into a long run") << QStringLiteral("zoom");
}

// A stopped run of 260 iterations fills the axis, whatever the chart showed before it.
void PicturesTest::axisEndsAtTheLastIterationRun()
{
    QFETCH(QString, before);
    ConvergenceChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.setOptimum(7542);
    const QList<QPointF> longRun = points({ { 1, 9000 }, { 5200, 7600 } });
    // Every row but alone first draws a run reaching iteration 5200, by time in the time row. That
    // run would stretch the axis if anything of it remained.
    if (!before.isEmpty()) {
        chart.startRun(QStringLiteral("14:03:27"),
            before == u"time" ? ConvergenceChart::Kind::Time : ConvergenceChart::Kind::Iterations);
        chart.setRunPoints(longRun, longRun);
    }
    if (before == u"zoom")
        chart.chart()->zoomIn(chart.chart()->plotArea().adjusted(50, 50, -50, -50));
    // In the time row the runs are not cleared, so the new iteration run itself must drop the time
    // run.
    if (before != u"time")
        chart.clearRuns();
    chart.startRun(QStringLiteral("14:05:00"));
    QList<QPointF> shortRun;
    // Lengths fall from 8999 to 8740 over iterations 1 to 260, and the x axis must end at exactly
    // 260.
    for (int iteration = 1; iteration <= 260; ++iteration)
        shortRun << QPointF(iteration, 9000 - iteration);
    chart.setRunPoints(shortRun, shortRun);
    QValueAxis* x = axis(chart.chart(), Qt::Horizontal);
    QCOMPARE(x->max(), 260.0);
    QVERIFY(x->min() <= 1);
}

// Two ant runs started in the same second differ by their settings, which the legend gives
// whole, wrapped to a narrow dock instead of cut to «…».
void PicturesTest::legendNamesEachRunWhole()
{
    ConvergenceChart chart;
    chart.resize(320, 480);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QString first = QStringLiteral("16:56:23 Муравьиный алгоритм (MMAS, 2-opt, ρ = 0,02)");
    const QString second
        = QStringLiteral("16:56:23 Муравьиный алгоритм (AS, Or-opt, α = 1, β = 5, ρ = 0,5)");
    chart.setOptimum(7542);
    chart.startRun(first);
    chart.setRunPoints(points({ { 1, 900 } }), points({ { 1, 900 } }));
    chart.startRun(second);
    chart.setRunPoints(points({ { 1, 800 } }), points({ { 1, 800 } }));

    FIND_CHILD(legend, QLabel, &chart, "ConvergenceLegend");
    QVERIFY(legend->isVisible());
    QVERIFY(legend->wordWrap());
    // legendText holds one entry for each run in start order and then the optimum, joined by <br>.
    // Run names appear HTML-escaped, and the optimum 7542 is grouped with a no-break space.
    const QStringList entries = chart.legendText().split(QStringLiteral("<br>"));
    QCOMPARE(entries.size(), 3);
    QVERIFY2(entries[0].contains(first.toHtmlEscaped()), qPrintable(entries[0]));
    QVERIFY2(entries[1].contains(second.toHtmlEscaped()), qPrintable(entries[1]));
    QVERIFY(entries[0] != entries[1]);
    QVERIFY(entries[2].contains(QStringLiteral("Оптимум 7") + groupSpace + QStringLiteral("542")));
    QVERIFY(!chart.legendText().contains(QChar(0x2026)));
    // Wrapped: the label keeps within the narrow window and grows in height instead.
    QVERIFY(legend->width() <= chart.width());
    // QTRY_VERIFY waits for the wrapped label to grow past three lines of its font's height.
    QTRY_VERIFY(legend->height() > 3 * legend->fontMetrics().height());
    // Qt's own legend stays, with nothing of its own to cut.
    QVERIFY(chart.chart()->legend()->isVisible());
    // Every marker of Qt's legend is hidden, so the QLabel gives the only readable legend.
    for (QLegendMarker* marker : chart.chart()->legend()->markers())
        QVERIFY(!marker->isVisible());

    chart.clearRuns();
    // After clearRuns the legend splits into a single entry.
    QCOMPARE(chart.legendText().split(QStringLiteral("<br>")).size(), 1);
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// this .cpp declares the Q_OBJECT class itself.
QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
