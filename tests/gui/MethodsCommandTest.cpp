/*
 * Runs the solving methods through the main window's menu on small seeded tables and checks what
 * they log and draw. The exact methods must agree on distance and route. The heuristics and
 * metaheuristics must give a full route from town 1 that is no shorter than the
 * dynamic-programming result. The route picture and the saved tour file must match the reported
 * length, and the convergence chart must hold one best-so-far line per run. Refusals, questions
 * before large runs and the settings dialogs are covered too. Stored ant options carry into later
 * runs, so the tests that change them save the defaults again.
 */
#include "UiTestSupport.h"

#include "formats/TableFile.h"
#include "gui/UMain.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MethodSettings.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/PictureDock.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/table/DistanceTableModel.h"
#include "solver/UZadacha.h"

#include <QApplication>
#include <QChart>
#include <QDialog>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <random>

// The exact methods, the pictures and the tour file, driven through the main window's menu.
class MethodsCommandTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void exactMethodsReportTheSameRoute_data();
    void exactMethodsReportTheSameRoute();
    void heuristicsRunFromTheirMenu();
    void metaheuristicsRunFromTheirSubmenuAndPlotByIteration();
    void routeFollowsTheRunAndSavesAsATourFile();
    void convergencePlotsEachAntRunBesideTheOptimum();
    void heldKarpAsksAboutALargeTable();
    void treeMethodsRefuseAnAsymmetricTable();
    void antSettingsShapeTheNextRun();
    void methodSettingsEditEveryMethodWithOptions();
    void metaheuristicSettingsNameTheNextRun();

private:
    static QList<QStringList> randomCells(int townCount, int maxValue, unsigned seed);
};

// Builds a townCount × townCount table of decimal strings with 0 on the diagonal and separate
// draws for each direction, so the table is generally asymmetric. Draws are uniform in 0 …
// maxValue; above 10 they are shifted down by 5, so maxValue 20 gives −5 … 15 and brings in
// negative and zero distances. The same seed gives the same table under one standard library.
QList<QStringList> MethodsCommandTest::randomCells(int townCount, int maxValue, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> draw(0, maxValue);
    QList<QStringList> rows;
    for (int from = 0; from < townCount; ++from) {
        QStringList row;
        for (int to = 0; to < townCount; ++to)
            row << QString::number(from == to ? 0 : draw(random) - (maxValue > 10 ? 5 : 0));
        rows << row;
    }
    return rows;
}

void MethodsCommandTest::exactMethodsReportTheSameRoute_data()
{
    QTest::addColumn<int>("townCount");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<unsigned>("seed");
    // Values 0 ... 3 make many tours tie; the first of them in lexicographic order must win.
    QTest::newRow("ties, 6 towns") << 6 << 3 << 1u;
    QTest::newRow("ties, 8 towns") << 8 << 3 << 2u;
    // With maxValue 1 every off-diagonal cell is 0 or 1, so ties are many.
    QTest::newRow("ties, 9 towns") << 9 << 1 << 3u;
    // Values from −5 to 15, shifted as randomCells does for maxValue above 10.
    QTest::newRow("negative and zero, 8 towns") << 8 << 20 << 4u;
}

void MethodsCommandTest::exactMethodsReportTheSameRoute()
{
    QFETCH(int, townCount);
    QFETCH(int, maxValue);
    QFETCH(unsigned, seed);
    TMain main;
    setTowns(main, townNames(townCount));
    setCells(main, randomCells(townCount, maxValue, seed));
    // The four exact methods, each paired with the title its first log line must end with.
    const QList<QPair<const char*, QString>> methods { { "MmFill",
                                                           QStringLiteral(" Полный перебор") },
        { "MmBranchBound", QStringLiteral(" Метод ветвей и границ") },
        { "MmHeldKarp", QStringLiteral(" Динамическое программирование") },
        { "MmBranchCut", QStringLiteral(" Метод ветвей и отсечений") } };
    // All four run on the same table, appending 6 lines each, 24 in all.
    for (const auto& [action, title] : methods)
        solve(main, action);
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 24);
    for (int run = 0; run < 4; ++run) {
        QVERIFY2(lines[run * 6].endsWith(methods[run].second), qPrintable(lines[run * 6]));
        QVERIFY(lines[run * 6 + 3].endsWith(QStringLiteral(" Выполнено")));
        // Every run's distance and route lines must equal the first run's word for word, so tied
        // routes are settled alike by all four methods.
        QCOMPARE(lines[run * 6 + 1], lines[1]);
        QCOMPARE(lines[run * 6 + 2], lines[2]);
    }
}

