#include "app/methods/SearchMethods.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "solver/UZadacha.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

Q_DECLARE_METATYPE(SearchMethod)
Q_DECLARE_METATYPE(UZadacha::TDynamicMasNN)

namespace {

// Five towns keep every method's steps few enough to walk one by one.
constexpr int townCount = 5;
constexpr std::uint64_t tableSeed = 7;
constexpr std::uint64_t runSeed = 11;

SearchSettings settingsFor(SearchMethod method)
{
    SearchSettings settings;
    settings.method = method;
    settings.seed = runSeed;
    if (SearchMethods::field(method, "iterationsPerTown")) {
        settings.setOption("seed", std::optional<std::uint64_t>(runSeed));
        settings.setOption("iterationsPerTown", 2);
    }
    return settings;
}

// What a run sent: its steps as they came and its outcome.
struct Watched {
    QList<RunStep> steps;
    std::optional<SearchRun::Outcome> outcome;
};

void watch(SearchRun& run, Watched& watched)
{
    QObject::connect(&run, &SearchRun::stepped, &run,
        [&watched](const RunStep& step) { watched.steps.append(step); });
    QObject::connect(&run, &SearchRun::finished, &run,
        [&watched](const SearchRun::Outcome& outcome) { watched.outcome = outcome; });
}

// Starts the run paused and steps it to its end one step at a time: each step comes alone,
// numbered one past the one before, the run paused after it; the first one's sentence matches
// `firstText`. The result must be the ordinary run's.
void stepThrough(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances,
    bool antSteps, const QString& firstText, Watched& watched)
{
    UZadacha::SearchProgress quiet;
    const UZadacha::SearchResult straight = SearchMethods::solve(settings, distances, quiet);
    SearchRun run;
    watch(run, watched);
    run.setAntSteps(antSteps);
    run.start(settings, distances, true);
    QVERIFY(run.isPaused());
    while (!watched.outcome) {
        const qsizetype before = watched.steps.size();
        QTRY_VERIFY(watched.steps.size() > before || watched.outcome);
        if (watched.outcome)
            break;
        QCOMPARE(watched.steps.size(), before + 1);
        if (before > 0)
            QCOMPARE(watched.steps.back().number, watched.steps[before - 1].number + 1);
        QVERIFY(run.isPaused());
        if (before == 0)
            QVERIFY2(watched.steps.front().text.contains(QRegularExpression(firstText)),
                qPrintable(watched.steps.front().text));
        QVERIFY(watched.steps.size() < 10000);
        run.stepOnce();
    }
    QVERIFY(!watched.outcome->error);
    QCOMPARE(watched.outcome->result.stopped, false);
    QCOMPARE(watched.outcome->result.bestLength, straight.bestLength);
    QCOMPARE(watched.outcome->result.bestTour, straight.bestTour);
}

// The random table made symmetric: its upper triangle mirrored.
UZadacha::TDynamicMasNN symmetricTable(int towns, std::uint64_t seed)
{
    UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(towns, seed);
    for (int from = 0; from < towns; ++from)
        for (int to = 0; to < from; ++to)
            distances.at(from, to) = distances.at(to, from);
    return distances;
}

// Which of branch and bound's ways a table takes.
enum class Bounding { SmallWalk, OneTree, Assignment };

} // namespace

// A run watched step by step through SearchRun: how many steps each method takes on a small
// table, what the sentence says, that stepping changes no result, and pause, pace and stop.
class StepRunTest : public QObject {
    Q_OBJECT

private slots:
    void everyMethodStepsToTheSameResult_data();
    void everyMethodStepsToTheSameResult();
    void branchAndBoundStepsNodeByNode_data();
    void branchAndBoundStepsNodeByNode();
    void branchAndBoundPausedMidwayStepsFromThere();
    void runningFastSendsTheLastStep();
    void stopWakesAPausedRun();
    void pauseHoldsARunThatReportsNoSteps();
    void sentencesSayWhatTheStepDid_data();
    void sentencesSayWhatTheStepDid();
    void treeMethodsStepStageByStage_data();
    void treeMethodsStepStageByStage();
    void littleStepsCarryTheMatrixAndTheTree();
};

