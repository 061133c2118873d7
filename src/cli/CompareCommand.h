#pragma once

// `kommivoyazher --compare METHODS …`: a comparison of methods with no display, its runs as CSV
// on stdout and the results table on stderr.

#include "MethodFlags.h"
#include "UZadacha.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace CompareCommand {

// The command line's values as given; nothing for an option left out.
struct Request {
    QString methods;
    std::optional<QString> random;
    bool symmetric = false;
    std::optional<QString> repeats;
    std::optional<QString> timeLimit;
    std::optional<QString> seed;
    std::optional<QString> keepTables;
    QStringList files;
    // The methods' option flags, for the entries whose methods take them; each flag must be
    // taken by one of the entries.
    std::vector<MethodFlags::Given> methodFlags;
};

// Runs the batch; throws CommandLine::Fault. A set `stop` (Ctrl+C) ends it with the runs done.
int run(const Request& request, const std::atomic<bool>& stop);

} // namespace CompareCommand
