#pragma once

#include "UiTexts.h"
#include "app/files/TableOrigin.h"
#include "app/methods/SearchMethods.h"
#include "app/run/SearchRun.h"
#include "gui/dialogs/SolutionSaving.h"
#include "solver/UZadacha.h"

#include <QMainWindow>
#include <QTime>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ComparisonWindow;
class DistanceTableModel;
class MainDocks;
class PictureDock;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class DistanceGridView;
class TAddTowns;
class RunPictures;
class RunSession;
class RunStepCommands;
class TableEdits;
class TableFileCommands;
class TownMap;
class TUslovie;

// The main window: the distance grid, the pictures docked beside it, the log and the gauge across
// the bottom, with the menu of every command.
// It creates the town list and the problem statement windows, which live as long as it does.
class TMain : public QMainWindow {
    Q_OBJECT

public:
    // When a run asks before it starts: each method's record says how (SearchMethods.h).
    static constexpr double secondsToAskBefore = SearchMethods::secondsToAskBefore;
    static int townsToAskBeforeAntColony() { return SearchMethods::townsToAskBeforeAntColony(); }
    static constexpr std::uint64_t bytesToAskBeforeHeldKarp
        = SearchMethods::bytesToAskBeforeHeldKarp;

    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    TAddTowns* addTowns() const { return m_addTowns; }
    TUslovie* uslovie() const { return m_uslovie; }
    DistanceTableModel* distanceTable() const { return m_distanceTable; }
    bool isSolving() const { return m_run->isRunning(); }
    SearchRun* searchRun() const { return m_run; }
    RunPictures* pictures() const { return m_pictures; }
    PictureDock* routeDock() const;
    PictureDock* convergenceDock() const;
    RunStepCommands* stepCommands() const { return m_stepCommands; }
    TableFileCommands* tableFiles() const { return m_tableFiles; }
    TableEdits* tableEdits() const { return m_tableEdits; }
    TownMap* townMap() const { return m_townMap; }
    // The published optimum of the table while it is exactly as its file gave it.
    std::optional<qint64> knownOptimum() const { return m_tableOrigin.knownOptimum(); }
    // «Сравнение методов», made when first opened.
    ComparisonWindow* comparison() const { return m_comparison; }

    // Where the window was when last closed, or maximized on a first start.
    void showAsLastClosed();

    // Replaces the towns and the table with a file's; a bad file changes nothing.
    void openTableFile(const QString& path);

    // Fixes the seed of the random table and of the ant colony, for repeatable runs.
    void setRandomSeed(std::optional<std::uint64_t> seed) { m_randomSeed = seed; }

public slots:
    void MmAddTownsClick();
    void MmTownMapClick();
    void MmRandomizeClick();
    // «Полный перебор» and «Муравьиный алгоритм»; every method's menu item runs solveWith().
    void MmFillClick();
    void MmMuraClick();
    void MmShowRouteClick();
    void MmShowConvergenceClick();
    void MmSaveTourClick();
    void MmAntSettingsClick();
    void MmMethodSettingsClick();
    void MmCompareClick();
    void MmViewSolveClick();
    void MmClearClick();
    void mmSaveToFileClick();
    void MmExitClick();
    void MmStopClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createCentralWidget();
    void connectSignals();

    // «Язык» before «Выход»: «Русский» and «English», one of them checked.
    void createLanguageMenu();
    void showLanguageChoice();
    // Every text of the window and its menus again, in the language now chosen.
    void retranslate();
    // A status line that stays until the next: said again when the language changes.
    void showStatus(std::function<QString()> text);
    // Another table: the status line and the gauge of the last run's go.
    void forgetRunStatus();
    // The counts of a run's snapshots, for its status line while it is watched.
    void keepWatchedCounts(const RunSnapshot& snapshot);

    void createTableFileCommands();
    // «Города на карте...», «Примеры», «Отменить» and «Повторить».
    void createMapAndExamples();
    // «Пошагово», «Шаг», «Пауза» after «Остановить».
    void createStepCommands();
    void applyTownNames(const QStringList& names);
    void fitGridToTowns();
    // The status bar's corner: the table's file name, and «изменена» while it is changed.
    void showTableState();
    void placeGrid();
    // How to begin, while the table has no two towns to work on.
    void showStartHint();
    void showBadCell(const std::exception& error);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window as a run's front end: the log, the boxes, the status line, the pictures.
    class RunSide;