namespace {

// What a method's stepped run on the small table shows, by its command-line name: every method
// of the list has a row here, and a run of each way it steps.
struct SteppedRun {
    const char* method;
    const char* name;
    bool antSteps;
    // Steps on the table, or -1 for a count that depends on the table beyond its size (a local
    // search may find no move at all).
    int steps;
    const char* firstText;
    // The tours built on a spanning tree take a symmetric table alone.
    bool symmetric = false;
};

const char* const moveText = "^ход 1: убраны рёбра \\d–\\d(, \\d–\\d)*, добавлены "
                             "\\d–\\d(, \\d–\\d)*; длина \\d+$";

const SteppedRun steppedRuns[] = {
    { "exhaustive", "exhaustive", false, 24, "^маршрут 1 из 24: 1 2 3 4 5, длина \\d+" },
    { "nn", "nearest neighbour", false, 4,
        "^шаг 1 из 4: добавлен город \\d, путь 1 \\d, длина \\d+$" },
    { "greedy", "greedy", false, -1, "^шаг 1 из 4: взято ребро \\d–\\d, длина рёбер \\d+$" },
    { "insertion", "farthest insertion", false, 4,
        "^шаг 1 из 4: добавлен город \\d, путь 1 \\d, длина \\d+$" },
    { "dp", "dynamic programming", false, 4,
        "^наборы из 1 города: заполнено 4 записи, лучший путь \\d 1 длиной \\d+$" },
    { "ant", "ant colony, iterations", false, 10,
        "^итерация 1 из 10: лучший маршрут итерации (\\d ){4}\\d, длина \\d+, лучший \\d+$" },
    { "ant", "ant colony, ants", true, 50,
        "^итерация 1, муравей 1: маршрут (\\d ){4}\\d, длина \\d+, лучший \\d+$" },
    { "2opt", "2-opt", false, -1, moveText },
    { "oropt", "Or-opt", false, -1, moveText },
    { "lk", "Lin-Kernighan", false, -1, moveText },
    { "bnc", "branch and cut", false, -1,
        "^ЛП 1: граница [0-9\u00a0]+,\\d; (найдено \\d+ "
        "(отсечени[еяй] подциклов|неравенств.*)|новых отсечений нет)" },
    { "ilk", "iterated Lin-Kernighan", false, 5,
        "^удар 1 из 5: (маршрут не изменился|убраны рёбра .*); длина \\d+, лучший \\d+$" },
    { "3opt", "3-opt", false, -1, moveText },
    { "sa", "simulated annealing", false, -1,
        "^ступень 1: принято ходов \\d+, отклонено [\\d ]+, температура [\\d ,]+; длина \\d+, "
        "лучший \\d+$" },
    { "ga", "genetic algorithm", false, 200,
        "^поколение 1 из 200: лучший маршрут (\\d ){4}\\d, длина \\d+, средняя \\d+,\\d$" },
    { "tabu", "tabu search", false, 100,
        "^ход 1 из 100: убраны рёбра \\d–\\d, \\d–\\d, добавлены \\d–\\d, \\d–\\d; длина \\d+, "
        "лучший \\d+( — запрещённый ход, взят ради лучшей длины)?$" },
    { "little", "Little's method", false, -1,
        "^узел 1: приведение строк \\d+, столбцов \\d+; граница \\d+; ветвление по "
        "\\(\\d, \\d\\), штраф (\\d+|∞)$" },
    { "bnb", "branch and bound", false, -1, "^узел 1: " },
    { "christofides", "Christofides", false, 5,
        "^этап 1 из 5: минимальное остовное дерево, длина рёбер \\d+$", true },
    { "mst", "double tree", false, 2,
        "^этап 1 из 2: минимальное остовное дерево, длина рёбер \\d+$", true },
};

} // namespace

void StepRunTest::everyMethodStepsToTheSameResult_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<bool>("antSteps");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<bool>("symmetric");
    for (const MethodDescriptor& method : SearchMethods::all()) {
        bool listed = false;
        for (const SteppedRun& run : steppedRuns) {
            if (qstrcmp(run.method, method.commandLineName) != 0)
                continue;
            listed = true;
            QTest::newRow(run.name) << method.method << run.antSteps << run.steps
                                    << QString::fromUtf8(run.firstText) << run.symmetric;
        }
        // A method without its row fails, rather than going unstepped.
        if (!listed)
            QTest::newRow(method.commandLineName)
                << method.method << false << -2 << QString() << false;
    }
}

