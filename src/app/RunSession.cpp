/*
 * Hands each step of a run to SearchMethods, RunReport or RunStatus, so the window and the command
 * line share them. mayStart must come before the first line: it throws a refusal before asking
 * anything, and only a non-empty question reaches RunQuestions.
 */
#include "RunSession.h"

#include "RunReport.h"
#include "RunStatus.h"

#include <QCoreApplication>

namespace RunSession {

void checkTownCount(int townCount)
{
    // Zero or one town throws; two is the smallest count accepted.
    if (townCount < 2)
        throw UZadacha::TooFewTownsError(townCount);
}

void refuseIfImpossible(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
{
    SearchMethods::refuseIfImpossible(settings, distances);
}

bool mayStart(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances, RunQuestions& ask)
{
    refuseIfImpossible(settings, distances);
    const QString question = SearchMethods::longRunQuestion(settings, distances);
    // An empty question means there is nothing to ask, so the run starts.
    if (question.isEmpty())
        return true;
    return ask.startLongRun(question, SearchMethods::longRunEstimate(settings, distances));
}

QString firstLine(const QTime& startTime, const SearchSettings& settings)
{
    return RunReport::firstLine(startTime, SearchMethods::title(settings));
}

Start start(const QTime& startTime, const SearchSettings& settings, bool foundEmptyCells)
{
    // The notice is an empty string when no cell was empty, so the caller has nothing to show.
    return { firstLine(startTime, settings), foundEmptyCells ? emptyCellsNotice() : QString(),
        QCoreApplication::translate("RunSession", "Идёт поиск...") };
}

QString emptyCellsNotice()
{
    return QCoreApplication::translate(
        "RunSession", "В таблице были пустые ячейки. Исправлены на 0");
}

QString runningStatus(
    const SearchSettings& settings, const RunSnapshot& progress, qint64 elapsedMilliseconds)
{
    return RunStatus::during(settings.method, progress, elapsedMilliseconds);
}

QString finishedStatus(const SearchSettings& settings, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds, std::optional<qint64> knownOptimum)
{
    return RunStatus::after(settings.method, result, progress, milliseconds, knownOptimum);
}

QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds)
{
    return RunReport::resultLines(result, townNames, endTime, runningMilliseconds);
}

void noteSpeed(const SearchSettings& settings, const UZadacha::SearchResult& result,
    std::uint64_t stepsDone, qint64 runningMilliseconds)
{
    const MethodDescriptor& method = SearchMethods::descriptor(settings.method);
    // Speed is steps per second: 5 000 000 steps in 2 000 ms tells the method 2 500 000. Stopped
    // runs and runs shorter than millisecondsWorthNoting tell nothing, and neither does a method
    // without noteSpeed.
    if (method.noteSpeed && !result.stopped
        && runningMilliseconds >= SearchMethods::millisecondsWorthNoting)
        method.noteSpeed(
            static_cast<double>(stepsDone) * 1000.0 / static_cast<double>(runningMilliseconds));
}

} // namespace RunSession
