#pragma once

#include "Comparison.h"
#include "app/run/RunWorker.h"

#include <QObject>

#include <atomic>
#include <memory>

Q_DECLARE_METATYPE(Comparison::Run)

// A comparison's batch on a worker thread over its own copy of the tables, one run at a time.
// What the batch does crosses to the window's thread as queued signals; destroying the object
// stops the batch and waits for it.
class ComparisonRun : public QObject {
    Q_OBJECT

public:
    explicit ComparisonRun(QObject* parent = nullptr);
    ~ComparisonRun() override;

    void start(Comparison::Plan plan);
    // Ends the batch at the running search's next report point; finished() follows.
    void requestStop();
    // Stops the batch and waits for it, delivering nothing more.
    void stopAndWait();
    bool isRunning() const { return m_worker.isRunning(); }
    const Comparison::Plan& plan() const { return *m_plan; }

signals:
    // `number` counts the batch's runs from 0.
    void runStarting(int table, int entry, int number);
    void runRecorded(const Comparison::Run& run);
    // The batch is over: `complete` unless Stop ended it.
    void finished(bool complete);

    // Sent from the worker thread; passed on on the window's thread while the batch is current.
    void workerStarting(quint64 batch, int table, int entry, int number);
    void workerRecorded(quint64 batch, const Comparison::Run& run);

private:
    class Relay;

    void deliverEnd();

    std::shared_ptr<const Comparison::Plan> m_plan;
    std::unique_ptr<Relay> m_relay;
    std::atomic<bool> m_stop { false };
    RunWorker<bool> m_worker;
};
