/*
 * Tests the method comparison window opened from the main window. It covers batches on random
 * tables and on files, the time limit that skips runs, Stop, CSV saving of rows or of every run,
 * chart export, choices kept between windows, reopening saved or merged results, and the refusal
 * of other files. The helpers below find the window's controls by object name and set up a batch;
 * runBatch starts one and waits on ComparisonRun::finished. Results are read from plan(), rows()
 * and runs(), the results table's model, the main window's log lines and the two charts. init
 * clears the "comparison" and "antColony" settings groups, so choices kept by one test do not
 * carry into the next.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "app/comparison/ComparisonRun.h"
#include "app/methods/SearchMethods.h"
#include "gui/UMain.h"
#include "gui/comparison/ComparisonWindow.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MethodSettings.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <set>

namespace {

QString dataFile(const char* name)
{
    // KOMMI_TEST_DATA_DIR is a string literal joined at compile time to the tsplib folder; the
    // file name is appended.
    return QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/") + QString::fromLatin1(name);
}

ComparisonWindow* openComparison(TMain& main)
{
    // The compare command opens the window, and the main window hands it back.
    trigger(main, "MmCompare");
    return main.comparison();
}

// Checks the methods whose menu names begin the list items' names, and unchecks the others.
void checkOnly(ComparisonWindow& window, const QList<SearchMethod>& methods)
{
    auto* list = window.findChild<QListWidget*>(QStringLiteral("cmpMethods"));
    for (int k = 0; k < list->count(); ++k) {
        bool wanted = false;
        // Matched by prefix, so an ant colony entry titled with its options, such as "Муравьиный
        // алгоритм (MMAS)", is checked along with the plain one.
        for (const SearchMethod method : methods)
            wanted = wanted || list->item(k)->text().startsWith(SearchMethods::menuText(method));
        list->item(k)->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
    }
}

// Sizes run from `from` to `to` inclusive, with `perSize` tables each. For example, 5, 6, 2 gives
// four tables: random5-1, random5-2, random6-1 and random6-2.
void setRandom(ComparisonWindow& window, int from, int to, int perSize)
{
    window.findChild<QCheckBox*>(QStringLiteral("cmpRandom"))->setChecked(true);
    window.findChild<QSpinBox*>(QStringLiteral("cmpSizeFrom"))->setValue(from);
    window.findChild<QSpinBox*>(QStringLiteral("cmpSizeTo"))->setValue(to);
    window.findChild<QSpinBox*>(QStringLiteral("cmpTablesPerSize"))->setValue(perSize);
}

void setSpin(ComparisonWindow& window, const char* name, int value)
{
    window.findChild<QSpinBox*>(QString::fromLatin1(name))->setValue(value);
}

// Starts the batch and waits for its end; false when it was stopped.
bool runBatch(ComparisonWindow& window)
{
    // The spy exists before the click, so a batch that finishes inside the click is still caught.
    QSignalSpy finished(window.batch(), &ComparisonRun::finished);
    window.findChild<QPushButton*>(QStringLiteral("cmpStart"))->click();
    // Not running with no signal means the start was refused.
    if (!window.isRunning() && finished.isEmpty())
        return false;
    // Waits up to two minutes for a batch that is still going.
    if (finished.isEmpty() && !finished.wait(120000))
        return false;
    // The first argument of finished: true for a batch that ran to its end, false for one that was
    // stopped.
    return finished.first().first().toBool();
}

QLineSeries* seriesNamed(QChart* chart, const QString& name)
{
    // The first series with that name, or nullptr when none has it or it is not a line series.
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name)
            return qobject_cast<QLineSeries*>(series);
    return nullptr;
}

std::set<qreal> xsOf(const QLineSeries* series)
{
    // A set, so sizes repeated over several tables collapse: four tables of sizes 5 and 6 give {5,
    // 6}.
    std::set<qreal> xs;
    for (const QPointF& point : series->points())
        xs.insert(point.x());
    return xs;
}

} // namespace

// «Сравнение методов»: batches on random tables and on files, Stop, skipped runs, the saved
// files and the charts.
class ComparisonTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().remove(QStringLiteral("comparison"));
        QSettings().remove(QStringLiteral("antColony"));
    }

    void randomBatchFillsTheTableTheLogAndTheCharts();
    void fileBatchSkipsWhatWouldPassTheLimit();
    void stopEndsTheBatchKeepingWhatIsDone();
    void savesRowsOrEveryRun_data();
    void savesRowsOrEveryRun();
    void chartsSaveAsPngOrSvg();
    void choicesAreKeptBetweenStarts();
    void filesComeSeveralAtOnceAndTheCurrentTableByItsName();
    void resultsFitTheWindowAndTheWindowTheScreen();
    void settingsEditTheChosenEntry();
    void opensAMergedFileAsARunHere();
    void opensItsOwnFileOfEveryRun();
    void refusesAShardOrAnotherFile_data();
    void refusesAShardOrAnotherFile();
};

void ComparisonTest::randomBatchFillsTheTableTheLogAndTheCharts()
{
    TMain main;
    ComparisonWindow* window = openComparison(main);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("Comparison"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Сравнение методов"));
    FIND_CHILD(methods, QListWidget, window, "cmpMethods");
    const auto methodCount = static_cast<int>(SearchMethods::all().size());
    QCOMPARE(methods->count(), methodCount);
    // Sizes 5 to 6, two tables each, so four tables.
    setRandom(*window, 5, 6, 2);
    // Symmetric, so that the methods which take no other table run too.
    window->findChild<QCheckBox*>(QStringLiteral("cmpSymmetric"))->setChecked(true);
    setSpin(*window, "cmpRepeats", 2);
    QVERIFY(runBatch(*window));

    // Four tables, every method on each; the chance-driven methods twice.
    QCOMPARE(window->plan().tables.size(), std::size_t(4));
    QCOMPARE(window->rows().size(), std::size_t(4 * methodCount));
    QCOMPARE(static_cast<int>(window->runs().size()), window->plan().runCount());
    FIND_CHILD(results, QTableView, window, "cmpResults");
    QCOMPARE(results->model()->rowCount(), 4 * methodCount);
    for (const Comparison::Row& row : window->rows()) {
        const Comparison::Entry& entry = window->plan().entries[std::size_t(row.entry)];
        // Two repeats apply only to entries that depend on chance; every other entry runs once per
        // table.
        QCOMPARE(row.runsMade, Comparison::usesChance(entry) ? 2 : 1);
        // Every row has a gap percentage, and none is marked as measured against the best length
        // found.
        QVERIFY(row.gapPercent && !row.gapToBestFound);
        if (SearchMethods::descriptor(entry.settings.method).exact)
            QCOMPARE(*row.gapPercent, 0.0);
    }

    // One block in the log: its start, a line per row, its end.
    const QStringList log = logLines(main);
    // One line for the batch's start, one per row, and two closing lines.
    QCOMPARE(log.size(), 1 + 4 * methodCount + 2);
    QVERIFY(log.first().contains(
        QStringLiteral("Сравнение методов: методов %1, таблиц 4").arg(methodCount)));
    // The first row is the first table, random5-1 with 5 towns, under the first method in the
    // list, the exhaustive search.
    QVERIFY(log[1].startsWith(QStringLiteral("random5-1 (5): Полный перебор, длина ")));
    QVERIFY(log[log.size() - 2].contains(QStringLiteral("Сравнение выполнено за")));
    // The table's commands are enabled again once the batch ends.
    QVERIFY(isEnabled(&main, "MmFill"));

    // Time for every method at both sizes; the gap for the inexact ones only.
    QChart* time = window->charts().timeChart();
    QChart* gap = window->charts().gapChart();
    QCOMPARE(time->series().size(), methodCount);
    // Every method its own line, the same in both charts.
    std::set<QRgb> colours;
    std::optional<Qt::PenStyle> lastPattern;
    for (const Comparison::Entry& entry : window->plan().entries) {
        QLineSeries* times = seriesNamed(time, entry.name);
        QVERIFY2(times, qPrintable(entry.name));
        colours.insert(times->pen().color().rgb());
        // Neighbours in the list differ in their line's pattern as well as in hue.
        QVERIFY(times->pen().style() != lastPattern);
        lastPattern = times->pen().style();
        if (QLineSeries* gaps = seriesNamed(gap, entry.name))
            QCOMPARE(gaps->pen(), times->pen());
        QCOMPARE(xsOf(times), (std::set<qreal> { 5, 6 }));
        for (const QPointF& point : times->points())
            QVERIFY(point.y() > 0);
        const bool exact = SearchMethods::descriptor(entry.settings.method).exact;
        QLineSeries* gaps = seriesNamed(gap, entry.name);
        // A gap line exists exactly for the inexact methods, because the exact ones always have a
        // gap of 0.
        QCOMPARE(gaps == nullptr, exact);
        if (gaps)
            QCOMPARE(xsOf(gaps), (std::set<qreal> { 5, 6 }));
    }

    // As many distinct colours as methods, so no two entries share a hue.
    QCOMPARE(int(colours.size()), methodCount);

    FIND_CHILD(copy, QPushButton, window, "cmpCopy");
    copy->click();
    // The copy is tab-separated: one header line and one line per row.
    const QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), 1 + 4 * methodCount);
    QVERIFY(copied.first().startsWith(QStringLiteral("Таблица\tГородов\tМетод\t")));
}

void ComparisonTest::fileBatchSkipsWhatWouldPassTheLimit()
{
    TMain main;
    setTowns(main, townNames(5));
    setCells(main,
        { { QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2"),
              QStringLiteral("7") },
            { QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("6"),
                QStringLiteral("3") },
            { QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("5"),
                QStringLiteral("8") },
            { QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("0"),
                QStringLiteral("6") },
            { QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("6"),
                QStringLiteral("0") } });
    ComparisonWindow* window = openComparison(main);
    FIND_CHILD(addFile, QPushButton, window, "cmpAddFile");
    for (const char* file : { "gr17.tsp", "burma14.tsp" }) {
        FileDialogs::instance().setNextFileName(dataFile(file));
        addFile->click();
    }
    FIND_CHILD(limit, QDoubleSpinBox, window, "cmpTimeLimit");
    // The time limit starts at 10 seconds.
    QCOMPARE(limit->value(), 10.0);
    // Sixteen factorial tours: the exhaustive search is over this limit on gr17 by estimate, if
    // not by the clock on burma14 before it.
    limit->setValue(0.5);
    setSpin(*window, "cmpRepeats", 1);
    QVERIFY(runBatch(*window));

    const std::vector<Comparison::Table>& tables = window->plan().tables;
    // The current table comes first, then the files in the order they were added.
    QCOMPARE(tables.size(), std::size_t(3));
    QCOMPARE(tables[0].name, QStringLiteral("текущая таблица"));
    QCOMPARE(tables[1].name, QStringLiteral("gr17"));
    QCOMPARE(tables[2].name, QStringLiteral("burma14"));
    int checked = 0;
    for (const Comparison::Row& row : window->rows()) {
        const SearchMethod method = window->plan().entries[std::size_t(row.entry)].settings.method;
        // Table 1 is gr17 with 17 towns; the exhaustive search is skipped there and leaves no best
        // length and no median time.
        if (method == SearchMethod::Exhaustive && row.table == 1) {
            QCOMPARE(row.notRun, std::optional(Comparison::Status::Skipped));
            QVERIFY(!row.best && !row.medianSeconds);
            ++checked;
        } else if (method == SearchMethod::HeldKarp && row.table != 1) {
            // The published optimum of burma14, and the current table's.
            QCOMPARE(row.best, std::optional<qint64>(row.table == 2 ? 3323 : 19));
            QCOMPARE(row.gapPercent, std::optional(0.0));
            ++checked;
        }
    }
    // Three rows: the skipped exhaustive search on gr17, and Held–Karp on the current table and on
    // burma14.
    QCOMPARE(checked, 3);
    // The exhaustive search's line ends where its time ran out.
    QLineSeries* exhaustive = seriesNamed(
        window->charts().timeChart(), SearchMethods::menuText(SearchMethod::Exhaustive));
    QVERIFY(exhaustive);
    // The exhaustive line has a point at 5 towns and none at 17, where it was skipped.
    QVERIFY(xsOf(exhaustive).count(5) && !xsOf(exhaustive).count(17));
    QVERIFY(logLines(main).join(u'\n').contains(
        QStringLiteral("gr17 (17): Полный перебор, пропущен: дольше предела времени")));
}

void ComparisonTest::stopEndsTheBatchKeepingWhatIsDone()
{
    // A colony of a million iterations a town runs until stopped.
    QSettings().setValue(QStringLiteral("antColony/iterationsPerTown"), 1000000);
    TMain main;
    ComparisonWindow* window = openComparison(main);
    // Only the exhaustive search and the colony, on one 5-town and one 6-town table with a single
    // run each.
    checkOnly(*window, { SearchMethod::Exhaustive, SearchMethod::AntColony });
    setRandom(*window, 5, 6, 1);
    setSpin(*window, "cmpRepeats", 1);
    QSignalSpy finished(window->batch(), &ComparisonRun::finished);
    FIND_CHILD(start, QPushButton, window, "cmpStart");
    FIND_CHILD(stop, QPushButton, window, "cmpStop");
    start->click();
    QVERIFY(window->isRunning());
    // The table waits for the batch, as for a run.
    QVERIFY(!isEnabled(&main, "MmFill"));
    QVERIFY(!isEnabled(&main, "MmRandomize"));
    QVERIFY(!start->isEnabled());
    // The exhaustive search is done on five towns before the colony starts.
    QTRY_VERIFY_WITH_TIMEOUT(window->runs().size() >= 1, 30000);
    stop->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!window->isRunning());
    // Only the finished exhaustive run is kept. The stopped colony adds neither a run nor a row.
    QCOMPARE(window->runs().size(), std::size_t(1));
    QCOMPARE(window->rows().size(), std::size_t(1));
    QVERIFY(isEnabled(&main, "MmFill"));
    QVERIFY(start->isEnabled());
    const QStringList log = logLines(main);
    // Start line, the one row, and two closing lines, the second of which names the stop.
    QCOMPARE(log.size(), 1 + 1 + 2);
    QVERIFY(log[2].contains(QStringLiteral("Сравнение остановлено через")));
}

void ComparisonTest::savesRowsOrEveryRun_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("everyRun");
    QTest::newRow("rows") << QStringLiteral("Строки таблицы, CSV (*.csv)")
                          << QStringLiteral("Таблица;Городов;Метод;Лучшая;Средняя;Откл., %;"
                                            "Медиана, с;Худшее, с;Остановлено;Примечание")
                          << false;
    QTest::newRow("every run") << QStringLiteral("Все прогоны, CSV (*.csv)")
                               << QStringLiteral("table;towns;method;seed;length;seconds;status;"
                                                 "route")
                               << true;
}

void ComparisonTest::savesRowsOrEveryRun()
{
    QFETCH(QString, filter);
    QFETCH(QString, header);
    QFETCH(bool, everyRun);
    TMain main;
    ComparisonWindow* window = openComparison(main);
    setRandom(*window, 6, 6, 1);
    window->findChild<QCheckBox*>(QStringLiteral("cmpSymmetric"))->setChecked(true);
    setSpin(*window, "cmpRepeats", 3);
    QVERIFY(runBatch(*window));

    QTemporaryDir folder;
    // The extension is added to a name typed without one.
    FileDialogs::instance().setNextFileName(folder.filePath(QStringLiteral("results")), filter);
    FIND_CHILD(save, QPushButton, window, "cmpSave");
    save->click();
    QFile file(folder.filePath(QStringLiteral("results.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the UTF-8 byte-order mark; the first three bytes are dropped before the
    // text is split on CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    const QStringList lines
        = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), header);
    const std::size_t expected = everyRun ? window->runs().size() : window->rows().size();
    QCOMPARE(std::size_t(lines.size() - 1), expected);
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u';');
        // Each line has as many cells as the header, so no value contains a semicolon of its own.
        QCOMPARE(cells.size(), header.count(u';') + 1);
        QCOMPARE(cells[0], QStringLiteral("random6-1"));
        if (everyRun) {
            QCOMPARE(cells[6], QStringLiteral("done"));
            // The route names all six towns.
            QCOMPARE(cells[7].split(u' ').size(), 6);
            // Seconds with a decimal comma, as a Russian spreadsheet reads them.
            QVERIFY(cells[5].contains(u','));
        }
    }
}

void ComparisonTest::chartsSaveAsPngOrSvg()
{
    TMain main;
    ComparisonWindow* window = openComparison(main);
    checkOnly(*window, { SearchMethod::BranchBound, SearchMethod::HeldKarp });
    setRandom(*window, 5, 6, 1);
    QVERIFY(runBatch(*window));
    QTemporaryDir folder;
    FIND_CHILD(saveTime, QPushButton, window, "cmpSaveTimeChart");
    FIND_CHILD(saveGap, QPushButton, window, "cmpSaveGapChart");
    // The chosen filter's extension is added to a bare name; a typed one is kept.
    FileDialogs::instance().setNextFileName(
        folder.filePath(QStringLiteral("time")), QStringLiteral("SVG (*.svg)"));
    // The SVG filter adds ".svg" to the bare name "time".
    saveTime->click();
    // With no filter given, the typed ".png" decides the format.
    FileDialogs::instance().setNextFileName(folder.filePath(QStringLiteral("gap.png")));
    saveGap->click();
    QFile svg(folder.filePath(QStringLiteral("time.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svgBytes = svg.readAll();
    QVERIFY(svgBytes.contains("<svg"));
    QVERIFY(svgBytes.contains("Время прогона"));
    QFile png(folder.filePath(QStringLiteral("gap.png")));
    QVERIFY(png.open(QIODevice::ReadOnly));
    // Checks that the file starts with the PNG signature.
    QVERIFY(png.readAll().startsWith("\x89PNG"));
}

void ComparisonTest::choicesAreKeptBetweenStarts()
{
    int entries = 0;
    {
        TMain main;
        ComparisonWindow* window = openComparison(main);
        FIND_CHILD(methods, QListWidget, window, "cmpMethods");
        FIND_CHILD(addAnt, QPushButton, window, "cmpAddAnt");
        // A second colony, with its own settings, named by them.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<AntSettings*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            UZadacha::AntColonyOptions options;
            options.rule = UZadacha::AntDepositRule::MaxMin;
            dialog->setOptions(options);
            dialog->accept();
        });
        addAnt->click();
        entries = methods->count();
        // The extra colony adds one entry to the list, and its title names its MMAS rule.
        QCOMPARE(entries, static_cast<int>(SearchMethods::all().size()) + 1);
        QVERIFY(!methods->findItems(QStringLiteral("Муравьиный алгоритм (MMAS)"), Qt::MatchExactly)
                     .isEmpty());
        checkOnly(*window, { SearchMethod::BranchBound });
        setRandom(*window, 7, 8, 2);
        setSpin(*window, "cmpRepeats", 4);
        setSpin(*window, "cmpSeed", 99);
        window->findChild<QCheckBox*>(QStringLiteral("cmpSymmetric"))->setChecked(true);
        window->findChild<QDoubleSpinBox*>(QStringLiteral("cmpTimeLimit"))->setValue(2.5);
        // Closing the window keeps its choices in the settings; a new main window then opens a
        // comparison window that shows them again.
        window->close();
    }
    TMain main;
    ComparisonWindow* window = openComparison(main);
    FIND_CHILD(methods, QListWidget, window, "cmpMethods");
    QCOMPARE(methods->count(), entries);
    for (int k = 0; k < methods->count(); ++k)
        QCOMPARE(methods->item(k)->checkState() == Qt::Checked,
            methods->item(k)->text() == QStringLiteral("Метод ветвей и границ"));
    QVERIFY(!methods->findItems(QStringLiteral("Муравьиный алгоритм (MMAS)"), Qt::MatchExactly)
                 .isEmpty());
    QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("cmpRandom"))->isChecked());
    QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("cmpSymmetric"))->isChecked());
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("cmpSizeFrom"))->value(), 7);
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("cmpSizeTo"))->value(), 8);
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("cmpTablesPerSize"))->value(), 2);
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("cmpRepeats"))->value(), 4);
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("cmpSeed"))->value(), 99);
    QCOMPARE(window->findChild<QDoubleSpinBox*>(QStringLiteral("cmpTimeLimit"))->value(), 2.5);
}

// «Добавить файл...» takes every file chosen; the current table goes by its file's name.
void ComparisonTest::filesComeSeveralAtOnceAndTheCurrentTableByItsName()
{
    QTemporaryDir folder;
    // A four-town table in CSV form, with a semicolon separator and town names in the first row
    // and column.
    const QByteArray four = ";A;B;C;D\nA;0;1;9;9\nB;9;0;1;9\nC;9;9;0;1\nD;1;9;9;0\n";
    TMain main;
    main.openTableFile(writeFile(folder, QStringLiteral("current.csv"), four));
    ComparisonWindow* window = openComparison(main);
    checkOnly(*window, { SearchMethod::Nearest });
    // Two paths joined by a newline make the next file choice return two files at once.
    FileDialogs::instance().setNextFileName(writeFile(folder, QStringLiteral("first.csv"), four)
        + QLatin1Char('\n') + writeFile(folder, QStringLiteral("second.csv"), four));
    FIND_CHILD(addFile, QPushButton, window, "cmpAddFile");
    addFile->click();
    FIND_CHILD(files, QListWidget, window, "cmpFiles");
    QCOMPARE(files->count(), 2);
    QVERIFY(runBatch(*window));
    const std::vector<Comparison::Table>& tables = window->plan().tables;
    QCOMPARE(tables.size(), std::size_t(3));
    // The current table goes by its file's base name, without the folder or ".csv".
    QCOMPARE(tables[0].name, QStringLiteral("current"));
    QCOMPARE(tables[1].name, QStringLiteral("first"));
    QCOMPARE(tables[2].name, QStringLiteral("second"));
}

// A long ant colony title wraps in «Метод»: the results fit a window 1 280 pixels wide, and the
// window opened beside the screen's edge keeps inside the screen.
void ComparisonTest::resultsFitTheWindowAndTheWindowTheScreen()
{
    UZadacha::AntColonyOptions options;
    options.rule = UZadacha::AntDepositRule::MaxMin;
    options.localSearch = UZadacha::AntLocalSearch::TwoOpt;
    options.alpha = 1.5;
    options.beta = 3.5;
    options.rho = 0.02;
    options.iterationsPerTown = 3;
    options.antsPerIteration = 3;
    AntSettings::saveAntOptions(options);
    TMain main;
    main.show();
    const QRect area = main.screen()->availableGeometry();
    // Places the main window near the screen's bottom-right corner, so the comparison window
    // opened beside it must be pulled back inside the screen.
    main.move(area.right() - 100, area.bottom() - 100);
    ComparisonWindow* window = openComparison(main);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect frame = window->frameGeometry();
    const QString place = QStringLiteral("%1 %2 %3 %4")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height());
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(place));
    // Whole, where the screen can hold its least size (the test's screen may be smaller).
    if (area.size().expandedTo(window->minimumSizeHint()) == area.size())
        QVERIFY2(area.contains(frame), qPrintable(place));

    checkOnly(*window, { SearchMethod::AntColony, SearchMethod::Nearest });
    setRandom(*window, 5, 6, 1);
    setSpin(*window, "cmpRepeats", 1);
    QVERIFY(runBatch(*window));
    window->resize(1280, 770);
    FIND_CHILD(results, QTableView, window, "cmpResults");
    int width = 0;
    for (int column = 0; column < results->model()->columnCount(); ++column)
        width += results->columnWidth(column);
    // The column widths must add up to at most 1240 pixels, which leaves 40 for the frame and
    // scroll bar within 1280.
    QVERIFY2(width <= 1280 - 40, qPrintable(QString::number(width)));
    // The title is whole, wrapped in its cell.
    const QModelIndex antRow = results->model()->index(0, 2);
    QVERIFY2(results->model()->data(antRow).toString().contains(QStringLiteral("MMAS")),
        qPrintable(results->model()->data(antRow).toString()));
}

void ComparisonTest::settingsEditTheChosenEntry()
{
    TMain main;
    ComparisonWindow* window = openComparison(main);
    FIND_CHILD(methods, QListWidget, window, "cmpMethods");
    FIND_CHILD(settings, QPushButton, window, "cmpAntSettings");
    // A method without options has none to change.
    methods->setCurrentItem(
        methods->findItems(QStringLiteral("Метод ветвей и границ"), Qt::MatchExactly).value(0));
    QVERIFY(!settings->isEnabled());
    methods->setCurrentItem(
        methods->findItems(QStringLiteral("Муравьиный алгоритм"), Qt::MatchExactly).value(0));
    QVERIFY(settings->isEnabled());
    // «Параметры...» opens the methods' settings dialog on the entry's fields, and the entry is
    // named by what OK took.
    bool edited = false;
    QTimer::singleShot(0, [&edited] {
        auto* dialog = qobject_cast<MethodSettings*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // If a check fails and leaves the lambda early, the guard rejects the dialog, so
        // settings->click() does not wait forever on a modal dialog that is still open.
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Параметры муравьиного алгоритма"));
        FIND_CHILD(rule, QComboBox, dialog, "ruleCombo");
        // Index 2 is the MAX–MIN rule.
        rule->setCurrentIndex(2);
        dialog->accept();
        edited = true;
    });
    settings->click();
    QVERIFY(edited);
    QVERIFY(!methods->findItems(QStringLiteral("Муравьиный алгоритм (MMAS)"), Qt::MatchExactly)
                 .isEmpty());
    // The entry is edited in place, so the list keeps its size.
    QCOMPARE(methods->count(), static_cast<int>(SearchMethods::all().size()));
}

void ComparisonTest::opensAMergedFileAsARunHere()
{
    // As `--merge` prints it: two tables, branch and bound, the colony's two seeds and nearest
    // neighbour; one colony run stopped by the limit, nearest neighbour skipped on six towns.
    const QByteArray merged = "table,towns,method,seed,length,seconds,status,route\n"
                              "random5-1,5,bnb,,100,0.001000,done,1 2 3 4 5\n"
                              "random5-1,5,ant,1,100,0.010000,done,1 2 3 4 5\n"
                              "random5-1,5,ant,2,110,0.030000,done,1 3 2 4 5\n"
                              "random5-1,5,nn,,120,0.000100,done,1 4 3 2 5\n"
                              "random6-1,6,bnb,,200,0.002000,done,1 2 3 4 5 6\n"
                              "random6-1,6,ant,1,210,0.020000,done,1 2 3 4 6 5\n"
                              "random6-1,6,ant,2,220,0.500000,stopped,1 2 3 5 4 6\n"
                              "random6-1,6,nn,,,,skipped,\n";
    QTemporaryDir folder;
    TMain main;
    ComparisonWindow* window = openComparison(main);
    FIND_CHILD(open, QPushButton, window, "cmpOpenResults");
    FileDialogs::instance().setNextFileName(writeFile(folder, QStringLiteral("study.csv"), merged));
    open->click();

    // Two tables, random5-1 and random6-1, and three entries: branch and bound, colony and nearest
    // neighbour. The eight lines give eight runs, including the skipped one.
    QCOMPARE(window->plan().tables.size(), std::size_t(2));
    QCOMPARE(window->plan().tables[1].name, QStringLiteral("random6-1"));
    QCOMPARE(window->plan().tables[1].distances.townCount(), 6);
    QCOMPARE(window->plan().entries.size(), std::size_t(3));
    QCOMPARE(window->runs().size(), std::size_t(8));
    const std::vector<Comparison::Row>& rows = window->rows();
    QCOMPARE(rows.size(), std::size_t(6));
    // The colony on six towns: its best, its mean, its gap to branch and bound's optimum.
    const Comparison::Row& ants = rows[4];
    QCOMPARE(ants.entry, 1);
    QCOMPARE(ants.best, std::optional<qint64>(210));
    QCOMPARE(ants.mean, std::optional(215.0));
    QCOMPARE(ants.gapPercent, std::optional(5.0));
    QCOMPARE(ants.runsStopped, 1);
    QCOMPARE(rows[5].notRun, std::optional(Comparison::Status::Skipped));
    FIND_CHILD(results, QTableView, window, "cmpResults");
    QCOMPARE(results->model()->rowCount(), 6);

    // Drawn as a run here: each method's time, the inexact ones' gaps.
    QCOMPARE(window->charts().timeChart()->series().size(), 3);
    QLineSeries* antGaps = seriesNamed(
        window->charts().gapChart(), SearchMethods::menuText(SearchMethod::AntColony));
    QVERIFY(antGaps);
    // The colony's gap line: 0 on five towns, where its best of 100 equals branch and bound's, and
    // 5 on six towns.
    QCOMPARE(antGaps->points(), QList<QPointF>({ { 5, 0 }, { 6, 5 } }));
    QVERIFY(window->charts().gapChart()->title().contains(
        QStringLiteral("медиана по таблицам одного размера")));
    // The label for the current run names the opened file.
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("cmpCurrentRun"))
                ->text()
                .contains(QStringLiteral("study.csv")));
}

void ComparisonTest::opensItsOwnFileOfEveryRun()
{
    TMain main;
    ComparisonWindow* window = openComparison(main);
    checkOnly(
        *window, { SearchMethod::BranchBound, SearchMethod::AntColony, SearchMethod::Nearest });
    setRandom(*window, 5, 6, 2);
    setSpin(*window, "cmpRepeats", 2);
    QVERIFY(runBatch(*window));
    const std::vector<Comparison::Row> rows = window->rows();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("runs.csv"));
    FileDialogs::instance().setNextFileName(path, QStringLiteral("Все прогоны, CSV (*.csv)"));
    // Saves every run, then opens that same file. The rows rebuilt from it must match the batch's
    // own in best length, gap and run count, and each must have a median time.
    window->findChild<QPushButton*>(QStringLiteral("cmpSave"))->click();

    FileDialogs::instance().setNextFileName(path);
    window->findChild<QPushButton*>(QStringLiteral("cmpOpenResults"))->click();
    QCOMPARE(window->rows().size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QCOMPARE(window->rows()[k].best, rows[k].best);
        QCOMPARE(window->rows()[k].gapPercent, rows[k].gapPercent);
        QCOMPARE(window->rows()[k].runsMade, rows[k].runsMade);
        QVERIFY(window->rows()[k].medianSeconds);
    }
}

void ComparisonTest::refusesAShardOrAnotherFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Each row gives file bytes and a phrase the refusal must contain: a single shard of a split
    // comparison, a distance table, and a run line with an unknown method.
    QTest::newRow("a shard") << QByteArray(
        "# kommivoyazher --compare: comparison 0123456789abcdef, "
        "shard 1/2, runs 2\n"
        "table,towns,method,seed,length,seconds,status,route\n")
                             << QStringLiteral("одна доля сравнения");
    QTest::newRow("a table") << QByteArray(";1;2\n1;0;5\n2;5;0\n")
                             << QStringLiteral("не прогоны сравнения");
    QTest::newRow("a bad line") << QByteArray(
        "table,towns,method,seed,length,seconds,status,route\n"
        "random5-1,5,fast,,100,0.1,done,1 2 3 4 5\n")
                                << QStringLiteral("строка 2: неизвестный метод");
}

void ComparisonTest::refusesAShardOrAnotherFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    TMain main;
    ComparisonWindow* window = openComparison(main);
    FileDialogs::instance().setNextFileName(writeFile(folder, QStringLiteral("other.csv"), bytes));
    ModalAnswer answer(QMessageBox::Ok);
    window->findChild<QPushButton*>(QStringLiteral("cmpOpenResults"))->click();
    QVERIFY(answer.answered);
    QVERIFY2(answer.text.contains(message), qPrintable(answer.text));
    // A refused file leaves the window with no rows.
    QVERIFY(window->rows().empty());
}

QTEST_MAIN(ComparisonTest)
#include "ComparisonTest.moc"
