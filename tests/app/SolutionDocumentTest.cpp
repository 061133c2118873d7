/*
 * Runs Little's method, branch and bound and exhaustive search on a 4-town table reduced by hand,
 * and checks the SolutionRecord each produces. The checks cover node matrices, reductions that
 * LittleSolution rebuilds, and the HTML SolutionDocuments makes from the record. A 20-town random
 * table checks that the document shows a node past the shown limit. ClassVariants is checked for
 * optimal tour counts against brute-force enumeration, for seeded variant drawing, and for
 * refusing an impossible draw. A final check turns the interface to English and verifies that no
 * Cyrillic letter is left in the documents.
 */
#include "app/solution/SolutionDocument.h"
#include "app/solution/ClassVariants.h"
#include "app/solution/SolutionParts.h"
#include "app/texts/CommandError.h"
#include "app/texts/UiLanguage.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

Q_DECLARE_METATYPE(SearchMethod)

namespace {

using UZadacha::noLength;
using UZadacha::TDynamicMasNN;
using Lengths = std::vector<UZadacha::TourLengthValue>;

// Answers yes to every long-run question, so no run is declined.
class NobodyAsked : public RunQuestions {
public:
    bool startLongRun(const QString&, const QString&) override { return true; }
};

// Assumes each row has as many entries as there are rows.
TDynamicMasNN tableOf(const std::vector<std::vector<int>>& rows)
{
    TDynamicMasNN table(static_cast<int>(rows.size()));
    for (std::size_t from = 0; from < rows.size(); ++from)
        for (std::size_t to = 0; to < rows.size(); ++to)
            table.at(static_cast<int>(from), static_cast<int>(to)) = rows[from][to];
    return table;
}

// Reduced by hand: rows give up 10, 5, 6, 8, then the columns 0, 0, 1, 5; the bound is 35.
// The zero of (1, 2) has the largest penalty, 4; the shortest tour 1 2 4 3, of 35, is the only.
TDynamicMasNN boardTable()
{
    // Town numbers in the comment above are 1-based. The tour 1 2 4 3 costs 10 + 10 + 9 + 6 = 35.
    return tableOf({ { 0, 10, 15, 20 }, { 5, 0, 9, 10 }, { 6, 13, 0, 12 }, { 8, 8, 9, 0 } });
}

// A declined run calls qFatal, which stops the whole test program rather than failing one case.
SolutionRecord recorded(SearchMethod method, const TDynamicMasNN& table)
{
    SearchSettings settings;
    settings.method = method;
    NobodyAsked nobody;
    std::optional<SolutionRecord> record
        = SolutionRun::run(settings, table, ClassVariants::townNames(table.townCount()), nobody);
    if (!record)
        qFatal("the run was declined");
    return std::move(*record);
}

// Every tour from town 1, both ways round, and how many are shortest.
std::uint64_t countByEnumeration(const TDynamicMasNN& table)
{
    // Town 0 is fixed as the start and the others are permuted. The order starts sorted, so
    // next_permutation visits all (n−1)! orders, 6 for four towns. Each direction counts
    // separately, so a symmetric table's only optimum counts as 2.
    std::vector<int> order(static_cast<std::size_t>(table.townCount() - 1));
    std::iota(order.begin(), order.end(), 1);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::uint64_t count = 0;
    do {
        std::int64_t length = table.at(0, order.front()) + table.at(order.back(), 0);
        for (std::size_t k = 0; k + 1 < order.size(); ++k)
            length += table.at(order[k], order[k + 1]);
        // A shorter tour resets the count, and the next line then counts that tour itself.
        if (length < best) {
            best = length;
            count = 0;
        }
        count += length == best;
    } while (std::next_permutation(order.begin(), order.end()));
    return count;
}

} // namespace

class SolutionDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void littleMatricesAreTheReductionByHand();
    void documentHoldsTheReportLines_data();
    void documentHoldsTheReportLines();
    void pastTwoHundredNodesTheTourNodeIsStillShown();
    void largeTablesAndOtherMethodsAreRefused();
    void uniqueOptimumAgreesWithEnumeration();
    void sameSeedGivesTheSameVariants();
    void englishDocumentHasNoRussian();
};

