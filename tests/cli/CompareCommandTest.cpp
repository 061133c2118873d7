// `kommivoyazher --compare`: its CSV, its statuses, its errors, and its rows checked against
// separate `--solve` runs on the tables it kept.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program under test; its path comes from the build as KOMMI_PROGRAM.
const QString program = QStringLiteral(KOMMI_PROGRAM);
// The first CSV line of every `--compare` and `--merge` run. Its field order is the order runsOf
// reads into CsvRun, and seconds sits at index 5, which withoutSeconds drops.
const QString header = QStringLiteral("table,towns,method,seed,length,seconds,status,route");

QString dataFile(const QString& name)
{
    // Literal concatenation, so KOMMI_TEST_DATA_DIR must expand to a string literal. For example,
    // "burma14.tsp" becomes that folder plus "/tsplib/burma14.tsp".
    return QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/") + name;
}

// exitCode stays -1 when the process crashed instead of exiting. Because -1 is never a real exit
// code, a crash can never match an expected 0, 1 or 2.
struct Finished {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The program with no display at all, as a shell script would run it.
Finished runProgram(const QStringList& arguments)
{
    // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the child finds no display. A command
    // that needs a window would then fail here instead of appearing to pass.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The timeout is 120000 ms, two minutes. qFatal aborts the whole test binary, not just the
    // current row, so a hung program cannot stall the suite.
    if (!process.waitForFinished(120000))
        qFatal("the program did not finish");
    // Output is split on '\n' with empty parts skipped, so the trailing newline adds no empty last
    // line. out.value(0) is therefore the first printed line.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
        QString::fromUtf8(process.readAllStandardError()) };
}

// One CSV row. Only towns is parsed to a number. The other fields stay as text so that an empty
// length or seconds of a skipped run can be checked as empty.
struct CsvRun {
    QString table;
    int towns = 0;
    QString method;
    QString seed;
    QString length;
    QString seconds;
    QString status;
    QString route;
};

// Parses rows after the first line, so lines[0] must be the header. It splits on bare commas, so a
// field may hold no comma; routes use spaces instead. A row that does not have exactly 8 fields
// aborts the test binary.
QList<CsvRun> runsOf(const QStringList& lines)
{
    QList<CsvRun> runs;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u',');
        if (fields.size() != 8)
            qFatal("a CSV line without 8 fields");
        runs.append({ fields[0], fields[1].toInt(), fields[2], fields[3], fields[4], fields[5],
            fields[6], fields[7] });
    }
    return runs;
}

// The lines but for each run's seconds, which no two runs share.
QStringList withoutSeconds(const QStringList& lines)
{
    // Removes field 5 from every 8-field line, including the header, so both outputs compared are
    // stripped the same way. A line with any other field count passes through unchanged, such as a
    // shard's identity line.
    QStringList kept;
    for (const QString& line : lines) {
        QStringList fields = line.split(u',');
        if (fields.size() == 8)
            fields.removeAt(5);
        kept << fields.join(u',');
    }
    return kept;
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QStringList& lines)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a shard's file");
    // Lines are joined with '\n' plus one trailing '\n', the shape the program printed, so a
    // written shard file reads back like the original output.
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return path;
}

// A comparison with repeats, several methods and an exact one, small enough to run many times.
QStringList studyArguments(const QString& seed = QStringLiteral("7"))
{
    // The tests below expect this to produce six tables. Each table gets six rows: ant and sa once
    // per repeat (2 + 2), plus one each for nn and bnb. That gives 36 rows in total.
    return { QStringLiteral("--compare"), QStringLiteral("nn,ant,bnb,sa"),
        QStringLiteral("--random"), QStringLiteral("5-7:2"), QStringLiteral("--repeats"),
        QStringLiteral("2"), QStringLiteral("--seed"), seed };
}

QString shardArgument(int shard, int shards)
{
    // Formats a shard as "K/N"; for example, (2, 3) gives "2/3".
    return QStringLiteral("%1/%2").arg(shard).arg(shards);
}

} // namespace

// Each private slot is a test function. Each slot ending in _data feeds table rows to the slot of
// the same name without the suffix.
class CompareCommandTest : public QObject {
    Q_OBJECT

private slots:
    void rowsMatchSeparateSolveRunsOnTheKeptTables();
    void statusesOfRunsThatDidNotEnd_data();
    void statusesOfRunsThatDidNotEnd();
    void aLimitReachedOnOneTableSkipsNothingOnAnother();
    void faults_data();
    void faults();
    void shardsMergeIntoTheWholeRun_data();
    void shardsMergeIntoTheWholeRun();
    void mergeFaults_data();
    void mergeFaults();
};

