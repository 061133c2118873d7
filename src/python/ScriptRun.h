#pragma once

// A run a script asked for: the command line's sequence on the calling thread, with nobody to
// ask before a long run (the script asked for it, so it goes on), stopped by a flag or a time
// limit as «Остановить» stops the window's.

#include "app/methods/SearchMethods.h"
#include "formats/TableFile.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct ScriptRunResult {
    UZadacha::TourLengthValue length = 0;
    // Town numbers from 1, from town 1 on: the report's route, which the classic colony starts
    // where its best ant did, turned to start at town 1.
    std::vector<std::int32_t> tour;
    // Stopped by the flag or the time limit: the best tour found until then.
    bool stopped = false;
    double seconds = 0;
    // The proven lower bound of a method that has one.
    std::optional<UZadacha::TourLengthValue> bound;
    // The six lines of the report, as the log has them.
    QStringList report;
};

namespace ScriptRun {

// The method's field a keyword argument names: its command-line flag with `_` for `-`
// (`moves_per_town`); none when the method has no such field. A field the command line does not
// set is not set from a script either.
const OptionField* fieldOf(SearchMethod method, std::string_view keyword);
// Every keyword the method takes, in its fields' order.
std::vector<QString> keywordsOf(SearchMethod method);

// Runs the method on the table. `path` names the file the table came from, for the texts of
// its bad cells. Throws CommandError with the program's own message for a table it cannot read
// and a run it refuses.
ScriptRunResult run(const UZadacha::TownTable& table, const QString& path,
    const SearchSettings& settings, std::optional<double> secondsLimit,
    const std::atomic<bool>& stopRequested);

// The length of the closed tour of town numbers from 1; throws CommandError for a tour that is
// not every town of the table once.
UZadacha::TourLengthValue tourLength(
    const UZadacha::TownTable& table, const std::vector<std::int64_t>& tour);

} // namespace ScriptRun
