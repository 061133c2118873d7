// Branch and cut: the linear program over the subtour and blossom inequalities, branching where
// its solution is fractional.

#include "MethodParts.h"
#include "app/run/RunStatus.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/UiLanguage.h"

#include <QLocale>

namespace {

using namespace MethodParts;

// «ЛП 7: граница 21 134,5; найдено 3 отсечения подциклов и 1 неравенство-цветок».
QString lpRoundText(const RunStep& step)
{
    // The LP value is shown with one decimal in the number locale, such as 21 134,5, because the
    // relaxation's bound need not be whole.
    const QString value = UiLanguages::numberLocale().toString(step.value("lpValue"), 'f', 1);
    QString text
        = QCoreApplication::translate("StepText", "ЛП %1: граница %2").arg(step.number).arg(value);
    // The round's bound leaves no room below the best tour: its node is cut.
    if (step.outcome == UZadacha::NodeOutcome::CutByBound)
        return text + QCoreApplication::translate("StepText", " ≥ лучший ")
            + StepText::lengthText(step.best)
            + QCoreApplication::translate("StepText", " — узел отсечён");
    QStringList found;
    // Cut counts travel in the step's values as doubles and are cast to whole counts.
    const auto subtourCuts = static_cast<quint64>(step.value("subtourCuts"));
    const auto blossomCuts = static_cast<quint64>(step.value("blossomCuts"));
    // Each kind of cut is listed only when nonzero: 3 subtour cuts and 1 blossom give «найдено 3
    // отсечения подциклов и 1 неравенство-цветок».
    if (subtourCuts > 0) {
        const auto count = subtourCuts;
        found << QCoreApplication::translate("StepText", "%1 %2 подциклов")
                     .arg(count)
                     .arg(NumberText::plural(count,
                         QCoreApplication::translate("StepText", "отсечение"),
                         QCoreApplication::translate("StepText", "отсечения"),
                         QCoreApplication::translate("StepText", "отсечений")));
    }
    if (blossomCuts > 0) {
        const auto count = blossomCuts;
        // The format itself has no words to translate; the noun forms carry the text.
        found << QStringLiteral("%1 %2").arg(count).arg(
            NumberText::plural(count, QCoreApplication::translate("StepText", "неравенство-цветок"),
                QCoreApplication::translate("StepText", "неравенства-цветка"),
                QCoreApplication::translate("StepText", "неравенств-цветков")));
    }
    // A round that found neither kind of cut says so instead of listing nothing.
    if (found.isEmpty())
        return text + QCoreApplication::translate("StepText", "; новых отсечений нет");
    return text + QCoreApplication::translate("StepText", "; найдено ")
        + found.join(QCoreApplication::translate("StepText", " и "));
}

// LP rounds get their own wording; every other step kind falls back to the shared
// StepText::common.
QString branchCutStepText(const RunStep& step)
{
    if (step.kind == UZadacha::StepKind::LpRound)
        return lpRoundText(step);
    return StepText::common(step);
}

// The bound first, then its work, «7 раундов ЛП · 312 отсечений · 5 узлов», once the program has
// been solved.
QStringList branchCutCounts(const RunSnapshot& progress)
{
    QStringList parts;
    // Before the first LP round no counts are shown at all.
    if (progress.lpRounds == 0)
        return parts;
    // Shows the bound and the best together when both exist, the best alone when there is no lower
    // bound yet, and neither when no tour has been found.
    if (progress.bestLength && progress.lowerBound)
        parts << RunStatus::boundText(*progress.bestLength, *progress.lowerBound);
    else if (progress.bestLength)
        parts << QCoreApplication::translate("RunStatus", "лучшая длина ")
                + NumberText::grouped(*progress.bestLength);
    // Rounds, cuts and nodes follow in that order, each grouped and with its word form chosen by
    // the count.
    parts << NumberText::grouped(progress.lpRounds) + QLatin1Char(' ')
            + NumberText::plural(progress.lpRounds,
                QCoreApplication::translate("RunStatus", "раунд ЛП"),
                QCoreApplication::translate("RunStatus", "раунда ЛП"),
                QCoreApplication::translate("RunStatus", "раундов ЛП"));
    parts << NumberText::grouped(progress.cuts) + QLatin1Char(' ')
            + NumberText::plural(progress.cuts,
                QCoreApplication::translate("RunStatus", "отсечение"),
                QCoreApplication::translate("RunStatus", "отсечения"),
                QCoreApplication::translate("RunStatus", "отсечений"));
    parts << NumberText::grouped(progress.nodes) + QLatin1Char(' ')
            + NumberText::plural(progress.nodes, QCoreApplication::translate("RunStatus", "узел"),
                QCoreApplication::translate("RunStatus", "узла"),
                QCoreApplication::translate("RunStatus", "узлов"));
    return parts;
}

// Turns two solver exceptions into messages: a memory error advises fewer towns, and an LP error
// passes on GLPK's message decoded as UTF-8. Any other exception gives an empty string.
QString branchCutRefusal(const std::exception& error)
{
    // A pointer dynamic_cast on the exception's address yields null instead of throwing when the
    // type differs.
    if (dynamic_cast<const UZadacha::BranchCutMemoryError*>(&error))
        return QCoreApplication::translate("CommandError",
            "Методу ветвей и отсечений не хватает памяти для этой таблицы. "
            "Возьмите меньше городов.");
    if (const auto* lp = dynamic_cast<const UZadacha::BranchCutLpError*>(&error))
        return QCoreApplication::translate(
            "CommandError", "Решатель линейных программ (GLPK) остановился с ошибкой: %1")
            .arg(QString::fromUtf8(lp->glpkMessage().c_str()));
    return {};
}

} // namespace

// The exact branch-and-cut record: it solves through solveTable over UZadacha::SolveBranchCut, is
// bnc on the command line, and uses branchCutRefusal for its errors and branchCutCounts for its
// status counts.
const MethodDescriptor MethodRecords::branchCut {
    .method = SearchMethod::BranchCut,
    .actionName = "MmBranchCut",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод ветвей и отсечений"),
    .commandLineName = "bnc",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "раундов ЛП"),
    .solve = solveTable<UZadacha::SolveBranchCut>,
    .refusalText = branchCutRefusal,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "раунд ЛП"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "раунда ЛП"),
    .stepText = branchCutStepText,
    .statusCounts = branchCutCounts,
    .plotsBound = true,
    .drawsSearchTree = true,
};
