/*
 * Runs the program's main window. It builds the menus, the distance grid, the log with its gauge,
 * and the status bar. It starts each search through a RunSession whose front end is the nested
 * RunSide, which feeds the log, gauge, status and pictures. One switch, setRunCommandsEnabled,
 * locks every command that would change the table while a run, a solution write or a comparison
 * batch is going, and unlocks them afterwards. Closing asks about the log and the table, then
 * stops and joins the run, the solution writer and the batch before the docks save their layout.
 */
#include "UMain.h"

#include "CommandGuard.h"
#include "ProgramSetup.h"
#include "app/comparison/ComparisonRun.h"
#include "app/files/StoredSettings.h"
#include "app/files/TextFiles.h"
#include "app/run/RunReport.h"
#include "app/run/RunSession.h"
#include "app/run/RunStatus.h"
#include "app/texts/NumberText.h"
#include "app/texts/TimeText.h"
#include "app/texts/UiLanguage.h"
#include "gui/comparison/ComparisonWindow.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MethodSettings.h"
#include "gui/dialogs/ReportDocument.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/dialogs/VariantsDialog.h"
#include "gui/map/TownMap.h"
#include "gui/pictures/MainDocks.h"
#include "gui/pictures/PictureDock.h"
#include "gui/pictures/RunPictures.h"
#include "gui/pictures/RunStepCommands.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/ExamplesMenu.h"
#include "gui/table/SolverAdapters.h"
#include "gui/table/TableEdits.h"
#include "gui/table/TableFileCommands.h"
#include "gui/table/UAddTowns.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace {
// Tables up to this many towns read in a blink; a larger one shows the wait cursor meanwhile.
constexpr int largestQuickTable = 1000;

// The wait cursor while it lives, when `shown`.
class WaitCursor {
public:
    // Sets the override only when `shown`, and the destructor checks the same flag, so each set is
    // paired with one restore.
    explicit WaitCursor(bool shown)
        : m_shown(shown)
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    // Copying is deleted: a copy would restore the cursor a second time, popping an override it
    // never set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};
// Pixel sizes. The vertical header is given the column width, so the row names take one column's
// room.
constexpr int defaultColumnWidth = 50;
constexpr int defaultRowHeight = 20;
// Kept free on every side of the grid inside the central area; placeGrid subtracts it twice from
// each dimension.
constexpr int gridMargin = 8;
// Only marked here; tr() translates it at use, so a language switch shows in the next file dialog.
const char* const logFileFilters
    = QT_TRANSLATE_NOOP("TMain", "Текстовый файл (*.txt);;Все файлы (*)");
// Bound through m_texts like the menu captions, so retranslate() sets it again in the chosen
// language.
const char* const startHintText = QT_TRANSLATE_NOOP("TMain",
    "Чтобы начать, откройте пример или файл таблицы («Таблица расстояний» → «Примеры» или "
    "«Открыть...») либо перечислите города («Список городов...») и заполните таблицу.");
// Pixels between the grid's bottom edge and the top of the hint.
constexpr int startHintGap = 12;

// Switches the windows at once and keeps the choice for the next start.
void chooseLanguage(UiLanguage language)
{
    UiLanguages::set(language);
    StoredSettings::saveLanguage(language);
}
} // namespace

// The run's front end. RunSession calls these methods, and they write straight into the window's
// private members. It is created once, in the first startRun, and lives as long as the window, so
// the reference never outlives it.
class TMain::RunSide : public RunFrontEnd {
public:
    explicit RunSide(TMain& window)
        : m_window(window)
    {
    }

    // The window's choices are the defaults: a bad cell's run keeps its first line in the log,
    // empty cells are told in a box, a long run asks, the speed is noted.
    RunChoices choices() const override { return {}; }

    // std::exchange reads the flag and clears it in one step, so one clear repeats the first line
    // once, not before every later line.
    void line(const QString& text) override
    {
        // A report is never torn: after a clear during the run its first line comes again.
        if (std::exchange(m_window.m_logClearedDuringRun, false))
            m_window.appendLog(m_window.m_session->firstLine());
        m_window.appendLog(text);
    }

    // Modal: the session's call waits here until OK is pressed. The object name lets the box be
    // found among the window's children.
    void notice(const QString& text) override
    {
        QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
            QMessageBox::Ok, &m_window);
        notice.setObjectName(QStringLiteral("emptyCellsNotice"));
        notice.exec();
    }

    // Keeps the function, not its text, so retranslate() can ask it again in another language.
    void status(const std::function<QString()>& text) override { m_window.showStatus(text); }

    // In a box over the window, «Нет» by default.
    bool question(const QString& question, const QString&) override
    {
        // Only an explicit Yes counts; any other result of exec() answers no.
        QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
            QMessageBox::Yes | QMessageBox::No, &m_window);
        box.setObjectName(QStringLiteral("longSearchQuestion"));
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    // The grid selects a bad cell under the box.
    void error(RunFailure, const std::exception& error) override
    {
        m_window.showBadCell(error);
        QMessageBox::critical(
            &m_window, QApplication::applicationDisplayName(), commandErrorText(error));
    }

    // A table of thousands of towns from coordinates takes seconds to compute in full.
    void reading(bool underWay) override
    {
        if (!underWay)
            m_wait.reset();
        else if (m_window.m_distanceTable->townCount() > largestQuickTable)
            m_wait.emplace(true);
    }

    // The gauge starts empty for each run, whatever the last run left in it.
    void starting() override { m_window.m_g1->setValue(m_window.m_g1->minimum()); }

    // Resets all per-run state before the first progress or step can arrive. The optimum is fixed
    // here, before the pictures start, so the charts compare against it from the first point. Save
    // solution stays off until finishRun decides.
    void running(const UZadacha::TDynamicMasNN& distances, const QTime& startTime) override
    {
        TMain& window = m_window;
        window.m_solutionSaving.runStarted(
            window.m_session->settings(), distances, window.m_distanceTable->townNames());
        window.m_mmSaveSolution->setEnabled(false);
        window.m_logClearedDuringRun = false;
        window.m_lastSnapshot = {};
        window.m_watchedSnapshot = {};
        window.m_runWatched = false;
        window.m_lastStepNumber = 0;
        window.m_lastStepTotal = 0;
        window.setRunCommandsEnabled(false);
        window.m_runOptimum = window.knownOptimum();
        window.m_pictures->setKnownOptimum(window.m_runOptimum);
        window.m_pictures->runStarted(
            window.m_session->settings(), distances, TimeText::timeOfDay(startTime));
        window.m_docks->runStarted(
            window.m_session->settings().method, window.m_stepCommands->startsPaused());
    }

    // Only a run that was not stopped fills the gauge; a stopped one keeps the share it reached.
    void finished(const SearchRun::Outcome& outcome) override
    {
        if (!outcome.result.stopped)
            m_window.m_g1->setValue(m_window.m_g1->maximum());
        m_window.m_pictures->runFinished(outcome.result, outcome.milliseconds);
    }

