/*
 * The main window holds the distance grid, the log and a progress gauge. Its menus edit the table,
 * run the exhaustive or ant-colony search, and clear or save the log. A search runs on the GUI
 * thread inside writeRunReport while GaugeProgress pumps events. So m_solving blocks a second
 * start, the solve commands stay off until the run returns, and closing the window sets
 * m_stopRequested for the solver to read. The town list window feeds applyTownNames, which
 * reshapes the table and resizes the grid.
 */
#include "UMain.h"

#include "AntSettings.h"
#include "CommandGuard.h"
#include "DistanceGridView.h"
#include "DistanceTableModel.h"
#include "FileDialogs.h"
#include "RunReport.h"
#include "SolverAdapters.h"
#include "TextFiles.h"
#include "UAddTowns.h"
#include "UUslovie.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace {
constexpr int defaultColumnWidth = 50;
constexpr int defaultRowHeight = 20;
// The gap in pixels between the grid and each edge of its area.
constexpr int gridMargin = 8;
const QString textFileFilter = QStringLiteral("Текстовый файл (*.txt)");
} // namespace

TMain::TMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Главная программа"));
    setGeometry(241, 97, 945, 467);
    setWindowIcon(QIcon(QStringLiteral(":/icons/kommivoyazher.svg")));
    createActions();
    createMenus();
    createCentralWidget();

    // Both windows must exist before connectSignals, which connects to m_addTowns, and before the
    // solve commands, which switch m_addTowns' confirm button.
    m_addTowns = new TAddTowns(this);
    m_uslovie = new TUslovie(this);
    connectSignals();
}

TMain::~TMain() = default;