void SolutionDocumentTest::littleMatricesAreTheReductionByHand()
{
    const SolutionRecord record = recorded(SearchMethod::Little, boardTable());
    QVERIFY(!record.nodes.empty());
    const SolutionNode& root = record.nodes.front();
    // The root's parent is 0 and nodes are numbered from 1, which is why the child below looks for
    // parent 1.
    QCOMPARE(root.parent, 0u);
    QVERIFY(root.hasMatrix);
    QCOMPARE(root.bound, 35);
    QCOMPARE(root.matrix.rowReduction, 29);
    QCOMPARE(root.matrix.columnReduction, 6);
    // The reduced matrix is row-major, 4 by 4, with noLength marking the diagonal.
    const Lengths reduced { noLength, 0, 4, 5, 0, noLength, 3, 0, 0, 7, noLength, 1, 0, 0, 0,
        noLength };
    QCOMPARE(root.matrix.cells, reduced);
    // The arc is given in 1-based towns: (1, 2) is the zero at row 0, column 1. Its penalty is 4 +
    // 0, from row 0's next smallest entry and column 1's next smallest entry.
    QCOMPARE(root.branchArc, (std::array<std::int32_t, 2> { 1, 2 }));
    QCOMPARE(root.branchPenalty, 4);

    const std::optional<LittleSolution::Reduction> atRoot
        = LittleSolution::reductionOf(record, root);
    QVERIFY(atRoot);
    QCOMPARE(atRoot->rowMinima, (Lengths { 10, 5, 6, 8 }));
    QCOMPARE(atRoot->columnMinima, (Lengths { 0, 0, 1, 5 }));
    // before holds the matrix ahead of this node's reduction, so entry 1 is the original 10 from
    // town 1 to town 2.
    QCOMPARE(atRoot->before[1], 10);

    // With (1, 2): row 1 and column 2 go, and (2, 1), which would close a subtour, is ∞.
    const auto withArc
        = std::find_if(record.nodes.begin(), record.nodes.end(), [](const SolutionNode& node) {
              // decisionExcluded false picks the branch that takes the arc, not the one that
              // forbids it.
              return node.parent == 1 && !node.decisionExcluded
                  && node.decision == std::array<std::int32_t, 2> { 1, 2 };
          });
    QVERIFY(withArc != record.nodes.end());
    // The remaining 3-by-3 matrix already has a zero in every row and column, so the reduction
    // adds 0 and the bound stays 35.
    QCOMPARE(withArc->bound, 35);
    const std::optional<LittleSolution::Reduction> child
        = LittleSolution::reductionOf(record, *withArc);
    QVERIFY(child);
    QCOMPARE(child->before, (Lengths { noLength, 3, 0, 0, noLength, 1, 0, 0, noLength }));
    QCOMPARE(child->rowMinima, (Lengths { 0, 0, 0 }));
    // Every node kept in full rebuilds to the matrix the method reported.
    for (const SolutionNode& node : record.nodes)
        if (node.hasMatrix)
            QVERIFY2(LittleSolution::reductionOf(record, node),
                qPrintable(QString::number(node.number)));

    const QString html = SolutionDocuments::make(record).html();
    // Zeros are printed with their penalties in brackets, infinity as the character itself, and
    // the tour as an arrowed cycle.
    for (const char* written : { "0 (4)", "0 (3)", ">∞<", "1 → 2 → 4 → 3 → 1", "<svg" })
        QVERIFY2(html.contains(QString::fromUtf8(written)), written);
    QVERIFY(!html.contains(QStringLiteral("&infin;")));
}

void SolutionDocumentTest::documentHoldsTheReportLines_data()
{
    QTest::addColumn<SearchMethod>("method");
    QTest::addColumn<QString>("part");
    QTest::newRow("Little's method")
        << SearchMethod::Little << QStringLiteral("Метод Литтла по шагам");
    QTest::newRow("branch and bound")
        << SearchMethod::BranchBound << QStringLiteral("Метод ветвей и границ по шагам");
    QTest::newRow("exhaustive search")
        << SearchMethod::Exhaustive
        << QStringLiteral("Маршрутов: 6; кратчайшие (длина 35) выделены.");
}

