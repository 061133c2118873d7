/*
 * Lets the user pick search methods, table sources and run limits, runs a comparison batch through
 * ComparisonRun, and shows its summarized rows in a sortable table and two charts. The constructor
 * builds the widgets, wires the signals, restores the saved choices from QSettings and shows empty
 * results, in that order. Row k of the method list always matches m_methodSettings[k], and every
 * insert or erase touches both at the same index. start builds a Plan with makePlan, saves the
 * choices and hands the plan to the batch; each recorded run is appended to m_runs, and a
 * single-shot timer groups the re-summarizing into m_rows, with a final refresh when the batch
 * finishes. Results can also be read back from a CSV, which replaces the plan and the runs, and
 * the rows, the runs, a report or a chart picture can be saved.
 */
#include "ComparisonWindow.h"

#include "app/comparison/ComparisonResultsFile.h"
#include "app/comparison/ComparisonRun.h"
#include "app/comparison/ComparisonText.h"
#include "app/files/StoredSettings.h"
#include "app/files/TableFiles.h"
#include "app/files/TextFiles.h"
#include "app/texts/NumberText.h"
#include "app/texts/UiLanguage.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MethodSettings.h"
#include "gui/dialogs/ReportDocument.h"
#include "gui/pictures/PictureFiles.h"
#include "gui/table/DistanceTableModel.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every key written by saveChoices and read by loadChoices sits under this group, including each
// entry's option subgroup from optionsGroup, so removing the group clears the entries' options as
// well.
const QString settingsGroup = QStringLiteral("comparison");
// These are only marked for translation here and are translated with tr where they are used;
// saveResults tells the two CSV kinds apart by comparing the chosen filter with tr(runsFilter), so
// the two texts must stay different.
const char* const rowsFilter = QT_TRANSLATE_NOOP("ComparisonWindow", "Строки таблицы, CSV (*.csv)");
const char* const runsFilter = QT_TRANSLATE_NOOP("ComparisonWindow", "Все прогоны, CSV (*.csv)");
const char* const openRunsFilter
    = QT_TRANSLATE_NOOP("ComparisonWindow", "Прогоны сравнения, CSV (*.csv);;Все файлы (*)");
// Used by saveChart together with pictureFormats; both list PNG before SVG.
const QString pictureFilters = QStringLiteral("PNG (*.png);;SVG (*.svg)");
constexpr std::initializer_list<PictureFiles::Format> pictureFormats
    = { PictureFiles::Format::Png, PictureFiles::Format::Svg };
// Each result cell stores its sort key under this role, and the model sorts by it, so numbers
// compare as numbers rather than as text.
constexpr int sortRole = Qt::UserRole;
// Upper bound of both town-count spin boxes for random tables.
constexpr int largestRandomTable = 1000;

// Entry k's options, under the method's command-line name: "comparison/ant3".
QString optionsGroup(SearchMethod method, std::size_t entry)
{
    // The index is the entry's position in the whole method list, not its position among entries
    // of the same method, so it matches the position of its name in the saved "methods" list.
    return settingsGroup + u'/' + SearchMethods::commandLineName(method) + QString::number(entry);
}

// The range is set before the value because a QSpinBox starts out limited to 0..99, which would
// clamp defaults such as a large distance bound.
QSpinBox* spinBox(QWidget* parent, const char* name, int from, int to, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

// Only the object name is set here; callers give the button its text through m_texts.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* result = new QPushButton(parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

} // namespace

// The batch, the timer and the chart views all take the window as their parent.
ComparisonWindow::ComparisonWindow(QWidget* parent, const DistanceTableModel& table)
    : QWidget(parent, Qt::Window)
    , m_table(table)
    , m_batch(new ComparisonRun(this))
    , m_charts(this)
    , m_refresh(new QTimer(this))
{
    // Single shot: recordRun starts the timer only when it is idle, so a burst of runs causes at
    // most one refresh every 200 ms.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(200);
    connect(m_refresh, &QTimer::timeout, this, &ComparisonWindow::refreshResults);
    setObjectName(QStringLiteral("Comparison"));
    m_texts.bind(this, &ComparisonWindow::setWindowTitle, QT_TR_NOOP("Сравнение методов"));
    resize(1270, 770);
    // createControls must come before connectSignals and loadChoices, which use the widget
    // pointers it sets; showResults needs the model and the charts; updateButtons comes last
    // because it reads the list and the batch state.
    createControls();
    connectSignals();
    loadChoices();
    showResults();
    updateButtons();
    // Space starts the batch the window was opened for.
    m_start->setFocus();
}

ComparisonWindow::~ComparisonWindow() = default;

// Builds the method list and its buttons; m_methods stays empty here and is filled by loadChoices
// through addMethod.
QGroupBox* ComparisonWindow::createMethodsBox()
{
    auto* methodsBox
        = m_texts.bind(new QGroupBox(this), &QGroupBox::setTitle, QT_TR_NOOP("Методы"));
    auto* methodsLayout = new QVBoxLayout(methodsBox);
    m_methods = new QListWidget(methodsBox);
    m_methods->setObjectName(QStringLiteral("cmpMethods"));
    m_methods->setMinimumHeight(90);
    methodsLayout->addWidget(m_methods);
    auto* methodButtons = new QHBoxLayout;
    m_addAnt = m_texts.text(button(methodsBox, "cmpAddAnt"), QT_TR_NOOP("Добавить..."));
    m_texts.toolTip(m_addAnt, QT_TR_NOOP("Ещё один муравьиный алгоритм, со своими параметрами"));
    m_antSettings = m_texts.text(button(methodsBox, "cmpAntSettings"), QT_TR_NOOP("Параметры..."));
    m_removeMethod = m_texts.text(button(methodsBox, "cmpRemoveMethod"), QT_TR_NOOP("Убрать"));
    for (QPushButton* each : { m_addAnt, m_antSettings, m_removeMethod })
        methodButtons->addWidget(each);
    methodsLayout->addLayout(methodButtons);
    return methodsBox;
}

