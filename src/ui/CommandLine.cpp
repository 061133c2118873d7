/*
 * Runs the program from the console. It either solves a table file with a named method or prints
 * the length of a tour file against a table. Failures in parsing, loading or reading are thrown as
 * Fault and caught in run, which prints the message and, for a usage fault, a help hint, then
 * returns the fault's exit code. During a solve, Ctrl+C sets an atomic flag, and ConsoleProgress
 * turns it into a stop at the search's next advance. Each output line is written as UTF-8 and
 * flushed at once.
 */
#include "CommandLine.h"

#include "CommandGuard.h"
#include "RunReport.h"
#include "TableFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTime>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string_view>

namespace CommandLine {

namespace {

    std::atomic<bool> stopRequested { false };
    // A signal handler may only touch a lock-free atomic, and this assertion checks that the flag
    // is one.
    static_assert(std::atomic<bool>::is_always_lock_free);

    // Declared with C linkage to match the handler type that std::signal takes.
    extern "C" void requestStop(int) { stopRequested.store(true); }

    // Ctrl+C asks the search to stop at its next report point, for the lifetime of this object.
    class InterruptStops {
    public:
        InterruptStops()
        {
            // The flag is cleared first so that a Ctrl+C from an earlier run does not stop this
            // one.
            stopRequested.store(false);
            // The previous handler is kept and restored by the destructor, including when the
            // solve throws.
            m_previous = std::signal(SIGINT, requestStop);
        }
        ~InterruptStops() { std::signal(SIGINT, m_previous); }
        InterruptStops(const InterruptStops&) = delete;
        InterruptStops& operator=(const InterruptStops&) = delete;

    private:
        void (*m_previous)(int) = SIG_DFL;
    };

    class ConsoleProgress : public UZadacha::SearchProgress {
    public:
        // Only advance is answered here; a false return makes the search stop and return its best
        // tour so far.
        bool advance(std::uint64_t) override { return !stopRequested.load(); }
    };

    struct SolveOptions {
        std::optional<std::uint64_t> seed;
    };

    // name is matched against the value of --solve, title gives the report's first line, and solve
    // passes the shell options on to the method.
    struct SolveMethod {
        const char* name;
        QString (*title)();
        std::function<UZadacha::SearchResult(
            const UZadacha::TDynamicMasNN&, UZadacha::SearchProgress&, const SolveOptions&)>
            solve;
    };

    // One line per method the shell can run.
    const SolveMethod solveMethods[] = {
        { "exhaustive", &RunReport::exhaustiveTitle,
            [](const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress,
                const SolveOptions&) { return UZadacha::SolveExhaustive(distances, progress); } },
        { "ant", &RunReport::antColonyTitle,
            [](const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress,
                const SolveOptions& options) {
                // Only the seed is taken from the command line; every other ant option keeps its
                // default.
                UZadacha::AntColonyOptions antOptions;
                antOptions.seed = options.seed;
                return UZadacha::SolveAntColony(distances, progress, antOptions);
            } },
    };

    // A fault that ends the command with `exitCode` and the message on stderr.
    struct Fault {
        int exitCode;
        QString message;
    };

    void printLine(std::FILE* stream, const QString& line)
    {
        // Writing UTF-8 bytes directly bypasses locale conversion. Flushing keeps stdout and
        // stderr in order and shows the first line before a long search.
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
    }

    // Reads a TownTable as a DistanceGrid whose towns are numbered from 1. It holds a reference,
    // so it is used only as a temporary while the table lives.
    class TableGrid : public UZadacha::DistanceGrid {
    public:
        explicit TableGrid(const UZadacha::TownTable& table)
            : m_table(table)
        {
        }
        int townCount() const override { return m_table.townCount(); }
        std::string cellText(int from, int to) const override
        {
            return m_table.cell(from - 1, to - 1);
        }

    private:
        const UZadacha::TownTable& m_table;
    };

    UZadacha::TownTable loadTable(const QString& path)
    {
        try {
            return TableFiles::loadTableFile(path);
        } catch (const CommandError& error) {
            // A load failure keeps its text and becomes an input fault.
            throw Fault { inputFault, QString::fromUtf8(error.what()) };
        }
    }

    UZadacha::TDynamicMasNN distancesOf(const UZadacha::TownTable& table, const QString& path)
    {
        try {
            // The town count is checked first so that a table with fewer than two towns gets the
            // same message as in the window, prefixed with the file name.
            if (table.townCount() < 2)
                throw UZadacha::TooFewTownsError(table.townCount());
            return UZadacha::ReadDistanceMatrix(TableGrid(table));
        } catch (const UZadacha::SolverError& error) {
            throw Fault { inputFault,
                QStringLiteral("Файл \"%1\": %2").arg(path, commandErrorText(error)) };
        }
    }

