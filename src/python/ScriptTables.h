#pragma once

// The tables a script hands in: a file, a square matrix of whole numbers, or towns by their
// coordinates and a TSPLIB rounding rule. Each becomes the program's own table, checked as the
// window and the command line check theirs.

#include "formats/TableFile.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ScriptTables {

// A TSPLIB or CSV file, read as the command line reads it; throws CommandError.
UZadacha::TownTable fromFile(const QString& path);
// Rows of distances, row = from, column = to, towns named 1 … n; throws CommandError for a
// matrix that is not square, is empty or larger than a table may be, or holds a distance past
// 32 bits.
UZadacha::TownTable fromMatrix(const std::vector<std::vector<std::int64_t>>& rows);
// Towns at (x, y), distances by `rule` ("EUC_2D", "CEIL_2D", "MAN_2D", "MAX_2D", "ATT", "GEO":
// GEO as TSPLIB writes it, x latitude and y longitude in degrees and minutes); throws
// CommandError for an unknown rule, too many towns or a distance past 32 bits.
UZadacha::TownTable fromPoints(
    const std::vector<UZadacha::TownPoint>& points, std::string_view rule);

// The rules fromPoints takes, by their TSPLIB names.
std::vector<std::string_view> ruleNames();

} // namespace ScriptTables
