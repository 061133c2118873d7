/*
 * Runs the built program as a child process with no display and checks its exit codes, stdout and
 * stderr in the command-line modes: tour length, help, version, solving with many methods, and
 * refusals. Most checks come in pairs: a _data slot builds rows of arguments and
 * regular-expression patterns, and the slot of the same name fetches one row, runs the program
 * through runProgram and matches the captured streams. Before each test function, init gives m_dir
 * a fresh temporary directory, and tables are written there before the run. The rows expect 0 on
 * success, 1 for bad arguments, 2 for files that cannot be read or used, 3 when a method refuses a
 * table, and 130 after SIGINT.
 */
#include "TestFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <thread>

namespace {

// Path of the executable under test, set by a build macro; every run in this file starts it.
const QString program = QStringLiteral(KOMMI_PROGRAM);

// Joins a file name onto the tsplib folder of the test data; it does not check that the file
// exists.
QString dataFile(const QString& name)
{
    // The data-folder macro must expand to a string literal, because it is concatenated with
    // "/tsplib/" at compile time.
    return QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/") + name;
}

// Result of one finished run, with both streams decoded as UTF-8.
struct Finished {
    // runProgram stores -1 here when the child did not exit normally, so a crash never passes as a
    // real code.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with no display at all: a window would fail to start.
void startWithoutDisplay(QProcess& process, const QStringList& arguments)
{
    // Starts from a copy of the current environment so PATH and the rest still reach the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY and WAYLAND_DISPLAY no display server can be found, and dropping
    // QT_QPA_PLATFORM stops a forced platform plugin from opening a window anyway.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // start returns at once; callers must wait on the process or poll it afterwards.
    process.start(program, arguments);
}

// Blocks until the child ends, for at most 120000 ms (two minutes). On timeout qFatal aborts the
// whole test binary instead of failing one row, so a hung child cannot stall the remaining rows.
Finished runProgram(const QStringList& arguments)
{
    QProcess process;
    startWithoutDisplay(process, arguments);
    if (!process.waitForFinished(120000))
        qFatal("the program did not finish");
    // Both streams are read only after exit, so each holds the run's full output. A crashed or
    // killed child yields -1, which no row expects.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace

// QTest runs these private slots in declaration order. Each slot whose name ends in _data supplies
// the rows for the slot of the same name without that suffix.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // emplace destroys the previous QTemporaryDir, whose directory is removed by default, and
    // constructs a new one. Files written by one test therefore never reach the next.
    void init() { m_dir.emplace(); }

    void exitCodesAndMessages_data();
    void exitCodesAndMessages();
    void solvePrintsTheWindowsSixLines_data();
    void solvePrintsTheWindowsSixLines();
    void ctrlCStopsAndPrintsTheBestSoFar();
    void timeLimitStopsAnyMethod_data();
    void timeLimitStopsAnyMethod();
    void oneThreadGivesTheReportOfAll_data();
    void oneThreadGivesTheReportOfAll();
    void languageChoosesTheWords_data();
    void languageChoosesTheWords();
    void largeCoordinateTableRunsHeuristicsOnly();

private:
    // Optional so init can destroy the old directory and build a new one in place; the tests
    // dereference it and rely on init having run.
    std::optional<QTemporaryDir> m_dir;
};

// Each row gives the full argument list, the expected exit code, and two patterns that are
// searched anywhere in their stream. An empty QString() pattern matches any text and leaves that
// stream unchecked. "^$" accepts only an empty stream or a lone newline, since PCRE's $ also
// matches before a final newline.
void CommandLineTest::exitCodesAndMessages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a pattern stdout must match
    QTest::addColumn<QString>("err"); // a pattern stderr must match

