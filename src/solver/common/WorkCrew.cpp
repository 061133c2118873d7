/*
 * Runs a batch of indexed jobs on helper threads started once, together with the calling thread.
 * run publishes the job and resets the counters under m_mutex, then wakes the helpers. Each helper
 * in serve, and the caller in work, claims the next index under the lock, runs the job unlocked
 * and counts it as finished. run returns only after the last job is counted, so the pointer to the
 * caller's job stays valid while any helper uses it.
 */
#include "WorkCrew.h"

#include <system_error>
#include <utility>

namespace UZadacha {

WorkCrew::WorkCrew(int helpers)
{
    m_threads.reserve(static_cast<std::size_t>(helpers > 0 ? helpers : 0));
    for (int started = 0; started < helpers; ++started) {
        try {
            m_threads.emplace_back([this](std::stop_token stop) { serve(std::move(stop)); });
        } catch (const std::system_error&) {
            // After a failed start no more are tried; threads() counts only the helpers that did
            // start.
            break;
        }
    }
}

WorkCrew::~WorkCrew()
{
    // Stopping every helper before any join lets them all leave their waits together.
    for (std::jthread& thread : m_threads)
        thread.request_stop();
    m_threads.clear();
}

void WorkCrew::run(int count, const std::function<void(int)>& job)
{
    std::unique_lock lock(m_mutex);
    m_job = &job;
    m_count = count;
    m_next = 0;
    m_finished = 0;
    m_error = nullptr;
    m_wake.notify_all();
    work(lock);
    // A count of zero satisfies this at once.
    m_done.wait(lock, [this] { return m_finished == m_count; });
    m_count = 0;
    m_job = nullptr;
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

void WorkCrew::serve(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    // The wait returns false once a stop is requested, which ends the helper.
    while (m_wake.wait(lock, stop, [this] { return m_next < m_count; }))
        work(lock);
}

void WorkCrew::work(std::unique_lock<std::mutex>& lock)
{
    while (m_next < m_count) {
        const int index = m_next++;
        const std::function<void(int)>& job = *m_job;
        lock.unlock();
        std::exception_ptr error;
        try {
            job(index);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !m_error)
            m_error = error;
        if (++m_finished == m_count)
            m_done.notify_all();
    }
}

} // namespace UZadacha