// Builds the controls for where the tables come from: the current table plus files, or random
// tables, with updateButtons enabling one group or the other.
QGroupBox* ComparisonWindow::createTablesBox()
{
    auto* tablesBox
        = m_texts.bind(new QGroupBox(this), &QGroupBox::setTitle, QT_TR_NOOP("Таблицы"));
    auto* tablesLayout = new QVBoxLayout(tablesBox);
    m_currentTable = m_texts.text(new QCheckBox(tablesBox), QT_TR_NOOP("Текущая таблица"));
    m_currentTable->setObjectName(QStringLiteral("cmpCurrentTable"));
    m_currentTable->setChecked(true);
    tablesLayout->addWidget(m_currentTable);
    m_files = new QListWidget(tablesBox);
    m_files->setObjectName(QStringLiteral("cmpFiles"));
    m_files->setMaximumHeight(70);
    tablesLayout->addWidget(m_files);
    auto* fileButtons = new QHBoxLayout;
    m_addFile = m_texts.text(button(tablesBox, "cmpAddFile"), QT_TR_NOOP("Добавить файл..."));
    m_removeFile = m_texts.text(button(tablesBox, "cmpRemoveFile"), QT_TR_NOOP("Убрать файл"));
    fileButtons->addWidget(m_addFile);
    fileButtons->addWidget(m_removeFile);
    tablesLayout->addLayout(fileButtons);
    m_random = m_texts.text(new QCheckBox(tablesBox), QT_TR_NOOP("Случайные таблицы вместо этих"));
    m_random->setObjectName(QStringLiteral("cmpRandom"));
    tablesLayout->addWidget(m_random);
    auto* randomForm = new QFormLayout;
    // The two size boxes are not kept in order here; makePlan takes their min and max, so "from 10
    // to 5" gives tables of 5 to 10 towns.
    m_sizeFrom = spinBox(tablesBox, "cmpSizeFrom", 2, largestRandomTable, 5);
    m_sizeTo = spinBox(tablesBox, "cmpSizeTo", 2, largestRandomTable, 10);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(m_sizeFrom);
    sizes->addWidget(m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("до")));
    sizes->addWidget(m_sizeTo);
    randomForm->addRow(m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("Городов от")), sizes);
    m_tablesPerSize = spinBox(tablesBox, "cmpTablesPerSize", 1, 1000, 1);
    randomForm->addRow(
        m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("Таблиц каждого размера")), m_tablesPerSize);
    m_symmetric = m_texts.text(new QCheckBox(tablesBox), QT_TR_NOOP("Симметричные"));
    m_symmetric->setObjectName(QStringLiteral("cmpSymmetric"));
    randomForm->addRow(QString(), m_symmetric);
    // Distance bounds default to the solver's random-table range and go into the plan as entered,
    // without being reordered.
    m_distanceFrom = spinBox(tablesBox, "cmpDistanceFrom", 0, 1000000, UZadacha::randomDistanceMin);
    m_distanceTo = spinBox(tablesBox, "cmpDistanceTo", 0, 1000000, UZadacha::randomDistanceMax);
    auto* distances = new QHBoxLayout;
    distances->addWidget(m_distanceFrom);
    distances->addWidget(m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("до")));
    distances->addWidget(m_distanceTo);
    randomForm->addRow(m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("Расстояния от")), distances);
    // The seed is kept non-negative so that makePlan's cast to an unsigned 64-bit value keeps the
    // number unchanged.
    m_seed = spinBox(tablesBox, "cmpSeed", 0, std::numeric_limits<int>::max(), 1);
    randomForm->addRow(m_texts.text(new QLabel(tablesBox), QT_TR_NOOP("Начальное число")), m_seed);
    tablesLayout->addLayout(randomForm);
    return tablesBox;
}

// Builds the repeat count and the per-run time limit, both copied into the plan by makePlan.
QGroupBox* ComparisonWindow::createRunsBox()
{
    auto* runsBox = m_texts.bind(new QGroupBox(this), &QGroupBox::setTitle, QT_TR_NOOP("Прогоны"));
    auto* runsForm = new QFormLayout(runsBox);
    m_repeats = spinBox(runsBox, "cmpRepeats", 1, 1000, 3);
    m_texts.toolTip(m_repeats,
        QT_TR_NOOP(
            "Для методов, использующих случай: семена 1 … r. Точные и детерминированные методы "
            "идут один раз."));
    runsForm->addRow(m_texts.text(new QLabel(runsBox), QT_TR_NOOP("Повторов")), m_repeats);
    m_timeLimit = new QDoubleSpinBox(runsBox);
    m_timeLimit->setObjectName(QStringLiteral("cmpTimeLimit"));
    m_timeLimit->setDecimals(2);
    // From 0.01 s up to 86400 s (one day), with two decimals.
    m_timeLimit->setRange(0.01, 86400);
    m_timeLimit->setValue(10);
    // The callback runs again on each language change, so the number locale and the seconds suffix
    // change together.
    m_texts.keep(QT_TR_NOOP(" с"), [this](const QString& seconds) {
        // Its number is written as the language writes numbers.
        m_timeLimit->setLocale(UiLanguages::numberLocale());
        m_timeLimit->setSuffix(seconds);
    });
    runsForm->addRow(
        m_texts.text(new QLabel(runsBox), QT_TR_NOOP("Предел времени прогона")), m_timeLimit);
    return runsBox;
}

