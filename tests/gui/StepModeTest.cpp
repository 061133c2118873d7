#include "UiTestSupport.h"

#include "app/methods/SearchMethods.h"
#include "gui/UMain.h"
#include "gui/pictures/RouteItems.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/pictures/RunStepCommands.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTest>

// «Пошагово», «Шаг» and «Пауза» through the main window, and the step in the route picture.
class StepModeTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void steppedRunReportsAsAStraightOne_data();
    void steppedRunReportsAsAStraightOne();
    void pauseCaptionSaysWhatItWillDo();
    void stepModeIsKeptBetweenStarts();
    void speedSetsThePaceOfTheRun();
    void trailsShadeFromTheWeakest();
    void linearProgramDrawsFractionalEdgesAndTheCut();
    void watchedRunLeavesTheEstimateAlone();
    void christofidesDrawsTheTreeThenTheMatching();
    void christofidesStoppedBeforeItsTourGivesNone();

private:
    static void fillTable(TMain& main, int townCount, std::uint64_t randomSeed = 0);
};

void StepModeTest::init() { QSettings().remove(QStringLiteral("run")); }

// A table of a formula, or with `randomSeed` the random table of that seed.
void StepModeTest::fillTable(TMain& main, int townCount, std::uint64_t randomSeed)
{
    setTowns(main, townNames(townCount));
    const UZadacha::TDynamicMasNN random = UZadacha::RandomDistanceTable(townCount, randomSeed);
    QList<QStringList> rows;
    for (int from = 0; from < townCount; ++from) {
        QStringList row;
        for (int to = 0; to < townCount; ++to)
            row << QString::number(from == to ? 0
                    : randomSeed != 0         ? random.at(from, to)
                                              : 10 + (from * 7 + to * 13) % 31);
        rows << row;
    }
    setCells(main, rows);
}

void StepModeTest::steppedRunReportsAsAStraightOne_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("towns");
    QTest::addColumn<int>("randomSeed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("firstText");
    QTest::newRow("exhaustive") << QStringLiteral("MmFill") << 5 << 0 << 24
                                << QStringLiteral("маршрут 1 из 24: 1 2 3 4 5, длина ");
    QTest::newRow("nearest neighbour") << QStringLiteral("MmNearest") << 5 << 0 << 4
                                       << QStringLiteral("шаг 1 из 4: добавлен город ");
    // A table whose first tour the root's bound does not prove: its first node branches.
    QTest::newRow("branch and bound")
        << QStringLiteral("MmBranchBound") << 7 << 1 << 19
        << QStringLiteral("узел 1: все рёбра свободны, граница 380, лучший 429 — ветвление по "
                          "подциклу ");
    QTest::newRow("branch and cut")
        << QStringLiteral("MmBranchCut") << 7 << 1 << -1 << QStringLiteral("ЛП 1: граница ");
    QTest::newRow("dynamic programming")
        << QStringLiteral("MmHeldKarp") << 5 << 0 << 4
        << QStringLiteral("наборы из 1 города: заполнено 4 записи, лучший путь ");
    // Greedy may chain its paths before n − 1 edges: stepped until the run ends.
    QTest::newRow("greedy") << QStringLiteral("MmGreedy") << 6 << 2 << -1
                            << QStringLiteral("шаг 1 из 5: взято ребро ");
    // A table on which 2-opt makes more than one move after the greedy tour.
    QTest::newRow("2-opt") << QStringLiteral("MmTwoOpt") << 8 << 1 << -1
                           << QStringLiteral("ход 1: убраны рёбра ");
    QTest::newRow("iterated Lin-Kernighan")
        << QStringLiteral("MmIteratedLK") << 6 << 0 << 6 << QStringLiteral("удар 1 из 6: ");
    QTest::newRow("ant colony") << QStringLiteral("MmMura") << 5 << 0 << 500
                                << QStringLiteral("итерация 1 из 500: лучший маршрут итерации ");
}

