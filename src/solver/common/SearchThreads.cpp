/*
 * Keeps the thread setting in one relaxed atomic, where 0 means unset and SearchThreads falls back
 * to every core.
 */
#include "SearchThreads.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace UZadacha {

namespace {

    // 0: not set, every core.
    std::atomic<int> threadsSet { 0 };

} // namespace

int AvailableCores()
{
    // Computed once, on the first call; hardware_concurrency may report 0, hence the floor of 1.
    static const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return cores;
}

int SearchThreads()
{
    const int threads = threadsSet.load(std::memory_order_relaxed);
    return threads > 0 ? threads : AvailableCores();
}

void SetSearchThreads(int threads)
{
    threadsSet.store(std::clamp(threads, 1, AvailableCores()), std::memory_order_relaxed);
}

} // namespace UZadacha
