/*
 * Turns the parsed `--compare` request into a Comparison::Plan, runs it, and prints the results in
 * two streams: stdout gets each recorded run as a CSV line while the batch is still going, and
 * stderr gets the lined-up summary once the batch ends. planOf checks the options in a fixed
 * order, then loads the named files and makes the random tables. A bad command line becomes a
 * Fault with usageFault, and a file or folder that cannot be used becomes a Fault with inputFault.
 * mergeIfAsked is a separate path: it joins shard CSVs and runs no comparison at all.
 */
#include "CompareCommand.h"

#include "CommandFault.h"
#include "CommandLine.h"
#include "app/comparison/Comparison.h"
#include "app/comparison/ComparisonShards.h"
#include "app/comparison/ComparisonText.h"
#include "app/files/TableFiles.h"
#include "app/files/TextFiles.h"
#include "app/methods/SearchMethods.h"
#include "app/texts/CommandError.h"
#include "app/texts/NumberText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace CompareCommand {

namespace {

    using CommandLine::Fault;

    // The newline is added here, and the stream is flushed after every line, so a program reading
    // the pipe gets each CSV row as soon as its run is recorded.
    void printLine(std::FILE* stream, const QString& line)
    {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
    }

    // Only builds the Fault with the usage exit code; each caller throws it.
    Fault usage(const QString& message) { return { CommandLine::usageFault, message }; }

    // Each comma-separated name, trimmed, becomes one SearchSettings with empty options. An
    // unknown name stops the command and lists the names that are accepted. The same name may
    // appear twice, as in "a, a", which gives two entries. Flags are applied afterwards to all
    // entries at once, so each flag only has to fit one of the listed methods.
    std::vector<Comparison::Entry> entriesOf(const Request& request)
    {
        std::vector<SearchSettings> methods;
        for (const QString& name : request.methods.split(u',')) {
            const auto method = SearchMethods::fromCommandLineName(name.trimmed());
            if (!method)
                throw usage(QCoreApplication::translate(
                    "CompareCommand", "Неизвестный метод \"%1\"; можно: %2.")
                                .arg(name.trimmed(),
                                    SearchMethods::commandLineNames().join(QStringLiteral(", "))));
            methods.push_back({ *method, {}, std::nullopt });
        }
        // The pointers into `methods` stay valid because nothing is added to `methods` after this
        // loop.
        std::vector<SearchSettings*> each;
        for (SearchSettings& settings : methods)
            each.push_back(&settings);
        MethodFlags::applyToEach(request.methodFlags, each);
        std::vector<Comparison::Entry> entries;
        for (const SearchSettings& settings : methods)
            entries.push_back(Comparison::entryFor(settings));
        return entries;
    }

    // Accepts FROM-TO or FROM-TO:K. For example, "5-10:3" gives 5 to 10 towns with 3 tables per
    // size, and "5-10" gives 1 per size. The captures are read before the match is checked; a
    // failed match makes them empty, and the check below rejects it anyway.
    Comparison::RandomTables randomTablesOf(const Request& request)
    {
        static const QRegularExpression pattern(QStringLiteral("^(\\d+)-(\\d+)(?::(\\d+))?$"));
        const QRegularExpressionMatch match = pattern.match(*request.random);
        Comparison::RandomTables random;
        random.fromTowns = match.captured(1).toInt();
        random.toTowns = match.captured(2).toInt();
        random.perSize = match.captured(3).isEmpty() ? 1 : match.captured(3).toInt();
        if (!match.hasMatch() || random.fromTowns < 2 || random.toTowns < random.fromTowns
            || random.toTowns > UZadacha::maxTableTowns || random.perSize < 1)
            throw usage(QCoreApplication::translate("CompareCommand",
                "--random ждёт ОТ-ДО или ОТ-ДО:K, от 2 до %1 городов, "
                "а не \"%2\".")
                            .arg(UZadacha::maxTableTowns)
                            .arg(*request.random));
        random.symmetric = request.symmetric;
        // Without --seed the tables depend on the clock, so two runs make different tables. A
        // given --seed replaces that and must parse as an unsigned 64-bit integer.
        random.seed = UZadacha::ClockSeed();
        if (request.seed) {
            bool valid = false;
            random.seed = request.seed->toULongLong(&valid);
            if (!valid)
                throw usage(QCoreApplication::translate(
                    "CompareCommand", "--seed ждёт целое число, а не \"%1\".")
                                .arg(*request.seed));
        }
        return random;
    }