    const QString berlin = dataFile(QStringLiteral("berlin52.tsp"));
    const QString tour = dataFile(QStringLiteral("berlin52.opt.tour"));
    // berlin52 with its optimal tour: the pattern expects the length 7542 alone on the only line.
    QTest::newRow("tour length of berlin52")
        << QStringList { QStringLiteral("--tour-length"), tour, berlin } << 0
        << QStringLiteral("^7542\n$") << QStringLiteral("^$");
    // Checks only that the help lists the --solve option with its METHOD placeholder.
    QTest::newRow("help") << QStringList { QStringLiteral("--help") } << 0
                          << QStringLiteral("--solve <METHOD>") << QString();
    // The version must begin with the program name followed by a major.minor number.
    QTest::newRow("version") << QStringList { QStringLiteral("--version") } << 0
                             << QStringLiteral("^kommivoyazher \\d+\\.\\d+") << QString();
    // A missing file and two files are both argument errors (code 1), and the message contains the
    // Russian word for file.
    QTest::newRow("no file") << QStringList { QStringLiteral("--solve"), QStringLiteral("ant") }
                             << 1 << QStringLiteral("^$") << QStringLiteral("файл");
    QTest::newRow("two files") << QStringList { QStringLiteral("--solve"), QStringLiteral("ant"),
        berlin, berlin } << 1 << QStringLiteral("^$")
                               << QStringLiteral("файл");
    QTest::newRow("unknown method")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("quick"), berlin } << 1
        << QStringLiteral("^$") << QStringLiteral("\"quick\"");
    // The rejected seed value appears in quotes in the message, as the unknown method did in the
    // row above.
    QTest::newRow("seed not a number") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ant"), QStringLiteral("--seed"), QStringLiteral("x1"), berlin }
                                       << 1 << QStringLiteral("^$") << QStringLiteral("\"x1\"");
    // burma14 is small, so the rows below that expect success finish quickly.
    const QString burma = dataFile(QStringLiteral("burma14.tsp"));
    // Settings that differ from the defaults appear in parentheses after the title. The pattern
    // expects "0,02" with a comma even though the flag was given as 0.02.
    QTest::newRow("ant colony settings name the run") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ant"), QStringLiteral("--ant-rule"), QStringLiteral("mmas"),
        QStringLiteral("--local-search"), QStringLiteral("2opt"), QStringLiteral("--rho"),
        QStringLiteral("0.02"), QStringLiteral("--seed"), QStringLiteral("1"),
        burma } << 0 << QStringLiteral(" Муравьиный алгоритм \\(MMAS, 2-opt, ρ = 0,02\\)\n")
                                                      << QStringLiteral("^$");
    // With --ant-rule classic and nothing else changed, the title has no parentheses, so classic
    // is treated as the default rule and is not named.
    QTest::newRow("classic rule is the default colony") << QStringList {
        QStringLiteral("--solve"), QStringLiteral("ant"), QStringLiteral("--ant-rule"),
        QStringLiteral("classic"), QStringLiteral("--seed"), QStringLiteral("1"), burma
    } << 0 << QStringLiteral(" Муравьиный алгоритм\n") << QStringLiteral("^$");
    QTest::newRow("unknown ant rule") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ant"), QStringLiteral("--ant-rule"), QStringLiteral("fast"), burma }
                                      << 1 << QStringLiteral("^$") << QStringLiteral("\"fast\"");
    // Colony flags are refused with any other method, and the message names the flag.
    QTest::newRow("ant setting with another method") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("dp"), QStringLiteral("--rho"), QStringLiteral("0.5"),
        burma } << 1 << QStringLiteral("^$") << QStringLiteral("--rho");
    // ρ = 2 is outside the accepted range; the message names the parameter by its symbol rather
    // than by its flag.
    QTest::newRow("rho out of range") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ant"), QStringLiteral("--rho"), QStringLiteral("2"), burma }
                                      << 1 << QStringLiteral("^$") << QStringLiteral("ρ");
    QTest::newRow("unknown option") << QStringList { QStringLiteral("--frobnicate"), berlin } << 1
                                    << QStringLiteral("^$") << QStringLiteral("frobnicate");
    // A path that cannot be opened gives code 2, not the argument-error code, and the message
    // repeats the path.
    QTest::newRow("missing file") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("exhaustive"), QStringLiteral("/no/such/table.csv") }
                                  << 2 << QStringLiteral("^$")
                                  << QStringLiteral("/no/such/table.csv");
    // The pattern requires the flag's name first and the quoted value after it, on the same line.
    QTest::newRow("time limit not a number") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("bnb"), QStringLiteral("--time-limit"), QStringLiteral("soon"),
        burma } << 1 << QStringLiteral("^$") << QStringLiteral("--time-limit.*\"soon\"");
    // A zero limit is refused with code 1, just as a non-number is.
    QTest::newRow("time limit of nothing")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("bnb"),
               QStringLiteral("--time-limit"), QStringLiteral("0"), burma }
        << 1 << QStringLiteral("^$") << QStringLiteral("--time-limit");
    // --time-limit belongs to --solve only; combined with --tour-length it is an argument error.
    QTest::newRow("time limit on a tour length") << QStringList { QStringLiteral("--tour-length"),
        tour, QStringLiteral("--time-limit"), QStringLiteral("5"),
        berlin } << 1 << QStringLiteral("^$") << QStringLiteral("--time-limit");
    // The window refuses it before the first line; so does the command line.
    // The file is good: the method refuses its table, with a code of its own.
    QTest::newRow("dynamic programming on a table that cannot fit")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("dp"), berlin } << 3
        << QStringLiteral("^$") << QStringLiteral("^Динамическому программированию нужно");
    // One more than the number of cores the standard library reports, so this value is just past
    // the top of the range.
    const QString tooManyThreads = QString::number(std::thread::hardware_concurrency() + 1);
    // Three bad --threads values: zero, one past the core count, and a word. With 8 cores, for
    // example, the third row expects "от 1 до 8, а не \"all\"" and the second expects "\"9\"".
    for (const QString& threads : { QStringLiteral("0"), tooManyThreads, QStringLiteral("all") })
        QTest::addRow("threads %s", qPrintable(threads))
            << QStringList { QStringLiteral("--solve"), QStringLiteral("dp"),
                   QStringLiteral("--threads"), threads, burma }
            << 1 << QStringLiteral("^$")
            << QStringLiteral("--threads .* от 1 до %1, а не \"%2\"")
                   .arg(std::thread::hardware_concurrency())
                   .arg(threads);
    // br17 is an asymmetric table. The two methods below need symmetry, so each refuses it with
    // code 3 and a message that must fill the whole of stderr.
    const QString br17 = dataFile(QStringLiteral("br17.atsp"));
    QTest::newRow("christofides on an asymmetric table")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("christofides"), br17 } << 3
        << QStringLiteral("^$")
        << QStringLiteral("^Алгоритм Кристофидеса работает только "
                          "с симметричной таблицей\\.\n$");
    QTest::newRow("double tree on an asymmetric table")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("mst"), br17 } << 3
        << QStringLiteral("^$")
        << QStringLiteral("^Двойной обход дерева работает только "
                          "с симметричной таблицей\\.\n$");
    // gr17 has 17 towns while the tour lists 52, so the pair of files cannot be used together:
    // code 2, and the message mentions 52.
    QTest::newRow("tour longer than the table") << QStringList {
        QStringLiteral("--tour-length"), tour, dataFile(QStringLiteral("gr17.tsp"))
    } << 2 << QStringLiteral("^$") << QStringLiteral("52");
    // The methods' flags come from their fields: the help names the method, a value of the
    // wrong kind names the flag, one out of range is told in the field's own words.
    QTest::newRow("help names each method flag's method")
        << QStringList { QStringLiteral("--help") } << 0
        << QStringLiteral("--rho <X>\\s+Муравьиный алгоритм: ρ\\.") << QString();
    // 2.5 would yield a count of 2 or 3 if it were read as a real number and converted; the row
    // expects it to be refused outright.
    QTest::newRow("fractional ant count")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("ant"), QStringLiteral("--ants"),
               QStringLiteral("2.5"), burma }
        << 1 << QStringLiteral("^$") << QStringLiteral("--ants ждёт целое число, а не \"2.5\"");
    // The metaheuristics' ranges in their fields' words; the colony's --local-search is the
    // genetic algorithm's too, each with its own values.
    QTest::newRow("cooling out of range")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("sa"),
               QStringLiteral("--cooling"), QStringLiteral("1"), burma }
        << 1 << QStringLiteral("^$")
        << QStringLiteral("^Коэффициент охлаждения должен быть числом больше 0 и меньше 1\\.");
    // Population 1 is just below the minimum of 2 that the message states.
    QTest::newRow("population of one")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("ga"),
               QStringLiteral("--population"), QStringLiteral("1"), burma }
        << 1 << QStringLiteral("^$")
        << QStringLiteral("^Размер популяции должен быть не меньше 2\\.");
    // Tenure -1 is just below the bound 0, so 0 itself passes the range check.
    QTest::newRow("negative tenure")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("tabu"),
               QStringLiteral("--tenure"), QStringLiteral("-1"), burma }
        << 1 << QStringLiteral("^$") << QStringLiteral("^Срок запрета должен быть не меньше 0");
    // oropt is valid for the colony but not for the genetic algorithm. The message lists each
    // method's values, with the method in parentheses.
    QTest::newRow("genetic local search the colony's only")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("ga"),
               QStringLiteral("--local-search"), QStringLiteral("oropt"), burma }
        << 1 << QStringLiteral("^$")
        << QStringLiteral("--local-search: \"oropt\"\\? Можно: none, 2opt, oropt, lk \\(ant\\); "
                          "none, 2opt \\(ga\\)\\.");
    // Tabu search has no local-search setting, so the flag is refused, and the message names the
    // two methods that accept it.
    QTest::newRow("local search for tabu search")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("tabu"),
               QStringLiteral("--local-search"), QStringLiteral("2opt"), burma }
        << 1 << QStringLiteral("^$")
        << QStringLiteral("--local-search бывает только с --solve ant или --solve ga\\.");
    // Iterated Lin–Kernighan's kicks: a count names the run, a negative one is refused.
    QTest::newRow("kicks name the run") << QStringList { QStringLiteral("--solve"),
        QStringLiteral("ilk"), QStringLiteral("--kicks"), QStringLiteral("5"),
        QStringLiteral("--seed"), QStringLiteral("1"),
        burma } << 0 << QStringLiteral(" Итерационный Лин — Керниган \\(5 толчков\\)\n")
                                        << QStringLiteral("^$");
    // -1 kicks is just below the stated minimum of 0.
    QTest::newRow("negative kicks")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("ilk"),
               QStringLiteral("--kicks"), QStringLiteral("-1"), burma }
        << 1 << QStringLiteral("^$") << QStringLiteral("^Толчков должно быть не меньше 0");
    // -1 ants is below the stated minimum of 0, so a count of 0 passes this range check.
    QTest::newRow("ant count out of range")
        << QStringList { QStringLiteral("--solve"), QStringLiteral("ant"), QStringLiteral("--ants"),
               QStringLiteral("-1"), burma }
        << 1 << QStringLiteral("^$")
        << QStringLiteral("^Муравьёв за итерацию должно быть не меньше 0");
}

