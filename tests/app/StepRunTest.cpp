#include "SearchMethods.h"
#include "SearchRun.h"
#include "StepText.h"
#include "UZadacha.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(SearchMethod)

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
    settings.antOptions.seed = runSeed;
    settings.antOptions.iterationsPerTown = 2;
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

} // namespace

// A run watched step by step through SearchRun: how many steps each method takes on a small
// table, what the sentence says, that stepping changes no result, and pause, pace and stop.
class StepRunTest : public QObject {
    Q_OBJECT

private slots:
    void everyMethodStepsToTheSameResult_data();
    void everyMethodStepsToTheSameResult();
    void runningFastSendsTheLastStep();
    void stopWakesAPausedRun();
    void pauseHoldsARunThatReportsNoSteps();
    void sentencesSayWhatTheStepDid_data();
    void sentencesSayWhatTheStepDid();
};

void StepRunTest::everyMethodStepsToTheSameResult_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<bool>("antSteps");
    // Steps on the table, or -1 for a count that depends on the table beyond its size (a local
    // search may find no move at all).
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("firstText");
    const QString move = QStringLiteral("^ход 1: убраны рёбра \\d–\\d(, \\d–\\d)*, добавлены "
                                        "\\d–\\d(, \\d–\\d)*; длина \\d+$");
    QTest::newRow("exhaustive") << SearchMethod::Exhaustive << false << 24
                                << QStringLiteral("^маршрут 1 из 24: 1 2 3 4 5, длина \\d+");
    QTest::newRow("nearest neighbour") << SearchMethod::Nearest << false << 4
                                       << QStringLiteral("^шаг 1 из 4: добавлен город \\d, путь 1 \\d, длина \\d+$");
    QTest::newRow("greedy") << SearchMethod::Greedy << false << -1
                            << QStringLiteral("^шаг 1 из 4: взято ребро \\d–\\d, длина рёбер \\d+$");
    QTest::newRow("farthest insertion") << SearchMethod::Insertion << false << 4
                                        << QStringLiteral("^шаг 1 из 4: добавлен город \\d, путь 1 \\d, длина \\d+$");
    QTest::newRow("dynamic programming")
        << SearchMethod::HeldKarp << false << 4
        << QStringLiteral("^наборы из 1 города: заполнено 4 записи, лучший путь \\d 1 длиной \\d+$");
    QTest::newRow("ant colony, iterations")
        << SearchMethod::AntColony << false << 10
        << QStringLiteral("^итерация 1 из 10: лучший маршрут итерации (\\d ){4}\\d, длина \\d+, "
                          "лучший \\d+$");
    QTest::newRow("ant colony, ants")
        << SearchMethod::AntColony << true << 50
        << QStringLiteral("^итерация 1, муравей 1: маршрут (\\d ){4}\\d, длина \\d+, лучший \\d+$");
    QTest::newRow("2-opt") << SearchMethod::TwoOpt << false << -1 << move;
    QTest::newRow("Or-opt") << SearchMethod::OrOpt << false << -1 << move;
    QTest::newRow("Lin-Kernighan") << SearchMethod::LinKernighan << false << -1 << move;
    QTest::newRow("iterated Lin-Kernighan")
        << SearchMethod::IteratedLinKernighan << false << 5
        << QStringLiteral("^удар 1 из 5: (маршрут не изменился|убраны рёбра .*); длина \\d+, "
                          "лучший \\d+$");
}

// Stepped one step at a time, each step comes alone, numbered in order; the result is the
// ordinary run's.
void StepRunTest::everyMethodStepsToTheSameResult()
{
    QFETCH(SearchMethod, method);
    QFETCH(bool, antSteps);
    QFETCH(int, steps);
    QFETCH(QString, firstText);
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, tableSeed);
    const SearchSettings settings = settingsFor(method);
    UZadacha::SearchProgress quiet;
    const UZadacha::SearchResult straight = SearchMethods::solve(settings, distances, quiet);

    SearchRun run;
    Watched watched;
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
        QCOMPARE(watched.steps.back().number, quint64(before + 1));
        QVERIFY(run.isPaused());
        if (before == 0)
            QVERIFY2(watched.steps.front().text.contains(QRegularExpression(firstText)),
                qPrintable(watched.steps.front().text));
        QVERIFY(watched.steps.size() < 10000);
        run.stepOnce();
    }
    QVERIFY(!watched.outcome->error);
    if (steps >= 0)
        QCOMPARE(watched.steps.size(), steps);
    QCOMPARE(watched.outcome->result.stopped, false);
    QCOMPARE(watched.outcome->result.bestLength, straight.bestLength);
    QCOMPARE(watched.outcome->result.bestTour, straight.bestTour);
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

void StepRunTest::sentencesSayWhatTheStepDid_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QList<int>>("edges");
    QTest::addColumn<int>("removedEdges");
    QTest::addColumn<int>("setSize");
    QTest::addColumn<quint64>("entries");
    QTest::addColumn<QString>("text");
    const QList<int> none;
    QTest::newRow("tour") << SearchMethod::Exhaustive << int(UZadacha::StepKind::Tour)
                          << QList<int> { 1, 3, 2, 4, 5 } << none << 0 << 0 << quint64(0)
                          << QStringLiteral("маршрут 17 из 24: 1 3 2 4 5, длина 41, лучший 38");
    QTest::newRow("set size") << SearchMethod::HeldKarp << int(UZadacha::StepKind::SetSize)
                              << QList<int> { 1, 3, 2 } << none << 0 << 2 << quint64(21)
                              << QStringLiteral(
                                     "наборы из 2 городов: заполнено 21 запись, лучший путь 1 3 2 "
                                     "длиной 41");
    QTest::newRow("move") << SearchMethod::TwoOpt << int(UZadacha::StepKind::Move)
                          << QList<int> { 1, 3, 2, 4, 5 } << QList<int> { 1, 2, 3, 4, 1, 3, 2, 4 }
                          << 2 << 0 << quint64(0)
                          << QStringLiteral("ход 17 из 24: убраны рёбра 1–2, 3–4, добавлены "
                                            "1–3, 2–4; длина 41, лучший 38");
}

void StepRunTest::sentencesSayWhatTheStepDid()
{
    QFETCH(SearchMethod, method);
    QFETCH(int, kind);
    QFETCH(QList<int>, path);
    QFETCH(QList<int>, edges);
    QFETCH(int, removedEdges);
    QFETCH(int, setSize);
    QFETCH(quint64, entries);
    QFETCH(QString, text);
    RunStep step;
    step.kind = static_cast<UZadacha::StepKind>(kind);
    step.number = 17;
    step.total = 24;
    step.path = path;
    step.edges = edges;
    step.removedEdges = removedEdges;
    step.setSize = setSize;
    step.entries = entries;
    step.length = 41;
    step.best = 38;
    QCOMPARE(StepText::describe(method, step), text);
}

QTEST_GUILESS_MAIN(StepRunTest)
#include "StepRunTest.moc"
