#pragma once

// What a search run and a comparison's batch share on their worker thread: the future and its
// watcher, the number of the current run, so that a late signal of a run waited for is dropped,
// whether one is running, and stopping one and waiting for it. How a run is told to stop, and
// the search's pause, stay with each run's relay.

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

template <typename Result> class RunWorker {
public:
    // `ended` is called on the owner's thread when the work has returned.
    template <typename Ended> RunWorker(QObject* owner, Ended ended)
    {
        QObject::connect(&m_watcher, &QFutureWatcher<Result>::finished, owner, std::move(ended));
    }

    // The number the next run will have: its relay stamps its signals with it.
    quint64 nextNumber() const { return m_number + 1; }
    // Runs `work` on a worker thread as the next run.
    template <typename Work> void launch(Work work)
    {
        ++m_number;
        m_running = true;
        m_watcher.setFuture(QtConcurrent::run(std::move(work)));
    }
    bool isRunning() const { return m_running; }
    // Whether a signal stamped `number` belongs to the run going on.
    bool isCurrent(quint64 number) const { return m_running && number == m_number; }
    void waitForFinished() { m_watcher.waitForFinished(); }
    // Asks the run going on to stop (`stop`, the run's own flag), waits for it and marks it
    // over, so that nothing more of it is delivered.
    template <typename Stop> void stopAndWait(Stop stop)
    {
        if (!m_running)
            return;
        stop();
        m_watcher.waitForFinished();
        m_running = false;
    }
    // Marks the run over; false when none was going on.
    bool end()
    {
        if (!m_running)
            return false;
        m_running = false;
        return true;
    }
    Result result() const { return m_watcher.result(); }

private:
    QFutureWatcher<Result> m_watcher;
    quint64 m_number = 0;
    bool m_running = false;
};
