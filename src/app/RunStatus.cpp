#include "RunStatus.h"

#include "NumberText.h"
#include "TimeText.h"

#include <QStringList>

namespace {
QString speedText(SearchMethod method, quint64 steps, qint64 milliseconds)
{
    if (milliseconds <= 0)
        return {};
    const double perSecond
        = static_cast<double>(steps) * 1000.0 / static_cast<double>(milliseconds);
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
    if (progress.stepsDone > 0 && progress.totalSteps >= progress.stepsDone) {
        const double left = static_cast<double>(progress.totalSteps - progress.stepsDone)
            * static_cast<double>(elapsedMilliseconds) / 1000.0
            / static_cast<double>(progress.stepsDone);
        parts << QStringLiteral("осталось ") + TimeText::approximate(left);
    }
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
    text += QStringLiteral(": длина %1, %2 %3 за %4")
                .arg(NumberText::grouped(static_cast<qint64>(result.bestLength)),
                    NumberText::grouped(progress.stepsDone), SearchMethods::stepsName(method),
                    TimeText::duration(milliseconds));
    return text;
}

} // namespace RunStatus