// Stepped one step at a time, each step comes alone, numbered in order; the result is the
// ordinary run's.
void StepRunTest::everyMethodStepsToTheSameResult()
{
    QFETCH(SearchMethod, method);
    QFETCH(bool, antSteps);
    QFETCH(int, steps);
    QFETCH(QString, firstText);
    QFETCH(bool, symmetric);
    if (steps == -2)
        QFAIL("the method has no row in steppedRuns");
    Watched watched;
    stepThrough(settingsFor(method),
        symmetric ? symmetricTable(townCount, tableSeed)
                  : UZadacha::RandomDistanceTable(townCount, tableSeed),
        antSteps, firstText, watched);
    if (QTest::currentTestFailed())
        return;
    if (!watched.steps.isEmpty())
        QCOMPARE(watched.steps.front().number, quint64(1));
    if (steps >= 0)
        QCOMPARE(watched.steps.size(), steps);
}

void StepRunTest::branchAndBoundStepsNodeByNode_data()
{
    QTest::addColumn<UZadacha::TDynamicMasNN>("distances");
    QTest::addColumn<int>("bounding");
    QTest::newRow("four towns: the walk")
        << UZadacha::RandomDistanceTable(4, tableSeed) << int(Bounding::SmallWalk);
    // Tables whose first tour is not proven at the root, so that both bounds branch.
    QTest::newRow("symmetric: 1-trees") << symmetricTable(10, 3) << int(Bounding::OneTree);
    QTest::newRow("asymmetric: assignments")
        << UZadacha::RandomDistanceTable(7, 1) << int(Bounding::Assignment);
}

// One node a step, to the ordinary run's result, each step's sentence true to its figures: a cut
// node's bound is no less than the best, a branched node's no more, and a new best tour is the
// best from then on. Each way of bounding branches as it does: the walk on the next town, the
// 1-tree on a town's edges, the assignment on a subtour.
void StepRunTest::branchAndBoundStepsNodeByNode()
{
    QFETCH(UZadacha::TDynamicMasNN, distances);
    QFETCH(int, bounding);
    QCOMPARE(int(UZadacha::BranchBoundBoundFor(distances)),
        int(bounding == int(Bounding::OneTree) ? UZadacha::BranchBoundBound::OneTree
                                               : UZadacha::BranchBoundBound::Assignment));
    Watched watched;
    stepThrough(settingsFor(SearchMethod::BranchBound), distances, false,
        QStringLiteral("^узел 1: "), watched);
    if (QTest::currentTestFailed())
        return;
    int branched = 0;
    bool toured = false;
    for (const RunStep& step : std::as_const(watched.steps)) {
        const QByteArray text = step.text.toUtf8();
        QVERIFY(step.kind == UZadacha::StepKind::Node);
        // Stepped, the walk knows no tour until it meets one, and keeps it from then on.
        QVERIFY2(step.best.has_value() || !toured, text.constData());
        toured = step.best.has_value();
        switch (step.outcome) {
        case UZadacha::NodeOutcome::CutByBound:
            QVERIFY2(step.best && step.bound >= step.best, text.constData());
            QVERIFY2(step.text.endsWith(QStringLiteral(" — отсечён")), text.constData());
            break;
        case UZadacha::NodeOutcome::Branched:
            ++branched;
            QVERIFY2(!step.best || step.bound <= step.best, text.constData());
            if (bounding == int(Bounding::SmallWalk))
                QVERIFY2(step.text.endsWith(QStringLiteral(" — ветвление по следующему городу")),
                    text.constData());
            else if (bounding == int(Bounding::OneTree))
                QVERIFY2(step.towns.size() == 1
                        && step.text.contains(
                            QRegularExpression(QStringLiteral(" по (ребру|рёбрам) \\d"))),
                    text.constData());
            else
                QVERIFY2(
                    step.towns.size() > 1 && step.text.contains(QStringLiteral(" по подциклу ")),
                    text.constData());
            break;
        case UZadacha::NodeOutcome::NewBest:
            QCOMPARE(step.length, step.best);
            QCOMPARE(int(step.path.size()), distances.townCount());
            break;
        case UZadacha::NodeOutcome::Leaf:
            QVERIFY2(step.best && step.length >= step.best, text.constData());
            QCOMPARE(int(step.path.size()), distances.townCount());
            break;
        case UZadacha::NodeOutcome::NoTour:
            QVERIFY2(step.text.contains(QStringLiteral("маршрут не составить")), text.constData());
            break;
        }
    }
    QVERIFY(branched > 0);
    // No starting tour: the walk's root knows none (the assignment bound may patch one there).
    if (bounding != int(Bounding::Assignment))
        QVERIFY(!watched.steps.front().best);
    QCOMPARE(watched.steps.back().best, watched.outcome->result.bestLength);
}

