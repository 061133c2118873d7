/*
 * Splits a comparison's runs among shards and joins the shards' CSV files back together.
 * shardOfRun deals each block of N consecutive run numbers one to each shard, rotated by a
 * SplitMix64 step of the block number, so the outcome depends only on the run number and the shard
 * count. runsOfShard, Plan::takesRun and merge all rely on that same dealing. comparisonHash feeds
 * SHA-256 with the repeats, the time limit, each entry's method, options and seed, and each
 * table's coordinates or distance digest, so shards built from one plan print the same identity.
 * merge checks every file through partOf, then rebuilds the batch's order by walking run numbers
 * through shardOfRun.
 */
#include "ComparisonShards.h"

#include "ComparisonText.h"
#include "app/methods/MethodOptions.h"
#include "app/methods/SearchMethods.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <map>

namespace ComparisonShards {

namespace {

    // SplitMix64's step: a block's turn, the same on every machine and compiler.
    std::uint64_t mixed(std::uint64_t value)
    {
        value += 0x9e3779b97f4a7c15ULL;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
        // Only unsigned 64-bit arithmetic, whose wrap-around is defined, so one input always gives
        // one output.
        return value ^ (value >> 31);
    }

    void addText(QCryptographicHash& hash, const QString& text)
    {
        hash.addData(text.toUtf8());
        // A newline after each text keeps neighbours apart, so "ab","c" and "a","bc" feed
        // different bytes.
        hash.addData(QByteArrayView("\n"));
    }

    QString optionText(const OptionValue& value)
    {
        if (const int* whole = std::get_if<int>(&value))
            return QString::number(*whole);
        if (const double* real = std::get_if<double>(&value))
            return QString::number(*real, 'g', 17);
        // Neither int nor double, so the variant holds an optional seed; no seed hashes as
        // "clock".
        const auto& seed = std::get<std::optional<std::uint64_t>>(value);
        return seed ? QString::number(*seed) : QStringLiteral("clock");
    }

    void addEntry(QCryptographicHash& hash, const Comparison::Entry& entry)
    {
        const MethodDescriptor& method = SearchMethods::descriptor(entry.settings.method);
        addText(hash, QString::fromLatin1(method.commandLineName));
        // Every option of the method is hashed, with its default when the entry does not set it,
        // so an option left out and an option given its default value hash alike.
        for (const OptionField& field : method.options) {
            const OptionValue* value = entry.settings.options.find(field.key);
            addText(hash,
                QString::fromLatin1(field.key) + u'='
                    + optionText(value ? *value : MethodOptions::defaultValue(field)));
        }
        addText(hash,
            entry.settings.seed ? QString::number(*entry.settings.seed) : QStringLiteral("-"));
        // The entry's seed, or "-" without one, and untilTimeLimit as a number close the entry's
        // part.
        addText(hash, QString::number(int(entry.settings.untilTimeLimit)));
    }

    // A table of coordinates by its towns and rule (its n² distances could take hours to
    // read), any other by its distances.
    void addTable(QCryptographicHash& hash, const Comparison::Table& table)
    {
        const int towns = table.distances.townCount();
        addText(hash, table.name + u' ' + QString::number(towns));
        if (table.distances.isComputed()) {
            addText(hash, QString::number(static_cast<int>(table.table.weightType)));
            for (const UZadacha::TownPoint& point : table.table.coordinates)
                addText(hash,
                    QString::number(point.x, 'g', 17) + u' ' + QString::number(point.y, 'g', 17));
            return;
        }
        // FNV-1a over whole distances, then the table's digest into the hash: SHA-256 over
        // every byte of a study's thousands of tables took seconds in each shard.
        std::uint64_t digest = 0xcbf29ce484222325ULL;
        // Distances are walked row by row, each converted to an unsigned 32-bit value before it is
        // mixed in, so swapping two towns changes the digest.
        for (int from = 0; from < towns; ++from)
            for (int to = 0; to < towns; ++to)
                digest = (digest ^ static_cast<std::uint32_t>(table.distances.at(from, to)))
                    * 0x100000001b3ULL;
        // The digest goes in as hexadecimal text, like every other value hashed here.
        addText(hash, QString::number(digest, 16));
    }

