/*
 * Draws the search tree of a recorded run as SVG. Nodes numbered up to `shown`, plus the last node
 * that gave a new best, are drawn as boxes joined to their parents; a drawn node whose parent is
 * not drawn starts a tree of its own. Leaves take one column each, left to right in depth-first
 * order, and each parent sits over the midpoint of its first and last child, with depth setting
 * the row. Lines and decision labels are written before the boxes. The finished SVG and its size
 * go into the document, and the body gets a heading and the tree marker where pageWith puts the
 * picture.
 */
#include "SolutionTree.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <map>

namespace SolutionTree {

namespace {

    using UZadacha::NodeOutcome;

    constexpr int boxWidth = 64;
    constexpr int boxHeight = 34;
    constexpr int columnWidth = 74;
    constexpr int rowHeight = 74;
    constexpr int margin = 10;
    // Room on the left for the label of the first branch, which stands left of its line.
    constexpr int leftMargin = 56;

    // Gives a new best green, cut or tourless nodes grey, plain leaves yellow, and branched nodes
    // white.
    QString fillOf(NodeOutcome outcome)
    {
        switch (outcome) {
        case NodeOutcome::NewBest:
            return QStringLiteral("#a8e0a8");
        case NodeOutcome::CutByBound:
        case NodeOutcome::NoTour:
            return QStringLiteral("#d8d8d8");
        case NodeOutcome::Leaf:
            return QStringLiteral("#fff2b0");
        case NodeOutcome::Branched:
            break;
        }
        return QStringLiteral("#ffffff");
    }

    struct Placed {
        double x = 0;
        int depth = 0;
    };

} // namespace

void draw(const SolutionRecord& record, std::uint64_t shown, SolutionDocument& document)
{
    const SolutionNode* tourNode = nullptr;
    // The last NewBest in the record wins, which is the node of the best tour found.
    for (const SolutionNode& node : record.nodes)
        if (node.outcome == NodeOutcome::NewBest)
            tourNode = &node;
    std::vector<const SolutionNode*> drawn;
    std::map<std::uint64_t, std::size_t> indexOf;
    for (const SolutionNode& node : record.nodes)
        if (node.number <= shown || &node == tourNode) {
            indexOf[node.number] = drawn.size();
            drawn.push_back(&node);
        }
    if (drawn.empty())
        return;
    // Children in the order taken; a node whose parent is not drawn starts a tree of its own.
    std::vector<std::vector<std::size_t>> children(drawn.size());
    std::vector<std::size_t> roots;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const auto parent = indexOf.find(drawn[k]->parent);
        // Parent number 0 marks a node with no parent.
        if (drawn[k]->parent != 0 && parent != indexOf.end())
            children[parent->second].push_back(k);
        else
            roots.push_back(k);
    }
    // Leaves side by side in order, each parent over the middle of its children.
    std::vector<Placed> place(drawn.size());
    int nextColumn = 0;
    int deepest = 0;
    const std::function<void(std::size_t, int)> layOut = [&](std::size_t k, int depth) {
        place[k].depth = depth;
        deepest = std::max(deepest, depth);
        if (children[k].empty()) {
            // x counts columns here; centreX turns a column into pixels.
            place[k].x = nextColumn++;
            return;
        }
        for (const std::size_t child : children[k])
            layOut(child, depth + 1);
        // Children in columns 2 and 4 put their parent at column 3, and a single child puts its
        // parent directly above it.
        place[k].x = (place[children[k].front()].x + place[children[k].back()].x) / 2;
    };
    for (const std::size_t root : roots)
        layOut(root, 0);

    const auto centreX
        = [&](std::size_t k) { return leftMargin + place[k].x * columnWidth + boxWidth / 2.0; };
    const auto topY = [&](std::size_t k) { return margin + place[k].depth * rowHeight; };
    // Width for 3 columns: 56 + 10 + 2 × 74 + 64 = 278 pixels.
    document.treeWidth = leftMargin + margin + (nextColumn - 1) * columnWidth + boxWidth;
    // Height for depth 2: 2 × 10 + 2 × 74 + 34 = 202 pixels.
    document.treeHeight = 2 * margin + deepest * rowHeight + boxHeight;
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\" font-family=\"sans-serif\" "
                                 "font-size=\"11\">\n")
                      .arg(document.treeWidth)
                      .arg(document.treeHeight);
    svg += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(document.treeWidth)
               .arg(document.treeHeight);
    for (std::size_t k = 0; k < drawn.size(); ++k)
        for (const std::size_t child : children[k]) {
            const SolutionNode& node = *drawn[child];
            const double x1 = centreX(k);
            const double y1 = topY(k) + boxHeight;
            const double x2 = centreX(child);
            const double y2 = topY(child);
            svg += QStringLiteral(
                "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"#555\"/>\n")
                       .arg(x1)
                       .arg(y1)
                       .arg(x2)
                       .arg(y2);
            // An excluded arc is shown with a minus sign, as in «−(2, 5)».
            const QString decision = (node.decisionExcluded ? QStringLiteral("−") : QString())
                + SolutionDocuments::arcText(node.decision[0], node.decision[1]);
            // Beside the line's lower end, away from its sibling's.
            const bool leftward = x2 < x1;
            svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\" "
                                  "fill=\"#1a5fb4\">%4</text>\n")
                       .arg(x2 + (leftward ? -3 : 3))
                       .arg(y2 - 8)
                       .arg(leftward ? QStringLiteral("end") : QStringLiteral("start"))
                       .arg(decision.toHtmlEscaped());
        }
    // Boxes come after the lines, so each box covers the ends of the lines that meet it.
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const SolutionNode& node = *drawn[k];
        const double left = centreX(k) - boxWidth / 2.0;
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"4\" "
                              "fill=\"%5\" stroke=\"#333\"/>\n")
                   .arg(left)
                   .arg(topY(k))
                   .arg(boxWidth)
                   .arg(boxHeight)
                   .arg(fillOf(node.outcome));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" "
                              "font-weight=\"bold\">%3</text>\n")
                   .arg(centreX(k))
                   .arg(topY(k) + 14)
                   .arg(node.number);
        // The second line in a box is the node's bound, such as «≥ 27», or «≥ ∞» for noLength.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(centreX(k))
                   .arg(topY(k) + 28)
                   .arg(QStringLiteral("≥ ") + SolutionDocuments::lengthText(node.bound));
    }
    document.treeSvg = svg + QStringLiteral("</svg>\n");
    document.body += SolutionDocuments::heading(
        2, QCoreApplication::translate("SolutionTree", "Дерево поиска"));
    // pageWith replaces this marker with the SVG or another tree element.
    document.body += QStringLiteral("<p>%1</p>\n").arg(SolutionDocument::treeMarker);
}

} // namespace SolutionTree
