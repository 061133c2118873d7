#pragma once

// A comparison's runs read back from its CSV: the command line's (a whole batch's, or the merge of
// its shards') or the window's «Все прогоны», so that a batch run elsewhere is summed up and drawn
// as one run here.

#include "Comparison.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ComparisonResultsFile {

struct Results {
    // The tables with their names and sizes alone, the methods at their default options (the
    // file names them only), each one as often as a table's runs take it in turn.
    Comparison::Plan plan;
    std::vector<Comparison::Run> runs;
};

// Throws CommandError naming the file and the line that is not a run of a comparison.
Results read(const QString& path, const QByteArray& bytes);

} // namespace ComparisonResultsFile