// Builds three tabs: results (the sortable table, its footnote and the action buttons) at index 0,
// then the time chart and the gap chart, each made by chartPage.
QTabWidget* ComparisonWindow::createResultTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cmpTabs"));
    auto* resultsPage = new QWidget(tabs);
    auto* resultsLayout = new QVBoxLayout(resultsPage);
    m_results = new QTableView(resultsPage);
    m_results->setObjectName(QStringLiteral("cmpResults"));
    // The model's parent is the window, not the view.
    m_resultsModel = new QStandardItemModel(this);
    m_resultsModel->setSortRole(sortRole);
    m_results->setModel(m_resultsModel);
    m_results->setSortingEnabled(true);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->verticalHeader()->hide();
    // Each row is one font line high plus 6 pixels.
    m_results->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_results->horizontalHeader()->setStretchLastSection(true);
    resultsLayout->addWidget(m_results);
    auto* footnote = new QLabel(resultsPage);
    // %1 is replaced by the mark that ComparisonText puts on gaps measured from the best length
    // found; the text is filled in again on every language change.
    m_texts.keep(QT_TR_NOOP("%1 — отклонение от лучшей найденной длины: ни "
                            "один точный метод не решил эту таблицу до конца"),
        [footnote](const QString& text) {
            footnote->setText(text.arg(QChar(ComparisonText::bestFoundMark)));
        });
    footnote->setWordWrap(true);
    resultsLayout->addWidget(footnote);
    auto* resultButtons = new QHBoxLayout;
    m_copy = m_texts.text(button(resultsPage, "cmpCopy"), QT_TR_NOOP("Копировать"));
    m_save = m_texts.text(button(resultsPage, "cmpSave"), QT_TR_NOOP("Сохранить..."));
    resultButtons->addWidget(m_copy);
    resultButtons->addWidget(m_save);
    QPushButton* report
        = m_texts.text(button(resultsPage, "cmpReport"), QT_TR_NOOP("Сохранить отчёт..."));
    // The inner lambda builds the report from whatever m_plan, m_rows and charts hold when it is
    // called.
    connect(report, &QPushButton::clicked, this, [this] {
        ReportDocument::askAndSave(
            this, [this] { return ReportDocument::comparison(m_plan, m_rows, m_charts); });
    });
    resultButtons->addWidget(report);
    m_openResults
        = m_texts.text(button(resultsPage, "cmpOpenResults"), QT_TR_NOOP("Открыть результаты..."));
    resultButtons->addWidget(m_openResults);
    resultButtons->addStretch(1);
    resultsLayout->addLayout(resultButtons);
    // Registers the tab's index with m_texts so the title is set again on retranslate; the index
    // is captured by value from addTab.
    const auto tabTitle = [this, tabs](int tab, const char* title) {
        m_texts.keep(title, [tabs, tab](const QString& text) { tabs->setTabText(tab, text); });
    };
    tabTitle(tabs->addTab(resultsPage, QString()), QT_TR_NOOP("Результаты"));

    // Moves the chart's view onto a new page, adds a save button under it, and returns that button
    // so connectSignals can wire it.
    const auto chartPage
        = [this, tabs, tabTitle](QChartView* view, const char* saveName, const char* title) {
              auto* page = new QWidget(tabs);
              auto* layout = new QVBoxLayout(page);
              view->setParent(page);
              layout->addWidget(view, 1);
              QPushButton* save
                  = m_texts.text(button(page, saveName), QT_TR_NOOP("Сохранить рисунок..."));
              auto* buttons = new QHBoxLayout;
              buttons->addWidget(save);
              buttons->addStretch(1);
              layout->addLayout(buttons);
              tabTitle(tabs->addTab(page, QString()), title);
              return save;
          };
    // The time chart is tab 1 and the gap chart tab 2.
    m_saveTimeChart = chartPage(m_charts.timeView(), "cmpSaveTimeChart", QT_TR_NOOP("Время"));
    m_saveGapChart = chartPage(m_charts.gapView(), "cmpSaveGapChart", QT_TR_NOOP("Отклонение"));
    return tabs;
}

// Places the three input boxes and Start/Stop in a left column capped at 320 pixels, and the
// progress bar, the current-run label and the tabs in a stretching right column.
void ComparisonWindow::createControls()
{
    QGroupBox* methodsBox = createMethodsBox();
    QGroupBox* tablesBox = createTablesBox();
    QGroupBox* runsBox = createRunsBox();
    m_start = m_texts.text(button(this, "cmpStart"), QT_TR_NOOP("Начать"));
    m_stop = m_texts.text(button(this, "cmpStop"), QT_TR_NOOP("Остановить"));
    auto* startStop = new QHBoxLayout;
    startStop->addWidget(m_start);
    startStop->addWidget(m_stop);

    auto* left = new QVBoxLayout;
    left->addWidget(methodsBox, 1);
    left->addWidget(tablesBox);
    left->addWidget(runsBox);
    left->addLayout(startStop);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("cmpProgress"));
    // Range 0..1 at 0 until start sets the range to the plan's run count.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_currentRun = new QLabel(this);
    m_currentRun->setObjectName(QStringLiteral("cmpCurrentRun"));

    QTabWidget* tabs = createResultTabs();

    auto* right = new QVBoxLayout;
    right->addWidget(m_progress);
    right->addWidget(m_currentRun);
    right->addWidget(tabs, 1);

    auto* controls = new QWidget(this);
    controls->setLayout(left);
    controls->setMaximumWidth(320);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(controls);
    layout->addLayout(right, 1);
}

