/*
 * Runs a comparison batch on a RunWorker thread and carries its progress to the owner's thread.
 * start() keeps the plan in a shared pointer, builds a Relay tagged with the worker's next batch
 * number, and launches runBatch with the shared stop flag. The Relay emits the worker signals, and
 * queued connections pass them on only while that batch is current. When the worker ends,
 * deliverEnd flushes the queued calls first and then emits finished with the batch's result.
 */
#include "ComparisonRun.h"

#include <QCoreApplication>

// The batch's observer on the worker thread: it tells the window through queued signals.
class ComparisonRun::Relay : public Comparison::Observer {
public:
    Relay(ComparisonRun& run, quint64 batch)
        : m_run(run)
        , m_batch(batch)
    {
    }
    void runStarting(int table, int entry, std::optional<std::uint64_t>, int number) override
    {
        emit m_run.workerStarting(m_batch, table, entry, number);
    }
    void runRecorded(const Comparison::Run& run) override
    {
        emit m_run.workerRecorded(m_batch, run);
    }

private:
    ComparisonRun& m_run;
    quint64 m_batch;
};

ComparisonRun::ComparisonRun(QObject* parent)
    : QObject(parent)
    , m_plan(std::make_shared<Comparison::Plan>())
    , m_worker(this, [this] { deliverEnd(); })
{
    qRegisterMetaType<Comparison::Run>();
    connect(
        this, &ComparisonRun::workerStarting, this,
        [this](quint64 batch, int table, int entry, int number) {
            // Signals still queued under an older batch number are dropped here.
            if (m_worker.isCurrent(batch))
                emit runStarting(table, entry, number);
        },
        Qt::QueuedConnection);
    connect(
        this, &ComparisonRun::workerRecorded, this,
        [this](quint64 batch, const Comparison::Run& run) {
            if (m_worker.isCurrent(batch))
                emit runRecorded(run);
        },
        Qt::QueuedConnection);
}

ComparisonRun::~ComparisonRun() { stopAndWait(); }

void ComparisonRun::start(Comparison::Plan plan)
{
    if (m_worker.isRunning())
        return;
    m_plan = std::make_shared<const Comparison::Plan>(std::move(plan));
    m_relay = std::make_unique<Relay>(*this, m_worker.nextNumber());
    m_stop.store(false);
    // The worker holds its own shared reference to the plan, so its lifetime does not depend on
    // m_plan.
    m_worker.launch([plan = m_plan, relay = m_relay.get(), this] {
        return Comparison::runBatch(*plan, *relay, m_stop);
    });
}

void ComparisonRun::requestStop()
{
    if (m_worker.isRunning())
        m_stop.store(true);
}

void ComparisonRun::stopAndWait()
{
    m_worker.stopAndWait([this] { m_stop.store(true); });
}

void ComparisonRun::deliverEnd()
{
    if (!m_worker.isRunning())
        return;
    // The queued records of the batch come before its end.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // end() comes before result() is read, once every queued record has been delivered.
    m_worker.end();
    emit finished(m_worker.result());
}
