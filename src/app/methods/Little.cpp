// Little's method: branch and bound on the reduced matrix, as the textbooks draw it.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/solution/SolutionParts.h"
#include "app/solution/SolutionTree.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

using namespace MethodParts;

// Little's method: «узел 3, не (5, 2): приведение строк 4, столбцов 2; граница 41; ветвление по
// (1, 4), штраф 3», the root without its decision.
QString arcText(int from, int to) { return QStringLiteral("(%1, %2)").arg(from).arg(to); }

// Builds a search-tree node's line. Every outcome but Branched returns early with its own ending;
// only a branched node goes on to its reductions, bound and branching arc.
QString littleText(const RunStep& step)
{
    QString text = StepText::numberText(step, QCoreApplication::translate("StepText", "узел"));
    // Towns are numbered from 1, so a decisionFrom of 0 marks the root, which has no decision to
    // print.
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
    // For a branched node: how much the row and column reductions took, and the resulting lower
    // bound.
    text += QCoreApplication::translate("StepText", "приведение строк %1, столбцов %2; граница ")
                .arg(step.rowReduction)
                .arg(step.columnReduction)
        + StepText::lengthText(step.bound);
    // The first two edges are the branching arc; a missing length is printed as an infinite
    // penalty.
    if (step.edges.size() >= 2)
        text += QCoreApplication::translate("StepText", "; ветвление по ")
            + arcText(step.edges[0], step.edges[1])
            + QCoreApplication::translate("StepText", ", штраф ")
            + (step.length ? QString::number(*step.length) : QStringLiteral("∞"));
    return text;
}

} // namespace

// Registers Little's method. Its solve ignores the settings; the flags after stepText ask for the
// bound plot, the drawn search tree of arcs and the reduced matrix, and writeSolution writes the
// node-by-node account below.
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
    .writeSolution = LittleSolution::write,
};

namespace LittleSolution {

namespace {

    using SolutionDocuments::arcText;
    using SolutionDocuments::heading;
    using SolutionDocuments::lengthText;
    using SolutionDocuments::paragraph;
    using UZadacha::NodeOutcome;
    using UZadacha::noLength;
    using UZadacha::TourLengthValue;

    // All of this namespace's texts are looked up under the "LittleSolution" context.
    QString translated(const char* text)
    {
        return QCoreApplication::translate("LittleSolution", text);
    }

    // Binary search by node number, so record.nodes must be sorted by ascending number; returns
    // nullptr when no node has that number.
    const SolutionNode* nodeNumbered(const SolutionRecord& record, std::uint64_t number)
    {
        const auto found = std::lower_bound(record.nodes.begin(), record.nodes.end(), number,
            [](const SolutionNode& node, std::uint64_t wanted) { return node.number < wanted; });
        return found != record.nodes.end() && found->number == number ? &*found : nullptr;
    }

    // Only the town labels of rows and columns; the caller appends the cells row by row.
    SolutionDocuments::Grid matrixGrid(const SolutionMatrix& matrix)
    {
        SolutionDocuments::Grid grid;
        for (const std::int32_t town : matrix.rowTowns)
            grid.rowLabels << QString::number(town);
        for (const std::int32_t town : matrix.columnTowns)
            grid.columnLabels << QString::number(town);
        return grid;
    }

    // The matrix as it stood before this node's reduction, with each row's minimum beside it and
    // each column's minimum below.
    QString beforeTable(const SolutionMatrix& matrix, const Reduction& reduction)
    {
        SolutionDocuments::Grid grid = matrixGrid(matrix);
        for (const TourLengthValue value : reduction.before)
            grid.cells << lengthText(value);
        grid.rowNotesHeader = translated("min строки");
        for (const TourLengthValue least : reduction.rowMinima)
            grid.rowNotes << lengthText(least);
        grid.columnNotesHeader = translated("min столбца");
        for (const TourLengthValue least : reduction.columnMinima)
            grid.columnNotes << lengthText(least);
        return SolutionDocuments::gridTable(grid);
    }

    // Zeros with their penalties, «0 (p)»; the chosen one stands out.
    QString reducedTable(const SolutionMatrix& matrix)
    {
        SolutionDocuments::Grid grid = matrixGrid(matrix);
        for (std::size_t k = 0; k < matrix.cells.size(); ++k) {
            const TourLengthValue value = matrix.cells[k];
            // Without any penalties, every entry counts as noLength.
            const TourLengthValue penalty
                = matrix.penalties.empty() ? noLength : matrix.penalties[k];
            // A zero with a penalty shows «0 (p)»; a zero without one shows «0 (∞)» only when a
            // row was chosen, otherwise it is printed as a plain length. Example: value 0, penalty
            // 3 gives «0 (3)».
            grid.cells << (value == 0 && penalty != noLength ? QStringLiteral("0 (%1)").arg(penalty)
                    : value == 0 && matrix.chosenRow >= 0    ? QStringLiteral("0 (∞)")
                                                             : lengthText(value));
        }
        // The chosen row and column mark the branching arc in the table.
        grid.markedRow = matrix.chosenRow;
        grid.markedColumn = matrix.chosenColumn;
        return SolutionDocuments::gridTable(grid);
    }