// Must run after createControls, since it connects the pointers that sets; the batch's three
// signals drive progress, recording and the end of a batch.
void ComparisonWindow::connectSignals()
{
    connect(m_start, &QPushButton::clicked, this, &ComparisonWindow::start);
    connect(m_stop, &QPushButton::clicked, this, &ComparisonWindow::stop);
    connect(m_addAnt, &QPushButton::clicked, this, &ComparisonWindow::addAntColony);
    connect(m_antSettings, &QPushButton::clicked, this, &ComparisonWindow::editMethodOptions);
    connect(m_removeMethod, &QPushButton::clicked, this, &ComparisonWindow::removeMethod);
    connect(m_methods, &QListWidget::currentRowChanged, this, &ComparisonWindow::updateButtons);
    connect(m_addFile, &QPushButton::clicked, this, &ComparisonWindow::askForTableFile);
    connect(m_removeFile, &QPushButton::clicked, this, [this] {
        // takeItem returns null for row -1, and deleting null does nothing, so a click with no
        // current file changes nothing.
        delete m_files->takeItem(m_files->currentRow());
        updateButtons();
    });
    connect(m_files, &QListWidget::currentRowChanged, this, &ComparisonWindow::updateButtons);
    connect(m_random, &QCheckBox::toggled, this, &ComparisonWindow::updateButtons);
    connect(m_copy, &QPushButton::clicked, this, &ComparisonWindow::copyResults);
    connect(m_save, &QPushButton::clicked, this, &ComparisonWindow::saveResults);
    connect(m_openResults, &QPushButton::clicked, this, &ComparisonWindow::openResults);
    connect(
        m_saveTimeChart, &QPushButton::clicked, this, [this] { saveChart(m_charts.timeView()); });
    connect(m_saveGapChart, &QPushButton::clicked, this, [this] { saveChart(m_charts.gapView()); });
    connect(m_batch, &ComparisonRun::runStarting, this, &ComparisonWindow::showRunStarting);
    connect(m_batch, &ComparisonRun::runRecorded, this, &ComparisonWindow::recordRun);
    connect(m_batch, &ComparisonRun::finished, this, &ComparisonWindow::finishBatch);
}

// Example: with the list [exact, ant, ant, greedy], adding an ant entry matches k = 1 and 2, so
// row = 3 and it goes before greedy; a method not in the list goes at the end.
void ComparisonWindow::addMethod(const SearchSettings& settings, bool checked)
{
    // A colony goes after the last of its kind, so each method's entries stay together.
    int row = m_methods->count();
    // This loop indexes m_methodSettings by list row, which holds only while both have the same
    // length.
    for (int k = 0; k < m_methods->count(); ++k)
        if (m_methodSettings[static_cast<std::size_t>(k)].method == settings.method)
            row = k + 1;
    auto* item = new QListWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_methods->insertItem(row, item);
    // Inserting at the same row as the list item keeps the two parallel.
    m_methodSettings.insert(m_methodSettings.begin() + row, settings);
    showMethodNames();
    // Making the new row current fires currentRowChanged, which refreshes the buttons.
    m_methods->setCurrentRow(row);
}

// Rebuilds every entry from its settings and lets nameDistinctly number those that would otherwise
// read the same, then copies the names onto the items row by row.
void ComparisonWindow::showMethodNames()
{
    // Names follow the settings, numbered where two colonies are alike.
    std::vector<Comparison::Entry> entries;
    for (const SearchSettings& each : m_methodSettings)
        entries.push_back(Comparison::entryFor(each));
    Comparison::nameDistinctly(entries);
    for (int k = 0; k < m_methods->count(); ++k)
        m_methods->item(k)->setText(entries[static_cast<std::size_t>(k)].name);
}

// A function is kept rather than a string so retranslate can call it again and show the same
// status in the new language.
void ComparisonWindow::showCurrentRun(std::function<QString()> text)
{
    m_currentRunText = std::move(text);
    m_currentRun->setText(m_currentRunText());
}

