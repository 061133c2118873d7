#pragma once

#include "SearchMethods.h"
#include "UZadacha.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointF>

#include <exception>
#include <memory>
#include <optional>

// What a run has done since its last report, sent to the window at most about 20 times a second.
struct RunSnapshot {
    // Which run of this SearchRun sent it: a late snapshot of a run stopped and waited for is
    // dropped.
    quint64 runNumber = 0;
    // The search's running time when it was sent, measured on the worker thread as the
    // outcome's is, so the exact methods' curves can be drawn against time.
    qint64 milliseconds = 0;
    quint64 stepsDone = 0;
    quint64 totalSteps = 0;
    std::optional<qint64> bestLength;
    // The exact methods that bound the optimum from below: the bound proven so far, and the
    // nodes of the search tree explored.
    std::optional<qint64> lowerBound;
    quint64 nodes = 0;
    // The best tour so far when it changed since the last snapshot, else empty.
    QList<int> newBestTour;
    // The ant colony's iterations finished since the last snapshot: x is the iteration.
    QList<QPointF> newBestSoFar;
    QList<QPointF> newIterationBest;
};
Q_DECLARE_METATYPE(RunSnapshot)

// One search on a worker thread over its own copy of the table. The window's event loop is never
// re-entered from the search: progress crosses to the window's thread as queued signals, and the
// result arrives when the search has returned. Destroying the run stops the search and waits.
class SearchRun : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        UZadacha::SearchResult result;
        // The search's own running time, not counting the window's event delivery.
        qint64 milliseconds = 0;
        std::exception_ptr error;
    };

    explicit SearchRun(QObject* parent = nullptr);
    ~SearchRun() override;

    void start(const SearchSettings& settings, UZadacha::TDynamicMasNN distances);
    // Asks the search to stop at its next report point; finished() follows with the best so far.
    void requestStop();
    // Stops the search and waits for it, delivering nothing more.
    void stopAndWait();
    // Stops the search, waits for it, and sends finished() with its best so far before it
    // returns, so its report is in before whatever comes next.
    void stopAndFinish();
    bool isRunning() const { return m_running; }
    bool stopRequested() const;
    const SearchSettings& settings() const { return m_settings; }
    qint64 elapsedMilliseconds() const { return m_elapsed.isValid() ? m_elapsed.elapsed() : 0; }

signals:
    void progressed(const RunSnapshot& snapshot);
    // Sent from the worker thread; progressed() passes it on on the window's thread.
    void snapshotSent(const RunSnapshot& snapshot);
    // The run is over: its result (stopped or not), or the error it failed with.
    void finished(const SearchRun::Outcome& outcome);

private:
    class Relay;

    void deliverOutcome();
    void forwardSnapshot(const RunSnapshot& snapshot);

    SearchSettings m_settings;
    std::unique_ptr<Relay> m_relay;
    QFutureWatcher<Outcome> m_watcher;
    QElapsedTimer m_elapsed;
    bool m_running = false;
    quint64 m_runNumber = 0;
};
