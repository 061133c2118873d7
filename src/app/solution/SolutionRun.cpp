/*
 * Runs a method through RunSession with two watchers attached: SolutionSide receives the session's
 * report lines, its long-run question and any failure, and StepRecorder copies each step into a
 * SolutionRecord. run() builds the record, runs the session, and then rethrows a failure the side
 * caught. It returns nothing when the session gave no outcome or when stop was set; otherwise it
 * stores the result. Nodes numbered up to shownNodes, and every new best, are copied in full with
 * their fixed edges and reduced matrix. Later nodes are kept in a lighter form, and only while
 * fewer than keptNodes are stored.
 */
#include "SolutionRun.h"

#include "app/run/RunSession.h"

#include <QElapsedTimer>
#include <QTime>

namespace SolutionRun {

namespace {

    using UZadacha::NodeOutcome;
    using UZadacha::StepEvent;
    using UZadacha::StepKind;

    // At most this many tours are copied into the record; any tour after that is not kept.
    constexpr std::size_t keptTours = 40320;

    // The written solution as a run's front end: it keeps the report's lines, puts a long run's
    // question to whoever asked for the solution, and hands a failure back to them.
    class SolutionSide : public RunFrontEnd {
    public:
        SolutionSide(QStringList& reportLines, RunQuestions& ask)
            : m_reportLines(reportLines)
            , m_ask(ask)
        {
        }

        RunChoices choices() const override
        {
            // The solution keeps the report and is asked before a long run; it does not report bad
            // or empty cells or speed.
            return { .firstLineBeforeBadCell = false,
                .tellsEmptyCells = false,
                .asksBeforeLongRun = true,
                .writesReport = true,
                .notesSpeed = false };
        }
        void line(const QString& text) override { m_reportLines << text; }
        bool question(const QString& question, const QString& estimate) override
        {
            // The asker's answer is returned to the session as the decision on whether to start.
            return m_ask.startLongRun(question, estimate);
        }
        // Called while the session handles the failure, so the exception is the current one.
        void error(RunFailure, const std::exception&) override
        {
            // current_exception() captures the exception being handled, and run() rethrows it once
            // the session returns, so the caller sees it with its own type.
            m_failure = std::current_exception();
        }
        std::exception_ptr failure() const { return m_failure; }

    private:
        QStringList& m_reportLines;
        RunQuestions& m_ask;
        std::exception_ptr m_failure;
    };

    // Watches every step of the run and copies what the written solution shows.
    class StepRecorder : public UZadacha::SearchProgress {
    public:
        StepRecorder(SolutionRecord& record, const std::atomic_bool* stop)
            : m_record(record)
            , m_stop(stop)
        {
        }

        bool wantsSteps() const override { return true; }
        bool step(const StepEvent& event) override
        {
            // Tours are kept only while there is room under keptTours, and only tour steps are
            // kept, with path and length.
            if (event.kind == StepKind::Tour && m_record.tours.size() < keptTours)
                m_record.tours.push_back(
                    { std::vector<std::int32_t>(event.path.begin(), event.path.end()),
                        event.length });
            if (event.kind == StepKind::Node)
                keepNode(event);
            // The search goes on while no stop flag was given or the flag is still clear. Only the
            // flag itself is read, so a relaxed load is enough.
            return !m_stop || !m_stop->load(std::memory_order_relaxed);
        }

    private:
        void keepNode(const StepEvent& event)
        {
            ++m_record.nodeCount;
            // Node 150 is kept in full. Node 350 is kept in full only if it gave a new best;
            // otherwise it is kept light.
            const bool inFull = event.number <= shownNodes || event.outcome == NodeOutcome::NewBest;
            // Light nodes are dropped once keptNodes are stored, but full nodes are still added.
            // nodeCount counts every node, including the dropped ones.
            if (!inFull && m_record.nodes.size() >= keptNodes)
                return;
            SolutionNode node;
            node.number = event.number;
            node.parent = event.parent;
            node.decision = event.decision;
            node.decisionExcluded = event.decisionExcluded;
            node.bound = event.bound;
            node.best = event.best;
            node.outcome = event.outcome;
            if (event.outcome == NodeOutcome::Branched && event.edges.size() >= 2) {
                // The last two edge entries form the arc the node branches on, and the step's
                // length is taken as that arc's penalty.
                const auto branch = event.edges.last(2);
                node.branchArc = { branch[0], branch[1] };
                node.branchPenalty = event.length;
            }
            // A tour is copied only from a closed step that has a path.
            if (event.closed && !event.path.empty()) {
                node.tour.assign(event.path.begin(), event.path.end());
                node.tourLength = event.length;
            }
            if (inFull) {
                node.fixedEdges.assign(event.fixedEdges.begin(), event.fixedEdges.end());
                if (event.matrix)
                    copyMatrix(*event.matrix, node);
            }
            m_record.nodes.push_back(std::move(node));
        }

        static void copyMatrix(const UZadacha::ReducedMatrix& reported, SolutionNode& node)
        {
            SolutionMatrix& matrix = node.matrix;
            matrix.rowTowns.assign(reported.rowTowns.begin(), reported.rowTowns.end());
            matrix.columnTowns.assign(reported.columnTowns.begin(), reported.columnTowns.end());
            matrix.cells.assign(reported.cells.begin(), reported.cells.end());
            // The step's zeroCosts become the matrix's penalties.
            matrix.penalties.assign(reported.zeroCosts.begin(), reported.zeroCosts.end());
            matrix.rowReduction = reported.rowReduction;
            matrix.columnReduction = reported.columnReduction;
            matrix.chosenRow = reported.chosenRow;
            matrix.chosenColumn = reported.chosenColumn;
            node.hasMatrix = true;
        }

        SolutionRecord& m_record;
        const std::atomic_bool* m_stop;
    };

} // namespace

std::optional<SolutionRecord> run(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, const QStringList& townNames, RunQuestions& ask,
    const std::atomic_bool* stop)
{
    SolutionRecord record;
    record.settings = settings;
    record.distances = distances;
    record.townNames = townNames;
    // The side and the recorder hold references into the record, so the record is declared first
    // and outlives both.
    SolutionSide side(record.reportLines, ask);
    RunSession session(settings, side);
    StepRecorder recorder(record, stop);
    const std::optional<SearchRun::Outcome> outcome
        = session.run({ .grid = nullptr,
                          .distances = &distances,
                          .townNames = townNames,
                          .knownOptimum = std::nullopt },
            { .stop = stop, .seconds = std::nullopt, .steps = &recorder });
    // A failure is checked before the outcome, so a caught error is thrown even if the session
    // also returned something.
    if (side.failure())
        std::rethrow_exception(side.failure());
    // Setting stop discards the record even if the run finished.
    if (!outcome || (stop && *stop))
        return std::nullopt;
    record.result = outcome->result;
    return record;
}

} // namespace SolutionRun
