#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/pictures/PictureDock.h"
#include "gui/pictures/ReducedMatrixView.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/pictures/SearchTreeView.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// «Метод Литтла» through the main window: its reduced matrix in «Приведённая матрица» and its
// search tree in «Дерево поиска», stepped and straight.
class LittleDocksTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void steppedRunShowsTheMatrixAndGrowsTheTree();
    void straightRunShowsItsTree_data();
    void straightRunShowsItsTree();
    void branchAndBoundGrowsItsTreeToo();
    void branchAndBoundTreeKeepsTheChoiceApart();
    void branchAndCutGrowsItsTreeWithItsRounds();

private:
    static void fillTextbookTable(TMain& main);
};

void LittleDocksTest::init() { QSettings().remove(QStringLiteral("run")); }

// The course's worked example: rows less 35 in all, the zero (5, 2) of penalty 6 the heaviest.
void LittleDocksTest::fillTextbookTable(TMain& main)
{
    setTowns(main, townNames(5));
    setCells(main,
        { { "0", "20", "18", "12", "8" }, { "5", "0", "14", "7", "11" },
            { "12", "18", "0", "6", "11" }, { "11", "17", "11", "0", "12" },
            { "5", "5", "5", "5", "0" } });
}

// The texts of the boxes' tooltips in the tree, which say what the boxes say.
QStringList treeTips(SearchTreeView* tree)
{
    QStringList tips;
    for (const QGraphicsRectItem* box : itemsOf<QGraphicsRectItem>(tree->scene()))
        if (!box->toolTip().isEmpty())
            tips << box->toolTip();
    return tips;
}

// The words in the tree's boxes.
QStringList boxTexts(SearchTreeView* tree)
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem* text : itemsOf<QGraphicsSimpleTextItem>(tree->scene()))
        texts << text->text();
    return texts;
}

// Steps the run to its end; how many steps it took.
int stepToTheEnd(TMain& main, int most)
{
    auto* step = findControl<QAction>(&main, "MmStep");
    auto* stepText = findControl<QLabel>(main.pictures()->routeView(), "stepText");
    if (step == nullptr || stepText == nullptr)
        return 0;
    int taken = 1;
    while (main.isSolving() && taken < most) {
        const QString before = stepText->text();
        step->trigger();
        if (!QTest::qWaitFor([&] { return stepText->text() != before || !main.isSolving(); }))
            return taken;
        ++taken;
    }
    return taken;
}

void LittleDocksTest::steppedRunShowsTheMatrixAndGrowsTheTree()
{
    TMain main;
    fillTextbookTable(main);
    solve(main, "MmLittle");
    const QStringList straight = logLines(main);
    QCOMPARE(straight[0].mid(straight[0].indexOf(u' ')), QStringLiteral(" Метод Литтла"));

    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    FIND_CHILD(matrix, QTableView, &main, "littleMatrix");
    FIND_CHILD(treeView, QGraphicsView, &main, "branchTree");
    FIND_CHILD(matrixDock, PictureDock, &main, "littleMatrixDock");
    FIND_CHILD(treeDock, PictureDock, &main, "branchTreeDock");
    QCOMPARE(matrixDock->windowTitle(), QStringLiteral("Приведённая матрица"));
    QCOMPARE(treeDock->windowTitle(), QStringLiteral("Дерево поиска"));
    SearchTreeView* tree = main.pictures()->searchTree();

    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    stepMode->setChecked(true);
    trigger(main, "MmLittle");
    const QString rootText = QStringLiteral(
        "узел 1: приведение строк 35, столбцов 0; граница 35; ветвление по (5, 2), штраф 6");
    QTRY_COMPARE(stepText->text(), rootText);
    QVERIFY(matrixDock->isVisible());
    QTRY_VERIFY(!matrix->visibleRegion().isEmpty());

    // The root's matrix: towns as headers, ∞ on the diagonal, zeros with their penalties.
    const QAbstractItemModel* model = matrix->model();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 5);
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("5"));
    const auto cell
        = [model](int row, int column) { return model->index(row, column).data().toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("∞"));
    QCOMPARE(cell(0, 1), QStringLiteral("12"));
    QCOMPARE(cell(0, 4), QStringLiteral("0 (5)"));
    QCOMPARE(cell(3, 0), QStringLiteral("0 (0)"));
    QCOMPARE(cell(4, 1), QStringLiteral("0 (6)"));
    // Only the chosen zero has the highlight's colour.
    const QVariant chosen = model->index(4, 1).data(Qt::BackgroundRole);
    QVERIFY(chosen.isValid());
    QVERIFY(model->index(3, 0).data(Qt::BackgroundRole) != chosen);
    QCOMPARE(tree->nodeCount(), 1);
    QCOMPARE(tree->nodeToolTip(1), QStringLiteral("корень, граница 35"));
    // Both children of the branching are drawn at once, the ones not taken light; the towns'
    // names are in the tooltips, of the tree and of the matrix's headers.
    QCOMPARE(tree->waitingCount(), 2);
    QCOMPARE(tree->waitingToolTip(1, { 5, 2 }, true),
        QStringLiteral("не (5, 2), граница 41 — ещё не взят\n5 — T5, 2 — T2"));
    QVERIFY2(
        tree->waitingToolTip(1, { 5, 2 }, false).startsWith(QStringLiteral("(5, 2), граница ")),
        qPrintable(tree->waitingToolTip(1, { 5, 2 }, false)));
    QCOMPARE(model->headerData(4, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("T5"));
    QCOMPARE(
        model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("T2"));

    // The «with» child: row 5 and column 2 gone, (2, 5) closing 5 → 2 → 5 forbidden.
    step->trigger();
    QTRY_VERIFY(stepText->text().startsWith(QStringLiteral("узел 2, (5, 2): ")));
    QVERIFY(tree->waitingToolTip(1, { 5, 2 }, false).isEmpty());
    QVERIFY(tree->nodeToolTip(2).startsWith(QStringLiteral("(5, 2), граница ")));
    QCOMPARE(
        tree->waitingToolTip(1, { 5, 2 }, true).left(22), QStringLiteral("не (5, 2), граница 41 "));
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("3"));
    QCOMPARE(cell(1, 3), QStringLiteral("∞"));
    QCOMPARE(tree->nodeCount(), 2);

    int taken = 2;
    while (main.isSolving() && taken < 200) {
        const QString before = stepText->text();
        step->trigger();
        QTRY_VERIFY(stepText->text() != before || !main.isSolving());
        ++taken;
    }
    QTRY_VERIFY(!main.isSolving());
    // One box per step, the «without» child of the root among them, the best tour's leaf marked.
    const QStringList tips = treeTips(tree);
    QCOMPARE(tips.size(), tree->nodeCount());
    QVERIFY(tree->nodeCount() >= taken - 1);
    QCOMPARE(tree->waitingCount(), 0);
    QVERIFY2(tips.contains(QStringLiteral("не (5, 2), граница 41\n5 — T5, 2 — T2")),
        qPrintable(tips.join(u'|')));
    QVERIFY(std::any_of(tips.begin(), tips.end(),
        [](const QString& tip) { return tip.contains(QStringLiteral(" — лучший маршрут\n")); }));
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[7], straight[1]);
    QCOMPARE(lines[8], straight[2]);

    // The menu brings the tree up from behind the matrix.
    trigger(main, "MmShowBranchTree");
    QTRY_VERIFY(!treeView->visibleRegion().isEmpty());

    // The tree is saved as a picture.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tree.png"));
    tree->savePicture(path);
    QVERIFY(QImage(path).width() > 100);
}

