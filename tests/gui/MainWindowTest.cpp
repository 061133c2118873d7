/*
 * Drives the main window through its menu actions and widgets. The tests check the start-up
 * layout, the menu tree and random filling of the distance grid. They check the six-line log
 * report each run writes, and the message boxes that refuse a run or ask before one. They also
 * cover stopping a run by Esc, by the stop action or by closing the window, and resizing the
 * grid's columns from its header. Each test builds its own TMain, and a ModalAnswer set up before
 * an action answers the box that action raises.
 */
#include "UiTestSupport.h"

#include "app/texts/NumberText.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/table/DistanceGridView.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// QTest runs the private slots in the order they are declared here, and each *_data slot supplies
// the rows for the slot of the same name.
class MainWindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void startsWithOneTownAndOnlyTheMainWindowShown();
    void menuItems_data();
    void menuItems();
    void randomFill_data();
    void randomFill();
    void exhaustiveReport();
    void largeDistancesReportTheTrueMinimum();
    void refusedRuns_data();
    void refusedRuns();
    void emptyCellsAreNoticedAndReadAsZero();
    void longSearchesAskFirst_data();
    void longSearchesAskFirst();
    void stopWritesTheBestSoFar_data();
    void stopWritesTheBestSoFar();
    void escapeClosesAMenuThenStops();
    void runningTimeLeavesOutTheBoxes();
    void closingDuringARunStopsIt_data();
    void closingDuringARunStopsIt();
    void aCellStillBeingEditedCounts();
    void badCellIsSelectedAndShown_data();
    void badCellIsSelectedAndShown();
    void draggingAHeaderEdgeWidensTheColumn();
    void doubleClickOnAHeaderEdgeFitsTheName();
};

namespace {
// Builds "T1" to "T<count>"; a count of 3 gives T1 T2 T3, and a count below 1 gives an empty list.
QStringList numberedTowns(int count)
{
    QStringList names;
    for (int t = 1; t <= count; ++t)
        names << QStringLiteral("T%1").arg(t);
    return names;
}

// The x of the right edge of a column, inside the header's grip.
QPoint columnEdge(QHeaderView& header, int column)
{
    // Takes the point one pixel left of where the next section begins, so it falls on this
    // column's resize grip and not the next one's. sectionViewportPosition already allows for
    // horizontal scrolling, and the y is the header's middle.
    return { header.sectionViewportPosition(column) + header.sectionSize(column) - 1,
        header.height() / 2 };
}

// Builds each mouse event by hand and delivers it synchronously with sendEvent, so the header has
// handled each step before the next one is built.
void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButtons buttons)
{
    // A move carries no button of its own, while buttons says which are held, so a drag passes
    // LeftButton on each move.
    QMouseEvent event(type, position, target->mapToGlobal(position),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

void MainWindowTest::startsWithOneTownAndOnlyTheMainWindowShown()
{
    TMain main;
    main.show();
    QCOMPARE(main.windowTitle(), QStringLiteral("Главная программа"));
    QVERIFY(main.isVisible());
    QVERIFY(!main.addTowns()->isVisible());
    QVERIFY(!main.uslovie()->isVisible());
    QCOMPARE(main.addTowns()->objectName(), QStringLiteral("AddTowns"));
    QCOMPARE(main.uslovie()->objectName(), QStringLiteral("Uslovie"));
    // The window starts with one town, so the grid shows a single cell.
    QCOMPARE(main.distanceTable()->townCount(), 1);
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    // The grid's exact size and place at start-up: 113 × 49 at (8, 8).
    QCOMPARE(grid->size(), QSize(113, 49));
    QCOMPARE(grid->pos(), QPoint(8, 8));
    QVERIFY(logLines(main).isEmpty());
    FIND_CHILD(gauge, QProgressBar, &main, "g1");
    // The gauge stays at zero and disabled until a run starts.
    QCOMPARE(gauge->value(), 0);
    QVERIFY(!gauge->isEnabled());
    FIND_CHILD(lbl, QLabel, &main, "lbl");
    QCOMPARE(lbl->text(), QStringLiteral("Лог"));
    // From the bottom up: gauge, log, label; the grid's area above them.
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    // Qt's bottom() is top + height − 1, so >= lets neighbouring widgets touch without failing.
    QVERIFY(gauge->geometry().top() >= log->geometry().bottom());
    QVERIFY(log->geometry().top() >= lbl->geometry().bottom());
}

void MainWindowTest::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("town list") << "MmTableKM"
                               << "MmAddTowns"
                               << "Список городов...";
    QTest::newRow("random distances") << "MmTableKM"
                                      << "MmRandomize"
                                      << "Заполнить случайными расстояниями";
    QTest::newRow("exhaustive") << "MmTask"
                                << "MmFill"
                                << "Полный перебор";
    QTest::newRow("ant colony") << "MmTask"
                                << "MmMura"
                                << "Муравьиный алгоритм";
    // An empty menu name means the action sits on the menu bar itself rather than inside a
    // drop-down menu.
    QTest::newRow("statement") << ""
                               << "MmViewSolve"
                               << "Условие задачи";
    QTest::newRow("clear log") << "MmLog"
                               << "MmClear"
                               << "Очистить";
    QTest::newRow("save log") << "MmLog"
                              << "mmSaveToFile"
                              << "Сохранить в файл";
    QTest::newRow("exit") << ""
                          << "MmExit"
                          << "Выход";
}

void MainWindowTest::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    TMain main;
    auto* action = main.findChild<QAction*>(item);
    QVERIFY2(action, qPrintable(item));
    QCOMPARE(action->text(), caption);
    const QList<QAction*> barItems = main.menuBar()->actions();
    if (menu.isEmpty()) {
        QVERIFY(barItems.contains(action));
        return;
    }
    auto* owner = main.findChild<QMenu*>(menu);
    QVERIFY2(owner, qPrintable(menu));
    QVERIFY(owner->actions().contains(action));
    // The owning menu must in turn be reachable from the bar through its menuAction.
    QVERIFY(barItems.contains(owner->menuAction()));
}

