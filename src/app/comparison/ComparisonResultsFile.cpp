/*
 * Turns the bytes of a comparison's run CSV back into a plan and its runs. read() drops a leading
 * U+FEFF and each line's carriage return, refuses a shard's file by its identity line, and chooses
 * comma or semicolon by comparing the first line with the run header. It then feeds every later
 * non-empty line to a Reader, numbering lines from 1. The Reader splits each line with fieldsOf,
 * checks and converts its eight fields into a Comparison::Run, and place() rebuilds the plan as it
 * goes: a new table whenever name or town count changes, and entries chosen by method and seed
 * order. take() comes after the last readLine; it names the entries distinctly and hands the
 * results over.
 */
#include "ComparisonResultsFile.h"

#include "ComparisonText.h"
#include "KnownOptima.h"
#include "app/methods/SearchMethods.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>

#include <memory>

namespace ComparisonResultsFile {

namespace {

    // RFC 4180: fields in quotes may hold the separator, and a doubled quote stands for one.
    QStringList fieldsOf(const QString& line, QChar separator)
    {
        // Starts with one empty field, so an empty line yields one field and each unquoted
        // separator adds another: "a;b;" gives three fields, the last one empty.
        QStringList fields(1);
        bool quoted = false;
        for (qsizetype k = 0; k < line.size(); ++k) {
            const QChar c = line[k];
            // Inside quotes, a doubled quote adds one quote and skips the second. A lone quote
            // anywhere flips the quoted state and is dropped, so x"y reads as xy.
            if (quoted && c == u'"' && k + 1 < line.size() && line[k + 1] == u'"') {
                fields.last() += c;
                ++k;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == separator && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        return fields;
    }

    // Matches the text against Comparison::statusName of each of the four listed statuses in turn;
    // any other text gives nothing.
    std::optional<Comparison::Status> statusOf(const QString& name)
    {
        for (const Comparison::Status status :
            { Comparison::Status::Done, Comparison::Status::Stopped, Comparison::Status::Skipped,
                Comparison::Status::Refused })
            if (Comparison::statusName(status) == name)
                return status;
        return std::nullopt;
    }

    // A table known by its name and size alone: its towns are points never read.
    Comparison::Table tableNamed(const QString& name, int towns)
    {
        Comparison::Table table;
        table.name = name;
        table.table.name = name.toStdString();
        // The table gets `towns` default-made points only so that townCount() reports the size
        // that place() compares and runFields writes.
        table.distances = UZadacha::TDynamicMasNN(UZadacha::EdgeWeightType::Euc2d,
            std::make_shared<const std::vector<UZadacha::TownPoint>>(
                static_cast<std::size_t>(towns)));
        // Looked up by name and size alone, since the file carries no distances.
        table.knownOptimum = KnownOptima::knownOptimum(table.table.name, towns);
        return table;
    }

    // Reads the runs line by line: a table's runs come together, its methods in the batch's
    // order, a method's seeds counting up from 1.
    class Reader {
    public:
        Reader(const QString& path, QChar separator)
            : m_path(path)
            , m_separator(separator)
        {
        }

        void readLine(const QString& line, int lineNumber)
        {
            const QStringList fields = fieldsOf(line, m_separator);
            const auto fault = [&](const char* what) {
                return CommandError(
                    QCoreApplication::translate(
                        "ComparisonResultsFile", "Файл \"%1\", строка %2: %3")
                        .arg(m_path)
                        .arg(lineNumber)
                        .arg(QCoreApplication::translate("ComparisonResultsFile", what)));
            };
            // All field checks come before place(), so a line that fails one leaves the plan and
            // the runs as they were.
            if (fields.size() != 8)
                throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "нужно 8 полей прогона."));
            bool valid = false;
            const int towns = fields[1].toInt(&valid);
            if (!valid || towns < 1)
                throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "городов — не число."));
            const std::optional<SearchMethod> method
                = SearchMethods::fromCommandLineName(fields[2]);
            if (!method)
                throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "неизвестный метод."));
            Comparison::Run run;
            // An empty seed, length or seconds field leaves that part of the run unset, matching
            // runFields, which writes an unset value as an empty field.
            if (!fields[3].isEmpty()) {
                run.seed = fields[3].toULongLong(&valid);
                if (!valid)
                    throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "семя — не число."));
            }
            if (!fields[4].isEmpty()) {
                run.length = fields[4].toLongLong(&valid);
                if (!valid)
                    throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "длина — не число."));
            }
            if (!fields[5].isEmpty()) {
                // Takes a decimal comma as well as a point, since the window's run file writes
                // seconds in the language's locale: "0,125000" reads as 0.125.
                run.seconds = QString(fields[5]).replace(u',', u'.').toDouble(&valid);
                if (!valid)
                    throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "секунды — не число."));
            }
            const std::optional<Comparison::Status> status = statusOf(fields[6]);
            if (!status)
                throw fault(
                    QT_TRANSLATE_NOOP("ComparisonResultsFile", "неизвестный итог прогона."));
            run.status = *status;
            // Town numbers are split on spaces, and runs of spaces are skipped; an empty field
            // gives an empty tour.
            for (const QString& town : fields[7].split(u' ', Qt::SkipEmptyParts)) {
                run.tour.push_back(town.toInt(&valid));
                if (!valid)
                    throw fault(QT_TRANSLATE_NOOP("ComparisonResultsFile", "маршрут — не числа."));
            }
            // place() comes before the move because it sets run.table and run.entry on the run
            // being stored.
            place(run, fields[0], towns, *method);
            m_results.runs.push_back(std::move(run));
        }

        Results take()
        {
            // Called once after the last line, so nameDistinctly sees every entry the file
            // produced.
            Comparison::nameDistinctly(m_results.plan.entries);
            return std::move(m_results);
        }

    private:
        void place(Comparison::Run& run, const QString& table, int towns, SearchMethod method)
        {
            std::vector<Comparison::Table>& tables = m_results.plan.tables;
            // A new table starts when the name or the size differs from the last one: rows
            // "a,10,…" then "a,20,…" make two tables. m_entry goes back to -1, so methods count
            // again from the first entry.
            if (tables.empty() || tables.back().name != table
                || tables.back().distances.townCount() != towns) {
                tables.push_back(tableNamed(table, towns));
                m_entry = -1;
            }
            // The same method again with a seed past its last one is its next repeat.
            const bool sameEntry
                = m_entry >= 0 && method == m_method && run.seed && m_seed && *run.seed > *m_seed;
            if (!sameEntry)
                ++m_entry;
            m_method = method;
            m_seed = run.seed;
            std::vector<Comparison::Entry>& entries = m_results.plan.entries;
            // While the first table adds entries, each new position gets its method at default
            // options. On later tables, the method at a known position must equal the first
            // table's, otherwise the whole file is refused.
            if (m_entry >= static_cast<int>(entries.size()))
                entries.push_back(Comparison::entryFor({ method, {}, std::nullopt }));
            else if (entries[static_cast<std::size_t>(m_entry)].settings.method != method)
                throw CommandError(QCoreApplication::translate("ComparisonResultsFile",
                    "Файл \"%1\": на таблице \"%2\" методы не в том порядке, что на первой.")
                                       .arg(m_path, table));
            run.table = static_cast<int>(tables.size()) - 1;
            run.entry = m_entry;
            // repeats becomes the largest seed seen, since each method's seeds count up from 1.
            if (run.seed)
                m_results.plan.repeats = std::max(m_results.plan.repeats, int(*run.seed));
        }

        QString m_path;
        QChar m_separator;
        Results m_results;
        int m_entry = -1;
        SearchMethod m_method {};
        std::optional<std::uint64_t> m_seed;
    };

} // namespace

Results read(const QString& path, const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const QString header = lines.value(0);
    if (header.startsWith(QStringLiteral("# kommivoyazher --compare:")))
        throw CommandError(QCoreApplication::translate("ComparisonResultsFile",
            "Файл \"%1\" — одна доля сравнения; сначала соедините все доли: "
            "kommivoyazher --merge ФАЙЛЫ.")
                               .arg(path));
    const QString commaHeader = ComparisonText::runCsvHeader();
    const QChar separator = header == commaHeader ? u',' : u';';
    if (header != QString(commaHeader).replace(u',', separator))
        throw CommandError(QCoreApplication::translate(
            "ComparisonResultsFile", "Файл \"%1\" — не прогоны сравнения: первая строка не «%2».")
                               .arg(path, commaHeader));
    Reader reader(path, separator);
    for (qsizetype k = 1; k < lines.size(); ++k)
        if (!lines[k].isEmpty())
            reader.readLine(lines[k], static_cast<int>(k + 1));
    return reader.take();
}

} // namespace ComparisonResultsFile
