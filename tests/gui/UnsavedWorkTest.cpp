/*
 * Checks that the main window notices every change to its distance table and asks before losing
 * unsaved work. Every kind of edit sets the modified mark once. Replacing a changed table by menu,
 * recent list or drop asks to save first. Closing asks about the log, then about the table.
 * Closing during a run stops the run and keeps its report. The base class clears settings and init
 * gives each test a new temporary folder. Each modal box is answered by a ModalAnswer made before
 * the command that opens it, and ModalAnswers chains several of them.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/table/DistanceTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A semicolon table: the first row holds an empty corner cell and the town names, and each row
// after it holds a name and its distances, with 0 on the diagonal.
const QByteArray threeTowns = ";A;B;C\nA;0;1;2\nB;1;0;3\nC;2;3;0\n";
// Its first town is D, not A or X, so a test can tell from the first name which table the window
// holds.
const QByteArray twoTowns = ";D;E\nD;0;7\nE;7;0\n";

// Answers the message boxes that open one after another, each with its own button, recording
// their texts in order. Each next answer waits until the box before it has gone.
class ModalAnswers {
public:
    // The first answer is armed at once, so the object must exist before the command that opens
    // the first box.
    explicit ModalAnswers(
        QList<QMessageBox::StandardButton> buttons, std::function<void()> beforeFirst = {})
        : m_buttons(std::move(buttons))
        , m_beforeFirst(std::move(beforeFirst))
    {
        next();
    }

    // Only boxes already answered count, in the order they came, so a QTRY comparison against the
    // expected texts keeps waiting while later answers are still armed.
    QStringList texts() const
    {
        QStringList all;
        for (const auto& answer : m_answers)
            if (answer->answered)
                all << answer->text;
        return all;
    }

private:
    void next()
    {
        // The number of answers made so far is the index of the next button. With buttons {No,
        // No}, the first call makes answer 0, its hook queues a call that makes answer 1, and that
        // one's hook queues a call that returns here at position 2.
        const auto position = static_cast<qsizetype>(m_answers.size());
        if (position >= m_buttons.size())
            return;
        // Read before the push, so only the first answer's hook runs the caller's setup.
        const bool first = m_answers.empty();
        // Created while the box before is still open, the next answer must not take it again:
        // it starts only once that box has been answered.
        m_answers.push_back(std::make_unique<ModalAnswer>(m_buttons[position], [this, first] {
            if (first && m_beforeFirst)
                m_beforeFirst();
            // Queued rather than called, so the next answer is built only after the current hook
            // has returned.
            QMetaObject::invokeMethod(
                &m_context, [this] { next(); }, Qt::QueuedConnection);
        }));
    }

    // Takes the queued steps with it when it goes.
    QObject m_context;
    QList<QMessageBox::StandardButton> m_buttons;
    std::function<void()> m_beforeFirst;
    // Held by pointer so each ModalAnswer, a QObject with its own timers, keeps its address while
    // the vector grows.
    std::vector<std::unique_ptr<ModalAnswer>> m_answers;
};

// A missing label gives a marker text, so the comparisons that use it fail with a readable value
// instead of crashing on null.
QString tableState(TMain& main)
{
    auto* label = main.findChild<QLabel*>(QStringLiteral("tableState"));
    return label ? label->text() : QStringLiteral("<no tableState>");
}

// An unreadable file gives a marker, so content checks fail instead of matching empty data.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each key to the focus widget, which is the cell editor once the first key has opened it.
void typeText(const QString& text)
{
    // Each character is sent as a Latin-1 key, so the text should hold only characters that
    // Latin-1 can hold.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

} // namespace

// Settings are cleared before each test, so nothing one test leaves in them reaches the next.
class UnsavedWorkTest : public WindowTestCase {
    Q_OBJECT

public:
    UnsavedWorkTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    // The slot hides the base class's init, so it calls it explicitly. Re-emplacing the folder
    // destroys the previous test's folder together with its files.
    void init()
    {
        WindowTestCase::init();
        m_dir.emplace();
    }

    void everyEditMarksTheTable_data();
    void everyEditMarksTheTable();
    void replacingAChangedTableAsks_data();
    void replacingAChangedTableAsks();
    void closingAsksAboutTheTableAfterTheLog_data();
    void closingAsksAboutTheTableAfterTheLog();
    void closingDuringARunKeepsItsReport_data();
    void closingDuringARunKeepsItsReport();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // The folder is optional so that init can replace it for each test; path() may be used only
    // after init has run.
    std::optional<QTemporaryDir> m_dir;
};

void UnsavedWorkTest::everyEditMarksTheTable_data()
{
    QTest::addColumn<QString>("edit");
    for (const char* edit : { "typed", "pasted", "Delete", "random fill", "town list" })
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

// Each row makes one kind of edit to a table loaded from a file. It checks that the signal fires
// exactly once, that the status label gains the mark while the title stays the same, and that
// saving clears the mark.
void UnsavedWorkTest::everyEditMarksTheTable()
{
    QFETCH(QString, edit);
    TMain main;
    // A freshly opened file starts unmodified and gives the label its name.
    main.openTableFile(writeFile(*m_dir, QStringLiteral("three.csv"), threeTowns));
    // Keys go to the active window, as for a user at the keyboard.
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    DistanceTableModel& table = *main.distanceTable();
    QVERIFY(!table.isModified());
    QCOMPARE(tableState(main), QStringLiteral("three.csv"));
    // The spy is made after the load, so it counts only the edit's own change.
    QSignalSpy changes(&table, &DistanceTableModel::modifiedChanged);

    FIND_CHILD(view, QTableView, &main, "SG4view");
    view->setFocus();
    view->setCurrentIndex(table.index(0, 1));
    QTRY_COMPARE(QApplication::focusWidget(), view);
    if (edit == QStringLiteral("typed")) {
        typeText(QStringLiteral("42"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(table.cellText(0, 1), QStringLiteral("42"));
    } else if (edit == QStringLiteral("pasted")) {
        // Two tab-separated values pasted at cell (0, 1) fill that cell and the cell to its right,
        // which the next check reads.
        QGuiApplication::clipboard()->setText(QStringLiteral("5\t6"));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table.cellText(0, 2), QStringLiteral("6"));
    } else if (edit == QStringLiteral("Delete")) {
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(table.cellText(0, 1), QString());
    } else if (edit == QStringLiteral("random fill")) {
        // A fixed seed makes the random fill the same on every run.
        main.setRandomSeed(3);
        trigger(main, "MmRandomize");
    } else {
        setTowns(main, { QStringLiteral("A"), QStringLiteral("B") });
    }
    QVERIFY(table.isModified());
    // One signal even when the paste changes two cells: the mark switches once, not once per cell.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(tableState(main), QStringLiteral("three.csv · изменена"));
    QCOMPARE(main.windowTitle(), QStringLiteral("Главная программа"));

    // Saving clears the mark and names the new file.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("saved.csv")));
    // The file name is set before the command, so the save dialog takes it without showing.
    trigger(main, "MmSaveTable");
    QVERIFY(!table.isModified());
    QCOMPARE(tableState(main), QStringLiteral("saved.csv"));
}

void UnsavedWorkTest::replacingAChangedTableAsks_data()
{
    QTest::addColumn<QString>("how"); // menu, recent, drop
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("saves");
    // Three ways times four answers give twelve rows.
    for (const char* how : { "menu", "recent", "drop" }) {
        const QString way = QString::fromLatin1(how);
        QTest::addRow("%s, Yes saves, then opens", how)
            << way << int(QMessageBox::Yes) << "kept.csv" << true << true;
        QTest::addRow("%s, Yes and a cancelled save opens nothing", how)
            << way << int(QMessageBox::Yes) << QString() << false << false;
        QTest::addRow("%s, No opens without saving", how)
            << way << int(QMessageBox::No) << "kept.csv" << true << false;
        QTest::addRow("%s, Cancel opens nothing", how)
            << way << int(QMessageBox::Cancel) << "kept.csv" << false << false;
    }
}

void UnsavedWorkTest::replacingAChangedTableAsks()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, opens);
    QFETCH(bool, saves);
    // The other table is written first, so every way of opening has a real file to load.
    const QString other = writeFile(*m_dir, QStringLiteral("two.csv"), twoTowns);
    TMain main;
    main.show();
    if (how == QStringLiteral("recent")) {
        // The recent list gets the file by opening it once.
        main.openTableFile(other);
        QTRY_VERIFY(main.findChild<QAction*>(QStringLiteral("MmRecentTable1")));
    }
    // Three new towns and a few cells make the table differ from any file.
    setTowns(main, { QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z") });
    setCells(main, { { "0", "4" }, { "4", "0" } });
    QVERIFY(main.distanceTable()->isModified());

    const QString savePath = saveAs.isEmpty() ? QString() : path(saveAs);
    // The hook sets the save dialog's name just before the question is answered. When the answer
    // is Yes, the save that follows uses this path, and an empty path cancels the save.
    ModalAnswer question(static_cast<QMessageBox::StandardButton>(answer), [&] {
        // The save dialog comes after the question.
        FileDialogs::instance().setNextFileName(savePath);
    });
    if (how == QStringLiteral("menu")) {
        FileDialogs::instance().setNextFileName(other);
        trigger(main, "MmOpenTable");
    } else if (how == QStringLiteral("recent")) {
        trigger(main, "MmRecentTable1");
    } else {
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(other) });
        // The drop event goes straight to the window.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The call goes through QObject, whose event() is public, and dispatches to the window's
        // own override.
        static_cast<QObject&>(main).event(&drop);
    }

    QVERIFY(question.answered);
    QCOMPARE(question.objectName, QStringLiteral("saveTableQuestion"));
    QCOMPARE(question.text, QStringLiteral("Сохранить изменения в таблице?"));
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.buttonTexts.size(), 3);
    const QStringList names = main.distanceTable()->townNames();
    // D when the other file opened, otherwise X from the towns set above.
    QCOMPARE(names.first(), opens ? QStringLiteral("D") : QStringLiteral("X"));
    // Still modified only when nothing opened and nothing saved. Yes with a cancelled save gives
    // opens false and saves false, so the table stays modified; No gives opens true, so it does
    // not.
    QCOMPARE(main.distanceTable()->isModified(), !opens && !saves);
    // The folder is new for each test, so the file exists only if this row saved it.
    QCOMPARE(QFile::exists(path(QStringLiteral("kept.csv"))), saves);
    // Row X holds the cells 0 and 4 set above, then its cell for Z.
    if (saves)
        QVERIFY(readAll(path(QStringLiteral("kept.csv"))).contains("X;0;4;"));
}

void UnsavedWorkTest::closingAsksAboutTheTableAfterTheLog_data()
{
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("answers"); // log first when there is a log
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("closes");
    const QString log = QStringLiteral("Сохранить лог?");
    const QString table = QStringLiteral("Сохранить изменения в таблице?");
    QTest::newRow("nothing to lose asks nothing")
        << false << false << QList<int> {} << QStringList {} << true;
    QTest::newRow("a changed table, No closes")
        << false << true << QList<int> { QMessageBox::No } << QStringList { table } << true;
    QTest::newRow("a changed table, Cancel stays")
        << false << true << QList<int> { QMessageBox::Cancel } << QStringList { table } << false;
    QTest::newRow("a changed table, Yes and a cancelled save stays")
        << false << true << QList<int> { QMessageBox::Yes } << QStringList { table } << false;
    QTest::newRow("log, then table")
        << true << true << QList<int> { QMessageBox::No, QMessageBox::No }
        << QStringList { log, table } << true;
    QTest::newRow("log cancelled asks no more")
        << true << true << QList<int> { QMessageBox::Cancel } << QStringList { log } << false;
    QTest::newRow("log alone, the table kept as it was")
        << true << false << QList<int> { QMessageBox::No } << QStringList { log } << true;
}

// Each row runs twice with a fresh window, once through the exit action and once through close().
void UnsavedWorkTest::closingAsksAboutTheTableAfterTheLog()
{
    QFETCH(bool, withLog);
    QFETCH(bool, changed);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closes);
    for (const bool viaMenu : { true, false }) {
        TMain main;
        main.show();
        if (withLog)
            findNamed<QPlainTextEdit>(&main, "mmo_log")->setPlainText(QStringLiteral("report"));
        if (changed)
            setCells(main, { { "5" } });
        QList<QMessageBox::StandardButton> buttons;
        for (const int answer : answers)
            buttons << static_cast<QMessageBox::StandardButton>(answer);
        // A «Да» to the table's question meets a cancelled save dialog.
        ModalAnswers boxes(buttons, [] { FileDialogs::instance().setNextFileName(QString()); });
        if (viaMenu)
            trigger(main, "MmExit");
        else
            main.close();
        // The answers are chained through queued calls, so the check retries until every expected
        // box has been answered.
        QTRY_COMPARE(boxes.texts(), questions);
        // A hidden window means the close went through.
        QCOMPARE(!main.isVisible(), closes);
    }
}

void UnsavedWorkTest::closingDuringARunKeepsItsReport_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saves");
    QTest::newRow("Yes stops the run, then saves its report")
        << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No stops the run and writes its report")
        << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel lets the run go on") << int(QMessageBox::Cancel) << false << false;
}

// Sixteen towns make the exhaustive search still run when the window is asked to close.
void UnsavedWorkTest::closingDuringARunKeepsItsReport()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saves);
    TMain main;
    main.show();
    setTowns(main, townNames(16));
    main.setRandomSeed(5);
    trigger(main, "MmRandomize");
    const QString logFile = path(QStringLiteral("log.txt"));
    {
        // A machine slow enough asks before the long exhaustive search.
        ModalAnswer start(QMessageBox::Yes);
        // The answer goes out of scope right after the command; if no box opened, it was never
        // used.
        trigger(main, "MmFill");
    }
    QVERIFY(main.isSolving());

    QList<QMessageBox::StandardButton> buttons { static_cast<QMessageBox::StandardButton>(answer) };
    if (closes)
        buttons << QMessageBox::No; // the table's question, after the log's
    // The log's question comes first, so its hook gives a Yes answer's save dialog the log file's
    // name.
    ModalAnswers boxes(buttons, [&logFile] { FileDialogs::instance().setNextFileName(logFile); });
    main.close();
    // The count equals the buttons only once every box, including the table's after a close, has
    // been answered.
    QTRY_COMPARE(boxes.texts().size(), buttons.size());
    QCOMPARE(boxes.texts().first(), QStringLiteral("Сохранить лог?"));
    QCOMPARE(!main.isVisible(), closes);
    QCOMPARE(main.isSolving(), !closes);
    if (!closes) {
        // While the run goes on, the log holds a single line.
        QCOMPARE(logLines(main).size(), 1);
        // The run is stopped and waited for, so the window is destroyed with no run in progress.
        trigger(main, "MmStop");
        QTRY_VERIFY(!main.isSolving());
        return;
    }
    const QStringList lines = logLines(main);
    // After the stop the report holds six lines, and its fourth line ends with the stop message.
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines[3].endsWith(QStringLiteral(" Остановлено")), qPrintable(lines[3]));
    QCOMPARE(QFile::exists(logFile), saves);
    if (saves)
        QVERIFY(readAll(logFile).contains(" Остановлено\r\n"));
}

QTEST_MAIN(UnsavedWorkTest)

#include "UnsavedWorkTest.moc"
