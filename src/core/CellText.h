#pragma once

// Reading the table from its cell texts.

#include "DistanceMatrix.h"
#include "SearchInterfaces.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace UZadacha {

// Text of one distance cell: surrounding blanks are ignored, then an optional sign and decimal
// digits within the 32-bit range. Empty or blank text gives nothing; anything else throws
// InvalidCellError naming the text.
std::optional<std::int32_t> ParseCellText(std::string_view text);

// The integer whose plain decimal form the text is: an optional '-' and digits, no leading zero,
// no '+', no blanks, no "-0", within the 32-bit range; nothing for any other text.
std::optional<std::int32_t> CanonicalCellValue(std::string_view text);

// The whole table; empty cells read as 0, with one call of grid.emptyCellsReplaced(). The first
// bad cell, row by row, throws InvalidCellError with its place. A grid that offers its
// TableCells is read from them directly.
TDynamicMasNN ReadDistanceMatrix(const DistanceGrid& grid);

} // namespace UZadacha