void TMain::createActions()
{
    // Each action gets an object name, so it can be found by name later.
    const auto makeAction = [this](QAction*& action, const char* name, const QString& caption) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
    };
    makeAction(m_mmAddTowns, "MmAddTowns", QStringLiteral("Список городов..."));
    makeAction(m_mmRandomize, "MmRandomize", QStringLiteral("Заполнить случайными расстояниями"));
    makeAction(m_mmFill, "MmFill", QStringLiteral("Полный перебор"));
    makeAction(m_mmMura, "MmMura", QStringLiteral("Муравьиный алгоритм"));
    makeAction(m_mmViewSolve, "MmViewSolve", QStringLiteral("Условие задачи"));
    makeAction(m_mmClear, "MmClear", QStringLiteral("Очистить"));
    makeAction(m_mmSaveToFile, "mmSaveToFile", QStringLiteral("Сохранить в файл"));
    makeAction(m_mmExit, "MmExit", QStringLiteral("Выход"));
    m_mmFill->setShortcut(QKeySequence(Qt::Key_F5));
    m_mmMura->setShortcut(QKeySequence(Qt::Key_F6));
    m_mmSaveToFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_mmExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TMain::createMenus()
{
    QMenuBar* mm = menuBar();
    mm->setObjectName(QStringLiteral("mm"));
    const auto addMenu = [mm](const char* name, const QString& caption) {
        QMenu* menu = mm->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu* tableMenu = addMenu("MmTableKM", QStringLiteral("Таблица расстояний"));
    tableMenu->addAction(m_mmAddTowns);
    tableMenu->addAction(m_mmRandomize);
    QMenu* taskMenu = addMenu("MmTask", QStringLiteral("Решить задачу"));
    taskMenu->addAction(m_mmFill);
    taskMenu->addAction(m_mmMura);
    mm->addAction(m_mmViewSolve);
    QMenu* logMenu = addMenu("MmLog", QStringLiteral("Лог"));
    logMenu->addAction(m_mmClear);
    logMenu->addAction(m_mmSaveToFile);
    mm->addAction(m_mmExit);
}

void TMain::createCentralWidget()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The grid keeps its corner and its own size; the area around it takes the free space.
    m_gridArea = new QWidget(central);
    // The filter lets a resize of the area reposition the grid through placeGrid.
    m_gridArea->installEventFilter(this);
    layout->addWidget(m_gridArea, 1);

    m_distanceTable = new DistanceTableModel(this);
    m_sg4view = new DistanceGridView(m_gridArea);
    m_sg4view->setObjectName(QStringLiteral("SG4view"));
    m_sg4view->setModel(m_distanceTable);
    m_sg4view->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    // A minimum section size of 1 lets columns and rows shrink to a single pixel.
    m_sg4view->horizontalHeader()->setMinimumSectionSize(1);
    m_sg4view->horizontalHeader()->setFixedHeight(defaultRowHeight);
    m_sg4view->horizontalHeader()->setSectionsClickable(false);
    m_sg4view->verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    m_sg4view->verticalHeader()->setMinimumSectionSize(1);
    m_sg4view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sg4view->verticalHeader()->setFixedWidth(defaultColumnWidth);
    m_sg4view->verticalHeader()->setSectionsClickable(false);
    // One rectangular block at a time, the shape the grid view copies and pastes as tab-separated
    // text.
    m_sg4view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_sg4view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_sg4view->setShowGrid(true);
    // Before any towns are set the grid is 113 x 49 pixels.
    m_gridSize = QSize(defaultColumnWidth * 2 + 13, defaultRowHeight * 2 + 9);
    placeGrid();

    m_lbl = new QLabel(QStringLiteral("Лог"), central);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFixedHeight(13);
    layout->addWidget(m_lbl);

    m_mmoLog = new QPlainTextEdit(central);
    m_mmoLog->setObjectName(QStringLiteral("mmo_log"));
    m_mmoLog->setFixedHeight(214);
    m_mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_mmoLog);

    m_g1 = new QProgressBar(central);
    m_g1->setObjectName(QStringLiteral("g1"));
    // The gauge is as tall as a line of text plus 2, but never under 11 pixels.
    m_g1->setFixedHeight(std::max(11, fontMetrics().height() + 2));
    m_g1->setRange(0, 100);
    m_g1->setValue(0);
    m_g1->setTextVisible(true);
    m_g1->setAlignment(Qt::AlignCenter);
    // The gauge takes no input, but a disabled look would hide the progress it shows.
    QPalette gaugeColours = m_g1->palette();
    // Each listed role's Disabled colour is set to its Active colour, so setEnabled(false) below
    // changes nothing on screen.
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText,
             QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window })
        gaugeColours.setColor(QPalette::Disabled, role, gaugeColours.color(QPalette::Active, role));
    m_g1->setPalette(gaugeColours);
    m_g1->setEnabled(false);
    layout->addWidget(m_g1);

    setTabOrder(m_sg4view, m_mmoLog);
    setCentralWidget(central);
}

void TMain::connectSignals()
{
    connect(m_mmAddTowns, &QAction::triggered, this, &TMain::MmAddTownsClick);
    connect(m_mmRandomize, &QAction::triggered, this, &TMain::MmRandomizeClick);
    connect(m_mmFill, &QAction::triggered, this, &TMain::MmFillClick);
    connect(m_mmMura, &QAction::triggered, this, &TMain::MmMuraClick);
    connect(m_mmViewSolve, &QAction::triggered, this, &TMain::MmViewSolveClick);
    connect(m_mmClear, &QAction::triggered, this, &TMain::MmClearClick);
    connect(m_mmSaveToFile, &QAction::triggered, this, &TMain::mmSaveToFileClick);
    connect(m_mmExit, &QAction::triggered, this, &TMain::MmExitClick);
    connect(m_addTowns, &TAddTowns::townsConfirmed, this, &TMain::applyTownNames);
}

bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on to the base class, so the area handles its resize as usual.
    if (watched == m_gridArea && event->type() == QEvent::Resize)
        placeGrid();
    return QMainWindow::eventFilter(watched, event);
}

