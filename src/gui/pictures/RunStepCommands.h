#pragma once

#include "gui/UiTexts.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class RouteView;
class SearchRun;

// «Пошагово», «Шаг» and «Пауза»/«Продолжить» of «Решить задачу», and the route picture's pace
// of steps, over the window's SearchRun. Step mode is kept between starts.
class RunStepCommands : public QObject {
    Q_OBJECT

public:
    RunStepCommands(SearchRun& run, RouteView& route, QWidget* window);

    // Before `before`, or at the end for none.
    void addToMenu(QMenu* menu, QAction* before);
    // Whether a run started now starts paused at its first step.
    bool startsPaused() const;
    // The window's run started or ended: the commands follow.
    void runStarted();
    void runFinished();
    // The items' texts in the language now chosen.
    void retranslate();

    QAction* stepModeAction() const { return m_mmStepMode; }
    QAction* stepAction() const { return m_mmStep; }
    QAction* pauseAction() const { return m_mmPause; }

private:
    void createActions(QWidget* window);
    void connectSignals(RouteView& route);
    void showPaused(bool paused);

    SearchRun& m_run;
    QAction* m_mmStepMode = nullptr;
    QAction* m_mmStep = nullptr;
    QAction* m_mmPause = nullptr;
    UiTexts m_texts { staticMetaObject };
};
