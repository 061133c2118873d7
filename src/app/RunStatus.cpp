#include "RunStatus.h"

#include "NumberText.h"
#include "TimeText.h"

#include <QLocale>
#include <QStringList>

#include <cstdlib>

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

QString comparedWithOptimum(qint64 length, qint64 optimum)
{
    const QString optimumText = NumberText::grouped(optimum);
    if (length == optimum || optimum <= 0)
        return QStringLiteral("равна оптимуму ") + optimumText;
    const double percent = 100.0 * static_cast<double>(std::llabs(length - optimum))
        / static_cast<double>(optimum);
    // A gap that rounds to nothing is still a gap.
    const QString gap = percent < 0.05
        ? QStringLiteral("менее чем на 0,1 %")
        : QStringLiteral("на %1 %").arg(QLocale(QLocale::Russian).toString(percent, 'f', 1));
    return gap
        + (length > optimum ? QStringLiteral(" длиннее оптимума ")
                            : QStringLiteral(" короче оптимума "))
        + optimumText;
}

QString after(SearchMethod method, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds, std::optional<qint64> knownOptimum)
{
    SearchSettings settings;
    settings.method = method;
    QString text = SearchMethods::title(settings).trimmed();
    if (result.stopped)
        text += QStringLiteral(" (остановлено)");
    const auto length = static_cast<qint64>(result.bestLength);
    text += QStringLiteral(": длина ") + NumberText::grouped(length);
    if (knownOptimum)
        text += QStringLiteral(", ") + comparedWithOptimum(length, *knownOptimum);
    text += QStringLiteral(", %1 %2 за %3")
                .arg(NumberText::grouped(progress.stepsDone), SearchMethods::stepsName(method),
                    TimeText::duration(milliseconds));
    return text;
}

} // namespace RunStatus