// QRegularExpression searches anywhere in the stream, so unanchored patterns need to match only
// part of it.
void CommandLineTest::exitCodesAndMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Finished finished = runProgram(arguments);
    // QCOMPARE returns from the slot when it fails, so a wrong exit code stops the row before the
    // stream checks. QVERIFY2 prints the whole stream when a pattern fails.
    QCOMPARE(finished.exitCode, exitCode);
    QVERIFY2(finished.out.contains(QRegularExpression(out)), qPrintable(finished.out));
    QVERIFY2(finished.err.contains(QRegularExpression(err)), qPrintable(finished.err));
}

// Each row writes its table file into the temporary directory and runs --solve with the row's
// options, with that file's path appended last.
void CommandLineTest::solvePrintsTheWindowsSixLines_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a pattern for all of stdout, or for stderr when failing

    // The HH:MM:SS clock time that begins the first and fourth report lines.
    const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");
    // Asymmetric: the cheap ring Москва -> Тверь -> Клин -> Москва costs 3, its reverse 30.
    const QByteArray csv = "\xEF\xBB\xBF;Москва;Тверь;Клин\r\nМосква;0;1;10\r\n"
                           "Тверь;10;0;1\r\nКлин;1;10;0\r\n";
    // The six report lines: start time with title, distance, town order ending with a space,
    // finish time with the done word, running time, and a rule of 37 dashes. The pattern uses %1
    // twice, so arg(time, title) puts the time pattern in both places and the title in %2.
    const QString report
        = QStringLiteral("^%1 %2\nМинимальное расстояние: 3\n"
                         "Следует ехать так: Москва Тверь Клин \n"
                         "%1 Выполнено\nВремя работы алгоритма [0-9:.]+\n-{37}\n$");
    // Exhaustive search is exact, so it must find the ring of cost 1 + 1 + 1 = 3 from Москва.
    QTest::newRow("exhaustive on a csv")
        << QByteArray("ring.csv") << csv << QStringList { QStringLiteral("exhaustive") } << 0
        << report.arg(time, QStringLiteral("Полный перебор"));
    // The title has no parentheses here, so a seed is not one of the settings named in the title.
    QTest::newRow("ant colony with a seed")
        << QByteArray("ring.csv") << csv
        << QStringList { QStringLiteral("ant"), QStringLiteral("--seed"), QStringLiteral("7") } << 0
        << report.arg(time, QStringLiteral("Муравьиный алгоритм"));
    // Every heuristic finds the cheap way round, from the first town.
    const QList<QPair<const char*, QString>> heuristics {
        { "nn", QStringLiteral("Ближайший сосед") },
        { "greedy", QStringLiteral("Жадный алгоритм") },
        { "insertion", QStringLiteral("Вставка дальнего") },
        { "2opt", QStringLiteral("2-opt") },
        { "oropt", QStringLiteral("Or-opt") },
        { "lk", QStringLiteral("Лин — Керниган") },
        { "ilk", QStringLiteral("Итерационный Лин — Керниган") },
        { "3opt", QStringLiteral("3-opt") },
        { "sa", QStringLiteral("Имитация отжига") },
        { "ga", QStringLiteral("Генетический алгоритм") },
        { "tabu", QStringLiteral("Поиск с запретами") },
    };
    // Every heuristic runs with seed 2 so the randomized ones can repeat their runs. The row name
    // is built from the flag through %s.
    for (const auto& [name, title] : heuristics)
        QTest::addRow("%s on a csv", name) << QByteArray("ring.csv") << csv
                                           << QStringList { QString::fromLatin1(name),
                                                  QStringLiteral("--seed"), QStringLiteral("2") }
                                           << 0 << report.arg(time, title);
    // The metaheuristics' settings from their flags, named in the title when not the default.
    const QList<QPair<QStringList, QString>> metaheuristics {
        { { QStringLiteral("sa"), QStringLiteral("--cooling"), QStringLiteral("0.9") },
            QStringLiteral("Имитация отжига \\(охлаждение 0,9\\)") },
        { { QStringLiteral("ga"), QStringLiteral("--crossover"), QStringLiteral("erx"),
              QStringLiteral("--local-search"), QStringLiteral("none"),
              QStringLiteral("--generations"), QStringLiteral("20") },
            QStringLiteral("Генетический алгоритм \\(20 поколений, ERX, без 2-opt\\)") },
        { { QStringLiteral("tabu"), QStringLiteral("--tenure"), QStringLiteral("5"),
              QStringLiteral("--iterations"), QStringLiteral("100") },
            QStringLiteral("Поиск с запретами \\(запрет на 5, 100 итераций\\)") },
    };
    // options.front() is the method flag, so row names read like "sa with its flags". The titles
    // expect a comma in 0,9, as in the colony row.
    for (const auto& [options, title] : metaheuristics)
        QTest::addRow("%s with its flags", qPrintable(options.front()))
            << QByteArray("ring.csv") << csv << options << 0 << report.arg(time, title);
    // Lin–Kernighan as the colony's local search appears in the title as (LK).
    QTest::newRow("ant colony with Lin-Kernighan")
        << QByteArray("ring.csv") << csv
        << QStringList { QStringLiteral("ant"), QStringLiteral("--local-search"),
               QStringLiteral("lk"), QStringLiteral("--seed"), QStringLiteral("7") }
        << 0 << report.arg(time, QStringLiteral("Муравьиный алгоритм \\(LK\\)"));
    QTest::newRow("bad line in a tsplib file")
        << QByteArray("bad.tsp")
        << QByteArray("NAME: bad\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                      "EDGE_WEIGHT_FORMAT: UPPER_ROW\nEDGE_WEIGHT_SECTION\n1 2\nabc\nEOF\n")
        << QStringList { QStringLiteral("exhaustive") } << 2
        << QStringLiteral("^Файл \"bad.tsp\", строка 8: ожидалось целое число, найдено \"abc\"\n$");
    QTest::newRow("bad cell in a csv")
        << QByteArray("cell.csv") << QByteArray(";A;B\nA;0;x7\nB;1;0\n")
        << QStringList { QStringLiteral("exhaustive") } << 2
        << QStringLiteral("^Файл \"cell.csv\", строка 2, столбец 3: не целое число \"x7\"\n$");
    QTest::newRow("bad cell in a csv, its place in the file")
        << QByteArray("bad-cell.csv")
        << QByteArray(";A;B;C\r\nA;0;1;2\r\nB;1;0;x9\r\nC;2;3;0\r\n\r\n")
        << QStringList { QStringLiteral("bnb") } << 2
        << QStringLiteral("^Файл \"bad-cell.csv\", строка 3, столбец 4: не целое число \"x9\"\n$");
    // A single-town table cannot form a tour; it gives a file-level code 2, and the message
    // mentions two towns.
    QTest::newRow("one town") << QByteArray("one.csv") << QByteArray(";A\nA;0\n")
                              << QStringList { QStringLiteral("ant") } << 2
                              << QStringLiteral("двух городов");
    // A square with its diagonals: round the sides, either way, from the first town.
    const QByteArray square = ";A;B;C;D\nA;0;1;2;1\nB;1;0;1;2\nC;2;1;0;1\nD;1;2;1;0\n";
    // Sides cost 1 and diagonals 2, so going round the sides costs 4. A tour using diagonals, such
    // as A B D C, costs 1 + 2 + 1 + 2 = 6.
    const QString squareReport
        = QStringLiteral("^%1 %2\nМинимальное расстояние: 4\nСледует ехать так: A (B C D|D C B) \n"
                         "%1 Выполнено\nВремя работы алгоритма [0-9:.]+\n-{37}\n$");
    // Both of these methods need a symmetric table, and this square is symmetric.
    QTest::newRow("christofides on a square")
        << QByteArray("square.csv") << square << QStringList { QStringLiteral("christofides") } << 0
        << squareReport.arg(time, QStringLiteral("Алгоритм Кристофидеса"));
    QTest::newRow("double tree on a square")
        << QByteArray("square.csv") << square << QStringList { QStringLiteral("mst") } << 0
        << squareReport.arg(time, QStringLiteral("Двойной обход дерева"));
}

