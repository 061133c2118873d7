/*
 * Builds every text a comparison shows or writes: the command line's run CSV, the window's run and
 * summary files, the clipboard's tab-separated table, and the log's lines. runFields fixes the
 * order of a run's eight fields for two writers. runCsvLine uses commas and seconds with a point.
 * runsCsv uses semicolons and the language's decimal sign, and is written through programCsv.
 * rowCells likewise fixes a summary row's cells for rowsCsv, the clipboard and logRowLine, which
 * picks cells by position. Numbers meant for people go through shownNumbers, so they follow the
 * interface language without grouping.
 */
#include "ComparisonText.h"

#include "app/texts/TimeText.h"
#include "app/texts/UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ComparisonText {

namespace {

    // The window's numbers: the language's decimal sign, no grouping.
    QLocale shownNumbers()
    {
        QLocale locale = UiLanguages::numberLocale();
        // A value such as 12345 is written without a thousands separator, as one token.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }

    // RFC 4180: a field holding the separator, a quote or a line break goes in quotes.
    QString csvField(const QString& text, QChar separator)
    {
        // A field without a separator, quote or line break passes as it is. Otherwise its quotes
        // are doubled and the whole field is wrapped: a"b becomes "a""b".
        if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n')
            && !text.contains(u'\r'))
            return text;
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    }

    QString csvLine(const QStringList& fields, QChar separator)
    {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field, separator);
        return quoted.join(separator);
    }

    QByteArray programCsv(const QList<QStringList>& lines)
    {
        // Each line is joined with semicolons and ended with CRLF, after the fixed leading bytes.
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QStringList& line : lines)
            bytes += csvLine(line, u';').toUtf8() + "\r\n";
        return bytes;
    }

    QString routeText(const UZadacha::TDynamicMasN& tour)
    {
        QStringList towns;
        // Towns are joined by single spaces, the form the results reader splits on.
        for (const std::int32_t town : tour)
            towns << QString::number(town);
        return towns.join(u' ');
    }

    QStringList runFields(const Comparison::Plan& plan, const Comparison::Run& run,
        const std::function<QString(double)>& seconds)
    {
        // run.table and run.entry index the plan's tables and entries, so they must be in range.
        const Comparison::Table& table = plan.tables[static_cast<std::size_t>(run.table)];
        const Comparison::Entry& entry = plan.entries[static_cast<std::size_t>(run.entry)];
        // Fields follow runCsvHeader's order. An unset seed, length or seconds gives an empty
        // field, which the results reader leaves unset.
        return {
            table.name,
            QString::number(table.distances.townCount()),
            SearchMethods::commandLineName(entry.settings.method),
            run.seed ? QString::number(*run.seed) : QString(),
            run.length ? QString::number(*run.length) : QString(),
            run.seconds ? seconds(*run.seconds) : QString(),
            Comparison::statusName(run.status),
            routeText(run.tour),
        };
    }

    QString gapText(const Comparison::Row& row)
    {
        // No gap gives an empty cell. Otherwise the gap has two decimals, followed by
        // bestFoundMark when row.gapToBestFound is set.
        if (!row.gapPercent)
            return {};
        QString text = shownNumbers().toString(*row.gapPercent, 'f', 2);
        if (row.gapToBestFound)
            text += bestFoundMark;
        return text;
    }

    QString noteText(const Comparison::Row& row)
    {
        // Only one note is given, checked in this order: skipped, refused with its reason, then
        // stopped runs.
        if (row.notRun == Comparison::Status::Skipped)
            return QCoreApplication::translate(
                "ComparisonText", "пропущен: дольше предела времени");
        if (row.notRun == Comparison::Status::Refused)
            return QCoreApplication::translate("ComparisonText", "не может решить: ") + row.reason;
        if (row.runsStopped)
            return QCoreApplication::translate("ComparisonText", "остановлен по пределу времени");
        return {};
    }

} // namespace

QString runCsvHeader()
{
    // Not translated, because the results reader and the shard merge compare first lines against
    // this exact text.
    return QStringLiteral("table,towns,method,seed,length,seconds,status,route");
}

QString runCsvLine(const Comparison::Plan& plan, const Comparison::Run& run)
{
    // Seconds always get a point and six decimals whatever the language, so every machine's shards
    // write alike.
    return csvLine(
        runFields(plan, run, [](double seconds) { return QString::number(seconds, 'f', 6); }),
        u',');
}

QString secondsText(double seconds)
{
    // Aims at about three significant digits within 3 to 6 decimals. 0.0042 has floor(log10) = -3,
    // so 5 decimals; 12.5 has 1, giving 1, raised to 3. Zero or less uses 3.
    const int decimals
        = seconds > 0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(seconds))), 3, 6) : 3;
    return shownNumbers().toString(seconds, 'f', decimals);
}