private:
    TMain& m_window;
    // Engaged only while a large table is being read.
    std::optional<WaitCursor> m_wait;
};

TMain::TMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    m_texts.bind(this, &TMain::setWindowTitle, QT_TR_NOOP("Главная программа"));
    setGeometry(241, 97, 945, 467);
    setWindowIcon(QIcon(QStringLiteral(":/icons/kommivoyazher.svg")));
    // The order matters: the menus take the actions made just before, the docks take m_logArea
    // from the central widget, the step commands need the pictures' route view, the map code
    // connects to m_tableFiles, and connectSignals uses everything created above.
    createActions();
    createMenus();
    createCentralWidget();

    m_addTowns = new TAddTowns(this);
    m_uslovie = new TUslovie(this);
    m_run = new SearchRun(this);
    // A method whose steps are long reports seldom; the running time still moves each second.
    m_statusTimer = new QTimer(this);
    // 1000 ms: the running time in the status moves once a second even between reports.
    m_statusTimer->setInterval(1000);
    connect(m_statusTimer, &QTimer::timeout, this, &TMain::showRunStatus);
    m_pictures = new RunPictures(this);
    m_docks = new MainDocks(*this, *m_pictures, m_logArea);
    // Whether a saved place was found; showAsLastClosed maximises the window only when none was.
    m_placeRestored = m_docks->restore();
    createStepCommands();
    createTableFileCommands();
    createMapAndExamples();
    connectSignals();
}

// Placed right after Stop: QList::value gives the action following Stop (the separator createMenus
// puts there), or nullptr if Stop were last.
void TMain::createStepCommands()
{
    m_stepCommands = new RunStepCommands(*m_run, *m_pictures->routeView(), this);
    auto* taskMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MmTask"));
    const QList<QAction*> items = taskMenu->actions();
    m_stepCommands->addToMenu(taskMenu, items.value(items.indexOf(m_mmStop) + 1));
}

// Grid edits go through TableEdits instead of straight into the model, and the write check asks it
// first. Its refusals, and the grid's, show in the status text. The map's seed is read at each
// call: the fixed seed if one is set, otherwise a clock seed.
void TMain::createMapAndExamples()
{
    m_tableEdits = new TableEdits(*m_distanceTable, this);
    m_sg4view->setCellWriter([this](const QList<CellEdit>& edits, const QString& stepName) {
        m_tableEdits->editCells(edits, stepName);
    });
    m_sg4view->setWriteCheck([this] { return m_tableEdits->mayWriteCells(); });
    connect(m_tableEdits, &TableEdits::refused, m_statusText, &QLabel::setText);
    connect(m_sg4view, &DistanceGridView::refused, m_statusText, &QLabel::setText);
    m_townMap = new TownMap(
        *m_distanceTable, *m_tableEdits,
        [this] { return m_randomSeed.value_or(UZadacha::ClockSeed()); }, this);
    m_mmTownMap
        = m_texts.bind(new QAction(this), &QAction::setText, QT_TR_NOOP("Города на карте..."));
    m_mmTownMap->setObjectName(QStringLiteral("MmTownMap"));
    connect(m_mmTownMap, &QAction::triggered, this, &TMain::MmTownMapClick);

    // After the commands that were there, so their places in the menu stay.
    auto* tableMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MmTableKM"));
    const QList<QAction*> items = tableMenu->actions();
    // The action after Randomize, «Варианты заданий...». Inserting before it leaves the menu as:
    // list, fill, map, separator, undo, redo, variants. The separator goes in front of undo.
    QAction* afterFill = items.value(items.indexOf(m_mmRandomize) + 1);
    tableMenu->insertAction(afterFill, m_mmTownMap);
    tableMenu->insertAction(afterFill, m_tableEdits->undoAction());
    tableMenu->insertAction(afterFill, m_tableEdits->redoAction());
    tableMenu->insertSeparator(m_tableEdits->undoAction());
    // Added last, after the file commands that createTableFileCommands appended, so the examples
    // end the table menu.
    m_examplesMenu = createExamplesMenu(this, [this](const QString& path) { openTableFile(path); });
    tableMenu->addMenu(m_examplesMenu);

    // The map's steps change the towns: the grid, the town list and the pictures follow.
    connect(m_tableEdits, &TableEdits::townsChanged, this, [this] {
        m_addTowns->setTownNames(m_distanceTable->townNames());
        fitGridToTowns();
    });
    connect(m_tableEdits, &TableEdits::tableChanged, m_pictures, &RunPictures::tableChanged);
    connect(m_tableEdits, &TableEdits::tableChanged, this, &TMain::forgetRunStatus);
    // A second connection to tableOpened; Qt calls slots in connection order, so fitGridToTowns
    // from createTableFileCommands runs before this one.
    connect(m_tableFiles, &TableFileCommands::tableOpened, this, [this](const QString& name) {
        forgetRunStatus();
        m_tableEdits->forgetSteps();
        m_tableOrigin.opened(name);
    });
    // Any change after opening, undone or not, and the file's optimum no longer holds.
    const auto changed = [this] { m_tableOrigin.changed(); };
    // Cell edits, full resets and header changes all count, so any route to a new table clears the
    // origin.
    connect(m_distanceTable, &QAbstractItemModel::dataChanged, this, changed);
    connect(m_distanceTable, &QAbstractItemModel::modelReset, this, changed);
    connect(m_distanceTable, &QAbstractItemModel::headerDataChanged, this, changed);
}

