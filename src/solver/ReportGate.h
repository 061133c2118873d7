#pragma once

// How the exhaustive search's two threads share its progress reports.

#include "ExhaustiveWalk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace UZadacha::exhaustive {

// The tours both threads have measured and what the calling thread has reported of them. The
// helper runs at most maxLead tours ahead of the last report and otherwise asks for one and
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
        if (m_helperWaiting.load()) {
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
        m_helperWaiting.store(true);
        m_reportWanted = true;
        m_changed.notify_all();
        m_changed.wait(lock, stop, [&] { return total <= m_toursReported.load() + maxLead; });
        m_helperWaiting.store(false);
        return !stop.stop_requested();
    }

    void helperFinished()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_helperFinished = true;
        }
        m_changed.notify_all();
    }

    // Calling thread, its own walk over: waits at most `slice` for the helper to finish or
    // to want a report; true when it has finished.
    bool waitForHelper(std::chrono::milliseconds slice)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, slice, [this] { return m_helperFinished || m_reportWanted; });
        m_reportWanted = false;
        return m_helperFinished;
    }

private:
    std::atomic<std::uint64_t> m_toursDone { 0 };
    std::atomic<std::uint64_t> m_toursReported { 0 };
    std::atomic<bool> m_helperWaiting { false };
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_reportWanted = false;
    bool m_helperFinished = false;
};

} // namespace UZadacha::exhaustive
