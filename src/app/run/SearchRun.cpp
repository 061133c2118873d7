/*
 * Runs one search at a time on a worker thread and carries what it reports back to the owner's
 * thread. start() builds a Relay, the progress sink the search calls on the worker; it gathers
 * progress into a pending RunSnapshot and copies of steps. It emits these as snapshotSent and
 * stepSent, which queued connections deliver to forwardSnapshot and forwardStep; those pass on
 * only what is stamped with the current run's number. The Relay is also the gate: pause, resume,
 * stepOnce, setInterval and stop come from the owner's thread under a mutex and wake the worker on
 * a condition variable. When the work returns, RunWorker calls deliverOutcome on the owner's
 * thread, which emits finished once.
 */
#include "SearchRun.h"

#include "RunSession.h"
#include "StepText.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {
// Throttled snapshots go out at most this often; direct calls to send() are not bound by it.
constexpr auto snapshotInterval = std::chrono::milliseconds(50);
// Steps faster than this reach the window as the last one of each interval: about 30 a second.
constexpr auto stepSendInterval = std::chrono::milliseconds(33);

// noLength marks a value the event does not have, such as no bound yet; it becomes an empty
// optional.
std::optional<qint64> lengthOrNone(UZadacha::TourLengthValue length)
{
    if (length == UZadacha::noLength)
        return std::nullopt;
    return length;
}

// Copies each part of the event into the step's own Qt containers, so the step can be queued to
// the owner's thread after step() has returned.
RunStep copyOf(const UZadacha::StepEvent& event)
{
    RunStep step;
    step.kind = event.kind;
    step.number = event.number;
    step.total = event.total;
    step.path = QList<int>(event.path.begin(), event.path.end());
    step.closed = event.closed;
    step.towns = QList<int>(event.towns.begin(), event.towns.end());
    step.edges = QList<int>(event.edges.begin(), event.edges.end());
    step.removedEdges = event.removedEdges;
    step.fixedEdges = QList<int>(event.fixedEdges.begin(), event.fixedEdges.end());
    step.length = lengthOrNone(event.length);
    step.best = lengthOrNone(event.best);
    step.bound = lengthOrNone(event.bound);
    step.outcome = event.outcome;
    for (const UZadacha::StepValue& value : event.values)
        step.setValue(value.name, value.value);
    step.pheromone = QList<double>(event.pairWeights.begin(), event.pairWeights.end());
    step.edgeValues = QList<double>(event.edgeValues.begin(), event.edgeValues.end());
    step.parent = event.parent;
    step.decisionFrom = event.decision[0];
    step.decisionTo = event.decision[1];
    step.decisionExcluded = event.decisionExcluded;
    // With no matrix in the event, the matrix fields keep their defaults.
    if (const UZadacha::ReducedMatrix* matrix = event.matrix) {
        step.matrixRows = QList<int>(matrix->rowTowns.begin(), matrix->rowTowns.end());
        step.matrixColumns = QList<int>(matrix->columnTowns.begin(), matrix->columnTowns.end());
        step.matrixCells = QList<qint64>(matrix->cells.begin(), matrix->cells.end());
        step.matrixPenalties = QList<qint64>(matrix->zeroCosts.begin(), matrix->zeroCosts.end());
        step.rowReduction = matrix->rowReduction;
        step.columnReduction = matrix->columnReduction;
        step.chosenRow = matrix->chosenRow;
        step.chosenColumn = matrix->chosenColumn;
    }
    return step;
}
} // namespace