// A run in step mode stops at its first step; «Шаг» takes the rest one by one, each shown under
// the route, and the report is the one of a run straight through.
void StepModeTest::steppedRunReportsAsAStraightOne()
{
    QFETCH(QString, action);
    QFETCH(int, towns);
    QFETCH(int, randomSeed);
    QFETCH(int, steps);
    QFETCH(QString, firstText);
    const QByteArray actionName = action.toLatin1();
    TMain main;
    main.setRandomSeed(5);
    fillTable(main, towns, std::uint64_t(randomSeed));
    solve(main, actionName.constData());
    const QStringList straight = logLines(main);

    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(pause, QAction, &main, "MmPause");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    QVERIFY(!step->isEnabled());
    QVERIFY(!pause->isEnabled());
    stepMode->setChecked(true);
    trigger(main, actionName.constData());
    QTRY_VERIFY2(stepText->text().startsWith(firstText), qPrintable(stepText->text()));
    QVERIFY(main.isSolving());
    QVERIFY(step->isEnabled());
    QCOMPARE(pause->text(), QStringLiteral("Продолжить"));
    // The step is drawn: the current path over the towns.
    const QList<QGraphicsItem*> items = main.pictures()->routeView()->scene()->items();
    QVERIFY(std::any_of(items.begin(), items.end(),
        [](const QGraphicsItem* item) { return item->type() == StepEdgeItem::Type; }));

    int taken = 1;
    // The ant colony's 500 steps: the first few one by one, then the rest at once. A count of
    // -1 is the method's own: stepped until the run ends.
    const int oneByOne = steps < 0 ? 1000 : std::min(steps, 30);
    while (taken < oneByOne) {
        const QString before = stepText->text();
        step->trigger();
        QTRY_VERIFY(stepText->text() != before || !main.isSolving());
        if (!main.isSolving())
            break;
        ++taken;
        QVERIFY2(stepText->text().contains(QStringLiteral(" %1").arg(taken)),
            qPrintable(stepText->text()));
    }
    if (steps >= 0) {
        QCOMPARE(taken, oneByOne);
        if (oneByOne < steps)
            pause->trigger();
        else
            step->trigger();
    } else {
        QVERIFY2(taken > 1, "a run stepped to its end takes more than one step");
    }
    QTRY_VERIFY(!main.isSolving());
    QVERIFY(!step->isEnabled());
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[7], straight[1]);
    QCOMPARE(lines[8], straight[2]);
}

void StepModeTest::pauseCaptionSaysWhatItWillDo()
{
    TMain main;
    fillTable(main, 9);
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(pause, QAction, &main, "MmPause");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    FIND_CHILD(speed, QSlider, main.pictures()->routeView(), "stepSpeed");
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    // One step a second: the run is surely still on while the test goes.
    speed->setValue(RouteView::slowestSpeed);
    stepMode->setChecked(true);
    trigger(main, "MmFill");
    QTRY_VERIFY(!stepText->text().isEmpty());
    QCOMPARE(pause->text(), QStringLiteral("Продолжить"));
    pause->trigger();
    QCOMPARE(pause->text(), QStringLiteral("Пауза"));
    // A step in a running run pauses it after its next step.
    step->trigger();
    QCOMPARE(pause->text(), QStringLiteral("Продолжить"));
    pause->trigger();
    QCOMPARE(pause->text(), QStringLiteral("Пауза"));
    pause->trigger();
    QCOMPARE(pause->text(), QStringLiteral("Продолжить"));
    // Stop wakes the paused run; its report comes as always.
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    QCOMPARE(logLines(main).size(), 6);
    QVERIFY(!pause->isEnabled());
    QCOMPARE(pause->text(), QStringLiteral("Пауза"));
}

void StepModeTest::stepModeIsKeptBetweenStarts()
{
    {
        TMain main;
        FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
        QVERIFY(stepMode->isCheckable());
        QVERIFY(!stepMode->isChecked());
        stepMode->setChecked(true);
    }
    TMain main;
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    QVERIFY(stepMode->isChecked());
    auto* taskMenu = main.findChild<QMenu*>(QStringLiteral("MmTask"));
    QVERIFY(taskMenu);
    QVERIFY(taskMenu->actions().contains(stepMode));
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(pause, QAction, &main, "MmPause");
    QCOMPARE(step->shortcut(), QKeySequence(Qt::Key_F10));
    QCOMPARE(pause->shortcut(), QKeySequence(Qt::Key_F9));
}