// A window already open is brought forward and focused rather than made again.
void TMain::MmTownMapClick()
{
    m_townMap->show();
    m_townMap->raise();
    m_townMap->activateWindow();
}

void TMain::createTableFileCommands()
{
    // The callback commits a cell still being typed, so the file commands see what it holds.
    m_tableFiles = new TableFileCommands(
        this, *m_distanceTable, *m_addTowns, [this] { m_sg4view->commitOpenEditor(); });
    auto* tableMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MmTableKM"));
    tableMenu->addSeparator();
    m_tableFiles->addToMenu(tableMenu);
    connect(m_tableFiles, &TableFileCommands::tableOpened, this, &TMain::fitGridToTowns);
    connect(m_tableFiles, &TableFileCommands::currentFileChanged, this, &TMain::showTableState);
    connect(m_distanceTable, &DistanceTableModel::modifiedChanged, this, &TMain::showTableState);
    // Enables dragEnterEvent and dropEvent for opening a table by dropping its file.
    setAcceptDrops(true);
}

// Examples: file a.tsp, unchanged: "a.tsp"; changed: "a.tsp · изменена"; no file, changed:
// "изменена"; no file, unchanged: empty.
void TMain::showTableState()
{
    const QString fileName = m_tableFiles->currentFile().isEmpty()
        ? QString()
        : QFileInfo(m_tableFiles->currentFile()).fileName();
    // A changed table is no longer the file's: the chart does not name it so.
    m_pictures->setTableName(m_distanceTable->isModified() ? QString() : fileName);
    if (m_comparison)
        m_comparison->setCurrentTableFile(m_tableFiles->currentFile());
    QStringList parts;
    if (!fileName.isEmpty())
        parts << fileName;
    if (m_distanceTable->isModified())
        parts << tr("изменена");
    m_tableState->setText(parts.join(QStringLiteral(" · ")));
}

void TMain::openTableFile(const QString& path) { m_tableFiles->openFile(path); }

void TMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first URL is checked; a drag whose first item is not a local file is not accepted.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event)
{
    // Of several dropped files only the first is opened.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openTableFile(urls.first().toLocalFile());
}

TMain::~TMain()
{
    // A cell still being typed is committed when the base widget hides the window, after this
    // object is gone: the edit is dropped with the window instead of reaching a dead writer.
    m_sg4view->setCellWriter([](const QList<CellEdit>&, const QString&) {});
    m_sg4view->setWriteCheck({});
}