// Paused while it runs without steps, branch and bound hears at its next report that steps are
// wanted and goes on one node a step, to the same result.
void StepRunTest::branchAndBoundPausedMidwayStepsFromThere()
{
    const UZadacha::TDynamicMasNN distances = symmetricTable(100, tableSeed);
    const SearchSettings settings = settingsFor(SearchMethod::BranchBound);
    UZadacha::SearchProgress quiet;
    const UZadacha::SearchResult straight = SearchMethods::solve(settings, distances, quiet);
    SearchRun run;
    Watched watched;
    watch(run, watched);
    bool reported = false;
    QObject::connect(&run, &SearchRun::progressed, &run,
        [&reported](const RunSnapshot& snapshot) { reported = reported || snapshot.nodes > 0; });
    // A 100-town search under the sanitizers, beside other tests, may take seconds to report.
    constexpr int slowBuildWait = 60000;
    run.start(settings, distances);
    // At its first report the search has asked for steps and heard no.
    QTRY_VERIFY_WITH_TIMEOUT(reported || watched.outcome, slowBuildWait);
    run.pause();
    // Stepping, or the run was quicker than its next report.
    QTRY_VERIFY_WITH_TIMEOUT(!watched.steps.isEmpty() || watched.outcome, slowBuildWait);
    if (!watched.outcome) {
        run.stepOnce();
        QTRY_VERIFY_WITH_TIMEOUT(watched.steps.size() > 1 || watched.outcome, slowBuildWait);
        if (watched.steps.size() > 1)
            QCOMPARE(watched.steps[1].number, watched.steps[0].number + 1);
        run.resume();
    }
    QTRY_VERIFY_WITH_TIMEOUT(watched.outcome.has_value(), slowBuildWait);
    QVERIFY(!watched.outcome->result.stopped);
    QCOMPARE(watched.outcome->result.bestTour, straight.bestTour);
    QCOMPARE(watched.outcome->result.nodes, straight.nodes);
}

// Let go as fast as it goes, the window hears at most a few steps, but always the last.
void StepRunTest::runningFastSendsTheLastStep()
{
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(8, tableSeed);
    SearchRun run;
    Watched watched;
    watch(run, watched);
    run.start(settingsFor(SearchMethod::Exhaustive), distances, true);
    QTRY_COMPARE(watched.steps.size(), 1);
    run.resume();
    QVERIFY(!run.isPaused());
    QTRY_VERIFY(watched.outcome.has_value());
    QVERIFY(!watched.outcome->result.stopped);
    QCOMPARE(watched.steps.back().number, quint64(5040));
    QCOMPARE(watched.steps.back().best, watched.outcome->result.bestLength);
    QVERIFY2(watched.steps.size() < 5040, qPrintable(QString::number(watched.steps.size())));
}

void StepRunTest::stopWakesAPausedRun()
{
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(9, tableSeed);
    SearchRun run;
    Watched watched;
    watch(run, watched);
    run.setStepInterval(1000);
    run.start(settingsFor(SearchMethod::Exhaustive), distances, true);
    QTRY_COMPARE(watched.steps.size(), 1);
    run.requestStop();
    QTRY_VERIFY(watched.outcome.has_value());
    QVERIFY(watched.outcome->result.stopped);
    QCOMPARE(watched.outcome->result.bestTour.size(), std::size_t(9));
}

// The exhaustive search started without steps pauses at its report points; a step lets it go to
// the next one, and resume() to the end, with the result it would have had.
void StepRunTest::pauseHoldsARunThatReportsNoSteps()
{
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(14, tableSeed);
    UZadacha::SearchProgress quiet;
    const SearchSettings settings = settingsFor(SearchMethod::Exhaustive);
    const UZadacha::SearchResult straight = SearchMethods::solve(settings, distances, quiet);
    SearchRun run;
    Watched watched;
    quint64 stepsDone = 0;
    quint64 totalSteps = 0;
    watch(run, watched);
    QObject::connect(&run, &SearchRun::progressed, &run, [&](const RunSnapshot& snapshot) {
        stepsDone = snapshot.stepsDone;
        totalSteps = snapshot.totalSteps;
    });
    run.start(settings, distances);
    // Once the search has begun it has chosen its fast walk.
    QTRY_VERIFY(totalSteps > 0 || watched.outcome);
    run.pause();
    QVERIFY(run.isPaused());
    // Paused at a report point short of the end, or the run was quicker than the pause.
    QTRY_VERIFY(stepsDone > 0 || watched.outcome);
    if (!watched.outcome) {
        run.stepOnce();
        QVERIFY(run.isPaused());
        run.resume();
    }
    QTRY_VERIFY(watched.outcome.has_value());
    QVERIFY(watched.steps.isEmpty());
    QCOMPARE(watched.outcome->result.bestTour, straight.bestTour);
}

