#pragma once

// How the exhaustive search's threads share its progress reports.

#include "ExhaustiveWalk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace UZadacha::exhaustive {

// The tours all threads have measured and what the calling thread has reported of them. The
// helpers run at most maxLead tours ahead of the last report and otherwise asks for one and
// waits, so the gauge follows the work (and a stop request is heard) even when the calling
// thread gets little time. Only that wait takes the lock.
class ReportGate {
public:
    static constexpr std::uint64_t maxLead = 4 * fastToursPerReport;

    // Either thread: `tours` more are measured; gives the total.
    std::uint64_t add(std::uint64_t tours) { return m_toursDone.fetch_add(tours) + tours; }
    std::uint64_t toursDone() const { return m_toursDone.load(); }

    // Calling thread: `total` tours have been reported.
    void reported(std::uint64_t total)
    {
        m_toursReported.store(total);
        if (m_helpersWaiting.load() > 0) {
            // Taking the lock orders this store before the helper's next look at it.
            {
                const std::lock_guard lock(m_mutex);
            }
            m_changed.notify_all();
        }
    }

    // Helper, having brought the total to `total`: false when asked to stop.
    bool waitForReports(std::uint64_t total, std::stop_token stop)
    {
        if (total <= m_toursReported.load() + maxLead)
            return !stop.stop_requested();
        std::unique_lock lock(m_mutex);
        ++m_helpersWaiting;
        m_reportWanted = true;
        m_changed.notify_all();
        m_changed.wait(lock, stop, [&] { return total <= m_toursReported.load() + maxLead; });
        --m_helpersWaiting;
        return !stop.stop_requested();
    }

    // Calling thread, before it starts a helper.
    void helperStarting()
    {
        const std::lock_guard lock(m_mutex);
        ++m_helpersRunning;
    }

    // A helper at its end, or the calling thread for one that could not start.
    void helperFinished()
    {
        {
            const std::lock_guard lock(m_mutex);
            --m_helpersRunning;
        }
        m_changed.notify_all();
    }

    // Calling thread, its own walk over: waits at most `slice` for every helper to finish or
    // for one to want a report; true when all have finished.
    bool waitForHelpers(std::chrono::milliseconds slice)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, slice, [this] { return m_helpersRunning == 0 || m_reportWanted; });
        m_reportWanted = false;
        return m_helpersRunning == 0;
    }

private:
    std::atomic<std::uint64_t> m_toursDone { 0 };
    std::atomic<std::uint64_t> m_toursReported { 0 };
    // Helpers in waitForReports(), changed under the lock.
    std::atomic<int> m_helpersWaiting { 0 };
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_reportWanted = false;
    int m_helpersRunning = 0;
};

} // namespace UZadacha::exhaustive
