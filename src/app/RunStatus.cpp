/*
 * Builds the status line's texts. during joins the elapsed time, the speed, the best length and a
 * remaining-time guess with middle dots. after names the method, its length, its step count and
 * its time once the run ends.
 */
#include "RunStatus.h"

#include "NumberText.h"
#include "TimeText.h"

#include <QLocale>
#include <QStringList>

namespace {
// «9,8 с», «2,5 мин», «1,2 ч».
QString stepTime(double seconds)
{
    const QLocale russian(QLocale::Russian);
    // The thresholds pick the unit: 45 s reads «45,0 с», 150 s reads «2,5 мин», and 5 400 s reads
    // «1,5 ч».
    if (seconds < 60)
        return russian.toString(seconds, 'f', 1) + QStringLiteral(" с");
    if (seconds < 3600)
        return russian.toString(seconds / 60, 'f', 1) + QStringLiteral(" мин");
    return russian.toString(seconds / 3600, 'f', 1) + QStringLiteral(" ч");
}

QString speedText(SearchMethod method, quint64 steps, qint64 milliseconds)
{
    // With no time or no steps yet there is no speed, and during drops the empty text.
    if (milliseconds <= 0 || steps == 0)
        return {};
    const double perSecond
        = static_cast<double>(steps) * 1000.0 / static_cast<double>(milliseconds);
    // A whole count would read «0 итераций/с» for a slow method that is working.
    if (perSecond < 1)
        return QStringLiteral("1 %1 за %2")
            .arg(SearchMethods::oneStepName(method), stepTime(1 / perSecond));
    // The rate is cut to a whole number before grouping, so 2500.9 per second shows as 2 500.
    return QStringLiteral("%1 %2/с").arg(
        NumberText::grouped(static_cast<qint64>(perSecond)), SearchMethods::stepsName(method));
}
} // namespace

namespace RunStatus {

QString during(SearchMethod method, const RunSnapshot& progress, qint64 elapsedMilliseconds)
{
    QStringList parts { QStringLiteral("Прошло ") + TimeText::duration(elapsedMilliseconds) };
    if (progress.stepsDone > 0) {
        parts << speedText(method, progress.stepsDone, elapsedMilliseconds);
    }
    if (progress.bestLength)
        parts << QStringLiteral("лучшая длина ") + NumberText::grouped(*progress.bestLength);
    // The remaining time assumes the pace so far: 750 steps left after 250 in 10 000 ms gives 750
    // × 10 / 250 = 30 s. A total below the steps done gives no guess.
    if (progress.stepsDone > 0 && progress.totalSteps >= progress.stepsDone) {
        const double left = static_cast<double>(progress.totalSteps - progress.stepsDone)
            * static_cast<double>(elapsedMilliseconds) / 1000.0
            / static_cast<double>(progress.stepsDone);
        parts << QStringLiteral("осталось ") + TimeText::approximate(left);
    }
    // Drops parts that came back empty, such as a speed with no elapsed time.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString after(SearchMethod method, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds)
{
    SearchSettings settings;
    settings.method = method;
    QString text = SearchMethods::title(settings).trimmed();
    if (result.stopped)
        text += QStringLiteral(" (остановлено)");
    // An exact method cut short has not shown that nothing shorter exists.
    const bool unproven = result.stopped && SearchMethods::descriptor(method).exact;
    // The five arguments fill %1 to %5 in number order, so the «не доказана» suffix lands right
    // after the length.
    text += QStringLiteral(": длина %1%5, %2 %3 за %4")
                .arg(NumberText::grouped(static_cast<qint64>(result.bestLength)),
                    NumberText::grouped(progress.stepsDone), SearchMethods::stepsName(method),
                    TimeText::duration(milliseconds),
                    unproven ? QStringLiteral(" не доказана") : QString());
    return text;
}

} // namespace RunStatus