void MainWindowTest::randomFill_data()
{
    QTest::addColumn<QStringList>("towns");
    // An empty list keeps the grid the window starts with, which has one town.
    QTest::newRow("start-up grid of one town") << QStringList();
    QTest::newRow("four towns") << QStringList { "A", "B", "C", "D" };
}

void MainWindowTest::randomFill()
{
    QFETCH(QStringList, towns);
    TMain main;
    if (!towns.isEmpty())
        setTowns(main, towns);
    const int townCount = main.distanceTable()->townCount();
    QStringList firstFill;
    // Fills twice with different seeds: the diagonal stays "0", every other cell parses as an
    // integer from 11 to 249, and the second fill must differ from the first.
    for (std::uint64_t seed : { 1u, 2u }) {
        main.setRandomSeed(seed);
        trigger(main, "MmRandomize");
        QStringList fill;
        for (int from = 0; from < townCount; ++from) {
            for (int to = 0; to < townCount; ++to) {
                const QString text = main.distanceTable()->cellText(from, to);
                fill << text;
                if (from == to) {
                    QCOMPARE(text, QStringLiteral("0"));
                    continue;
                }
                bool ok = false;
                const int value = text.toInt(&ok);
                QVERIFY2(ok && value >= 11 && value <= 249, qPrintable(text));
            }
        }
        // With one town the grid is only its diagonal, so both fills are ["0"] and cannot differ;
        // the comparison is skipped.
        if (seed == 1)
            firstFill = fill;
        else if (townCount > 1)
            QVERIFY2(fill != firstFill, "a second fill replaces the values");
    }
    // Filling leaves the town names as they were set.
    for (int t = 0; t < townCount && !towns.isEmpty(); ++t)
        QCOMPARE(main.distanceTable()->townName(t), towns[t]);
}