void CompareCommandTest::rowsMatchSeparateSolveRunsOnTheKeptTables()
{
    QTemporaryDir kept;
    // These flags are shared by the batch run and each lone `--solve` of an ant row, so that the
    // lone run uses the same colony settings.
    const QStringList antFlags { QStringLiteral("--ant-rule"), QStringLiteral("mmas"),
        QStringLiteral("--iterations-per-town"), QStringLiteral("5") };
    // Two random tables (5 and 6 towns) plus burma14 makes three tables. Each gets exhaustive, bnb
    // and dp once and ant twice, so 3 × 5 = 15 rows, the count checked below.
    const Finished batch = runProgram(
        QStringList { QStringLiteral("--compare"), QStringLiteral("exhaustive,ant,bnb,dp"),
            QStringLiteral("--random"), QStringLiteral("5-6"), QStringLiteral("--seed"),
            QStringLiteral("11"), QStringLiteral("--repeats"), QStringLiteral("2"),
            QStringLiteral("--time-limit"), QStringLiteral("0.3"), QStringLiteral("--keep-tables"),
            kept.path(), dataFile(QStringLiteral("burma14.tsp")) }
        + antFlags);
    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(batch.out.value(0), header);
    const QList<CsvRun> runs = runsOf(batch.out);
    // The file's table and two random ones, each with three single runs and two of the ants.
    QCOMPARE(runs.size(), 3 * 5);
    // The tables go from the fewest towns up; the file last, at 14.
    QCOMPARE(runs.first().table, QStringLiteral("random5-1"));
    QCOMPARE(runs.last().table, QStringLiteral("burma14"));
    // The summary goes to stderr, a row per table and method.
    QVERIFY(batch.err.contains(QStringLiteral("Метод ветвей и границ")));

    for (const CsvRun& run : runs) {
        // At a 0.3 s limit, the exhaustive search on burma14's 14 towns may not finish. Only that
        // row may end in a status other than done.
        if (run.table == QStringLiteral("burma14") && run.method == QStringLiteral("exhaustive")
            && run.status != QStringLiteral("done")) {
            // Near the limit: skipped by its estimate, or stopped by the clock.
            QVERIFY2(
                run.status == QStringLiteral("skipped") || run.status == QStringLiteral("stopped"),
                qPrintable(run.status));
            // A skipped run leaves length empty, while a stopped run still reports a length.
            QCOMPARE(run.length.isEmpty(), run.status == QStringLiteral("skipped"));
            continue;
        }
        QCOMPARE(run.status, QStringLiteral("done"));
        // Only ant rows carry a seed, and every other method's seed field is empty.
        QCOMPARE(run.seed.isEmpty(), run.method != QStringLiteral("ant"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(run.seconds).hasMatch());
        // The route is space-separated with exactly one entry per town.
        QCOMPARE(run.route.split(u' ').size(), run.towns);
        // Only the random tables are looked up in the kept folder; burma14 is not re-solved.
        if (run.table == QStringLiteral("burma14"))
            continue;
        // The same method on the kept table, alone, finds the same tour.
        const QString table = QDir(kept.path()).filePath(run.table + QStringLiteral(".atsp"));
        QStringList solve { QStringLiteral("--solve"), run.method, table };
        // A lone ant run reproduces the batch's tour only with that row's seed and the same
        // antFlags.
        if (run.method == QStringLiteral("ant"))
            solve << QStringLiteral("--seed") << run.seed << antFlags;
        const Finished alone = runProgram(solve);
        QCOMPARE(alone.exitCode, 0);
        QCOMPARE(alone.out.value(1), QStringLiteral("Минимальное расстояние: ") + run.length);
        QCOMPARE(alone.out.value(2).trimmed(), QStringLiteral("Следует ехать так: ") + run.route);
    }
}

void CompareCommandTest::statusesOfRunsThatDidNotEnd_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lastTable");
    QTest::addColumn<QString>("lastStatus");

    // Twelve towns take the exhaustive search over the limit, or close to it: stopped or skipped
    // there, and surely skipped on sixteen, even at the speed a pruned walk noted before.
    QTest::newRow("over the limit") << QStringList { QStringLiteral("--compare"),
        QStringLiteral("exhaustive"), QStringLiteral("--random"), QStringLiteral("12-16"),
        QStringLiteral("--time-limit"), QStringLiteral("0.01") }
                                    << QStringLiteral("random16-1") << QStringLiteral("skipped");
    // Dynamic programming over forty towns would need terabytes: it refuses before it starts.
    QTest::newRow("cannot take the table")
        << QStringList { QStringLiteral("--compare"), QStringLiteral("dp"),
               QStringLiteral("--random"), QStringLiteral("40-40") }
        << QStringLiteral("random40-1") << QStringLiteral("refused");
}

