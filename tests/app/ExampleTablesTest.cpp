/*
 * Checks three texts about example tables: how a tour's length compares with a known optimum, the
 * menu caption of an example with the Russian plural of its town count, and the lookup of a known
 * optimum by table name.
 */
#include "app/files/ExampleTables.h"
#include "app/run/RunStatus.h"
#include "app/texts/NumberText.h"

#include <QTest>

class ExampleTablesTest : public QObject {
    Q_OBJECT

private slots:
    void comparedWithOptimum_data();
    void comparedWithOptimum();
    void menuTextCountsTowns_data();
    void menuTextCountsTowns();
    void optimaByName();
};

void ExampleTablesTest::comparedWithOptimum_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("optimum");
    QTest::addColumn<QString>("text");
    // The expected optimum is formatted by the same NumberText::grouped the code uses, so the
    // check does not hang on the grouping character.
    const QString optimum = NumberText::grouped(qint64(7542));
    // The gap is a percentage of the optimum with one decimal: 68 / 7542 ≈ 0,9 % longer; 7543
    // gives about 0,013 %, which would show as 0,0, so it reads as less than 0,1 %; 7000 is 542 /
    // 7542 ≈ 7,2 % shorter.
    QTest::newRow("longer") << qint64(7610) << qint64(7542)
                            << QStringLiteral("на 0,9 % длиннее оптимума ") + optimum;
    QTest::newRow("equal") << qint64(7542) << qint64(7542)
                           << QStringLiteral("равна оптимуму ") + optimum;
    QTest::newRow("a gap that rounds to nothing") << qint64(
        7543) << qint64(7542) << QStringLiteral("менее чем на 0,1 % длиннее оптимума ") + optimum;
    QTest::newRow("twice") << qint64(15084) << qint64(7542)
                           << QStringLiteral("на 100,0 % длиннее оптимума ") + optimum;
    // A table that differs from the published one can be shorter.
    QTest::newRow("shorter") << qint64(7000) << qint64(7542)
                             << QStringLiteral("на 7,2 % короче оптимума ") + optimum;
}

void ExampleTablesTest::comparedWithOptimum()
{
    QFETCH(qint64, length);
    QFETCH(qint64, optimum);
    QFETCH(QString, text);
    QCOMPARE(RunStatus::comparedWithOptimum(length, optimum), text);
}

void ExampleTablesTest::menuTextCountsTowns_data()
{
    QTest::addColumn<int>("towns");
    QTest::addColumn<QString>("text");
    // Russian takes the one form for counts ending in 1, the few form for endings 2 to 4, and the
    // many form otherwise, with 11 to 14 always many: hence 21 город and 52 города but 11, 14 and
    // 112 городов.
    QTest::newRow("1") << 1 << QStringLiteral("x — 1 город, оптимум 5");
    QTest::newRow("2") << 2 << QStringLiteral("x — 2 города, оптимум 5");
    QTest::newRow("5") << 5 << QStringLiteral("x — 5 городов, оптимум 5");
    QTest::newRow("11") << 11 << QStringLiteral("x — 11 городов, оптимум 5");
    QTest::newRow("14") << 14 << QStringLiteral("x — 14 городов, оптимум 5");
    QTest::newRow("21") << 21 << QStringLiteral("x — 21 город, оптимум 5");
    QTest::newRow("52") << 52 << QStringLiteral("x — 52 города, оптимум 5");
    QTest::newRow("112") << 112 << QStringLiteral("x — 112 городов, оптимум 5");
}

void ExampleTablesTest::menuTextCountsTowns()
{
    QFETCH(int, towns);
    QFETCH(QString, text);
    ExampleTables::Example example;
    example.name = QStringLiteral("x");
    example.townCount = towns;
    example.optimum = 5;
    QCOMPARE(ExampleTables::menuText(example), text);
}

void ExampleTablesTest::optimaByName()
{
    // Lookup ignores surrounding spaces, as " br17 " shows, but needs the whole name; a prefix
    // such as "berlin" or an empty name gives no optimum.
    QCOMPARE(ExampleTables::knownOptimum(QStringLiteral("berlin52")), std::optional<qint64>(7542));
    QCOMPARE(ExampleTables::knownOptimum(QStringLiteral(" br17 ")), std::optional<qint64>(39));
    QCOMPARE(ExampleTables::knownOptimum(QStringLiteral("pr2392")), std::optional<qint64>(378032));
    QCOMPARE(ExampleTables::knownOptimum(QStringLiteral("berlin")), std::nullopt);
    QCOMPARE(ExampleTables::knownOptimum(QString()), std::nullopt);
}

QTEST_GUILESS_MAIN(ExampleTablesTest)
#include "ExampleTablesTest.moc"
