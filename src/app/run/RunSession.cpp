/*
 * Takes one run from a table to its report for either front end. prepare checks the town count,
 * reads a grid into a matrix kept in m_read, lets the method refuse, asks before a long run and
 * writes the first line. Then run solves on the caller's thread under LimitedProgress, or start
 * hands a worker a matrix of its own. finish writes the result lines and the status and notes the
 * speed, using the town names and known optimum that prepare kept. Every failure goes through
 * fail, which clears m_read and gives the error to the front end with its stage.
 */
#include "RunSession.h"

#include "RunReport.h"
#include "RunStatus.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// The grid as the session reads it: it notes that empty cells were read as 0, and the session
// says so after the first line.
class NotingGrid : public UZadacha::DistanceGrid {
public:
    explicit NotingGrid(const UZadacha::DistanceGrid& grid)
        : m_grid(grid)
    {
    }
    int townCount() const override { return m_grid.townCount(); }
    std::string cellText(int from, int to) const override { return m_grid.cellText(from, to); }
    // This override is the only place the flag is set; every other call goes straight to the
    // wrapped grid.
    void emptyCellsReplaced() const override { m_foundEmptyCells = true; }
    const UZadacha::TableCells* cells() const override { return m_grid.cells(); }
    bool foundEmptyCells() const { return m_foundEmptyCells; }

private:
    const UZadacha::DistanceGrid& m_grid;
    // Mutable because the flag is set from the const override.
    mutable bool m_foundEmptyCells = false;
};

// Stops a run on the caller's thread at its limits, and counts its steps for the noted speed.
class LimitedProgress : public UZadacha::SearchProgress {
public:
    // m_started is set when the object is made, before this body runs. A negative limit is clamped
    // to 0, which makes the deadline the start itself, so the first advance stops the run.
    explicit LimitedProgress(const RunLimits& limits)
        : m_stop(limits.stop)
        , m_steps(limits.steps)
    {
        if (limits.seconds)
            m_deadline = m_started
                + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(std::max(*limits.seconds, 0.0)));
    }
    // Once the deadline is passed, m_timeIsUp stays true. The run goes on only while time remains,
    // the stop flag is clear and any wrapped progress agrees. Short-circuiting means that after
    // time is up the wrapped progress is no longer asked.
    bool advance(std::uint64_t stepsDone) override
    {
        m_stepsDone = stepsDone;
        if (m_deadline && Clock::now() >= *m_deadline)
            m_timeIsUp = true;
        return !m_timeIsUp && !(m_stop && m_stop->load(std::memory_order_relaxed))
            && (!m_steps || m_steps->advance(stepsDone));
    }
    bool wantsSteps() const override { return m_steps && m_steps->wantsSteps(); }
    bool step(const UZadacha::StepEvent& event) override
    {
        // After the wrapped progress takes the event, the limits are checked again with the last
        // count, so a step can also end the run at the deadline or the stop flag.
        return m_steps->step(event) && advance(m_stepsDone);
    }
    Clock::time_point started() const { return m_started; }
    std::uint64_t stepsDone() const { return m_stepsDone; }
    bool timeIsUp() const { return m_timeIsUp; }

private:
    const std::atomic<bool>* m_stop;
    UZadacha::SearchProgress* m_steps;
    Clock::time_point m_started = Clock::now();
    std::optional<Clock::time_point> m_deadline;
    std::uint64_t m_stepsDone = 0;
    bool m_timeIsUp = false;
};

// A failure that is no std::exception, in the words the user reads.
class UnknownError : public CommandError {
public:
    UnknownError()
        : CommandError(QCoreApplication::translate("RunSession", "Неизвестная ошибка."))
    {
    }
};

} // namespace

RunSession::RunSession(const SearchSettings& settings, RunFrontEnd& frontEnd)
    : m_settings(settings)
    , m_frontEnd(frontEnd)
    , m_choices(frontEnd.choices())
{
}