void CompareCommandTest::statusesOfRunsThatDidNotEnd()
{
    // The last row is the largest table, where the limit or refusal is certain. Its length and
    // seconds must both be empty, while any done row must still report a length.
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastTable);
    QFETCH(QString, lastStatus);
    const Finished batch = runProgram(arguments);
    QCOMPARE(batch.exitCode, 0);
    const QList<CsvRun> runs = runsOf(batch.out);
    QVERIFY(!runs.isEmpty());
    QCOMPARE(runs.last().table, lastTable);
    QCOMPARE(runs.last().status, lastStatus);
    QVERIFY(runs.last().length.isEmpty() && runs.last().seconds.isEmpty());
    for (const CsvRun& run : runs)
        QVERIFY2(
            run.status != QStringLiteral("done") || !run.length.isEmpty(), qPrintable(run.table));
}

void CompareCommandTest::aLimitReachedOnOneTableSkipsNothingOnAnother()
{
    // Branch and cut and branch and bound estimate nothing and cannot prove a random table of 150
    // towns in a twentieth of a second: the limit stops them on every table, and a shard holding
    // a larger table alone decides as the whole run does.
    const Finished batch = runProgram({ QStringLiteral("--compare"), QStringLiteral("bnc,bnb"),
        QStringLiteral("--random"), QStringLiteral("150-152"), QStringLiteral("--seed"),
        QStringLiteral("1"), QStringLiteral("--time-limit"), QStringLiteral("0.05") });
    QCOMPARE(batch.exitCode, 0);
    const QList<CsvRun> runs = runsOf(batch.out);
    QCOMPARE(runs.size(), 6);
    for (const CsvRun& run : runs) {
        QCOMPARE(run.status, QStringLiteral("stopped"));
        QCOMPARE(run.route.split(u' ').size(), run.towns);
    }
}

void CompareCommandTest::faults_data()
{
    // Argument errors are expected to exit 1 and an unreadable input file to exit 2. The err
    // column is a substring that stderr must contain.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    const QString compare = QStringLiteral("--compare");
    const QString random = QStringLiteral("--random");
    QTest::newRow("unknown method") << QStringList { compare, QStringLiteral("bnb,fast"), random,
        QStringLiteral("5-6") } << 1 << QStringLiteral("Неизвестный метод \"fast\"");
    QTest::newRow("no tables") << QStringList { compare, QStringLiteral("bnb") } << 1
                               << QStringLiteral("Нужны таблицы");
    QTest::newRow("sizes backwards") << QStringList { compare, QStringLiteral("bnb"), random,
        QStringLiteral("9-5") } << 1 << QStringLiteral("--random ждёт");
    QTest::newRow("no repeats") << QStringList { compare, QStringLiteral("ant"), random,
        QStringLiteral("5-6"), QStringLiteral("--repeats"), QStringLiteral("0") }
                                << 1 << QStringLiteral("--repeats ждёт");
    QTest::newRow("ant flags without the colony") << QStringList { compare, QStringLiteral("bnb"),
        random, QStringLiteral("5-6"), QStringLiteral("--alpha"), QStringLiteral("1") }
                                                  << 1 << QStringLiteral("муравьиного алгоритма");
    QTest::newRow("compare flag with --solve") << QStringList {
        QStringLiteral("--solve"), QStringLiteral("bnb"), QStringLiteral("--repeats"),
        QStringLiteral("2"), dataFile(QStringLiteral("burma14.tsp"))
    } << 1 << QStringLiteral("--repeats бывает только с --compare");
    QTest::newRow("missing file") << QStringList { compare, QStringLiteral("bnb"),
        QStringLiteral("/nonexistent/a.tsp") }
                                  << 2 << QStringLiteral("a.tsp");
    // Malformed shard specs: K of zero, K greater than N, no slash, non-numeric parts, and N of
    // zero.
    for (const char* shard : { "0/3", "4/3", "2", "a/b", "1/0" })
        QTest::newRow(shard) << QStringList { compare, QStringLiteral("bnb"), random,
            QStringLiteral("5-6"), QStringLiteral("--shard"), QString::fromLatin1(shard) }
                             << 1 << QStringLiteral("--shard ждёт K/N");
    QTest::newRow("shard without a comparison") << QStringList {
        QStringLiteral("--solve"), QStringLiteral("bnb"), QStringLiteral("--shard"),
        QStringLiteral("1/2"), dataFile(QStringLiteral("burma14.tsp"))
    } << 1 << QStringLiteral("--shard бывает только с --compare");
    QTest::newRow("shards of random tables without a seed") << QStringList { compare,
        QStringLiteral("bnb"), random, QStringLiteral("5-6"), QStringLiteral("--shard"),
        QStringLiteral("1/2") } << 1 << QStringLiteral("требует --seed");
    // `--merge` with no files is rejected as an argument error.
    QTest::newRow("merge with nothing to merge")
        << QStringList { QStringLiteral("--merge") } << 1 << QStringLiteral("--merge ждёт");
}

