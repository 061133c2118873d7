/*
 * Runs the program as a command line. The language is chosen from the raw arguments before the
 * parser is built, so the help and the messages speak it. The program's, shard, worksheet and
 * method options are registered, and the parse runs with a temporary translator for the parser's
 * own errors. After help, version and --threads, dispatch tries the variants and merge commands,
 * then the first subcommand option given, and falls back to solve. A Fault thrown anywhere is
 * printed to stderr, with a pointer to the help for usage faults, and its exit code is returned;
 * while a comparison runs, SIGINT only sets a stop flag.
 */
#include "CommandLine.h"

#include "CommandArguments.h"
#include "CompareCommand.h"
#include "MethodFlags.h"
#include "SolveCommand.h"
#include "WorksheetCommands.h"
#include "app/methods/SearchMethods.h"
#include "app/texts/UiLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

#include <array>
#include <csignal>
#include <optional>
#include <string_view>

namespace CommandLine {

namespace {

    // Set from the signal handler and read by searches on other threads; a lock-free atomic is
    // what a handler may touch, and the static_assert demands one.
    std::atomic<bool> stopRequested { false };
    static_assert(std::atomic<bool>::is_always_lock_free);

    // C linkage for the handler std::signal installs; it does nothing but set the flag.
    extern "C" void requestStop(int) { stopRequested.store(true); }

    int compare(const Arguments& arguments)
    {
        // A comparison runs its own methods, so a solve or tour-length option beside it is refused
        // as a usage error.
        if (arguments.isSet(u"solve") || arguments.isSet(u"tour-length"))
            throw usage(QCoreApplication::translate(
                "CommandLine", "--compare не бывает с --solve и --tour-length."));
        CompareCommand::Request request;
        request.methods = arguments.value(u"compare");
        request.random = arguments.optional(u"random");
        request.symmetric = arguments.isSet(u"symmetric");
        request.repeats = arguments.optional(u"repeats");
        request.timeLimit = arguments.optional(u"time-limit");
        request.seed = arguments.optional(u"seed");
        request.keepTables = arguments.optional(u"keep-tables");
        request.shard = CompareCommand::shardValue(arguments.parser);
        request.files = arguments.files;
        request.methodFlags = arguments.methodFlags;
        // Ctrl+C sets the flag only while this object lives, for the run below; the earlier
        // handler is back once compare returns.
        const InterruptStops interruptStops;
        return CompareCommand::run(request, InterruptStops::stopFlag());
    }

    // The subcommands, each an option of its own: the first one given runs, and turns away
    // what does not go with it.
    struct Subcommand {
        std::u16string_view option;
        int (*run)(const Arguments& arguments);
    };
    // Order matters: compare is checked first, so with both --compare and --solve the comparison
    // runs and refuses the other.
    constexpr std::array subcommands {
        Subcommand { u"compare", compare },
        Subcommand { u"tour-length", SolveCommand::tourLength },
        Subcommand { u"solve", SolveCommand::solve },
    };

