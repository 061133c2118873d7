/*
 * Makes three menu actions, step mode, one step (F10) and pause or resume (F9), and connects them
 * and the route view's speed and ant-step controls to a SearchRun. The constructor passes the
 * route view's current pace and step unit to the run, so the run matches the controls before
 * either is touched. Step and pause are enabled only between runStarted and runFinished, and the
 * pause caption follows the run's paused state.
 */
#include "RunStepCommands.h"

#include "RouteView.h"
#include "app/files/StoredSettings.h"
#include "app/run/SearchRun.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

RunStepCommands::RunStepCommands(SearchRun& run, RouteView& route, QWidget* window)
    : QObject(window)
    , m_run(run)
{
    createActions(window);
    connectSignals(route);
    m_run.setStepInterval(route.stepInterval());
    m_run.setAntSteps(route.antSteps());
}

void RunStepCommands::createActions(QWidget* window)
{
    m_mmStepMode = m_texts.bind(new QAction(window), &QAction::setText, QT_TR_NOOP("Пошагово"));
    m_mmStepMode->setObjectName(QStringLiteral("MmStepMode"));
    m_mmStepMode->setCheckable(true);
    m_mmStepMode->setChecked(StoredSettings::loadStepMode());
    m_mmStep = m_texts.bind(new QAction(window), &QAction::setText, QT_TR_NOOP("Шаг"));
    m_mmStep->setObjectName(QStringLiteral("MmStep"));
    m_mmStep->setShortcut(QKeySequence(Qt::Key_F10));
    // This action has no text binding: showPaused gives it its caption.
    m_mmPause = new QAction(window);
    m_mmPause->setObjectName(QStringLiteral("MmPause"));
    m_mmPause->setShortcut(QKeySequence(Qt::Key_F9));
    // Before any run, step and pause are disabled and the pause item reads «Пауза».
    runFinished();
}

void RunStepCommands::connectSignals(RouteView& route)
{
    connect(m_mmStepMode, &QAction::toggled, this, &StoredSettings::saveStepMode);
    connect(m_mmStep, &QAction::triggered, this, [this] { m_run.stepOnce(); });
    // The one action switches between pause and resume according to the run's current state.
    connect(m_mmPause, &QAction::triggered, this, [this] {
        if (m_run.isPaused())
            m_run.resume();
        else
            m_run.pause();
    });
    connect(&m_run, &SearchRun::pausedChanged, this, &RunStepCommands::showPaused);
    connect(&route, &RouteView::stepIntervalChanged, this,
        [this](int milliseconds) { m_run.setStepInterval(milliseconds); });
    connect(&route, &RouteView::antStepsChanged, this,
        [this](bool antSteps) { m_run.setAntSteps(antSteps); });
}

void RunStepCommands::addToMenu(QMenu* menu, QAction* before)
{
    menu->insertActions(before, { m_mmStepMode, m_mmStep, m_mmPause });
}

// Read by the caller when a run starts, to decide whether it begins paused.
bool RunStepCommands::startsPaused() const { return m_mmStepMode->isChecked(); }

void RunStepCommands::runStarted()
{
    m_mmStep->setEnabled(true);
    m_mmPause->setEnabled(true);
    showPaused(m_run.isPaused());
}

void RunStepCommands::runFinished()
{
    m_mmStep->setEnabled(false);
    m_mmPause->setEnabled(false);
    showPaused(false);
}

void RunStepCommands::retranslate()
{
    m_texts.retranslate();
    // The pause caption is not bound to m_texts, so it is set again in the new language.
    showPaused(m_run.isPaused());
}

void RunStepCommands::showPaused(bool paused)
{
    // The caption says what the item will do.
    m_mmPause->setText(paused ? tr("Продолжить") : tr("Пауза"));
}
