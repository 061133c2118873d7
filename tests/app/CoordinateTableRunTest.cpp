/*
 * Drives RunSession::refuseIfImpossible, SearchMethods::solve and SearchMethods::longRunQuestion
 * with tables from gridTowns, whose distances come from towns' coordinates rather than a filled
 * matrix. Each slot sets up settings for one method, hands it a table of a chosen size and checks
 * whether the call throws, what length it returns, or whether it returns a question. The size past
 * which storing is refused is read from SearchMethods::largestStoredTowns, so the expected count
 * follows it.
 */
#include "app/methods/SearchMethods.h"
#include "app/run/RunSession.h"

#include <QTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(SearchMethod)

namespace {
using UZadacha::EdgeWeightType;
using UZadacha::TDynamicMasNN;
using UZadacha::TownPoint;

// Places towns in rows of 150, 10 apart along a row and 7 between rows; towns 0 to 149 fill the
// first row, so any count up to 150 lies on one straight line.
TDynamicMasNN gridTowns(int count)
{
    std::vector<TownPoint> towns;
    for (int k = 0; k < count; ++k)
        towns.push_back({ static_cast<double>(k % 150) * 10, static_cast<double>(k / 150) * 7 });
    return TDynamicMasNN(
        EdgeWeightType::Euc2d, std::make_shared<const std::vector<TownPoint>>(towns));
}
} // namespace

// A table kept as its towns' coordinates: the methods that read every distance take it stored
// up to 20 000 towns and refuse it past that before the run starts; the heuristics take it
// whole, and one whose run would pass a minute asks first, as the exact methods do.
class CoordinateTableRunTest : public QObject {
    Q_OBJECT

private slots:
    void methodsThatStoreEveryDistanceRefuseLargeTables_data();
    void methodsThatStoreEveryDistanceRefuseLargeTables();
    void exactMethodsSolveASmallTableFromItsTowns();
    void heuristicsAskBeforeALongRun_data();
    void heuristicsAskBeforeALongRun();
    void optionsThatShortenTheRunAskNothing();
};

void CoordinateTableRunTest::methodsThatStoreEveryDistanceRefuseLargeTables_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<bool>("refused");
    QTest::newRow("exhaustive") << SearchMethod::Exhaustive << true;
    QTest::newRow("branch and bound") << SearchMethod::BranchBound << true;
    QTest::newRow("little") << SearchMethod::Little << true;
    QTest::newRow("branch and cut") << SearchMethod::BranchCut << true;
    QTest::newRow("ant colony") << SearchMethod::AntColony << true;
    QTest::newRow("lin kernighan") << SearchMethod::LinKernighan << false;
    QTest::newRow("iterated lin kernighan") << SearchMethod::IteratedLinKernighan << false;
    QTest::newRow("greedy") << SearchMethod::Greedy << false;
}

// The table has one town more than largestStoredTowns; a refusing method must throw
// TooManyTownsError carrying that count, and any other must return without throwing.
void CoordinateTableRunTest::methodsThatStoreEveryDistanceRefuseLargeTables()
{
    QFETCH(SearchMethod, method);
    QFETCH(bool, refused);
    SearchSettings settings;
    settings.method = method;
    const TDynamicMasNN towns = gridTowns(SearchMethods::largestStoredTowns + 1);
    try {
        RunSession::refuseIfImpossible(settings, towns);
        QVERIFY(!refused);
    } catch (const UZadacha::TooManyTownsError& error) {
        QVERIFY(refused);
        QCOMPARE(error.townCount(), SearchMethods::largestStoredTowns + 1);
        // No-break spaces in the message become plain spaces so the grouped count 20 001 can be
        // matched as typed.
        const QString text = commandErrorText(error).replace(QChar(0x00A0), QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("в таблице их 20 001")), qPrintable(text));
    }
    // Asking never filled the matrix in.
    QVERIFY(towns.isComputed());
}