void MainWindowTest::exhaustiveReport()
{
    TMain main;
    setTowns(main, { "Moscow", "Tver", "Klin" });
    // 1 3 2 costs 50 + 40 + 47 = 137; 1 2 3 costs 300.
    setCells(main, { { "0", "100", "50" }, { "47", "0", "100" }, { "100", "40", "0" } });
    // Solves twice so both six-line reports can be checked the same way.
    solve(main, "MmFill");
    solve(main, "MmFill");

    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 12);
    const QRegularExpression timeOfDay(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d"));
    for (int run = 0; run < 2; ++run) {
        // Each report has six lines: the start time with the title, the distance, the route, the
        // end time with "Выполнено", the running time with milliseconds, and a 37-dash separator.
        const QStringList report = lines.mid(run * 6, 6);
        QVERIFY2(timeOfDay.match(report[0]).hasMatch(), qPrintable(report[0]));
        // section(':', 2, 2) takes what follows the second colon up to any third one, so the line
        // ends with it only if no further colon follows the seconds.
        QVERIFY(report[0].endsWith(QStringLiteral(":") + report[0].section(u':', 2, 2)));
        QVERIFY(report[0].endsWith(QStringLiteral(" Полный перебор")));
        // No double spaces, so the time and the title are joined by a single space.
        QVERIFY(!report[0].contains(QStringLiteral("  ")));
        QCOMPARE(report[1], QStringLiteral("Минимальное расстояние: 137"));
        // The route line keeps a trailing space after its last name.
        QCOMPARE(report[2], QStringLiteral("Следует ехать так: Moscow Klin Tver "));
        QVERIFY2(timeOfDay.match(report[3]).hasMatch(), qPrintable(report[3]));
        QVERIFY(report[3].endsWith(QStringLiteral(" Выполнено")));
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Время работы алгоритма \\d+:\\d\\d:\\d\\d\\.\\d{3}$"))
                     .match(report[4])
                     .hasMatch(),
            qPrintable(report[4]));
        QCOMPARE(report[5], QString(37, u'-'));
    }
    FIND_CHILD(gauge, QProgressBar, &main, "g1");
    // A completed run leaves the gauge at its maximum and MmFill enabled again.
    QCOMPARE(gauge->value(), gauge->maximum());
    FIND_CHILD(mmFill, QAction, &main, "MmFill");
    QVERIFY(mmFill->isEnabled());
}

void MainWindowTest::largeDistancesReportTheTrueMinimum()
{
    TMain main;
    setTowns(main, { "A", "B", "C" });
    // Each town's cell to the next in order is 2 000 000 000 and to the other is 2 100 000 000. A
    // B C sums to 6 000 000 000 and A C B to 6 300 000 000, both past the 32-bit range, so the
    // total must be summed wider than int.
    setCells(main,
        { { "0", "2000000000", "2100000000" }, { "2100000000", "0", "2000000000" },
            { "2000000000", "2100000000", "0" } });
    solve(main, "MmFill");
    QCOMPARE(logLines(main).value(1), QStringLiteral("Минимальное расстояние: 6000000000"));
    QCOMPARE(logLines(main).value(2), QStringLiteral("Следует ехать так: A B C "));
}

void MainWindowTest::refusedRuns_data()
{
    QTest::addColumn<QStringList>("towns");
    QTest::addColumn<QString>("badCell");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("linesKept");
    // linesKept is the log length after the refusal. With a bad cell the run's title line is
    // already written, one line; with fewer than two towns nothing is written.
    QTest::newRow("letters after digits") << QStringList { "A", "B", "C" } << "12a"
                                          << "'12a' is not a valid integer value" << 1;
    // 2147483648 is one past the largest 32-bit signed value.
    QTest::newRow("past the 32-bit range") << QStringList { "A", "B", "C" } << "2147483648"
                                           << "'2147483648' is not a valid integer value" << 1;
    QTest::newRow("one town") << QStringList { "A" } << ""
                              << "не меньше двух городов" << 0;
    QTest::newRow("no towns") << QStringList() << ""
                              << "не меньше двух городов" << 0;
}

void MainWindowTest::refusedRuns()
{
    QFETCH(QStringList, towns);
    QFETCH(QString, badCell);
    QFETCH(QString, message);
    QFETCH(int, linesKept);
    for (const char* command : { "MmFill", "MmMura" }) {
        // Each command gets a fresh window, so the first refusal cannot affect the second.
        TMain main;
        setTowns(main, towns);
        main.setRandomSeed(5);
        trigger(main, "MmRandomize");
        if (!badCell.isEmpty())
            setCells(main, { { "0", "1", "2" }, { "3", badCell, "4" } });
        // Created before the trigger so the Critical box the refusal raises is answered with OK.
        ModalAnswer answer(QMessageBox::Ok);
        trigger(main, command);
        QVERIFY2(answer.answered, command);
        QCOMPARE(answer.icon, QMessageBox::Critical);
        QVERIFY2(answer.text.contains(message), qPrintable(answer.text));
        QCOMPARE(logLines(main).size(), linesKept);
        FIND_CHILD(mmFill, QAction, &main, "MmFill");
        QVERIFY(mmFill->isEnabled());
        FIND_CHILD(mmMura, QAction, &main, "MmMura");
        QVERIFY(mmMura->isEnabled());
        // After a refusal both commands are enabled again and no run is left going.
        QVERIFY(!main.isSolving());
    }
}

