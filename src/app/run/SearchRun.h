#pragma once

#include "RunWorker.h"
#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointF>

#include <cstdint>
#include <exception>
#include <functional>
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
    // Branch and cut: the rounds of its linear program and the cuts it added.
    quint64 lpRounds = 0;
    quint64 cuts = 0;
    // The best tour so far when it changed since the last snapshot, else empty.
    QList<int> newBestTour;
    // The ant colony's iterations finished since the last snapshot: x is the iteration.
    QList<QPointF> newBestSoFar;
    QList<QPointF> newIterationBest;
    // Simulated annealing's stages finished since the last snapshot: x is the stage, y its
    // temperature.
    QList<QPointF> newTemperatures;
};
Q_DECLARE_METATYPE(RunSnapshot)

// One step of a run as the window shows it: a copy of the search's StepEvent with its sentence.
struct RunStep {
    quint64 runNumber = 0;
    UZadacha::StepKind kind = UZadacha::StepKind::Tour;
    quint64 number = 0;
    quint64 total = 0;
    QList<int> path;
    bool closed = true;
    QList<int> towns;
    QList<int> edges;
    int removedEdges = 0;
    QList<int> fixedEdges;
    std::optional<qint64> length;
    std::optional<qint64> best;
    std::optional<qint64> bound;
    UZadacha::NodeOutcome outcome = UZadacha::NodeOutcome::Branched;
    // The method's own values, by name, which its step sentence reads (StepEvent::values).
    QList<QPair<QByteArray, double>> values;
    // A weight for each pair of towns, drawn as trails (StepEvent::pairWeights).
    QList<double> pheromone;
    // The values of `edges` in a fractional solution.
    QList<double> edgeValues;
    // The search tree: the node this one branched from (0 for the root, or when the search does
    // not say) and the decision that made it, taken or excluded.
    quint64 parent = 0;
    int decisionFrom = 0;
    int decisionTo = 0;
    bool decisionExcluded = false;
    // The tree's nodes stepped since the last step that reached the window, this one last, so a
    // picture of the tree misses none of the steps thinned out on the way.
    QList<UZadacha::SearchTreeNode> treeNodes;
    // Little's method: the node's reduced matrix over the remaining towns (ReducedMatrix, with
    // UZadacha::noLength for ∞ and for a cell that is no zero), else empty.
    QList<int> matrixRows;
    QList<int> matrixColumns;
    QList<qint64> matrixCells;
    QList<qint64> matrixPenalties;
    qint64 rowReduction = 0;
    qint64 columnReduction = 0;
    int chosenRow = -1;
    int chosenColumn = -1;
    // What happened, in a sentence (StepText).
    QString text;

    // The value named `name`, 0 when the step has none.
    double value(const char* name) const
    {
        for (const auto& [key, each] : values)
            if (key == name)
                return each;
        return 0;
    }
    void setValue(const char* name, double value) { values.append({ QByteArray(name), value }); }
};
Q_DECLARE_METATYPE(RunStep)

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
        // Never paused nor watched step by step: its time is the method's own speed, fit for
        // the next estimate.
        bool fullSpeed = true;
        // The steps its progress counted last, for that speed.
        std::uint64_t stepsDone = 0;
        // A run on the caller's thread: its running time to the microsecond, and whether its
        // time limit stopped it.
        double seconds = 0;
        bool timeLimitReached = false;
    };
    // A run's search, given its progress sink on the worker thread (RunSession::search).
    using Search = std::function<UZadacha::SearchResult(UZadacha::SearchProgress& progress)>;

    explicit SearchRun(QObject* parent = nullptr);
    ~SearchRun() override;

    // `paused`: the run stops at its first step (or report point) and waits for stepOnce() or
    // resume(). `settings` name the method whose steps are told.
    void start(const SearchSettings& settings, Search search, bool paused = false);
    // The method's own search on `distances`.
    void start(
        const SearchSettings& settings, UZadacha::TDynamicMasNN distances, bool paused = false);
    // Pause and step, in any run. A paused run waits on its own thread after the step it is at;
    // stepOnce() lets it do one more (a running run pauses after its next step); resume() lets
    // it go. A method that reports no steps pauses and steps at its report points.
    void pause();
    void resume();
    void stepOnce();
    bool isPaused() const;
    // The pause after each step while running, in milliseconds; 0 goes as fast as it can.
    void setStepInterval(int milliseconds);
    int stepInterval() const;
    // The ant colony: a step is one ant's tour (true) or one iteration (false, the default).
    void setAntSteps(bool antSteps);
    bool antSteps() const;
    // Asks the search to stop at its next report point; finished() follows with the best so far.
    void requestStop();
    // Stops the search and waits for it, delivering nothing more.
    void stopAndWait();
    // Stops the search, waits for it, and sends finished() with its best so far before it
    // returns, so its report is in before whatever comes next.
    void stopAndFinish();
    bool isRunning() const { return m_worker.isRunning(); }
    bool stopRequested() const;
    const SearchSettings& settings() const { return m_settings; }
    qint64 elapsedMilliseconds() const { return m_elapsed.isValid() ? m_elapsed.elapsed() : 0; }

signals:
    void progressed(const RunSnapshot& snapshot);
    // Sent from the worker thread; progressed() passes it on on the window's thread.
    void snapshotSent(const RunSnapshot& snapshot);
    // A step of the run, at most about 30 a second (the last one always comes).
    void stepped(const RunStep& step);
    // Sent from the worker thread; stepped() passes it on.
    void stepSent(const RunStep& step);
    // The run paused or went on.
    void pausedChanged(bool paused);
    // The run is over: its result (stopped or not), or the error it failed with.
    void finished(const SearchRun::Outcome& outcome);

private:
    class Relay;

    void deliverOutcome();
    void forwardSnapshot(const RunSnapshot& snapshot);
    void forwardStep(const RunStep& step);

    SearchSettings m_settings;
    std::unique_ptr<Relay> m_relay;
    RunWorker<Outcome> m_worker;
    QElapsedTimer m_elapsed;
    int m_stepInterval = 0;
    bool m_antSteps = false;
};