// Each heuristic runs from «Решить задачу» → «Эвристики», writes its six lines under its own
// title, and reports a route from town 1 over every town that is no shorter than the optimum.
void MethodsCommandTest::heuristicsRunFromTheirMenu()
{
    const QList<QPair<const char*, QString>> heuristics {
        { "MmNearest", QStringLiteral(" Ближайший сосед") },
        { "MmGreedy", QStringLiteral(" Жадный алгоритм") },
        { "MmInsertion", QStringLiteral(" Вставка дальнего") },
        { "MmTwoOpt", QStringLiteral(" 2-opt") },
        { "MmOrOpt", QStringLiteral(" Or-opt") },
        { "MmLinKernighan", QStringLiteral(" Лин — Керниган") },
        { "MmIteratedLK", QStringLiteral(" Итерационный Лин — Керниган") },
        { "Mm3opt", QStringLiteral(" 3-opt") },
    };
    // These take only a symmetric table: they run after the rest, on the table made symmetric.
    const QList<QPair<const char*, QString>> treeMethods {
        { "MmChristofides", QStringLiteral(" Алгоритм Кристофидеса") },
        { "MmDoubleTree", QStringLiteral(" Двойной обход дерева") },
    };
    TMain main;
    constexpr int townCount = 9;
    setTowns(main, townNames(townCount));
    // Values from −5 to 45. The list is kept so that its lower triangle can be overwritten before
    // the tree methods run.
    QList<QStringList> cells = randomCells(townCount, 50, 21);
    setCells(main, cells);
    main.setRandomSeed(3);
    auto* menu = main.findChild<QMenu*>(QStringLiteral("MmHeuristics"));
    QVERIFY(menu);
    // The heuristics, then the submenu of the metaheuristics.
    QCOMPARE(menu->actions().size(), heuristics.size() + treeMethods.size() + 1);
    solve(main, "MmHeldKarp");
    // The last word of the first report's distance line is the exact optimum.
    qint64 optimum = logLines(main).value(1).section(u' ', -1).toLongLong();
    for (const auto& [action, title] : heuristics + treeMethods) {
        // Before the first tree method, each lower cell is copied from the upper one so that
        // cells[to][from] == cells[from][to]. The optimum is then taken again on the new table.
        if (action == treeMethods.front().first) {
            for (int from = 0; from < townCount; ++from)
                for (int to = 0; to < from; ++to)
                    cells[from][to] = cells[to][from];
            setCells(main, cells);
            solve(main, "MmHeldKarp");
            const QStringList lines = logLines(main);
            optimum = lines.value(lines.size() - 5).section(u' ', -1).toLongLong();
        }
        FIND_CHILD(item, QAction, &main, action);
        QVERIFY2(menu->actions().contains(item), action);
        solve(main, action);
        const QStringList lines = logLines(main).mid(logLines(main).size() - 6);
        QVERIFY2(lines.value(0).endsWith(title), qPrintable(lines.value(0)));
        QVERIFY(lines.value(3).endsWith(QStringLiteral(" Выполнено")));
        // No heuristic may report less than the exact optimum for the table it ran on.
        QVERIFY2(lines.value(1).section(u' ', -1).toLongLong() >= optimum, qPrintable(lines[1]));
        const QStringList route = lines.value(2)
                                      .mid(QStringLiteral("Следует ехать так: ").size())
                                      .split(u' ', Qt::SkipEmptyParts);
        const QStringList towns = townNames(townCount);
        QCOMPARE(
            QSet<QString>(route.begin(), route.end()), QSet<QString>(towns.begin(), towns.end()));
        // The route must start from the first town.
        QCOMPARE(route.value(0), towns.value(0));
    }
}

