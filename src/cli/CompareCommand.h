#pragma once

// `kommivoyazher --compare METHODS …`: a comparison of methods with no display, its runs as CSV
// on stdout and the results table on stderr.

#include "MethodFlags.h"
#include "solver/UZadacha.h"

#include <QCommandLineOption>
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
    // `--shard K/N`: only that shard's runs, after a line that says which comparison it is.
    std::optional<QString> shard;
    QStringList files;
    // The methods' option flags, for the entries whose methods take them; each flag must be
    // taken by one of the entries.
    std::vector<MethodFlags::Given> methodFlags;
};

// Runs the batch; throws CommandLine::Fault. A set `stop` (Ctrl+C) ends it with the runs done.
int run(const Request& request, const std::atomic<bool>& stop);

// `--shard K/N` and `--merge`, for the command line's parser.
std::vector<QCommandLineOption> shardOptions();
// The value of `--shard`, when given.
std::optional<QString> shardValue(const QCommandLineParser& parser);
// `--merge FILE…`: the whole batch's CSV from its shards' files on stdout, or nothing and exit 2
// with the fault. Nothing when the command line does not ask for a merge; throws
// CommandLine::Fault for `--merge` or `--shard` where they do not belong.
std::optional<int> mergeIfAsked(const QCommandLineParser& parser, const QStringList& files);

} // namespace CompareCommand