// Captions go through m_texts so retranslate() sets them again. Method actions are made in the
// order of SearchMethods::all(), and the index k into m_methodActions stays tied to that order in
// createMenus, retranslate and connectSignals.
void TMain::createActions()
{
    const auto makeAction = [this](QAction*& action, const char* name, const char* caption) {
        action = m_texts.bind(new QAction(this), &QAction::setText, caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    makeAction(m_mmAddTowns, "MmAddTowns", QT_TR_NOOP("Список городов..."));
    makeAction(m_mmRandomize, "MmRandomize", QT_TR_NOOP("Заполнить случайными расстояниями"));
    for (const MethodDescriptor& method : SearchMethods::all()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(method.actionName));
        action->setText(SearchMethods::menuText(method.method));
        action->setShortcut(QKeySequence(QString::fromLatin1(method.shortcut)));
        m_methodActions.push_back(action);
    }
    makeAction(m_mmViewSolve, "MmViewSolve", QT_TR_NOOP("Условие задачи"));
    makeAction(m_mmClear, "MmClear", QT_TR_NOOP("Очистить"));
    makeAction(m_mmSaveToFile, "mmSaveToFile", QT_TR_NOOP("Сохранить в файл"));
    makeAction(m_mmExit, "MmExit", QT_TR_NOOP("Выход"));
    makeAction(m_mmShowRoute, "MmShowRoute", QT_TR_NOOP("Показать маршрут"));
    makeAction(m_mmShowConvergence, "MmShowConvergence", QT_TR_NOOP("Показать сходимость"));
    makeAction(
        m_mmShowLittleMatrix, "MmShowLittleMatrix", QT_TR_NOOP("Показать приведённую матрицу"));
    makeAction(m_mmShowBranchTree, "MmShowBranchTree", QT_TR_NOOP("Показать дерево поиска"));
    makeAction(m_mmSaveTour, "MmSaveTour", QT_TR_NOOP("Сохранить маршрут..."));
    makeAction(m_mmAntSettings, "MmAntSettings", QT_TR_NOOP("Параметры муравьиного алгоритма..."));
    makeAction(m_mmMethodSettings, "MmMethodSettings", QT_TR_NOOP("Параметры методов..."));
    makeAction(m_mmCompare, "MmCompare", QT_TR_NOOP("Сравнить методы..."));
    // Save tour stays off until the pictures report a route, and Stop until the run commands are
    // locked.
    m_mmSaveTour->setEnabled(false);
    makeAction(m_mmStop, "MmStop", QT_TR_NOOP("Остановить"));
    // Esc stops a run. eventFilter covers the case where a menu bar in keyboard mode takes the key
    // first.
    m_mmStop->setShortcut(QKeySequence(Qt::Key_Escape));
    m_mmStop->setEnabled(false);
    m_mmSaveToFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_mmExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// Methods are grouped by their flags. For methods [exact A, heuristic B, metaheuristic C, exact
// D], the task menu holds A, «Эвристики» {B, «Метаэвристики» {C}}, D. Each submenu appears where
// its first member falls and is made only once.
void TMain::createMenus()
{
    QMenuBar* mm = menuBar();
    mm->setObjectName(QStringLiteral("mm"));
    const auto addMenu = [this, mm](const char* name, const char* caption) {
        QMenu* menu = m_texts.bind(mm->addMenu(QString()), &QMenu::setTitle, caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu* tableMenu = addMenu("MmTableKM", QT_TR_NOOP("Таблица расстояний"));
    tableMenu->addAction(m_mmAddTowns);
    tableMenu->addAction(m_mmRandomize);
    QAction* variants = m_texts.bind(
        tableMenu->addAction(QString()), &QAction::setText, QT_TR_NOOP("Варианты заданий..."));
    variants->setObjectName(QStringLiteral("MmVariants"));
    // A modal dialog on the stack, gone when exec returns.
    connect(variants, &QAction::triggered, this, [this] { VariantsDialog(this).exec(); });
    QMenu* taskMenu = addMenu("MmTask", QT_TR_NOOP("Решить задачу"));
    QMenu* heuristicsMenu = nullptr;
    QMenu* metaheuristicsMenu = nullptr;
    const std::span<const MethodDescriptor> methods = SearchMethods::all();
    for (std::size_t k = 0; k < methods.size(); ++k) {
        if (!methods[k].heuristic) {
            taskMenu->addAction(m_methodActions[k]);
            continue;
        }
        if (!heuristicsMenu) {
            heuristicsMenu = m_texts.bind(
                taskMenu->addMenu(QString()), &QMenu::setTitle, QT_TR_NOOP("Эвристики"));
            heuristicsMenu->setObjectName(QStringLiteral("MmHeuristics"));
        }
        if (!methods[k].metaheuristic) {
            heuristicsMenu->addAction(m_methodActions[k]);
            continue;
        }
        if (!metaheuristicsMenu) {
            metaheuristicsMenu = m_texts.bind(
                heuristicsMenu->addMenu(QString()), &QMenu::setTitle, QT_TR_NOOP("Метаэвристики"));
            metaheuristicsMenu->setObjectName(QStringLiteral("MmMetaheuristics"));
        }
        metaheuristicsMenu->addAction(m_methodActions[k]);
    }
    taskMenu->addSeparator();
    taskMenu->addAction(m_mmStop);
    taskMenu->addSeparator();
    taskMenu->addAction(m_mmShowRoute);
    taskMenu->addAction(m_mmShowConvergence);
    taskMenu->addAction(m_mmShowLittleMatrix);
    taskMenu->addAction(m_mmShowBranchTree);
    taskMenu->addAction(m_mmSaveTour);
    taskMenu->addSeparator();
    taskMenu->addAction(m_mmAntSettings);
    taskMenu->addAction(m_mmMethodSettings);
    taskMenu->addSeparator();
    taskMenu->addAction(m_mmCompare);
    // An action on the menu bar itself, not a menu.
    mm->addAction(m_mmViewSolve);
    QMenu* logMenu = addMenu("MmLog", QT_TR_NOOP("Лог"));
    logMenu->addAction(m_mmClear);
    logMenu->addAction(m_mmSaveToFile);
    QAction* saveReport = m_texts.bind(
        logMenu->addAction(QString()), &QAction::setText, QT_TR_NOOP("Сохранить отчёт..."));
    saveReport->setObjectName(QStringLiteral("MmSaveReport"));
    // A builder is passed, not the report text.
    connect(saveReport, &QAction::triggered, this, [this] {
        ReportDocument::askAndSave(
            this, [this] { return ReportDocument::lastRun(m_mmoLog->toPlainText(), *m_pictures); });
    });
    m_mmSaveSolution = m_texts.bind(
        logMenu->addAction(QString()), &QAction::setText, QT_TR_NOOP("Сохранить решение..."));
    m_mmSaveSolution->setObjectName(QStringLiteral("MmSaveSolution"));
    // Enabled only by finishRun and solutionWriting, when the solution is available.
    m_mmSaveSolution->setEnabled(false);
    connect(m_mmSaveSolution, &QAction::triggered, this, [this] { m_solutionSaving.askAndSave(); });
    createLanguageMenu();
    mm->addAction(m_mmExit);
}

// The exclusive group keeps one language checked, and showLanguageChoice at the end marks the
// current one.
void TMain::createLanguageMenu()
{
    // The languages are named each in itself, so their names are never translated.
    QMenu* menu = m_texts.bind(menuBar()->addMenu(QString()), &QMenu::setTitle, QT_TR_NOOP("Язык"));
    menu->setObjectName(QStringLiteral("MmLanguage"));
    auto* choice = new QActionGroup(menu);
    choice->setExclusive(true);
    const auto addLanguage = [&](const char* name, const QString& caption, UiLanguage language) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        choice->addAction(action);
        // `language` is captured by value, so each action keeps its own choice after this lambda's
        // scope ends.
        connect(action, &QAction::triggered, this, [language] { chooseLanguage(language); });
        return action;
    };
    m_mmLanguageRu = addLanguage("MmLanguageRu", QStringLiteral("Русский"), UiLanguage::Russian);
    m_mmLanguageEn = addLanguage("MmLanguageEn", QStringLiteral("English"), UiLanguage::English);
    showLanguageChoice();
}

void TMain::showLanguageChoice()
{
    // Any language other than English checks Russian.
    const bool english = UiLanguages::current() == UiLanguage::English;
    m_mmLanguageEn->setChecked(english);
    m_mmLanguageRu->setChecked(!english);
}

// Texts are renewed before the base class handles the event.
void TMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// Program-wide texts first, then the bound captions, then method captions, which are not bound.
void TMain::retranslate()
{
    ProgramSetup::retranslate();
    m_texts.retranslate();
    const std::span<const MethodDescriptor> methods = SearchMethods::all();
    for (std::size_t k = 0; k < methods.size(); ++k)
        m_methodActions[k]->setText(SearchMethods::menuText(methods[k].method));
    showLanguageChoice();
    // Built after the menus: nothing to say again while the window is still being made.
    if (!m_tableEdits)
        return;
    m_tableEdits->retranslate();
    m_stepCommands->retranslate();
    m_tableFiles->retranslate();
    m_pictures->retranslate();
    retranslateExamplesMenu(m_examplesMenu);
    showTableState();
    // During a run the status is computed afresh; otherwise the kept source is asked again, so a
    // message shown before the switch appears in the new language.
    if (isSolving())
        showRunStatus();
    else if (m_statusSource)
        m_statusText->setText(m_statusSource());
}

// The function is called once now and again on each retranslate.
void TMain::showStatus(std::function<QString()> text)
{
    m_statusSource = std::move(text);
    m_statusText->setText(m_statusSource());
}

// During a run the status and gauge belong to the run, so nothing is cleared.
void TMain::forgetRunStatus()
{
    if (isSolving())
        return;
    m_statusSource = nullptr;
    m_statusText->clear();
    m_g1->setValue(m_g1->minimum());
}

// The grid area's resizes and the menu bar's keys go to eventFilter.
void TMain::createCentralWidget()
{
    // The grid keeps its corner and its own size; the area around it takes the free space. The
    // log, its label and the gauge go to the bottom dock, across the whole window.
    m_gridArea = new QWidget(this);
    m_gridArea->installEventFilter(this);
    menuBar()->installEventFilter(this);
    m_logArea = new QWidget(this);
    auto* layout = new QVBoxLayout(m_logArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_distanceTable = new DistanceTableModel(this);
    m_sg4view = new DistanceGridView(m_gridArea);
    m_sg4view->setObjectName(QStringLiteral("SG4view"));
    m_sg4view->setModel(m_distanceTable);
    m_sg4view->fitColumnsToCells();
    m_sg4view->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    m_sg4view->horizontalHeader()->setMinimumSectionSize(1);
    m_sg4view->horizontalHeader()->setFixedHeight(defaultRowHeight);
    // Clicking a header does not select a row or column.
    m_sg4view->horizontalHeader()->setSectionsClickable(false);
    m_sg4view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_sg4view->verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    m_sg4view->verticalHeader()->setMinimumSectionSize(1);
    // Rows are fixed and columns resizable; a resized column widens the grid through
    // sectionResized.
    m_sg4view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sg4view->verticalHeader()->setFixedWidth(defaultColumnWidth);
    m_sg4view->verticalHeader()->setSectionsClickable(false);
    m_sg4view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // No editing on a click on the selected cell: Qt waits a double click's time before opening
    // the editor, and drops the keys typed meanwhile.
    m_sg4view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    m_sg4view->setShowGrid(true);
    // 50·2+13 = 113 by 20·2+9 = 49 pixels: the size the grid keeps until fitGridToTowns measures
    // the towns.
    m_gridSize = QSize(defaultColumnWidth * 2 + 13, defaultRowHeight * 2 + 9);
    // Under the grid, in the central area, so no picture covers it and it never covers the grid.
    m_startHint = m_texts.bind(new QLabel(m_gridArea), &QLabel::setText, startHintText);
    m_startHint->setObjectName(QStringLiteral("startHint"));
    m_startHint->setWordWrap(true);
    m_startHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeGrid();

    m_lbl = m_texts.bind(new QLabel(m_logArea), &QLabel::setText, QT_TR_NOOP("Лог"));
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFixedHeight(13);
    layout->addWidget(m_lbl);

    m_mmoLog = new QPlainTextEdit(m_logArea);
    m_mmoLog->setObjectName(QStringLiteral("mmo_log"));
    m_mmoLog->setFixedHeight(214);
    m_mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_mmoLog);

    m_g1 = new QProgressBar(m_logArea);
    m_g1->setObjectName(QStringLiteral("g1"));
    // At least 11 pixels. With a font 15 pixels high the gauge is 17.
    m_g1->setFixedHeight(std::max(11, fontMetrics().height() + 2));
    // A start range; showRunProgress sets the range again whenever a run's step total changes.
    m_g1->setRange(0, 100);
    m_g1->setValue(0);
    m_g1->setTextVisible(true);
    m_g1->setAlignment(Qt::AlignCenter);
    // The gauge takes no input, but a disabled look would hide the progress it shows.
    QPalette gaugeColours = m_g1->palette();
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText,
             QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window })
        gaugeColours.setColor(QPalette::Disabled, role, gaugeColours.color(QPalette::Active, role));
    m_g1->setPalette(gaugeColours);
    // Disabled so it takes no focus or clicks; the palette copied above keeps it looking active.
    m_g1->setEnabled(false);
    layout->addWidget(m_g1);

    // Tab goes from the grid straight to the log.
    setTabOrder(m_sg4view, m_mmoLog);
    // Only the grid area is central; the log area is placed in a dock by MainDocks.
    setCentralWidget(m_gridArea);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    m_statusText = new QLabel(statusBar());
    m_statusText->setObjectName(QStringLiteral("statusText"));
    // Stretch 1 lets the status text take the free width; the table state stays at the right as a
    // permanent widget.
    statusBar()->addWidget(m_statusText, 1);
    m_tableState = new QLabel(statusBar());
    m_tableState->setObjectName(QStringLiteral("tableState"));
    statusBar()->addPermanentWidget(m_tableState);
}

void TMain::connectSignals()
{
    connect(m_mmAddTowns, &QAction::triggered, this, &TMain::MmAddTownsClick);
    connect(m_mmRandomize, &QAction::triggered, this, &TMain::MmRandomizeClick);
    // The two items the program always had call their handlers; every other runs its method.
    const std::pair<QLatin1String, void (TMain::*)()> namedHandlers[] = {
        { QLatin1String("MmFill"), &TMain::MmFillClick },
        { QLatin1String("MmMura"), &TMain::MmMuraClick },
    };
    const std::span<const MethodDescriptor> methods = SearchMethods::all();
    for (std::size_t k = 0; k < methods.size(); ++k) {
        const SearchMethod method = methods[k].method;
        QAction* action = m_methodActions[k];
        const auto named = std::find_if(std::begin(namedHandlers), std::end(namedHandlers),
            [action](const auto& handler) { return action->objectName() == handler.first; });
        if (named != std::end(namedHandlers))
            connect(action, &QAction::triggered, this, named->second);
        else
            connect(action, &QAction::triggered, this, [this, method] { solveWith(method); });
    }
    connect(m_mmViewSolve, &QAction::triggered, this, &TMain::MmViewSolveClick);
    connect(m_mmClear, &QAction::triggered, this, &TMain::MmClearClick);
    connect(m_mmSaveToFile, &QAction::triggered, this, &TMain::mmSaveToFileClick);
    connect(m_mmExit, &QAction::triggered, this, &TMain::MmExitClick);
    connect(m_mmStop, &QAction::triggered, this, &TMain::MmStopClick);
    connect(m_mmShowRoute, &QAction::triggered, this, &TMain::MmShowRouteClick);
    connect(m_mmShowConvergence, &QAction::triggered, this, &TMain::MmShowConvergenceClick);
    connect(m_mmShowLittleMatrix, &QAction::triggered, this,
        [this] { m_docks->bringUp(m_docks->reducedMatrix()); });
    connect(m_mmShowBranchTree, &QAction::triggered, this,
        [this] { m_docks->bringUp(m_docks->searchTree()); });
    connect(m_mmSaveTour, &QAction::triggered, this, &TMain::MmSaveTourClick);
    connect(m_mmAntSettings, &QAction::triggered, this, &TMain::MmAntSettingsClick);
    connect(m_mmMethodSettings, &QAction::triggered, this, &TMain::MmMethodSettingsClick);
    connect(m_mmCompare, &QAction::triggered, this, &TMain::MmCompareClick);
    // Save tour follows whether the pictures hold a route.
    connect(m_pictures, &RunPictures::routeChanged, this,
        [this] { m_mmSaveTour->setEnabled(m_pictures->hasRoute()); });
    connect(m_run, &SearchRun::progressed, this, &TMain::showRunProgress);
    connect(m_run, &SearchRun::stepped, m_pictures, &RunPictures::runStepped);
    // After any step the run counts as watched: the status keeps the watched form until running()
    // resets it for the next run.
    connect(m_run, &SearchRun::stepped, this, [this](const RunStep& step) {
        m_runWatched = true;
        m_lastStepNumber = step.number;
        m_lastStepTotal = step.total;
        showRunStatus();
    });
    connect(m_run, &SearchRun::pausedChanged, this, [this] { showRunStatus(); });
    connect(m_run, &SearchRun::finished, this, &TMain::finishRun);
    connect(m_addTowns, &TAddTowns::townsConfirmed, this, &TMain::applyTownNames);
    // Each reset of the model shows or hides the start hint.
    connect(m_distanceTable, &QAbstractItemModel::modelReset, this, &TMain::showStartHint);
    // A widened column widens the grid, so the columns beside it stay in sight.
    connect(m_sg4view->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int, int oldWidth, int newWidth) {
            // Example: a column widened from 50 to 80 adds 30 to the grid's width before it is
            // placed again.
            m_gridSize.rwidth() += newWidth - oldWidth;
            placeGrid();
        });
}