// The speed control sets the run's pause after each step, from a second to none.
void StepModeTest::speedSetsThePaceOfTheRun()
{
    TMain main;
    FIND_CHILD(speed, QSlider, main.pictures()->routeView(), "stepSpeed");
    speed->setValue(RouteView::slowestSpeed);
    QCOMPARE(main.searchRun()->stepInterval(), 1000);
    speed->setValue(RouteView::fastestSpeed);
    QCOMPARE(main.searchRun()->stepInterval(), 0);
    speed->setValue(RouteView::fastestSpeed - 1);
    QVERIFY(main.searchRun()->stepInterval() > 0);
}

// A run watched step by step goes at the pace chosen, not at its method's: its speed never feeds
// the estimate, which the comparison reads to skip the runs past its time limit.
void StepModeTest::watchedRunLeavesTheEstimateAlone()
{
    const double before = UZadacha::EstimateExhaustiveSeconds(5);
    QVERIFY(before < 0.1);
    TMain main;
    fillTable(main, 5);
    FIND_CHILD(speed, QSlider, main.pictures()->routeView(), "stepSpeed");
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(pause, QAction, &main, "MmPause");
    // 24 tours at 31 ms each: longer than the shortest run whose speed is noted.
    speed->setValue(5);
    QVERIFY(main.searchRun()->stepInterval() * 24 > SearchMethods::millisecondsWorthNoting);
    stepMode->setChecked(true);
    trigger(main, "MmFill");
    QTRY_VERIFY(main.searchRun()->isPaused());
    pause->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 20000);
    QCOMPARE(logLines(main).size(), 6);
    QCOMPARE(UZadacha::EstimateExhaustiveSeconds(5), before);
}