// After a straight run the tree holds its nodes, up to the picture's limit, and says how many.
void LittleDocksTest::straightRunShowsItsTree_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("towns");
    QTest::addColumn<int>("seed");
    QTest::newRow("Little's method") << QStringLiteral("MmLittle") << 12 << 3;
    // A table whose root does not settle it, as in the stepped test below.
    QTest::newRow("branch and bound") << QStringLiteral("MmBranchBound") << 7 << 1;
    QTest::newRow("branch and cut") << QStringLiteral("MmBranchCut") << 24 << 2;
}

void LittleDocksTest::straightRunShowsItsTree()
{
    QFETCH(QString, action);
    QFETCH(int, towns);
    QFETCH(int, seed);
    TMain main;
    setRandomTable(main, towns, static_cast<std::uint64_t>(seed));
    solve(main, action.toLatin1().constData());
    SearchTreeView* tree = main.pictures()->searchTree();
    QVERIFY(tree->nodeCount() > 1);
    QVERIFY(tree->nodeCount() <= SearchTreeView::largestTree);
    FIND_CHILD(count, QLabel, tree, "branchTreeCount");
    QVERIFY2(count->text().startsWith(QStringLiteral("Узлов: %1").arg(tree->nodeCount())),
        qPrintable(count->text()));
    QCOMPARE(tree->nodeToolTip(1).left(7), QStringLiteral("корень,"));
    // The whole tree fits its dock once shown.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    trigger(main, "MmShowBranchTree");
    FIND_CHILD(treeView, QGraphicsView, &main, "branchTree");
    QTRY_VERIFY_WITH_TIMEOUT(treeView->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        treeView->viewport()
            ->rect()
            .adjusted(-2, -2, 2, 2)
            .contains(treeView->mapFromScene(treeView->sceneRect()).boundingRect()),
        10000);
}

// A stepped branch and bound brings the tree up and draws one box per step, its edges in words.
void LittleDocksTest::branchAndBoundGrowsItsTreeToo()
{
    TMain main;
    setRandomTable(main, 7, 1);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    FIND_CHILD(treeView, QGraphicsView, &main, "branchTree");
    stepMode->setChecked(true);
    trigger(main, "MmBranchBound");
    QTRY_VERIFY(stepText->text().startsWith(QStringLiteral("узел 1:")));
    QTRY_VERIFY(!treeView->visibleRegion().isEmpty());
    SearchTreeView* tree = main.pictures()->searchTree();
    int taken = 1;
    while (main.isSolving() && taken < 200) {
        QCOMPARE(tree->nodeCount(), taken);
        const QString before = stepText->text();
        step->trigger();
        QTRY_VERIFY(stepText->text() != before || !main.isSolving());
        ++taken;
    }
    QTRY_VERIFY(!main.isSolving());
    QVERIFY(tree->nodeCount() > 2);
    QCOMPARE(tree->nodeToolTip(1).left(7), QStringLiteral("корень,"));
    QVERIFY2(tree->nodeToolTip(2).contains(u'–'), qPrintable(tree->nodeToolTip(2)));
}

