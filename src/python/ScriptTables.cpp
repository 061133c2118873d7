/*
 * Turns the tables a script hands in into the program's own TownTable. A file goes straight to the
 * command line's loader. A matrix is checked for rows, size, squareness and 32-bit cells, then
 * copied cell by cell, with its towns named by number. Points are written out as TSPLIB text under
 * the chosen rule and read back by the TSPLIB reader. The `rules` array feeds both fromPoints'
 * check and ruleNames, so the accepted rules and the ones the error lists always agree.
 */
#include "ScriptTables.h"

#include "app/files/TableFiles.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <limits>

namespace ScriptTables {

namespace {

    // The six rules fromPoints accepts; ruleNames gives their names in this order.
    constexpr std::array rules { UZadacha::EdgeWeightType::Euc2d, UZadacha::EdgeWeightType::Ceil2d,
        UZadacha::EdgeWeightType::Man2d, UZadacha::EdgeWeightType::Max2d,
        UZadacha::EdgeWeightType::Att, UZadacha::EdgeWeightType::Geo };

    QString text(const char* source) { return QCoreApplication::translate("ScriptTables", source); }

    // The towns as a TSPLIB file gives them, read by the file's own reader: a script's points
    // and a file of the same points make the same table.
    std::string tsplibText(const std::vector<UZadacha::TownPoint>& points, std::string_view rule)
    {
        // DIMENSION is the point count, and the towns are numbered 1 … n in the order given.
        std::string file = "TYPE : TSP\nDIMENSION : " + std::to_string(points.size())
            + "\nEDGE_WEIGHT_TYPE : " + std::string(rule) + "\nNODE_COORD_SECTION\n";
        std::array<char, 96> line {};
        for (std::size_t town = 0; town < points.size(); ++town) {
            // `%.17g` prints enough digits for a double to read back unchanged; 0.1, for instance,
            // is written as 0.10000000000000001.
            std::snprintf(line.data(), line.size(), "%zu %.17g %.17g\n", town + 1, points[town].x,
                points[town].y);
            file += line.data();
        }
        return file + "EOF\n";
    }

} // namespace

UZadacha::TownTable fromFile(const QString& path) { return TableFiles::loadTableFile(path); }

UZadacha::TownTable fromMatrix(const std::vector<std::vector<std::int64_t>>& rows)
{
    const std::size_t townCount = rows.size();
    // Emptiness is tested first, so an empty list never reaches the row-length check.
    if (townCount == 0)
        throw CommandError(text("Таблица пуста: в ней нет ни одной строки."));
    if (townCount > static_cast<std::size_t>(UZadacha::maxTableTowns))
        throw CommandError(text("Городов в таблице: %1, а можно не больше %2.")
                               .arg(townCount)
                               .arg(UZadacha::maxTableTowns));
    UZadacha::TDynamicMasNN distances(static_cast<int>(townCount));
    for (std::size_t from = 0; from < townCount; ++from) {
        // Each row's length is checked before its cells are read. The text's placeholders are
        // filled by number: %1 is the row, %2 its length and %3 the row count.
        if (rows[from].size() != townCount)
            throw CommandError(
                text("Таблица не квадратная: строк в ней %3, а чисел в строке %1: %2.")
                    .arg(from + 1)
                    .arg(rows[from].size())
                    .arg(townCount));
        for (std::size_t to = 0; to < townCount; ++to) {
            const std::int64_t value = rows[from][to];
            // The value must fit in int32 before the narrowing cast. For example, 2147483648
            // (2^31) is rejected, while 2147483647 is kept.
            if (value < std::numeric_limits<std::int32_t>::min()
                || value > std::numeric_limits<std::int32_t>::max())
                throw CommandError(text("Строка %1, столбец %2: расстояние %3 не умещается в "
                                        "32 бита.")
                                       .arg(from + 1)
                                       .arg(to + 1)
                                       .arg(value));
            distances.at(static_cast<int>(from), static_cast<int>(to))
                = static_cast<std::int32_t>(value);
        }
    }
    UZadacha::TownTable table;
    table.cells = UZadacha::TableCells::fromMatrix(distances);
    table.townNames.reserve(townCount);
    // Town names are the decimal strings "1", "2", … in row order.
    for (std::size_t town = 1; town <= townCount; ++town)
        table.townNames.push_back(std::to_string(town));
    return table;
}

UZadacha::TownTable fromPoints(
    const std::vector<UZadacha::TownPoint>& points, std::string_view rule)
{
    bool known = false;
    // A rule is known only when it equals a rule's TSPLIB name exactly, case included.
    for (const UZadacha::EdgeWeightType each : rules)
        known = known || UZadacha::EdgeWeightTypeName(each) == rule;
    if (!known) {
        QStringList names;
        for (const std::string_view name : ruleNames())
            names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        throw CommandError(
            text("Неизвестное правило расстояний \"%1\"; можно: %2.")
                .arg(QString::fromUtf8(rule.data(), static_cast<qsizetype>(rule.size())),
                    names.join(QStringLiteral(", "))));
    }
    // The rule is checked before emptiness, so an unknown rule is reported even for an empty list.
    if (points.empty())
        throw CommandError(text("Таблица пуста: в ней нет ни одного города."));
    if (points.size() > static_cast<std::size_t>(UZadacha::maxCoordinateTowns))
        throw CommandError(text("Городов в таблице: %1, а можно не больше %2.")
                               .arg(points.size())
                               .arg(UZadacha::maxCoordinateTowns));
    // NaN and infinities are rejected here, before they would be printed into the TSPLIB text.
    for (const UZadacha::TownPoint& point : points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            throw CommandError(text("Координаты города должны быть конечными числами."));
    const std::string file = tsplibText(points, rule);
    try {
        return UZadacha::ReadTsplib(file);
    } catch (const UZadacha::TableFileError& error) {
        throw CommandError(TableFiles::tableFileProblemText(error));
    }
}

std::vector<std::string_view> ruleNames()
{
    std::vector<std::string_view> names;
    for (const UZadacha::EdgeWeightType each : rules)
        names.push_back(UZadacha::EdgeWeightTypeName(each));
    return names;
}

} // namespace ScriptTables