void ComparisonWindow::changeEvent(QEvent* event)
{
    // Only language changes matter here; every event still reaches the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Retranslates the bound texts first, then the method names, then the names inside m_plan, so the
// table and charts redrawn by showResults use the new language.
void ComparisonWindow::retranslate()
{
    m_texts.retranslate();
    showMethodNames();
    // The batch's methods and the current table are named again; the log keeps what it wrote.
    for (Comparison::Entry& entry : m_plan.entries)
        entry.name = Comparison::entryFor(entry.settings).name;
    Comparison::nameDistinctly(m_plan.entries);
    // The unnamed current table is always the plan's first table, because makePlan pushes it
    // before any file.
    if (m_planHasUnnamedTable && !m_plan.tables.empty())
        m_plan.tables.front().name = tr("текущая таблица");
    if (m_currentRunText)
        m_currentRun->setText(m_currentRunText());
    showResults();
}

// The dialog starts from the options stored for the colony method; on cancel nothing is added, and
// on accept the new entry is added checked.
void ComparisonWindow::addAntColony()
{
    const SearchMethod colony = AntSettings::method();
    AntSettings dialog(this);
    dialog.setValues(colony, StoredSettings::loadOptions(colony));
    if (dialog.exec() != QDialog::Accepted)
        return;
    addMethod({ colony, dialog.values(colony), std::nullopt }, true);
}

// Does nothing without a current row or for a method without options. On accept the entry is
// removed and added again through addMethod, so it lands after the last entry of its kind and the
// names are renumbered; its check state is kept.
void ComparisonWindow::editMethodOptions()
{
    const int row = m_methods->currentRow();
    if (row < 0
        || !SearchMethods::hasOptions(m_methodSettings[static_cast<std::size_t>(row)].method))
        return;
    SearchSettings& settings = m_methodSettings[static_cast<std::size_t>(row)];
    MethodSettings dialog({ settings.method }, MethodSettings::Shown::Alone, this);
    dialog.setValues(settings.method, settings.options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read before the item is taken, since the item is deleted below.
    const bool checked = m_methods->item(row)->checkState() == Qt::Checked;
    // Built before the erase because settings refers into the vector that the erase shifts.
    const SearchSettings edited { settings.method, dialog.values(settings.method), std::nullopt };
    delete m_methods->takeItem(row);
    m_methodSettings.erase(m_methodSettings.begin() + row);
    addMethod(edited, checked);
}

// Removes only when another entry of the same method remains, the same count that updateButtons
// uses to enable the button.
void ComparisonWindow::removeMethod()
{
    const int row = m_methods->currentRow();
    if (row < 0)
        return;
    const SearchMethod method = m_methodSettings[static_cast<std::size_t>(row)].method;
    // Every method stays in the list; only a second entry of one goes.
    if (std::count_if(m_methodSettings.begin(), m_methodSettings.end(),
            [method](const SearchSettings& each) { return each.method == method; })
        < 2)
        return;
    delete m_methods->takeItem(row);
    m_methodSettings.erase(m_methodSettings.begin() + row);
    updateButtons();
}

// Every path chosen in the dialog is added; cancelling gives an empty list and adds nothing.
void ComparisonWindow::askForTableFile()
{
    for (const QString& path :
        FileDialogs::instance().openFileNames(this, TableFiles::openFilter()))
        addTableFile(path);
}

// The item shows the file name, and keeps the full path under Qt::UserRole, where makePlan and
// saveChoices read it.
void ComparisonWindow::addTableFile(const QString& path)
{
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), m_files);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    updateButtons();
}

// Start stays disabled, and start ignores clicks, while this is false.
void ComparisonWindow::setStartAllowed(bool allowed)
{
    m_startAllowed = allowed;
    updateButtons();
}

bool ComparisonWindow::isRunning() const { return m_batch->isRunning(); }

// Recomputes every enabled state from the current list, file, check box and batch state; it is
// called after each change that could affect them.
void ComparisonWindow::updateButtons()
{
    const bool running = m_batch->isRunning();
    m_start->setEnabled(!running && m_startAllowed);
    m_stop->setEnabled(running);
    m_openResults->setEnabled(!running);
    const int row = m_methods->currentRow();
    // No current row gives no method, which disables both Parameters and Remove.
    const std::optional<SearchMethod> rowMethod = row >= 0
        ? std::optional(m_methodSettings[static_cast<std::size_t>(row)].method)
        : std::nullopt;
    m_antSettings->setEnabled(rowMethod && SearchMethods::hasOptions(*rowMethod));
    m_removeMethod->setEnabled(rowMethod
        && std::count_if(m_methodSettings.begin(), m_methodSettings.end(),
               [&rowMethod](const SearchSettings& each) { return each.method == *rowMethod; })
            > 1);
    m_removeFile->setEnabled(m_files->currentRow() >= 0);
    const bool random = m_random->isChecked();
    // The random-table controls and the current-table/file controls are never enabled together.
    for (QWidget* each : std::initializer_list<QWidget*> { m_sizeFrom, m_sizeTo, m_tablesPerSize,
             m_symmetric, m_distanceFrom, m_distanceTo, m_seed })
        each->setEnabled(random);
    for (QWidget* each : std::initializer_list<QWidget*> { m_currentTable, m_files, m_addFile })
        each->setEnabled(!random);
    // Copy and Save need summarized rows; an empty table disables them.
    m_copy->setEnabled(!m_rows.empty());
    m_save->setEnabled(!m_rows.empty());
}

