/*
 * Reads and carries out the worksheet options: one solves a table and saves its solution step by
 * step as HTML or PDF, the other writes a generated set of variants with answers to a folder.
 * options() declares the flags to the parser. writesPdf and chooseOffscreenPlatform work on the
 * raw argv before the application exists. runVariants and solveWithSolution then read the parsed
 * values, refuse bad combinations with usage faults, and turn CommandError and SolverError into
 * Faults with exit codes. The option names are shared constants, used both when declaring the
 * options and for every lookup.
 */
#include "WorksheetCommands.h"

#include "CommandArguments.h"
#include "CommandFault.h"
#include "CommandLine.h"
#include "app/files/TableFiles.h"
#include "app/files/TownTableGrid.h"
#include "app/run/RunSession.h"
#include "app/solution/SolutionRun.h"
#include "app/solution/VariantFiles.h"
#include "app/solution/WorksheetPrint.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace WorksheetCommands {

namespace {

    using CommandLine::Fault;

    QString translated(const char* text)
    {
        // The context matches the one given to QT_TRANSLATE_NOOP below, so texts marked there are
        // found here at run time.
        return QCoreApplication::translate("WorksheetCommands", text);
    }

    const QString solutionName = QStringLiteral("solution");
    const QString variantsName = QStringLiteral("variants");
    const QString townsName = QStringLiteral("towns");
    const QString distancesName = QStringLiteral("distances");
    const QString answerName = QStringLiteral("answer");
    const QString formatName = QStringLiteral("format");
    const QString outName = QStringLiteral("out");

    using CommandLine::printLine;
    using CommandLine::usage;

    // Plays the role of ConsoleSide::question in SolveCommand: it prints the estimate on stderr
    // and always agrees, so a long solution run goes on without a prompt.
    class EstimateOnStderr : public RunQuestions {
    public:
        bool startLongRun(const QString&, const QString& estimate) override
        {
            printLine(stderr, estimate);
            return true;
        }
    };

    // The error text must take three placeholders in this order: the lowest allowed value, the
    // highest, and the text as given. A value such as "abc" or "" fails toInt and is refused the
    // same way as a value out of range.
    int integerOf(const QCommandLineParser& parser, const QString& name, int least, int most,
        const char* error)
    {
        bool valid = false;
        const int value = parser.value(name).toInt(&valid);
        if (!valid || value < least || value > most)
            throw usage(translated(error).arg(least).arg(most).arg(parser.value(name)));
        return value;
    }

