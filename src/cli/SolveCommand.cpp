/*
 * Runs the two single-table shell subcommands: a search over one table file, and the length of a
 * given tour measured on a table. Both first check the combination of arguments with
 * refuseOtherSubcommands, then turn the options into settings, and every failure leaves as a
 * thrown Fault carrying its exit code. For a search, ConsoleSide is the RunSession's front end. It
 * prints the report lines, answers the long-run question by itself, and keeps an error as a Fault
 * that solve rethrows once the run has returned. A search asking for `--solution` goes to
 * WorksheetCommands before any table is loaded here.
 */
#include "SolveCommand.h"

#include "WorksheetCommands.h"
#include "app/files/TableFiles.h"
#include "app/files/TownTableGrid.h"
#include "app/methods/SearchMethods.h"
#include "app/run/RunSession.h"
#include "app/texts/CommandError.h"
#include "app/texts/NumberText.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>
#include <string_view>

namespace SolveCommand {

namespace {

    using CommandLine::Arguments;
    using CommandLine::Fault;
    using CommandLine::usage;

    // The shell as a run's front end: the report on stdout, the estimate of a long run on
    // stderr, every failure a fault with its exit code.
    class ConsoleSide : public RunFrontEnd {
    public:
        // The path is kept only to name the file in the text of a table fault.
        explicit ConsoleSide(const QString& path)
            : m_path(path)
        {
        }

        // The report is all or nothing: a bad cell's error comes without the first line, and
        // empty cells read as 0 are no notice. A run from the shell notes no speed.
        RunChoices choices() const override
        {
            // Because asksBeforeLongRun is true, the session calls question below. That call
            // always answers yes, so the estimate is only printed.
            return { .firstLineBeforeBadCell = false,
                .tellsEmptyCells = false,
                .asksBeforeLongRun = true,
                .writesReport = true,
                .notesSpeed = false };
        }

        void line(const QString& text) override { CommandLine::printLine(stdout, text); }

        // Nobody is asked at the shell: the estimate is said and the run goes on.
        bool question(const QString&, const QString& estimate) override
        {
            CommandLine::printLine(stderr, estimate);
            return true;
        }

        // A file that cannot be searched, or a method that cannot take its table, with a code of
        // its own.
        void error(RunFailure stage, const std::exception& error) override
        {
            // Only a SolverError at the Table stage gets the input-fault code and a text naming
            // the file. Any other exception, or a SolverError at another stage, becomes
            // refusedRun. Each call overwrites m_fault, so if there are several errors, the last
            // one is kept.
            const auto* tableError = dynamic_cast<const UZadacha::SolverError*>(&error);
            if (stage == RunFailure::Table && tableError)
                m_fault = Fault { CommandLine::inputFault,
                    TableFiles::tableFaultText(m_path, *tableError) };
            else
                m_fault = Fault { CommandLine::refusedRun, commandErrorText(error) };
        }

        // From the first line on, Ctrl+C stops the search and its report is printed.
        void running(const UZadacha::TDynamicMasNN&, const QTime&) override
        {
            // emplace on an engaged optional destroys the held object before building a new one,
            // so a repeated call replaces it. The object lives as long as the ConsoleSide, which
            // is until solve returns.
            m_interruptStops.emplace();
        }

        // Read by solve only after session.run returns, because errors reach this class as calls
        // and are not thrown out of the run.
        const std::optional<Fault>& fault() const { return m_fault; }

    private:
        QString m_path;
        std::optional<Fault> m_fault;
        std::optional<CommandLine::InterruptStops> m_interruptStops;
    };

    // Only CommandError becomes an input fault here; any other exception passes through unchanged.
    UZadacha::TownTable loadTable(const QString& path)
    {
        try {
            return TableFiles::loadTableFile(path);
        } catch (const CommandError& error) {
            throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
        }
    }

    // The names in the table's order, converted one by one from std::string.
    QStringList townNamesOf(const UZadacha::TownTable& table)
    {
        QStringList names;
        for (const std::string& name : table.townNames)
            names.append(QString::fromStdString(name));
        return names;
    }

    // Shared by both subcommands and checked in this order: compare-only flags, then the choice of
    // subcommand, then the file count. Setting both --solve and --tour-length gives true == true,
    // and setting neither gives false == false, so both cases are refused. The exactly-one-file
    // rule is what lets the callers take files.first().
    void refuseOtherSubcommands(const Arguments& arguments)
    {
        for (const QStringView compareOnly :
            { u"random", u"symmetric", u"repeats", u"keep-tables" })
            if (arguments.isSet(compareOnly))
                throw usage(
                    QCoreApplication::translate("CommandLine", "--%1 бывает только с --compare.")
                        .arg(compareOnly));
        if (arguments.isSet(u"solve") == arguments.isSet(u"tour-length"))
            throw usage(QCoreApplication::translate(
                "CommandLine", "Нужен ровно один из ключей --solve и --tour-length."));
        if (arguments.files.size() != 1)
            throw usage(
                QCoreApplication::translate("CommandLine", "Нужен ровно один файл таблицы."));
    }