void MethodsCommandTest::routeFollowsTheRunAndSavesAsATourFile()
{
    QTemporaryDir dir;
    TMain main;
    setTowns(main, townNames(7));
    main.setRandomSeed(8);
    trigger(main, "MmRandomize");
    // No tour exists until a run, so saving it is disabled.
    QVERIFY(!isEnabled(&main, "MmSaveTour"));
    solve(main, "MmHeldKarp");

    main.show();
    // The dock is closed first, so the menu action itself must show the route again.
    main.routeDock()->close();
    trigger(main, "MmShowRoute");
    RouteView* route = main.pictures()->routeView();
    QVERIFY(route->isVisible());
    int towns = 0;
    QList<ArrowItem*> arrows;
    for (QGraphicsItem* item : route->scene()->items()) {
        // Items are counted by their type: a closed tour of 7 towns has 7 town marks and one arrow
        // per leg, 7 in all.
        if (item->type() == TownItem::Type)
            ++towns;
        else if (item->type() == ArrowItem::Type)
            arrows << static_cast<ArrowItem*>(item);
    }
    QCOMPARE(towns, 7);
    QCOMPARE(arrows.size(), 7);
    const QString reported = logLines(main).value(1).section(u' ', -1);
    QVERIFY2(route->windowTitle().contains(reported), qPrintable(route->windowTitle()));

    // The saved tour reads back, and measures what the report says.
    QVERIFY(isEnabled(&main, "MmSaveTour"));
    const QString path = dir.filePath(QStringLiteral("best"));
    FileDialogs::instance().setNextFileName(path);
    trigger(main, "MmSaveTour");
    // The save appends ".tour" to the chosen name.
    QFile saved(path + QStringLiteral(".tour"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("TYPE : TOUR"));
    // The tour's town numbers start from 1, so the first entry is town 1.
    const std::vector<std::int32_t> tour = UZadacha::ReadTsplibTour(bytes.toStdString());
    QCOMPARE(tour.size(), std::size_t(7));
    QCOMPARE(tour.front(), 1);
    // Feeds the grid's text to ReadDistanceMatrix and turns its 1-based town numbers into the
    // model's 0-based rows and columns. The count of 7 matches the towns set above.
    class Cells : public UZadacha::DistanceGrid {
    public:
        explicit Cells(TMain& window)
            : m_window(window)
        {
        }
        int townCount() const override { return 7; }
        std::string cellText(int from, int to) const override
        {
            return m_window.distanceTable()->cellText(from - 1, to - 1).toStdString();
        }

    private:
        TMain& m_window;
    };
    // The length is recomputed from the saved tour alone, apart from the window's own report.
    const auto length = UZadacha::TourLength(tour, UZadacha::ReadDistanceMatrix(Cells(main)));
    QCOMPARE(QString::number(length), reported);
}

namespace {
// The chart's lines of one kind (their object name), in the order they were added.
QList<QLineSeries*> linesNamed(QChart* chart, const QString& objectName)
{
    QList<QLineSeries*> lines;
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series);
            line && line->objectName() == objectName)
            lines.append(line);
    return lines;
}
} // namespace