void CompareCommandTest::faults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Finished batch = runProgram(arguments);
    QCOMPARE(batch.exitCode, exitCode);
    QVERIFY2(batch.err.contains(err), qPrintable(batch.err));
    // A refused command prints no CSV at all.
    QVERIFY(batch.out.isEmpty());
}

void CompareCommandTest::shardsMergeIntoTheWholeRun_data()
{
    // The row counts of shards: 1, 3, 4 and 41. With 41 shards for 36 runs, some shards hold no
    // row at all.
    QTest::addColumn<int>("shards");
    // Six tables, each with the ants' and the annealing's two seeds and two single runs.
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("four") << 4;
    QTest::newRow("more shards than runs") << 6 * 6 + 5;
}

void CompareCommandTest::shardsMergeIntoTheWholeRun()
{
    QFETCH(int, shards);
    QTemporaryDir folder;
    const QString wholeTables = folder.filePath(QStringLiteral("whole"));
    const QString shardTables = folder.filePath(QStringLiteral("shard"));
    const Finished whole
        = runProgram(studyArguments() << QStringLiteral("--keep-tables") << wholeTables);
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(whole.out.size(), 1 + 6 * 6);
    QStringList files;
    qsizetype rows = 0;
    QString identity;
    // Counts down, so shard 1 runs last. It is the one given `--keep-tables`, which lets the test
    // check that a single shard still writes every table.
    for (int shard = shards; shard >= 1; --shard) {
        QStringList arguments = studyArguments();
        arguments << QStringLiteral("--shard") << shardArgument(shard, shards);
        // The last shard keeps the tables too: all of them, as the whole run does.
        if (shard == 1)
            arguments << QStringLiteral("--keep-tables") << shardTables;
        const Finished part = runProgram(arguments);
        QCOMPARE(part.exitCode, 0);
        // Which comparison and which shard, then the whole run's header.
        QVERIFY2(
            part.out.value(0).startsWith(QStringLiteral("# kommivoyazher --compare: comparison ")),
            qPrintable(part.out.value(0)));
        QVERIFY(
            part.out.value(0).contains(QStringLiteral("shard ") + shardArgument(shard, shards)));
        // The identity is the text before the first comma of the first line. Every shard of the
        // same comparison must print the same identity.
        const QString sameComparison = part.out.value(0).section(u',', 0, 0);
        QVERIFY(identity.isEmpty() || identity == sameComparison);
        identity = sameComparison;
        QCOMPARE(part.out.value(1), header);
        // The count excludes the identity line and the header.
        rows += part.out.size() - 2;
        // Dealt evenly: each shard's count of runs within one of the others'.
        QVERIFY(part.out.size() - 2 >= 36 / shards && part.out.size() - 2 <= 36 / shards + 1);
        // Files are collected from shard N down to shard 1 and passed to `--merge` in that order.
        // The merged rows must still equal the whole run's order.
        files << writeFile(folder, QStringLiteral("shard%1.csv").arg(shard), part.out);
    }
    QCOMPARE(rows, 36);
    const QStringList kept = QDir(wholeTables).entryList(QDir::Files);
    QCOMPARE(kept.size(), 6);
    // Shard 1's kept tables must match the whole run's six tables by name and, below, byte for
    // byte.
    QCOMPARE(QDir(shardTables).entryList(QDir::Files), kept);
    for (const QString& name : kept) {
        QFile wholeTable(QDir(wholeTables).filePath(name));
        QFile shardTable(QDir(shardTables).filePath(name));
        QVERIFY(wholeTable.open(QIODevice::ReadOnly) && shardTable.open(QIODevice::ReadOnly));
        QCOMPARE(shardTable.readAll(), wholeTable.readAll());
    }
    const Finished merged = runProgram(QStringList { QStringLiteral("--merge") } + files);
    QCOMPARE(merged.exitCode, 0);
    QCOMPARE(merged.out.value(0), header);
    // Seconds differ between any two runs, so rows are compared with that field removed.
    QCOMPARE(withoutSeconds(merged.out), withoutSeconds(whole.out));
}