    const QRegularExpression& identityPattern()
    {
        // Static, so it is compiled once. The captures are the 16-digit hash, the shard index, the
        // shard count and the whole batch's run total.
        static const QRegularExpression pattern(QStringLiteral(
            "^# kommivoyazher --compare: comparison ([0-9a-f]{16}), shard (\\d+)/(\\d+), "
            "runs (\\d+)$"));
        return pattern;
    }

    // One shard file after its checks: identity fields and the run rows after the header, which
    // merge takes in the order they appear.
    struct ShardPart {
        QString path;
        QString comparison;
        Comparison::Shard shard;
        int runCount = 0;
        QStringList rows;
    };

    QStringList linesOf(const QByteArray& bytes)
    {
        QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        for (QString& line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        // Trailing empty lines are dropped, so a file ending in a line break does not count an
        // extra row.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    ShardPart partOf(const ShardFile& file)
    {
        const QStringList lines = linesOf(file.bytes);
        const QRegularExpressionMatch match = identityPattern().match(lines.value(0));
        const auto notShard = [&file] {
            return CommandError(QCoreApplication::translate("ComparisonShards",
                "Файл \"%1\" — не CSV доли сравнения: нет первой строки «# kommivoyazher "
                "--compare: comparison …» или за ней строки заголовка.")
                                    .arg(file.path));
        };
        // The identity line must be first and the exact comma header second; any other first two
        // lines fail here.
        if (!match.hasMatch() || lines.value(1) != ComparisonText::runCsvHeader())
            throw notShard();
        ShardPart part;
        part.path = file.path;
        part.comparison = match.captured(1);
        bool valid = false;
        part.runCount = match.captured(4).toInt(&valid);
        const std::optional<Comparison::Shard> shard
            = readShard(match.captured(2) + u'/' + match.captured(3));
        if (!shard || !valid)
            throw notShard();
        part.shard = *shard;
        part.rows = lines.mid(2);
        // The row count must equal what dealing the run total predicts. For example, with 7 runs
        // over 2 shards, runs 0 to 5 give each shard 3, and run 6 goes to one shard by its block's
        // turn, so a shard holds 3 or 4 rows.
        const int expected = runsOfShard(part.shard, part.runCount);
        if (part.rows.size() != expected)
            throw CommandError(QCoreApplication::translate("ComparisonShards",
                "В файле \"%1\" (доля %2) прогонов %3, а должно быть %4: доля не досчитана.")
                                   .arg(file.path, shardText(part.shard))
                                   .arg(part.rows.size())
                                   .arg(expected));
        return part;
    }

} // namespace

std::optional<Comparison::Shard> readShard(const QString& text)
{
    // At most nine digits each, so toInt cannot overflow. "0/3" and "4/3" match the pattern but
    // are refused below. Surrounding spaces are trimmed first.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})/(\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const Comparison::Shard shard { match.captured(1).toInt(), match.captured(2).toInt() };
    if (shard.index < 1 || shard.index > shard.count)
        return std::nullopt;
    return shard;
}

QString shardText(const Comparison::Shard& shard)
{
    return QStringLiteral("%1/%2").arg(shard.index).arg(shard.count);
}

int shardOfRun(int number, int shards)
{
    // A count below 1 is treated as one shard, so every run then goes to shard 1.
    const auto count = static_cast<std::uint64_t>(std::max(shards, 1));
    const auto block = static_cast<std::uint64_t>(number) / count;
    const auto place = static_cast<std::uint64_t>(number) % count;
    // With 3 shards, run 7 is block 2 at place 1, so its shard is (1 + mixed(2)) % 3 + 1. Runs 6,
    // 7 and 8 share the block's turn and so land on three different shards.
    return static_cast<int>((place + mixed(block)) % count) + 1;
}

int runsOfShard(const Comparison::Shard& shard, int runCount)
{
    int runs = 0;
    // Counts by dealing every run number in turn, so the time grows with runCount.
    for (int number = 0; number < runCount; ++number)
        runs += shardOfRun(number, shard.count) == shard.index;
    return runs;
}

QString comparisonHash(const Comparison::Plan& plan)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A fixed first text, then a count before each list, so lists of different lengths cannot feed
    // the same bytes.
    addText(hash, QStringLiteral("kommivoyazher comparison 1"));
    addText(hash, QString::number(plan.repeats));
    addText(hash, QString::number(plan.timeLimitSeconds, 'g', 17));
    addText(hash, QString::number(plan.entries.size()));
    for (const Comparison::Entry& entry : plan.entries)
        addEntry(hash, entry);
    addText(hash, QString::number(plan.tables.size()));
    for (const Comparison::Table& table : plan.tables)
        addTable(hash, table);
    // Only the first 16 hex digits are kept, which is exactly what the identity pattern expects.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString identityLine(const Comparison::Plan& plan)
{
    // The runs figure is the plan's runCount(), which partOf reads as the whole batch's total and
    // deals among shards with runsOfShard.
    return QStringLiteral("# kommivoyazher --compare: comparison %1, shard %2, runs %3")
        .arg(comparisonHash(plan), shardText(plan.shard.value_or(Comparison::Shard {})))
        .arg(plan.runCount());
}

QStringList merge(const std::vector<ShardFile>& files)
{
    std::vector<ShardPart> parts;
    // Each file is parsed and checked in full first, so a malformed file throws before any files
    // are compared.
    for (const ShardFile& file : files)
        parts.push_back(partOf(file));
    // No files give no lines, not even the header.
    if (parts.empty())
        return {};
    const ShardPart& first = parts.front();
    std::map<int, const ShardPart*> byIndex;
    for (const ShardPart& part : parts) {
        // Every part is compared with the first one's hash, shard count and run total.
        if (part.comparison != first.comparison || part.shard.count != first.shard.count
            || part.runCount != first.runCount)
            throw CommandError(QCoreApplication::translate(
                "ComparisonShards", "Файлы \"%1\" и \"%2\" — доли разных сравнений.")
                                   .arg(first.path, part.path));
        // byIndex points into parts, which no longer grows after this point.
        const auto [place, added] = byIndex.emplace(part.shard.index, &part);
        if (!added)
            throw CommandError(QCoreApplication::translate(
                "ComparisonShards", "Доля %1 дана дважды: \"%2\" и \"%3\".")
                                   .arg(shardText(part.shard), place->second->path, part.path));
    }
    // With every index from 1 to N present and each row count already checked by partOf, the walk
    // below never runs out of rows.
    for (int index = 1; index <= first.shard.count; ++index)
        if (!byIndex.contains(index))
            throw CommandError(QCoreApplication::translate("ComparisonShards", "Нет доли %1.")
                                   .arg(shardText({ index, first.shard.count })));
    QStringList lines { ComparisonText::runCsvHeader() };
    // Holds the next unread row of each shard, indexed from 1, hence N + 1 slots.
    std::vector<qsizetype> taken(static_cast<std::size_t>(first.shard.count) + 1, 0);
    for (int number = 0; number < first.runCount; ++number) {
        const int shard = shardOfRun(number, first.shard.count);
        // Each run number takes its shard's next row. If runs 0, 1 and 2 fall on shards 2, 1 and
        // 2, the lines are shard 2's first row, shard 1's first row, then shard 2's second row.
        lines << byIndex[shard]->rows[taken[static_cast<std::size_t>(shard)]++];
    }
    return lines;
}

} // namespace ComparisonShards

bool Comparison::Plan::takesRun(int number) const
{
    // A plan without a shard takes every run; a plan with one takes only the runs dealt to its own
    // index.
    return !shard || ComparisonShards::shardOfRun(number, shard->count) == shard->index;
}