// On success the pattern is matched against stdout, on failure against stderr. The failure message
// prints both streams, so output on the wrong stream is visible.
void CommandLineTest::solvePrintsTheWindowsSixLines()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    // Uses the directory that init created for this test.
    const QString path = writeFile(*m_dir, QString::fromUtf8(fileName), content);
    // --solve comes first, then the method and its flags, and the file path last.
    const Finished finished
        = runProgram(QStringList { QStringLiteral("--solve") } + options + QStringList { path });
    QCOMPARE(finished.exitCode, exitCode);
    const QString& checked = exitCode == 0 ? finished.out : finished.err;
    QVERIFY2(checked.contains(QRegularExpression(out)), qPrintable(finished.out + finished.err));
}

// Starts an exhaustive search on 14 towns, waits for its first line, sends SIGINT, and expects the
// program to stop cleanly and print a report of the best tour found so far.
void CommandLineTest::ctrlCStopsAndPrintsTheBestSoFar()
{
    QProcess process;
    startWithoutDisplay(process,
        { QStringLiteral("--solve"), QStringLiteral("exhaustive"),
            dataFile(QStringLiteral("burma14.tsp")) });
    // The first line comes just before the search starts.
    QTRY_VERIFY_WITH_TIMEOUT(
        process.canReadLine() || process.state() == QProcess::NotRunning, 60000);
    // Requires the run to be still alive when the signal is sent; if it had already ended, the
    // stop path would not be tested at all.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // The macro polls while processing events, for up to 60 s. The NotRunning case ends the wait
    // early if the child has died, and the QCOMPARE above then fails.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus SIGINT's number 2, the usual code for a run ended by an interrupt. The
    // process still has to exit normally with that code rather than be killed.
    QCOMPARE(process.exitCode(), 130);
    // Six lines, each ending in '\n', split into seven parts, the last one empty.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.size(), 7); // six lines, each ended
    QVERIFY2(lines.at(0).endsWith(QStringLiteral(" Полный перебор")), qPrintable(lines.at(0)));
    // Index 3 is the fourth line, where a finished run prints its done word; a stopped run prints
    // the stopped word there instead.
    QVERIFY2(lines.at(3).endsWith(QStringLiteral(" Остановлено")), qPrintable(lines.at(3)));
}

