#include "UiTestSupport.h"

#include "AntSettings.h"
#include "MethodSettings.h"
#include "ConvergenceChart.h"
#include "DistanceTableModel.h"
#include "FileDialogs.h"
#include "PictureDock.h"
#include "RouteItems.h"
#include "RouteView.h"
#include "RunPictures.h"
#include "TableFile.h"
#include "UMain.h"
#include "UZadacha.h"

#include <QApplication>
#include <QChart>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QGraphicsScene>
#include <QLineSeries>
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
    void routeFollowsTheRunAndSavesAsATourFile();
    void convergencePlotsEachAntRunBesideTheOptimum();
    void heldKarpAsksAboutALargeTable();
    void antSettingsShapeTheNextRun();
    void methodSettingsEditEveryMethodWithOptions();

private:
    static QList<QStringList> randomCells(int townCount, int maxValue, unsigned seed);
};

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
    QTest::newRow("ties, 9 towns") << 9 << 1 << 3u;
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
    const QList<QPair<const char*, QString>> methods { { "MmFill",
                                                           QStringLiteral(" Полный перебор") },
        { "MmBranchBound", QStringLiteral(" Метод ветвей и границ") },
        { "MmHeldKarp", QStringLiteral(" Динамическое программирование") } };
    for (const auto& [action, title] : methods)
        solve(main, action);
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 18);
    for (int run = 0; run < 3; ++run) {
        QVERIFY2(lines[run * 6].endsWith(methods[run].second), qPrintable(lines[run * 6]));
        QVERIFY(lines[run * 6 + 3].endsWith(QStringLiteral(" Выполнено")));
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
    };
    TMain main;
    constexpr int townCount = 9;
    setTowns(main, townNames(townCount));
    setCells(main, randomCells(townCount, 50, 21));
    main.setRandomSeed(3);
    auto* menu = main.findChild<QMenu*>(QStringLiteral("MmHeuristics"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), heuristics.size());
    solve(main, "MmHeldKarp");
    const qint64 optimum = logLines(main).value(1).section(u' ', -1).toLongLong();
    for (const auto& [action, title] : heuristics) {
        FIND_CHILD(item, QAction, &main, action);
        QVERIFY2(menu->actions().contains(item), action);
        solve(main, action);
        const QStringList lines = logLines(main).mid(logLines(main).size() - 6);
        QVERIFY2(lines.value(0).endsWith(title), qPrintable(lines.value(0)));
        QVERIFY(lines.value(3).endsWith(QStringLiteral(" Выполнено")));
        QVERIFY2(lines.value(1).section(u' ', -1).toLongLong() >= optimum, qPrintable(lines[1]));
        const QStringList route = lines.value(2)
                                      .mid(QStringLiteral("Следует ехать так: ").size())
                                      .split(u' ', Qt::SkipEmptyParts);
        const QStringList towns = townNames(townCount);
        QCOMPARE(
            QSet<QString>(route.begin(), route.end()), QSet<QString>(towns.begin(), towns.end()));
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
    QVERIFY(!isEnabled(&main, "MmSaveTour"));
    solve(main, "MmHeldKarp");

    main.show();
    main.routeDock()->close();
    trigger(main, "MmShowRoute");
    RouteView* route = main.pictures()->routeView();
    QVERIFY(route->isVisible());
    int towns = 0;
    QList<ArrowItem*> arrows;
    for (QGraphicsItem* item : route->scene()->items()) {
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
    QFile saved(path + QStringLiteral(".tour"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("TYPE : TOUR"));
    const std::vector<std::int32_t> tour = UZadacha::ReadTsplibTour(bytes.toStdString());
    QCOMPARE(tour.size(), std::size_t(7));
    QCOMPARE(tour.front(), 1);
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
    const auto length = UZadacha::TourLength(tour, UZadacha::ReadDistanceMatrix(Cells(main)));
    QCOMPARE(QString::number(length), reported);
}

void MethodsCommandTest::convergencePlotsEachAntRunBesideTheOptimum()
{
    TMain main;
    setTowns(main, townNames(6));
    main.setRandomSeed(12);
    trigger(main, "MmRandomize");
    solve(main, "MmBranchBound");
    const QString optimum = logLines(main).value(1).section(u' ', -1);
    solve(main, "MmMura");
    solve(main, "MmMura");

    main.show();
    main.convergenceDock()->close();
    trigger(main, "MmShowConvergence");
    ConvergenceChart* chart = main.pictures()->convergenceChart();
    QVERIFY(chart->isVisible());
    int runs = 0;
    bool optimumShown = false;
    for (QAbstractSeries* series : chart->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        QVERIFY(line);
        if (line->objectName() == QStringLiteral("bestSoFar")) {
            ++runs;
            // One point per iteration: 100 per town.
            QCOMPARE(line->count(), 600);
            QCOMPARE(line->at(0).x(), 1.0);
        } else if (line->objectName() == QStringLiteral("optimum")) {
            optimumShown = true;
            QCOMPARE(QString::number(qRound64(line->at(0).y())), optimum);
        }
    }
    QCOMPARE(runs, 2);
    QVERIFY(optimumShown);

    // The log cleared, the curves go with it.
    trigger(main, "MmClear");
    int left = 0;
    for (QAbstractSeries* series : chart->chart()->series())
        left += series->objectName() == QStringLiteral("bestSoFar");
    QCOMPARE(left, 0);
}

void MethodsCommandTest::heldKarpAsksAboutALargeTable()
{
    TMain main;
    setTowns(main, townNames(28));
    trigger(main, "MmRandomize");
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
    AntSettings::saveAntOptions(options);
    TMain main;
    setTowns(main, townNames(8));
    main.setRandomSeed(2);
    trigger(main, "MmRandomize");
    solve(main, "MmMura");
    AntSettings::saveAntOptions({});
    QCOMPARE(logLines(main).value(0).section(u' ', 1),
        QStringLiteral("Муравьиный алгоритм (MMAS, 2-opt, ρ = 0,02)"));

    // The menu opens the dialog over the window.
    bool opened = false;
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
    AntSettings::saveAntOptions({});
    TMain main;
    // «Параметры методов...» lists the methods with options beside the chosen one's fields, and
    // OK keeps what they hold for the next run.
    bool edited = false;
    QTimer::singleShot(0, &main, [&edited] {
        auto* dialog = qobject_cast<MethodSettings*>(QApplication::activeModalWidget());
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
        QCOMPARE(dialog->currentMethod(), methods.front());
        FIND_CHILD(rho, QLineEdit, dialog, "rhoEdit");
        rho->setText(QStringLiteral("0,02"));
        dialog->accept();
        edited = true;
    });
    trigger(main, "MmMethodSettings");
    QVERIFY(edited);
    UZadacha::AntColonyOptions expected;
    expected.rho = 0.02;
    QVERIFY(AntSettings::loadAntOptions() == expected);
    AntSettings::saveAntOptions({});
}

QTEST_MAIN(MethodsCommandTest)
#include "MethodsCommandTest.moc"
