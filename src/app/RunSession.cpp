#include "RunSession.h"

#include "RunReport.h"

namespace RunSession {

void checkTownCount(int townCount)
{
    if (townCount < 2)
        throw UZadacha::TooFewTownsError(townCount);
}

bool mayStart(
    const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances, RunQuestions& ask)
{
    SearchMethods::refuseIfImpossible(settings, distances);
    const QString question = SearchMethods::longRunQuestion(settings, distances);
    if (question.isEmpty())
        return true;
    return ask.startLongRun(question, SearchMethods::longRunEstimate(settings, distances));
}

QString firstLine(const QTime& startTime, const SearchSettings& settings)
{
    return RunReport::firstLine(startTime, SearchMethods::title(settings));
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
    if (method.noteSpeed && !result.stopped
        && runningMilliseconds >= SearchMethods::millisecondsWorthNoting)
        method.noteSpeed(
            static_cast<double>(stepsDone) * 1000.0 / static_cast<double>(runningMilliseconds));
}

} // namespace RunSession
