/*
 * Drives the main window's log commands through Qt Test: saving the log to a text file, clearing
 * it, leaving the program with or without saving, and showing the statement window. Each test
 * builds a fresh TMain and fills the log edit "mmo_log", either directly or by running a small
 * search. It queues the name the next file dialog will return with
 * FileDialogs::instance().setNextFileName, then triggers a menu action by its object name.
 * ModalAnswer objects answer the message boxes that come up and keep their text, icon and buttons
 * for the checks. Files are read back byte for byte from a temporary folder that is new for every
 * test function and row.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/UUslovie.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class LogCommandsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // emplace destroys the previous QTemporaryDir, which removes its folder and files, so no row
    // sees files left by another.
    void init() { m_dir.emplace(); }

    void savedFileNames_data();
    void savedFileNames();
    void savedFileHoldsTheLinesWithCrLf_data();
    void savedFileHoldsTheLinesWithCrLf();
    void cancelledSaveWritesNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failedWriteKeepsTheOldFile();
    void clearEmptiesTheLogAndTheGauge();
    void exitAnswers_data();
    void exitAnswers();
    void completedNameAsksBeforeReplacing_data();
    void completedNameAsksBeforeReplacing();
    void dialogsStartAtHomeThenInTheLastFolder();
    void statementWindow();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    static QByteArray readAll(const QString& fileName);
    static void runOneSearch(TMain& main);

    // Held in an optional because a QTemporaryDir cannot be reassigned; init makes a new one in
    // place.
    std::optional<QTemporaryDir> m_dir;
};

QByteArray LogCommandsTest::readAll(const QString& fileName)
{
    QFile file(fileName);
    // The "<missing>" marker keeps an absent file apart from an empty one: an empty log must still
    // write a file of zero bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The fixed seed makes the randomized three-town table, and so the log, the same on every run; the
// cancel and failure tests then expect its 6 log lines to survive.
void LogCommandsTest::runOneSearch(TMain& main)
{
    setTowns(main, { "Moscow", "Tver", "Klin" });
    main.setRandomSeed(11);
    trigger(main, "MmRandomize");
    solve(main, "MmFill");
}

// ".txt" is added unless the name already ends in it, in any letter case, so "fourth.csv" is saved
// as "fourth.csv.txt".
void LogCommandsTest::savedFileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "log"
                                  << "log.txt";
    QTest::newRow("already .txt") << "log.txt"
                                  << "log.txt";
    QTest::newRow("upper-case .TXT") << "LOG.TXT"
                                     << "LOG.TXT";
    QTest::newRow("other extension") << "fourth.csv"
                                     << "fourth.csv.txt";
    QTest::newRow("Cyrillic name") << "лог"
                                   << "лог.txt";
}

void LogCommandsTest::savedFileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QStringLiteral("line"));
    FileDialogs::instance().setNextFileName(path(chosen));
    trigger(main, "mmSaveToFile");
    QCOMPARE(readAll(path(saved)), QByteArray("line\r\n"));
    // The folder listing also proves nothing was written under the name as typed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { saved });
}

void LogCommandsTest::savedFileHoldsTheLinesWithCrLf_data()
{
    QTest::addColumn<QString>("logText");
    QTest::addColumn<QByteArray>("bytes");
    // Every line ends in CR LF, the last one too, and a trailing newline adds no extra empty line:
    // "one\n\ntwo\n" gives three lines.
    QTest::newRow("empty log, empty file") << "" << QByteArray();
    QTest::newRow("typed lines") << "one\ntwo" << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("typed empty line kept") << "one\n\ntwo\n" << QByteArray("one\r\n\r\ntwo\r\n");
    // The text is written as UTF-8 with no byte-order mark before it.
    QTest::newRow("Cyrillic as UTF-8 without a mark")
        << QStringLiteral("Лог") << QByteArray("\xD0\x9B\xD0\xBE\xD0\xB3\r\n");
}

void LogCommandsTest::savedFileHoldsTheLinesWithCrLf()
{
    QFETCH(QString, logText);
    QFETCH(QByteArray, bytes);
    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(logText);
    FileDialogs::instance().setNextFileName(path(QStringLiteral("log")));
    trigger(main, "mmSaveToFile");
    QCOMPARE(readAll(path(QStringLiteral("log.txt"))), bytes);
}

void LogCommandsTest::cancelledSaveWritesNothing()
{
    TMain main;
    runOneSearch(main);
    // An empty name is how a cancelled save dialog is played.
    FileDialogs::instance().setNextFileName(QString());
    trigger(main, "mmSaveToFile");
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QCOMPARE(logLines(main).size(), 6);
}

void LogCommandsTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target");
    // Three ways opening the file fails: the target is a folder, its parent is missing, or its
    // parent is a plain file.
    QTest::newRow("a folder as the target") << "folder.txt";
    QTest::newRow("a folder that does not exist") << "missing/log.txt";
    QTest::newRow("a file as the folder") << "plain.txt/log.txt";
}

void LogCommandsTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, target);
    // Both obstacles are made for every row, so each row also checks that neither is touched.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.txt")));
    writeFile(*m_dir, QStringLiteral("plain.txt"), "old");

    TMain main;
    runOneSearch(main);
    FileDialogs::instance().setNextFileName(path(target));
    ModalAnswer answer(QMessageBox::Ok);
    trigger(main, "mmSaveToFile");
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    // The path in the error is shown with the platform's separators.
    const QString expected
        = QStringLiteral("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path(target)));
    QVERIFY2(answer.text.startsWith(expected), qPrintable(answer.text));
    QCOMPARE(readAll(path(QStringLiteral("plain.txt"))), QByteArray("old"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder.txt"))).isDir());
    QCOMPARE(logLines(main).size(), 6);
}

void LogCommandsTest::failedWriteKeepsTheOldFile()
{
    // A file-size limit makes the write fail half-way, as a full disk would, even for root.
    const QString target = writeFile(*m_dir, QStringLiteral("log.txt"), "old log");

    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QString(4096, u'x'));
    // The soft file-size limit of 100 bytes is far below the 4096-character log, so the write
    // stops part-way; SIGXFSZ is ignored so the process gets a write error instead of being
    // killed.
    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);

    FileDialogs::instance().setNextFileName(target);
    ModalAnswer answer(QMessageBox::Ok);
    trigger(main, "mmSaveToFile");

    // The limit and handler are restored before any check that could end the test early, so later
    // tests do not run under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(answer.answered);
    QVERIFY2(answer.text.startsWith(QStringLiteral("Cannot create file")), qPrintable(answer.text));
    QCOMPARE(readAll(target), QByteArray("old log"));
    // The old content survives and no second file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("log.txt") });
}

void LogCommandsTest::clearEmptiesTheLogAndTheGauge()
{
    TMain main;
    runOneSearch(main);
    FIND_CHILD(gauge, QProgressBar, &main, "g1");
    // A finished run leaves the gauge full; clearing resets its value to 0 but keeps its maximum.
    QCOMPARE(gauge->value(), gauge->maximum());
    const int maximum = gauge->maximum();
    trigger(main, "MmClear");
    QVERIFY(logLines(main).isEmpty());
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(gauge->maximum(), maximum);
}

void LogCommandsTest::exitAnswers_data()
{
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<int>("answer");
    // An answer of -1 in the rows means no question is expected at all.
    QTest::addColumn<QString>("saveAs"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray none("<missing>");
    QTest::newRow("empty log asks nothing") << false << -1 << QString() << true << none;
    QTest::newRow("Yes and a name saves, then ends")
        << true << int(QMessageBox::Yes) << "log" << true << QByteArray("report\r\n");
    QTest::newRow("Yes, then a cancelled dialog keeps the window and the log")
        << true << int(QMessageBox::Yes) << QString() << false << none;
    QTest::newRow("Yes and a failed save stays open")
        << true << int(QMessageBox::Yes) << "missing/log" << false << none;
    QTest::newRow("No ends without saving")
        << true << int(QMessageBox::No) << "log" << true << none;
    QTest::newRow("Cancel goes on") << true << int(QMessageBox::Cancel) << "log" << false << none;
    QTest::newRow("box closed goes on")
        << true << int(QMessageBox::Escape) << "log" << false << none;
}

void LogCommandsTest::exitAnswers()
{
    QFETCH(bool, withLog);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(QByteArray, saved);
    // «Выход» and every other way of closing the window ask the same and end the same way.
    for (const bool viaMenu : { true, false }) {
        // The menu pass and the close pass share one folder, so the file from the first pass is
        // removed before the second.
        QFile::remove(path(QStringLiteral("log.txt")));
        TMain main;
        main.show();
        FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
        if (withLog)
            log->setPlainText(QStringLiteral("report"));

        const QString dialogAnswer = saveAs.isEmpty() ? QString() : path(saveAs);
        // The Escape row gives ModalAnswer no standard button, 0; the callback queues the save
        // dialog's name, empty for the cancelled-dialog row.
        ModalAnswer question(
            static_cast<QMessageBox::StandardButton>(answer == QMessageBox::Escape ? 0 : answer),
            [&] { FileDialogs::instance().setNextFileName(dialogAnswer); });
        // Answers the Critical error box of the "missing/log" row with Ok.
        ModalAnswer failure(QMessageBox::Ok);
        if (viaMenu)
            trigger(main, "MmExit");
        else
            main.close();

        QCOMPARE(question.answered, withLog);
        if (withLog) {
            QCOMPARE(question.text, QStringLiteral("Сохранить лог?"));
            QCOMPARE(question.icon, QMessageBox::Warning);
            QCOMPARE(question.buttonTexts.size(), 3);
            QVERIFY(question.buttonTexts.join(u' ').remove(u'&').contains(QStringLiteral("Нет")));
        }
        // A window that is no longer visible counts as closed.
        QCOMPARE(!main.isVisible(), closes);
        QCOMPARE(readAll(path(QStringLiteral("log.txt"))), saved);
        // The log is kept whatever the answer, even after a cancelled or failed save.
        if (withLog)
            QCOMPARE(logLines(main), QStringList { QStringLiteral("report") });
    }
}

void LogCommandsTest::completedNameAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("exists");
    // The file dialog asks about replacing only the name as typed; when ".txt" is added, the main
    // window must ask on its own.
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("completed name, file exists, Yes replaces")
        << "report" << true << int(QMessageBox::Yes) << QByteArray("new\r\n");
    QTest::newRow("completed name, file exists, No keeps it")
        << "report" << true << int(QMessageBox::No) << QByteArray("old");
    QTest::newRow("completed name, no such file")
        << "report" << false << 0 << QByteArray("new\r\n");
    // The dialog itself asked about this one.
    QTest::newRow("name as chosen") << "report.txt" << true << 0 << QByteArray("new\r\n");
}

void LogCommandsTest::completedNameAsksBeforeReplacing()
{
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(QByteArray, content);
    const QString target = path(QStringLiteral("report.txt"));
    if (exists)
        writeFile(*m_dir, QStringLiteral("report.txt"), "old");
    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QStringLiteral("new"));
    FileDialogs::instance().setNextFileName(path(chosen));
    // With answer 0 no question may appear, so answered must stay false.
    ModalAnswer question(static_cast<QMessageBox::StandardButton>(answer));
    trigger(main, "mmSaveToFile");
    QCOMPARE(question.answered, answer != 0);
    if (answer != 0) {
        // The question names only the completed file name, without its folder, and offers two
        // buttons; No leaves "old" in the file.
        QCOMPARE(
            question.text, QStringLiteral("Файл \"report.txt\" уже существует. Заменить его?"));
        QCOMPARE(question.buttonTexts.size(), 2);
    }
    QCOMPARE(readAll(target), content);
    QCOMPARE(logLines(main), QStringList { QStringLiteral("new") });
}

void LogCommandsTest::dialogsStartAtHomeThenInTheLastFolder()
{
    FileDialogs& dialogs = FileDialogs::instance();
    // Forgetting the last folder keeps earlier saves in this run from moving the start folder away
    // from home.
    dialogs.forgetLastFolder();
    QCOMPARE(dialogs.startFolder(), QDir::homePath());
    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QStringLiteral("x"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    dialogs.setNextFileName(path(QStringLiteral("sub/one")));
    trigger(main, "mmSaveToFile");
    // After saving "sub/one" the dialogs start in "sub" and remember the text-file filter.
    QCOMPARE(dialogs.startFolder(), path(QStringLiteral("sub")));
    QCOMPARE(dialogs.lastFilter(), QStringLiteral("Текстовый файл (*.txt);;Все файлы (*)"));
}

void LogCommandsTest::statementWindow()
{
    TMain main;
    main.show();
    TUslovie* statement = main.uslovie();
    trigger(main, "MmViewSolve");
    QVERIFY(statement->isVisible());
    QCOMPARE(statement->windowTitle(), QStringLiteral("Условие"));
    FIND_CHILD(lbl1, QLabel, statement, "lbl1");
    const QStringList lines = lbl1->text().split(u'\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0],
        QStringLiteral("Комивояжер. Торговец выходит из города 1 и в случайном порядке посещает "
                       "города 2,3,4..N."));
    QCOMPARE(lines[4],
        QStringLiteral(
            "Решить задачу 2умя способами - полным перебором и муравьиным алгоритмом. "));
    QCOMPARE(lines[5], QStringLiteral("Сравнить скорость работы"));
    for (int line = 1; line <= 4; ++line)
        QVERIFY(lines[line].endsWith(u' ') && !lines[line].endsWith(QStringLiteral("  ")));

    // Showing the statement again must not move or resize it; closing it leaves the main window
    // open, and the menu shows it once more.
    const QRect where = statement->geometry();
    trigger(main, "MmViewSolve");
    QVERIFY(statement->isVisible());
    QCOMPARE(statement->geometry(), where);
    statement->close();
    QVERIFY(!statement->isVisible());
    QVERIFY(main.isVisible());
    trigger(main, "MmViewSolve");
    QVERIFY(statement->isVisible());
}

QTEST_MAIN(LogCommandsTest)
#include "LogCommandsTest.moc"