    void solveWith(SearchMethod method);
    void startRun(const SearchSettings& settings);
    void showRunProgress(const RunSnapshot& snapshot);
    void showRunStatus();
    void finishRun(const SearchRun::Outcome& outcome);
    void setRunCommandsEnabled(bool enabled);
    // While a solution is written, the table and the runs stay as they are, as during a run.
    void solutionWriting(bool writing);
    void appendLog(const QString& line);
    // False when the user cancelled the dialog or declined to replace a file.
    bool saveLog();
    // Whether the window may close: asks about a log not yet saved, as «Выход» does.
    bool mayClose();

    QAction* m_mmAddTowns = nullptr;
    QAction* m_mmRandomize = nullptr;
    // One per method, in the order of SearchMethods::all().
    std::vector<QAction*> m_methodActions;
    QAction* m_mmViewSolve = nullptr;
    QAction* m_mmClear = nullptr;
    QAction* m_mmSaveToFile = nullptr;
    QAction* m_mmExit = nullptr;
    QAction* m_mmStop = nullptr;
    QAction* m_mmShowRoute = nullptr;
    QAction* m_mmShowConvergence = nullptr;
    QAction* m_mmShowLittleMatrix = nullptr;
    QAction* m_mmShowBranchTree = nullptr;
    QAction* m_mmSaveTour = nullptr;
    QAction* m_mmAntSettings = nullptr;
    QAction* m_mmMethodSettings = nullptr;
    QAction* m_mmCompare = nullptr;
    QAction* m_mmSaveSolution = nullptr;
    SolutionSaving m_solutionSaving { this, [this](bool writing) { solutionWriting(writing); } };
    QAction* m_mmLanguageRu = nullptr;
    QAction* m_mmLanguageEn = nullptr;
    UiTexts m_texts { staticMetaObject };
    std::function<QString()> m_statusSource;
    RunPictures* m_pictures = nullptr;
    MainDocks* m_docks = nullptr;
    bool m_placeRestored = false;
    RunStepCommands* m_stepCommands = nullptr;

    DistanceTableModel* m_distanceTable = nullptr;
    QWidget* m_gridArea = nullptr;
    DistanceGridView* m_sg4view = nullptr;
    QSize m_gridSize;
    QLabel* m_startHint = nullptr;
    QWidget* m_logArea = nullptr;
    QLabel* m_lbl = nullptr;
    QPlainTextEdit* m_mmoLog = nullptr;
    QProgressBar* m_g1 = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_tableState = nullptr;

    TAddTowns* m_addTowns = nullptr;
    TUslovie* m_uslovie = nullptr;
    TableFileCommands* m_tableFiles = nullptr;
    TableEdits* m_tableEdits = nullptr;
    TownMap* m_townMap = nullptr;
    QAction* m_mmTownMap = nullptr;
    QMenu* m_examplesMenu = nullptr;
    TableOrigin m_tableOrigin;
    // The known optimum of the table the run works on.
    std::optional<qint64> m_runOptimum;
    ComparisonWindow* m_comparison = nullptr;

    std::optional<std::uint64_t> m_randomSeed;

    SearchRun* m_run = nullptr;
    std::unique_ptr<RunSide> m_runSide;
    // The last run, from its start to its report; its first line is kept so a report is never
    // torn by a clear.
    std::unique_ptr<RunSession> m_session;
    bool m_logClearedDuringRun = false;
    // The gauge counts in int: long searches count in units of several steps.
    quint64 m_stepsPerGaugeUnit = 1;
    RunSnapshot m_lastSnapshot;
    // A run watched step by step or paused: its counts as they came, and its last step's number.
    RunSnapshot m_watchedSnapshot;
    bool m_runWatched = false;
    quint64 m_lastStepNumber = 0;
    quint64 m_lastStepTotal = 0;
    QTimer* m_statusTimer = nullptr;
};
