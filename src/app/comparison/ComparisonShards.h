#pragma once

// A comparison spread over several machines: each shard runs its share of the whole batch's runs
// (`--compare … --shard K/N`) and `--merge` joins the shards' CSV files into the whole batch's.
// Every shard makes every table and deals the runs as the others do, so the parts join without
// any talk between them.

#include "Comparison.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ComparisonShards {

// "2/3" into shard 2 of 3; nothing for a text that is not K/N with 1 ≤ K ≤ N.
std::optional<Comparison::Shard> readShard(const QString& text);
QString shardText(const Comparison::Shard& shard);

// The shard, from 1 to `shards`, that makes the batch's run `number` (from 0, in the batch's
// order). Each block of `shards` runs in a row gives one run to every shard, turned by a number
// drawn from the block's own, so one method's runs spread over the shards, as the tables of every
// size do.
int shardOfRun(int number, int shards);
// How many of the batch's `runCount` runs the shard makes.
int runsOfShard(const Comparison::Shard& shard, int runCount);

// Sixteen hex digits of a hash of the methods with their options, the tables' names and
// distances, the repeats and the time limit: two shards of one comparison have the same.
QString comparisonHash(const Comparison::Plan& plan);
// The first line of a shard's CSV, before the header:
// "# kommivoyazher --compare: comparison 0123456789abcdef, shard 2/3, runs 360".
QString identityLine(const Comparison::Plan& plan);

// A shard's CSV file, as read.
struct ShardFile {
    QString path;
    QByteArray bytes;
};
// The whole batch's CSV lines, its header first, from every shard's file; throws CommandError
// naming the file or the missing shard when one is not a shard's CSV, is given twice, belongs to
// another comparison, is missing or was not run to its end.
QStringList merge(const std::vector<ShardFile>& files);

} // namespace ComparisonShards