// Each row gives the method and its flags, the expected ending of the first line, and a stderr
// pattern; "^$" means that no estimate is printed.
void CommandLineTest::timeLimitStopsAnyMethod_data()
{
    QTest::addColumn<QStringList>("method");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("estimate"); // a pattern for stderr
    // Twenty towns: hours of exhaustive search, and a colony of a great many ants.
    QTest::newRow("exhaustive, with its estimate first")
        << QStringList { QStringLiteral("exhaustive") } << QStringLiteral(" Полный перебор")
        << QStringLiteral("^Полный перебор для 20 городов проверит .* и займёт около .+\\.\n$");
    // On one thread, whatever the machine's cores: the estimate counts the threads the run uses.
    QTest::newRow("ant colony, with its estimate first")
        << QStringList { QStringLiteral("ant"), QStringLiteral("--ants"), QStringLiteral("20000"),
               QStringLiteral("--iterations-per-town"), QStringLiteral("1000"),
               QStringLiteral("--threads"), QStringLiteral("1") }
        << QStringLiteral(" Муравьиный алгоритм (итераций на город = 1000, муравьёв = 20000)")
        << QStringLiteral(
               "^Муравьиный алгоритм для 20 городов выполнит .* и займёт около .+\\.\n$");
    // Only iterations-per-town is raised here; the row expects the run to start at once, with no
    // estimate, even though it is long.
    QTest::newRow("a long colony the window starts at once, no estimate")
        << QStringList { QStringLiteral("ant"), QStringLiteral("--iterations-per-town"),
               QStringLiteral("100000") }
        << QStringLiteral(" Муравьиный алгоритм (итераций на город = 100000)")
        << QStringLiteral("^$");
}