    SearchSettings settingsOf(const Arguments& arguments)
    {
        // An unknown name is refused with the full list of names that are accepted.
        const auto method = SearchMethods::fromCommandLineName(arguments.value(u"solve"));
        if (!method)
            throw usage(
                QCoreApplication::translate("CommandLine", "Неизвестный метод \"%1\"; можно: %2.")
                    .arg(arguments.value(u"solve"),
                        SearchMethods::commandLineNames().join(QStringLiteral(", "))));
        SearchSettings settings;
        settings.method = *method;
        if (const std::optional<QString> seed = arguments.optional(u"seed")) {
            bool valid = false;
            // Any text that toULongLong cannot read as an unsigned integer sets valid to false and
            // is refused.
            settings.seed = seed->toULongLong(&valid);
            if (!valid)
                throw usage(QCoreApplication::translate(
                    "CommandLine", "--seed ждёт целое число, а не \"%1\".")
                                .arg(*seed));
        }
        // Applied after the method and the seed are set, so the method flags see a settings object
        // that already holds them.
        MethodFlags::apply(arguments.methodFlags, settings);
        // Only whether the flag is present matters here; its value is checked and returned by
        // secondsLimitOf.
        settings.untilTimeLimit = arguments.isSet(u"time-limit");
        return settings;
    }

    std::optional<double> secondsLimitOf(const Arguments& arguments)
    {
        const std::optional<QString> given = arguments.optional(u"time-limit");
        if (!given)
            return std::nullopt;
        bool valid = false;
        const double seconds = given->toDouble(&valid);
        // Writing !(seconds > 0) also catches NaN, which fails every comparison. For example, "0",
        // "-3" and "2e9" are refused, while "1.5" is returned.
        if (!valid || !(seconds > 0) || seconds > 1e9)
            throw usage(QCoreApplication::translate(
                "CommandLine", "--time-limit ждёт число секунд больше нуля, а не \"%1\".")
                            .arg(*given));
        return seconds;
    }

} // namespace

int solve(const Arguments& arguments)
{
    // Every argument check runs before any file is read, so a usage fault never depends on the
    // file's contents.
    refuseOtherSubcommands(arguments);
    const SearchSettings settings = settingsOf(arguments);
    const std::optional<double> secondsLimit = secondsLimitOf(arguments);
    // Safe only because refuseOtherSubcommands demanded exactly one file.
    const QString& path = arguments.files.first();
    // `--solution OUT`: the run with its solution step by step written beside the report.
    if (WorksheetCommands::wantsSolution(arguments.parser))
        return WorksheetCommands::solveWithSolution(settings, path, arguments.parser);
    // Loaded here only for a plain search; solveWithSolution reads the file itself.
    const UZadacha::TownTable table = loadTable(path);
    ConsoleSide side(path);
    RunSession session(settings, side);
    const TownTableGrid grid(table);
    // The stop flag belongs to InterruptStops and is passed for the whole run, together with the
    // optional limit in seconds.
    const std::optional<SearchRun::Outcome> outcome
        = session.run({ &grid, nullptr, townNamesOf(table), std::nullopt },
            { &CommandLine::InterruptStops::stopFlag(), secondsLimit });
    // The recorded fault wins over any outcome, so a failed run never ends with a normal exit
    // code.
    if (side.fault())
        throw *side.fault();
    // Stopped by the time limit asked for, the run did what it was told.
    return outcome && outcome->result.stopped && !outcome->timeLimitReached
        ? CommandLine::interrupted
        : 0;
}

// Reads the tour file before the table, so an unreadable or malformed tour is reported first. Only
// then are the two sizes compared.
int tourLength(const Arguments& arguments)
{
    refuseOtherSubcommands(arguments);
    // --seed and --time-limit would have no effect on measuring a tour, so they are refused rather
    // than ignored.
    if (arguments.isSet(u"seed"))
        throw usage(QCoreApplication::translate("CommandLine", "--seed бывает только с --solve."));
    if (arguments.isSet(u"time-limit"))
        throw usage(
            QCoreApplication::translate("CommandLine", "--time-limit бывает только с --solve."));
    const QString tourPath = arguments.value(u"tour-length");
    const QString& tablePath = arguments.files.first();
    QFile file(tourPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Fault { CommandLine::inputFault,
            QCoreApplication::translate("CommandLine", "Не удалось открыть файл \"%1\". %2")
                .arg(tourPath, file.errorString()) };
    const QByteArray bytes = file.readAll();
    std::vector<std::int32_t> tour;
    try {
        // The string_view points into bytes, which stays alive for the whole parse.
        tour = UZadacha::ReadTsplibTour(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const UZadacha::TableFileError& error) {
        // A malformed tour gets the input-fault code, with a text that names the tour file.
        throw Fault { CommandLine::inputFault, TableFiles::tableFileErrorText(tourPath, error) };
    }
    const UZadacha::TownTable table = loadTable(tablePath);
    // For example, a tour of 5 towns against a table of 6 towns is refused before any distance is
    // read.
    if (static_cast<int>(tour.size()) != table.townCount())
        throw Fault { CommandLine::inputFault,
            QCoreApplication::translate(
                "CommandLine", "Маршрут \"%1\" из %2 %3, а в таблице \"%4\" их %5.")
                .arg(tourPath)
                .arg(tour.size())
                .arg(NumberText::plural(tour.size(),
                    QCoreApplication::translate("CommandLine", "города"),
                    QCoreApplication::translate("CommandLine", "городов"),
                    QCoreApplication::translate("CommandLine", "городов")))
                .arg(tablePath)
                .arg(table.townCount()) };
    // The town-count check, the reading of the matrix and the measurement share one try, so any
    // SolverError becomes an input fault naming the table file.
    try {
        RunSession::checkTownCount(table.townCount());
        const UZadacha::TDynamicMasNN distances
            = UZadacha::ReadDistanceMatrix(TownTableGrid(table));
        // The length is printed by QString::number and returned with exit code 0.
        CommandLine::printLine(stdout, QString::number(UZadacha::TourLength(tour, distances)));
    } catch (const UZadacha::SolverError& error) {
        throw Fault { CommandLine::inputFault, TableFiles::tableFaultText(tablePath, error) };
    }
    return 0;
}

} // namespace SolveCommand
