#pragma once

// `kommivoyazher --solve METHOD FILE` and `--tour-length TOURFILE FILE`: one table from a file.

#include "CommandArguments.h"

namespace SolveCommand {

// Each runs its subcommand and returns the exit code; throws CommandLine::Fault.
int solve(const CommandLine::Arguments& arguments);
int tourLength(const CommandLine::Arguments& arguments);

} // namespace SolveCommand
