#pragma once

// A run from start to end, in the one order every front end gets it: the town count, the read
// of the table, the refusals, the long-run question, the report's first line, the empty-cell
// notice, the search (on the caller's thread or on a SearchRun's worker), the report's last
// lines, the status line once over and the speed a finished run tells its method. The window,
// the command line and the comparison are front ends: each says what the session hands it in
// its own way, and states where it differs (RunChoices).

#include "SearchRun.h"
#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

// Where the front ends of a run differ, each a choice of its own.
struct RunChoices {
    // A table with a bad cell: its run's first line comes before the error (the window's log
    // keeps it), or the error comes alone (the shell's report is all or nothing).
    bool firstLineBeforeBadCell = true;
    // The notice that empty cells were read as 0 is said (a box in the window).
    bool tellsEmptyCells = true;
    // A long run is put to the front end first (the window asks, the shell says the estimate);
    // a comparison skips it by its own estimate instead.
    bool asksBeforeLongRun = true;
    // The report's lines are written; a comparison keeps the result alone.
    bool writesReport = true;
    // A finished run at full speed tells its method this machine's speed for the next estimate.
    bool notesSpeed = true;
};

// Where a run failed.
enum class RunFailure {
    // The table cannot be searched: fewer than two towns, a bad cell.
    Table,
    // The method refuses this run: an option out of its range, a table that cannot fit.
    Refused,
    // The search itself failed.
    Search,
};

// The side of a run that shows it: the window, the command line, the comparison, a script.
// Everything a run says reaches it here, in the session's order, on the session's thread.
class RunFrontEnd {
public:
    virtual ~RunFrontEnd() = default;

    virtual RunChoices choices() const = 0;
    // A line of the run's report: the log, stdout.
    virtual void line(const QString& text) = 0;
    // The empty-cell notice (RunChoices::tellsEmptyCells).
    virtual void notice(const QString& text) { static_cast<void>(text); }
    // The status line, kept whole so that it can be said again in another language.
    virtual void status(const std::function<QString()>& text) { static_cast<void>(text); }
    // A run expected to take long: `question` is `estimate` followed by «Начать?». True to go on.
    virtual bool question(const QString& question, const QString& estimate) = 0;
    // The run ends here, failed at `stage`; nothing more of it comes.
    virtual void error(RunFailure stage, const std::exception& error) = 0;

    // The table's read begins (true) and ends (false): thousands of towns take seconds.
    virtual void reading(bool underWay) { static_cast<void>(underWay); }
    // The run was allowed: its first line comes next.
    virtual void starting() { }
    // The search starts now on `distances` (the window's pictures take a copy).
    virtual void running(const UZadacha::TDynamicMasNN& distances, const QTime& startTime)
    {
        static_cast<void>(distances);
        static_cast<void>(startTime);
    }
    // The search ended without failing; its report and status line are said.
    virtual void finished(const SearchRun::Outcome& outcome) { static_cast<void>(outcome); }

protected:
    RunFrontEnd() = default;
    RunFrontEnd(const RunFrontEnd&) = default;
    RunFrontEnd& operator=(const RunFrontEnd&) = default;
};

// What a run searches: a grid read once at its start, or else a matrix read before (a comparison
// reads each of its tables once for all its runs; a script may hand one in).
struct RunTable {
    const UZadacha::DistanceGrid* grid = nullptr;
    const UZadacha::TDynamicMasNN* distances = nullptr;
    // The report's route names its towns so.
    QStringList townNames;
    // For the status line once over.
    std::optional<qint64> knownOptimum;
};

// How a run on the caller's thread ends before its method is done: a flag set from anywhere
// (Ctrl+C, Stop) and a time limit.
struct RunLimits {
    const std::atomic<bool>* stop = nullptr;
    std::optional<double> seconds;
    // Someone who watches every step of the run (a written solution records them); its answers
    // stop the run as the flag does.
    UZadacha::SearchProgress* steps = nullptr;
};

class RunSession {
public:
    RunSession(const SearchSettings& settings, RunFrontEnd& frontEnd);

    // The whole run on the calling thread. Nothing when it did not run to a result: declined,
    // or failed (the front end was told).
    std::optional<SearchRun::Outcome> run(const RunTable& table, const RunLimits& limits = {});

    // The run up to its search, which goes on the worker `worker` gives (`paused`: at its first
    // step). False when it did not start: declined, or failed.
    bool start(const RunTable& table, SearchRun& worker, bool paused);
    // The end of the run start() began, when its worker says it finished: `lastSnapshot` is
    // what the front end last heard of its progress.
    void finish(const SearchRun::Outcome& outcome, const RunSnapshot& lastSnapshot = {});

    const SearchSettings& settings() const { return m_settings; }
    // «14:03:27 Муравьиный алгоритм (MMAS)», once the run has started.
    const QString& firstLine() const { return m_firstLine; }

    // Throws TooFewTownsError below two towns: checked before the table is read.
    static void checkTownCount(int townCount);
    // Throws the error of a run these settings cannot do on this table (an option out of its
    // range, a table that cannot fit), before anything is asked or written.
    static void refuseIfImpossible(
        const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
    // The search of a run, for a SearchRun's worker: the method's solve on its own copy.
    static SearchRun::Search search(
        const SearchSettings& settings, UZadacha::TDynamicMasNN distances);

    // «14:03:27 Муравьиный алгоритм (MMAS)».
    static QString firstLine(const QTime& startTime, const SearchSettings& settings);
    // «В таблице были пустые ячейки. Исправлены на 0».
    static QString emptyCellsNotice();
    // «Идёт поиск...».
    static QString searchingStatus();
    // The status line while the run goes, and once it is over.
    static QString runningStatus(
        const SearchSettings& settings, const RunSnapshot& progress, qint64 elapsedMilliseconds);
    static QString finishedStatus(const SearchSettings& settings,
        const UZadacha::SearchResult& result, const RunSnapshot& progress, qint64 milliseconds,
        std::optional<qint64> knownOptimum);
    // The report's lines after the first.
    static QStringList resultLines(const UZadacha::SearchResult& result,
        const QStringList& townNames, const QTime& endTime, qint64 runningMilliseconds);

private:
    // The run up to its search: the matrix it searches, or none when it ends before.
    const UZadacha::TDynamicMasNN* prepare(const RunTable& table);
    std::optional<UZadacha::TDynamicMasNN> read(const UZadacha::DistanceGrid& grid);
    void fail(RunFailure stage, std::exception_ptr error);
    void noteSpeed(const SearchRun::Outcome& outcome) const;

    SearchSettings m_settings;
    RunFrontEnd& m_frontEnd;
    RunChoices m_choices;
    QString m_firstLine;
    QStringList m_townNames;
    std::optional<qint64> m_knownOptimum;
    // The matrix read from a grid, while the run needs it.
    std::optional<UZadacha::TDynamicMasNN> m_read;
};