// A step as a method's sentence says it: each kind of step, and each way a node ends.
void StepRunTest::sentencesSayWhatTheStepDid_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<RunStep>("step");
    QTest::addColumn<QString>("text");
    using UZadacha::NodeOutcome;
    using UZadacha::StepKind;
    // Step 17 of 24 of a tour 1 3 2 4 5 of length 41, the best 38, then what the row changes.
    const auto row = [](const char* name, SearchMethod method, StepKind kind,
                         const std::function<void(RunStep&)>& change) -> QTestData& {
        RunStep step;
        step.kind = kind;
        step.number = 17;
        step.total = 24;
        step.path = { 1, 3, 2, 4, 5 };
        step.length = 41;
        step.best = 38;
        change(step);
        return QTest::newRow(name) << method << step;
    };
    const QList<int> none;
    const QList<int> swap { 1, 2, 3, 4, 1, 3, 2, 4 };
    const QString move = QStringLiteral(
        "ход 17 из 24: убраны рёбра 1–2, 3–4, добавлены 1–3, 2–4; длина 41, лучший 38");
    row("tour", SearchMethod::Exhaustive, StepKind::Tour, [](RunStep&) {})
        << QStringLiteral("маршрут 17 из 24: 1 3 2 4 5, длина 41, лучший 38");
    row("set size", SearchMethod::HeldKarp, StepKind::SetSize, [](RunStep& step) {
        step.path = { 1, 3, 2 };
        step.setValue("setSize", 2);
        step.setValue("entries", 21);
    }) << QStringLiteral("наборы из 2 городов: заполнено 21 запись, лучший путь 1 3 2 длиной 41");
    row("move", SearchMethod::TwoOpt, StepKind::Move, [&swap](RunStep& step) {
        step.edges = swap;
        step.removedEdges = 2;
    }) << move;

    // Branch and bound's node 12: its bound 231 when cut, else 225; the best 230.
    const auto node = [&row](const char* name, NodeOutcome outcome, const QList<int>& path,
                          const QList<int>& fixedEdges, const QList<int>& edges, int removedEdges,
                          const QList<int>& towns) -> QTestData& {
        return row(name, SearchMethod::BranchBound, StepKind::Node, [=](RunStep& step) {
            step.number = 12;
            step.total = 0;
            step.outcome = outcome;
            step.path = path;
            step.fixedEdges = fixedEdges;
            step.edges = edges;
            step.removedEdges = removedEdges;
            step.towns = towns;
            step.bound = outcome == NodeOutcome::CutByBound ? 231 : 225;
            step.length = outcome == NodeOutcome::Leaf ? 240 : 228;
            step.best = 230;
        });
    };
    node("cut on the walk", NodeOutcome::CutByBound, { 1, 4, 2 }, none, none, 0, none)
        << QStringLiteral("узел 12: путь 1 4 2, граница 231 ≥ лучший 230 — отсечён");
    node("walk branched", NodeOutcome::Branched, { 1, 4 }, none, none, 0, none)
        << QStringLiteral("узел 12: путь 1 4, граница 225, лучший 230 — ветвление по следующему "
                          "городу");
    node("1-tree root", NodeOutcome::Branched, none, none, { 2, 5, 2, 3 }, 0, { 2 })
        << QStringLiteral("узел 12: все рёбра свободны, граница 225, лучший 230 — ветвление по "
                          "рёбрам 2–5, 2–3");
    node("1-tree, one edge free", NodeOutcome::Branched, none, { 1, 4 }, { 3, 4, 2, 5 }, 1, { 2 })
        << QStringLiteral("узел 12: закреплено ребро 1–4, исключено ребро 3–4, граница 225, "
                          "лучший 230 — ветвление по ребру 2–5");
    node("assignment subtour", NodeOutcome::Branched, none, { 1, 4, 4, 2 }, { 2, 5, 5, 3 }, 0,
        { 2, 5, 3 })
        << QStringLiteral("узел 12: закреплены рёбра 1–4, 4–2, граница 225, лучший 230 — "
                          "ветвление по подциклу 2 5 3");
    node("cut after exclusions", NodeOutcome::CutByBound, none, none, { 2, 5, 5, 3 }, 2, none)
        << QStringLiteral("узел 12: исключены рёбра 2–5, 5–3, граница 231 ≥ лучший 230 — "
                          "отсечён");
    node("no tour", NodeOutcome::NoTour, none, { 1, 4, 4, 1 }, none, 0, none)
        << QStringLiteral("узел 12: закреплены рёбра 1–4, 4–1 — отсечён: из оставшихся рёбер "
                          "маршрут не составить");
    node("new best", NodeOutcome::NewBest, { 1, 3, 2, 4, 5 }, none, none, 0, none)
        << QStringLiteral("узел 12: маршрут 1 3 2 4 5, длина 228 — новый лучший маршрут");
    node("no better tour", NodeOutcome::Leaf, { 1, 3, 2, 4, 5 }, none, none, 0, none)
        << QStringLiteral("узел 12: маршрут 1 3 2 4 5, длина 240 ≥ лучший 230");

    // The stages of the tours built on a spanning tree, of 5.
    const auto stage
        = [&row](const char* name, SearchMethod method, quint64 number, const QList<int>& path,
              const QList<int>& towns, const QList<int>& edges) -> QTestData& {
        return row(name, method, StepKind::Stage, [=](RunStep& step) {
            step.number = number;
            step.total = 5;
            step.path = path;
            step.towns = towns;
            step.edges = edges;
            step.best.reset();
        });
    };
    const SearchMethod christofides = SearchMethod::Christofides;
    stage("tree", christofides, 1, none, none, { 1, 2, 2, 3, 2, 4 })
        << QStringLiteral("этап 1 из 5: минимальное остовное дерево, длина рёбер 41");
    stage("odd towns", christofides, 2, none, { 1, 2, 3, 4 }, none)
        << QStringLiteral("этап 2 из 5: города нечётной степени в дереве: 1 2 3 4");
    stage("matching", christofides, 3, none, { 1, 2, 3, 4 }, { 1, 3, 2, 4 })
        << QStringLiteral("этап 3 из 5: паросочетание нечётных городов наименьшего веса 1–3, "
                          "2–4, длина рёбер 41");
    stage("circuit", christofides, 4, { 1, 2, 3, 2, 4 }, none, none) << QStringLiteral(
        "этап 4 из 5: эйлеров цикл по дереву и паросочетанию 1 2 3 2 4, длина 41");
    stage("stage tour", christofides, 5, { 1, 2, 3, 4 }, none, none)
        << QStringLiteral("этап 5 из 5: маршрут по циклу без повторных городов 1 2 3 4, длина 41");
    stage("walk", SearchMethod::DoubleTree, 2, { 1, 2, 3, 4 }, none, none)
        << QStringLiteral("этап 2 из 5: обход дерева в прямом порядке от города 1: маршрут "
                          "1 2 3 4, длина 41");

    // Three significant digits and never an exponent, however far the cooling went.
    const auto cooling = [&row](const char* name, double temperature, const char16_t* shown) {
        row(name, SearchMethod::Annealing, StepKind::Stage,
            [=](RunStep& step) {
                step.total = 0;
                step.setValue("accepted", 340);
                step.setValue("rejected", 9660);
                step.setValue("temperature", temperature);
            })
            << QStringLiteral("ступень 17: принято ходов 340, отклонено 9\u00A0660, "
                              "температура %1; длина 41, лучший 38")
                   .arg(QString::fromUtf16(shown));
    };
    cooling("stage, hot", 1234.5, u"1\u00A0235");
    cooling("stage, warm", 15.26, u"15,3");
    cooling("stage, cold", 0.04213, u"0,0421");
    row("generation", SearchMethod::Genetic, StepKind::Generation, [](RunStep& step) {
        step.setValue("meanLength", 44.5);
    }) << QStringLiteral("поколение 17 из 24: лучший маршрут 1 3 2 4 5, длина 41, средняя 44,5");
    for (const bool tabu : { false, true })
        row(tabu ? "tabu move by aspiration" : "tabu move", SearchMethod::Tabu, StepKind::Move,
            [&swap, tabu](RunStep& step) {
                step.edges = swap;
                step.removedEdges = 2;
                step.setValue("tabu", tabu ? 1 : 0);
            })
            << move
                + (tabu ? QStringLiteral(" — запрещённый ход, взят ради лучшей длины") : QString());
}