    QString originText(const SolutionNode& node)
    {
        // Parent 0 marks the root, whose matrix is the table itself.
        if (node.parent == 0)
            return translated("Корень: исходная матрица.");
        const QString arc = arcText(node.decision[0], node.decision[1]);
        return (node.decisionExcluded ? translated("Из узла %1: дуга %2 исключена.")
                                      : translated("Из узла %1: дуга %2 включена."))
            .arg(node.parent)
            .arg(arc);
    }

    // Scans every node for those whose parent is this one, so children are listed in the record's
    // order.
    QString childrenText(const SolutionRecord& record, const SolutionNode& node)
    {
        QString text;
        for (const SolutionNode& child : record.nodes) {
            if (child.parent != node.number)
                continue;
            const QString arc = arcText(child.decision[0], child.decision[1]);
            text += paragraph(
                (child.decisionExcluded ? translated("Ветвь без дуги %1: узел %2, граница %3.")
                                        : translated("Ветвь с дугой %1: узел %2, граница %3."))
                    .arg(arc)
                    .arg(child.number)
                    .arg(lengthText(child.bound)));
        }
        return text;
    }

    // One sentence for how the node ended: the branching arc and its penalty, a cut by bound or
    // for lack of a tour, or a complete tour.
    QString outcomeText(const SolutionRecord& record, const SolutionNode& node)
    {
        switch (node.outcome) {
        case NodeOutcome::Branched:
            return translated("Выбрана дуга %1: её нуль с наибольшим штрафом %2.")
                .arg(arcText(node.branchArc[0], node.branchArc[1]))
                .arg(lengthText(node.branchPenalty));
        case NodeOutcome::CutByBound:
            return translated("Отсечён: граница %1 не меньше длины лучшего маршрута %2.")
                .arg(lengthText(node.bound))
                .arg(lengthText(node.best));
        case NodeOutcome::NoTour:
            return translated("Отсечён: в нём не остаётся ни одного маршрута.");
        case NodeOutcome::Leaf:
            return translated("Маршрут %1 длины %2, не короче лучшего.")
                .arg(SolutionDocuments::tourText(node.tour, record.townNames))
                .arg(lengthText(node.tourLength));
        case NodeOutcome::NewBest:
            return translated("Новый лучший маршрут: %1, длина %2.")
                .arg(SolutionDocuments::tourText(node.tour, record.townNames))
                .arg(lengthText(node.tourLength));
        }
        // Reached only for a value outside the listed outcomes.
        return QString();
    }

    // Writes a node's heading, where it came from, its matrices when it has one, its lower bound,
    // its outcome and, for a branched node, its children.
    QString nodeText(const SolutionRecord& record, const SolutionNode& node)
    {
        QString text = heading(3, translated("Узел %1").arg(node.number));
        text += paragraph(originText(node));
        if (node.hasMatrix) {
            // The matrix before reduction is shown only when reductionOf can rebuild it
            // consistently; the reduced matrix is shown either way.
            if (const std::optional<Reduction> reduction = reductionOf(record, node)) {
                text += paragraph(translated("Матрица до приведения, с минимумами строк и "
                                             "столбцов:"));
                text += beforeTable(node.matrix, *reduction);
            }
            text += paragraph(translated("Приведённая матрица, нули со штрафами «0 (штраф)»:"));
            text += reducedTable(node.matrix);
            // The reduction sum is the row part plus the column part.
            text += paragraph(translated("Сумма приведения: %1 (строки %2, столбцы %3).")
                                  .arg(node.matrix.rowReduction + node.matrix.columnReduction)
                                  .arg(node.matrix.rowReduction)
                                  .arg(node.matrix.columnReduction));
        }
        text += paragraph(translated("Нижняя граница: %1.").arg(lengthText(node.bound)));
        text += paragraph(outcomeText(record, node));
        if (node.outcome == NodeOutcome::Branched)
            text += childrenText(record, node);
        return text;
    }

