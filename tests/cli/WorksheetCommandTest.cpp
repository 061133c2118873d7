/*
 * Runs the built program with no display and checks three things. `--solve --solution` writes an
 * HTML or PDF worksheet next to the printed report. Bad worksheet arguments exit 1 and leave no
 * file behind. `--variants` writes the same tables for the same seed in either format. Each test
 * function gets a fresh temporary folder from init, where input tables and outputs are written.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString program = QStringLiteral(KOMMI_PROGRAM);

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// With no display and no platform named: a PDF must still be written.
Finished runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qFatal("the program did not finish");
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// An unreadable or missing file gives an empty array. Checks such as startsWith("%PDF-") then fail
// instead of throwing.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an ATSP table with a full explicit matrix: zeros on the diagonal, and 10 + (7·from +
// 13·to) mod 31 elsewhere, so every weight is between 10 and 40. For example, 1→2 gives (7 + 26)
// mod 31 = 2, so 12, while 2→1 gives (14 + 13) mod 31 = 27, so 37. That makes the table
// asymmetric.
QByteArray explicitTable(int towns)
{
    QByteArray text = "NAME : t\nTYPE : ATSP\nDIMENSION : " + QByteArray::number(towns)
        + "\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : FULL_MATRIX\nEDGE_WEIGHT_SECTION\n";
    for (int from = 0; from < towns; ++from) {
        for (int to = 0; to < towns; ++to)
            text += QByteArray::number(from == to ? 0 : 10 + (from * 7 + to * 13) % 31) + ' ';
        text += '\n';
    }
    return text + "EOF\n";
}

} // namespace

class WorksheetCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. emplace destroys the previous folder
    // first, so no file carries over between rows.
    void init() { m_dir.emplace(); }

    void solutionBesideTheReport_data();
    void solutionBesideTheReport();
    void badArgumentsExitOne_data();
    void badArgumentsExitOne();
    void variantsAreTheSameForTheSameSeed();

private:
    // Held in an optional so that init can replace it with a new temporary folder.
    std::optional<QTemporaryDir> m_dir;
};

void WorksheetCommandTest::solutionBesideTheReport_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("file");
    QTest::newRow("Little's method, HTML") << QStringLiteral("little") << QStringLiteral("s.html");
    QTest::newRow("Little's method, PDF") << QStringLiteral("little") << QStringLiteral("s.pdf");
    QTest::newRow("branch and bound, PDF") << QStringLiteral("bnb") << QStringLiteral("s.pdf");
    QTest::newRow("exhaustive search, HTML")
        << QStringLiteral("exhaustive") << QStringLiteral("s.html");
}

void WorksheetCommandTest::solutionBesideTheReport()
{
    QFETCH(QString, method);
    QFETCH(QString, file);
    const QString table = writeFile(*m_dir, QStringLiteral("t.atsp"), explicitTable(6));
    const QString out = m_dir->filePath(file);
    const Finished finished = runProgram(
        { QStringLiteral("--solve"), method, table, QStringLiteral("--solution"), out });
    QCOMPARE(finished.exitCode, 0);
    const QStringList report = finished.out.split(u'\n', Qt::SkipEmptyParts);
    // The report must have six non-empty lines.
    QCOMPARE(report.size(), 6);
    const QByteArray written = contents(out);
    // A PDF is checked only by its opening bytes.
    if (file.endsWith(QStringLiteral(".pdf"))) {
        QVERIFY(written.startsWith("%PDF-"));
        return;
    }
    const QString html = QString::fromUtf8(written);
    for (const QString& line : report.mid(1, 2))
        QVERIFY2(
            html.contains(QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>")),
            qPrintable(line));
}

void WorksheetCommandTest::badArgumentsExitOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString eight = QStringLiteral("eight.atsp");
    const QString six = QStringLiteral("six.atsp");
    const QString out = QStringLiteral("s.html");
    QTest::newRow("exhaustive search past 7 towns") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("exhaustive"), eight, QStringLiteral("--solution"), out }
                                                    << QStringLiteral("до 7 городов");
    QTest::newRow("a method with no written solution") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ant"), six, QStringLiteral("--solution"), out }
                                                       << QStringLiteral("«Метод Литтла»");
    QTest::newRow("a solution neither HTML nor PDF") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("little"), six, QStringLiteral("--solution"), QStringLiteral("s.txt") }
                                                     << QStringLiteral("--solution");
    // Builds a `--variants` command with the given count and towns, writing into folder "v".
    const auto variants = [](const QString& count, const QString& towns) {
        return QStringList { QStringLiteral("--variants"), count, QStringLiteral("--towns"), towns,
            QStringLiteral("--out"), QStringLiteral("v") };
    };
    QTest::newRow("no variants") << variants(QStringLiteral("0"), QStringLiteral("5"))
                                 << QStringLiteral("--variants");
    QTest::newRow("101 variants") << variants(QStringLiteral("101"), QStringLiteral("5"))
                                  << QStringLiteral("--variants");
    // Three and thirteen towns must both be rejected, just outside the range that five and nine
    // pass.
    QTest::newRow("3 towns") << variants(QStringLiteral("2"), QStringLiteral("3"))
                             << QStringLiteral("--towns");
    QTest::newRow("13 towns") << variants(QStringLiteral("2"), QStringLiteral("13"))
                              << QStringLiteral("--towns");
    QTest::newRow("no folder") << QStringList { QStringLiteral("--variants"), QStringLiteral("2"),
        QStringLiteral("--towns"), QStringLiteral("5") }
                               << QStringLiteral("--out");
    QTest::newRow("exhaustive answers past 7 towns")
        << (variants(QStringLiteral("2"), QStringLiteral("9"))
               << QStringLiteral("--answer") << QStringLiteral("exhaustive"))
        << QStringLiteral("до 7 городов");
    QTest::newRow("a bad range") << (variants(QStringLiteral("2"), QStringLiteral("5"))
        << QStringLiteral("--distances") << QStringLiteral("9-3"))
                                 << QStringLiteral("FROM");
    QTest::newRow("--towns without --variants") << QStringList { QStringLiteral("--towns"),
        QStringLiteral("5") } << QStringLiteral("--variants");
}

void WorksheetCommandTest::badArgumentsExitOne()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    writeFile(*m_dir, QStringLiteral("eight.atsp"), explicitTable(8));
    writeFile(*m_dir, QStringLiteral("six.atsp"), explicitTable(6));
    // Arguments containing a dot, and the folder "v", are rewritten into paths inside the
    // temporary folder; options and plain values are left as they are.
    QStringList inFolder;
    for (const QString& argument : arguments)
        inFolder << (argument.contains(u'.') || argument == QStringLiteral("v")
                ? m_dir->filePath(argument)
                : argument);
    const Finished finished = runProgram(inFolder);
    QCOMPARE(finished.exitCode, 1);
    QVERIFY2(finished.err.contains(message), qPrintable(finished.err));
    // A refused command must leave neither a solution file nor a variants folder behind.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("s.html"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("v"))));
}

void WorksheetCommandTest::variantsAreTheSameForTheSameSeed()
{
    // Both calls use seed 5 and differ only in format and target folder.
    const auto write = [this](const QString& folder, const QString& format) {
        return runProgram({ QStringLiteral("--variants"), QStringLiteral("10"),
            QStringLiteral("--towns"), QStringLiteral("5"), QStringLiteral("--symmetric"),
            QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--format"), format,
            QStringLiteral("--out"), m_dir->filePath(folder) });
    };
    // "a/b" does not exist yet, so a success shows `--out` creates nested folders.
    QCOMPARE(write(QStringLiteral("a/b"), QStringLiteral("html")).exitCode, 0);
    QCOMPARE(write(QStringLiteral("c"), QStringLiteral("pdf")).exitCode, 0);
    const QDir first(m_dir->filePath(QStringLiteral("a/b")));
    const QDir second(m_dir->filePath(QStringLiteral("c")));
    // Ten variants must give 30 files, three per variant: a table, a worksheet and a solution.
    QCOMPARE(first.entryList(QDir::Files).size(), 30);
    for (const QString& name :
        { QStringLiteral("variant-01.tsp"), QStringLiteral("variant-10.tsp") }) {
        const QByteArray table = contents(first.filePath(name));
        QVERIFY(table.startsWith("NAME : variant-"));
        QVERIFY(table.contains("TYPE : TSP"));
        // The same seed yields byte-identical tables whether the sheets were HTML or PDF.
        QCOMPARE(contents(second.filePath(name)), table);
    }
    // Within one run, two variants must not share a table.
    QVERIFY(contents(first.filePath(QStringLiteral("variant-03.tsp")))
        != contents(first.filePath(QStringLiteral("variant-04.tsp"))));
    const QString sheet
        = QString::fromUtf8(contents(first.filePath(QStringLiteral("variant-07.html"))));
    QVERIFY(sheet.contains(QStringLiteral("Фамилия")));
    QVERIFY(QString::fromUtf8(contents(first.filePath(QStringLiteral("solution-07.html"))))
                .contains(QStringLiteral("Минимальное расстояние: ")));
    QVERIFY(contents(second.filePath(QStringLiteral("solution-07.pdf"))).startsWith("%PDF-"));
    QVERIFY(contents(second.filePath(QStringLiteral("variant-07.pdf"))).startsWith("%PDF-"));
}

QTEST_GUILESS_MAIN(WorksheetCommandTest)
#include "WorksheetCommandTest.moc"