// The search's progress sink, called on the worker thread only. It gathers what happened and
// hands it to the window in throttled snapshots.
//
// It is also the run's gate: a paused run waits here, on the worker thread, after a step (or at a
// report point, for a search that reports no steps), until the window lets it go on or stops it.
class SearchRun::Relay : public UZadacha::SearchProgress {
public:
    // A run started paused waits at its first step or report point. The flags that let the search
    // look without the lock start paused too, so steps are asked for from the beginning.
    Relay(SearchRun& run, quint64 runNumber, SearchMethod method, bool paused)
        : m_run(run)
        , m_method(method)
        , m_paused(paused)
        , m_pauseAsked(paused)
        , m_stepsWanted(paused)
    {
        // Every snapshot, and every step through m_step.runNumber, carries this number, so the
        // owner can drop what comes late from an earlier run.
        m_pending.runNumber = runNumber;
    }

    // Sent at once, so the owner learns the total before the first throttled snapshot.
    void begin(std::uint64_t totalSteps) override
    {
        m_pending.totalSteps = totalSteps;
        m_pending.stepsDone = 0;
        send();
    }

    // Returns false once a stop is asked, which is how the search learns to end.
    bool advance(std::uint64_t stepsDone) override
    {
        m_pending.stepsDone = stepsDone;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastSent >= snapshotInterval)
            send();
        // A step kept back by the thinning in step() goes out here once its interval has passed,
        // even if no newer step comes.
        if (m_stepPending && now - m_lastStepSent >= stepSendInterval)
            sendStep();
        // A search that reports steps waits in step(); one that reports none waits here.
        if (!m_stepsPromised.load(std::memory_order_relaxed)
            && m_pauseAsked.load(std::memory_order_relaxed)) {
            send();
            waitWhilePaused();
        }
        return !m_stop.load(std::memory_order_relaxed);
    }

    // The search calling this and getting true is taken as a promise to report steps, which moves
    // the pause from advance() to step().
    bool wantsSteps() const override
    {
        const bool wanted = m_stepsWanted.load(std::memory_order_relaxed);
        if (wanted)
            m_stepsPromised.store(true, std::memory_order_relaxed);
        return wanted;
    }

    bool step(const UZadacha::StepEvent& event) override
    {
        // Ant tours and iterations are alternative views of the same run: the kind not chosen is
        // dropped at once, but the stop is still reported.
        const bool antSteps = m_antSteps.load(std::memory_order_relaxed);
        if ((event.kind == UZadacha::StepKind::AntTour && !antSteps)
            || (event.kind == UZadacha::StepKind::Iteration && antSteps))
            return !m_stop.load(std::memory_order_relaxed);
        // Only the latest step before a send survives, while tree nodes pile up until the next
        // send, so none of the tree is lost when steps are thinned.
        m_step = copyOf(event);
        m_step.runNumber = m_pending.runNumber;
        m_stepPending = true;
        if (event.kind == UZadacha::StepKind::Node)
            m_treeNodes.append({ event.number, event.parent, event.decision, event.decisionExcluded,
                event.bound, event.outcome });
        for (const UZadacha::SearchTreeNode& node : event.treeNodes)
            m_treeNodes.append(node);
        // A step the run will wait after is shown at once; quicker ones are thinned out.
        const bool waits = m_pauseAsked.load(std::memory_order_relaxed)
            || m_interval.load(std::memory_order_relaxed) >= stepSendInterval.count();
        if (waits || std::chrono::steady_clock::now() - m_lastStepSent >= stepSendInterval)
            send();
        // The gate first, then the pace: a paused run waits for the owner, then a running one
        // waits out the interval.
        waitWhilePaused();
        waitInterval();
        return !m_stop.load(std::memory_order_relaxed);
    }

    // The first tour and the first bound go at once: the start of the exact methods' curves
    // by time, which a short run would otherwise only give at its end.
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t> tour) override
    {
        // Later improvements only update the pending snapshot and go out with the next send.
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

    // Nodes, rounds and cuts are only recorded; they reach the owner with the next snapshot.
    void nodesExplored(std::uint64_t nodes) override { m_pending.nodes = nodes; }

    void roundsDone(std::uint64_t rounds, std::uint64_t added) override
    {
        m_pending.lpRounds = rounds;
        m_pending.cuts = added;
    }

    // The points pile up between sends, and send() clears them. Each snapshot carries only the
    // points added since the last one, so the owner must append them.
    void iterationFinished(std::uint64_t iteration, UZadacha::TourLengthValue iterationBest,
        UZadacha::TourLengthValue bestSoFar) override
    {
        const auto x = static_cast<double>(iteration);
        m_pending.newBestSoFar.append(QPointF(x, static_cast<double>(bestSoFar)));
        m_pending.newIterationBest.append(QPointF(x, static_cast<double>(iterationBest)));
    }

    void iterationValue(std::uint64_t iteration, double value) override
    {
        m_pending.newTemperatures.append(QPointF(static_cast<double>(iteration), value));
    }

    // The search starts now, on the worker thread; snapshots tell the time since.
    void startClock() { m_started = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point started() const { return m_started; }

    // Sends what is pending, at once.
    void send()
    {
        if (m_stepPending)
            sendStep();
        m_lastSent = std::chrono::steady_clock::now();
        m_pending.milliseconds
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastSent - m_started).count();
        emit m_run.snapshotSent(m_pending);
        // The signal's argument was copied for the queued connection when it was emitted, so
        // clearing the new-item lists here affects only the next snapshot.
        m_pending.newBestTour.clear();
        m_pending.newBestSoFar.clear();
        m_pending.newIterationBest.clear();
        m_pending.newTemperatures.clear();
    }

    // The window's thread, at any time.
    void stop()
    {
        {
            // The flag is set under the lock that the waits hold, so a worker between checking its
            // condition and sleeping cannot miss the notify.
            const std::lock_guard lock(m_gateMutex);
            m_stop.store(true, std::memory_order_relaxed);
        }
        m_gateChanged.notify_all();
    }
    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // The steps the search counted last; worker thread only.
    std::uint64_t stepsDone() const { return m_pending.stepsDone; }
    // Paused or stepped at some time of the run.
    bool watched() const { return m_stepsWanted.load(std::memory_order_relaxed); }

    // Clears any steps stepOnce allowed, so a pause always stops at the next gate. Marking steps
    // wanted keeps outcome.fullSpeed false for this run.
    void pause()
    {
        {
            const std::lock_guard lock(m_gateMutex);
            m_paused = true;
            m_stepsAllowed = 0;
            m_pauseAsked.store(true, std::memory_order_relaxed);
            m_stepsWanted.store(true, std::memory_order_relaxed);
        }
        m_gateChanged.notify_all();
    }

    // Steps stay wanted after a resume, so a run once paused is still reported as watched.
    void resume()
    {
        {
            const std::lock_guard lock(m_gateMutex);
            m_paused = false;
            m_pauseAsked.store(false, std::memory_order_relaxed);
        }
        m_gateChanged.notify_all();
    }

    // Paused: one more step; running: pause after the next one.
    void stepOnce()
    {
        {
            // Each click while paused lets one more step through: two quick clicks set
            // m_stepsAllowed to 2. While running, the run is paused so it stops after the next
            // step.
            const std::lock_guard lock(m_gateMutex);
            if (m_paused)
                ++m_stepsAllowed;
            m_paused = true;
            m_pauseAsked.store(true, std::memory_order_relaxed);
            m_stepsWanted.store(true, std::memory_order_relaxed);
        }
        m_gateChanged.notify_all();
    }

    bool paused() const
    {
        const std::lock_guard lock(m_gateMutex);
        return m_paused;
    }

    void setInterval(int milliseconds)
    {
        {
            const std::lock_guard lock(m_gateMutex);
            // The notify ends a pace wait early, since waitInterval's condition sees the changed
            // interval; the new pace applies from the next step.
            m_interval.store(milliseconds, std::memory_order_relaxed);
        }
        m_gateChanged.notify_all();
    }

    void setAntSteps(bool antSteps) { m_antSteps.store(antSteps, std::memory_order_relaxed); }

private:
    // Hands over the tree nodes gathered since the last step sent, and writes the step's text on
    // the worker thread.
    void sendStep()
    {
        m_stepPending = false;
        m_lastStepSent = std::chrono::steady_clock::now();
        m_step.treeNodes = std::exchange(m_treeNodes, {});
        m_step.text = StepText::describe(m_method, m_step);
        emit m_run.stepSent(m_step);
    }

    void waitWhilePaused()
    {
        std::unique_lock lock(m_gateMutex);
        // Passes on a stop, on a resume, or on a step allowed by stepOnce, which it uses up.
        m_gateChanged.wait(lock, [this] {
            return m_stop.load(std::memory_order_relaxed) || !m_paused || m_stepsAllowed > 0;
        });
        if (m_paused && m_stepsAllowed > 0)
            --m_stepsAllowed;
    }

    // Running at a set pace: waits out the interval, cut short by a pause, a stop or a new pace.
    void waitInterval()
    {
        std::unique_lock lock(m_gateMutex);
        const int milliseconds = m_interval.load(std::memory_order_relaxed);
        // An interval of 0 means no pace; a paused run has already waited in waitWhilePaused.
        if (milliseconds <= 0 || m_paused)
            return;
        m_gateChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
            return m_stop.load(std::memory_order_relaxed) || m_paused
                || m_interval.load(std::memory_order_relaxed) != milliseconds;
        });
        // A pause that came during the wait is waited out here. The lock is released first because
        // waitWhilePaused takes the same non-recursive mutex.
        if (m_paused && !m_stop.load(std::memory_order_relaxed)) {
            lock.unlock();
            waitWhilePaused();
        }
    }

    SearchRun& m_run;
    const SearchMethod m_method;
    RunSnapshot m_pending;
    // startClock() sets this again on the worker thread when the search begins.
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    // The zero time point lets the first advance() send at once.
    std::chrono::steady_clock::time_point m_lastSent {};
    std::atomic<bool> m_stop { false };

    // The gate. m_paused and m_stepsAllowed change under the lock; the atomics beside them let
    // the search look without it.
    mutable std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    bool m_paused;
    int m_stepsAllowed = 0;
    std::atomic<bool> m_pauseAsked;
    std::atomic<bool> m_stepsWanted;
    std::atomic<int> m_interval { 0 };
    std::atomic<bool> m_antSteps { false };

    // Worker thread only.
    RunStep m_step;
    bool m_stepPending = false;
    QList<UZadacha::SearchTreeNode> m_treeNodes;
    // The search heard that steps are wanted: from then on it waits in step(), not advance().
    mutable std::atomic<bool> m_stepsPromised { false };
    std::chrono::steady_clock::time_point m_lastStepSent {};
};

