/*
 * Tests the main window against awkward input and conditions. These include cell texts at and past
 * the 32-bit limits or in other scripts' digits, town files of every byte value and of ten
 * megabytes, files and folders without permission, commands sent during a long exhaustive search,
 * and hundreds of runs in one window. Modal boxes are answered by ModalAnswer and file dialogs by
 * a name queued in FileDialogs, so nothing waits for a user. checkedReport parses the six-line
 * report each run logs and returns its minimum. UnprivilegedScope drops root so that chmod limits
 * take effect.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a block as an unprivileged user when the tests run as root, for whom file permissions
// stop nothing; as any other user it changes nothing. The real user id changes too, since
// access() checks that one; the saved id stays root so that the block can return.
class UnprivilegedScope {
public:
    // setresuid sets the real, effective and saved ids together. Only a successful switch is
    // recorded, so the destructor restores only what was changed. ready is judged afterwards from
    // the effective id, so it is also true when the process never was root.
    UnprivilegedScope()
    {
        if (geteuid() == 0)
            m_switched = setresuid(nobodyUid, nobodyUid, 0) == 0;
        m_ready = geteuid() != 0;
    }
    ~UnprivilegedScope()
    {
        // Failing to regain root would leave later tests running as the other user, so the process
        // stops.
        if (m_switched && setresuid(0, 0, 0) != 0)
            qFatal("cannot return to user id 0");
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    // False when running as root and the user id could not be dropped.
    bool ready() const { return m_ready; }

private:
    // The user id the block runs as.
    static constexpr uid_t nobodyUid = 65534;
    bool m_switched = false;
    bool m_ready = false;
};

// Sets permission bits directly with chmod, using the path's encoded file-system bytes. Returns
// false on any failure.
bool setMode(const QString& path, mode_t mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives a marker text, so a comparison with the expected contents
    // fails and shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The rule of 37 dashes that closes every report.
const QString reportRule = QString(37, u'-');

// The minimum of a well-formed six-line report of `solver` over `towns`, or nothing; a failed
// check names the line.
std::optional<qint64> checkedReport(
    const QStringList& report, const QString& solver, const QStringList& towns)
{
    // A timestamp: one or two hour digits, then minutes and seconds, then a space.
    const QString clock = QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d ");
    // The solver name is escaped, so any regex characters in it match literally.
    const QRegularExpression title(clock + QRegularExpression::escape(solver) + u'$');
    const QRegularExpression minimum(QStringLiteral("^Минимальное расстояние: (-?\\d+)$"));
    const QRegularExpression done(clock + QStringLiteral("Выполнено$"));
    const QRegularExpression duration(
        QStringLiteral("^Время работы алгоритма \\d+:\\d\\d:\\d\\d\\.\\d{3}$"));
    const QString routePrefix = QStringLiteral("Следует ехать так: ");
    // Logs the offending line and returns an empty result. Index -1 marks a wrong line count;
    // report.value gives an empty string for it instead of reading out of range.
    const auto fail = [&report](int line) {
        qWarning("report line %d is \"%s\"", line, qPrintable(report.value(line)));
        return std::nullopt;
    };
    if (report.size() != 6)
        return fail(-1);
    if (!title.match(report[0]).hasMatch())
        return fail(0);
    const QRegularExpressionMatch value = minimum.match(report[1]);
    if (!value.hasMatch())
        return fail(1);
    if (!report[2].startsWith(routePrefix) || !report[2].endsWith(u' '))
        return fail(2);
    // Drops the prefix and the trailing space, then splits on spaces. For example, a route ending
    // "A C B " gives A, C, B.
    QStringList route = report[2].mid(routePrefix.size()).chopped(1).split(u' ');
    QStringList sortedTowns = towns;
    std::sort(route.begin(), route.end());
    std::sort(sortedTowns.begin(), sortedTowns.end());
    if (route != sortedTowns)
        return fail(2);
    if (!done.match(report[3]).hasMatch())
        return fail(3);
    if (!duration.match(report[4]).hasMatch())
        return fail(4);
    if (report[5] != reportRule)
        return fail(5);
    // The captured minimum may be negative.
    return value.captured(1).toLongLong();
}

} // namespace

class RobustnessTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init() { m_dir.emplace(); }
    void cleanup()
    {
        // The base cleanup runs first. The mode reset then runs whether or not this test made
        // locked; when the folder is absent, chmod fails and the result is ignored.
        WindowTestCase::cleanup();
        // Lets the temporary folder go also when the tests do not run as root.
        setMode(path(QStringLiteral("locked")), 0755);
    }

    void cellTexts_data();
    void cellTexts();
    void longCellTextBoxFitsTheScreen_data();
    void longCellTextBoxFitsTheScreen();
    void townFiles_data();
    void townFiles();
    void townFileWithoutPermission();
    void savingWithoutPermission_data();
    void savingWithoutPermission();
    void commandsDuringALongExhaustiveRun_data();
    void commandsDuringALongExhaustiveRun();
    void soakOfManyRuns();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Optional so that init can recreate it for each test. path dereferences it.
    std::optional<QTemporaryDir> m_dir;
};

void RobustnessTest::cellTexts_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<qint64>("minimum"); // of a run that accepts the text
    QTest::addColumn<QString>("quoted"); // in the error box of a run that refuses it; else empty

    // An accepted row expects an empty quote. A refused row expects the cell quoted back whole,
    // with a minimum of 0 that is never checked.
    const auto accepted = [](const char* name, const QString& cell, qint64 minimum) {
        QTest::newRow(name) << cell << minimum << QString();
    };
    const auto refused = [](const char* name, const QString& cell) {
        QTest::newRow(name) << cell << qint64 { 0 } << cell;
    };
    accepted("blanks around digits", QStringLiteral(" \t 12 \t"), 12);
    accepted("plus sign", QStringLiteral("+17"), 17);
    accepted("minus sign", QStringLiteral("-17"), -17);
    accepted("+0", QStringLiteral("+0"), 0);
    accepted("-0", QStringLiteral("-0"), 0);
    accepted("leading zeros", QStringLiteral("-000042"), -42);
    accepted("32-bit maximum", QStringLiteral("2147483647"), 2147483647);
    accepted("32-bit minimum", QStringLiteral("-2147483648"), -2147483648LL);
    // 2^19 blanks on each side make 2^20 characters around the single digit.
    accepted("a megabyte of blanks around a digit",
        QString(1 << 19, u' ') + QStringLiteral("5") + QString(1 << 19, u' '), 5);
    // Values one past either 32-bit end are refused rather than wrapped.
    refused("one past the 32-bit maximum", QStringLiteral("2147483648"));
    refused("one past the 32-bit minimum", QStringLiteral("-2147483649"));
    refused("hex", QStringLiteral("0x1A"));
    refused("exponent", QStringLiteral("1e3"));
    refused("decimal point", QStringLiteral("1.5"));
    refused("decimal comma", QStringLiteral("1,5"));
    refused("letters after digits", QStringLiteral("12km"));
    refused("sign without digits", QStringLiteral("+"));
    refused("Arabic-Indic digits", QStringLiteral("٣٤"));
    refused("fullwidth digits", QStringLiteral("１２"));
    refused("Devanagari digit", QStringLiteral("७"));
    refused("no-break space before digits", QStringLiteral("\u00A012"));
    refused("tab between digits", QStringLiteral("1\t2"));
    refused("line feed after digits", QStringLiteral("12\n"));
    refused("escape character", QStringLiteral("1") + QChar(0x1B) + QStringLiteral("5"));
    refused("NUL character", QStringLiteral("7") + QChar(0));
    refused("DEL character", QStringLiteral("7") + QChar(0x7F));
    // A long refused text is quoted cut to 40 characters plus the ellipsis character U+2026. Here
    // 2^20 nines give forty nines and the ellipsis.
    QTest::newRow("a megabyte of digits")
        << QString(1 << 20, u'9') << qint64 { 0 } << QString(40, u'9') + QChar(0x2026);
    // The cut counts characters from the start, so the Cyrillic letter comes first, followed by 39
    // x.
    QTest::newRow("a megabyte of letters")
        << QStringLiteral("Я") + QString(1 << 20, u'x') << qint64 { 0 }
        << QStringLiteral("Я") + QString(39, u'x') + QChar(0x2026);
}

void RobustnessTest::cellTexts()
{
    QFETCH(QString, cell);
    QFETCH(qint64, minimum);
    QFETCH(QString, quoted);
    // Tour 1 2 3 costs the cell's value; 1 3 2 costs 3 * 10^9, more than any 32-bit value.
    const QString far = QStringLiteral("1000000000");
    const QList<QStringList> rows
        = { { QStringLiteral("0"), cell, far }, { far, QStringLiteral("0"), QStringLiteral("0") },
              { QStringLiteral("0"), far, QStringLiteral("0") } };
    // Each solver gets the same table in a fresh window.
    for (const char* command : { "MmFill", "MmMura" }) {
        TMain main;
        setTowns(main, { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        setCells(main, rows);
        // A fixed seed makes the ant colony's run repeatable.
        main.setRandomSeed(4);
        ModalAnswer answer(QMessageBox::Ok);
        solve(main, command);
        // The command is enabled again after both success and refusal.
        QVERIFY(isEnabled(&main, command));
        const QStringList lines = logLines(main);
        if (quoted.isEmpty()) {
            QVERIFY2(!answer.answered, qPrintable(answer.text));
            QCOMPARE(lines.size(), 6);
            const auto found = checkedReport(lines,
                QString::fromLatin1(command) == QStringLiteral("MmFill")
                    ? QStringLiteral("Полный перебор")
                    : QStringLiteral("Муравьиный алгоритм"),
                { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
            QVERIFY(found.has_value());
            // The ants need not find the optimum, and with a negative or zero distance here
            // they cannot; the exhaustive search must.
            if (QString::fromLatin1(command) == QStringLiteral("MmFill"))
                QCOMPARE(*found, minimum);
            else
                QVERIFY(*found >= minimum);
        } else {
            QVERIFY2(answer.answered, command);
            QCOMPARE(answer.icon, QMessageBox::Critical);
            QCOMPARE(answer.text, QStringLiteral("'%1' is not a valid integer value").arg(quoted));
            // A refused run logs a single line and no report.
            QCOMPARE(lines.size(), 1);
            // The cell keeps the text as typed, for the user to correct.
            QCOMPARE(main.distanceTable()->cellText(0, 1), cell);
        }
    }
}

void RobustnessTest::longCellTextBoxFitsTheScreen_data()
{
    QTest::addColumn<QString>("cell");
    QTest::newRow("200 digits") << QString(200, u'9');
    QTest::newRow("200 wide letters") << QString(200, QChar(0x0428));
    QTest::newRow("a megabyte of letters") << QString(1 << 20, u'W');
}

void RobustnessTest::longCellTextBoxFitsTheScreen()
{
    QFETCH(QString, cell);
    TMain main;
    // Shown so the error box is laid out on a real screen and its frame can be measured.
    main.show();
    setTowns(main, { QStringLiteral("A"), QStringLiteral("B") });
    setCells(main, { { QStringLiteral("0"), cell }, { QStringLiteral("1"), QStringLiteral("0") } });
    ModalAnswer answer(QMessageBox::Ok);
    trigger(main, "MmFill");
    QVERIFY(answer.answered);
    // The box text begins with the quote mark and at least the cell's first 20 characters.
    QVERIFY2(answer.text.startsWith(QStringLiteral("'") + cell.left(20)), qPrintable(answer.text));
    // The width check means something only on a screen no wider than 800 pixels.
    QVERIFY2(answer.screen.width() <= 800, "the test screen is wider than the one to fit");
    QVERIFY2(answer.frame.width() <= answer.screen.width(),
        qPrintable(QStringLiteral("box %1 wide on a screen %2 wide")
                       .arg(answer.frame.width())
                       .arg(answer.screen.width())));
}

void RobustnessTest::townFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("towns"); // empty with a message: refused
    QTest::addColumn<QString>("message");

    // Every byte value in order: LF and CR split them into three towns. 0xA0, a no-break space
    // in Windows-1251, has its own row below.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // After 0xA0 is removed, the array holds 255 bytes, and every byte above it moves down one
    // index.
    everyByte.remove(0xA0, 1);
    // Bytes 0x0E to 0x7F, the third town's part below 0x80. Latin-1 equals ASCII in this range.
    const QString asciiTail = QString::fromLatin1(everyByte.mid(0x0E, 0x80 - 0x0E));
    // Windows-1251 from 0x80 on; 0x98 has no letter and stands for itself.
    const QString cyrillicHalf
        = QStringLiteral("ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
                         "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
    // Bytes 0 to 9, before the LF at 10, form the first town. Bytes 11 and 12, between that LF and
    // the CR at 13, form the second.
    const QStringList controlTowns { QString::fromLatin1(everyByte.left(0x0A)),
        QString::fromLatin1(everyByte.mid(0x0B, 2)) };
    // Bytes below 0x80 are valid UTF-8, so the same three towns are read without a Windows-1251
    // step.
    QTest::newRow("control and ASCII bytes, valid UTF-8")
        << everyByte.left(0x80) << controlTowns + QStringList { asciiTail } << QString();
    // Bytes from 0x80 on make the file invalid UTF-8, so the whole file is read as Windows-1251
    // and the high half joins the third town.
    QTest::newRow("every other byte value, read as Windows-1251")
        << everyByte << controlTowns + QStringList { asciiTail + cyrillicHalf } << QString();
    QTest::newRow("no-break space in a name")
        << QByteArray("Old\xC2\xA0Town\n") << QStringList { QStringLiteral("Old\u00A0Town") }
        << QString();
    QTest::newRow("line separator in a name")
        << QByteArray("Old\xE2\x80\xA8Town\n") << QStringList { QStringLiteral("Old\u2028Town") }
        << QString();
    // The first line alone is valid UTF-8, but the final 0xFF makes the file invalid. Even the
    // first line is then read byte by byte as Windows-1251.
    QTest::newRow("UTF-8 then a byte that is not, read as Windows-1251")
        << QByteArray("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n\xFF")
        << QStringList { QStringLiteral("РњРѕСЃРєРІР°"), QStringLiteral("я") } << QString();
    QTest::newRow("UTF-8 cut short at the end, read as Windows-1251")
        << QByteArray("Klin\n\xD0") << QStringList { QStringLiteral("Klin"), QStringLiteral("Р") }
        << QString();
    // Overlong forms count as invalid UTF-8, which sends the file to Windows-1251.
    QTest::newRow("overlong UTF-8, read as Windows-1251")
        << QByteArray("\xC0\xAF") << QStringList { QStringLiteral("АЇ") } << QString();
    QTest::newRow("four-byte UTF-8 kept") << QByteArray("\xF0\x9F\x9A\x82 Tver\r\n")
                                          << QStringList { QStringLiteral("🚂 Tver") } << QString();

    // Ten megabytes: a thousand long names load, five million short ones are too many.
    QByteArray longNames;
    // With its newline, each line is exactly 10 * 1024 bytes. The row expects
    // TAddTowns::maxTownCount identical names.
    const QByteArray name(10 * 1024 - 1, 'n');
    for (int t = 0; t < TAddTowns::maxTownCount; ++t)
        longNames += name + '\n';
    QTest::newRow("10 MB file of a thousand long names")
        << longNames << QStringList(TAddTowns::maxTownCount, QString::fromLatin1(name))
        << QString();
    QByteArray shortNames;
    // 5 * 1024 * 1024 two-byte lines make 10 MiB. The message quotes that count, 5242880.
    for (int t = 0; t < 5 * 1024 * 1024; ++t)
        shortNames += "T\n";
    QTest::newRow("10 MB file of too many towns")
        << shortNames << QStringList() << QStringLiteral("Слишком много городов: 5242880.");
}

void RobustnessTest::townFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, towns);
    QFETCH(QString, message);
    const QString file = writeFile(*m_dir, QStringLiteral("towns.txt"), bytes);

    TMain main;
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    // Text already in the memo must be replaced when the file loads and kept as is when it is
    // refused.
    memo->setPlainText(QStringLiteral("Moscow\nTver"));
    FileDialogs::instance().setNextFileName(file);
    ModalAnswer answer(QMessageBox::Ok);
    FIND_CHILD(btnFromFile, QPushButton, main.addTowns(), "btnFromFile");
    btnFromFile->click();
    // The queued name was consumed, so the dialog was asked.
    QVERIFY(!FileDialogs::instance().hasPendingAnswer());
    if (!message.isEmpty()) {
        QVERIFY(answer.answered);
        QCOMPARE(answer.icon, QMessageBox::Critical);
        QVERIFY2(answer.text.contains(message), qPrintable(answer.text));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Moscow\nTver"));
        return;
    }
    QVERIFY2(!answer.answered, qPrintable(answer.text));
    QCOMPARE(main.addTowns()->townNames(), towns);
    FIND_CHILD(btnAddCity, QPushButton, main.addTowns(), "btnAddCity");
    btnAddCity->click();
    // The table holds as many towns as were loaded, with the last loaded name last.
    QCOMPARE(main.distanceTable()->townCount(), static_cast<int>(towns.size()));
    QCOMPARE(main.distanceTable()->townName(static_cast<int>(towns.size()) - 1), towns.last());
}

void RobustnessTest::townFileWithoutPermission()
{
    const QString file = writeFile(*m_dir, QStringLiteral("secret.txt"), "Moscow\n");
    // Mode 0 removes every permission from the file. The folder stays readable, so only the file's
    // own mode refuses access.
    QVERIFY(setMode(file, 0) && setMode(m_dir->path(), 0755));

    TMain main;
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    memo->setPlainText(QStringLiteral("Tver\nKlin"));
    FileDialogs::instance().setNextFileName(file);
    ModalAnswer answer(QMessageBox::Ok);
    {
        // Only the click runs unprivileged. The scope returns to root at the closing brace, before
        // the checks and cleanup.
        const UnprivilegedScope unprivileged;
        // QSKIP returns from the test, and the scope's destructor still restores the ids on the
        // way out.
        if (!unprivileged.ready())
            QSKIP("running as root and the user id cannot be dropped: permissions stop nothing");
        FIND_CHILD(btnFromFile, QPushButton, main.addTowns(), "btnFromFile");
        btnFromFile->click();
    }
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    // The message quotes the path as given, without native separators.
    const QString expected = QStringLiteral("Cannot open file \"%1\".").arg(file);
    QVERIFY2(answer.text.startsWith(expected), qPrintable(answer.text));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Tver\nKlin"));
}

void RobustnessTest::savingWithoutPermission_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("existing file in a read-only folder") << "locked/log.txt";
    QTest::newRow("new file in a read-only folder") << "locked/new.txt";
    QTest::newRow("existing read-only file") << "open/log.txt";
}

void RobustnessTest::savingWithoutPermission()
{
    QFETCH(QString, target);
    // Both folders and the old file belong to root when the tests run as root; the save runs as
    // another user, who may write only in "open".
    QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(QStringLiteral("locked")) && dir.mkdir(QStringLiteral("open")));
    writeFile(*m_dir, QStringLiteral("locked/log.txt"), "old");
    writeFile(*m_dir, QStringLiteral("open/log.txt"), "old");
    // 0555 lets locked be read but not written, so no file there can be created or replaced.
    QVERIFY(setMode(m_dir->path(), 0755) && setMode(path(QStringLiteral("locked")), 0555));
    // open is writable by anyone, so a refusal there can come only from the 0444 mode of its
    // log.txt.
    QVERIFY(setMode(path(QStringLiteral("open")), 0777));
    QVERIFY(setMode(path(QStringLiteral("open/log.txt")), 0444));

    TMain main;
    FIND_CHILD(log, QPlainTextEdit, &main, "mmo_log");
    log->setPlainText(QStringLiteral("report"));
    FileDialogs::instance().setNextFileName(path(target));
    ModalAnswer answer(QMessageBox::Ok);
    {
        const UnprivilegedScope unprivileged;
        if (!unprivileged.ready())
            QSKIP("running as root and the user id cannot be dropped: permissions stop nothing");
        trigger(main, "mmSaveToFile");
    }
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    const QString expected
        = QStringLiteral("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path(target)));
    QVERIFY2(answer.text.startsWith(expected), qPrintable(answer.text));
    // Both old files keep their contents.
    QCOMPARE(readAll(path(QStringLiteral("locked/log.txt"))), QByteArray("old"));
    QCOMPARE(readAll(path(QStringLiteral("open/log.txt"))), QByteArray("old"));
    // Hidden is included, so any extra file left in the folder would show up.
    QCOMPARE(QDir(path(QStringLiteral("locked"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("log.txt") });
    QCOMPARE(QDir(path(QStringLiteral("open"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("log.txt") });
    // The on-screen log is untouched by the failed save.
    QCOMPARE(logLines(main), QStringList { QStringLiteral("report") });
}

void RobustnessTest::commandsDuringALongExhaustiveRun_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("clear") << QByteArray("MmClear");
    QTest::newRow("save") << QByteArray("mmSaveToFile");
    QTest::newRow("statement") << QByteArray("MmViewSolve");
    QTest::newRow("town dialog") << QByteArray("MmAddTowns");
    QTest::newRow("random fill, refused") << QByteArray("MmRandomize");
    QTest::newRow("exhaustive again, refused") << QByteArray("MmFill");
    QTest::newRow("ant colony, refused") << QByteArray("MmMura");
}

void RobustnessTest::commandsDuringALongExhaustiveRun()
{
    QFETCH(QByteArray, command);
    // A run long enough to be asked about is still going however fast the search gets; its end
    // reaches the window only through the event loop, so the commands below surely meet it.
    constexpr int longRunTowns = 18;
    const QStringList towns = townNames(longRunTowns);
    TMain main;
    main.show();
    setTowns(main, towns);
    // A fixed seed for the first random table.
    main.setRandomSeed(21);
    trigger(main, "MmRandomize");
    // Recorded to show that a refused random fill or town change leaves the table unchanged.
    const QString cellBefore = main.distanceTable()->cellText(0, 1);
    // Used by the save row; the file is read back below as during.txt.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("during")));

    // Eighteen towns make the window ask before starting; this answers Yes.
    ModalAnswer startAnyway(QMessageBox::Yes);
    trigger(main, "MmFill");
    QVERIFY(startAnyway.answered);
    QVERIFY(main.isSolving());
    // A different seed, so a random fill that ran would not simply repeat the first table.
    main.setRandomSeed(22);
    trigger(main, command.constData());
    // The town list cannot be confirmed under the running search.
    setTowns(main, townNames(3));
    QCOMPARE(main.distanceTable()->townCount(), longRunTowns);
    QCOMPARE(main.distanceTable()->cellText(0, 1), cellBefore);
    QVERIFY(main.isSolving());

    // Stop ends the search, but the end arrives through the event loop, hence a polling wait of up
    // to 10 seconds.
    trigger(main, "MmStop");
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 10000);
    // Whatever happened to the log meanwhile, the report stands whole.
    const QStringList lines = logLines(main);
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines[0].endsWith(QStringLiteral(" Полный перебор")), qPrintable(lines[0]));
    QVERIFY2(lines[3].endsWith(QStringLiteral(" Остановлено")), qPrintable(lines[3]));
    QCOMPARE(lines[5], QString(37, u'-'));
    // A save during the run holds only what was logged by then: the report's title line ending in
    // CRLF, and nothing more.
    if (command == "mmSaveToFile") {
        const QByteArray saved = readAll(path(QStringLiteral("during.txt")));
        QVERIFY2(
            saved.endsWith(" Полный перебор\r\n") && saved.count('\n') == 1, saved.constData());
    }
    // Once stopped, the refused commands and the town dialog's add button work again, and Stop is
    // disabled.
    QVERIFY(isEnabled(&main, "MmFill"));
    QVERIFY(isEnabled(&main, "MmRandomize"));
    QVERIFY(isEnabled(main.addTowns(), "btnAddCity"));
    QVERIFY(!isEnabled(&main, "MmStop"));
}

void RobustnessTest::soakOfManyRuns()
{
    // One window for hundreds of runs, the town count changing under it; the sanitizer build
    // reports anything that leaks or is used after it was freed.
    constexpr int rounds = 20;
    TMain main;
    main.show();
    int runs = 0;
    // Twenty rounds over 2 to 9 towns, with two runs each, make 320 runs in all.
    for (int round = 0; round < rounds; ++round) {
        for (int townCount = 2; townCount <= 9; ++townCount) {
            const QStringList towns = townNames(townCount);
            setTowns(main, towns);
            // Each round and size gets its own seed; for example, round 3 with 5 towns uses 305.
            main.setRandomSeed(static_cast<std::uint64_t>(round * 100 + townCount));
            trigger(main, "MmRandomize");
            solve(main, "MmFill");
            solve(main, "MmMura");
            runs += 2;

            const QStringList lines = logLines(main);
            // Each run adds six lines, and runs restarts at zero after each clear, so the log
            // holds exactly the runs since the last clear.
            QCOMPARE(lines.size(), runs * 6);
            // The last twelve lines are this step's exhaustive report followed by its ant report.
            const auto exact = checkedReport(
                lines.mid(lines.size() - 12, 6), QStringLiteral("Полный перебор"), towns);
            const auto ants = checkedReport(
                lines.mid(lines.size() - 6, 6), QStringLiteral("Муравьиный алгоритм"), towns);
            QVERIFY2(exact && ants, qPrintable(QStringLiteral("run %1").arg(runs)));
            // The exact minimum is at least townCount times UZadacha::randomDistanceMin.
            QVERIFY(*exact >= townCount * UZadacha::randomDistanceMin);
            // The ants can equal the exhaustive optimum but never beat it.
            QVERIFY(*ants >= *exact);
        }
        // The log is cleared after rounds 4, 9, 14 and 19, every fifth round counting from zero.
        if (round % 5 == 4) {
            trigger(main, "MmClear");
            runs = 0;
        }
    }
    // After every run, the window is still shown and the exhaustive command is enabled.
    QVERIFY(main.isVisible());
    FIND_CHILD(mmFill, QAction, &main, "MmFill");
    QVERIFY(mmFill->isEnabled());
}

QTEST_MAIN(RobustnessTest)
#include "RobustnessTest.moc"