// The base result is returned, so neither event is eaten: the grid is placed again on every
// resize, and the Esc still reaches the menu bar after Stop is triggered.
bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridArea && event->type() == QEvent::Resize)
        placeGrid();
    // A menu closed by Esc leaves the menu bar in keyboard mode, which takes the next Esc for
    // itself: during a run that Esc stops it too, as it would with no menu open.
    if (watched == menuBar() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_mmStop->isEnabled())
        m_mmStop->trigger();
    return QMainWindow::eventFilter(watched, event);
}

// Example: in a 400×300 area the room is 384×284, so a 113×49 grid is shown whole at (8, 8). In a
// 50×30 area the room is raised to 60×40, and the grid is shown at most that large. The hint is at
// least 120 pixels wide and starts 12 pixels below the grid.
void TMain::placeGrid()
{
    // A grid larger than the free area shrinks to it and scrolls.
    const QSize room = m_gridArea->size() - QSize(2 * gridMargin, 2 * gridMargin);
    const QSize shown = m_gridSize.boundedTo(room.expandedTo(QSize(60, 40)));
    m_sg4view->setGeometry(gridMargin, gridMargin, shown.width(), shown.height());
    const int hintWidth = std::max(m_gridArea->width() - 2 * gridMargin, 120);
    m_startHint->setGeometry(gridMargin, m_sg4view->geometry().bottom() + startHintGap, hintWidth,
        m_startHint->heightForWidth(hintWidth));
}