void SolutionDocumentTest::documentHoldsTheReportLines()
{
    QFETCH(SearchMethod, method);
    QFETCH(QString, part);
    const SolutionRecord record = recorded(method, boardTable());
    // All three methods find the hand-computed 35 and write six report lines.
    QCOMPARE(record.result.bestLength, 35);
    QCOMPARE(record.reportLines.size(), 6);
    const QString html = SolutionDocuments::make(record).html();
    QVERIFY(html.contains(part));
    // Each line of the report as plain text in a paragraph of its own.
    for (const QString& line : record.reportLines)
        QVERIFY2(
            html.contains(QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>")),
            qPrintable(line));
    QVERIFY(html.contains(QStringLiteral("Минимальное расстояние: 35")));
    // Four towns from a fixed start give 3! = 6 tours.
    if (method == SearchMethod::Exhaustive)
        QCOMPARE(record.tours.size(), 6u);
}

void SolutionDocumentTest::pastTwoHundredNodesTheTourNodeIsStillShown()
{
    // A random table that takes Little's method about 400 nodes.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> distance(1, 100);
    TDynamicMasNN table(20);
    for (int from = 0; from < 20; ++from)
        for (int to = 0; to < 20; ++to)
            table.at(from, to) = from == to ? 0 : distance(random);
    const SolutionRecord record = recorded(SearchMethod::Little, table);
    // The node count must exceed the shown limit, or the next checks prove nothing.
    QVERIFY2(
        record.nodeCount > SolutionRun::shownNodes, qPrintable(QString::number(record.nodeCount)));
    // Searching from the end finds the last new best, which is the tour the run reports.
    const auto tourNode = std::find_if(record.nodes.rbegin(), record.nodes.rend(),
        [](const SolutionNode& node) { return node.outcome == UZadacha::NodeOutcome::NewBest; });
    QVERIFY(tourNode != record.nodes.rend());
    QVERIFY(tourNode->hasMatrix);
    QCOMPARE(tourNode->tourLength, record.result.bestLength);
    const QString html = SolutionDocuments::make(record).html();
    QVERIFY(html.contains(QStringLiteral("<h3>Узел %1</h3>").arg(tourNode->number)));
    QVERIFY(html.contains(QStringLiteral("всего узлов %1").arg(record.nodeCount)));
    // One heading per shown node, plus one more when the tour node lies beyond them.
    QCOMPARE(html.count(QStringLiteral("<h3>")),
        int(SolutionRun::shownNodes) + (tourNode->number > SolutionRun::shownNodes ? 1 : 0));
}

void SolutionDocumentTest::largeTablesAndOtherMethodsAreRefused()
{
    // Exhaustive search is documented up to 7 towns, Little's method still at 40, and ant colony
    // not even at 5.
    QVERIFY(!SolutionDocuments::refusal(SearchMethod::Exhaustive, 7));
    QVERIFY(SolutionDocuments::refusal(SearchMethod::Exhaustive, 8));
    QVERIFY(!SolutionDocuments::refusal(SearchMethod::Little, 40));
    QVERIFY(SolutionDocuments::refusal(SearchMethod::AntColony, 5));
}

void SolutionDocumentTest::uniqueOptimumAgreesWithEnumeration()
{
    // Narrow ranges make ties common, so both answers come up.
    std::mt19937 random(7);
    int unique = 0;
    int tied = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Towns cycle through 4..7 and the largest distance through 4..8.
        const int towns = 4 + trial % 4;
        const bool symmetric = trial % 2 == 0;
        std::uniform_int_distribution<int> distance(1, 4 + trial % 5);
        TDynamicMasNN table(towns);
        for (int from = 0; from < towns; ++from)
            for (int to = symmetric ? from + 1 : 0; to < towns; ++to)
                if (from != to) {
                    table.at(from, to) = distance(random);
                    if (symmetric)
                        table.at(to, from) = table.at(from, to);
                }
        const std::uint64_t expected = countByEnumeration(table);
        // The second argument caps the count: with 3 the answer is the true count or 3, whichever
        // is smaller.
        QCOMPARE(ClassVariants::optimalTourCount(table, 1000000), expected);
        QCOMPARE(ClassVariants::optimalTourCount(table, 3), std::min<std::uint64_t>(expected, 3));
        (expected == (symmetric ? 2u : 1u) ? unique : tied) += 1;
    }
    // Both kinds must occur often enough for the comparison to mean something.
    QVERIFY(unique > 10);
    QVERIFY(tied > 10);
}

