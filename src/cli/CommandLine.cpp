#include "CommandLine.h"

#include "CommandError.h"
#include "CommandFault.h"
#include "CompareCommand.h"
#include "MethodFlags.h"
#include "NumberText.h"
#include "RunReport.h"
#include "RunSession.h"
#include "SearchMethods.h"
#include "TableFiles.h"
#include "TownTableGrid.h"
#include "UiLanguage.h"
#include "WorksheetCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTime>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

namespace CommandLine {

namespace {

    std::atomic<bool> stopRequested { false };
    static_assert(std::atomic<bool>::is_always_lock_free);

    extern "C" void requestStop(int) { stopRequested.store(true); }

    // Ctrl+C asks the search to stop at its next report point, for the lifetime of this object.
    class InterruptStops {
    public:
        InterruptStops()
        {
            stopRequested.store(false);
            m_previous = std::signal(SIGINT, requestStop);
        }
        ~InterruptStops() { std::signal(SIGINT, m_previous); }
        InterruptStops(const InterruptStops&) = delete;
        InterruptStops& operator=(const InterruptStops&) = delete;

    private:
        void (*m_previous)(int) = SIG_DFL;
    };

    // Stops at Ctrl+C, and at the time limit when there is one.
    class ConsoleProgress : public UZadacha::SearchProgress {
    public:
        explicit ConsoleProgress(std::optional<double> secondsLimit)
            : m_millisecondsLimit(
                secondsLimit ? std::optional<qint64>(qint64(*secondsLimit * 1000)) : std::nullopt)
        {
            m_elapsed.start();
        }

        bool advance(std::uint64_t) override
        {
            if (m_millisecondsLimit && m_elapsed.elapsed() >= *m_millisecondsLimit)
                m_timeIsUp = true;
            return !m_timeIsUp && !stopRequested.load();
        }
        bool timeIsUp() const { return m_timeIsUp; }

    private:
        std::optional<qint64> m_millisecondsLimit;
        QElapsedTimer m_elapsed;
        bool m_timeIsUp = false;
    };

    void printLine(std::FILE* stream, const QString& line)
    {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
    }

    // Nobody is asked at the shell: the estimate is said and the run goes on.
    class EstimateOnStderr : public RunQuestions {
    public:
        bool startLongRun(const QString&, const QString& estimate) override
        {
            printLine(stderr, estimate);
            return true;
        }
    };

    UZadacha::TownTable loadTable(const QString& path)
    {
        try {
            return TableFiles::loadTableFile(path);
        } catch (const CommandError& error) {
            throw Fault { inputFault, QString::fromUtf8(error.what()) };
        }
    }

    UZadacha::TDynamicMasNN distancesOf(const UZadacha::TownTable& table, const QString& path)
    {
        try {
            RunSession::checkTownCount(table.townCount());
            return UZadacha::ReadDistanceMatrix(TownTableGrid(table));
        } catch (const UZadacha::SolverError& error) {
            throw Fault { inputFault, TableFiles::tableFaultText(path, error) };
        }
    }

    int solve(
        const SearchSettings& settings, const QString& path, std::optional<double> secondsLimit)
    {
        const UZadacha::TownTable table = loadTable(path);
        const UZadacha::TDynamicMasNN distances = distancesOf(table, path);
        QStringList townNames;
        for (const std::string& name : table.townNames)
            townNames.append(QString::fromStdString(name));
        // The file is good; the method cannot take its table.
        const auto refusal = [](const UZadacha::SolverError& error) {
            return Fault { refusedRun, commandErrorText(error) };
        };
        // As in the window: a run that cannot be done prints no line of a report, and the
        // estimate the window would ask about goes to stderr before the run starts.
        try {
            EstimateOnStderr estimate;
            RunSession::mayStart(settings, distances, estimate);
        } catch (const UZadacha::SolverError& error) {
            throw refusal(error);
        }

        const InterruptStops interruptStops;
        QElapsedTimer runningTime;
        runningTime.start();
        // The shell shows neither the empty-cell notice nor a status line: the report is all.
        printLine(stdout, RunSession::start(QTime::currentTime(), settings, false).firstLine);
        ConsoleProgress progress(secondsLimit);
        UZadacha::SearchResult result;
        try {
            result = SearchMethods::solve(settings, distances, progress);
        } catch (const UZadacha::SolverError& error) {
            throw refusal(error);
        }
        for (const QString& line :
            RunSession::resultLines(result, townNames, QTime::currentTime(), runningTime.elapsed()))
            printLine(stdout, line);
        // Stopped by the time limit asked for, the run did what it was told.
        return result.stopped && !progress.timeIsUp() ? interrupted : 0;
    }

