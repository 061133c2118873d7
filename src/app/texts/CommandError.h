#pragma once

// Errors of the program's commands in the words the user reads, for the window and the shell.

#include <QString>

#include <stdexcept>

// A refusal or failure of a command, already in the words the user reads.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message);
};

// The text shown for an exception that ended a command.
QString commandErrorText(const std::exception& error);