void TMain::placeGrid()
{
    // A grid larger than the free area shrinks to it and scrolls.
    const QSize room = m_gridArea->size() - QSize(2 * gridMargin, 2 * gridMargin);
    // For a 100 x 60 area the room is 84 x 44, and a 113 x 49 grid shows at 84 x 44. For a 50 x 30
    // area the room is raised to 60 x 40. So the grid is never smaller than 60 x 40 unless its own
    // size is.
    const QSize shown = m_gridSize.boundedTo(room.expandedTo(QSize(60, 40)));
    m_sg4view->setGeometry(gridMargin, gridMargin, shown.width(), shown.height());
}

void TMain::applyTownNames(const QStringList& names)
{
    m_distanceTable->setTowns(names);
    // One extra line holds the header row and column. Three towns give 4 lines and a grid of 220 x
    // 100.
    const int lines = static_cast<int>(names.size()) + 1;
    m_gridSize = QSize(defaultColumnWidth * lines + 20, defaultRowHeight * lines + 20);
    placeGrid();
}

void TMain::MmAddTownsClick()
{
    m_addTowns->show();
    m_addTowns->raise();
    m_addTowns->activateWindow();
}

void TMain::MmRandomizeClick()
{
    runGuarded(this, [this] {
        // A fixed m_randomSeed makes the fill repeatable; otherwise the clock gives the seed.
        const std::uint64_t seed = m_randomSeed.value_or(UZadacha::ClockSeed());
        // The new distances cover the towns the table has now.
        m_distanceTable->setDistances(
            UZadacha::RandomDistanceTable(m_distanceTable->townCount(), seed));
    });
}

void TMain::MmFillClick()
{
    runGuarded(
        this, [this] { writeRunReport(RunReport::exhaustiveTitle(), Solver::Exhaustive); });
}

void TMain::MmMuraClick()
{
    runGuarded(this,
        [this] {
            // The title uses the options as loaded here; writeRunReport loads them again for the
            // solver.
            writeRunReport(RunReport::antColonyTitle(AntSettings::loadAntOptions()),
                Solver::AntColony);
        });
}

void TMain::MmViewSolveClick()
{
    m_uslovie->show();
    m_uslovie->raise();
}

void TMain::MmClearClick()
{
    m_mmoLog->clear();
    // The gauge goes back to empty together with the log.
    m_g1->setValue(m_g1->minimum());
}

void TMain::mmSaveToFileClick()
{
    runGuarded(this, [this] { saveLog(); });
}