// Restores the controls and method entries that saveChoices wrote; it must run after
// connectSignals, since addMethod and setCurrentRow rely on the button updates.
void ComparisonWindow::loadChoices()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QStringList methods = settings.value(QStringLiteral("methods")).toStringList();
    const QStringList checked = settings.value(QStringLiteral("checked")).toStringList();
    // A missing or non-numeric key leaves the box at its default.
    const auto integer = [&settings](const char* key, QSpinBox* box) {
        bool valid = false;
        const int value = settings.value(QLatin1String(key)).toInt(&valid);
        if (valid)
            box->setValue(value);
    };
    integer("sizeFrom", m_sizeFrom);
    integer("sizeTo", m_sizeTo);
    integer("tablesPerSize", m_tablesPerSize);
    integer("distanceFrom", m_distanceFrom);
    integer("distanceTo", m_distanceTo);
    integer("seed", m_seed);
    integer("repeats", m_repeats);
    bool valid = false;
    // The limit is stored as text by saveChoices and parsed back here; a missing key keeps 10 s.
    const double limit = settings.value(QStringLiteral("timeLimit")).toString().toDouble(&valid);
    if (valid)
        m_timeLimit->setValue(limit);
    m_currentTable->setChecked(settings.value(QStringLiteral("currentTable"), true).toBool());
    m_random->setChecked(settings.value(QStringLiteral("random"), false).toBool());
    m_symmetric->setChecked(settings.value(QStringLiteral("symmetric"), false).toBool());
    // Files are only listed here; they are read when makePlan runs.
    for (const QString& path : settings.value(QStringLiteral("files")).toStringList())
        addTableFile(path);
    settings.endGroup();

    // Every method of the program, with the entries saved for it, or one entry when none was:
    // a method new to the program appears checked.
    for (const MethodDescriptor& method : SearchMethods::all()) {
        bool saved = false;
        // Example: a saved list with one method's name at positions 0 and 2 gives that method two
        // entries, with options from its groups 0 and 2 and check states from checked[0] and
        // checked[2]. Saved names that match no method of the program are skipped.
        for (qsizetype k = 0; k < methods.size(); ++k) {
            if (methods[k] != QLatin1String(method.commandLineName))
                continue;
            SearchSettings entry { method.method, {}, std::nullopt };
            if (SearchMethods::hasOptions(method.method))
                entry.options = StoredSettings::loadOptions(
                    method.method, optionsGroup(method.method, static_cast<std::size_t>(k)));
            // checked.value(k) is empty when the list is shorter than methods, and an empty string
            // is not "0", so such an entry comes back checked.
            addMethod(entry, checked.value(k) != QStringLiteral("0"));
            saved = true;
        }
        if (!saved) {
            SearchSettings entry { method.method, {}, std::nullopt };
            if (SearchMethods::hasOptions(method.method))
                entry.options = StoredSettings::loadOptions(method.method);
            addMethod(entry, true);
        }
    }
    // Clears the current row that the last addMethod set, so no entry starts selected.
    m_methods->setCurrentRow(-1);
}

// Writes the controls and the method list so that loadChoices can rebuild them; it runs at start
// and on close.
void ComparisonWindow::saveChoices() const
{
    QSettings settings;
    // Removing the group first drops keys and option subgroups of entries that no longer exist.
    settings.remove(settingsGroup);
    settings.beginGroup(settingsGroup);
    QStringList methods;
    QStringList checked;
    for (int k = 0; k < m_methods->count(); ++k) {
        methods << SearchMethods::commandLineName(
            m_methodSettings[static_cast<std::size_t>(k)].method);
        // Stored as "1"/"0" strings, matching the "0" test in loadChoices.
        checked << (m_methods->item(k)->checkState() == Qt::Checked ? QStringLiteral("1")
                                                                    : QStringLiteral("0"));
    }
    settings.setValue(QStringLiteral("methods"), methods);
    settings.setValue(QStringLiteral("checked"), checked);
    settings.setValue(QStringLiteral("sizeFrom"), m_sizeFrom->value());
    settings.setValue(QStringLiteral("sizeTo"), m_sizeTo->value());
    settings.setValue(QStringLiteral("tablesPerSize"), m_tablesPerSize->value());
    settings.setValue(QStringLiteral("distanceFrom"), m_distanceFrom->value());
    settings.setValue(QStringLiteral("distanceTo"), m_distanceTo->value());
    settings.setValue(QStringLiteral("seed"), m_seed->value());
    settings.setValue(QStringLiteral("repeats"), m_repeats->value());
    // Seventeen significant digits let the double be read back exactly.
    settings.setValue(QStringLiteral("timeLimit"), QString::number(m_timeLimit->value(), 'g', 17));
    settings.setValue(QStringLiteral("currentTable"), m_currentTable->isChecked());
    settings.setValue(QStringLiteral("random"), m_random->isChecked());
    settings.setValue(QStringLiteral("symmetric"), m_symmetric->isChecked());
    QStringList files;
    for (int k = 0; k < m_files->count(); ++k)
        files << m_files->item(k)->data(Qt::UserRole).toString();
    settings.setValue(QStringLiteral("files"), files);
    settings.endGroup();
    // Each entry's options go under optionsGroup with its list index, the same group loadChoices
    // reads for position k.
    for (std::size_t k = 0; k < m_methodSettings.size(); ++k)
        if (SearchMethods::hasOptions(m_methodSettings[k].method))
            StoredSettings::saveOptions(m_methodSettings[k].method, m_methodSettings[k].options,
                optionsGroup(m_methodSettings[k].method, k));
}