void StepRunTest::sentencesSayWhatTheStepDid()
{
    QFETCH(SearchMethod, method);
    QFETCH(RunStep, step);
    QFETCH(QString, text);
    QCOMPARE(StepText::describe(method, step), text);
}

// The tree methods take a symmetric table; each stage is a step, the tour the last.
void StepRunTest::treeMethodsStepStageByStage_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("Christofides")
        << SearchMethod::Christofides << 5
        << QStringLiteral("^этап 5 из 5: маршрут по циклу без повторных городов 1( \\d){4}, "
                          "длина \\d+$");
    QTest::newRow("double tree")
        << SearchMethod::DoubleTree << 2
        << QStringLiteral("^этап 2 из 2: обход дерева в прямом порядке от города 1: маршрут "
                          "1( \\d){4}, длина \\d+$");
}

void StepRunTest::treeMethodsStepStageByStage()
{
    QFETCH(SearchMethod, method);
    QFETCH(int, steps);
    QFETCH(QString, lastText);
    Watched watched;
    stepThrough(settingsFor(method), symmetricTable(townCount, tableSeed), false,
        QStringLiteral("^этап 1 из %1: минимальное остовное дерево, длина рёбер \\d+$").arg(steps),
        watched);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(watched.steps.size(), steps);
    QCOMPARE(watched.steps.front().edges.size(), 2 * (townCount - 1));
    QVERIFY2(watched.steps.back().text.contains(QRegularExpression(lastText)),
        qPrintable(watched.steps.back().text));
    QCOMPARE(watched.steps.back().path,
        QList<int>(
            watched.outcome->result.bestTour.begin(), watched.outcome->result.bestTour.end()));
}