    int tourLength(const QString& tourPath, const QString& tablePath)
    {
        QFile file(tourPath);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Fault { inputFault,
                QCoreApplication::translate("CommandLine", "Не удалось открыть файл \"%1\". %2")
                    .arg(tourPath, file.errorString()) };
        }
        const QByteArray bytes = file.readAll();
        std::vector<std::int32_t> tour;
        try {
            tour = UZadacha::ReadTsplibTour(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        } catch (const UZadacha::TableFileError& error) {
            throw Fault { inputFault, TableFiles::tableFileErrorText(tourPath, error) };
        }
        const UZadacha::TownTable table = loadTable(tablePath);
        if (static_cast<int>(tour.size()) != table.townCount()) {
            throw Fault { inputFault,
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
        }
        const UZadacha::TDynamicMasNN distances = distancesOf(table, tablePath);
        printLine(stdout, QString::number(UZadacha::TourLength(tour, distances)));
        return 0;
    }

    // `--language en|ru`, read before the parser is made so that its help speaks the language.
    std::optional<QString> languageValue(const QStringList& arguments)
    {
        const QString flag = QStringLiteral("--language");
        for (qsizetype k = 1; k < arguments.size(); ++k) {
            if (arguments[k] == flag)
                return arguments.value(k + 1);
            if (arguments[k].startsWith(flag + u'='))
                return arguments[k].mid(flag.size() + 1);
        }
        return std::nullopt;
    }

} // namespace

bool isConsoleRun(int argc, char* argv[])
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument(argv[k]);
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

QStringList windowFiles(const QStringList& arguments) { return arguments.mid(1); }

int run(QCoreApplication& application)
{
    // Russian by default, so that scripts reading the reports keep working.
    UiLanguage language = UiLanguage::Russian;
    if (const std::optional<QString> code = languageValue(application.arguments())) {
        const std::optional<UiLanguage> chosen = UiLanguages::fromCode(*code);
        if (!chosen) {
            printLine(stderr,
                QCoreApplication::translate(
                    "CommandLine", "--language ждёт en или ru, а не \"%1\".")
                    .arg(*code));
            printLine(stderr,
                QCoreApplication::translate("CommandLine", "Справка: kommivoyazher --help"));
            return usageFault;
        }
        language = *chosen;
    }
    if (language != UiLanguages::current() || language == UiLanguage::English)
        UiLanguages::set(language);

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Коммивояжёр: кратчайший замкнутый маршрут по таблице расстояний."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption solveOption(QStringLiteral("solve"),
        QCoreApplication::translate(
            "CommandLine", "Решить задачу из файла FILE методом METHOD (%1).")
            .arg(SearchMethods::commandLineNames().join(QStringLiteral(", "))),
        QStringLiteral("METHOD"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QCoreApplication::translate(
            "CommandLine", "Начальное число случайностей, для повторяемых запусков."),
        QStringLiteral("N"));
    const QCommandLineOption tourOption(QStringLiteral("tour-length"),
        QCoreApplication::translate("CommandLine",
            "Напечатать длину замкнутого маршрута из файла TOURFILE по таблице FILE."),
        QStringLiteral("TOURFILE"));
    const QCommandLineOption compareOption(QStringLiteral("compare"),
        QCoreApplication::translate("CommandLine",
            "Сравнить методы METHODS (через запятую) на таблицах из файлов FILE или "
            "случайных; вывод: CSV, по строке на прогон."),
        QStringLiteral("METHODS"));
    const QCommandLineOption randomOption(QStringLiteral("random"),
        QCoreApplication::translate("CommandLine",
            "--compare: по K случайных таблиц каждого размера от FROM до TO городов."),
        QStringLiteral("FROM-TO[:K]"));
    const QCommandLineOption symmetricOption(QStringLiteral("symmetric"),
        QCoreApplication::translate("CommandLine", "--compare: симметричные случайные таблицы."));
    const QCommandLineOption repeatsOption(QStringLiteral("repeats"),
        QCoreApplication::translate(
            "CommandLine", "--compare: прогонов метода, использующего случай (семена 1 … R)."),
        QStringLiteral("R"));
    const QCommandLineOption timeLimitOption(QStringLiteral("time-limit"),
        QCoreApplication::translate("CommandLine",
            "Остановить поиск через S секунд и напечатать лучшее найденное; с "
            "--compare: предел одного прогона (10 с)."),
        QStringLiteral("S"));
    const QCommandLineOption keepTablesOption(QStringLiteral("keep-tables"),
        QCoreApplication::translate(
            "CommandLine", "--compare: сохранить случайные таблицы в папку DIR в формате TSPLIB."),
        QStringLiteral("DIR"));
    const QCommandLineOption threadsOption(QStringLiteral("threads"),
        QCoreApplication::translate("CommandLine",
            "Потоков для полного перебора, динамического программирования и "
            "муравьиного алгоритма: от 1 до %1 (по умолчанию все).")
            .arg(UZadacha::AvailableCores()),
        QStringLiteral("N"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
        QCoreApplication::translate(
            "CommandLine", "Язык отчёта и сообщений: ru (по умолчанию) или en."),
        QStringLiteral("LANG"));
    parser.addOption(threadsOption);
    parser.addOption(solveOption);
    parser.addOption(compareOption);
    for (const QCommandLineOption& option :
        { randomOption, symmetricOption, repeatsOption, timeLimitOption, keepTablesOption })
        parser.addOption(option);
    parser.addOption(seedOption);
    parser.addOption(tourOption);
    parser.addOption(languageOption);
    for (const QCommandLineOption& option : MethodFlags::options())
        parser.addOption(option);
    for (const QCommandLineOption& option : WorksheetCommands::options())
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QCoreApplication::translate(
            "CommandLine", "Таблица расстояний: TSPLIB (.tsp, .atsp) или CSV."));

    try {
        if (!parser.parse(application.arguments()))
            throw Fault { usageFault, parser.errorText() };
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(0);
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        if (parser.isSet(threadsOption)) {
            bool valid = false;
            const int threads = parser.value(threadsOption).toInt(&valid);
            if (!valid || threads < 1 || threads > UZadacha::AvailableCores())
                throw Fault { usageFault,
                    QCoreApplication::translate(
                        "CommandLine", "--threads ждёт число потоков от 1 до %1, а не \"%2\".")
                        .arg(UZadacha::AvailableCores())
                        .arg(parser.value(threadsOption)) };
            UZadacha::SetSearchThreads(threads);
        }
        if (const std::optional<int> done = WorksheetCommands::runVariants(parser))
            return *done;
        const QStringList files = parser.positionalArguments();
        const std::vector<MethodFlags::Given> methodFlags = MethodFlags::given(parser);
        if (parser.isSet(compareOption)) {
            if (parser.isSet(solveOption) || parser.isSet(tourOption))
                throw Fault { usageFault,
                    QCoreApplication::translate(
                        "CommandLine", "--compare не бывает с --solve и --tour-length.") };
            CompareCommand::Request request;
            request.methods = parser.value(compareOption);
            const auto valueOf = [&parser](const QCommandLineOption& option) {
                return parser.isSet(option) ? std::optional<QString>(parser.value(option))
                                            : std::nullopt;
            };
            request.random = valueOf(randomOption);
            request.symmetric = parser.isSet(symmetricOption);
            request.repeats = valueOf(repeatsOption);
            request.timeLimit = valueOf(timeLimitOption);
            request.seed = valueOf(seedOption);
            request.keepTables = valueOf(keepTablesOption);
            request.files = files;
            request.methodFlags = methodFlags;
            const InterruptStops interruptStops;
            return CompareCommand::run(request, stopRequested);
        }
        for (const QCommandLineOption& option :
            { randomOption, symmetricOption, repeatsOption, keepTablesOption })
            if (parser.isSet(option))
                throw Fault { usageFault,
                    QCoreApplication::translate("CommandLine", "--%1 бывает только с --compare.")
                        .arg(option.names().first()) };
        if (parser.isSet(solveOption) == parser.isSet(tourOption))
            throw Fault { usageFault,
                QCoreApplication::translate(
                    "CommandLine", "Нужен ровно один из ключей --solve и --tour-length.") };
        if (files.size() != 1)
            throw Fault { usageFault,
                QCoreApplication::translate("CommandLine", "Нужен ровно один файл таблицы.") };
        if (parser.isSet(tourOption)) {
            if (parser.isSet(seedOption))
                throw Fault { usageFault,
                    QCoreApplication::translate("CommandLine", "--seed бывает только с --solve.") };
            if (parser.isSet(timeLimitOption))
                throw Fault { usageFault,
                    QCoreApplication::translate(
                        "CommandLine", "--time-limit бывает только с --solve.") };
            return tourLength(parser.value(tourOption), files.first());
        }
        const auto method = SearchMethods::fromCommandLineName(parser.value(solveOption));
        if (!method) {
            throw Fault { usageFault,
                QCoreApplication::translate("CommandLine", "Неизвестный метод \"%1\"; можно: %2.")
                    .arg(parser.value(solveOption),
                        SearchMethods::commandLineNames().join(QStringLiteral(", "))) };
        }
        SearchSettings settings;
        settings.method = *method;
        if (parser.isSet(seedOption)) {
            bool valid = false;
            settings.seed = parser.value(seedOption).toULongLong(&valid);
            if (!valid)
                throw Fault { usageFault,
                    QCoreApplication::translate(
                        "CommandLine", "--seed ждёт целое число, а не \"%1\".")
                        .arg(parser.value(seedOption)) };
        }
        MethodFlags::apply(methodFlags, settings);
        std::optional<double> secondsLimit;
        if (parser.isSet(timeLimitOption)) {
            bool valid = false;
            secondsLimit = parser.value(timeLimitOption).toDouble(&valid);
            if (!valid || !(*secondsLimit > 0) || *secondsLimit > 1e9)
                throw Fault { usageFault,
                    QCoreApplication::translate(
                        "CommandLine", "--time-limit ждёт число секунд больше нуля, а не \"%1\".")
                        .arg(parser.value(timeLimitOption)) };
            settings.untilTimeLimit = true;
        }
        if (WorksheetCommands::wantsSolution(parser))
            return WorksheetCommands::solveWithSolution(settings, files.first(), parser);
        return solve(settings, files.first(), secondsLimit);
    } catch (const Fault& fault) {
        printLine(stderr, fault.message);
        if (fault.exitCode == usageFault)
            printLine(stderr,
                QCoreApplication::translate("CommandLine", "Справка: kommivoyazher --help"));
        return fault.exitCode;
    }
}

} // namespace CommandLine
