/*
 * Tests the ant colony command in the main window. It checks the colony's log report against the
 * exhaustive minimum on the same table, how the window treats other commands that arrive while a
 * colony runs, and that closing the window ends the run. Each test builds its own TMain, gives it
 * towns and random distances, and fires menu actions by object name. It then reads back the log
 * lines, the enabled state of the commands, the table's cells and the progress gauge. The mid-run
 * checks depend on the run still being active right after `trigger(main, "MmMura")` returns.
 */
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

class AntColonyCommandTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void reportIsNeverBelowTheExhaustiveMinimum();
    void commandsDuringARun_data();
    void commandsDuringARun();
    void closingDuringARunStopsIt();

private:
    static qint64 minimumOf(const QString& line);
};

// Returns the number after the minimum-distance prefix, or -1 for a line without it. Text that
// does not parse gives 0 from toLongLong, so either way a wrong line fails the `> 0` and `>=`
// checks below.
qint64 AntColonyCommandTest::minimumOf(const QString& line)
{
    static const QString prefix = QStringLiteral("Минимальное расстояние: ");
    if (!line.startsWith(prefix))
        return -1;
    return line.mid(prefix.size()).toLongLong();
}

void AntColonyCommandTest::reportIsNeverBelowTheExhaustiveMinimum()
{
    const QStringList towns = townNames(9);
    // Three seeds, each in a fresh window, so the colony is compared with the exact optimum on
    // three different random 9-town tables.
    for (std::uint64_t seed : { 1u, 2u, 3u }) {
        TMain main;
        setTowns(main, towns);
        main.setRandomSeed(seed);
        trigger(main, "MmRandomize");
        solve(main, "MmFill");
        solve(main, "MmMura");

        const QStringList lines = logLines(main);
        QCOMPARE(lines.size(), 12);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d Муравьиный алгоритм$"))
                     .match(lines[6])
                     .hasMatch(),
            qPrintable(lines[6]));
        const qint64 exact = minimumOf(lines[1]);
        const qint64 ants = minimumOf(lines[7]);
        QVERIFY(exact > 0);
        // The colony is a heuristic: it may equal the exact minimum but must never go below it.
        QVERIFY2(ants >= exact, qPrintable(lines[7]));

        const QString routePrefix = QStringLiteral("Следует ехать так: ");
        // The route line names each town followed by a space. Splitting leaves one empty last
        // item, which is removed; the sorted rest must then equal the sorted town list, which
        // proves every town appears exactly once.
        QVERIFY(lines[8].startsWith(routePrefix) && lines[8].endsWith(u' '));
        QStringList route = lines[8].mid(routePrefix.size()).split(u' ');
        QCOMPARE(route.takeLast(), QString());
        std::sort(route.begin(), route.end());
        QStringList sortedTowns = towns;
        std::sort(sortedTowns.begin(), sortedTowns.end());
        QCOMPARE(route, sortedTowns);
        QCOMPARE(lines[11], QString(37, u'-'));

        FIND_CHILD(gauge, QProgressBar, &main, "g1");
        // The gauge counts 100 steps per town, 900 for nine towns, and a finished run leaves it
        // full.
        QCOMPARE(gauge->maximum(), 100 * 9);
        QCOMPARE(gauge->value(), gauge->maximum());
    }
}

// Every menu command is tried in mid-run. Three of them must be refused; the others are allowed
// but must leave the run's report whole.
void AntColonyCommandTest::commandsDuringARun_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("clear") << QByteArray("MmClear");
    QTest::newRow("statement") << QByteArray("MmViewSolve");
    QTest::newRow("save") << QByteArray("mmSaveToFile");
    QTest::newRow("random fill, refused while running") << QByteArray("MmRandomize");
    QTest::newRow("town dialog") << QByteArray("MmAddTowns");
    QTest::newRow("exhaustive, refused while running") << QByteArray("MmFill");
    QTest::newRow("ant colony, refused while running") << QByteArray("MmMura");
}

void AntColonyCommandTest::commandsDuringARun()
{
    QFETCH(QByteArray, command);
    QTemporaryDir dir;
    TMain main;
    main.show();
    setTowns(main, townNames(25));
    main.setRandomSeed(9);
    trigger(main, "MmRandomize");
    // Kept so the end of the test can show that no mid-run command changed the table's distances.
    const QString cellBefore = main.distanceTable()->cellText(0, 1);
    // A file name is set in advance so that the save command runs without a dialog; the file later
    // appears as "during.txt".
    FileDialogs::instance().setNextFileName(dir.filePath(QStringLiteral("during")));

    // The run's end reaches the window only through its event loop: until then it is running.
    trigger(main, "MmMura");
    QVERIFY(main.isSolving());
    QVERIFY(!isEnabled(&main, "MmFill"));
    QVERIFY(!isEnabled(&main, "MmMura"));
    QVERIFY(!isEnabled(&main, "MmRandomize"));
    QVERIFY(!isEnabled(main.addTowns(), "btnAddCity"));
    // A new seed before the command means a random fill that went through mid-run would change the
    // cells, and the compare with cellBefore would catch it.
    main.setRandomSeed(10);
    trigger(main, command.constData());
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 60000);

    // A clear during the run writes the first line again, so the report stands whole.
    const QStringList lines = logLines(main);
    // One six-line report: title at 0, minimum at 1, status at 3 and the dashed closing line last.
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].endsWith(QStringLiteral(" Муравьиный алгоритм")));
    QVERIFY(minimumOf(lines[1]) > 0);
    QVERIFY(lines[3].endsWith(QStringLiteral(" Выполнено")));
    QCOMPARE(lines.last(), QString(37, u'-'));
    QCOMPARE(main.distanceTable()->cellText(0, 1), cellBefore);
    QVERIFY(isEnabled(&main, "MmFill"));
    QVERIFY(isEnabled(&main, "MmMura"));
    QVERIFY(isEnabled(&main, "MmRandomize"));
    QVERIFY(isEnabled(main.addTowns(), "btnAddCity"));
    // A save taken mid-run holds the log as it stood, so the file ends with the colony's title
    // line and CRLF.
    if (command == "mmSaveToFile") {
        QFile saved(dir.filePath(QStringLiteral("during.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().endsWith(" Муравьиный алгоритм\r\n"));
    }
}

void AntColonyCommandTest::closingDuringARunStopsIt()
{
    TMain main;
    main.show();
    // Forty towns, so the run is still going when close() is called.
    setTowns(main, townNames(40));
    trigger(main, "MmRandomize");
    trigger(main, "MmMura");
    QVERIFY(main.isSolving());
    // Only the log's question here; the table's, which follows it, has tests of its own.
    main.distanceTable()->setModified(false);
    // Answers "No" to the question about the log, so the window closes without saving.
    ModalAnswer dontSave(QMessageBox::No);
    main.close();
    QVERIFY(dontSave.answered);
    QVERIFY(!main.isVisible());
    QVERIFY(!main.isSolving());
    // The run's stopped report is in the log.
    QCOMPARE(logLines(main).size(), 6);
    // The status line of a run ended by closing reads "stopped" rather than "done".
    QVERIFY(logLines(main)[3].endsWith(QStringLiteral(" Остановлено")));
}

QTEST_MAIN(AntColonyCommandTest)
#include "AntColonyCommandTest.moc"
