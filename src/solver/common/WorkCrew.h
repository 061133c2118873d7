#pragma once

// Threads kept for a whole run, handed the same kind of work again and again: the ants of each
// iteration. Starting threads for every iteration would cost more than a short one takes.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace UZadacha {

class WorkCrew {
public:
    // Starts up to `helpers` threads beside the calling one; fewer when the system has no more
    // to give.
    explicit WorkCrew(int helpers);
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // The calling thread and the helpers that started.
    int threads() const { return static_cast<int>(m_threads.size()) + 1; }

    // Runs job(0) ... job(count - 1), each once, on the helpers and the calling thread; returns
    // when all are done, rethrowing the first exception a job threw.
    void run(int count, const std::function<void(int)>& job);

private:
    void serve(std::stop_token stop);
    // With the lock held: takes and runs jobs while there are any.
    void work(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    int m_next = 0;
    int m_finished = 0;
    std::exception_ptr m_error;
    // Last: joined before anything they use goes.
    std::vector<std::jthread> m_threads;
};

} // namespace UZadacha
