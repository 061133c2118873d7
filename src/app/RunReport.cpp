#include "RunReport.h"

#include "AntRules.h"
#include "TimeText.h"

#include <QLocale>

namespace RunReport {

QString firstLine(const QTime& startTime, const QString& title)
{
    return TimeText::timeOfDay(startTime) + title;
}

QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds)
{
    QString route;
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
    const UZadacha::AntColonyOptions defaults;
    // A decimal comma whatever the system's language.
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto number = [&russian](double value) {
        return russian.toString(value, 'g', QLocale::FloatingPointShortest);
    };
    QStringList differences;
    if (const char16_t* rule = AntRules::namesOf(options.rule).titleName)
        differences << QString::fromUtf16(rule);
    if (const char16_t* localSearch = AntRules::namesOf(options.localSearch).titleName)
        differences << QString::fromUtf16(localSearch);
    if (options.alpha != defaults.alpha)
        differences << QStringLiteral("α = ") + number(options.alpha);
    if (options.beta != defaults.beta)
        differences << QStringLiteral("β = ") + number(options.beta);
    if (options.rho != defaults.rho)
        differences << QStringLiteral("ρ = ") + number(options.rho);
    if (options.initialPheromone != defaults.initialPheromone)
        differences << QStringLiteral("τ0 = ") + number(options.initialPheromone);
    if (options.iterationsPerTown != defaults.iterationsPerTown)
        differences << QStringLiteral("итераций на город = ")
                + QString::number(options.iterationsPerTown);
    if (options.antsPerIteration != defaults.antsPerIteration)
        differences << QStringLiteral("муравьёв = ") + QString::number(options.antsPerIteration);

    const QString title = QStringLiteral(" Муравьиный алгоритм");
    if (differences.isEmpty())
        return title;
    return title + QStringLiteral(" (") + differences.join(QStringLiteral(", ")) + u')';
}

} // namespace RunReport
