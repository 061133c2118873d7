/*
 * Drives the main window TMain through its menu actions and reads back its log. The tests check
 * that the ant colony's reported minimum is never below the exhaustive one and that its route
 * names each town once. They fire a command from a zero timer while a colony run is going and look
 * at which actions are disabled and at what the log holds afterwards. They also close the window
 * during a run. The assertions rely on triggering MmMura returning only after the run ends, with
 * events handled while it runs.
 */
#include "UiTestSupport.h"

#include "DistanceTableModel.h"
#include "FileDialogs.h"
#include "ProgramSetup.h"
#include "UAddTowns.h"
#include "UMain.h"
#include "UUslovie.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

class AntColonyCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The program's own setup is applied once, before any test.
    void initTestCase() { ProgramSetup::apply(*qApp); }
    // After each test the pending file name is cleared, so a name set for one test is not used by
    // the next.
    void cleanup() { FileDialogs::instance().clearNextFileName(); }

    void reportIsNeverBelowTheExhaustiveMinimum();
    void commandsDuringARun_data();
    void commandsDuringARun();
    void closingDuringARunStopsIt();

private:
    static QStringList townNames(int count);
    static qint64 minimumOf(const QString& line);
};

QStringList AntColonyCommandTest::townNames(int count)
{
    QStringList names;
    for (int t = 1; t <= count; ++t)
        names << QStringLiteral("Town%1").arg(t);
    return names;
}

qint64 AntColonyCommandTest::minimumOf(const QString& line)
{
    static const QString prefix = QStringLiteral("Минимальное расстояние: ");
    if (!line.startsWith(prefix))
        return -1;
    // toLongLong gives 0 for text that is not a number, so callers check for a value above 0.
    return line.mid(prefix.size()).toLongLong();
}

void AntColonyCommandTest::reportIsNeverBelowTheExhaustiveMinimum()
{
    const QStringList towns = townNames(9);
    for (std::uint64_t seed : { 1u, 2u, 3u }) {
        TMain main;
        setTowns(main, towns);
        // Each fixed seed makes the random fill repeatable.
        main.setRandomSeed(seed);
        trigger(main, "MmRandomize");
        trigger(main, "MmFill");
        trigger(main, "MmMura");

        const QStringList lines = logLines(main);
        QCOMPARE(lines.size(), 12);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d Муравьиный алгоритм$"))
                     .match(lines[6])
                     .hasMatch(),
            qPrintable(lines[6]));
        const qint64 exact = minimumOf(lines[1]);
        const qint64 ants = minimumOf(lines[7]);
        QVERIFY(exact > 0);
        // A heuristic can match the exact minimum but never go below it.
        QVERIFY2(ants >= exact, qPrintable(lines[7]));

        const QString routePrefix = QStringLiteral("Следует ехать так: ");
        QVERIFY(lines[8].startsWith(routePrefix) && lines[8].endsWith(u' '));
        // Every name is followed by a space, so splitting leaves an empty last item, which is
        // removed and checked.
        QStringList route = lines[8].mid(routePrefix.size()).split(u' ');
        QCOMPARE(route.takeLast(), QString());
        // Both lists are sorted so they compare as sets, which shows each town appears exactly
        // once.
        std::sort(route.begin(), route.end());
        QStringList sortedTowns = towns;
        std::sort(sortedTowns.begin(), sortedTowns.end());
        QCOMPARE(route, sortedTowns);
        QCOMPARE(lines[11], QString(37, u'-'));

        FIND_CHILD(gauge, QProgressBar, &main, "g1");
        // The gauge counts 100 steps a town, 900 here, and it must be full when the run ends.
        QCOMPARE(gauge->maximum(), 100 * 9);
        QCOMPARE(gauge->value(), gauge->maximum());
    }
}

void AntColonyCommandTest::commandsDuringARun_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("linesAfter");
    // Clearing during the run wipes the header already written, so only the five report lines
    // remain; every other command leaves the header plus five lines.
    QTest::newRow("clear") << QByteArray("MmClear") << 5;
    QTest::newRow("statement") << QByteArray("MmViewSolve") << 6;
    QTest::newRow("save") << QByteArray("mmSaveToFile") << 6;
    QTest::newRow("random fill") << QByteArray("MmRandomize") << 6;
    QTest::newRow("town dialog") << QByteArray("MmAddTowns") << 6;
    QTest::newRow("exhaustive, refused while running") << QByteArray("MmFill") << 6;
    QTest::newRow("ant colony, refused while running") << QByteArray("MmMura") << 6;
}

void AntColonyCommandTest::commandsDuringARun()
{
    QFETCH(QByteArray, command);
    QFETCH(int, linesAfter);
    QTemporaryDir dir;
    TMain main;
    main.show();
    setTowns(main, townNames(25));
    main.setRandomSeed(9);
    trigger(main, "MmRandomize");
    // The save command gets this name and writes during.txt.
    FileDialogs::instance().setNextFileName(dir.filePath(QStringLiteral("during")));

    bool ranDuringSearch = false;
    bool solveCommandsDisabled = false;
    // A zero timer fires only once the run is handling events; it records whether a search is
    // going and which actions are disabled, then fires the command under test.
    QTimer::singleShot(0, &main, [&] {
        ranDuringSearch = main.isSolving();
        FIND_CHILD(mmFill, QAction, &main, "MmFill");
        FIND_CHILD(mmMura, QAction, &main, "MmMura");
        FIND_CHILD(btnAddCity, QPushButton, main.addTowns(), "btnAddCity");
        solveCommandsDisabled
            = !mmFill->isEnabled() && !mmMura->isEnabled() && !btnAddCity->isEnabled();
        trigger(main, command.constData());
    });
    trigger(main, "MmMura");

    QVERIFY(ranDuringSearch);
    QVERIFY(solveCommandsDisabled);
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), linesAfter);
    QVERIFY(minimumOf(lines[linesAfter - 5]) > 0);
    QCOMPARE(lines.last(), QString(37, u'-'));
    // When the run ends, all three actions are enabled again.
    FIND_CHILD(mmFill, QAction, &main, "MmFill");
    QVERIFY(mmFill->isEnabled());
    FIND_CHILD(mmMura, QAction, &main, "MmMura");
    QVERIFY(mmMura->isEnabled());
    FIND_CHILD(btnAddCity, QPushButton, main.addTowns(), "btnAddCity");
    QVERIFY(btnAddCity->isEnabled());
    if (command == "mmSaveToFile") {
        QFile saved(dir.filePath(QStringLiteral("during.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A save made during the run writes the log as it stands, which ends with the colony's
        // header line.
        QVERIFY(saved.readAll().endsWith(" Муравьиный алгоритм\r\n"));
    }
}

void AntColonyCommandTest::closingDuringARunStopsIt()
{
    TMain main;
    main.show();
    setTowns(main, townNames(40));
    trigger(main, "MmRandomize");
    // The window is closed from inside the run; the run must stop and the log keep only its header
    // line.
    QTimer::singleShot(0, &main, [&main] { main.close(); });
    trigger(main, "MmMura");
    QVERIFY(!main.isVisible());
    QVERIFY(!main.isSolving());
    QCOMPARE(logLines(main).size(), 1);
}

QTEST_MAIN(AntColonyCommandTest)
#include "AntColonyCommandTest.moc"
