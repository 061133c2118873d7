// Little's method: branch and bound on the reduced matrix, as the textbooks draw it.

#include "MethodParts.h"
#include "SearchRun.h"
#include "StepText.h"

namespace {

using namespace MethodParts;

// Little's method: «узел 3, не (5, 2): приведение строк 4, столбцов 2; граница 41; ветвление по
// (1, 4), штраф 3», the root without its decision.
QString arcText(int from, int to) { return QStringLiteral("(%1, %2)").arg(from).arg(to); }

QString littleText(const RunStep& step)
{
    QString text = StepText::numberText(step, QCoreApplication::translate("StepText", "узел"));
    if (step.decisionFrom > 0)
        text += QStringLiteral(", ")
            + (step.decisionExcluded ? QCoreApplication::translate("StepText", "не ") : QString())
            + arcText(step.decisionFrom, step.decisionTo);
    text += QStringLiteral(": ");
    switch (step.outcome) {
    case UZadacha::NodeOutcome::NewBest:
        return text + QCoreApplication::translate("StepText", "маршрут ")
            + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + StepText::lengthText(step.length)
            + QCoreApplication::translate("StepText", " — новый лучший маршрут");
    case UZadacha::NodeOutcome::Leaf:
        return text + QCoreApplication::translate("StepText", "маршрут ")
            + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + StepText::lengthText(step.length)
            + QCoreApplication::translate("StepText", " ≥ лучший ")
            + StepText::lengthText(step.best);
    case UZadacha::NodeOutcome::CutByBound:
        return text + QCoreApplication::translate("StepText", "граница ")
            + StepText::lengthText(step.bound)
            + QCoreApplication::translate("StepText", " ≥ лучший ")
            + StepText::lengthText(step.best)
            + QCoreApplication::translate("StepText", " — отсечён");
    case UZadacha::NodeOutcome::NoTour:
        return text
            + QCoreApplication::translate(
                "StepText", "из оставшихся дуг маршрут не составить — отсечён");
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    text += QCoreApplication::translate("StepText", "приведение строк %1, столбцов %2; граница ")
                .arg(step.rowReduction)
                .arg(step.columnReduction)
        + StepText::lengthText(step.bound);
    if (step.edges.size() >= 2)
        text += QCoreApplication::translate("StepText", "; ветвление по ")
            + arcText(step.edges[0], step.edges[1])
            + QCoreApplication::translate("StepText", ", штраф ")
            + (step.length ? QString::number(*step.length) : QStringLiteral("∞"));
    return text;
}

} // namespace

const MethodDescriptor MethodRecords::little {
    .method = SearchMethod::Little,
    .actionName = "MmLittle",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод Литтла"),
    .shortcut = "Shift+F7",
    .commandLineName = "little",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветвей"),
    .solve = [](const SearchSettings&, const TDynamicMasNN& distances,
                 SearchProgress& progress) { return UZadacha::SolveLittle(distances, progress); },
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ветвь"),
    .stepText = littleText,
    .plotsBound = true,
    .drawsSearchTree = true,
    .treeOfArcs = true,
    .showsReducedMatrix = true,
};