    // The program's options, in the help's order; the methods' own flags follow them.
    struct OptionLine {
        std::u16string_view name;
        std::u16string_view valueName;
        QString (*help)();
    };
    // Help texts are functions, so each is translated when the options are added, after
    // chooseLanguage has installed the language's translator.
    const OptionLine optionLines[] = {
        { u"threads", u"N",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "Потоков для полного перебора, динамического программирования и "
                    "муравьиного алгоритма: от 1 до %1 (по умолчанию все).")
                    .arg(UZadacha::AvailableCores());
            } },
        { u"solve", u"METHOD",
            [] {
                return QCoreApplication::translate(
                    "CommandLine", "Решить задачу из файла FILE методом METHOD (%1).")
                    .arg(SearchMethods::commandLineNames().join(QStringLiteral(", ")));
            } },
        { u"compare", u"METHODS",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "Сравнить методы METHODS (через запятую) на таблицах из файлов FILE или "
                    "случайных; вывод: CSV, по строке на прогон.");
            } },
        { u"random", u"FROM-TO[:K]",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "--compare: по K случайных таблиц каждого размера от FROM до TO городов.");
            } },
        { u"symmetric", u"",
            [] {
                return QCoreApplication::translate(
                    "CommandLine", "--compare: симметричные случайные таблицы.");
            } },
        { u"repeats", u"R",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "--compare: прогонов метода, использующего случай (семена 1 … R).");
            } },
        { u"time-limit", u"S",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "Остановить поиск через S секунд и напечатать лучшее найденное; с "
                    "--compare: предел одного прогона (10 с).");
            } },
        { u"keep-tables", u"DIR",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "--compare: сохранить случайные таблицы в папку DIR в формате TSPLIB.");
            } },
        { u"seed", u"N",
            [] {
                return QCoreApplication::translate(
                    "CommandLine", "Начальное число случайностей, для повторяемых запусков.");
            } },
        { u"tour-length", u"TOURFILE",
            [] {
                return QCoreApplication::translate("CommandLine",
                    "Напечатать длину замкнутого маршрута из файла TOURFILE по таблице FILE.");
            } },
        { u"language", u"LANG",
            [] {
                return QCoreApplication::translate(
                    "CommandLine", "Язык отчёта и сообщений: ru (по умолчанию) или en.");
            } },
    };

    QString textOf(std::u16string_view text)
    {
        // char16_t and QChar are both UTF-16 code units, so the view's data is taken as QChars as
        // it is; the size is given, so no terminating zero is needed.
        return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
    }

    void addOptions(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Коммивояжёр: кратчайший замкнутый маршрут по таблице расстояний."));
        // Adds -h, -? and --help, and with the next line -v and --version, the flags isConsoleRun
        // also looks for.
        parser.addHelpOption();
        parser.addVersionOption();
        for (const OptionLine& line : optionLines)
            parser.addOption(
                QCommandLineOption(textOf(line.name), line.help(), textOf(line.valueName)));
        // Every command's options go on the one parser, so any of them parses whatever subcommand
        // ends up running.
        for (const QCommandLineOption& option : CompareCommand::shardOptions())
            parser.addOption(option);
        for (const QCommandLineOption& option : WorksheetCommands::options())
            parser.addOption(option);
        for (const QCommandLineOption& option : MethodFlags::options())
            parser.addOption(option);
        parser.addPositionalArgument(QStringLiteral("FILE"),
            QCoreApplication::translate(
                "CommandLine", "Таблица расстояний: TSPLIB (.tsp, .atsp) или CSV."));
    }

    // The parser's own errors (an unknown option, a missing value) in the program's language:
    // Qt's words are English whatever the language.
    class ParserWords : public QTranslator {
    public:
        // The English keys are the parser's source strings, matched exactly; their translations
        // are looked up once, when a ParserWords is made.
        ParserWords()
            : m_words { {
                { "Unknown option '%1'.",
                    QCoreApplication::translate("CommandLine", "Неизвестный ключ \"%1\".") },
                { "Unknown options: %1.",
                    QCoreApplication::translate("CommandLine", "Неизвестные ключи: %1.") },
                { "Missing value after '%1'.",
                    QCoreApplication::translate("CommandLine", "Нет значения после \"%1\".") },
                { "Unexpected value after '%1'.",
                    QCoreApplication::translate("CommandLine", "Лишнее значение после \"%1\".") },
            } }
        {
        }
        // A QTranslator with no loaded file reports itself empty; this one keeps its words in
        // memory, so it says it has some.
        bool isEmpty() const override { return false; }
        QString translate(
            const char* context, const char* sourceText, const char*, int) const override
        {
            // An empty answer means no text of this translator's, so Qt goes on to the next
            // translator or the source text.
            if (std::string_view(context) != "QCommandLineParser")
                return {};
            for (const auto& [english, words] : m_words)
                if (english == sourceText)
                    return words;
            return {};
        }

    private:
        std::array<std::pair<std::string_view, QString>, 4> m_words;
    };

    // Parses the arguments; throws the parser's error in the program's words.
    void parse(QCommandLineParser& parser, const QStringList& arguments)
    {
        // Installed only for the parse and for reading the error text; it lives on this stack, so
        // it is removed on both paths before the throw or return.
        ParserWords words;
        QCoreApplication::installTranslator(&words);
        const bool parsed = parser.parse(arguments);
        // The parser words some of its errors only when asked.
        const QString error = parsed ? QString() : parser.errorText();
        QCoreApplication::removeTranslator(&words);
        if (!parsed)
            throw usage(error);
    }

    // The number of threads for the searches that share their work.
    void applyThreads(const Arguments& arguments)
    {
        const std::optional<QString> given = arguments.optional(u"threads");
        if (!given)
            return;
        // A value such as «abc», «0» or one above the available cores is refused, the message
        // giving the range and the value typed.
        bool valid = false;
        const int threads = given->toInt(&valid);
        if (!valid || threads < 1 || threads > UZadacha::AvailableCores())
            throw usage(QCoreApplication::translate(
                "CommandLine", "--threads ждёт число потоков от 1 до %1, а не \"%2\".")
                            .arg(UZadacha::AvailableCores())
                            .arg(*given));
        // Set once, before dispatch, so whichever subcommand runs finds it.
        UZadacha::SetSearchThreads(threads);
    }

    int dispatch(const QCommandLineParser& parser)
    {
        // The positional arguments become the files, and the method flags given are read once for
        // every subcommand.
        const Arguments arguments { parser, parser.positionalArguments(),
            MethodFlags::given(parser) };
        // `--variants` writes a class's tables with their answer keys.
        if (const std::optional<int> done = WorksheetCommands::runVariants(parser))
            return *done;
        // `--merge FILE…` joins a comparison's shards; `--shard` goes with `--compare` alone.
        if (const std::optional<int> merged = CompareCommand::mergeIfAsked(parser, arguments.files))
            return *merged;
        for (const Subcommand& subcommand : subcommands)
            if (arguments.isSet(subcommand.option))
                return subcommand.run(arguments);
        // Neither: solve's checks say what is missing.
        return SolveCommand::solve(arguments);
    }

    // `--language en|ru`, read before the parser is made so that its help speaks the language.
    std::optional<QString> languageValue(const QStringList& arguments)
    {
        // The raw list is scanned from index 1, past the program's path; both «--language en» and
        // «--language=en» are found, and the first occurrence wins. With the flag last and no
        // value, value(k + 1) gives an empty string, which fromCode refuses.
        const QString flag = QStringLiteral("--language");
        for (qsizetype k = 1; k < arguments.size(); ++k) {
            if (arguments[k] == flag)
                return arguments.value(k + 1);
            if (arguments[k].startsWith(flag + u'='))
                return arguments[k].mid(flag.size() + 1);
        }
        return std::nullopt;
    }

    // Russian by default, so that scripts reading the reports keep working.
    void chooseLanguage(const QStringList& arguments)
    {
        UiLanguage language = UiLanguage::Russian;
        if (const std::optional<QString> code = languageValue(arguments)) {
            const std::optional<UiLanguage> chosen = UiLanguages::fromCode(*code);
            if (!chosen)
                throw usage(QCoreApplication::translate(
                    "CommandLine", "--language ждёт en или ru, а не \"%1\".")
                                .arg(*code));
            language = *chosen;
        }
        // current() may already say English from a set made before the application existed, which
        // installed no translator; English is therefore set again here.
        if (language != UiLanguages::current() || language == UiLanguage::English)
            UiLanguages::set(language);
    }

} // namespace