// Runs synchronously. The clock starts when the progress is made, after prepare, so time spent
// waiting on the question is not counted. The result is nullopt if prepare declined or failed, or
// if the solve threw; in both cases the front end has already been told.
std::optional<SearchRun::Outcome> RunSession::run(const RunTable& table, const RunLimits& limits)
{
    const UZadacha::TDynamicMasNN* distances = prepare(table);
    if (!distances)
        return std::nullopt;
    SearchRun::Outcome outcome;
    LimitedProgress progress(limits);
    try {
        outcome.result = SearchMethods::solve(m_settings, *distances, progress);
    } catch (...) {
        // Holding the exception lets the timing fields still be filled in, and lets finish report
        // it through fail with the Search stage.
        outcome.error = std::current_exception();
    }
    const Clock::duration took = Clock::now() - progress.started();
    outcome.seconds = std::chrono::duration<double>(took).count();
    outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    outcome.stepsDone = progress.stepsDone();
    outcome.timeLimitReached = progress.timeIsUp();
    finish(outcome);
    if (outcome.error)
        return std::nullopt;
    return outcome;
}

bool RunSession::start(const RunTable& table, SearchRun& worker, bool paused)
{
    const UZadacha::TDynamicMasNN* distances = prepare(table);
    if (!distances)
        return false;
    // A matrix read from a grid is moved out of m_read; otherwise the caller's matrix is copied.
    // Either way the worker owns its table. The reset then leaves no moved-from value behind.
    UZadacha::TDynamicMasNN copy = m_read ? std::move(*m_read) : *distances;
    m_read.reset();
    worker.start(m_settings, search(m_settings, std::move(copy)), paused);
    return true;
}

void RunSession::finish(const SearchRun::Outcome& outcome, const RunSnapshot& lastSnapshot)
{
    m_read.reset();
    // A failed run writes no result lines, status or speed.
    if (outcome.error) {
        fail(RunFailure::Search, outcome.error);
        return;
    }
    if (m_choices.writesReport)
        for (const QString& line :
            resultLines(outcome.result, m_townNames, QTime::currentTime(), outcome.milliseconds))
            m_frontEnd.line(line);
    // The lambda captures copies, so the status can be worked out later, after this session's
    // members have changed.
    m_frontEnd.status([settings = m_settings, result = outcome.result, snapshot = lastSnapshot,
                          milliseconds = outcome.milliseconds, optimum = m_knownOptimum] {
        return finishedStatus(settings, result, snapshot, milliseconds, optimum);
    });
    m_frontEnd.finished(outcome);
    // The speed is noted only when the front end asks for it and the outcome ran at full speed.
    if (m_choices.notesSpeed && outcome.fullSpeed)
        noteSpeed(outcome);
}

const UZadacha::TDynamicMasNN* RunSession::prepare(const RunTable& table)
{
    m_townNames = table.townNames;
    m_knownOptimum = table.knownOptimum;
    m_read.reset();
    const UZadacha::TDynamicMasNN* distances = table.distances;
    bool foundEmptyCells = false;
    // The program's own refusals and questions come before the run's first line, so a run it
    // declines leaves nothing behind; a bad cell's error comes after that line, where the front
    // end writes it.
    std::exception_ptr badCell;
    // A table is given either as a grid to read or as a matrix to use as it is. Only the grid path
    // can meet a bad cell.
    if (table.grid) {
        try {
            checkTownCount(table.grid->townCount());
            const NotingGrid grid(*table.grid);
            m_read = read(grid);
            foundEmptyCells = grid.foundEmptyCells();
        } catch (const UZadacha::InvalidCellError&) {
            if (!m_choices.firstLineBeforeBadCell) {
                fail(RunFailure::Table, std::current_exception());
                return nullptr;
            }
            // With firstLineBeforeBadCell, the error is kept, and after the first line has been
            // written it is reported at 726.
            badCell = std::current_exception();
        } catch (...) {
            fail(RunFailure::Table, std::current_exception());
            return nullptr;
        }
        // After a bad cell, m_read is empty, so distances is null and both the refusal and the
        // question are skipped.
        distances = m_read ? &*m_read : nullptr;
    } else {
        try {
            checkTownCount(distances->townCount());
        } catch (...) {
            fail(RunFailure::Table, std::current_exception());
            return nullptr;
        }
    }
    if (distances) {
        try {
            refuseIfImpossible(m_settings, *distances);
        } catch (...) {
            fail(RunFailure::Refused, std::current_exception());
            return nullptr;
        }
        if (m_choices.asksBeforeLongRun) {
            const QString question = SearchMethods::longRunQuestion(m_settings, *distances);
            // An empty question means the run starts at once. A "no" from the front end declines
            // the run before anything is written.
            if (!question.isEmpty()
                && !m_frontEnd.question(
                    question, SearchMethods::longRunEstimate(m_settings, *distances)))
                return nullptr;
        }
    }

    // The front end hears starting before the first line. Then come the line, any notice, the
    // status and running, in that order.
    m_frontEnd.starting();
    const QTime startTime = QTime::currentTime();
    m_firstLine = firstLine(startTime, m_settings);
    if (m_choices.writesReport)
        m_frontEnd.line(m_firstLine);
    if (badCell) {
        fail(RunFailure::Table, badCell);
        return nullptr;
    }
    // The notice follows the first line, so it belongs to this run in the log.
    if (foundEmptyCells && m_choices.tellsEmptyCells)
        m_frontEnd.notice(emptyCellsNotice());
    m_frontEnd.status([] { return searchingStatus(); });
    m_frontEnd.running(*distances, startTime);
    return distances;
}

