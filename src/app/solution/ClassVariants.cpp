/*
 * Draws the numbered variants of a class exercise and writes their parts. draw() checks the
 * settings, then draws random distance tables from the seed, keeping each only when
 * optimalTourCount() finds exactly the expected number of optimal tours and it differs from the
 * variants already kept. optimalTourCount() runs a dynamic program over subsets of towns, counting
 * shortest tours up to a cap. The rest names each variant's three files from a zero-padded number,
 * finds which of them already exist, and builds a variant's TSPLIB text and its printable task
 * sheet.
 */
#include "ClassVariants.h"

#include "app/texts/CommandError.h"
#include "core/TableCells.h"
#include "formats/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace ClassVariants {

namespace {

    using UZadacha::TDynamicMasNN;
    using UZadacha::TourLengthValue;

    QString translated(const char* text)
    {
        return QCoreApplication::translate("ClassVariants", text);
    }

    // Draws of the same seed must give the same tables with every standard library, so the
    // value is taken from the engine's own output, whose sequence the standard fixes.
    std::int32_t drawDistance(UZadacha::RandomEngine& random, int shortest, int longest)
    {
        // The span is computed in 64 bits so longest − shortest + 1 cannot overflow int; shortest
        // 1 and longest 9 give span 9 and values 1 to 9.
        const auto span = static_cast<std::uint64_t>(longest - shortest) + 1;
        return shortest + static_cast<std::int32_t>(random() % span);
    }

    TDynamicMasNN drawTable(UZadacha::RandomEngine& random, const VariantSettings& settings)
    {
        // Cells are drawn in row order; a symmetric table draws only the cells above the diagonal
        // and mirrors each, so a pair of towns costs one draw. The diagonal keeps whatever the
        // table was constructed with.
        TDynamicMasNN table(settings.towns);
        for (int from = 0; from < settings.towns; ++from)
            for (int to = settings.symmetric ? from + 1 : 0; to < settings.towns; ++to) {
                if (from == to)
                    continue;
                table.at(from, to) = drawDistance(random, settings.shortest, settings.longest);
                if (settings.symmetric)
                    table.at(to, from) = table.at(from, to);
            }
        return table;
    }

    // Draws until a table fits; past this many draws for one variant the range is too narrow.
    constexpr int drawsPerVariant = 2000;

} // namespace

void check(const VariantSettings& settings)
{
    // Each rule throws a translated CommandError naming the bad value, and the first rule broken
    // is the one reported.
    if (settings.count < 1 || settings.count > mostVariants)
        throw CommandError(translated("Вариантов может быть от 1 до %1, а не %2.")
                               .arg(mostVariants)
                               .arg(settings.count));
    if (settings.towns < fewestTowns || settings.towns > mostTowns)
        throw CommandError(translated("Городов в варианте может быть от %1 до %2, а не %3.")
                               .arg(fewestTowns)
                               .arg(mostTowns)
                               .arg(settings.towns));
    // shortest must be strictly below longest, so every pair of towns has at least two possible
    // distances.
    if (settings.shortest < 0 || settings.longest > longestDistance
        || settings.shortest >= settings.longest)
        throw CommandError(
            translated("Расстояния берутся от FROM до TO, 0 ≤ FROM < TO ≤ %1, а не %2-%3.")
                .arg(longestDistance)
                .arg(settings.shortest)
                .arg(settings.longest));
    // The answer method may itself refuse this number of towns; its reason is passed on unchanged.
    if (const std::optional<QString> refusal
        = SolutionDocuments::refusal(settings.answer, settings.towns))
        throw CommandError(*refusal);
}

std::uint64_t optimalTourCount(const TDynamicMasNN& distances, std::uint64_t enough)
{
    const int towns = distances.townCount();
    // With no towns or one town there is exactly one tour, so the table needs no search.
    if (towns < 2)
        return 1;
    // Paths from town 0 over a set of the other towns, ending at one of them.
    const int others = towns - 1;
    // Bit i of a set stands for town i + 1; town 0 is the fixed start. Ten towns give 512 sets and
    // 4608 entries.
    const std::size_t sets = std::size_t(1) << others;
    constexpr TourLengthValue none = std::numeric_limits<TourLengthValue>::max();
    struct Entry {
        TourLengthValue length = none;
        std::uint64_t paths = 0;
    };
    std::vector<Entry> entries(sets * static_cast<std::size_t>(others));
    const auto at = [&](std::size_t set, int last) -> Entry& {
        return entries[set * static_cast<std::size_t>(others) + static_cast<std::size_t>(last)];
    };
    // offer() keeps the shortest length reaching an entry and how many paths reach it, capping the
    // count at `enough` so it cannot overflow.
    const auto offer = [enough](Entry& entry, TourLengthValue length, std::uint64_t paths) {
        if (length < entry.length)
            entry = { length, paths };
        else if (length == entry.length)
            entry.paths = std::min(enough, entry.paths + paths);
    };
    // Seeds each single-town set with the direct edge from town 0.
    for (int last = 0; last < others; ++last)
        at(std::size_t(1) << last, last) = { distances.at(0, last + 1), 1 };
    // Sets are visited in increasing numeric order; a set extended by a new town is numerically
    // larger, so each entry is final before it is extended.
    for (std::size_t set = 1; set < sets; ++set)
        for (int last = 0; last < others; ++last) {
            const Entry here = at(set, last);
            // Entries whose last town is not in the set are never reached and are skipped.
            if (here.length == none)
                continue;
            for (int next = 0; next < others; ++next)
                if (!(set & (std::size_t(1) << next)))
                    offer(at(set | (std::size_t(1) << next), next),
                        here.length + distances.at(last + 1, next + 1), here.paths);
        }
    // Each full path is closed back to town 0. If no path is reached, tours keeps 0 paths. Three
    // towns on a symmetric table give the tours 0‑1‑2‑0 and 0‑2‑1‑0 of equal length, counted 2.
    Entry tours;
    for (int last = 0; last < others; ++last) {
        const Entry& whole = at(sets - 1, last);
        if (whole.length != none)
            offer(tours, whole.length + distances.at(last + 1, 0), whole.paths);
    }
    return tours.paths;
}

