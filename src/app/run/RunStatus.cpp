/*
 * Builds the status-line texts for a run: while it runs (elapsed time, counts, speed, best length,
 * time left), while it is stepped or paused, and once it is over (method title, length, comparison
 * with a known optimum, counts, duration, unproven bound). The live builders gather parts into a
 * QStringList, drop the empty ones and join the rest with « · ». A method whose descriptor has
 * statusCounts replaces the generic counts and best length with its own words. Numbers go through
 * NumberText and the interface's number locale, and words through QCoreApplication::translate, so
 * the line follows the interface language.
 */
#include "RunStatus.h"

#include "app/texts/NumberText.h"
#include "app/texts/TimeText.h"
#include "app/texts/UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {
// «1 узел», «2 узла», «5 узлов».
QString nodesText(quint64 nodes)
{
    // The count picks one of the three forms handed to NumberText::plural, so each language's
    // translation supplies its own forms.
    return NumberText::grouped(nodes) + QLatin1Char(' ')
        + NumberText::plural(nodes, QCoreApplication::translate("RunStatus", "узел"),
            QCoreApplication::translate("RunStatus", "узла"),
            QCoreApplication::translate("RunStatus", "узлов"));
}

// «9,8 с», «2,5 мин», «1,2 ч».
QString stepTime(double seconds)
{
    // The unit grows with the time, each with one decimal: 150 s gives 150 / 60 = 2.5, «2,5 мин»;
    // 4 320 s gives 4 320 / 3 600 = 1.2, «1,2 ч».
    const QLocale russian = UiLanguages::numberLocale();
    if (seconds < 60)
        return russian.toString(seconds, 'f', 1) + QCoreApplication::translate("RunStatus", " с");
    if (seconds < 3600)
        return russian.toString(seconds / 60, 'f', 1)
            + QCoreApplication::translate("RunStatus", " мин");
    return russian.toString(seconds / 3600, 'f', 1)
        + QCoreApplication::translate("RunStatus", " ч");
}

// «1 234 маршрутов/с»; `unit` names many steps, `oneUnit` one.
QString speedText(const QString& unit, const QString& oneUnit, quint64 steps, qint64 milliseconds)
{
    // With no time yet or no steps the text is empty, and the callers drop empty parts before
    // joining.
    if (milliseconds <= 0 || steps == 0)
        return {};
    // For example, 5 000 steps in 2 000 ms give 2 500 a second. A speed below one turns round: 1
    // step in 4 000 ms is 0.25 a second, shown as one step per 1 / 0.25 = 4 s, «1 … за 4,0 с». The
    // whole count is truncated, not rounded.
    const double perSecond
        = static_cast<double>(steps) * 1000.0 / static_cast<double>(milliseconds);
    // A whole count would read «0 итераций/с» for a slow method that is working.
    if (perSecond < 1)
        return QCoreApplication::translate("RunStatus", "1 %1 за %2")
            .arg(oneUnit, stepTime(1 / perSecond));
    return QCoreApplication::translate("RunStatus", "%1 %2/с")
        .arg(NumberText::grouped(static_cast<qint64>(perSecond)), unit);
}

// How far the best tour may be from the optimum: (best − bound) / best, in percent.
QString gapText(qint64 best, qint64 bound)
{
    // A best of 0 gives a gap of 0 rather than a division by zero. For example, best 7 542 and
    // bound 7 498 give 100 × 44 / 7 542 ≈ 0.583, shown as «0,58 %».
    const double gap = best == 0
        ? 0.0
        : 100.0 * static_cast<double>(best - bound) / std::abs(static_cast<double>(best));
    return UiLanguages::numberLocale().toString(gap, 'f', 2) + QStringLiteral(" %");
}

} // namespace

