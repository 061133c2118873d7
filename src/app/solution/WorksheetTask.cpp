/*
 * Runs a worksheet's work through a RunWorker and numbers each launch, so progress queued by an
 * earlier launch that was waited for is dropped on the owner's thread. Any exception becomes the
 * outcome's error. finish, handed to the worker, collects the result and the stop flag and passes
 * them to the ended callback.
 */
#include "WorksheetTask.h"

WorksheetTask::WorksheetTask(QObject* owner)
    : QObject(owner)
    , m_worker(this, [this] { finish(); })
{
    connect(
        this, &WorksheetTask::progressed, this,
        [this](quint64 number, int done, int total) {
            // Reports carrying another launch's number are ignored.
            if (m_worker.isCurrent(number) && m_progress)
                m_progress(done, total);
        },
        Qt::QueuedConnection);
}

WorksheetTask::~WorksheetTask() { stopAndWait(); }

void WorksheetTask::start(Work work, Progress progress, Ended ended)
{
    if (isRunning())
        return;
    // Cleared for each start, so a stop asked of the last task does not stop this one at once.
    m_stop = false;
    m_progress = std::move(progress);
    m_ended = std::move(ended);
    const quint64 number = m_worker.nextNumber();
    m_worker.launch([this, number, work = std::move(work)]() -> std::exception_ptr {
        // Nothing the work throws leaves the worker thread but as the outcome's error.
        try {
            work(Feedback(*this, number));
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
}

void WorksheetTask::stopAndWait()
{
    m_worker.stopAndWait([this] { m_stop = true; });
}

void WorksheetTask::finish()
{
    if (!m_worker.end())
        return;
    const Outcome outcome { m_worker.result(), m_stop.load() };
    // The callback may start the next task.
    const Ended ended = std::move(m_ended);
    m_progress = nullptr;
    if (ended)
        ended(outcome);
}