std::vector<TDynamicMasNN> draw(const VariantSettings& settings)
{
    check(settings);
    UZadacha::RandomEngine random(settings.seed);
    // Three towns or more: a tour and its reverse differ, and on a symmetric table tie.
    const std::uint64_t wanted = settings.symmetric ? 2 : 1;
    std::vector<TDynamicMasNN> tables;
    while (static_cast<int>(tables.size()) < settings.count) {
        bool found = false;
        // The engine keeps running across variants, so draws rejected for one variant change the
        // tables drawn for the next.
        for (int attempt = 0; attempt < drawsPerVariant && !found; ++attempt) {
            TDynamicMasNN table = drawTable(random, settings);
            // The cap is wanted + 1, so a table with more ties stops counting there and is
            // rejected like one with fewer.
            if (optimalTourCount(table, wanted + 1) != wanted)
                continue;
            // A table with the same distances as an earlier variant is rejected, so every variant
            // differs.
            if (std::any_of(tables.begin(), tables.end(),
                    [&](const TDynamicMasNN& drawn) { return drawn.sameDistancesAs(table); }))
                continue;
            tables.push_back(std::move(table));
            found = true;
        }
        // The message names the 1-based number of the variant that could not be drawn.
        if (!found)
            throw CommandError(
                translated("Не удалось составить вариант %1 с одним оптимальным маршрутом, "
                           "не похожий на другие: расширьте диапазон расстояний.")
                    .arg(tables.size() + 1));
    }
    return tables;
}

QString numberText(int variant, int count)
{
    // The number is padded with zeros to the width of the count: with 12 variants, variant 3
    // becomes «03»; with 9 it is «3».
    return QStringLiteral("%1").arg(
        variant, static_cast<int>(QString::number(count).size()), 10, QLatin1Char('0'));
}

QStringList fileNames(int variant, const VariantSettings& settings)
{
    const QString number = numberText(variant, settings.count);
    const QString extension = settings.pdf ? QStringLiteral(".pdf") : QStringLiteral(".html");
    // Each variant has three files, the TSPLIB table, the task and the solution, the last two as
    // PDF or HTML.
    return { QStringLiteral("variant-%1.tsp").arg(number),
        QStringLiteral("variant-%1").arg(number) + extension,
        QStringLiteral("solution-%1").arg(number) + extension };
}

QStringList existingFiles(const VariantSettings& settings)
{
    QStringList existing;
    const QDir folder(settings.folder);
    // Only bare file names are listed, in variant order, for the caller to report.
    for (int variant = 1; variant <= settings.count; ++variant)
        for (const QString& name : fileNames(variant, settings))
            if (QFileInfo::exists(folder.filePath(name)))
                existing << name;
    return existing;
}

QStringList townNames(int townCount)
{
    QStringList names;
    for (int town = 1; town <= townCount; ++town)
        names << QString::number(town);
    return names;
}

std::string tsplib(const TDynamicMasNN& distances, int variant, int count)
{
    UZadacha::TownTable table;
    // The same name is used for the table and passed to the writer.
    const std::string name = "variant-" + numberText(variant, count).toStdString();
    table.name = name;
    for (const QString& town : townNames(distances.townCount()))
        table.townNames.push_back(town.toStdString());
    table.cells = UZadacha::TableCells::fromMatrix(distances);
    return UZadacha::WriteTsplib(table, name);
}

SolutionDocument taskSheet(
    const TDynamicMasNN& distances, int variant, const VariantSettings& settings)
{
    SolutionDocument sheet;
    // The title also heads the sheet's body.
    sheet.title = translated("Вариант %1").arg(numberText(variant, settings.count));
    sheet.body = SolutionDocuments::heading(1, sheet.title);
    sheet.body += SolutionDocuments::paragraph(
        translated("Фамилия, имя: ________________________________   Группа: __________"));
    sheet.body += SolutionDocuments::paragraph(
        translated("Коммивояжёр выезжает из города 1, должен побывать в каждом из %1 городов "
                   "ровно один раз и вернуться в город 1. Расстояние из города i в город j "
                   "стоит в строке i и столбце j таблицы. Найдите кратчайший маршрут и его "
                   "длину. Метод решения: %2.")
            .arg(distances.townCount())
            .arg(SearchMethods::menuText(settings.answer)));
    // Rows and columns are labelled from 1, as the task text counts towns, and the diagonal shows
    // SolutionDocuments' text for noLength rather than a stored value.
    SolutionDocuments::Grid grid;
    for (int from = 0; from < distances.townCount(); ++from) {
        grid.rowLabels << QString::number(from + 1);
        grid.columnLabels << QString::number(from + 1);
        for (int to = 0; to < distances.townCount(); ++to)
            grid.cells << (from == to ? SolutionDocuments::lengthText(UZadacha::noLength)
                                      : QString::number(distances.at(from, to)));
    }
    sheet.body += SolutionDocuments::gridTable(grid);
    sheet.body += SolutionDocuments::paragraph(translated("Ответ: маршрут ______________________"
                                                          "__________, длина ________."));
    return sheet;
}

} // namespace ClassVariants