// The course's worked example, stepped: the root's sentence and matrix, each later node's
// decision in words, and every node of the tree on its way to the window.
void StepRunTest::littleStepsCarryTheMatrixAndTheTree()
{
    UZadacha::TDynamicMasNN distances(5);
    const int cells[5][5] = { { 0, 20, 18, 12, 8 }, { 5, 0, 14, 7, 11 }, { 12, 18, 0, 6, 11 },
        { 11, 17, 11, 0, 12 }, { 5, 5, 5, 5, 0 } };
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to)
            distances.at(from, to) = cells[from][to];
    Watched watched;
    stepThrough(settingsFor(SearchMethod::Little), distances, false,
        QStringLiteral("^узел 1: приведение строк 35, столбцов 0; граница 35; ветвление по "
                       "\\(5, 2\\), штраф 6$"),
        watched);
    if (QTest::currentTestFailed())
        return;
    const RunStep& root = watched.steps.front();
    QCOMPARE(root.matrixRows, (QList<int> { 1, 2, 3, 4, 5 }));
    QCOMPARE(root.matrixCells.size(), 25);
    QCOMPARE(root.matrixCells[4], qint64 { 0 });
    QCOMPARE(root.matrixPenalties[21], qint64 { 6 });
    QCOMPARE(root.chosenRow, 4);
    QCOMPARE(root.chosenColumn, 1);
    QVERIFY2(watched.steps[1].text.startsWith(QStringLiteral("узел 2, (5, 2): ")),
        qPrintable(watched.steps[1].text));
    bool excluded = false;
    quint64 treeNodes = 0;
    for (const RunStep& step : watched.steps) {
        // The children a branching made come after its node, numbered 0 until taken.
        const auto taken = std::count_if(step.treeNodes.begin(), step.treeNodes.end(),
            [](const UZadacha::SearchTreeNode& node) { return node.number != 0; });
        treeNodes += static_cast<quint64>(taken);
        QCOMPARE(step.treeNodes[taken - 1].number, step.number);
        if (step.decisionExcluded) {
            excluded = true;
            QVERIFY2(step.text.contains(QStringLiteral(", не (")), qPrintable(step.text));
        }
    }
    QVERIFY(excluded);
    QCOMPARE(treeNodes, watched.outcome->result.nodes);
}

QTEST_GUILESS_MAIN(StepRunTest)
#include "StepRunTest.moc"