void CompareCommandTest::mergeFaults_data()
{
    QTest::addColumn<QStringList>("shardsGiven");
    QTest::addColumn<QString>("err");

    // Shards of 1/3, 2/3 and 3/3 of the study, "other" a shard of another comparison, "whole"
    // the whole run's CSV, "cut" shard 2/3 without its last run.
    QTest::newRow("missing shard") << QStringList { QStringLiteral("1"), QStringLiteral("3") }
                                   << QStringLiteral("Нет доли 2/3");
    QTest::newRow("shard given twice") << QStringList { QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("2"), QStringLiteral("3") }
                                       << QStringLiteral("Доля 2/3 дана дважды");
    QTest::newRow("another comparison")
        << QStringList { QStringLiteral("1"), QStringLiteral("other"), QStringLiteral("3") }
        << QStringLiteral("доли разных сравнений");
    QTest::newRow("not a shard") << QStringList { QStringLiteral("1"), QStringLiteral("whole") }
                                 << QStringLiteral("whole.csv\" — не CSV доли сравнения");
    QTest::newRow("shard not run to its end")
        << QStringList { QStringLiteral("1"), QStringLiteral("cut"), QStringLiteral("3") }
        << QStringLiteral("cut.csv\" (доля 2/3)");
    QTest::newRow("no such file") << QStringList { QStringLiteral("1"), QStringLiteral("absent") }
                                  << QStringLiteral("absent.csv");
}

void CompareCommandTest::mergeFaults()
{
    QFETCH(QStringList, shardsGiven);
    QFETCH(QString, err);
    QTemporaryDir folder;
    // A shard that fails aborts the binary, so every row's expected merge error can only come from
    // `--merge` itself.
    const auto shardFile = [&folder](const QString& name, const QStringList& arguments) {
        const Finished part = runProgram(arguments);
        if (part.exitCode != 0)
            qFatal("a shard failed");
        return writeFile(folder, name + QStringLiteral(".csv"), part.out);
    };
    QStringList files;
    // A number N becomes shard N/3 of the seed-7 study. "other" becomes shard 2/3 of the seed-8
    // study. "whole" is an unsharded run. "cut" is shard 2/3 with its last line dropped. Any other
    // name becomes the path of a file never written.
    for (const QString& given : shardsGiven) {
        bool isNumber = false;
        const int shard = given.toInt(&isNumber);
        if (isNumber)
            files << shardFile(
                given, studyArguments() << QStringLiteral("--shard") << shardArgument(shard, 3));
        else if (given == QStringLiteral("other"))
            files << shardFile(given,
                studyArguments(QStringLiteral("8"))
                    << QStringLiteral("--shard") << shardArgument(2, 3));
        else if (given == QStringLiteral("whole"))
            files << shardFile(given, studyArguments());
        else if (given == QStringLiteral("cut")) {
            Finished part
                = runProgram(studyArguments() << QStringLiteral("--shard") << shardArgument(2, 3));
            // Drops the last line of shard 2/3's output, leaving it one run short.
            part.out.removeLast();
            files << writeFile(folder, QStringLiteral("cut.csv"), part.out);
        } else
            files << folder.filePath(given + QStringLiteral(".csv"));
    }
    const Finished merged = runProgram(QStringList { QStringLiteral("--merge") } + files);
    // Every merge fault is expected to exit 2 and print no CSV.
    QCOMPARE(merged.exitCode, 2);
    QVERIFY2(merged.err.contains(err), qPrintable(merged.err));
    QVERIFY(merged.out.isEmpty());
}

QTEST_GUILESS_MAIN(CompareCommandTest)
#include "CompareCommandTest.moc"