void TMain::saveLog()
{
    QString path = FileDialogs::instance().saveFileName(this, textFileFilter);
    if (path.isEmpty())
        return;
    // The check ignores case: "log.TXT" is kept as it is, and "log" becomes "log.txt".
    if (!path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    TextFiles::saveLog(path, m_mmoLog->toPlainText());
}

void TMain::MmExitClick()
{
    runGuarded(this, [this] {
        // An empty log closes the window without asking.
        if (m_mmoLog->toPlainText().isEmpty()) {
            close();
            return;
        }
        QMessageBox question(QMessageBox::Warning, QApplication::applicationDisplayName(),
            QStringLiteral("Сохранить лог?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("saveLogQuestion"));
        // Escape counts as Cancel, which falls to the default branch and leaves the window open.
        question.setEscapeButton(QMessageBox::Cancel);
        switch (question.exec()) {
        case QMessageBox::Yes:
            saveLog(); // a failed save throws, and the window stays open
            close();
            break;
        case QMessageBox::No:
            close();
            break;
        default:
            break;
        }
    });
}

void TMain::closeEvent(QCloseEvent* event)
{
    // A running search is still on the stack: ask it to stop, and the program ends when it has.
    if (m_solving)
        m_stopRequested = true;
    // The town and task-condition windows are hidden, so none stays on screen after the main
    // window closes.
    m_addTowns->hide();
    m_uslovie->hide();
    event->accept();
}

void TMain::setSolveCommandsEnabled(bool enabled)
{
    m_mmFill->setEnabled(enabled);
    m_mmMura->setEnabled(enabled);
    // Confirming towns is switched off as well, so the table cannot be reshaped during a search.
    m_addTowns->setConfirmEnabled(enabled);
}

void TMain::appendLog(const QString& line) { m_mmoLog->appendPlainText(line); }

bool TMain::confirmLongSearch(Solver solver)
{
    const int townCount = m_distanceTable->townCount();
    QString question;
    // Below the thresholds no question is asked and the run goes ahead.
    if (solver == Solver::Exhaustive && townCount >= townsToAskBeforeExhaustive) {
        question
            = QStringLiteral("Полный перебор для %1 городов проверит %2 маршрутов и займёт "
                             "очень много времени (часы и больше). Начать?")
                  .arg(townCount)
                  .arg(QLocale().toString(static_cast<qulonglong>(UZadacha::TourCount(townCount))));
    } else if (solver == Solver::AntColony && townCount >= townsToAskBeforeAntColony) {
        // QString::arg replaces every %1, so the town count appears twice. For 50 towns the
        // message names 5000 iterations of 50 ants.
        question = QStringLiteral("Муравьиный алгоритм для %1 городов выполнит %2 итераций по %1 "
                                  "муравьёв и займёт очень много времени. Начать?")
                       .arg(townCount)
                       .arg(QLocale().toString(100 * townCount));
    } else {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
        QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("longSearchQuestion"));
    // No is the default, so pressing Enter declines the long search.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TMain::writeRunReport(const QString& title, Solver solver)
{
    // Events pumped during a search can deliver another F5 or F6; this makes it a no-op.
    if (m_solving)
        return;
    // A menu opened with the mouse leaves a cell's editor open; the run must see what it holds.
    m_sg4view->commitOpenEditor();
    const int townCount = m_distanceTable->townCount();
    // Fewer than two towns throws, and runGuarded reports the error before anything is logged.
    if (townCount < 2)
        throw UZadacha::TooFewTownsError(townCount);
    // A declined run writes nothing to the log and leaves the gauge as it was.
    if (!confirmLongSearch(solver))
        return;

    // m_solving returns to false on every exit, including a throw from a solver.
    const QScopedValueRollback<bool> solving(m_solving, true);
    // A stop left over from an earlier run must not end this one.
    m_stopRequested = false;
    setSolveCommandsEnabled(false);
    // Guards are destroyed in reverse order, so the commands come back on before m_solving is
    // reset.
    const auto enableAgain = qScopeGuard([this] { setSolveCommandsEnabled(true); });

    m_g1->setValue(m_g1->minimum());
    QElapsedTimer runningTime;
    runningTime.start();
    appendLog(RunReport::firstLine(QTime::currentTime(), title));

    // The window is the parent of the notice about empty cells.
    const GridReader grid(*m_distanceTable, this);
    UZadacha::SearchResult result;
    if (solver == Solver::Exhaustive) {
        // Paced pumping waits about 50 ms before its first pump, so this shows the first log line
        // and the disabled menus at once.
        QCoreApplication::processEvents();
        GaugeProgress progress(*m_g1, GaugeProgress::EventPumping::Paced, m_stopRequested);
        result = UZadacha::SolveExhaustive(grid, progress);
    } else {
        GaugeProgress progress(*m_g1, GaugeProgress::EventPumping::EveryReport, m_stopRequested);
        UZadacha::AntColonyOptions options = AntSettings::loadAntOptions();
        // A fixed seed overrides whatever seed the loaded options hold.
        if (m_randomSeed)
            options.seed = m_randomSeed;
        result = UZadacha::SolveAntColony(grid, progress, options);
    }
    // A stopped run keeps its first log line but adds no result lines.
    if (result.stopped)
        return;

    // The result lines get the town names and the elapsed milliseconds.
    for (const QString& line : RunReport::resultLines(result, m_distanceTable->townNames(),
             QTime::currentTime(), runningTime.elapsed()))
        appendLog(line);
}