// «Эвристики» → «Метаэвристики»: each run's title, a route from town 1 no shorter than the
// optimum, and its curves in «Сходимость» by iteration; annealing adds its temperature, falling,
// on the right-hand axis.
void MethodsCommandTest::metaheuristicsRunFromTheirSubmenuAndPlotByIteration()
{
    TMain main;
    constexpr int townCount = 12;
    setTowns(main, townNames(townCount));
    setCells(main, randomCells(townCount, 50, 8));
    main.setRandomSeed(5);
    FIND_CHILD(heuristics, QMenu, &main, "MmHeuristics");
    FIND_CHILD(submenu, QMenu, &main, "MmMetaheuristics");
    QCOMPARE(submenu->title(), QStringLiteral("Метаэвристики"));
    QVERIFY(heuristics->actions().contains(submenu->menuAction()));
    solve(main, "MmHeldKarp");
    const qint64 optimum = logLines(main).value(1).section(u' ', -1).toLongLong();
    struct Expected {
        const char* action;
        QString title;
        // Points of its best-so-far line: one per stage, generation or iteration.
        int points;
    };
    // −1 leaves the annealing count unchecked. The genetic run gives 200 points, and the tabu
    // search gives 20 per town, 240 here.
    const QList<Expected> methods {
        { "MmAnnealing", QStringLiteral(" Имитация отжига"), -1 },
        { "MmGenetic", QStringLiteral(" Генетический алгоритм"), 200 },
        { "MmTabu", QStringLiteral(" Поиск с запретами"), 20 * townCount },
    };
    ConvergenceChart* chart = main.pictures()->convergenceChart();
    for (const Expected& method : methods) {
        FIND_CHILD(item, QAction, &main, method.action);
        QVERIFY2(submenu->actions().contains(item), method.action);
        solve(main, method.action);
        const QStringList lines = logLines(main).mid(logLines(main).size() - 6);
        QVERIFY2(lines.value(0).endsWith(method.title), qPrintable(lines.value(0)));
        QVERIFY(lines.value(3).endsWith(QStringLiteral(" Выполнено")));
        QVERIFY2(lines.value(1).section(u' ', -1).toLongLong() >= optimum, qPrintable(lines[1]));
        const QStringList route = lines.value(2)
                                      .mid(QStringLiteral("Следует ехать так: ").size())
                                      .split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(route.size(), townCount);
        QCOMPARE(route.value(0), townNames(townCount).value(0));

        const QList<QLineSeries*> best = linesNamed(chart->chart(), QStringLiteral("bestSoFar"));
        QVERIFY(!best.isEmpty());
        // The run just made is the last best-so-far line added.
        QLineSeries* last = best.back();
        QVERIFY2(last->name().contains(method.title), qPrintable(last->name()));
        if (method.points >= 0)
            QCOMPARE(last->count(), method.points);
        // Iterations are counted from 1.
        QCOMPARE(last->at(0).x(), 1.0);
        // The curve's last point, rounded, equals the distance the report gives.
        QCOMPARE(qRound64(last->at(last->count() - 1).y()),
            lines.value(1).section(u' ', -1).toLongLong());
    }
    const QList<QLineSeries*> temperatures
        = linesNamed(chart->chart(), QStringLiteral("temperature"));
    // Only annealing plots a temperature, so one line of that name exists.
    QCOMPARE(temperatures.size(), 1);
    QLineSeries* temperature = temperatures.front();
    QVERIFY(temperature->name().endsWith(QStringLiteral("Имитация отжига температура")));
    QVERIFY(temperature->count() > 2);
    // The temperature falls from its first point to its second.
    QVERIFY(temperature->at(1).y() < temperature->at(0).y());
    QCOMPARE(temperature->attachedAxes().size(), 2);
    // Of the line's two axes, the second is the right-hand temperature axis.
    QAbstractAxis* right = temperature->attachedAxes().back();
    QCOMPARE(right->objectName(), QStringLiteral("temperatureAxis"));
    QCOMPARE(right->alignment(), Qt::AlignRight);
    // The log cleared, the temperature and its axis go with the runs.
    trigger(main, "MmClear");
    QVERIFY(linesNamed(chart->chart(), QStringLiteral("temperature")).isEmpty());
    for (QAbstractAxis* axis : chart->chart()->axes())
        QVERIFY(axis->objectName() != QStringLiteral("temperatureAxis"));
}