namespace RunStatus {

QString boundText(qint64 best, qint64 bound)
{
    // The bound comes first, then the best, then the gap, in the order of the header's example.
    return QCoreApplication::translate("RunStatus", "нижняя граница %1 · лучший %2 · разрыв %3")
        .arg(NumberText::grouped(bound), NumberText::grouped(best), gapText(best, bound));
}

namespace {
    // «лучшая длина 1 234», or the bound with it.
    QString bestText(const RunSnapshot& progress)
    {
        // A bound alone, with no tour yet, gives an empty text, which the callers drop.
        if (progress.bestLength && progress.lowerBound)
            return boundText(*progress.bestLength, *progress.lowerBound);
        if (progress.bestLength)
            return QCoreApplication::translate("RunStatus", "лучшая длина ")
                + NumberText::grouped(*progress.bestLength);
        return {};
    }
} // namespace

QString watched(SearchMethod method, const RunSnapshot& progress, quint64 step, quint64 totalSteps)
{
    QStringList parts;
    // Three cases. A step with a known total not below it gives «Шаг 9 из 120». A total of 0
    // (unknown) or one below the step gives «Шаг 9». Step 0 gives «Пауза».
    if (step > 0 && totalSteps >= step)
        parts << QCoreApplication::translate("RunStatus", "Шаг %1 из %2")
                     .arg(NumberText::grouped(step), NumberText::grouped(totalSteps));
    else if (step > 0)
        parts << QCoreApplication::translate("RunStatus", "Шаг %1").arg(NumberText::grouped(step));
    else
        parts << QCoreApplication::translate("RunStatus", "Пауза");
    // A method that counts its own work says it in its own words.
    if (const auto counts = SearchMethods::descriptor(method).statusCounts)
        if (const QStringList own = counts(progress); !own.isEmpty())
            return (parts + own).join(QStringLiteral(" · "));
    // When the method's own counts are used, the nodes and the best length are left out, because
    // of the early return above.
    if (progress.nodes > 0)
        parts << nodesText(progress.nodes);
    parts << bestText(progress);
    // Drops the empty best text, so no stray « ·  · » shows.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString during(SearchMethod method, const RunSnapshot& progress, qint64 elapsedMilliseconds)
{
    QStringList parts { QCoreApplication::translate("RunStatus", "Прошло ")
        + TimeText::duration(elapsedMilliseconds) };
    // A method that counts its own work says it in its own words.
    if (const auto counts = SearchMethods::descriptor(method).statusCounts)
        if (const QStringList own = counts(progress); !own.isEmpty())
            return (parts + own).join(QStringLiteral(" · "));
    // Nodes take precedence over steps, for both the count and the speed; a method with neither
    // shows no speed.
    if (progress.nodes > 0) {
        parts << nodesText(progress.nodes);
        parts << speedText(QCoreApplication::translate("RunStatus", "узлов"),
            QCoreApplication::translate("RunStatus", "узел"), progress.nodes, elapsedMilliseconds);
    } else if (progress.stepsDone > 0) {
        parts << speedText(SearchMethods::stepsName(method), SearchMethods::oneStepName(method),
            progress.stepsDone, elapsedMilliseconds);
    }
    parts << bestText(progress);
    // The time left extrapolates the average pace so far. For example, 30 of 120 steps in 10 000
    // ms leave (120 − 30) × 10 000 / 1 000 / 30 = 30 s.
    if (progress.stepsDone > 0 && progress.totalSteps >= progress.stepsDone) {
        const double left = static_cast<double>(progress.totalSteps - progress.stepsDone)
            * static_cast<double>(elapsedMilliseconds) / 1000.0
            / static_cast<double>(progress.stepsDone);
        parts << QCoreApplication::translate("RunStatus", "осталось ")
                + TimeText::approximate(left);
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString comparedWithOptimum(qint64 length, qint64 optimum)
{
    const QString optimumText = NumberText::grouped(optimum);
    // With an optimum of 0 or below no percentage is taken, and the text reads as for a match.
    if (length == optimum || optimum <= 0)
        return QCoreApplication::translate("RunStatus", "равна оптимуму ") + optimumText;
    // For example, 7 610 against 7 542: 100 × 68 / 7 542 ≈ 0.90, «на 0,9 % длиннее оптимума 7
    // 542». Below 0.05 the one-decimal figure would read 0,0, hence the wording that follows.
    const double percent
        = 100.0 * static_cast<double>(std::llabs(length - optimum)) / static_cast<double>(optimum);
    // A gap that rounds to nothing is still a gap.
    const QString gap = percent < 0.05
        ? QCoreApplication::translate("RunStatus", "менее чем на 0,1 %")
        : QCoreApplication::translate("RunStatus", "на %1 %")
              .arg(UiLanguages::numberLocale().toString(percent, 'f', 1));
    return gap
        + (length > optimum ? QCoreApplication::translate("RunStatus", " длиннее оптимума ")
                            : QCoreApplication::translate("RunStatus", " короче оптимума "))
        + optimumText;
}

QString after(SearchMethod method, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds, std::optional<qint64> knownOptimum)
{
    // Only the method is set; the other settings keep their defaults, so the title depends on the
    // method alone.
    SearchSettings settings;
    settings.method = method;
    QString text = SearchMethods::title(settings).trimmed();
    if (result.stopped)
        text += QCoreApplication::translate("RunStatus", " (остановлено)");
    const auto length = static_cast<qint64>(result.bestLength);
    text += QCoreApplication::translate("RunStatus", ": длина ") + NumberText::grouped(length);
    if (knownOptimum)
        text += QStringLiteral(", ") + comparedWithOptimum(length, *knownOptimum);
    const MethodDescriptor& descriptor = SearchMethods::descriptor(method);
    // Nodes take precedence. Without them, steps are counted only for a method whose descriptor
    // names a few-steps form; other methods show no count.
    if (result.nodes > 0) {
        text += QStringLiteral(", ") + nodesText(result.nodes);
    } else if (descriptor.fewStepsName) {
        text += QStringLiteral(", ") + NumberText::grouped(progress.stepsDone) + QLatin1Char(' ')
            + NumberText::plural(progress.stepsDone, SearchMethods::oneStepName(method),
                SearchMethods::fewStepsName(method), SearchMethods::stepsName(method));
    }
    text += QCoreApplication::translate("RunStatus", " за ") + TimeText::duration(milliseconds);
    // A stopped exact run says how far from the optimum its tour may still be.
    if (descriptor.exact && result.stopped && !result.proven) {
        text += QCoreApplication::translate("RunStatus", "; длина не доказана");
        if (result.lowerBound)
            text += QStringLiteral(", ")
                + boundText(static_cast<qint64>(result.bestLength),
                    static_cast<qint64>(*result.lowerBound));
    }
    return text;
}

} // namespace RunStatus
