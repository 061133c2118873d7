#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

// A refusal or failure of a command, already in the words the user reads.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message);
};

// The text shown for an exception that ended a command.
QString commandErrorText(const std::exception& error);

// Runs one command; an exception ends the command with a critical box over `parent` and never
// reaches the event loop. `beforeBox` sees the exception first, to point at its cause.
void runGuarded(QWidget* parent, const std::function<void()>& command,
    const std::function<void(const std::exception&)>& beforeBox = {});