void MainWindowTest::emptyCellsAreNoticedAndReadAsZero()
{
    TMain main;
    setTowns(main, { "A", "B", "C" });
    // Blank and whitespace-only cells, including the diagonal and the single space on C's
    // diagonal, all read as 0.
    setCells(main, { { "", "1", "" }, { "", "", "1" }, { "1", "", " " } });
    ModalAnswer answer(QMessageBox::Ok);
    solve(main, "MmFill");
    QVERIFY(answer.answered);
    QCOMPARE(answer.text, QStringLiteral("В таблице были пустые ячейки. Исправлены на 0"));
    // The notice is an information box with no icon and one button, not an error.
    QCOMPARE(answer.icon, QMessageBox::NoIcon);
    QCOMPARE(answer.buttonTexts.size(), 1);
    // 1 3 2 costs 0 + 0 + 0; the grid itself stays as typed.
    QCOMPARE(logLines(main).value(1), QStringLiteral("Минимальное расстояние: 0"));
    QCOMPARE(logLines(main).value(2), QStringLiteral("Следует ехать так: A C B "));
    // The blank cells in the grid are left blank; only the run reads them as 0.
    QCOMPARE(main.distanceTable()->cellText(0, 0), QString());
}

void MainWindowTest::longSearchesAskFirst_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("time");
    // Russian grouping whatever the system's locale, and exact past 64 bits.
    const QString group = QLocale(QLocale::Russian).groupSeparator();
    const auto grouped
        = [&group](const char* text) { return QString::fromLatin1(text).replace(u' ', group); };
    // Eighteen towns take hours on any machine; the estimate says how long.
    QTest::newRow("exhaustive, 17!")
        << QByteArray("MmFill") << 18 << grouped("355 687 428 096 000") << QStringLiteral("около ");
    // 21! ≈ 5.1 × 10^19 exceeds 2^64 ≈ 1.8 × 10^19, so the count must be formatted without a
    // 64-bit integer.
    QTest::newRow("exhaustive, 21! past 64 bits")
        << QByteArray("MmFill") << 22 << grouped("51 090 942 171 709 440 000")
        << QStringLiteral("около ");
    // Years as the machine's speed makes them: «около 151 года», «около 95 лет».
    QTest::newRow("exhaustive, 29!") << QByteArray("MmFill") << 30
                                     << grouped("8 841 761 993 739 701 954 543 616 000 000")
                                     // Far past any machine's reach, whatever its speed.
                                     << QStringLiteral("больше миллиарда лет");
    // The ant count is 100 iterations per town, grouped by NumberText. The empty time pattern
    // matches any text, so the estimate goes unchecked here.
    QTest::newRow("ant colony") << QByteArray("MmMura") << TMain::townsToAskBeforeAntColony()
                                << NumberText::grouped(
                                       qint64 { 100 * TMain::townsToAskBeforeAntColony() })
                                << QString();
}

void MainWindowTest::longSearchesAskFirst()
{
    QFETCH(QByteArray, command);
    QFETCH(int, townCount);
    QFETCH(QString, count);
    QFETCH(QString, time);
    TMain main;
    setTowns(main, townNames(townCount));
    trigger(main, "MmRandomize");
    // Answering No declines the run, so nothing starts and the log stays empty.
    ModalAnswer answer(QMessageBox::No);
    trigger(main, command.constData());
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Question);
    QVERIFY2(answer.text.contains(count), qPrintable(answer.text));
    QVERIFY2(answer.text.contains(QRegularExpression(time)), qPrintable(answer.text));
    // Button texts are joined and their '&' accelerators removed before looking for "Да".
    QVERIFY(answer.buttonTexts.join(u' ').remove(u'&').contains(QStringLiteral("Да")));
    QVERIFY(logLines(main).isEmpty());

    // A run expected to end within the minute starts at once.
    if (command == "MmFill" && townCount == 18) {
        // Thirteen towns leave 12! = 479 001 600 orders. none.answered staying false shows that no
        // box was raised.
        setTowns(main, townNames(13));
        ModalAnswer none(QMessageBox::No);
        trigger(main, command.constData());
        QVERIFY(main.isSolving());
        trigger(main, "MmStop");
        // The stop does not take effect at once, so QTRY_VERIFY polls until the run has ended.
        QTRY_VERIFY(!main.isSolving());
        QVERIFY(!none.answered);
        QCOMPARE(logLines(main).size(), 6);
    }
}