// Shown with no towns or one town; two or more hide it.
void TMain::showStartHint() { m_startHint->setVisible(m_distanceTable->townCount() < 2); }

void TMain::applyTownNames(const QStringList& names)
{
    // Goes through TableEdits like every other table change; the grid and pictures are then
    // fitted.
    m_tableEdits->setTowns(names);
    fitGridToTowns();
}

// Column widths are reset before the header's length is read, so the width reflects the reset
// columns. Example: 5 towns give 6 lines, a height of 20·6+20 = 140, and a width of 50 plus the
// header length plus 20.
void TMain::fitGridToTowns()
{
    const int lines = m_distanceTable->townCount() + 1;
    m_sg4view->resetColumnWidths();
    m_gridSize = QSize(defaultColumnWidth + m_sg4view->horizontalHeader()->length() + 20,
        defaultRowHeight * lines + 20);
    placeGrid();
    // Empty when the table has no coordinates; the pictures then get names only.
    QList<QPointF> coordinates;
    for (const UZadacha::TownPoint& point : m_distanceTable->coordinates())
        coordinates.append(QPointF(point.x, point.y));
    m_pictures->setTowns(m_distanceTable->townNames(), coordinates);
}

void TMain::MmAddTownsClick()
{
    m_addTowns->show();
    m_addTowns->raise();
    m_addTowns->activateWindow();
}

void TMain::MmRandomizeClick()
{
    // Also covers the shortcut-free call path while the action itself is disabled during a run.
    if (isSolving())
        return;
    runGuarded(this, [this] {
        if (!m_tableEdits->mayWriteCells())
            return;
        // Read before the fill, which may change whether fills can be undone; the status warns
        // only when this one cannot.
        const bool undoable = m_tableEdits->canUndoFill();
        if (!m_tableEdits->confirmFill(this))
            return;
        m_tableEdits->fill(m_randomSeed.value_or(UZadacha::ClockSeed()));
        if (!undoable)
            showStatus([] { return tr("Таблица заполнена; это заполнение нельзя отменить."); });
    });
}