void StepModeTest::trailsShadeFromTheWeakest()
{
    RouteView view;
    FIND_CHILD(legend, QLabel, &view, "stepLegend");
    QVERIFY(legend->isHidden());
    QVERIFY(!legend->text().contains(QStringLiteral("феромон")));
    view.setAntStepChoiceShown(true);
    QVERIFY(legend->text().contains(QStringLiteral("феромон")));
    view.setTowns(
        { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") }, {});
    // Every trail at its first value but 1–2, where the ants laid more.
    RunStep step;
    step.kind = UZadacha::StepKind::Iteration;
    step.pheromone = QList<double>(16, 10.0);
    step.pheromone[0 * 4 + 1] = step.pheromone[1 * 4 + 0] = 15.0;
    step.text = QStringLiteral("итерация 1 из 40");
    view.setStep(step);
    QVERIFY(!legend->isHidden());
    QList<const StepEdgeItem*> trails;
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (item->type() == StepEdgeItem::Type) {
            const auto* edge = static_cast<const StepEdgeItem*>(item);
            if (edge->style() == StepEdgeItem::Style::Pheromone)
                trails << edge;
        }
    }
    QCOMPARE(trails.size(), 1);
    QCOMPARE(std::minmax(trails[0]->from(), trails[0]->to()), std::minmax(1, 2));
    QCOMPARE(trails[0]->weight(), 1.0);
}

// Branch and cut's round: edges at 1 solid, fractional ones dashed with their values, the cut's
// towns ringed.
void StepModeTest::linearProgramDrawsFractionalEdgesAndTheCut()
{
    RouteView view;
    view.setTowns({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                      QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F") },
        {});
    RunStep step;
    step.kind = UZadacha::StepKind::LpRound;
    // Two triangles 1 2 3 and 4 5 6, one of them fractional round an edge at 1.
    step.edges = { 1, 2, 2, 3, 1, 3, 4, 5, 5, 6, 4, 6 };
    step.edgeValues = { 1, 1, 1, 0.5, 1, 0.5 };
    step.towns = { 1, 2, 3 };
    step.text = QStringLiteral("ЛП 1: граница 30,0; найдено 1 отсечение подциклов");
    view.setStep(step);
    QMap<StepEdgeItem::Style, int> styles;
    qreal fractionalWeight = 0;
    int rings = 0;
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (item->type() == StepEdgeItem::Type) {
            const auto* edge = static_cast<const StepEdgeItem*>(item);
            ++styles[edge->style()];
            if (edge->style() == StepEdgeItem::Style::Fractional)
                fractionalWeight = edge->weight();
            QVERIFY(edge->style() == StepEdgeItem::Style::Fractional
                || edge->style() == StepEdgeItem::Style::Added);
        }
        rings += item->type() == StepTownItem::Type ? 1 : 0;
    }
    QCOMPARE(styles.value(StepEdgeItem::Style::Added), 4);
    QCOMPARE(styles.value(StepEdgeItem::Style::Fractional), 2);
    QCOMPARE(fractionalWeight, 0.5);
    QCOMPARE(rings, 3);
    FIND_CHILD(legend, QLabel, &view, "stepLegend");
    QVERIFY(legend->text().contains(QStringLiteral("дробное ребро")));
}

// Christofides' first step draws the tree as the step's edges; its third the tree as the current
// path and the matching of the odd towns, marked, as the edges added.
void StepModeTest::christofidesDrawsTheTreeThenTheMatching()
{
    constexpr int townCount = 7;
    TMain main;
    setTowns(main, townNames(townCount));
    QList<QStringList> rows;
    for (int from = 0; from < townCount; ++from) {
        QStringList row;
        for (int to = 0; to < townCount; ++to)
            row << QString::number(
                from == to ? 0 : 10 + (std::min(from, to) * 7 + std::max(from, to) * 13) % 31);
        rows << row;
    }
    setCells(main, rows);
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    stepMode->setChecked(true);
    trigger(main, "MmChristofides");
    QTRY_VERIFY2(stepText->text().startsWith(QStringLiteral("этап 1 из 5: минимальное остовное")),
        qPrintable(stepText->text()));
    const auto countEdges = [&main](StepEdgeItem::Style style) {
        const QList<QGraphicsItem*> items = main.pictures()->routeView()->scene()->items();
        return std::count_if(items.begin(), items.end(), [style](const QGraphicsItem* item) {
            return item->type() == StepEdgeItem::Type
                && static_cast<const StepEdgeItem*>(item)->style() == style;
        });
    };
    QCOMPARE(countEdges(StepEdgeItem::Style::Added), townCount - 1);
    for (const char* stage : { "этап 2 из 5: ", "этап 3 из 5: " }) {
        step->trigger();
        QTRY_VERIFY2(
            stepText->text().startsWith(QString::fromUtf8(stage)), qPrintable(stepText->text()));
    }
    QCOMPARE(countEdges(StepEdgeItem::Style::Current), townCount - 1);
    QVERIFY(countEdges(StepEdgeItem::Style::Added) >= 1);
    const QList<QGraphicsItem*> items = main.pictures()->routeView()->scene()->items();
    QCOMPARE(std::count_if(items.begin(), items.end(),
                 [](const QGraphicsItem* item) { return item->type() == StepTownItem::Type; }),
        2 * countEdges(StepEdgeItem::Style::Added));
    FIND_CHILD(pause, QAction, &main, "MmPause");
    pause->trigger();
    QTRY_VERIFY(!main.isSolving());
    QVERIFY(logLines(main).value(3).endsWith(QStringLiteral(" Выполнено")));
}

// Stopped at its tree, Christofides has no tour yet: the report says so with no route.
void StepModeTest::christofidesStoppedBeforeItsTourGivesNone()
{
    TMain main;
    setTowns(main, townNames(6));
    QList<QStringList> rows;
    for (int from = 0; from < 6; ++from) {
        QStringList row;
        for (int to = 0; to < 6; ++to)
            row << QString::number(from == to ? 0 : 5 + from + to);
        rows << row;
    }
    setCells(main, rows);
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    stepMode->setChecked(true);
    trigger(main, "MmChristofides");
    QTRY_VERIFY2(
        stepText->text().startsWith(QStringLiteral("этап 1 из 5: ")), qPrintable(stepText->text()));
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    const QStringList lines = logLines(main);
    QCOMPARE(lines.value(1), QStringLiteral("Минимальное расстояние: 0"));
    QCOMPARE(lines.value(2), QStringLiteral("Следует ехать так: "));
    QVERIFY(lines.value(3).endsWith(QStringLiteral(" Остановлено")));
}

QTEST_MAIN(StepModeTest)
#include "StepModeTest.moc"