// Builds the batch from the controls: the checked entries in list order, then either generated
// random tables or the current table followed by the files in list order; it throws CommandError
// when there is no entry or no table, or when a table cannot be read.
Comparison::Plan ComparisonWindow::makePlan() const
{
    Comparison::Plan plan;
    for (int k = 0; k < m_methods->count(); ++k)
        if (m_methods->item(k)->checkState() == Qt::Checked)
            plan.entries.push_back(
                Comparison::entryFor(m_methodSettings[static_cast<std::size_t>(k)]));
    Comparison::nameDistinctly(plan.entries);
    if (plan.entries.empty())
        throw CommandError(tr("Отметьте хотя бы один метод."));
    plan.repeats = m_repeats->value();
    plan.timeLimitSeconds = m_timeLimit->value();

    if (m_random->isChecked()) {
        Comparison::RandomTables random;
        // The sizes are put in order here, e.g. from 12 to 4 gives 4 to 12 towns.
        random.fromTowns = std::min(m_sizeFrom->value(), m_sizeTo->value());
        random.toTowns = std::max(m_sizeFrom->value(), m_sizeTo->value());
        random.perSize = m_tablesPerSize->value();
        random.symmetric = m_symmetric->isChecked();
        random.fromDistance = m_distanceFrom->value();
        random.toDistance = m_distanceTo->value();
        random.seed = static_cast<std::uint64_t>(m_seed->value());
        plan.tables = Comparison::makeRandomTables(random);
        return plan;
    }
    try {
        // A current table with fewer than two towns is left out without an error; it is named
        // after its file's base name, or "current table" when it has no file.
        if (m_currentTable->isChecked() && m_table.townCount() >= 2)
            plan.tables.push_back(Comparison::tableFrom(m_currentTableFile.isEmpty()
                    ? tr("текущая таблица")
                    : QFileInfo(m_currentTableFile).completeBaseName(),
                m_table.townTable()));
        for (int k = 0; k < m_files->count(); ++k) {
            const QString path = m_files->item(k)->data(Qt::UserRole).toString();
            try {
                plan.tables.push_back(Comparison::tableFrom(
                    QFileInfo(path).completeBaseName(), TableFiles::loadTableFile(path)));
            } catch (const UZadacha::SolverError& error) {
                // A file's error is reported with its full path, and the first failing file stops
                // the plan.
                throw CommandError(tr("Файл \"%1\": %2").arg(path, commandErrorText(error)));
            }
        }
    } catch (const UZadacha::InvalidCellError& error) {
        // InvalidCellError reaching this handler is reported as the current table's.
        throw CommandError(tr("Текущая таблица: %1").arg(commandErrorText(error)));
    }
    if (plan.tables.empty())
        throw CommandError(tr("Нет таблиц для сравнения: отметьте текущую таблицу "
                              "(от двух городов), добавьте файлы или выберите "
                              "случайные таблицы."));
    return plan;
}

// Ignored while a batch runs or while start is not allowed. makePlan may throw before any state
// changes, which leaves the previous results on screen.
void ComparisonWindow::start()
{
    if (m_batch->isRunning() || !m_startAllowed)
        return;
    runGuarded(this, [this] {
        Comparison::Plan plan = makePlan();
        saveChoices();
        // The same condition under which makePlan named the current table "current table", so
        // retranslate knows whether to rename it.
        m_planHasUnnamedTable = !m_random->isChecked() && m_currentTable->isChecked()
            && m_table.townCount() >= 2 && m_currentTableFile.isEmpty();
        m_plan = plan;
        m_runs.clear();
        m_rows.clear();
        // A timeout still pending from the previous batch would summarize the new plan against
        // runs from before; stopping it avoids that.
        m_refresh->stop();
        showResults();
        // At least 1, because a 0..0 range makes a QProgressBar show a busy indicator.
        m_progress->setRange(0, std::max(plan.runCount(), 1));
        m_progress->setValue(0);
        m_batchTime.start();
        emit logLines({ ComparisonText::logStartLine(QTime::currentTime(), m_plan) });
        // m_plan keeps a copy of the plan, and the table indices in the batch's signals refer to
        // it.
        m_batch->start(std::move(plan));
        updateButtons();
        emit runningChanged(true);
    });
}

// Only asks the batch to stop; finishBatch runs when the batch emits finished.
void ComparisonWindow::stop() { m_batch->requestStop(); }

// table and entry index m_plan; number counts from 0, so the first run reads "1 of N". The names
// are captured now, so a later rename does not change this text, while the words are translated
// again each time it is shown.
void ComparisonWindow::showRunStarting(int table, int entry, int number)
{
    const Comparison::Table& shown = m_plan.tables[static_cast<std::size_t>(table)];
    const auto towns = static_cast<quint64>(shown.distances.townCount());
    showCurrentRun([this, number, name = shown.name, towns,
                       entryName = m_plan.entries[static_cast<std::size_t>(entry)].name] {
        return tr("Прогон %1 из %2: %3 (%4 %5), %6")
            .arg(number + 1)
            .arg(m_plan.runCount())
            .arg(name)
            .arg(towns)
            .arg(NumberText::plural(towns, tr("город"), tr("города"), tr("городов")))
            .arg(entryName);
    });
}

// The progress bar shows how many runs have been recorded.
void ComparisonWindow::recordRun(const Comparison::Run& run)
{
    m_runs.push_back(run);
    m_progress->setValue(static_cast<int>(m_runs.size()));
    // Short runs come by the hundred a second: the table and the charts follow a few times a
    // second, and at the batch's end.
    if (!m_refresh->isActive())
        m_refresh->start();
}

// Stopping the timer keeps a pending timeout from summarizing the same runs a second time.
void ComparisonWindow::refreshResults()
{
    m_refresh->stop();
    m_rows = Comparison::summarize(m_plan, m_runs);
    showResults();
}

// Refreshes first so the logged rows come from the final summary; complete tells a finished batch
// from a stopped one.
void ComparisonWindow::finishBatch(bool complete)
{
    refreshResults();
    QStringList lines;
    for (const Comparison::Row& row : m_rows)
        lines << ComparisonText::logRowLine(m_plan, row);
    lines << ComparisonText::logEndLines(QTime::currentTime(), complete, m_batchTime.elapsed());
    showCurrentRun(
        [complete] { return complete ? tr("Сравнение выполнено") : tr("Сравнение остановлено"); });
    updateButtons();
    emit logLines(lines);
    emit runningChanged(false);
}

