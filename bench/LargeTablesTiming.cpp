// How the program copes with the largest tables: opening pr2392 and a 20 000-town EUC_2D file in
// the window, scrolling its grid, reading it for a search, and the route picture of 20 000 towns;
// then a 100 000-town file: opening it, its grid, its map and its route picture.
// Not a Google benchmark: it drives the real window (offscreen) and prints a Markdown table.
//
//   QT_QPA_PLATFORM=offscreen large_tables_timing [data directory]

#include "formats/TableFile.h"
#include "gui/UMain.h"
#include "gui/map/TownMap.h"
#include "gui/pictures/RouteView.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/SolverAdapters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// secondsOf returns the wall time of one call to work, converted from nanoseconds to seconds.
double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// row prints one Markdown row and flushes it, so earlier rows appear while slower steps are still
// running.
void row(const char* what, double seconds, const char* note = "")
{
    std::printf("| %s | %.3f | %s |\n", what, seconds, note);
    std::fflush(stdout);
}

// euclideanFile writes TSPLIB text with whole coordinates in [0, 1 000 000). The generator always
// starts from seed 2026, so the first 20 000 towns of the 100 000-town file equal the whole 20
// 000-town file.
QByteArray euclideanFile(int townCount)
{
    QRandomGenerator random(2026);
    QByteArray text = "NAME : uniform\nTYPE : TSP\nDIMENSION : " + QByteArray::number(townCount)
        + "\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
    for (int town = 1; town <= townCount; ++town)
        text += QByteArray::number(town) + ' ' + QByteArray::number(random.bounded(1e6), 'f', 0)
            + ' ' + QByteArray::number(random.bounded(1e6), 'f', 0) + '\n';
    return text + "EOF\n";
}

