#pragma once

// The second thread a search may share its work with.

#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

namespace UZadacha {

// Whether a second thread can pay at all: a machine with one core only shares it.
inline bool HelperThreadHelps() { return std::thread::hardware_concurrency() >= 2; }

// Starts `work` on a second thread, or returns an empty one when the system has no thread to
// give: the search then does all its work on the calling thread. Declare the result after
// everything `work` uses, so on any way out it is asked to stop and joined first.
template <typename Work> std::jthread StartHelperThread(Work&& work)
{
    try {
        return std::jthread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace UZadacha