// Branch and bound stepped on burma14: one root, the choice of the first shortest tour a titled
// subtree of its own, a leaf's length in its box, the colours told by a legend outside the
// picture, where only the nodes carry tooltips.
void LittleDocksTest::branchAndBoundTreeKeepsTheChoiceApart()
{
    TMain main;
    trigger(main, "MmExample_burma14");
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    SearchTreeView* tree = main.pictures()->searchTree();
    FIND_CHILD(legend, QLabel, tree, "branchTreeLegend");
    for (const QString& words : { QStringLiteral("текущий узел"), QStringLiteral("отсечён"),
             QStringLiteral("лучший маршрут") })
        QVERIFY2(legend->text().contains(words), qPrintable(legend->text()));
    stepMode->setChecked(true);
    trigger(main, "MmBranchBound");
    QTRY_VERIFY(stepText->text().startsWith(QStringLiteral("узел 1:")));
    const int taken = stepToTheEnd(main, 1000);
    QTRY_VERIFY(!main.isSolving());
    // The last step ends the run.
    QCOMPARE(tree->nodeCount(), taken - 1);

    const QStringList texts = boxTexts(tree);
    QCOMPARE(texts.filter(QStringLiteral("корень")).size(), 1);
    QCOMPARE(texts.filter(QStringLiteral("Выбор первого")).size(), 1);
    QVERIFY2(!texts.filter(QStringLiteral("\nдлина ")).isEmpty(), qPrintable(texts.join(u'|')));
    QCOMPARE(treeTips(tree).size(), tree->nodeCount());
    const QStringList tips = treeTips(tree);
    QVERIFY(std::any_of(tips.begin(), tips.end(), [](const QString& tip) {
        return tip.contains(QStringLiteral("проба при выборе первого кратчайшего маршрута"));
    }));
    FIND_CHILD(count, QLabel, tree, "branchTreeCount");
    QCOMPARE(count->text(), QStringLiteral("Узлов: %1").arg(tree->nodeCount()));
}

// Branch and cut steps by its rounds: its tree comes up and grows with the nodes they settle.
void LittleDocksTest::branchAndCutGrowsItsTreeWithItsRounds()
{
    TMain main;
    setRandomTable(main, 24, 2);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(step, QAction, &main, "MmStep");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    FIND_CHILD(treeView, QGraphicsView, &main, "branchTree");
    stepMode->setChecked(true);
    trigger(main, "MmBranchCut");
    QTRY_VERIFY(stepText->text().startsWith(QStringLiteral("ЛП 1:")));
    QTRY_VERIFY(!treeView->visibleRegion().isEmpty());
    SearchTreeView* tree = main.pictures()->searchTree();
    FIND_CHILD(count, QLabel, tree, "branchTreeCount");
    QVERIFY2(
        tree->nodeCount() > 0 || count->text().contains(QStringLiteral("метод ветвей и отсечений")),
        qPrintable(count->text()));
    int rounds = 1;
    qsizetype grownWhileStepping = 0;
    QStringList cutting;
    while (main.isSolving() && rounds < 2000) {
        grownWhileStepping = std::max(grownWhileStepping, tree->nodeCount());
        const QString before = stepText->text();
        step->trigger();
        QTRY_VERIFY(stepText->text() != before || !main.isSolving());
        if (stepText->text().contains(QStringLiteral("отсечён")))
            cutting << stepText->text();
        ++rounds;
    }
    // A round that cuts its node by its bound says so, against the best tour.
    static const QRegularExpression cutRound(QStringLiteral(
        "^ЛП \\d+: граница [\\d\\s\\x{00A0}\\x{202F},]+ ≥ лучший \\d+ — узел отсечён$"));
    for (const QString& text : std::as_const(cutting))
        QVERIFY2(cutRound.match(text).hasMatch(), qPrintable(text));
    QTRY_VERIFY(!main.isSolving());
    QVERIFY(grownWhileStepping > 1);
    QVERIFY(tree->nodeCount() >= grownWhileStepping);
    // Every node of its proof came with the rounds: none is missing.
    QCOMPARE(count->text(), QStringLiteral("Узлов: %1").arg(tree->nodeCount()));
    QCOMPARE(tree->nodeToolTip(1).left(7), QStringLiteral("корень,"));
    QVERIFY2(tree->nodeToolTip(2).contains(u'–'), qPrintable(tree->nodeToolTip(2)));
}

QTEST_MAIN(LittleDocksTest)
#include "LittleDocksTest.moc"
