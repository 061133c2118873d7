#include "KnownOptima.h"

#include "app/files/ExampleTables.h"

namespace KnownOptima {

// The index of the built-in instances answers, for a table of the same size only: a file that
// borrows a published NAME for another table gets no optimum.
std::optional<qint64> knownOptimum(const std::string& tsplibName, int townCount)
{
    const QString name = QString::fromStdString(tsplibName);
    for (const ExampleTables::Example& example : ExampleTables::all())
        if (example.name == name)
            return example.townCount == townCount ? example.optimum : std::nullopt;
    return ExampleTables::knownOptimum(name);
}

} // namespace KnownOptima