    // Random tables kept as TSPLIB files, named as the CSV names them.
    void keepTables(
        const QString& folder, const std::vector<Comparison::Table>& tables, bool symmetric)
    {
        // mkpath also succeeds when the folder already exists, so kept tables can be written into
        // a folder that has files in it.
        if (!QDir().mkpath(folder))
            throw Fault { CommandLine::inputFault,
                QCoreApplication::translate("CompareCommand", "Не удалось создать папку \"%1\".")
                    .arg(folder) };
        for (const Comparison::Table& table : tables) {
            // The file name is the table's own name plus .tsp for symmetric tables or .atsp
            // otherwise. A save failure surfaces as CommandError, which planOf turns into
            // inputFault.
            const QString path = QDir(folder).filePath(
                table.name + (symmetric ? QStringLiteral(".tsp") : QStringLiteral(".atsp")));
            TableFiles::saveTableFile(path, table.table, TableFormat::Tsplib);
        }
    }

    const QString shardName = QStringLiteral("shard");
    const QString mergeName = QStringLiteral("merge");

    // Returns nothing when --shard is absent. A value readShard rejects, such as "3/2", is a usage
    // fault.
    std::optional<Comparison::Shard> shardOf(const Request& request)
    {
        if (!request.shard)
            return std::nullopt;
        const std::optional<Comparison::Shard> shard = ComparisonShards::readShard(*request.shard);
        if (!shard)
            throw usage(QCoreApplication::translate(
                "CompareCommand", "--shard ждёт K/N, целые числа с 1 ≤ K ≤ N, а не \"%1\".")
                            .arg(*request.shard));
        return shard;
    }

    // The option checks, including the consistency rules between --random, --keep-tables, --seed
    // and --shard, all run before any file is read. A bad combination therefore fails without
    // touching the disk. For example, `--shard 1/2 --random 5-8` without --seed is refused,
    // because every shard must make the same tables.
    Comparison::Plan planOf(const Request& request)
    {
        Comparison::Plan plan;
        plan.shard = shardOf(request);
        plan.entries = entriesOf(request);
        Comparison::nameDistinctly(plan.entries);
        if (request.repeats) {
            const auto repeats = NumberText::readInteger(*request.repeats);
            if (!repeats || *repeats < 1)
                throw usage(QCoreApplication::translate(
                    "CompareCommand", "--repeats ждёт целое число от 1, а не \"%1\".")
                                .arg(*request.repeats));
            plan.repeats = *repeats;
        }
        if (request.timeLimit) {
            const auto seconds = NumberText::readReal(*request.timeLimit);
            // Writing the test as !(x > 0) rejects NaN as well as zero and negative numbers.
            if (!seconds || !(*seconds > 0))
                throw usage(QCoreApplication::translate(
                    "CompareCommand", "--time-limit ждёт число секунд больше 0, а не \"%1\".")
                                .arg(*request.timeLimit));
            plan.timeLimitSeconds = *seconds;
        }
        if (!request.random && request.files.isEmpty())
            throw usage(QCoreApplication::translate(
                "CompareCommand", "Нужны таблицы: файлы или --random."));
        if (request.keepTables && !request.random)
            throw usage(QCoreApplication::translate(
                "CompareCommand", "--keep-tables бывает только с --random."));
        if (plan.shard && request.random && !request.seed)
            throw usage(QCoreApplication::translate("CompareCommand",
                "--shard с --random требует --seed: все доли должны сделать одни и те же "
                "таблицы."));
        if (request.seed && !request.random)
            throw usage(QCoreApplication::translate(
                "CompareCommand", "--seed в --compare задаёт случайные таблицы: нужен --random."));

        // Tables from files come first, in the order given, and random tables follow. Both loader
        // errors become inputFault, so the exit code is 2.
        for (const QString& path : request.files) {
            try {
                plan.tables.push_back(Comparison::tableFrom(
                    QFileInfo(path).completeBaseName(), TableFiles::loadTableFile(path)));
            } catch (const CommandError& error) {
                throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
            } catch (const UZadacha::SolverError& error) {
                throw Fault { CommandLine::inputFault, TableFiles::tableFaultText(path, error) };
            }
        }
        if (request.random) {
            std::vector<Comparison::Table> random
                = Comparison::makeRandomTables(randomTablesOf(request));
            // The tables are saved before they are moved into the plan; after the move their
            // contents would be gone.
            if (request.keepTables) {
                try {
                    keepTables(*request.keepTables, random, request.symmetric);
                } catch (const CommandError& error) {
                    throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
                }
            }
            for (Comparison::Table& table : random)
                plan.tables.push_back(std::move(table));
        }
        return plan;
    }