// Builds a 20-town table, runs each row's method with a half-second limit, and expects exit 0 with
// the stopped report.
void CommandLineTest::timeLimitStopsAnyMethod()
{
    QFETCH(QStringList, method);
    QFETCH(QString, title);
    QFETCH(QString, estimate);
    // The header row is ";T1;T2;…;T20" and ends with a newline after T20.
    QByteArray csv = ";";
    for (int town = 1; town <= 20; ++town)
        csv += "T" + QByteArray::number(town) + (town < 20 ? ";" : "\n");
    for (int from = 1; from <= 20; ++from) {
        csv += "T" + QByteArray::number(from);
        for (int to = 1; to <= 20; ++to)
            csv += ";" + QByteArray::number(from == to ? 0 : (from * 37 + to * 11) % 97 + 1);
        csv += "\n";
    }
    const QString path = writeFile(*m_dir, QStringLiteral("twenty.csv"), csv);
    // The 0.5-second limit is far shorter than either long run, so the run must stop by the limit,
    // not by finishing.
    const Finished finished = runProgram(QStringList { QStringLiteral("--solve") } + method
        + QStringList { QStringLiteral("--time-limit"), QStringLiteral("0.5"), path });
    // Reaching the time limit is not an error: the code is 0, unlike the 130 after an interrupt.
    QCOMPARE(finished.exitCode, 0);
    QVERIFY2(finished.err.contains(QRegularExpression(estimate)), qPrintable(finished.err));
    const QStringList lines = finished.out.split(u'\n');
    QCOMPARE(lines.size(), 7); // six lines, each ended
    QVERIFY2(lines.at(0).endsWith(title), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(3).endsWith(QStringLiteral(" Остановлено")), qPrintable(lines.at(3)));
}

// Three runs whose reports must not depend on the thread count: two exact methods and a seeded
// colony.
void CommandLineTest::oneThreadGivesTheReportOfAll_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("exhaustive") << QStringList { QStringLiteral("exhaustive"),
        dataFile(QStringLiteral("burma14.tsp")) };
    QTest::addRow("dynamic programming")
        << QStringList { QStringLiteral("dp"), dataFile(QStringLiteral("gr17.tsp")) };
    // Enough ants that each iteration's are shared among the threads.
    QTest::addRow("ant colony with a seed") << QStringList { QStringLiteral("ant"),
        QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--ants"),
        QStringLiteral("300"), QStringLiteral("--iterations-per-town"), QStringLiteral("1"),
        dataFile(QStringLiteral("berlin52.tsp")) };
}