    VariantSettings variantSettings(const QCommandLineParser& parser)
    {
        VariantSettings settings;
        // QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged; integerOf
        // translates it when it throws.
        settings.count = integerOf(parser, variantsName, 1, ClassVariants::mostVariants,
            QT_TRANSLATE_NOOP(
                "WorksheetCommands", "--variants ждёт число от %1 до %2, а не \"%3\"."));
        if (!parser.isSet(townsName))
            throw usage(translated("--variants ждёт --towns n."));
        settings.towns = integerOf(parser, townsName, ClassVariants::fewestTowns,
            ClassVariants::mostTowns,
            QT_TRANSLATE_NOOP("WorksheetCommands", "--towns ждёт число от %1 до %2, а не \"%3\"."));
        settings.symmetric = parser.isSet(QStringLiteral("symmetric"));
        if (parser.isSet(distancesName)) {
            // With at most 7 digits on each side, toInt below cannot overflow. The expression is
            // static, so it is compiled once. For example, "1-99" gives shortest 1 and longest 99,
            // while "5" and "-3-9" are refused.
            static const QRegularExpression range(QStringLiteral("^(\\d{1,7})-(\\d{1,7})$"));
            const QRegularExpressionMatch match = range.match(parser.value(distancesName));
            if (!match.hasMatch())
                throw usage(translated("--distances ждёт FROM-TO, а не \"%1\".")
                                .arg(parser.value(distancesName)));
            settings.shortest = match.captured(1).toInt();
            settings.longest = match.captured(2).toInt();
        }
        // Parsed the same way as the --seed flag of a plain search.
        if (parser.isSet(QStringLiteral("seed"))) {
            bool valid = false;
            settings.seed = parser.value(QStringLiteral("seed")).toULongLong(&valid);
            if (!valid)
                throw usage(translated("--seed ждёт целое число, а не \"%1\".")
                                .arg(parser.value(QStringLiteral("seed"))));
        }
        if (parser.isSet(answerName)) {
            const std::optional<SearchMethod> method
                = SearchMethods::fromCommandLineName(parser.value(answerName));
            // The method must both be known and have a part in the solution documents; a method
            // without a part is refused just as an unknown name is.
            if (!method || !SolutionDocuments::partFor(*method))
                throw usage(translated("--answer ждёт little, bnb или exhaustive, а не \"%1\".")
                                .arg(parser.value(answerName)));
            settings.answer = *method;
        }
        if (parser.isSet(formatName)) {
            const QString format = parser.value(formatName);
            // The comparison is exact and case-sensitive: "PDF" is refused here, although
            // writesPdf also only accepts "pdf" for --format.
            if (format != QStringLiteral("html") && format != QStringLiteral("pdf"))
                throw usage(translated("--format ждёт html или pdf, а не \"%1\".").arg(format));
            settings.pdf = format == QStringLiteral("pdf");
        }
        // Checked last, so an empty or missing --out is reported only after every other option is
        // valid.
        if (!parser.isSet(outName) || parser.value(outName).isEmpty())
            throw usage(translated("--variants ждёт папку --out DIR."));
        settings.folder = parser.value(outName);
        return settings;
    }

} // namespace

QList<QCommandLineOption> options()
{
    return {
        QCommandLineOption(solutionName,
            translated("--solve: записать решение по шагам в OUT (.html или .pdf); для little, "
                       "bnb и exhaustive."),
            QStringLiteral("OUT")),
        QCommandLineOption(variantsName,
            translated("Составить N вариантов заданий с ответами в папку --out; таблицы "
                       "симметричны с --symmetric, повторяемы с --seed."),
            QStringLiteral("N")),
        QCommandLineOption(townsName, translated("--variants: городов в варианте, от 4 до 12."),
            QStringLiteral("n")),
        QCommandLineOption(distancesName,
            translated("--variants: расстояния от FROM до TO (по умолчанию 1-99)."),
            QStringLiteral("FROM-TO")),
        QCommandLineOption(answerName,
            translated("--variants: метод ответов: little (по умолчанию), bnb или exhaustive."),
            QStringLiteral("METHOD")),
        QCommandLineOption(formatName,
            translated("--variants: задания и ответы в html (по умолчанию) или pdf."),
            QStringLiteral("FORMAT")),
        QCommandLineOption(
            outName, translated("--variants: папка для файлов вариантов."), QStringLiteral("DIR")),
    };
}

// Works on raw argv because it runs before the parser and the application exist. It accepts
// --solution with a value ending in ".pdf" in any letter case, in both the separate and the "="
// form, and --format with the exact value "pdf".
bool writesPdf(int argc, char* argv[])
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument(argv[k]);
        // For the last argument the next value is empty, so a trailing "--solution" fails isPdf's
        // length check.
        const std::string_view next = k + 1 < argc ? std::string_view(argv[k + 1]) : "";
        const auto isPdf = [](std::string_view name) {
            return name.size() >= 4
                && QString::fromUtf8(name.substr(name.size() - 4)).toLower()
                == QStringLiteral(".pdf");
        };
        if ((argument == "--solution" && isPdf(next))
            || (argument.starts_with("--solution=") && isPdf(argument))
            || (argument == "--format" && next == "pdf") || argument == "--format=pdf")
            return true;
    }
    return false;
}