// The watcher's finished signal brings the outcome to the owner's thread through deliverOutcome.
SearchRun::SearchRun(QObject* parent)
    : QObject(parent)
    , m_worker(this, [this] { deliverOutcome(); })
{
    // The types are registered because they cross threads in queued signals.
    qRegisterMetaType<RunSnapshot>();
    qRegisterMetaType<SearchRun::Outcome>();
    qRegisterMetaType<RunStep>();
    // The signals are emitted on the worker thread; the queued connections run the forward slots
    // in this object's thread.
    connect(
        this, &SearchRun::snapshotSent, this, &SearchRun::forwardSnapshot, Qt::QueuedConnection);
    connect(this, &SearchRun::stepSent, this, &SearchRun::forwardStep, Qt::QueuedConnection);
}

// Destruction stops a running search and waits for it, so the worker never uses a destroyed Relay.
SearchRun::~SearchRun() { stopAndWait(); }

void SearchRun::start(
    const SearchSettings& settings, UZadacha::TDynamicMasNN distances, bool paused)
{
    start(settings, RunSession::search(settings, std::move(distances)), paused);
}

void SearchRun::start(const SearchSettings& settings, Search search, bool paused)
{
    // A start while a run is still marked going on is ignored.
    if (m_worker.isRunning())
        return;
    m_settings = settings;
    // The old Relay is replaced only here, when no run is marked going on.
    m_relay = std::make_unique<Relay>(*this, m_worker.nextNumber(), settings.method, paused);
    // The pace and step kind set between runs carry over to the new run.
    m_relay->setInterval(m_stepInterval);
    m_relay->setAntSteps(m_antSteps);
    m_elapsed.start();
    m_worker.launch([relay = m_relay.get(), search = std::move(search)]() -> Outcome {
        Outcome outcome;
        relay->startClock();
        // Any exception from the search is kept in the outcome rather than leaving the worker
        // thread.
        try {
            outcome.result = search(*relay);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - relay->started())
                                   .count();
        // fullSpeed is false once the run was ever paused or stepped; only such runs feed the
        // speed estimate.
        outcome.fullSpeed = !relay->watched();
        outcome.stepsDone = relay->stepsDone();
        // The last send flushes the final step and snapshot before the outcome is returned.
        relay->send();
        return outcome;
    });
}