// Runs the same arguments with the default thread count and with --threads 1, then compares the
// two reports once the timings are removed.
void CommandLineTest::oneThreadGivesTheReportOfAll()
{
    QFETCH(QStringList, arguments);
    // The report less its clock times and running time.
    const auto reportOf = [](const QStringList& options) {
        const Finished finished = runProgram(options);
        if (finished.exitCode != 0)
            qFatal("the run failed: %s", qPrintable(finished.err));
        QStringList lines = finished.out.split(QLatin1Char('\n'));
        // Drops the running-time line, which differs from run to run.
        lines.removeIf([](const QString& line) { return line.startsWith(u"Время работы"); });
        // Removes each clock time together with the space after it, so the start and finish lines
        // compare equal.
        return lines.join(QLatin1Char('\n'))
            .remove(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d ")));
    };
    const QString all = reportOf(QStringList { QStringLiteral("--solve") } + arguments);
    const QString one = reportOf(QStringList { QStringLiteral("--solve") } + arguments
        + QStringList { QStringLiteral("--threads"), QStringLiteral("1") });
    // The distance check makes sure that equal reports are not just two equal failures.
    QCOMPARE(one, all);
    QVERIFY2(all.contains(u"Минимальное расстояние: "), qPrintable(all));
}

void CommandLineTest::languageChoosesTheWords_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a pattern for all of stdout
    QTest::addColumn<QString>("err"); // a pattern stderr must match
    // When true, neither stream may contain any Cyrillic letter.
    QTest::addColumn<bool>("english"); // nothing printed in Cyrillic

    const QString burma = dataFile(QStringLiteral("burma14.tsp"));
    const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");
    // arg(time) fills both %1 markers and leaves %2 for the title given per row. burma14's best
    // distance, 3323, is expected together with exactly 14 town numbers.
    const QString englishReport
        = QStringLiteral("^%1 %2\nShortest distance: 3323\nTour: (\\d+ ){14}\n"
                         "%1 Done\nRunning time of the algorithm [0-9:.]+\n-{37}\n$")
              .arg(time);
    const QString russianReport
        = QStringLiteral("^%1 %2\nМинимальное расстояние: 3323\nСледует ехать так: (\\d+ ){14}\n"
                         "%1 Выполнено\nВремя работы алгоритма [0-9:.]+\n-{37}\n$")
              .arg(time);
    const QString bnb = QStringLiteral("bnb");
    const QString solve = QStringLiteral("--solve");
    const QString language = QStringLiteral("--language");
    QTest::newRow("English report")
        << QStringList { language, QStringLiteral("en"), solve, bnb, burma } << 0
        << englishReport.arg(QStringLiteral("Branch and bound")) << QStringLiteral("^$") << true;
    // The --language=en form must work as well, and placed after --solve.
    QTest::newRow("English with '='")
        << QStringList { solve, bnb, QStringLiteral("--language=en"), burma } << 0
        << englishReport.arg(QStringLiteral("Branch and bound")) << QStringLiteral("^$") << true;
    // In English the title uses a decimal point, 0.9, where the Russian rows use a comma.
    QTest::newRow("English title with settings") << QStringList { language, QStringLiteral("en"),
        solve, QStringLiteral("sa"), QStringLiteral("--cooling"), QStringLiteral("0.9"),
        QStringLiteral("--seed"), QStringLiteral("1"),
        burma } << 0 << QStringLiteral("^%1 Simulated annealing \\(cooling 0\\.9\\)\n").arg(time)
                                                 << QStringLiteral("^$") << true;
    QTest::newRow("Russian as asked")
        << QStringList { language, QStringLiteral("ru"), solve, bnb, burma } << 0
        << russianReport.arg(QStringLiteral("Метод ветвей и границ")) << QStringLiteral("^$")
        << false;
    // With no --language flag the words are Russian.
    QTest::newRow("Russian by default")
        << QStringList { solve, bnb, burma } << 0
        << russianReport.arg(QStringLiteral("Метод ветвей и границ")) << QStringLiteral("^$")
        << false;
    QTest::newRow("unknown language")
        << QStringList { language, QStringLiteral("xx"), solve, bnb, burma } << 1
        << QStringLiteral("^$") << QStringLiteral("^--language .*\"xx\"") << false;
    // --language as the last argument has no value, which makes it an argument error.
    QTest::newRow("no language given")
        << QStringList { solve, bnb, burma, language } << 1 << QStringLiteral("^$")
        << QStringLiteral("--language") << false;
    QTest::newRow("English error")
        << QStringList { language, QStringLiteral("en"), solve, QStringLiteral("quick"), burma }
        << 1 << QStringLiteral("^$") << QStringLiteral("^Unknown method \"quick\"") << true;
    QTest::newRow("English refusal")
        << QStringList { language, QStringLiteral("en"), solve, QStringLiteral("christofides"),
               dataFile(QStringLiteral("br17.atsp")) }
        << 3 << QStringLiteral("^$")
        << QStringLiteral("^Christofides' algorithm works only on a symmetric table\\.\n$") << true;
    QTest::newRow("English file error")
        << QStringList { language, QStringLiteral("en"), solve, bnb,
               QStringLiteral("/no/such/table.tsp") }
        << 2 << QStringLiteral("^$") << QStringLiteral("^Cannot open the file") << true;
    // The parser's own errors are the program's, in its language.
    const QStringList unknownOptions { solve, bnb, QStringLiteral("--variant"), QStringLiteral("3"),
        QStringLiteral("--town"), QStringLiteral("--output"), burma };
    // The parser's report lists every unknown name at once, then a help line that must end stderr.
    QTest::newRow("unknown options in Russian")
        << unknownOptions << 1 << QStringLiteral("^$")
        << QStringLiteral("^Неизвестные ключи: variant, town, output\\.\nСправка: kommivoyazher "
                          "--help\n$")
        << false;
    // The same options with --language en in front give the English wording of the same report.
    QTest::newRow("unknown options in English")
        << QStringList { language, QStringLiteral("en") } + unknownOptions << 1
        << QStringLiteral("^$")
        << QStringLiteral("^Unknown options: variant, town, output\\.\nHelp: kommivoyazher --help")
        << true;
    QTest::newRow("unknown option in Russian")
        << QStringList { solve, bnb, QStringLiteral("--fast"), burma } << 1 << QStringLiteral("^$")
        << QStringLiteral("^Неизвестный ключ \"fast\"\\.\n") << false;
    // --seed as the last argument has no value after it.
    QTest::newRow("missing value in Russian")
        << QStringList { solve, bnb, burma, QStringLiteral("--seed") } << 1 << QStringLiteral("^$")
        << QStringLiteral("^Нет значения после \"--seed\"\\.\n") << false;
    QTest::newRow("missing value in English")
        << QStringList { language, QStringLiteral("en"), solve, bnb, burma,
               QStringLiteral("--seed") }
        << 1 << QStringLiteral("^$") << QStringLiteral("^Missing value after '--seed'\\.\n")
        << true;
    // --symmetric takes no value, so "=yes" is refused.
    QTest::newRow("unexpected value in Russian")
        << QStringList { solve, bnb, QStringLiteral("--symmetric=yes"), burma } << 1
        << QStringLiteral("^$") << QStringLiteral("^Лишнее значение после \"--symmetric\"\\.\n")
        << false;
    // The help of every option and method flag, and the comparison's log, in English.
    QTest::newRow("English help") << QStringList { language, QStringLiteral("en"),
        QStringLiteral("--help") } << 0
                                  << QStringLiteral("--rho <X>\\s+Ant colony: ρ\\.") << QString()
                                  << true;
}