void MainWindowTest::stopWritesTheBestSoFar_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QString>("title");
    // Fifteen towns leave 14! = 87 178 291 200 orders, and 120 towns make an ant run long enough
    // that Esc arrives while it is still going.
    QTest::newRow("exhaustive") << QByteArray("MmFill") << 15 << QStringLiteral(" Полный перебор");
    QTest::newRow("ant colony") << QByteArray("MmMura") << 120
                                << QStringLiteral(" Муравьиный алгоритм");
}

// With a menu open, the first Esc closes it and the next stops the run, as with none open.
void MainWindowTest::escapeClosesAMenuThenStops()
{
    TMain main;
    main.show();
    // Menu clicks and key presses need the window to be the active one.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    setTowns(main, townNames(120));
    main.setRandomSeed(3);
    trigger(main, "MmRandomize");
    trigger(main, "MmMura");
    QVERIFY(main.isSolving());
    auto* task = main.findChild<QMenu*>(QStringLiteral("MmTask"));
    QVERIFY(task);
    // Opened by a click on its title, as a user does.
    QMenuBar* bar = main.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(task->menuAction()).center());
    QTRY_VERIFY(task->isVisible());
    // This first Esc goes to the open popup and only closes it; the run must still be going
    // afterwards.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!task->isVisible());
    QVERIFY(main.isSolving());
    QWidget* focus = QApplication::focusWidget();
    // The second Esc goes to whatever has focus, or to the window if nothing does.
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(&main), Qt::Key_Escape);
    QTRY_VERIFY(!main.isSolving());
    QCOMPARE(logLines(main).size(), 6);
}

void MainWindowTest::stopWritesTheBestSoFar()
{
    QFETCH(QByteArray, command);
    QFETCH(int, townCount);
    QFETCH(QString, title);
    TMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QStringList towns = townNames(townCount);
    setTowns(main, towns);
    main.setRandomSeed(3);
    trigger(main, "MmRandomize");
    FIND_CHILD(stop, QAction, &main, "MmStop");
    // The stop action is disabled until a run starts.
    QVERIFY(!stop->isEnabled());
    trigger(main, command.constData());
    QVERIFY(stop->isEnabled());
    // The gauge and the status follow the run while it goes on.
    FIND_CHILD(gauge, QProgressBar, &main, "g1");
    FIND_CHILD(status, QLabel, &main, "statusText");
    // QTRY polls because the gauge and the status text only change as the running search reports
    // progress.
    QTRY_VERIFY(gauge->value() > 0);
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("Прошло ")), qPrintable(status->text()));
    QVERIFY(main.isSolving());

    QTest::keyClick(&main, Qt::Key_Escape);
    QTRY_VERIFY(!main.isSolving());
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].endsWith(title));
    QVERIFY(lines[1].startsWith(QStringLiteral("Минимальное расстояние: ")));
    // Strips the caption and splits the names; the route is compared as a set, so any order that
    // covers every town passes.
    const QStringList route = lines[2]
                                  .mid(QStringLiteral("Следует ехать так: ").size())
                                  .split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(QSet<QString>(route.begin(), route.end()), QSet<QString>(towns.begin(), towns.end()));
    QVERIFY2(lines[3].endsWith(QStringLiteral(" Остановлено")), qPrintable(lines[3]));
    QVERIFY(lines[4].startsWith(QStringLiteral("Время работы алгоритма ")));
    // The gauge stays where the run stopped.
    QVERIFY(gauge->value() < gauge->maximum());
    QVERIFY2(status->text().contains(QStringLiteral("остановлено")), qPrintable(status->text()));
    QVERIFY(!stop->isEnabled());
    QVERIFY(isEnabled(&main, "MmFill"));
    FIND_CHILD(grid, DistanceGridView, &main, "SG4view");
    // A stopped run unlocks editing in the grid again.
    QVERIFY(!grid->isEditingLocked());
}