void printLine(std::FILE* stream, const QString& line)
{
    // The whole line with its newline goes out in one write.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

InterruptStops::InterruptStops()
{
    // Cleared at each start, so a Ctrl+C caught during an earlier run does not stop this one.
    stopRequested.store(false);
    // The handler in place before is kept, and the destructor puts it back.
    m_previous = std::signal(SIGINT, requestStop);
}

InterruptStops::~InterruptStops() { std::signal(SIGINT, m_previous); }

const std::atomic<bool>& InterruptStops::stopFlag() { return stopRequested; }

// A long option or the short help and version flags make a console run; plain file names alone
// leave the program to its window.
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

// Every argument but the program's path, taken as files for the window to open.
QStringList windowFiles(const QStringList& arguments) { return arguments.mid(1); }

int run(QCoreApplication& application)
{
    try {
        chooseLanguage(application.arguments());
        QCommandLineParser parser;
        addOptions(parser);
        parse(parser, application.arguments());
        // showHelp and showVersion print and end the process, so nothing after them runs for those
        // flags.
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(0);
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        // applyThreads needs only the parser, so the files and method flags are left empty.
        applyThreads({ parser, {}, {} });
        return dispatch(parser);
    } catch (const Fault& fault) {
        printLine(stderr, fault.message);
        // Only a usage fault adds the line pointing at the help; other faults print their message
        // alone.
        if (fault.exitCode == usageFault)
            printLine(stderr,
                QCoreApplication::translate("CommandLine", "Справка: kommivoyazher --help"));
        return fault.exitCode;
    }
}

} // namespace CommandLine
