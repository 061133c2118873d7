/*
 * Tests opening, saving and listing distance-table files through the main window. Each test builds
 * a TMain over settings the base clears per test, so the recent-files list starts empty, and works
 * in a fresh temporary directory made in init. File names and filters for the next file dialog are
 * queued on FileDialogs::instance() before a menu action is triggered. Message boxes are answered
 * by a ModalAnswer built before the call that shows them, and the test then reads its captured
 * text and icon.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "app/files/TableFiles.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/TableFileCommands.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

// The directory macro and the literal join into one string literal at compile time, so the name is
// simply appended to it.
QString dataFile(const QString& name)
{
    return QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/") + name;
}

// Snapshots every cell's text row by row, so a whole table can be compared with QCOMPARE before
// and after an operation.
QList<QStringList> cellsOf(const DistanceTableModel& table)
{
    QList<QStringList> rows;
    for (int from = 0; from < table.townCount(); ++from) {
        QStringList row;
        for (int to = 0; to < table.townCount(); ++to)
            row.append(table.cellText(from, to));
        rows.append(row);
    }
    return rows;
}

// Null until the menu is filled, which happens once the event loop runs.
QAction* recentAction(TMain& main, int position)
{
    return main.findChild<QAction*>(QStringLiteral("MmRecentTable%1").arg(position));
}

// Gives "1" to "count": the names a table gets when its file carries no town names, as TSPLIB
// files here do.
QStringList numbered(int count)
{
    QStringList names;
    for (int town = 1; town <= count; ++town)
        names.append(QString::number(town));
    return names;
}

} // namespace

class TableFilesTest : public WindowTestCase {
    Q_OBJECT

public:
    TableFilesTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    // Emplacing a new directory destroys the previous one, which removes its files by default, so
    // no test sees another's files.
    void init()
    {
        WindowTestCase::init();
        m_dir.emplace();
    }

    void openFromTheMenu_data();
    void openFromTheMenu();
    void badFileLeavesTheTableAsItWas_data();
    void badFileLeavesTheTableAsItWas();
    void saveAndReopen_data();
    void saveAndReopen();
    void saveRefusesACellThatIsNotAnInteger();
    void recentFilesNewestFirstAndAtMostEight();
    void goneFileLeavesTheRecentList();
    void coordinatesGoWhenTheTownCountChanges();
    void droppedFileOpens();
    void disabledCommandsOpenNothing();

private:
    // Held in an optional so init can remake it for every test.
    std::optional<QTemporaryDir> m_dir;
};

void TableFilesTest::openFromTheMenu_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // empty: the file from the test data
    QTest::addColumn<QStringList>("names");
    // The text of cellText(1, 0): the row of the second town, the column of the first, both
    // counted from zero.
    QTest::addColumn<QString>("cellFrom2To1");

    QTest::newRow("tsplib lower diagonal row")
        << dataFile(QStringLiteral("gr17.tsp")) << QByteArray() << numbered(17)
        << QStringLiteral("633");
    // After the byte order mark, lines end in CR LF; row Тверь, column Москва holds 8.
    QTest::newRow("csv in utf-8 with a mark")
        << QStringLiteral("a.csv")
        << QByteArray("\xEF\xBB\xBF;Москва;Тверь\r\nМосква;0;7\r\nТверь;8;0\r\n")
        << QStringList { QStringLiteral("Москва"), QStringLiteral("Тверь") } << QStringLiteral("8");
    // The file ends in .txt, so the encoding and format must come from the content, not the
    // extension.
    QStringEncoder cp1251("windows-1251");
    QTest::newRow("csv in windows-1251")
        << QStringLiteral("b.txt")
        << QByteArray(cp1251(QStringLiteral(";Клин;Тверь\nКлин;0;5\nТверь;6;0\n")))
        << QStringList { QStringLiteral("Клин"), QStringLiteral("Тверь") } << QStringLiteral("6");
    // FULL_MATRIX "0 1 2 0" reads row by row as [[0, 1], [2, 0]], so cell (1, 0) is 2.
    QTest::newRow("tsplib content, other extension")
        << QStringLiteral("c.dat")
        << QByteArray("NAME : c\nDIMENSION : 2\nEDGE_WEIGHT_TYPE : EXPLICIT\n"
                      "EDGE_WEIGHT_FORMAT : FULL_MATRIX\nEDGE_WEIGHT_SECTION\n0 1 2 0\nEOF\n")
        << numbered(2) << QStringLiteral("2");
}

void TableFilesTest::openFromTheMenu()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(QString, cellFrom2To1);
    // An empty content means the test-data file is opened where it lies; otherwise the bytes are
    // written into the temporary directory.
    const QString path = content.isEmpty() ? fileName : writeFile(*m_dir, fileName, content);

    TMain main;
    // Changing the table makes the open ask about the unsaved table, which the No answer below
    // dismisses.
    setTowns(main, { QStringLiteral("old") });
    FileDialogs::instance().setNextFileName(path);
    // The changed table goes unsaved; the question itself has tests of its own.
    ModalAnswer discard(QMessageBox::No);
    trigger(main, "MmOpenTable");
    QVERIFY(discard.answered);
    // The queued file name must have been taken by the dialog, not left for a later one.
    QVERIFY(!FileDialogs::instance().hasPendingAnswer());
    QCOMPARE(main.distanceTable()->townNames(), names);
    QCOMPARE(main.distanceTable()->cellText(1, 0), cellFrom2To1);
    QCOMPARE(main.addTowns()->townNames(), names);
    // The recent list stores the absolute path, even for a relative data path.
    QCOMPARE(main.tableFiles()->recentFiles(), QStringList { QFileInfo(path).absoluteFilePath() });
}

void TableFilesTest::badFileLeavesTheTableAsItWas_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("not an integer")
        << QStringLiteral("x.tsp")
        << QByteArray("NAME: x\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                      "EDGE_WEIGHT_FORMAT: UPPER_ROW\nEDGE_WEIGHT_SECTION\n1 2\nabc\nEOF\n")
        << QStringLiteral("Файл \"x.tsp\", строка 8: ожидалось целое число, найдено \"abc\"");
    // One town over the limit; the error comes at the DIMENSION line, before any weights are read.
    QTest::newRow("too many towns")
        << QStringLiteral("big.tsp") << QByteArray("NAME: big\nDIMENSION: 20001\n")
        << QStringLiteral("Файл \"big.tsp\", строка 2: слишком много городов: 20001. Можно "
                          "задать не больше 20000");
    // Row 3 is named C while its column is named B.
    QTest::newRow("csv row name differs")
        << QStringLiteral("y.csv") << QByteArray(";A;B\nA;0;1\nC;1;0\n")
        << QStringLiteral(
               "Файл \"y.csv\", строка 3: город строки \"C\" не совпадает с городом столбца");
    // An empty name means a path in the temporary directory that is never written.
    QTest::newRow("missing file") << QString() << QByteArray()
                                  << QStringLiteral("Не удалось открыть файл");
}

void TableFilesTest::badFileLeavesTheTableAsItWas()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = fileName.isEmpty() ? m_dir->filePath(QStringLiteral("gone.csv"))
                                            : writeFile(*m_dir, fileName, content);

    TMain main;
    setTowns(main, { QStringLiteral("A"), QStringLiteral("B") });
    // The empty cell is part of the snapshot too, so a failed open must not fill it.
    setCells(
        main, { { QStringLiteral("0"), QStringLiteral("4") }, { QStringLiteral("5"), QString() } });
    const QList<QStringList> before = cellsOf(*main.distanceTable());
    ModalAnswer answer(QMessageBox::Ok);
    main.openTableFile(path);
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    QVERIFY2(answer.text.startsWith(message), qPrintable(answer.text));
    QCOMPARE(main.distanceTable()->townNames(),
        (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    QCOMPARE(cellsOf(*main.distanceTable()), before);
    QCOMPARE(
        main.addTowns()->townNames(), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    // A file that failed to open does not enter the recent list.
    QVERIFY(main.tableFiles()->recentFiles().isEmpty());
}

void TableFilesTest::saveAndReopen_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<bool>("namesKept");

    // An extension in the answer picks the format over the filter; without one the filter picks it
    // and adds its extension, as "t" becomes t.csv or t.tsp.
    QTest::newRow("csv by extension")
        << QStringLiteral("t.csv") << TableFiles::tsplibFilter() << QStringLiteral("t.csv") << true;
    QTest::newRow("csv by filter")
        << QStringLiteral("t") << TableFiles::csvFilter() << QStringLiteral("t.csv") << true;
    QTest::newRow("tsplib by filter")
        << QStringLiteral("t") << TableFiles::tsplibFilter() << QStringLiteral("t.tsp") << false;
    QTest::newRow("tsplib by extension")
        << QStringLiteral("t.atsp") << TableFiles::csvFilter() << QStringLiteral("t.atsp") << false;
}

void TableFilesTest::saveAndReopen()
{
    QFETCH(QString, answer);
    QFETCH(QString, filter);
    QFETCH(QString, savedName);
    QFETCH(bool, namesKept);
    // A semicolon, quotes and a comma in the names check that CSV quoting round-trips them; TSPLIB
    // keeps no names, so they come back numbered.
    const QStringList names { QStringLiteral("Ростов; центр"), QStringLiteral("\"Клин\""),
        QStringLiteral("a,b") };
    const QList<QStringList> cells { { QStringLiteral("0"), QStringLiteral("1"),
                                         QStringLiteral("2") },
        { QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("4") },
        { QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("0") } };

    TMain main;
    setTowns(main, names);
    setCells(main, cells);
    FileDialogs::instance().setNextFileName(m_dir->filePath(answer));
    FileDialogs::instance().setNextSelectedFilter(filter);
    trigger(main, "MmSaveTable");
    const QString saved = m_dir->filePath(savedName);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(main.tableFiles()->recentFiles(), QStringList { saved });

    // A different table before reopening proves the names and cells come from the file.
    setTowns(main, { QStringLiteral("other") });
    ModalAnswer discard(QMessageBox::No);
    main.openTableFile(saved);
    QVERIFY(discard.answered);
    QCOMPARE(main.distanceTable()->townNames(), namesKept ? names : numbered(3));
    QCOMPARE(cellsOf(*main.distanceTable()), cells);
}

void TableFilesTest::saveRefusesACellThatIsNotAnInteger()
{
    TMain main;
    setTowns(main, { QStringLiteral("A"), QStringLiteral("B") });
    setCells(main,
        { { QStringLiteral("0"), QStringLiteral("1") },
            { QStringLiteral("2,5"), QStringLiteral("0") } });
    FileDialogs::instance().setNextFileName(m_dir->filePath(QStringLiteral("t.tsp")));
    ModalAnswer answer(QMessageBox::Ok);
    trigger(main, "MmSaveTable");
    QVERIFY(answer.answered);
    QCOMPARE(answer.text,
        QStringLiteral(
            "Таблицу нельзя сохранить в формате TSPLIB: в строке 2, столбце 1 таблицы не "
            "целое число \"2,5\""));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("t.tsp"))));
}

void TableFilesTest::recentFilesNewestFirstAndAtMostEight()
{
    TMain main;
    QStringList expected;
    // Ten files, each opened file moved to the front of the expected list.
    for (int k = 0; k < 10; ++k) {
        const QString path = writeFile(*m_dir, QStringLiteral("%1.csv").arg(k), ";A\nA;0\n");
        main.openTableFile(path);
        expected.prepend(path);
    }
    // Reopening a listed file moves it to the front rather than adding a second entry.
    main.openTableFile(m_dir->filePath(QStringLiteral("5.csv")));
    expected.removeAll(m_dir->filePath(QStringLiteral("5.csv")));
    expected.prepend(m_dir->filePath(QStringLiteral("5.csv")));
    // Only the newest maxRecentFiles stay.
    expected = expected.mid(0, TableFileCommands::maxRecentFiles);
    QCOMPARE(main.tableFiles()->recentFiles(), expected);

    FIND_CHILD(menu, QMenu, &main, "MmRecentTables");
    // Waits because the menu is filled only once the event loop runs.
    QTRY_COMPARE(menu->actions().size(), TableFileCommands::maxRecentFiles);
    FIND_CHILD(newest, QAction, &main, "MmRecentTable1");
    QCOMPARE(newest->data().toString(), expected.first());
    // A second window, as at the next start, lists the same files.
    TMain next;
    // The list is read back from settings by a fresh window.
    QCOMPARE(next.tableFiles()->recentFiles(), expected);
}

void TableFilesTest::goneFileLeavesTheRecentList()
{
    TMain main;
    const QString kept = writeFile(*m_dir, QStringLiteral("kept.csv"), ";K\nK;0\n");
    const QString gone = writeFile(*m_dir, QStringLiteral("gone.csv"), ";G\nG;0\n");
    main.openTableFile(kept);
    main.openTableFile(gone);
    // The file goes only after it entered the list, so the list still names it until it is chosen.
    QVERIFY(QFile::remove(gone));
    // A table the failed open must leave as it is.
    setTowns(main, { QStringLiteral("X") });
    // Position 1 is the newest entry, the removed file.
    QTRY_VERIFY(recentAction(main, 1) && recentAction(main, 1)->data().toString() == gone);

    ModalAnswer answer(QMessageBox::Ok);
    recentAction(main, 1)->trigger();
    QVERIFY(answer.answered);
    QVERIFY2(answer.text.contains(QStringLiteral("не найден")), qPrintable(answer.text));
    // Choosing the missing file drops it from the list and keeps the other.
    QCOMPARE(main.tableFiles()->recentFiles(), QStringList { kept });
    QCOMPARE(main.distanceTable()->townNames(), QStringList { QStringLiteral("X") });
    FIND_CHILD(menu, QMenu, &main, "MmRecentTables");
    QTRY_COMPARE(menu->actions().size(), 1);
}

void TableFilesTest::coordinatesGoWhenTheTownCountChanges()
{
    TMain main;
    // berlin52 carries town coordinates, 52 of them; the first x is 565.
    main.openTableFile(dataFile(QStringLiteral("berlin52.tsp")));
    QCOMPARE(main.distanceTable()->coordinates().size(), std::size_t { 52 });
    QCOMPARE(main.distanceTable()->townTable().coordinates.front().x, 565.0);
    // Setting the same number of towns keeps the coordinates; a different number clears them.
    setTowns(main, numbered(52));
    QCOMPARE(main.distanceTable()->coordinates().size(), std::size_t { 52 });
    setTowns(main, numbered(51));
    QVERIFY(main.distanceTable()->coordinates().empty());
}

void TableFilesTest::droppedFileOpens()
{
    TMain main;
    const QString path = writeFile(*m_dir, QStringLiteral("drop.csv"), ";D;E\nD;0;1\nE;1;0\n");
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(path) });
    // The drop event is built by hand, with the file's URL as its data.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // QApplication passes a drop only to the target of a drag it runs; the window's own handler
    // is what this checks.
    static_cast<QObject&>(main).event(&drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(main.distanceTable()->townNames(),
        (QStringList { QStringLiteral("D"), QStringLiteral("E") }));
}

void TableFilesTest::disabledCommandsOpenNothing()
{
    TMain main;
    setTowns(main, { QStringLiteral("A") });
    // With the commands disabled, opening by path does nothing and shows no message.
    main.tableFiles()->setEnabled(false);
    QVERIFY(!isEnabled(&main, "MmOpenTable"));
    main.openTableFile(dataFile(QStringLiteral("gr17.tsp")));
    QCOMPARE(main.distanceTable()->townNames(), QStringList { QStringLiteral("A") });
}

QTEST_MAIN(TableFilesTest)

#include "TableFilesTest.moc"
