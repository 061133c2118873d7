/*
 * Builds the one-sentence text shown for a run step from a RunStep. describe() uses the method's
 * own stepText from its SearchMethods descriptor when it has one, and otherwise common(), which
 * picks a sentence by the step's kind. Node steps branch again on the node's outcome: nodeHead()
 * states the path or the fixed and excluded edges, and branchText() states what a branched node
 * splits on. Every word goes through QCoreApplication::translate in the "StepText" context, and
 * the small helpers in the StepText namespace are shared with the methods' own sentences.
 */
#include "StepText.h"

#include "SearchRun.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

using UZadacha::StepKind;
using namespace StepText;

// «путь 1 4 2» for the small tables' walk; for the bounded searches, whose nodes fix and exclude
// edges anywhere in the tour, «закреплены рёбра 1–4, 3–5, исключено ребро 2–5».
QString nodeHead(const RunStep& step)
{
    const QString head
        = numberText(step, QCoreApplication::translate("StepText", "узел")) + QStringLiteral(": ");
    // A non-empty path means the small tables' walk, whose node is fully told by its path, so
    // edges are not read at all.
    if (!step.path.isEmpty())
        return head + QCoreApplication::translate("StepText", "путь ") + townsText(step.path);
    // fixedEdges holds two towns per edge, so half its size is the number of edges; a trailing odd
    // town is ignored.
    const qsizetype fixed = step.fixedEdges.size() / 2;
    // The first removedEdges pairs of `edges` are the excluded ones, clamped to the pairs present:
    // removedEdges 3 with four ints in `edges` gives 2.
    const qsizetype excluded = std::min<qsizetype>(step.removedEdges, step.edges.size() / 2);
    QStringList parts;
    if (fixed > 0)
        parts.append((fixed == 1 ? QCoreApplication::translate("StepText", "закреплено ребро ")
                                 : QCoreApplication::translate("StepText", "закреплены рёбра "))
            + edgesText(step.fixedEdges, 0, fixed));
    if (excluded > 0)
        parts.append((excluded == 1 ? QCoreApplication::translate("StepText", "исключено ребро ")
                                    : QCoreApplication::translate("StepText", "исключены рёбра "))
            + edgesText(step.edges, 0, excluded));
    // A node with nothing fixed or excluded, such as the root, still gets a phrase after the
    // colon.
    if (parts.isEmpty())
        parts.append(QCoreApplication::translate("StepText", "все рёбра свободны"));
    return head + parts.join(QStringLiteral(", "));
}

// What a branched node splits on: a subtour of the assignment, a town's edges in the 1-tree,
// or the next town of the path.
QString branchText(const RunStep& step)
{
    // Excluded edges come first in `edges` and the branching ones follow. With removedEdges 1 and
    // edges {2,5,3,4,1,6}, first is 1 and pairs is 2, so the text names 3–4 and 1–6.
    const qsizetype first = std::min<qsizetype>(step.removedEdges, step.edges.size() / 2);
    const qsizetype pairs = step.edges.size() / 2 - first;
    // A subtour of two or more towns is told ahead of any branching edges.
    if (step.towns.size() > 1)
        return QCoreApplication::translate("StepText", " по подциклу ") + townsText(step.towns);
    if (pairs == 1)
        return QCoreApplication::translate("StepText", " по ребру ")
            + edgesText(step.edges, first, 1);
    if (pairs > 1)
        return QCoreApplication::translate("StepText", " по рёбрам ")
            + edgesText(step.edges, first, pairs);
    // Neither a subtour nor edges: the search branches on the path's next town.
    return QCoreApplication::translate("StepText", " по следующему городу");
}

QString nodeSentence(const RunStep& step)
{
    // The full-tour wording is only used by the NewBest and Leaf outcomes; the others start from
    // nodeHead().
    const QString tour = numberText(step, QCoreApplication::translate("StepText", "узел"))
        + QCoreApplication::translate("StepText", ": маршрут ") + townsText(step.path)
        + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length);
    switch (step.outcome) {
    case UZadacha::NodeOutcome::NewBest:
        return tour + QCoreApplication::translate("StepText", " — новый лучший маршрут");
    case UZadacha::NodeOutcome::Leaf:
        return tour + QCoreApplication::translate("StepText", " ≥ лучший ") + lengthText(step.best);
    case UZadacha::NodeOutcome::CutByBound:
        return nodeHead(step) + QCoreApplication::translate("StepText", ", граница ")
            + lengthText(step.bound) + QCoreApplication::translate("StepText", " ≥ лучший ")
            + lengthText(step.best) + QCoreApplication::translate("StepText", " — отсечён");
    case UZadacha::NodeOutcome::NoTour:
        return nodeHead(step)
            + QCoreApplication::translate(
                "StepText", " — отсечён: из оставшихся рёбер маршрут не составить");
    // Branched breaks out of the switch, and so does any outcome not listed, so both get the
    // branching sentence below.
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    return nodeHead(step) + QCoreApplication::translate("StepText", ", граница ")
        + lengthText(step.bound) + bestText(step)
        + QCoreApplication::translate("StepText", " — ветвление") + branchText(step);
}

} // namespace