void TMain::MmFillClick() { solveWith(SearchMethod::Exhaustive); }

void TMain::MmMuraClick() { solveWith(SearchMethod::AntColony); }

// Methods with options take the stored ones; the seed is the fixed one or none. A failure thrown
// while starting also selects the cell when it is an InvalidCellError.
void TMain::solveWith(SearchMethod method)
{
    runGuarded(
        this,
        [this, method] {
            SearchSettings settings { method, {}, m_randomSeed };
            if (SearchMethods::hasOptions(method))
                settings.options = StoredSettings::loadOptions(method);
            startRun(settings);
        },
        [this](const std::exception& error) { showBadCell(error); });
}

void TMain::MmShowRouteClick() { routeDock()->bringUp(); }

void TMain::MmShowConvergenceClick() { convergenceDock()->bringUp(); }

PictureDock* TMain::routeDock() const { return m_docks->route(); }

PictureDock* TMain::convergenceDock() const { return m_docks->convergence(); }

// A restored place is shown as saved; otherwise the window is maximised.
void TMain::showAsLastClosed()
{
    if (m_placeRestored) {
        show();
        return;
    }
    // Without a window manager nothing maximises a window: it takes the screen's free area
    // itself, and keeps the state for a manager that does.
    if (const QScreen* shownOn = screen())
        setGeometry(shownOn->availableGeometry());
    showMaximized();
}

void TMain::MmSaveTourClick()
{
    runGuarded(this, [this] { m_pictures->saveTour(); });
}

void TMain::MmAntSettingsClick()
{
    // The options are stored only on Accept; Cancel keeps the stored ones.
    AntSettings settings(this);
    settings.setOptions(AntSettings::loadAntOptions());
    if (settings.exec() == QDialog::Accepted)
        AntSettings::saveAntOptions(settings.options());
}

void TMain::MmMethodSettingsClick() { MethodSettings::editStored(this); }

void TMain::MmCompareClick()
{
    // Made once and kept, parented to this window. A window first opened during a run starts with
    // Start disabled.
    if (!m_comparison) {
        m_comparison = new ComparisonWindow(this, *m_distanceTable);
        m_comparison->setStartAllowed(!isSolving());
        connect(m_comparison, &ComparisonWindow::logLines, this, [this](const QStringList& lines) {
            for (const QString& line : lines)
                appendLog(line);
        });
        // A batch holds the table as a run does.
        connect(m_comparison, &ComparisonWindow::runningChanged, this,
            [this](bool running) { setRunCommandsEnabled(!running); });
    }
    // A cell still being edited belongs to the current table the batch reads.
    m_sg4view->commitOpenEditor();
    m_comparison->setCurrentTableFile(m_tableFiles->currentFile());
    m_comparison->show();
    m_comparison->raise();
    m_comparison->activateWindow();
}

void TMain::showBadCell(const std::exception& error)
{
    // Only InvalidCellError names a cell; any other error leaves the selection as it is.
    if (const auto* badCell = dynamic_cast<const UZadacha::InvalidCellError*>(&error))
        m_sg4view->showCell(badCell->from(), badCell->to());
}

void TMain::MmViewSolveClick()
{
    // Not activated, unlike the other windows opened from the menu.
    m_uslovie->show();
    m_uslovie->raise();
}

// During a run the gauge keeps its progress and the flag makes RunSide repeat the report's first
// line; otherwise the gauge empties too.
void TMain::MmClearClick()
{
    m_mmoLog->clear();
    m_pictures->logCleared();
    if (isSolving())
        m_logClearedDuringRun = true;
    else
        m_g1->setValue(m_g1->minimum());
}

void TMain::mmSaveToFileClick()
{
    runGuarded(this, [this] { saveLog(); });
}

// Returns false on a cancelled dialog or a refused replace. Example: "run" becomes "run.txt" and
// asks if that file exists; "run.TXT" is kept as chosen and not asked again.
bool TMain::saveLog()
{
    const QString chosen = FileDialogs::instance().saveFileName(this, tr(logFileFilters));
    if (chosen.isEmpty())
        return false;
    QString path = chosen;
    if (!path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    // The dialog asked about the name it returned; a name the program completed is asked here.
    if (path != chosen && QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::Question, QApplication::applicationDisplayName(),
            tr("Файл \"%1\" уже существует. Заменить его?").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("replaceFileQuestion"));
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return false;
    }
    TextFiles::saveLog(path, m_mmoLog->toPlainText());
    return true;
}

void TMain::MmExitClick() { close(); }