void CoordinateTableRunTest::exactMethodsSolveASmallTableFromItsTowns()
{
    // Towns 0 to 8 sit in the first grid row at x = 0, 10, …, 80, so the shortest closed tour goes
    // out to 80 and back: 160.
    const TDynamicMasNN towns = gridTowns(9);
    for (const SearchMethod method : { SearchMethod::Exhaustive, SearchMethod::BranchBound,
             SearchMethod::HeldKarp, SearchMethod::Little, SearchMethod::BranchCut }) {
        SearchSettings settings;
        settings.method = method;
        RunSession::refuseIfImpossible(settings, towns);
        UZadacha::SearchProgress quiet;
        const UZadacha::SearchResult fromTowns = SearchMethods::solve(settings, towns, quiet);
        // stored() gives solve the same table in its stored form; each exact method must get one
        // length from both.
        const UZadacha::SearchResult fromMatrix
            = SearchMethods::solve(settings, towns.stored(), quiet);
        QCOMPARE(fromTowns.bestLength, fromMatrix.bestLength);
        // Nine towns in a row, ten apart: there and back.
        QCOMPARE(fromTowns.bestLength, 2 * 80);
    }
}

void CoordinateTableRunTest::heuristicsAskBeforeALongRun_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<bool>("asks");
    QTest::newRow("iterated LK") << SearchMethod::IteratedLinKernighan << true;
    QTest::newRow("2-opt") << SearchMethod::TwoOpt << true;
    QTest::newRow("Or-opt") << SearchMethod::OrOpt << true;
    QTest::newRow("farthest insertion") << SearchMethod::Insertion << true;
    QTest::newRow("double tree") << SearchMethod::DoubleTree << true;
    QTest::newRow("annealing") << SearchMethod::Annealing << true;
    QTest::newRow("genetic") << SearchMethod::Genetic << true;
    QTest::newRow("tabu") << SearchMethod::Tabu << true;
    QTest::newRow("nearest neighbour") << SearchMethod::Nearest << false;
    QTest::newRow("Lin-Kernighan") << SearchMethod::LinKernighan << false;
}

void CoordinateTableRunTest::heuristicsAskBeforeALongRun()
{
    QFETCH(SearchMethod, method);
    QFETCH(bool, asks);
    SearchSettings settings;
    settings.method = method;
    // 85 900 towns is a size at which every method marked true asks; the question starts with the
    // method's menu text and the town count, gives a duration and ends by asking to start.
    const TDynamicMasNN large = gridTowns(85900);
    const QString question = SearchMethods::longRunQuestion(settings, large);
    QCOMPARE(!question.isEmpty(), asks);
    if (asks) {
        QVERIFY2(
            question.startsWith(SearchMethods::menuText(method) + QStringLiteral(" для 85900 ")),
            qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("займёт около ")), qPrintable(question));
        QVERIFY2(question.endsWith(QStringLiteral("Начать?")), qPrintable(question));
    }
    // A small table ends within a minute.
    QVERIFY(SearchMethods::longRunQuestion(settings, gridTowns(60)).isEmpty());
}

void CoordinateTableRunTest::optionsThatShortenTheRunAskNothing()
{
    // Tabu on 3000 towns asks with its default options, and an iterations option of 100 makes the
    // question empty; in the same way 10 kicks stop iterated Lin-Kernighan from asking on 85 900
    // towns.
    SearchSettings tabu;
    tabu.method = SearchMethod::Tabu;
    const TDynamicMasNN towns = gridTowns(3000);
    QVERIFY(!SearchMethods::longRunQuestion(tabu, towns).isEmpty());
    tabu.setOption("iterations", 100);
    QVERIFY(SearchMethods::longRunQuestion(tabu, towns).isEmpty());

    SearchSettings kicks;
    kicks.method = SearchMethod::IteratedLinKernighan;
    QVERIFY(!SearchMethods::longRunQuestion(kicks, gridTowns(85900)).isEmpty());
    kicks.setOption("kicks", 10);
    QVERIFY(SearchMethods::longRunQuestion(kicks, gridTowns(85900)).isEmpty());
}

QTEST_GUILESS_MAIN(CoordinateTableRunTest)
#include "CoordinateTableRunTest.moc"