namespace StepText {

// «1 3 2 4 5».
QString townsText(const QList<int>& towns)
{
    QStringList parts;
    parts.reserve(towns.size());
    for (const int town : towns)
        parts.append(QString::number(town));
    return parts.join(u' ');
}

// «2–5, 3–4»: edges as pairs of towns, from `first` for `count` pairs.
QString edgesText(const QList<int>& edges, qsizetype first, qsizetype count)
{
    QStringList parts;
    // The loop stops after `count` pairs or at the first incomplete pair: edges {1,2,3} with first
    // 0 and count 2 gives only «1–2».
    for (qsizetype pair = first; pair < first + count && 2 * pair + 1 < edges.size(); ++pair)
        parts.append(QStringLiteral("%1–%2").arg(edges[2 * pair]).arg(edges[2 * pair + 1]));
    return parts.join(QStringLiteral(", "));
}

QString numberText(const RunStep& step, const QString& noun)
{
    QString text = noun + u' ' + QString::number(step.number);
    // A total of 0 means the count is unknown, giving «узел 3» rather than «узел 3 из 12».
    if (step.total > 0)
        text += QCoreApplication::translate("StepText", " из %1").arg(step.total);
    return text;
}

QString lengthText(const std::optional<qint64>& length)
{
    return length ? QString::number(*length) : QStringLiteral("—");
}

QString bestText(const RunStep& step)
{
    return step.best ? QCoreApplication::translate("StepText", ", лучший %1").arg(*step.best)
                     : QString();
}

QString moveText(const RunStep& step, const QString& noun)
{
    // The removed edges come first in `edges` and the added ones follow: edges {1,2,3,4,1,3,2,4}
    // with removedEdges 2 reads «убраны рёбра 1–2, 3–4, добавлены 1–3, 2–4».
    const qsizetype pairs = step.edges.size() / 2;
    const qsizetype removed = std::min<qsizetype>(step.removedEdges, pairs);
    QString text = numberText(step, noun);
    // A move with no edges at all is told as the tour staying the same, though its length is still
    // given.
    if (pairs == 0)
        text += QCoreApplication::translate("StepText", ": маршрут не изменился");
    else
        text += QCoreApplication::translate("StepText", ": убраны рёбра ")
            + edgesText(step.edges, 0, removed)
            + QCoreApplication::translate("StepText", ", добавлены ")
            + edgesText(step.edges, removed, pairs - removed);
    text += QCoreApplication::translate("StepText", "; длина ") + lengthText(step.length)
        + bestText(step);
    return text;
}

QString common(const RunStep& step)
{
    switch (step.kind) {
    case StepKind::Node:
        return nodeSentence(step);
    case StepKind::TownAdded:
        return numberText(step, QCoreApplication::translate("StepText", "шаг"))
            + QCoreApplication::translate("StepText", ": добавлен город ") + townsText(step.towns)
            + QCoreApplication::translate("StepText", ", путь ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length);
    // The newest edge is the last pair in `edges`, so only that pair is named; the length is of
    // all edges taken so far.
    case StepKind::EdgeAdded:
        return numberText(step, QCoreApplication::translate("StepText", "шаг"))
            + QCoreApplication::translate("StepText", ": взято ребро ")
            + edgesText(step.edges, step.edges.size() / 2 - 1, 1)
            + QCoreApplication::translate("StepText", ", длина рёбер ") + lengthText(step.length);
    case StepKind::Move:
        return moveText(step, QCoreApplication::translate("StepText", "ход"));
    // Any other kind has no shared sentence, and the step gets an empty string.
    default:
        break;
    }
    return {};
}

QString describe(SearchMethod method, const RunStep& step)
{
    // A method's own stepText replaces the shared sentences entirely, even for kinds common()
    // knows.
    if (const auto own = SearchMethods::descriptor(method).stepText)
        return own(step);
    return common(step);
}

} // namespace StepText