void MainWindowTest::runningTimeLeavesOutTheBoxes()
{
    TMain main;
    setTowns(main, { "A", "B", "C" });
    setCells(main, { { "0", "", "1" }, { "1", "0", "1" }, { "1", "1", "0" } });
    // The user takes a while over the notice about the empty cell.
    ModalAnswer notice(QMessageBox::Ok, [] { QTest::qWait(1200); });
    solve(main, "MmFill");
    QVERIFY(notice.answered);
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 6);
    // The time line still reads under one second, so the seconds spent on the notice are not
    // counted.
    QVERIFY2(lines[4].startsWith(QStringLiteral("Время работы алгоритма 0:00:00.")),
        qPrintable(lines[4]));
}

void MainWindowTest::closingDuringARunStopsIt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saves");
    // answer is the button given to the "Сохранить лог?" box; Yes also goes through the save
    // dialog to logFile.
    QTest::newRow("No: stops and closes") << int(QMessageBox::No) << true << false;
    QTest::newRow("Yes: saves, stops and closes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Cancel: the run goes on") << int(QMessageBox::Cancel) << false << false;
}

void MainWindowTest::closingDuringARunStopsIt()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saves);
    QTemporaryDir dir;
    TMain main;
    main.show();
    setTowns(main, townNames(15));
    trigger(main, "MmRandomize");
    trigger(main, "MmFill");
    QVERIFY(main.isSolving());
    QVERIFY(!isEnabled(&main, "MmFill"));
    QVERIFY(!isEnabled(&main, "MmMura"));
    QVERIFY(!isEnabled(main.addTowns(), "btnAddCity"));

    const QString logFile = dir.filePath(QStringLiteral("log.txt"));
    // Only the log's question here; the table's, which follows it, has tests of its own.
    main.distanceTable()->setModified(false);
    // The callback runs while the box is up and queues the file name the save dialog will return,
    // so a Yes writes logFile.
    ModalAnswer question(static_cast<QMessageBox::StandardButton>(answer),
        [&logFile] { FileDialogs::instance().setNextFileName(logFile); });
    main.close();
    QVERIFY(question.answered);
    QCOMPARE(question.text, QStringLiteral("Сохранить лог?"));
    // Cancel keeps the window shown and the run going.
    QCOMPARE(!main.isVisible(), closes);
    QCOMPARE(main.isSolving(), !closes);
    QCOMPARE(QFile::exists(logFile), saves);
    // A window that closes stops the run and keeps its stopped report, saved with the log.
    QCOMPARE(logLines(main).size(), closes ? 6 : 1);
    if (closes)
        QVERIFY(logLines(main)[3].endsWith(QStringLiteral(" Остановлено")));
    if (!closes) {
        // The run kept by Cancel, stopped by hand, still completes its six-line report.
        trigger(main, "MmStop");
        QTRY_VERIFY(!main.isSolving());
        QCOMPARE(logLines(main).size(), 6);
    }
    // Drops the queued name so it cannot answer a later save dialog.
    FileDialogs::instance().clearNextFileName();

    // The stop belonged to that run: shown again, the window solves as before.
    main.show();
    setTowns(main, { "A", "B", "C" });
    solve(main, "MmFill");
    // The report ends with the separator and has "Выполнено" three lines up: a completed run, not
    // a stopped one.
    QVERIFY(logLines(main).last() == QString(37, u'-'));
    QVERIFY(logLines(main)[logLines(main).size() - 3].endsWith(QStringLiteral(" Выполнено")));
}

void MainWindowTest::aCellStillBeingEditedCounts()
{
    TMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setTowns(main, { "A", "B", "C" });
    // Before the edit, 0→1, 1→2 and 2→0 are each 1, so route 1 2 3 costs 3.
    setCells(main, { { "0", "1", "9" }, { "9", "0", "1" }, { "1", "9", "0" } });
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    grid->setFocus();
    const QModelIndex cell = main.distanceTable()->index(0, 1);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    // The typed text is not yet committed, and the editor is still open when the run starts.
    QTest::keyClicks(editor, QStringLiteral("50"));
    // Chosen from the menu, which leaves the editor open.
    solve(main, "MmFill");
    // 1 2 3 now costs 50 + 1 + 1; 1 3 2 costs 9 + 9 + 9.
    QCOMPARE(logLines(main).value(1), QStringLiteral("Минимальное расстояние: 27"));
    // The edited text reached the model, and the editor closes once the run has read it.
    QCOMPARE(main.distanceTable()->cellText(0, 1), QStringLiteral("50"));
    QTRY_VERIFY(grid->findChild<QLineEdit*>() == nullptr);
}

