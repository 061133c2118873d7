#include "KnownOptima.h"

namespace KnownOptima {

// The program knows no published optimum yet: every gap is to an exact result or to the best
// found. An index of the published instances answers here.
std::optional<qint64> knownOptimum(const std::string& tsplibName, int townCount)
{
    static_cast<void>(tsplibName);
    static_cast<void>(townCount);
    return std::nullopt;
}

} // namespace KnownOptima