void SearchRun::pause()
{
    // pausedChanged is emitted only when the state actually changes.
    if (!isRunning() || isPaused())
        return;
    m_relay->pause();
    emit pausedChanged(true);
}

void SearchRun::resume()
{
    if (!isRunning() || !isPaused())
        return;
    m_relay->resume();
    emit pausedChanged(false);
}

void SearchRun::stepOnce()
{
    if (!isRunning())
        return;
    const bool wasPaused = isPaused();
    m_relay->stepOnce();
    // A stepOnce while paused keeps the run paused, so no signal is emitted.
    if (!wasPaused)
        emit pausedChanged(true);
}

bool SearchRun::isPaused() const { return isRunning() && m_relay && m_relay->paused(); }

void SearchRun::setStepInterval(int milliseconds)
{
    // A negative interval is taken as 0, no pace.
    m_stepInterval = std::max(milliseconds, 0);
    if (isRunning())
        m_relay->setInterval(m_stepInterval);
}

int SearchRun::stepInterval() const { return m_stepInterval; }

void SearchRun::setAntSteps(bool antSteps)
{
    m_antSteps = antSteps;
    if (isRunning())
        m_relay->setAntSteps(antSteps);
}

bool SearchRun::antSteps() const { return m_antSteps; }

// Only asks; the outcome still arrives later through finished.
void SearchRun::requestStop()
{
    if (isRunning() && m_relay)
        m_relay->stop();
}

bool SearchRun::stopRequested() const { return m_relay && m_relay->stopRequested(); }

void SearchRun::stopAndWait()
{
    // Marks the run over without emitting finished, so when the watcher later reports,
    // deliverOutcome finds end() false and emits nothing.
    m_worker.stopAndWait([this] { m_relay->stop(); });
}

void SearchRun::stopAndFinish()
{
    if (!isRunning())
        return;
    // Waits, then delivers at once; the watcher's later call finds the run already ended, so
    // finished is emitted once.
    m_relay->stop();
    m_worker.waitForFinished();
    deliverOutcome();
}

void SearchRun::deliverOutcome()
{
    // end() is false when the outcome was already delivered or the run was stopped by stopAndWait.
    if (!m_worker.end())
        return;
    const Outcome outcome = m_worker.result();
    emit finished(outcome);
}

void SearchRun::forwardStep(const RunStep& step)
{
    // Drops steps from an earlier run, and those arriving after this run ended.
    if (m_worker.isCurrent(step.runNumber))
        emit stepped(step);
}

void SearchRun::forwardSnapshot(const RunSnapshot& snapshot)
{
    if (m_worker.isCurrent(snapshot.runNumber))
        emit progressed(snapshot);
}