void chooseOffscreenPlatform() { qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")); }

// Without --variants, any flag that only variants use is refused, and the result is nothing, so
// the caller goes on to other commands. --symmetric and --seed are not in that list, because other
// commands take them too.
std::optional<int> runVariants(const QCommandLineParser& parser)
{
    if (!parser.isSet(variantsName)) {
        for (const QString& name : { townsName, distancesName, answerName, formatName, outName })
            if (parser.isSet(name))
                throw usage(translated("--%1 бывает только с --variants.").arg(name));
        return std::nullopt;
    }
    // A variants command excludes every other command, including --solution.
    for (const QString& name : { QStringLiteral("solve"), QStringLiteral("compare"),
             QStringLiteral("tour-length"), solutionName })
        if (parser.isSet(name))
            throw usage(translated("--variants не бывает с --%1.").arg(name));
    const VariantSettings settings = variantSettings(parser);
    try {
        // A CommandError leaves with the usage-fault code and a SolverError with refusedRun; the
        // summary line is printed only after the write succeeds.
        VariantFiles::write(settings, {});
    } catch (const CommandError& error) {
        throw Fault { CommandLine::usageFault, QString::fromUtf8(error.what()) };
    } catch (const UZadacha::SolverError& error) {
        throw Fault { CommandLine::refusedRun, commandErrorText(error) };
    }
    printLine(
        stdout, translated("Вариантов: %1, в папке %2.").arg(settings.count).arg(settings.folder));
    return 0;
}

bool wantsSolution(const QCommandLineParser& parser) { return parser.isSet(solutionName); }

// Checks run from the cheapest up: the output extension, then whether the method has a document
// part at all, then the table, then the method's refusal for the actual number of towns, and only
// then the run.
int solveWithSolution(
    const SearchSettings& settings, const QString& tablePath, const QCommandLineParser& parser)
{
    const QString out = parser.value(solutionName);
    const QStringList extensions = WorksheetPrint::extensions();
    // The output name is compared with each extension WorksheetPrint offers, ignoring letter case,
    // so "out.HTML" is accepted.
    const bool knownExtension = std::any_of(extensions.begin(), extensions.end(),
        [&out](const QString& extension) { return out.endsWith(extension, Qt::CaseInsensitive); });
    if (!knownExtension)
        throw usage(translated("--solution ждёт файл .html или .pdf, а не \"%1\".").arg(out));
    if (!SolutionDocuments::partFor(settings.method))
        throw usage(*SolutionDocuments::refusal(settings.method, 0));
    UZadacha::TownTable table;
    UZadacha::TDynamicMasNN distances;
    try {
        table = TableFiles::loadTableFile(tablePath);
        RunSession::checkTownCount(table.townCount());
        // A CommandError from loading and a SolverError from the count check or the matrix both
        // become input faults; only the SolverError text names the table file.
        distances = UZadacha::ReadDistanceMatrix(TownTableGrid(table));
    } catch (const CommandError& error) {
        throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
    } catch (const UZadacha::SolverError& error) {
        throw Fault { CommandLine::inputFault, TableFiles::tableFaultText(tablePath, error) };
    }
    // Asked again now that the town count is known, so a table too large for the method's document
    // is refused before the run starts.
    if (const std::optional<QString> refusal
        = SolutionDocuments::refusal(settings.method, table.townCount()))
        throw usage(*refusal);
    QStringList townNames;
    for (const std::string& name : table.townNames)
        townNames << QString::fromStdString(name);
    // Optional only because the record is assigned inside the try below.
    std::optional<SolutionRecord> record;
    try {
        EstimateOnStderr estimate;
        record = SolutionRun::run(settings, distances, townNames, estimate);
        // The report is printed before the document is saved, so it appears even when saving
        // fails. A CommandError from saving becomes an input fault, not the usage fault used for
        // variants.
        for (const QString& line : record->reportLines)
            printLine(stdout, line);
        WorksheetPrint::save(out, SolutionDocuments::make(*record));
    } catch (const UZadacha::SolverError& error) {
        throw Fault { CommandLine::refusedRun, commandErrorText(error) };
    } catch (const CommandError& error) {
        throw Fault { CommandLine::inputFault, QString::fromUtf8(error.what()) };
    }
    return 0;
}

} // namespace WorksheetCommands
