#pragma once

#include <QString>

namespace CommandLine {

// A fault that ends the command with `exitCode` and the message on stderr.
struct Fault {
    int exitCode;
    QString message;
};

} // namespace CommandLine
