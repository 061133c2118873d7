#pragma once

// The teacher's commands: `--solve METHOD FILE --solution OUT` writes the run's solution step by
// step beside its report, and `--variants N … --out DIR` a class set of variants with their
// answer keys.

#include "app/methods/SearchMethods.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <optional>

namespace WorksheetCommands {

QList<QCommandLineOption> options();

// Whether the arguments ask for a PDF, which needs Qt Gui's fonts.
bool writesPdf(int argc, char* argv[]);
// Qt Gui on the offscreen platform, whatever QT_QPA_PLATFORM says: the command shows nothing,
// and so needs no display. Before the application is made.
void chooseOffscreenPlatform();

// `--variants`, and the refusal of this command's flags given without it; nothing when the
// command is another. Throws CommandLine::Fault.
std::optional<int> runVariants(const QCommandLineParser& parser);
// Whether the run asks for its solution, `--solution`.
bool wantsSolution(const QCommandLineParser& parser);
// The run with its solution written out; its report on stdout. Throws CommandLine::Fault.
int solveWithSolution(
    const SearchSettings& settings, const QString& tablePath, const QCommandLineParser& parser);

} // namespace WorksheetCommands