void SolutionDocumentTest::sameSeedGivesTheSameVariants()
{
    for (const bool symmetric : { false, true }) {
        VariantSettings settings;
        settings.count = 12;
        settings.towns = 6;
        settings.symmetric = symmetric;
        settings.shortest = 1;
        settings.longest = 20;
        settings.seed = 42;
        const std::vector<TDynamicMasNN> first = ClassVariants::draw(settings);
        const std::vector<TDynamicMasNN> again = ClassVariants::draw(settings);
        QCOMPARE(first.size(), 12u);
        for (std::size_t k = 0; k < first.size(); ++k) {
            // The same seed must give the same distances and the same TSPLIB text.
            QVERIFY(first[k].sameDistancesAs(again[k]));
            QCOMPARE(ClassVariants::tsplib(first[k], int(k) + 1, 12),
                ClassVariants::tsplib(again[k], int(k) + 1, 12));
            // Every drawn variant has exactly one optimum.
            QCOMPARE(countByEnumeration(first[k]), symmetric ? 2u : 1u);
            for (std::size_t other = 0; other < k; ++other)
                QVERIFY(!first[k].sameDistancesAs(first[other]));
            for (int from = 0; from < 6; ++from)
                for (int to = 0; to < 6; ++to)
                    if (from != to)
                        QVERIFY(first[k].at(from, to) >= 1 && first[k].at(from, to) <= 20);
        }
        settings.seed = 43;
        QVERIFY(!ClassVariants::draw(settings).front().sameDistancesAs(first.front()));
    }
    // Four symmetric towns have 6 distances, so values 1..2 allow only 2^6 = 64 tables, fewer than
    // the 70 asked for.
    VariantSettings narrow;
    narrow.count = 70;
    narrow.towns = 4;
    narrow.shortest = 1;
    narrow.longest = 2;
    narrow.symmetric = true;
    QVERIFY_THROWS_EXCEPTION(CommandError, ClassVariants::draw(narrow));
    // Numbers are padded to the digits of the largest: 100 has three, giving 007, while 9 needs
    // none.
    QCOMPARE(ClassVariants::numberText(7, 100), QStringLiteral("007"));
    QCOMPARE(ClassVariants::numberText(7, 9), QStringLiteral("7"));
}

void SolutionDocumentTest::englishDocumentHasNoRussian()
{
    // The language is a global setting, so Russian is set back at the end for the texts the other
    // tests expect.
    UiLanguages::set(UiLanguage::English);
    // ё and Ё lie outside the range а–я and are listed on their own.
    const QRegularExpression russian(QStringLiteral("[а-яА-ЯёЁ]"));
    for (const SearchMethod method :
        { SearchMethod::Little, SearchMethod::BranchBound, SearchMethod::Exhaustive }) {
        const QString html = SolutionDocuments::make(recorded(method, boardTable())).html();
        const QRegularExpressionMatch found = russian.match(html);
        // A failure shows 120 characters around the first Cyrillic letter.
        QVERIFY2(!found.hasMatch(),
            qPrintable(html.mid(std::max<qsizetype>(0, found.capturedStart() - 60), 120)));
    }
    VariantSettings settings;
    const QString sheet = ClassVariants::taskSheet(boardTable(), 3, settings).html();
    QVERIFY(!russian.match(sheet).hasMatch());
    UiLanguages::set(UiLanguage::Russian);
}

QTEST_GUILESS_MAIN(SolutionDocumentTest)
#include "SolutionDocumentTest.moc"
