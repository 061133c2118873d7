#pragma once

// Published optima of well-known tables, for the gap to the optimum where no exact method ran.

#include <QtGlobal>

#include <optional>
#include <string>

namespace KnownOptima {

// The published optimum of the instance named `tsplibName` (the TSPLIB NAME) with `townCount`
// towns; nothing for a table the program does not know.
std::optional<qint64> knownOptimum(const std::string& tsplibName, int townCount);

} // namespace KnownOptima