    // Prints each run the moment it is recorded and also keeps it for the summary. It holds
    // references, so the plan and the run list must outlive it, as they do in run().
    class PrintingObserver : public Comparison::Observer {
    public:
        PrintingObserver(const Comparison::Plan& plan, std::vector<Comparison::Run>& runs)
            : m_plan(plan)
            , m_runs(runs)
        {
        }
        void runRecorded(const Comparison::Run& run) override
        {
            printLine(stdout, ComparisonText::runCsvLine(m_plan, run));
            m_runs.push_back(run);
        }

    private:
        const Comparison::Plan& m_plan;
        std::vector<Comparison::Run>& m_runs;
    };

    // The results table with its columns lined up, for a reader at the terminal.
    void printSummary(const Comparison::Plan& plan, const std::vector<Comparison::Run>& runs)
    {
        QList<QStringList> lines { ComparisonText::rowHeaders() };
        for (const Comparison::Row& row : Comparison::summarize(plan, runs))
            lines << ComparisonText::rowCells(plan, row);
        // Each column is as wide as its longest cell, counting the header, plus two spaces. For
        // example, cells "ant" and "nearest" give width 7, so "ant" is padded to 9 characters.
        // trimmed() drops the padding after the last column.
        QList<qsizetype> widths(lines.first().size(), 0);
        for (const QStringList& line : lines)
            for (qsizetype k = 0; k < line.size(); ++k)
                widths[k] = std::max(widths[k], line[k].size());
        for (const QStringList& line : lines) {
            QString text;
            for (qsizetype k = 0; k < line.size(); ++k)
                text += line[k].leftJustified(widths[k] + 2);
            printLine(stderr, text.trimmed());
        }
    }

} // namespace

// planOf throws before anything is printed, so a fault leaves stdout empty. In a shard, the
// identity line comes before the CSV header. If `stop` is set, runBatch returns false; the summary
// is still printed for the runs done, and the exit code is 130.
int run(const Request& request, const std::atomic<bool>& stop)
{
    const Comparison::Plan plan = planOf(request);
    if (plan.shard)
        printLine(stdout, ComparisonShards::identityLine(plan));
    printLine(stdout, ComparisonText::runCsvHeader());
    std::vector<Comparison::Run> runs;
    PrintingObserver observer(plan, runs);
    const bool complete = Comparison::runBatch(plan, observer, stop);
    printSummary(plan, runs);
    return complete ? 0 : CommandLine::interrupted;
}

// The names come from the same constants that shardValue and mergeIfAsked read, so the parser and
// the lookups agree. --shard takes a K/N value; --merge is a switch, and its files are the
// positional arguments.
std::vector<QCommandLineOption> shardOptions()
{
    return {
        QCommandLineOption(shardName,
            QCoreApplication::translate("CommandLine",
                "--compare: только доля K из N прогонов сравнения, для запуска на N машинах; "
                "доли соединяет --merge."),
            QStringLiteral("K/N")),
        QCommandLineOption(mergeName,
            QCoreApplication::translate("CommandLine",
                "Соединить CSV долей сравнения (файлы FILE) в CSV всего сравнения.")),
    };
}

std::optional<QString> shardValue(const QCommandLineParser& parser)
{
    return parser.isSet(shardName) ? std::optional<QString>(parser.value(shardName)) : std::nullopt;
}

std::optional<int> mergeIfAsked(const QCommandLineParser& parser, const QStringList& files)
{
    // The order of checks matters. --shard without --compare is refused even when no merge is
    // asked for. After that, the absence of --merge returns nothing so that the caller carries on.
    const bool compare = parser.isSet(QStringLiteral("compare"));
    if (parser.isSet(shardName) && !compare)
        throw usage(
            QCoreApplication::translate("CompareCommand", "--shard бывает только с --compare."));
    if (!parser.isSet(mergeName))
        return std::nullopt;
    if (compare || parser.isSet(QStringLiteral("solve"))
        || parser.isSet(QStringLiteral("tour-length")))
        throw usage(QCoreApplication::translate(
            "CompareCommand", "--merge не бывает с --compare, --solve и --tour-length."));
    if (files.isEmpty())
        throw usage(QCoreApplication::translate("CompareCommand", "--merge ждёт CSV-файлы долей."));
    // All shard files are read and merged before any line is printed. A failed read or merge
    // therefore leaves stdout empty and exits with inputFault.
    QStringList lines;
    try {
        std::vector<ComparisonShards::ShardFile> shards;
        for (const QString& path : files)
            shards.push_back({ path,
                TextFiles::readBytes(path,
                    QCoreApplication::translate(
                        "CompareCommand", "Не удалось открыть файл \"%1\". %2")) });
        lines = ComparisonShards::merge(shards);
    } catch (const CommandError& error) {
        throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
    }
    for (const QString& line : lines)
        printLine(stdout, line);
    return 0;
}

} // namespace CompareCommand
