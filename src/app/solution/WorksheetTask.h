#pragma once

// A worksheet written on a worker thread, so the window never waits for it: the work checks a
// stop flag and reports its progress, which reaches the owner by queued signals; its end, with
// the error it threw, is delivered on the owner's thread.

#include "app/run/RunWorker.h"

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>

class WorksheetTask : public QObject {
    Q_OBJECT

public:
    // What the work sees of its task, on the worker thread.
    class Feedback {
    public:
        const std::atomic_bool& stopFlag() const { return m_task.m_stop; }
        bool stopRequested() const { return m_task.m_stop.load(std::memory_order_relaxed); }
        // Queued to the owner's thread; a stale report of a task waited for is dropped there.
        void progress(int done, int total) const { emit m_task.progressed(m_number, done, total); }

    private:
        friend class WorksheetTask;
        Feedback(WorksheetTask& task, quint64 number)
            : m_task(task)
            , m_number(number)
        {
        }
        WorksheetTask& m_task;
        quint64 m_number;
    };

    struct Outcome {
        // What the work threw, to be shown on the owner's thread.
        std::exception_ptr error;
        bool stopped = false;
    };

    using Work = std::function<void(const Feedback&)>;
    using Progress = std::function<void(int done, int total)>;
    using Ended = std::function<void(const Outcome&)>;

    explicit WorksheetTask(QObject* owner);
    // Stops the work and waits for it: it may hold what its owner lends it.
    ~WorksheetTask() override;

    // Runs `work` on a worker thread; `progress` and `ended` are called on the owner's thread.
    // Does nothing while a task is going on.
    void start(Work work, Progress progress, Ended ended);
    bool isRunning() const { return m_worker.isRunning(); }
    void requestStop() { m_stop = true; }
    // Stops the work going on and waits for it; its end is not delivered.
    void stopAndWait();

signals:
    void progressed(quint64 number, int done, int total);

private:
    void finish();

    std::atomic_bool m_stop { false };
    Progress m_progress;
    Ended m_ended;
    RunWorker<std::exception_ptr> m_worker;
};