QStringList rowHeaders()
{
    return { QCoreApplication::translate("ComparisonText", "Таблица"),
        QCoreApplication::translate("ComparisonText", "Городов"),
        QCoreApplication::translate("ComparisonText", "Метод"),
        QCoreApplication::translate("ComparisonText", "Лучшая"),
        QCoreApplication::translate("ComparisonText", "Средняя"),
        QCoreApplication::translate("ComparisonText", "Откл., %"),
        QCoreApplication::translate("ComparisonText", "Медиана, с"),
        QCoreApplication::translate("ComparisonText", "Худшее, с"),
        QCoreApplication::translate("ComparisonText", "Остановлено"),
        QCoreApplication::translate("ComparisonText", "Примечание") };
}

QStringList rowHeaderTips()
{
    // One tip per header in the same order; the note column has none.
    return { QCoreApplication::translate("ComparisonText", "Имя файла или случайной таблицы"),
        QCoreApplication::translate("ComparisonText", "Городов в таблице"),
        QCoreApplication::translate("ComparisonText", "Метод и его параметры"),
        QCoreApplication::translate("ComparisonText", "Лучшая длина маршрута"),
        QCoreApplication::translate("ComparisonText", "Средняя длина по прогонам"),
        QCoreApplication::translate("ComparisonText", "Отклонение лучшей длины от оптимума, %"),
        QCoreApplication::translate("ComparisonText", "Медиана времени прогона, с"),
        QCoreApplication::translate("ComparisonText", "Худшее время прогона, с"),
        QCoreApplication::translate(
            "ComparisonText", "Прогонов, остановленных по пределу времени, из сделанных"),
        QString() };
}

QStringList rowCells(const Comparison::Plan& plan, const Comparison::Row& row)
{
    // row.table and row.entry index the plan, as a run's indices do.
    const Comparison::Table& table = plan.tables[static_cast<std::size_t>(row.table)];
    const Comparison::Entry& entry = plan.entries[static_cast<std::size_t>(row.entry)];
    const QLocale locale = shownNumbers();
    // Cells follow rowHeaders' order, and logRowLine reads cells 0 to 3, 5, 6 and 9 by position,
    // so reordering here changes the log.
    return {
        table.name,
        QString::number(row.towns),
        entry.name,
        row.best ? QString::number(*row.best) : QString(),
        row.mean ? locale.toString(*row.mean, 'f', 1) : QString(),
        gapText(row),
        row.medianSeconds ? secondsText(*row.medianSeconds) : QString(),
        row.worstSeconds ? secondsText(*row.worstSeconds) : QString(),
        row.runsMade ? QCoreApplication::translate("ComparisonText", "%1 из %2")
                           .arg(row.runsStopped)
                           .arg(row.runsMade)
                     : QString(),
        noteText(row),
    };
}

QByteArray rowsCsv(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows)
{
    QList<QStringList> lines { rowHeaders() };
    for (const Comparison::Row& row : rows)
        lines << rowCells(plan, row);
    return programCsv(lines);
}

QByteArray runsCsv(const Comparison::Plan& plan, const std::vector<Comparison::Run>& runs)
{
    // The header is the command line's one split at its commas, so both run files share column
    // names.
    QList<QStringList> lines { runCsvHeader().split(u',') };
    const QLocale locale = shownNumbers();
    for (const Comparison::Run& run : runs)
        lines << runFields(
            plan, run, [&locale](double seconds) { return locale.toString(seconds, 'f', 6); });
    return programCsv(lines);
}

QString rowsForClipboard(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows)
{
    // Tab-separated cells, lines joined by newlines, with a final line break.
    QStringList lines { rowHeaders().join(u'\t') };
    for (const Comparison::Row& row : rows)
        lines << rowCells(plan, row).join(u'\t');
    return lines.join(u'\n') + u'\n';
}

QString logStartLine(const QTime& time, const Comparison::Plan& plan)
{
    return TimeText::timeOfDay(time)
        + QCoreApplication::translate(
            "ComparisonText", " Сравнение методов: методов %1, таблиц %2, прогонов %3")
              .arg(plan.entries.size())
              .arg(plan.tables.size())
              .arg(plan.runCount());
}

QString logRowLine(const Comparison::Plan& plan, const Comparison::Row& row)
{
    const QStringList cells = rowCells(plan, row);
    // Table, town count and entry name are always included; length, gap, time and note only when
    // the row has them.
    QString line = QStringLiteral("%1 (%2): %3").arg(cells[0], cells[1], cells[2]);
    if (row.best)
        line += QCoreApplication::translate("ComparisonText", ", длина %1").arg(cells[3]);
    if (row.gapPercent)
        line += QCoreApplication::translate("ComparisonText", ", отклонение %1 %").arg(cells[5]);
    if (row.medianSeconds)
        line += QCoreApplication::translate("ComparisonText", ", время %1 с").arg(cells[6]);
    if (!cells[9].isEmpty())
        line += QStringLiteral(", ") + cells[9];
    return line;
}

QStringList logEndLines(const QTime& time, bool complete, qint64 milliseconds)
{
    // A second line of 37 dashes closes the comparison's block in the log.
    return {
        TimeText::timeOfDay(time)
            + (complete ? QCoreApplication::translate("ComparisonText", " Сравнение выполнено за ")
                        : QCoreApplication::translate(
                            "ComparisonText", " Сравнение остановлено через "))
            + TimeText::duration(milliseconds),
        QString(37, u'-'),
    };
}

} // namespace ComparisonText
