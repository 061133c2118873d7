#pragma once

#include "app/texts/CommandError.h"

#include <exception>
#include <functional>

class QWidget;

// Runs one command; an exception ends the command with a critical box over `parent` and never
// reaches the event loop. `beforeBox` sees the exception first, to point at its cause.
void runGuarded(QWidget* parent, const std::function<void()>& command,
    const std::function<void(const std::exception&)>& beforeBox = {});