    int solve(const QString& methodName, const QString& seedText, const QString& path)
    {
        const SolveMethod* method = nullptr;
        QStringList names;
        // Every method name is gathered so that an unknown name can list the valid ones.
        for (const SolveMethod& candidate : solveMethods) {
            names.append(QString::fromLatin1(candidate.name));
            if (methodName == QLatin1String(candidate.name))
                method = &candidate;
        }
        if (!method) {
            throw Fault { usageFault,
                QStringLiteral("Неизвестный метод \"%1\"; можно: %2.")
                    .arg(methodName, names.join(QStringLiteral(", "))) };
        }
        SolveOptions options;
        // A null string means --seed was absent, because run passes QString() in that case.
        if (!seedText.isNull()) {
            bool valid = false;
            options.seed = seedText.toULongLong(&valid);
            if (!valid)
                throw Fault { usageFault,
                    QStringLiteral("--seed ждёт целое число, а не \"%1\".").arg(seedText) };
        }
        // The table is read before InterruptStops is set up, so Ctrl+C during loading keeps its
        // previous effect.
        const UZadacha::TownTable table = loadTable(path);
        const UZadacha::TDynamicMasNN distances = distancesOf(table, path);
        QStringList townNames;
        for (const std::string& name : table.townNames)
            townNames.append(QString::fromStdString(name));

        const InterruptStops interruptStops;
        QElapsedTimer runningTime;
        runningTime.start();
        printLine(stdout, RunReport::firstLine(QTime::currentTime(), method->title()));
        ConsoleProgress progress;
        const UZadacha::SearchResult result = method->solve(distances, progress, options);
        for (const QString& line :
            RunReport::resultLines(result, townNames, QTime::currentTime(), runningTime.elapsed()))
            printLine(stdout, line);
        // A stopped search still prints its best tour, but ends with the interrupted exit code.
        return result.stopped ? interrupted : 0;
    }

    int tourLength(const QString& tourPath, const QString& tablePath)
    {
        QFile file(tourPath);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Fault { inputFault,
                QStringLiteral("Не удалось открыть файл \"%1\". %2")
                    .arg(tourPath, file.errorString()) };
        }
        const QByteArray bytes = file.readAll();
        std::vector<std::int32_t> tour;
        try {
            // The whole file is read and parsed from memory; a parse error is reported with the
            // tour file's path.
            tour = UZadacha::ReadTsplibTour(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        } catch (const UZadacha::TableFileError& error) {
            throw Fault { inputFault, TableFiles::tableFileErrorText(tourPath, error) };
        }
        const UZadacha::TownTable table = loadTable(tablePath);
        // The tour size is compared with the table's town count before any distances are read.
        if (static_cast<int>(tour.size()) != table.townCount()) {
            throw Fault { inputFault,
                QStringLiteral("Маршрут \"%1\" из %2 городов, а в таблице \"%3\" их %4.")
                    .arg(tourPath)
                    .arg(tour.size())
                    .arg(tablePath)
                    .arg(table.townCount()) };
        }
        const UZadacha::TDynamicMasNN distances = distancesOf(table, tablePath);
        printLine(stdout, QString::number(UZadacha::TourLength(tour, distances)));
        return 0;
    }

} // namespace

bool isConsoleRun(int argc, char* argv[])
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument(argv[k]);
        // Any argument starting with "--", or -h, -? or -v, selects the console. Anything else,
        // such as a lone "table.tsp", opens the window, which gets the file through windowFiles.
        if (argument.starts_with("--") || argument == "-h" || argument == "-?" || argument == "-v")
            return true;
    }
    return false;
}

void setApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("kommivoyazher"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOMMI_VERSION));
}

// Drops the program name at index 0.
QStringList windowFiles(const QStringList& arguments) { return arguments.mid(1); }

int run(QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Коммивояжёр: кратчайший замкнутый маршрут по таблице расстояний."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption solveOption(QStringLiteral("solve"),
        QStringLiteral("Решить задачу из файла FILE методом METHOD (exhaustive, ant)."),
        QStringLiteral("METHOD"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("Начальное число случайностей, для повторяемых запусков."),
        QStringLiteral("N"));
    const QCommandLineOption tourOption(QStringLiteral("tour-length"),
        QStringLiteral("Напечатать длину замкнутого маршрута из файла TOURFILE по таблице FILE."),
        QStringLiteral("TOURFILE"));
    parser.addOption(solveOption);
    parser.addOption(seedOption);
    parser.addOption(tourOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Таблица расстояний: TSPLIB (.tsp, .atsp) или CSV."));

    try {
        if (!parser.parse(application.arguments()))
            throw Fault { usageFault, parser.errorText() };
        // Both showHelp and showVersion print their text and exit the process, so neither returns
        // here.
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(0);
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        const QStringList files = parser.positionalArguments();
        // The equality test rejects both cases at once: both keys given, or neither.
        if (parser.isSet(solveOption) == parser.isSet(tourOption))
            throw Fault { usageFault,
                QStringLiteral("Нужен ровно один из ключей --solve и --tour-length.") };
        if (files.size() != 1)
            throw Fault { usageFault, QStringLiteral("Нужен ровно один файл таблицы.") };
        if (parser.isSet(tourOption)) {
            if (parser.isSet(seedOption))
                throw Fault { usageFault, QStringLiteral("--seed бывает только с --solve.") };
            return tourLength(parser.value(tourOption), files.first());
        }
        return solve(parser.value(solveOption),
            parser.isSet(seedOption) ? parser.value(seedOption) : QString(), files.first());
    } catch (const Fault& fault) {
        printLine(stderr, fault.message);
        // Only usage faults add the pointer to --help; input faults print just their message.
        if (fault.exitCode == usageFault)
            printLine(stderr, QStringLiteral("Справка: kommivoyazher --help"));
        return fault.exitCode;
    }
}

} // namespace CommandLine