void MainWindowTest::badCellIsSelectedAndShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("townCount");
    QTest::addColumn<QPoint>("cell"); // to as x, from as y, from 0
    // The cell is given as x = to and y = from, so QPoint(2, 1) is the cell from B to C.
    QTest::newRow("exhaustive, near the corner") << "MmFill" << 3 << QPoint(2, 1);
    // Fifteen towns put the cell beyond the first screenful, so the grid has to scroll to it.
    QTest::newRow("exhaustive, scrolled to") << "MmFill" << 15 << QPoint(13, 14);
    QTest::newRow("ant colony, scrolled to") << "MmMura" << 15 << QPoint(14, 13);
}

void MainWindowTest::badCellIsSelectedAndShown()
{
    QFETCH(QString, command);
    QFETCH(int, townCount);
    QFETCH(QPoint, cell);
    TMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setTowns(main, numberedTowns(townCount));
    main.setRandomSeed(3);
    trigger(main, "MmRandomize");
    DistanceTableModel* table = main.distanceTable();
    // Replaces the random value with text that does not parse as an integer.
    table->setData(table->index(cell.y(), cell.x()), QStringLiteral("7km"));
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    const QModelIndex bad = table->index(cell.y(), cell.x());

    bool shownWithTheBox = false;
    // Checked while the error box is up: by then the cell must already be current, selected and
    // inside the viewport.
    ModalAnswer answer(QMessageBox::Ok, [&] {
        shownWithTheBox = grid->currentIndex() == bad && grid->selectionModel()->isSelected(bad)
            && grid->viewport()->rect().contains(grid->visualRect(bad));
    });
    trigger(main, command.toLatin1().constData());

    QVERIFY(answer.answered);
    QCOMPARE(answer.text, QStringLiteral("'7km' is not a valid integer value"));
    QVERIFY(shownWithTheBox);
    // Afterwards that cell is the only one selected.
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList { bad });
}

void MainWindowTest::draggingAHeaderEdgeWidensTheColumn()
{
    TMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setTowns(main, { "A", "B", "C" });
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    QHeaderView& header = *grid->horizontalHeader();
    const int gridWidth = grid->width();
    const QPoint edge = columnEdge(header, 0);

    // Press on the grip, move right by 20 then 40 pixels with the button held, and release at +40.
    sendMouse(header.viewport(), QEvent::MouseButtonPress, edge, Qt::LeftButton);
    sendMouse(header.viewport(), QEvent::MouseMove, edge + QPoint(20, 0), Qt::LeftButton);
    sendMouse(header.viewport(), QEvent::MouseMove, edge + QPoint(40, 0), Qt::LeftButton);
    sendMouse(header.viewport(), QEvent::MouseButtonRelease, edge + QPoint(40, 0), Qt::NoButton);

    // 90 after a 40-pixel drag means the column started at 50.
    QCOMPARE(header.sectionSize(0), 90);
    // The grid grows with its column, so the other columns stay in sight.
    QCOMPARE(grid->width(), gridWidth + 40);
    // The grid widens with its column, so no horizontal scroll bar appears.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

void MainWindowTest::doubleClickOnAHeaderEdgeFitsTheName()
{
    TMain main;
    // Room beside the pictures for the widened grid.
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QString longName = QStringLiteral("Санкт-Петербург-Главный");
    setTowns(main, { "A", longName, "C" });
    // Sixty 9s in the cell from A to B, far wider than the name above it.
    const QString longCell = QString(60, u'9');
    setCells(main, { { "0", longCell, "1" } });
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    QHeaderView& header = *grid->horizontalHeader();
    const int gridWidth = grid->width();

    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, columnEdge(header, 1));

    const int width = header.sectionSize(1);
    QVERIFY2(width >= header.fontMetrics().horizontalAdvance(longName),
        qPrintable(QString::number(width)));
    // The name sets the width, not a long text in a cell below it.
    QVERIFY2(width < grid->fontMetrics().horizontalAdvance(longCell),
        qPrintable(QString::number(width)));
    // The grid grows by what the column gained over its 50-pixel start.
    QCOMPARE(grid->width(), gridWidth + width - 50);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