    // The node whose tour the run gave: the last new best.
    const SolutionNode* tourNode(const SolutionRecord& record)
    {
        // Scans from the end, so the last NewBest in the record is the one found; nullptr when no
        // node set a new best.
        for (auto node = record.nodes.rbegin(); node != record.nodes.rend(); ++node)
            if (node->outcome == NodeOutcome::NewBest)
                return &*node;
        return nullptr;
    }

} // namespace

// Rebuilds the matrix a node held before its reduction, from its parent's reduced matrix or from
// the distances at the root, then redoes the row and column reduction and checks it against what
// the method reported. Any missing parent, missing cell or mismatch gives nullopt.
std::optional<Reduction> reductionOf(const SolutionRecord& record, const SolutionNode& node)
{
    if (!node.hasMatrix)
        return std::nullopt;
    const SolutionMatrix& matrix = node.matrix;
    const std::size_t rows = matrix.rowTowns.size();
    const std::size_t columns = matrix.columnTowns.size();
    // A root needs no parent; any other node needs its parent present and holding a matrix.
    const SolutionNode* parent = node.parent == 0 ? nullptr : nodeNumbered(record, node.parent);
    if (node.parent != 0 && (!parent || !parent->hasMatrix))
        return std::nullopt;
    // The parent's reduced cell at these towns, or the table's distance at the root.
    std::map<std::pair<std::int32_t, std::int32_t>, TourLengthValue> parentCells;
    // Keyed by town pair, since a child keeps only some of its parent's rows and columns, at other
    // positions.
    if (parent) {
        const SolutionMatrix& above = parent->matrix;
        for (std::size_t row = 0; row < above.rowTowns.size(); ++row)
            for (std::size_t column = 0; column < above.columnTowns.size(); ++column)
                parentCells[{ above.rowTowns[row], above.columnTowns[column] }]
                    = above.cells[row * above.columnTowns.size() + column];
    }
    Reduction reduction;
    reduction.before.resize(rows * columns, noLength);
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t column = 0; column < columns; ++column) {
            const std::int32_t from = matrix.rowTowns[row];
            const std::int32_t to = matrix.columnTowns[column];
            // A noLength cell of the node stays noLength before its reduction too.
            if (matrix.cells[row * columns + column] == noLength)
                continue;
            if (!parent) {
                // The distance table is indexed from 0 while towns are numbered from 1.
                reduction.before[row * columns + column] = record.distances.at(from - 1, to - 1);
                continue;
            }
            const auto above = parentCells.find({ from, to });
            // A cell the parent lacks means the matrix cannot be rebuilt.
            if (above == parentCells.end())
                return std::nullopt;
            reduction.before[row * columns + column] = above->second;
        }
    const auto cellAt = [&](std::size_t row, std::size_t column) -> TourLengthValue& {
        return reduction.before[row * columns + column];
    };
    // The cells after subtracting each row's minimum, the input of the column step.
    std::vector<TourLengthValue> rowLess(rows * columns, noLength);
    TourLengthValue rowsTotal = 0;
    TourLengthValue columnsTotal = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        TourLengthValue least = noLength;
        for (std::size_t column = 0; column < columns; ++column)
            least = std::min(least, cellAt(row, column));
        reduction.rowMinima.push_back(least);
        // A row of nothing but noLength has noLength as its minimum and adds 0 to the total.
        rowsTotal += least == noLength ? 0 : least;
        // Only finite cells are reduced. Example: a row of 5, 3 and noLength has minimum 3 and
        // becomes 2, 0, noLength.
        for (std::size_t column = 0; column < columns; ++column)
            if (cellAt(row, column) != noLength)
                rowLess[row * columns + column] = cellAt(row, column) - least;
    }
    // Column minima are taken after the row step: a column of 2 and 4 has minimum 2.
    for (std::size_t column = 0; column < columns; ++column) {
        TourLengthValue least = noLength;
        for (std::size_t row = 0; row < rows; ++row)
            least = std::min(least, rowLess[row * columns + column]);
        reduction.columnMinima.push_back(least);
        columnsTotal += least == noLength ? 0 : least;
    }
    // The rebuilt matrix must reduce to the one the method reported, else it is not shown.
    if (rowsTotal != matrix.rowReduction || columnsTotal != matrix.columnReduction)
        return std::nullopt;
    // Each finite cell, less its column minimum, must equal the reported reduced cell.
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t column = 0; column < columns; ++column) {
            const TourLengthValue less = rowLess[row * columns + column];
            if (less != noLength
                && less - reduction.columnMinima[column] != matrix.cells[row * columns + column])
                return std::nullopt;
        }
    return reduction;
}

// Writes a heading, then the nodes up to SolutionRun::shownNodes plus the node of the final tour,
// a count of what was left out, and the drawn tree.
void write(const SolutionRecord& record, SolutionDocument& document)
{
    document.body += SolutionDocuments::heading(2, translated("Метод Литтла по шагам"));
    const SolutionNode* last = tourNode(record);
    // Node numbers start at 1, so this keeps the first shownNodes nodes and always the tour's
    // node.
    for (const SolutionNode& node : record.nodes)
        if (node.number <= SolutionRun::shownNodes || &node == last)
            document.body += nodeText(record, node);
    // The hidden count is nodeCount less the shown limit, less one more when the tour's node lies
    // past the limit, since that node was printed anyway.
    if (record.nodeCount > SolutionRun::shownNodes)
        document.body += paragraph(
            translated("Показаны первые %1 узлов и узел маршрута; всего узлов %2, не показано %3.")
                .arg(SolutionRun::shownNodes)
                .arg(record.nodeCount)
                .arg(record.nodeCount - SolutionRun::shownNodes
                    - (last && last->number > SolutionRun::shownNodes ? 1 : 0)));
    // The tree is drawn with the same limit on shown nodes.
    SolutionTree::draw(record, SolutionRun::shownNodes, document);
}

} // namespace LittleSolution
