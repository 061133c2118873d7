#pragma once

// What each subcommand of the command line gets: the arguments parsed once, and the shell's
// ways to print and to be stopped.

#include "CommandFault.h"
#include "CommandLine.h"
#include "MethodFlags.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstdio>
#include <optional>
#include <vector>

namespace CommandLine {

// The command line as the parser read it. Options are named without their dashes: u"seed".
struct Arguments {
    const QCommandLineParser& parser;
    QStringList files;
    // The methods' option flags given, for the subcommands that run methods.
    std::vector<MethodFlags::Given> methodFlags;

    bool isSet(QStringView name) const { return parser.isSet(name.toString()); }
    QString value(QStringView name) const { return parser.value(name.toString()); }
    // The value, or nothing for an option left out.
    std::optional<QString> optional(QStringView name) const
    {
        return isSet(name) ? std::optional<QString>(value(name)) : std::nullopt;
    }
};

// A wrong command line: the message, then where the help is.
inline Fault usage(const QString& message) { return { usageFault, message }; }

// One line in UTF-8, flushed at once so that a reader of a pipe sees it as it comes.
void printLine(std::FILE* stream, const QString& line);

// Ctrl+C sets stopFlag() for the lifetime of this object, instead of ending the program: a
// search stops at its next report point and prints its best so far.
class InterruptStops {
public:
    InterruptStops();
    ~InterruptStops();
    InterruptStops(const InterruptStops&) = delete;
    InterruptStops& operator=(const InterruptStops&) = delete;

    static const std::atomic<bool>& stopFlag();

private:
    void (*m_previous)(int);
};

} // namespace CommandLine
