// Branch and bound on the 1-tree or the assignment, whichever the table suits.

#include "MethodParts.h"
#include "app/solution/SolutionParts.h"
#include "app/solution/SolutionTree.h"

#include <QCoreApplication>

using namespace MethodParts;

// The exact branch-and-bound method: it solves through solveTable over UZadacha::SolveBranchBound,
// is bnb on the command line and F7 in the menu, and has its solution document written by
// BranchBoundSolution::write below.
const MethodDescriptor MethodRecords::branchBound {
    .method = SearchMethod::BranchBound,
    .actionName = "MmBranchBound",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Метод ветвей и границ"),
    .shortcut = "F7",
    .commandLineName = "bnb",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветвей"),
    .solve = solveTable<UZadacha::SolveBranchBound>,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "ветвь"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "ветви"),
    .plotsBound = true,
    .drawsSearchTree = true,
    .writeSolution = BranchBoundSolution::write,
};

namespace BranchBoundSolution {

namespace {

    using SolutionDocuments::arcText;
    using SolutionDocuments::lengthText;
    using UZadacha::NodeOutcome;

    // All texts of this solution share the BranchBoundSolution translation context.
    QString translated(const char* text)
    {
        return QCoreApplication::translate("BranchBoundSolution", text);
    }

    QString decisionText(const SolutionNode& node)
    {
        // A parent of 0 marks the root, which has no branching decision.
        if (node.parent == 0)
            return translated("корень");
        const QString arc = arcText(node.decision[0], node.decision[1]);
        // decision holds the two towns of the arc branched on; the node either excludes that arc
        // (без) or includes it (с).
        return (node.decisionExcluded ? translated("без %1") : translated("с %1")).arg(arc);
    }

    QString outcomeText(const SolutionRecord& record, const SolutionNode& node)
    {
        switch (node.outcome) {
        case NodeOutcome::Branched:
            return translated("ветвится");
        case NodeOutcome::CutByBound:
            return translated("отсечён: граница не меньше лучшего маршрута %1")
                .arg(lengthText(node.best));
        case NodeOutcome::NoTour:
            return translated("отсечён: маршрута нет");
        case NodeOutcome::Leaf:
            return translated("маршрут %1 длины %2, не короче лучшего")
                .arg(SolutionDocuments::tourText(node.tour, record.townNames))
                .arg(lengthText(node.tourLength));
        case NodeOutcome::NewBest:
            return translated("новый лучший маршрут %1 длины %2")
                .arg(SolutionDocuments::tourText(node.tour, record.townNames))
                .arg(lengthText(node.tourLength));
        }
        // Reached only for an outcome value outside the five cases above; it yields an empty cell.
        return QString();
    }

} // namespace

void write(const SolutionRecord& record, SolutionDocument& document)
{
    document.body += SolutionDocuments::heading(2, translated("Метод ветвей и границ по шагам"));
    SolutionDocuments::Grid grid;
    grid.columnLabels << translated("Из узла") << translated("Ветвление") << translated("Граница")
                      << translated("Что с ним");
    // The first pass finds the last NewBest node in record order, which the table shows and marks
    // even when it lies past the shown-node limit.
    const SolutionNode* last = nullptr;
    for (const SolutionNode& node : record.nodes)
        if (node.outcome == NodeOutcome::NewBest)
            last = &node;
    for (const SolutionNode& node : record.nodes) {
        // Nodes numbered above shownNodes are skipped, except the marked one, so a tour found late
        // still appears.
        if (node.number > SolutionRun::shownNodes && &node != last)
            continue;
        grid.rowLabels << translated("Узел %1").arg(node.number);
        // The root's parent column shows a dash instead of 0.
        grid.cells << (node.parent == 0 ? QStringLiteral("—") : QString::number(node.parent))
                   << decisionText(node) << lengthText(node.bound) << outcomeText(record, node);
        if (&node == last)
            grid.markedRows.push_back(static_cast<int>(grid.rowLabels.size() - 1));
    }
    document.body += SolutionDocuments::gridTable(grid);
    // With no NewBest node, the best tour was found before branching, and the nodes only prove
    // that none is shorter.
    if (!last)
        document.body += SolutionDocuments::paragraph(
            translated("Маршрут длины %1 найден до ветвления (первый маршрут, ближайший сосед); "
                       "узлы доказывают, что короче нет.")
                .arg(record.result.bestLength));
    // nodeCount is the full count, so this note tells how many nodes exist beyond those listed.
    if (record.nodeCount > SolutionRun::shownNodes)
        document.body += SolutionDocuments::paragraph(
            translated("Показаны первые %1 узлов и узел маршрута; всего узлов %2.")
                .arg(SolutionRun::shownNodes)
                .arg(record.nodeCount));
    // The tree drawing uses the same limit as the table.
    SolutionTree::draw(record, SolutionRun::shownNodes, document);
}

} // namespace BranchBoundSolution