// An empty log with no run closes without asking. Yes and No both stop a run first, so its stopped
// report is logged; Cancel or Esc keeps everything.
bool TMain::mayClose()
{
    if (m_mmoLog->toPlainText().isEmpty() && !isSolving())
        return true;
    QMessageBox question(QMessageBox::Warning, QApplication::applicationDisplayName(),
        tr("Сохранить лог?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("saveLogQuestion"));
    question.setEscapeButton(QMessageBox::Cancel);
    const int answer = question.exec();
    // Either way the window goes, so a run under way ends here, and its stopped report is in
    // the log before the log is saved.
    if ((answer == QMessageBox::Yes || answer == QMessageBox::No) && isSolving())
        m_run->stopAndFinish();
    switch (answer) {
    case QMessageBox::Yes: {
        // A cancelled dialog or a failed save keeps the window, and the log, where they are.
        bool saved = false;
        runGuarded(this, [this, &saved] { saved = saveLog(); });
        return saved;
    }
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TMain::closeEvent(QCloseEvent* event)
{
    // The log question comes before the table question; a refusal of either keeps the window open.
    if (!mayClose() || !m_tableFiles->mayDiscardTable()) {
        event->ignore();
        return;
    }
    // The run works on its own copy of the table; it is stopped, joined, and reports nothing more.
    if (isSolving()) {
        m_run->stopAndWait();
        m_statusTimer->stop();
        setRunCommandsEnabled(true);
    }
    // The solution writer, and below the comparison batch, are joined too, so no worker thread
    // outlives the window.
    m_solutionSaving.stopAndWait();
    m_addTowns->hide();
    m_townMap->hide();
    m_uslovie->hide();
    if (m_comparison) {
        m_comparison->batch()->stopAndWait();
        m_comparison->close();
    }
    // Saved last, after the other windows are hidden.
    m_docks->save();
    event->accept();
}

// Each one only requests a stop; finishRun and the other finish paths restore the commands when
// the work ends.
void TMain::MmStopClick()
{
    m_run->requestStop();
    m_solutionSaving.requestStop();
    if (m_comparison)
        m_comparison->stop();
}

// While a solution is written, the run commands are locked; afterwards Save solution is offered
// only if one is available.
void TMain::solutionWriting(bool writing)
{
    setRunCommandsEnabled(!writing);
    m_mmSaveSolution->setEnabled(!writing && m_solutionSaving.available());
}

// One switch for the table and run commands, with Stop always the opposite. The step commands are
// told only when the commands come back.
void TMain::setRunCommandsEnabled(bool enabled)
{
    for (QAction* action : m_methodActions)
        action->setEnabled(enabled);
    m_mmRandomize->setEnabled(enabled);
    m_addTowns->setConfirmEnabled(enabled);
    m_sg4view->setEditingLocked(!enabled);
    m_mmStop->setEnabled(!enabled);
    if (enabled)
        m_stepCommands->runFinished();
    m_tableFiles->setEnabled(enabled);
    m_tableEdits->setLocked(!enabled);
    m_examplesMenu->setEnabled(enabled);
    m_townMap->setEditingLocked(!enabled);
    if (m_comparison)
        m_comparison->setStartAllowed(enabled);
}

void TMain::appendLog(const QString& line) { m_mmoLog->appendPlainText(line); }

void TMain::startRun(const SearchSettings& settings)
{
    // A second run, or a run during a solution write, is refused silently.
    if (isSolving() || m_solutionSaving.isWriting())
        return;
    // A menu opened with the mouse leaves a cell's editor open; the run must see what it holds.
    m_sg4view->commitOpenEditor();
    if (!m_runSide)
        m_runSide = std::make_unique<RunSide>(*this);
    // Reads the grid for this start only; the run works from what the session takes from it.
    const GridReader reader(*m_distanceTable);
    // A new session replaces the last one each run; RunSide is reused.
    m_session = std::make_unique<RunSession>(settings, *m_runSide);
    const RunTable table { &reader, nullptr, m_distanceTable->townNames(), knownOptimum() };
    // A failed start leaves the step commands and the status timer as they were.
    if (!m_session->start(table, *m_run, m_stepCommands->startsPaused()))
        return;
    m_stepCommands->runStarted();
    m_statusTimer->start();
}

void TMain::showRunProgress(const RunSnapshot& snapshot)
{
    // The gauge's range must fit in int. Example: 5,000,000,000 steps give 5e9 / 2,147,483,647 =
    // 2, plus 1, so 3 steps per unit and a range of 0 to 1,666,666,666. Totals up to INT_MAX keep
    // one step per unit.
    if (snapshot.totalSteps != m_lastSnapshot.totalSteps) {
        constexpr auto intMax = static_cast<quint64>(std::numeric_limits<int>::max());
        m_stepsPerGaugeUnit = snapshot.totalSteps / intMax + 1;
        m_g1->setRange(0, static_cast<int>(snapshot.totalSteps / m_stepsPerGaugeUnit));
    }
    // Clamped to the maximum, so more steps than announced still fill the gauge without overflow.
    const int value = static_cast<int>(std::min<quint64>(
        snapshot.stepsDone / m_stepsPerGaugeUnit, static_cast<quint64>(m_g1->maximum())));
    if (value != m_g1->value())
        m_g1->setValue(value);
    m_lastSnapshot.stepsDone = snapshot.stepsDone;
    m_lastSnapshot.totalSteps = snapshot.totalSteps;
    // A snapshot without a best length keeps the last one known.
    if (snapshot.bestLength)
        m_lastSnapshot.bestLength = snapshot.bestLength;
    keepWatchedCounts(snapshot);
    showRunStatus();
    m_pictures->runProgressed(snapshot);
}

// Counts keep their maximum, so a later snapshot with smaller counts does not lower them; the best
// length and bound change only when a snapshot carries them.
void TMain::keepWatchedCounts(const RunSnapshot& snapshot)
{
    RunSnapshot& kept = m_watchedSnapshot;
    if (snapshot.bestLength)
        kept.bestLength = snapshot.bestLength;
    if (snapshot.lowerBound)
        kept.lowerBound = snapshot.lowerBound;
    kept.nodes = std::max(kept.nodes, snapshot.nodes);
    kept.lpRounds = std::max(kept.lpRounds, snapshot.lpRounds);
    kept.cuts = std::max(kept.cuts, snapshot.cuts);
}

// Called by the timer each second, and on each progress, step and pause change; after a run it
// does nothing, so a late tick keeps the final status.
void TMain::showRunStatus()
{
    if (!isSolving())
        return;
    // The user's pace, not the machine's: a speed or a time left would mislead.
    if (m_runWatched || m_run->isPaused()) {
        // A paused or stepped run shows the watched counts and step position only.
        m_statusText->setText(RunStatus::watched(
            m_run->settings().method, m_watchedSnapshot, m_lastStepNumber, m_lastStepTotal));
        return;
    }
    m_statusText->setText(
        RunSession::runningStatus(m_run->settings(), m_lastSnapshot, m_run->elapsedMilliseconds()));
}

void TMain::finishRun(const SearchRun::Outcome& outcome)
{
    // The timer stops first, so no tick overwrites the final status the session writes below.
    m_statusTimer->stop();
    setRunCommandsEnabled(true);
    // Offered only when the run ended without error and a solution is available.
    m_mmSaveSolution->setEnabled(!outcome.error && m_solutionSaving.available());
    runGuarded(this, [this, &outcome] {
        if (m_session)
            m_session->finish(outcome, m_lastSnapshot);
    });
}
