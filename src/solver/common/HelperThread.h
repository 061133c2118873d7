#pragma once

// The threads a search may share its work with, beside the calling thread.

#include "SearchThreads.h"

#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

namespace UZadacha {

// How many threads beside the calling one a run may start.
inline int HelperThreadCount() { return SearchThreads() - 1; }

// Starts `work` on a thread of its own, or returns an empty one when the system has no thread
// to give: the search then shares its work among the threads it has. Declare the result after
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