void MethodsCommandTest::convergencePlotsEachAntRunBesideTheOptimum()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(12);
    trigger(main, "MmRandomize");
    // The exact optimum from branch and bound, to compare with the chart's optimum line.
    solve(main, "MmBranchBound");
    const QString optimum = logLines(main).value(1).section(u' ', -1);
    solve(main, "MmMura");
    solve(main, "MmMura");

    main.show();
    // The dock is closed so that the menu action must show the chart again.
    main.convergenceDock()->close();
    trigger(main, "MmShowConvergence");
    ConvergenceChart* chart = main.pictures()->convergenceChart();
    QVERIFY(chart->isVisible());
    int runs = 0;
    bool optimumShown = false;
    for (QAbstractSeries* series : chart->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        // Every series on this chart is a line series.
        QVERIFY(line);
        if (line->objectName() == QStringLiteral("bestSoFar")) {
            ++runs;
            // One point per iteration: 100 per town.
            QCOMPARE(line->count(), 600);
            QCOMPARE(line->at(0).x(), 1.0);
        } else if (line->objectName() == QStringLiteral("optimum")) {
            optimumShown = true;
            // The optimum line's height matches the exact distance.
            QCOMPARE(QString::number(qRound64(line->at(0).y())), optimum);
        }
    }
    // Two ant runs give two best-so-far lines.
    QCOMPARE(runs, 2);
    QVERIFY(optimumShown);

    // The log cleared, the curves go with it.
    trigger(main, "MmClear");
    int left = 0;
    for (QAbstractSeries* series : chart->chart()->series())
        left += series->objectName() == QStringLiteral("bestSoFar");
    QCOMPARE(left, 0);
}

// On an asymmetric table the tree methods refuse with a box before the run's first line.
void MethodsCommandTest::treeMethodsRefuseAnAsymmetricTable()
{
    const QList<QPair<const char*, QString>> refusals {
        { "MmChristofides",
            QStringLiteral("Алгоритм Кристофидеса работает только с симметричной таблицей.") },
        { "MmDoubleTree",
            QStringLiteral("Двойной обход дерева работает только с симметричной таблицей.") },
    };
    TMain main;
    setTowns(main, townNames(6));
    // Separate draws for each direction leave this table asymmetric, which both refusals depend
    // on.
    setCells(main, randomCells(6, 50, 8));
    for (const auto& [action, text] : refusals) {
        ModalAnswer answer(QMessageBox::Ok);
        trigger(main, action);
        QVERIFY(answer.answered);
        QCOMPARE(answer.text, text);
        // The refusal comes before any run starts or any log line is written.
        QVERIFY(!main.isSolving());
        QVERIFY(logLines(main).isEmpty());
    }
}

void MethodsCommandTest::heldKarpAsksAboutALargeTable()
{
    TMain main;
    // 28 towns are enough for the memory question to come first.
    setTowns(main, townNames(28));
    trigger(main, "MmRandomize");
    // Answering No declines, so no run starts and nothing is logged.
    ModalAnswer answer(QMessageBox::No);
    trigger(main, "MmHeldKarp");
    QVERIFY(answer.answered);
    QVERIFY2(answer.text.contains(QStringLiteral("ГиБ памяти")), qPrintable(answer.text));
    QVERIFY(!main.isSolving());
    QVERIFY(logLines(main).isEmpty());
}

void MethodsCommandTest::antSettingsShapeTheNextRun()
{
    UZadacha::AntColonyOptions options;
    options.rule = UZadacha::AntDepositRule::MaxMin;
    options.localSearch = UZadacha::AntLocalSearch::TwoOpt;
    options.rho = 0.02;
    // The stored options are read by the next ant run; the defaults are saved again right after
    // it.
    AntSettings::saveAntOptions(options);
    TMain main;
    setTowns(main, townNames(8));
    main.setRandomSeed(2);
    trigger(main, "MmRandomize");
    solve(main, "MmMura");
    AntSettings::saveAntOptions({});
    // section(' ', 1) drops the leading time, leaving the title with its options; ρ is printed
    // with a decimal comma.
    QCOMPARE(logLines(main).value(0).section(u' ', 1),
        QStringLiteral("Муравьиный алгоритм (MMAS, 2-opt, ρ = 0,02)"));

    // The menu opens the dialog over the window.
    bool opened = false;
    // Posted before the trigger, the zero timer fires inside the modal dialog's own event loop,
    // checks the dialog there and rejects it so that trigger returns.
    QTimer::singleShot(0, &main, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->objectName() == QStringLiteral("AntSettings");
            dialog->reject();
        }
    });
    trigger(main, "MmAntSettings");
    QVERIFY(opened);
}

