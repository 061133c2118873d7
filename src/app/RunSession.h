#pragma once

// A run's life as the window and the command line both lead it: the checks before it, the
// refusals and the long-run question, the report's first line, the empty-cell notice, the status
// line while it runs and once over, its last lines, and the speed a finished run tells its
// method. Each side shows what the session says in its own way.

#include "SearchMethods.h"
#include "UZadacha.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <optional>

struct RunSnapshot;

// How a long run is put to the one who started it: the window asks in a box, the command line
// says the estimate on stderr and goes on.
class RunQuestions {
public:
    virtual ~RunQuestions() = default;
    // `question` is `estimate` followed by «Начать?». True to start.
    virtual bool startLongRun(const QString& question, const QString& estimate) = 0;

protected:
    RunQuestions() = default;
    RunQuestions(const RunQuestions&) = default;
    RunQuestions& operator=(const RunQuestions&) = default;
};

namespace RunSession {

// Throws TooFewTownsError below two towns: checked before the table is read.
void checkTownCount(int townCount);
// Throws the error of a run these settings cannot do on this table (an option out of its range, a
// table that cannot fit). The comparison checks each of its runs so; it asks nobody.
void refuseIfImpossible(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
// Before the first line: throws the error of a run these settings cannot do on this table (an
// option out of its range, a table that cannot fit), then asks about a long run; false when the
// answer was no, and the run leaves nothing behind.
bool mayStart(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances, RunQuestions& ask);
// «14:03:27 Муравьиный алгоритм (MMAS)».
QString firstLine(const QTime& startTime, const SearchSettings& settings);

// What a run that was allowed shows as it starts, in this order: the first line of its report,
// the notice when the table's empty cells were read as 0 (empty when there were none), and the
// status line.
struct Start {
    QString firstLine;
    QString emptyCellsNotice;
    QString status;
};
Start start(const QTime& startTime, const SearchSettings& settings, bool foundEmptyCells);
// «В таблице были пустые ячейки. Исправлены на 0».
QString emptyCellsNotice();

// The status line while the run goes, and once it is over.
QString runningStatus(
    const SearchSettings& settings, const RunSnapshot& progress, qint64 elapsedMilliseconds);
QString finishedStatus(const SearchSettings& settings, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds, std::optional<qint64> knownOptimum);
// The report's lines after the first.
QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds);
// Tells the method the speed of a run that finished, not stopped, and lasted long enough to say,
// so its next estimate follows this machine.
void noteSpeed(const SearchSettings& settings, const UZadacha::SearchResult& result,
    std::uint64_t stepsDone, qint64 runningMilliseconds);

} // namespace RunSession
