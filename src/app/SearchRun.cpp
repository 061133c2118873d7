/*
 * Runs one search on a worker thread and carries its progress and result back to the thread this
 * object lives on. The solver reports to a Relay, which collects the reports into a pending
 * RunSnapshot and emits snapshotSent from the worker. A queued connection turns that into
 * progressed() here, and the future watcher's finished signal ends in a single finished().
 * m_running and the run number are the shared state that decide what is still delivered: after a
 * stop-and-wait, or once a newer run has started, late snapshots and outcomes are dropped.
 */
#include "SearchRun.h"

#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <chrono>

namespace {
// advance() sends only when at least this long has passed since the last send; begin, the first
// tour, the first bound and the final send do not wait for it.
constexpr auto snapshotInterval = std::chrono::milliseconds(50);
} // namespace

// The search's progress sink, called on the worker thread only. It gathers what happened and
// hands it to the window in throttled snapshots.
class SearchRun::Relay : public UZadacha::SearchProgress {
public:
    Relay(SearchRun& run, quint64 runNumber)
        : m_run(run)
    {
        // Each snapshot from this relay carries this number, so forwardSnapshot can tell them from
        // an earlier run's.
        m_pending.runNumber = runNumber;
    }

    void begin(std::uint64_t totalSteps) override
    {
        m_pending.totalSteps = totalSteps;
        m_pending.stepsDone = 0;
        // Sent at once, so the window has the total before the first throttled advance.
        send();
    }

    bool advance(std::uint64_t stepsDone) override
    {
        m_pending.stepsDone = stepsDone;
        if (std::chrono::steady_clock::now() - m_lastSent >= snapshotInterval)
            send();
        // The return value is how a stop request reaches the solver: it turns false once stop()
        // has been called.
        return !m_stop.load(std::memory_order_relaxed);
    }

    // The first tour and the first bound go at once: the start of the exact methods' curves
    // by time, which a short run would otherwise only give at its end.
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t> tour) override
    {
        // An empty bestLength means no tour yet in this run. Later improvements wait for the next
        // send, and newBestTour then holds only the latest of them.
        const bool first = !m_pending.bestLength;
        m_pending.bestLength = length;
        m_pending.newBestTour = QList<int>(tour.begin(), tour.end());
        if (first)
            send();
    }

    void boundImproved(UZadacha::TourLengthValue lowerBound) override
    {
        const bool first = !m_pending.lowerBound;
        m_pending.lowerBound = lowerBound;
        if (first)
            send();
    }

    // A running total: each report overwrites the last.
    void nodesExplored(std::uint64_t nodes) override { m_pending.nodes = nodes; }

    void iterationFinished(std::uint64_t iteration, UZadacha::TourLengthValue iterationBest,
        UZadacha::TourLengthValue bestSoFar) override
    {
        // Points pile up between sends and are cleared after each one, so a snapshot holds only
        // the iterations since the previous snapshot.
        const auto x = static_cast<double>(iteration);
        m_pending.newBestSoFar.append(QPointF(x, static_cast<double>(bestSoFar)));
        m_pending.newIterationBest.append(QPointF(x, static_cast<double>(iterationBest)));
    }

    // The search starts now, on the worker thread; snapshots tell the time since.
    void startClock() { m_started = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point started() const { return m_started; }

    // Sends what is pending, at once.
    void send()
    {
        // The throttle and the snapshot's time both come from this one instant.
        m_lastSent = std::chrono::steady_clock::now();
        m_pending.milliseconds
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastSent - m_started)
                  .count();
        // The queued connection copies the snapshot, so the clearing below does not touch what the
        // window receives.
        emit m_run.snapshotSent(m_pending);
        m_pending.newBestTour.clear();
        m_pending.newBestSoFar.clear();
        m_pending.newIterationBest.clear();
    }

    void stop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }

private:
    SearchRun& m_run;
    RunSnapshot m_pending;
    // startClock resets this on the worker thread when the search begins.
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastSent {};
    std::atomic<bool> m_stop { false };
};

SearchRun::SearchRun(QObject* parent)
    : QObject(parent)
{
    // The registration lets both types travel through queued signal connections.
    qRegisterMetaType<RunSnapshot>();
    qRegisterMetaType<SearchRun::Outcome>();
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, &SearchRun::deliverOutcome);
    // Queued because snapshotSent is emitted on the worker thread; forwardSnapshot runs on this
    // object's thread.
    connect(
        this, &SearchRun::snapshotSent, this, &SearchRun::forwardSnapshot, Qt::QueuedConnection);
}

SearchRun::~SearchRun() { stopAndWait(); }

void SearchRun::start(const SearchSettings& settings, UZadacha::TDynamicMasNN distances)
{
    // A start while a run is going is ignored.
    if (m_running)
        return;
    m_settings = settings;
    // m_running is false here only after the previous task has finished, so destroying the
    // previous relay cannot pull it from under a running solver.
    m_relay = std::make_unique<Relay>(*this, ++m_runNumber);
    m_running = true;
    // Wall time on this thread, including event delivery, unlike the outcome's own milliseconds.
    m_elapsed.start();
    m_watcher.setFuture(QtConcurrent::run(
        [relay = m_relay.get(), settings, distances = std::move(distances)]() -> Outcome {
            Outcome outcome;
            relay->startClock();
            try {
                outcome.result = SearchMethods::solve(settings, distances, *relay);
            } catch (...) {
                // Any exception ends up in the outcome rather than escaping the worker.
                outcome.error = std::current_exception();
            }
            outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - relay->started())
                                       .count();
            // Flushes whatever the throttle held back since the last send.
            relay->send();
            return outcome;
        }));
}

void SearchRun::requestStop()
{
    // The solver sees this at its next advance call.
    if (m_running && m_relay)
        m_relay->stop();
}

bool SearchRun::stopRequested() const { return m_relay && m_relay->stopRequested(); }

void SearchRun::stopAndWait()
{
    if (!m_running)
        return;
    m_relay->stop();
    m_watcher.waitForFinished();
    // finished() is never emitted for this run: the watcher's later signal and any queued
    // snapshots find m_running false and are dropped.
    m_running = false;
}

void SearchRun::stopAndFinish()
{
    if (!m_running)
        return;
    m_relay->stop();
    m_watcher.waitForFinished();
    // Delivered synchronously. When the watcher's own finished signal arrives, deliverOutcome
    // finds m_running false and does nothing.
    deliverOutcome();
}

void SearchRun::deliverOutcome()
{
    if (!m_running)
        return;
    m_running = false;
    const Outcome outcome = m_watcher.result();
    emit finished(outcome);
}

void SearchRun::forwardSnapshot(const RunSnapshot& snapshot)
{
    // Drops snapshots that arrive after a stop-and-wait or that come from an earlier run.
    if (m_running && snapshot.runNumber == m_runNumber)
        emit progressed(snapshot);
}