void MethodsCommandTest::methodSettingsEditEveryMethodWithOptions()
{
    // Starts from the defaults, so the final comparison sees only the rho change.
    AntSettings::saveAntOptions({});
    TMain main;
    // «Параметры методов...» lists the methods with options beside the chosen one's fields, and
    // OK keeps what they hold for the next run.
    bool edited = false;
    QTimer::singleShot(0, &main, [&edited] {
        auto* dialog = qobject_cast<MethodSettings*>(QApplication::activeModalWidget());
        // A failed check returns from this lambda only, leaving edited false for the check after
        // trigger.
        QVERIFY(dialog);
        // A failed check leaves no dialog open over the test.
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->objectName(), QStringLiteral("MethodSettings"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Параметры методов"));
        FIND_CHILD(list, QListWidget, dialog, "methodList");
        const std::vector<SearchMethod> methods = SearchMethods::methodsWithOptions();
        QCOMPARE(list->count(), static_cast<int>(methods.size()));
        QCOMPARE(list->item(0)->text(), QStringLiteral("Муравьиный алгоритм"));
        // The first method with options is the one selected on opening.
        QCOMPARE(dialog->currentMethod(), methods.front());
        FIND_CHILD(rho, QLineEdit, dialog, "rhoEdit");
        // The field takes a decimal comma.
        rho->setText(QStringLiteral("0,02"));
        dialog->accept();
        edited = true;
    });
    trigger(main, "MmMethodSettings");
    QVERIFY(edited);
    UZadacha::AntColonyOptions expected;
    expected.rho = 0.02;
    // OK stored the default options with only rho changed.
    QVERIFY(AntSettings::loadAntOptions() == expected);
    AntSettings::saveAntOptions({});
}

// The metaheuristics' fields in «Параметры методов...»: a cooling set there is the next run's,
// named in its title; the defaults again give the plain title.
void MethodsCommandTest::metaheuristicSettingsNameTheNextRun()
{
    TMain main;
    setTowns(main, townNames(8));
    setCells(main, randomCells(8, 50, 4));
    main.setRandomSeed(2);
    // Opens «Параметры методов...» from the menu and, from a zero timer inside the dialog's loop,
    // sets the annealing cooling to the given text and accepts.
    const auto editAnnealing = [&main](const QString& cooling) {
        bool edited = false;
        QTimer::singleShot(0, &main, [&edited, cooling] {
            auto* dialog = qobject_cast<MethodSettings*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            FIND_CHILD(list, QListWidget, dialog, "methodList");
            // Each metaheuristic appears exactly once in the list.
            for (const char16_t* name :
                { u"Имитация отжига", u"Генетический алгоритм", u"Поиск с запретами" })
                QCOMPARE(list->findItems(QString::fromUtf16(name), Qt::MatchExactly).size(), 1);
            // Selecting annealing brings up its fields.
            dialog->setCurrentMethod(SearchMethod::Annealing);
            FIND_CHILD(edit, QLineEdit, dialog, "coolingEdit");
            QCOMPARE(edit->text().isEmpty(), false);
            edit->setText(cooling);
            FIND_CHILD(temperature, QLineEdit, dialog, "startTemperatureEdit");
            // The start temperature is left empty; its placeholder says it comes from the table.
            QCOMPARE(temperature->placeholderText(), QStringLiteral("по таблице"));
            dialog->accept();
            edited = true;
        });
        trigger(main, "MmMethodSettings");
        QVERIFY(edited);
    };
    editAnnealing(QStringLiteral("0,9"));
    solve(main, "MmAnnealing");
    // size − 6 is the first line of the latest report, whose title must name the 0,9 cooling.
    QVERIFY2(logLines(main)
                 .value(logLines(main).size() - 6)
                 .endsWith(QStringLiteral(" Имитация отжига (охлаждение 0,9)")),
        qPrintable(logLines(main).value(logLines(main).size() - 6)));
    editAnnealing(QStringLiteral("0,95"));
    solve(main, "MmAnnealing");
    // After 0,95, the latest report's title carries no cooling note.
    QVERIFY(logLines(main)
                .value(logLines(main).size() - 6)
                .endsWith(QStringLiteral(" Имитация отжига")));
}

QTEST_MAIN(MethodsCommandTest)
#include "MethodsCommandTest.moc"