// Opens the file in a window, shown, until its grid has painted once.
double openInWindow(TMain& main, const QString& path)
{
    // The measured time covers opening the file, one pass of pending events, and a synchronous
    // repaint of the grid viewport found by its object name.
    return secondsOf([&] {
        main.openTableFile(path);
        QApplication::processEvents();
        main.findChild<DistanceGridView*>(QStringLiteral("SG4view"))->viewport()->repaint();
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget is created.
    QApplication application(argc, argv);
    const QString directory
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KOMMI_SHARED_TSPLIB_DIR);
    // The temporary folder and both generated files are removed when scratch goes out of scope at
    // the end of main.
    QTemporaryDir scratch;
    const QString largest = scratch.filePath(QStringLiteral("uniform20000.tsp"));
    {
        QFile file(largest);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(euclideanFile(UZadacha::maxTableTowns));
    }

    std::printf("| step | seconds | note |\n|---|---|---|\n");
    {
        // The file is read into memory before timing, so the row measures parsing only.
        std::ifstream stream((directory + QStringLiteral("/pr2392.tsp")).toStdString());
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        const std::string text = bytes.str();
        row("read pr2392.tsp (ReadTsplib)",
            secondsOf([&] { static_cast<void>(UZadacha::ReadTsplib(text)); }));
    }

    // The window has a fixed size, so each grid repaint covers the same area from run to run.
    TMain main;
    main.resize(1024, 768);
    main.show();
    QApplication::processEvents();
    row("open pr2392 in the window", openInWindow(main, directory + QStringLiteral("/pr2392.tsp")));
    row("open a 20 000-town EUC_2D file in the window", openInWindow(main, largest));
    // This reference is taken after the second open. Later opens change the table the window
    // holds, and the checks below read it again through the same reference.
    const DistanceTableModel& table = *main.distanceTable();
    // A count that differs from the limit means the file was not taken as the current table, and
    // main ends with 1.
    if (table.townCount() != UZadacha::maxTableTowns) {
        std::printf("the 20 000-town file did not open\n");
        return 1;
    }

    auto* grid = main.findChild<DistanceGridView*>(QStringLiteral("SG4view"));
    QRandomGenerator random(1);
    constexpr int scrolls = 50;
    // Each of the 50 jumps sets both scroll bars to a uniform position. maximum + 1 is used
    // because bounded excludes its upper end, so the last position can also be chosen. Each jump
    // then repaints synchronously, and the row shows the mean per jump.
    const double scrolling = secondsOf([&] {
        for (int k = 0; k < scrolls; ++k) {
            grid->verticalScrollBar()->setValue(
                random.bounded(grid->verticalScrollBar()->maximum() + 1));
            grid->horizontalScrollBar()->setValue(
                random.bounded(grid->horizontalScrollBar()->maximum() + 1));
            grid->viewport()->repaint();
        }
    });
    row("grid of 20 000 towns: one jump and repaint", scrolling / scrolls, "mean of 50");

    // What the read costs the machine itself: the memory of a matrix, fresh from the system.
    row("allocate and zero 1.6 GB (for scale)", secondsOf([] {
        // 400 000 000 cells of 4 bytes is 1.6 GB, the size of a 20 000 × 20 000 matrix. The vector
        // zeroes every cell.
        std::vector<std::int32_t> cells(std::size_t { 400'000'000 });
        static_cast<void>(cells.data());
    }));
    UZadacha::TDynamicMasNN distances;
    // ReadDistanceMatrix fills a full matrix from the window's table through GridReader. The
    // matrix stays alive in distances for the route step.
    row("read it for a search (GridReader, computed cells)",
        secondsOf([&] { distances = UZadacha::ReadDistanceMatrix(GridReader(table)); }),
        "1.6 GB: 4 bytes a cell");

    QStringList names = table.townNames();
    QList<QPointF> coordinates;
    for (const UZadacha::TownPoint& point : table.coordinates())
        coordinates << QPointF(point.x, point.y);
    UZadacha::SearchProgress quiet;
    // The nearest-neighbour tour is made outside any timing, just to give the picture a route a
    // search would produce.
    const UZadacha::SearchResult tour = UZadacha::SolveNearestNeighbour(distances, quiet);
    QList<int> route(tour.bestTour.begin(), tour.bestTour.end());
    RouteView view;
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    // The time includes handing over towns and route and rendering the graphics child into an
    // image of its own size.
    const double picture = secondsOf([&] {
        view.setTowns(names, coordinates);
        view.setRoute(route, tour.bestLength);
        auto* graphics = view.findChild<QWidget*>(QStringLiteral("RouteGraphics"));
        QImage image(graphics->size(), QImage::Format_ARGB32_Premultiplied);
        graphics->render(&image);
    });
    row("route picture of 20 000 towns: set and draw", picture, "nearest-neighbour route");
    const double zoomed = secondsOf([&] {
        view.scaleView(32);
        auto* graphics = view.findChild<QWidget*>(QStringLiteral("RouteGraphics"));
        QImage image(graphics->size(), QImage::Format_ARGB32_Premultiplied);
        graphics->render(&image);
    });
    row("the same zoomed in 32×, with names", zoomed);

    // The largest table from coordinates: its cells are computed as the grid draws them.
    const QString huge = scratch.filePath(QStringLiteral("uniform100000.tsp"));
    {
        QFile file(huge);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(euclideanFile(UZadacha::maxCoordinateTowns));
    }
    // Emptying distances releases the 1.6 GB matrix before the 100 000-town file is opened.
    distances = {};
    row("open a 100 000-town EUC_2D file in the window", openInWindow(main, huge));
    if (table.townCount() != UZadacha::maxCoordinateTowns) {
        std::printf("the 100 000-town file did not open\n");
        return 1;
    }
    // The same generator keeps going, so these 50 jumps land on other positions than the first 50.
    const double hugeScrolling = secondsOf([&] {
        for (int k = 0; k < scrolls; ++k) {
            grid->verticalScrollBar()->setValue(
                random.bounded(grid->verticalScrollBar()->maximum() + 1));
            grid->horizontalScrollBar()->setValue(
                random.bounded(grid->horizontalScrollBar()->maximum() + 1));
            grid->viewport()->repaint();
        }
    });
    row("grid of 100 000 towns: one jump and repaint", hugeScrolling / scrolls, "mean of 50");

    TownMap& map = *main.townMap();
    map.resize(800, 600);
    row("map of 100 000 towns: show and draw", secondsOf([&] {
        map.show();
        QApplication::processEvents();
        map.view()->viewport()->repaint();
    }));
    row("the map zoomed in 64×, with names", secondsOf([&] {
        map.view()->scaleView(64);
        map.view()->viewport()->repaint();
    }));
    // The map is hidden again, so later steps do not also repaint it.
    map.hide();

    QStringList hugeNames = table.townNames();
    QList<QPointF> hugeCoordinates;
    QList<int> hugeRoute;
    for (const UZadacha::TownPoint& point : table.coordinates())
        hugeCoordinates << QPointF(point.x, point.y);
    // A route of short legs, as a search gives: strips of the square, up one and down the next.
    for (int town = 1; town <= table.townCount(); ++town)
        hugeRoute << town;
    // strip cuts the square into 220 vertical strips about 4545 units wide. For example, x = 10
    // 000 falls in strip 2.
    const auto strip
        = [&](int town) { return static_cast<int>(hugeCoordinates[town - 1].x() / (1e6 / 220)); };
    // Towns are ordered by strip, by rising y in even strips and falling y in odd ones. The route
    // snakes up one strip and down the next, so consecutive towns lie close together.
    std::sort(hugeRoute.begin(), hugeRoute.end(), [&](int a, int b) {
        if (strip(a) != strip(b))
            return strip(a) < strip(b);
        const bool up = strip(a) % 2 == 0;
        return up ? hugeCoordinates[a - 1].y() < hugeCoordinates[b - 1].y()
                  : hugeCoordinates[a - 1].y() > hugeCoordinates[b - 1].y();
    });
    // One image, sized to the graphics child, is reused for both renders, so allocating it is not
    // timed.
    auto* graphics = view.findChild<QWidget*>(QStringLiteral("RouteGraphics"));
    QImage image(graphics->size(), QImage::Format_ARGB32_Premultiplied);
    row("route picture of 100 000 towns: set the towns and draw", secondsOf([&] {
        view.setTowns(hugeNames, hugeCoordinates);
        graphics->render(&image);
    }));
    row("… and a route of short legs, drawn", secondsOf([&] {
        view.setRoute(hugeRoute, 1);
        graphics->render(&image);
    }),
        "strips of the square");
    return 0;
}