std::optional<UZadacha::TDynamicMasNN> RunSession::read(const UZadacha::DistanceGrid& grid)
{
    // The guard calls reading(false) when it leaves scope, so the front end's reading state ends
    // even when ReadDistanceMatrix throws.
    struct Reading {
        RunFrontEnd& frontEnd;
        explicit Reading(RunFrontEnd& side)
            : frontEnd(side)
        {
            frontEnd.reading(true);
        }
        ~Reading() { frontEnd.reading(false); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
    } const reading(m_frontEnd);
    return UZadacha::ReadDistanceMatrix(grid);
}

void RunSession::fail(RunFailure stage, std::exception_ptr error)
{
    m_read.reset();
    try {
        // Rethrowing recovers the std::exception the front end needs. Any other thrown value is
        // shown as UnknownError.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        m_frontEnd.error(stage, failure);
    } catch (...) {
        m_frontEnd.error(stage, UnknownError());
    }
}

void RunSession::noteSpeed(const SearchRun::Outcome& outcome) const
{
    const MethodDescriptor& method = SearchMethods::descriptor(m_settings.method);
    // A stopped run, or one under millisecondsWorthNoting, is not noted; the 500 ms floor also
    // rules out dividing by zero. For example, 3 000 000 steps in 1 500 ms notes 2 000 000 steps
    // per second.
    if (method.noteSpeed && !outcome.result.stopped
        && outcome.milliseconds >= SearchMethods::millisecondsWorthNoting)
        method.noteSpeed(static_cast<double>(outcome.stepsDone) * 1000.0
            / static_cast<double>(outcome.milliseconds));
}

void RunSession::checkTownCount(int townCount)
{
    // Rejects 0, 1 and any negative count.
    if (townCount < 2)
        throw UZadacha::TooFewTownsError(townCount);
}

void RunSession::refuseIfImpossible(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    SearchMethods::refuseIfImpossible(settings, distances);
}

SearchRun::Search RunSession::search(
    const SearchSettings& settings, UZadacha::TDynamicMasNN distances)
{
    // Settings and matrix are held by value in the callable, so it stays valid on the worker after
    // the session has moved on.
    return [settings, distances = std::move(distances)](UZadacha::SearchProgress& progress) {
        return SearchMethods::solve(settings, distances, progress);
    };
}

QString RunSession::firstLine(const QTime& startTime, const SearchSettings& settings)
{
    return RunReport::firstLine(startTime, SearchMethods::title(settings));
}

QString RunSession::emptyCellsNotice()
{
    return QCoreApplication::translate(
        "RunSession", "В таблице были пустые ячейки. Исправлены на 0");
}

QString RunSession::searchingStatus()
{
    return QCoreApplication::translate("RunSession", "Идёт поиск...");
}

QString RunSession::runningStatus(
    const SearchSettings& settings, const RunSnapshot& progress, qint64 elapsedMilliseconds)
{
    return RunStatus::during(settings.method, progress, elapsedMilliseconds);
}

QString RunSession::finishedStatus(const SearchSettings& settings,
    const UZadacha::SearchResult& result, const RunSnapshot& progress, qint64 milliseconds,
    std::optional<qint64> knownOptimum)
{
    return RunStatus::after(settings.method, result, progress, milliseconds, knownOptimum);
}

QStringList RunSession::resultLines(const UZadacha::SearchResult& result,
    const QStringList& townNames, const QTime& endTime, qint64 runningMilliseconds)
{
    return RunReport::resultLines(result, townNames, endTime, runningMilliseconds);
}
