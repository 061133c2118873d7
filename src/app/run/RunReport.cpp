/*
 * Builds a run's log text: a first line of the time of day joined to a title that carries its own
 * leading blank, then five result lines.
 */
#include "RunReport.h"

#include "app/texts/TimeText.h"

#include <QCoreApplication>

namespace RunReport {

QString firstLine(const QTime& startTime, const QString& title)
{
    return TimeText::timeOfDay(startTime) + title;
}

QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds)
{
    QString route;
    // Tour towns count from 1, so town t is named by townNames[t - 1]. value() gives an empty name
    // for an index outside the list. Every name, including the last, is followed by a blank.
    for (const std::int32_t town : result.bestTour)
        route += townNames.value(town - 1) + u' ';
    return {
        QCoreApplication::translate("RunReport", "Минимальное расстояние: ")
            + QString::number(result.bestLength),
        QCoreApplication::translate("RunReport", "Следует ехать так: ") + route,
        TimeText::timeOfDay(endTime)
            + (result.stopped ? QCoreApplication::translate("RunReport", " Остановлено")
                              : QCoreApplication::translate("RunReport", " Выполнено")),
        QCoreApplication::translate("RunReport", "Время работы алгоритма ")
            + TimeText::duration(runningMilliseconds),
        QString(37, u'-'),
    };
}

} // namespace RunReport