// Matches the exit code and both streams like exitCodesAndMessages, and then checks the script of
// the output for English rows.
void CommandLineTest::languageChoosesTheWords()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, english);
    const Finished finished = runProgram(arguments);
    QCOMPARE(finished.exitCode, exitCode);
    QVERIFY2(finished.out.contains(QRegularExpression(out)), qPrintable(finished.out));
    QVERIFY2(finished.err.contains(QRegularExpression(err)), qPrintable(finished.err));
    if (english) {
        // \p{Cyrillic} is PCRE's script property; it matches any Cyrillic letter.
        const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QVERIFY2(!finished.out.contains(cyrillic), qPrintable(finished.out));
        QVERIFY2(!finished.err.contains(cyrillic), qPrintable(finished.err));
    }
}

// Past 20 000 towns a table from coordinates keeps only its towns: a heuristic runs on them, a
// method that reads every distance refuses before its first line with the refusal's code.
void CommandLineTest::largeCoordinateTableRunsHeuristicsOnly()
{
    // One town past the 20 000 of the comment above.
    constexpr int townCount = 20001;
    QByteArray content = "NAME : grid\nTYPE : TSP\nDIMENSION : 20001\nEDGE_WEIGHT_TYPE : EUC_2D\n"
                         "NODE_COORD_SECTION\n";
    // Towns lie on a grid 150 wide, spaced 10 apart: index 150 lies at (0, 10). 20001 towns fill
    // 133 rows (19950 towns) plus 51 towns in row 134.
    for (int town = 0; town < townCount; ++town)
        content += QByteArray::number(town + 1) + ' ' + QByteArray::number(town % 150 * 10) + ' '
            + QByteArray::number(town / 150 * 10) + '\n';
    content += "EOF\n";
    const QString path = writeFile(*m_dir, QStringLiteral("large.tsp"), content);

    // Nearest neighbour needs only the towns, so it must finish and print a distance.
    const Finished nearest = runProgram({ QStringLiteral("--solve"), QStringLiteral("nn"), path });
    QCOMPARE(nearest.exitCode, 0);
    QVERIFY2(
        nearest.out.contains(QStringLiteral("Минимальное расстояние: ")), qPrintable(nearest.out));

    // Branch and bound and the colony must each refuse with code 3 before printing anything to
    // stdout.
    for (const QString& method : { QStringLiteral("bnb"), QStringLiteral("ant") }) {
        const Finished refused = runProgram({ QStringLiteral("--solve"), method, path });
        QCOMPARE(refused.exitCode, 3);
        QVERIFY2(refused.out.isEmpty(), qPrintable(refused.out));
        // The limit appears as "20 000" with a no-break space (U+00A0) between the thousands.
        QVERIFY2(refused.err.contains(QStringLiteral("20\u00a0000")), qPrintable(refused.err));
    }
}

// Builds a QCoreApplication for main, so the test binary itself needs no display. The .moc include
// is needed because Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
