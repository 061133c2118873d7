#include "MainDocks.h"

#include "ConvergenceChart.h"
#include "PictureDock.h"
#include "ReducedMatrixView.h"
#include "RouteView.h"
#include "RunPictures.h"
#include "SearchTreeView.h"
#include "app/files/StoredSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>

namespace {
const QString settingsGroup = QStringLiteral("mainWindow");
// Raised when the docks change so that an older saved layout no longer fits them.
constexpr int docksVersion = 2;
// Each picture's part of the window's width; the table has the rest.
constexpr double pictureShare = 0.34;
} // namespace

MainDocks::MainDocks(QMainWindow& window, RunPictures& pictures, QWidget* logArea)
    : QObject(&window)
    , m_window(window)
    , m_log(new QDockWidget(&window))
    , m_route(new PictureDock(pictures.routeView(), QStringLiteral("routeDock"), &window))
    , m_convergence(
          new PictureDock(pictures.convergenceChart(), QStringLiteral("convergenceDock"), &window))
    , m_matrix(
          new PictureDock(pictures.reducedMatrix(), QStringLiteral("littleMatrixDock"), &window))
    , m_tree(new PictureDock(pictures.searchTree(), QStringLiteral("branchTreeDock"), &window))
{
    // The log is part of the window, not a picture: no title, and it neither moves nor closes.
    m_log->setObjectName(QStringLiteral("logDock"));
    m_log->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_log->setAllowedAreas(Qt::BottomDockWidgetArea);
    // An empty title bar of no height: a plain widget's size hint is invalid and would take a
    // pixel from the log.
    auto* noTitle = new QWidget(m_log);
    (new QHBoxLayout(noTitle))->setContentsMargins(0, 0, 0, 0);
    m_log->setTitleBarWidget(noTitle);
    m_log->setWidget(logArea);
    // Both bottom corners belong to the log, so it spans the window under the table and the
    // pictures; the table, the central widget, keeps the top left.
    window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    window.setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_log);
    window.addDockWidget(Qt::RightDockWidgetArea, m_route);
    window.splitDockWidget(m_route, m_convergence, Qt::Horizontal);
    // They join the window when first shown, by the runs that fill them or from the menu, as
    // tabs beside «Сходимость».
    m_matrix->hide();
    m_tree->hide();

    for (PictureDock* dock : { m_route, m_convergence, m_matrix, m_tree }) {
        connect(dock, &QDockWidget::topLevelChanged, this, [this] { m_sharingWidth = false; });
        connect(dock, &QDockWidget::dockLocationChanged, this, [this] { m_sharingWidth = false; });
    }
    window.installEventFilter(this);
}

void MainDocks::runStarted(SearchMethod method, bool stepped)
{
    if (!stepped)
        return;
    const MethodDescriptor& descriptor = SearchMethods::descriptor(method);
    if (descriptor.drawsSearchTree)
        bringUp(m_tree);
    if (descriptor.showsReducedMatrix)
        bringUp(m_matrix);
}

void MainDocks::bringUp(PictureDock* dock)
{
    if (m_window.dockWidgetArea(dock) == Qt::NoDockWidgetArea && !dock->isFloating()) {
        if (m_convergence->isVisible() && !m_convergence->isFloating())
            m_window.tabifyDockWidget(m_convergence, dock);
        else
            m_window.addDockWidget(Qt::RightDockWidgetArea, dock);
    }
    dock->bringUp();
}

bool MainDocks::restore()
{
    const StoredSettings::WindowPlaces places = StoredSettings::loadWindowPlaces(settingsGroup);
    const bool placed = !places.geometry.isEmpty() && m_window.restoreGeometry(places.geometry);
    if (!places.docks.isEmpty() && m_window.restoreState(places.docks, docksVersion))
        m_sharingWidth = false;
    return placed;
}

void MainDocks::save()
{
    StoredSettings::saveWindowPlaces(
        settingsGroup, { m_window.saveGeometry(), m_window.saveState(docksVersion) });
}

bool MainDocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && m_sharingWidth) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
            shareWidth();
            break;
        // The window's own presses land on the edges between the table and the docks.
        case QEvent::MouseButtonPress:
            m_sharingWidth = false;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainDocks::shareWidth()
{
    const int width = static_cast<int>(m_window.width() * pictureShare);
    m_window.resizeDocks({ m_route, m_convergence }, { width, width }, Qt::Horizontal);
}