// Rebuilds the whole model from m_rows while keeping the user's sort column and order, then
// redraws the charts.
void ComparisonWindow::showResults()
{
    const int sortColumn = m_results->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = m_results->horizontalHeader()->sortIndicatorOrder();
    m_resultsModel->clear();
    m_resultsModel->setHorizontalHeaderLabels(ComparisonText::rowHeaders());
    const QStringList tips = ComparisonText::rowHeaderTips();
    for (int column = 0; column < m_resultsModel->columnCount(); ++column)
        m_resultsModel->horizontalHeaderItem(column)->setToolTip(tips.value(column));
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const Comparison::Row& row = m_rows[k];
        const QStringList cells = ComparisonText::rowCells(m_plan, row);
        // Numbers sort as numbers, an empty cell after every number; the table's name sorts
        // in the batch's order.
        const auto number = [](const auto& value) {
            // A missing value sorts as +infinity, so it comes after every number in ascending
            // order.
            return value ? QVariant(static_cast<double>(*value))
                         : QVariant(std::numeric_limits<double>::infinity());
        };
        // One key per column, in the column order of rowCells; column 0 sorts by the row's
        // position in the summary.
        const QVariant keys[] = {
            QVariant(static_cast<qulonglong>(k)),
            QVariant(row.towns),
            cells[2],
            number(row.best),
            number(row.mean),
            number(row.gapPercent),
            number(row.medianSeconds),
            number(row.worstSeconds),
            QVariant(row.runsStopped),
            cells[9],
        };
        QList<QStandardItem*> items;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            auto* item = new QStandardItem(cells[column]);
            item->setData(keys[column], sortRole);
            // Column 5 is the gap; the tooltip marks gaps measured from the best length found
            // instead of the optimum.
            if (column == 5 && row.gapToBestFound)
                item->setToolTip(tr("От лучшей найденной длины"));
            // Columns 0, 2 and 9 hold text and stay left-aligned; the rest are numbers.
            if (column != 0 && column != 2 && column != 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        m_resultsModel->appendRow(items);
    }
    if (sortColumn >= 0)
        m_resultsModel->sort(sortColumn, sortOrder);
    m_results->resizeColumnsToContents();
    // A long ant colony title wraps in «Метод» rather than widening the table past the window.
    constexpr int methodColumn = 2;
    constexpr int widestMethodColumn = 240;
    // Capped at 240 pixels, and the rows grow so that the wrapped name shows in full.
    if (m_results->columnWidth(methodColumn) > widestMethodColumn) {
        m_results->setColumnWidth(methodColumn, widestMethodColumn);
        m_results->resizeRowsToContents();
    }
    m_charts.show(m_plan, m_rows);
    updateButtons();
}

// Copies the summarized rows as text, whatever the table is sorted by.
void ComparisonWindow::copyResults()
{
    QApplication::clipboard()->setText(ComparisonText::rowsForClipboard(m_plan, m_rows));
}

// The chosen filter decides the content: all runs from m_runs, or the summarized rows from m_rows.
void ComparisonWindow::saveResults()
{
    runGuarded(this, [this] {
        QString filter;
        const QString chosen = FileDialogs::instance().saveFileName(
            this, tr(rowsFilter) + QStringLiteral(";;") + tr(runsFilter), &filter);
        if (chosen.isEmpty())
            return;
        QString path = chosen;
        // ".csv" is added when missing, e.g. "results" becomes "results.csv", while "results.CSV"
        // is kept.
        if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            path += QStringLiteral(".csv");
        TextFiles::saveBytes(path,
            filter == tr(runsFilter) ? ComparisonText::runsCsv(m_plan, m_runs)
                                     : ComparisonText::rowsCsv(m_plan, m_rows));
    });
}

// Refused while a batch runs. A read error leaves the lambda before m_plan changes, so the results
// on screen stay as they were.
void ComparisonWindow::openResults()
{
    if (m_batch->isRunning())
        return;
    runGuarded(this, [this] {
        const QString path = FileDialogs::instance().openFileName(this, tr(openRunsFilter));
        if (path.isEmpty())
            return;
        ComparisonResultsFile::Results results = ComparisonResultsFile::read(
            path, TextFiles::readBytes(path, tr("Не удалось открыть файл \"%1\". %2")));
        m_plan = std::move(results.plan);
        m_runs = std::move(results.runs);
        // A loaded plan's tables keep their saved names, so retranslate never renames the first
        // one.
        m_planHasUnnamedTable = false;
        refreshResults();
        showCurrentRun(
            [name = QFileInfo(path).fileName()] { return tr("Результаты из файла %1").arg(name); });
    });
}

// The picture format follows the chosen filter through PictureFiles::withExtension.
void ComparisonWindow::saveChart(QChartView* view)
{
    runGuarded(this, [this, view] {
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(this, pictureFilters, &filter);
        if (path.isEmpty())
            return;
        ComparisonCharts::savePicture(
            view, PictureFiles::withExtension(path, filter, pictureFormats));
    });
}

void ComparisonWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed over the main window, this large window could reach past the screen's edge or
    // be larger than a small screen: it shrinks to the screen and keeps inside it.
    const QRect area = screen()->availableGeometry();
    // The frame's extra size (title bar and borders); the client size is limited so that the whole
    // frame fits the free area.
    const QSize decoration = frameGeometry().size() - size();
    resize(size().boundedTo(area.size() - decoration));
    // Example: free area 0..1919 wide, frame 1280 wide at x = 800: min(800, 1920 - 1280) = 640,
    // max(0, 640) = 640. A frame wider than the area gives a negative min, and the max pulls it
    // back to the area's left edge.
    const QRect frame = frameGeometry();
    // Its title bar in sight first, should even its least size pass the screen's.
    move(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
        std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
}

// Only asks the running batch to stop and does not wait for it; the choices are saved whether or
// not a batch was running.
void ComparisonWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window ends its batch; what is done stays in the table and the log.
    if (m_batch->isRunning())
        m_batch->requestStop();
    saveChoices();
    event->accept();
}
