/*
 * Builds the log report's text. The first line joins a time of day to a title, the result lines
 * turn the tour's 1-based town numbers into names, and the colony's title comes from
 * SearchMethods::title.
 */
#include "RunReport.h"

#include "SearchMethods.h"
#include "TimeText.h"

namespace RunReport {

QString firstLine(const QTime& startTime, const QString& title)
{
    return TimeText::timeOfDay(startTime) + title;
}

QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds)
{
    QString route;
    // Town t is townNames[t - 1], and a number past the list gives an empty name. Each name is
    // followed by a blank, so the route ends in one.
    for (const std::int32_t town : result.bestTour)
        route += townNames.value(town - 1) + u' ';
    return {
        QStringLiteral("Минимальное расстояние: ") + QString::number(result.bestLength),
        QStringLiteral("Следует ехать так: ") + route,
        TimeText::timeOfDay(endTime)
            + (result.stopped ? QStringLiteral(" Остановлено") : QStringLiteral(" Выполнено")),
        QStringLiteral("Время работы алгоритма ") + TimeText::duration(runningMilliseconds),
        QString(37, u'-'),
    };
}

QString exhaustiveTitle() { return QStringLiteral(" Полный перебор"); }
QString antColonyTitle(const UZadacha::AntColonyOptions& options)
{
    SearchSettings settings;
    settings.method = SearchMethod::AntColony;
    settings.options = SearchMethods::antColonyValues(options);
    return SearchMethods::title(settings);
}

} // namespace RunReport
