/*
 * Turns one recorded step of a search into a single line of text, with every phrase passed through
 * translate under the "StepText" context. describe chooses the phrasing by step.kind. Node steps,
 * moves, LP rounds and stages go to their own helpers; the other kinds are formatted inline. A few
 * helpers are shared by all of them: town lists, edges read as pairs from a flat list, «N из M»
 * counters, and optional lengths that print as a dash when missing. Fields are reused across
 * kinds. edges holds first the removed or excluded pairs, counted by removedEdges, and then the
 * added or branching ones.
 */
#include "StepText.h"

#include "NumberText.h"
#include "SearchRun.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

using NumberText::plural;
using UZadacha::StepKind;

// Towns joined by spaces, for example {1, 4, 2} gives «1 4 2». An empty list gives an empty
// string.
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
    // Pair p sits at indices 2p and 2p+1, and the loop also stops at the end of the list. For
    // example, with edges {2, 5, 3, 4}, first 1 and count 1, the result is «3–4»; a count that
    // runs past the list is cut short.
    for (qsizetype pair = first; pair < first + count && 2 * pair + 1 < edges.size(); ++pair)
        parts.append(QStringLiteral("%1–%2").arg(edges[2 * pair]).arg(edges[2 * pair + 1]));
    return parts.join(QStringLiteral(", "));
}

QString numberText(const RunStep& step, const QString& noun)
{
    QString text = noun + u' ' + QString::number(step.number);
    // A total of zero leaves out the «из» part: «узел 7» rather than «узел 7 из 12».
    if (step.total > 0)
        text += QCoreApplication::translate("StepText", " из %1").arg(step.total);
    return text;
}

QString lengthText(const std::optional<qint64>& length)
{
    // A missing length prints as an em dash.
    return length ? QString::number(*length) : QStringLiteral("—");
}

QString bestText(const RunStep& step)
{
    // Starts with a comma so it can follow a length directly, and is empty when there is no best
    // yet.
    return step.best ? QCoreApplication::translate("StepText", ", лучший %1").arg(*step.best)
                     : QString();
}

// «путь 1 4 2» for the small tables' walk; for the bounded searches, whose nodes fix and exclude
// edges anywhere in the tour, «закреплены рёбра 1–4, 3–5, исключено ребро 2–5».
QString nodeHead(const RunStep& step)
{
    const QString head
        = numberText(step, QCoreApplication::translate("StepText", "узел")) + QStringLiteral(": ");
    // A non-empty path takes precedence over the edge lists.
    if (!step.path.isEmpty())
        return head + QCoreApplication::translate("StepText", "путь ") + townsText(step.path);
    const qsizetype fixed = step.fixedEdges.size() / 2;
    // The leading removedEdges pairs of edges are the excluded ones, clamped to the pairs present.
    // For example, removedEdges 3 with four entries gives 2.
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
    // A node with nothing fixed and nothing excluded says so explicitly instead of ending at the
    // colon.
    if (parts.isEmpty())
        parts.append(QCoreApplication::translate("StepText", "все рёбра свободны"));
    return head + parts.join(QStringLiteral(", "));
}

// What a branched node splits on: a subtour of the assignment, a town's edges in the 1-tree,
// or the next town of the path.
QString branchText(const RunStep& step)
{
    const qsizetype first = std::min<qsizetype>(step.removedEdges, step.edges.size() / 2);
    // The pairs after the excluded ones are the branching edges. For example, edges {1, 4, 2, 5,
    // 3, 6} with removedEdges 1 gives first 1 and pairs 2, which prints «по рёбрам 2–5, 3–6».
    const qsizetype pairs = step.edges.size() / 2 - first;
    // A subtour takes precedence over the edges, but only when it has more than one town.
    if (step.towns.size() > 1)
        return QCoreApplication::translate("StepText", " по подциклу ") + townsText(step.towns);
    if (pairs == 1)
        return QCoreApplication::translate("StepText", " по ребру ")
            + edgesText(step.edges, first, 1);
    if (pairs > 1)
        return QCoreApplication::translate("StepText", " по рёбрам ")
            + edgesText(step.edges, first, pairs);
    return QCoreApplication::translate("StepText", " по следующему городу");
}

QString nodeText(const RunStep& step)
{
    // Built for every outcome, though only NewBest and Leaf use it; the others start from
    // nodeHead.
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
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    // Branched nodes, and any outcome the switch does not return for, end here.
    return nodeHead(step) + QCoreApplication::translate("StepText", ", граница ")
        + lengthText(step.bound) + bestText(step)
        + QCoreApplication::translate("StepText", " — ветвление") + branchText(step);
}

// Little's method: «узел 3, не (5, 2): приведение строк 4, столбцов 2; граница 41; ветвление по
// (1, 4), штраф 3», the root without its decision.
QString arcText(int from, int to) { return QStringLiteral("(%1, %2)").arg(from).arg(to); }

QString littleText(const RunStep& step)
{
    QString text = numberText(step, QCoreApplication::translate("StepText", "узел"));
    // A decisionFrom of zero shows no decision, which is how the root prints; decisionExcluded
    // adds «не» before the arc.
    if (step.decisionFrom > 0)
        text += QStringLiteral(", ")
            + (step.decisionExcluded ? QCoreApplication::translate("StepText", "не ") : QString())
            + arcText(step.decisionFrom, step.decisionTo);
    text += QStringLiteral(": ");
    switch (step.outcome) {
    case UZadacha::NodeOutcome::NewBest:
        return text + QCoreApplication::translate("StepText", "маршрут ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length)
            + QCoreApplication::translate("StepText", " — новый лучший маршрут");
    case UZadacha::NodeOutcome::Leaf:
        return text + QCoreApplication::translate("StepText", "маршрут ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length)
            + QCoreApplication::translate("StepText", " ≥ лучший ") + lengthText(step.best);
    case UZadacha::NodeOutcome::CutByBound:
        return text + QCoreApplication::translate("StepText", "граница ") + lengthText(step.bound)
            + QCoreApplication::translate("StepText", " ≥ лучший ") + lengthText(step.best)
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
        + lengthText(step.bound);
    // The first pair of edges is the branching arc, and length is reused as its penalty, printed
    // as ∞ when missing.
    if (step.edges.size() >= 2)
        text += QCoreApplication::translate("StepText", "; ветвление по ")
            + arcText(step.edges[0], step.edges[1])
            + QCoreApplication::translate("StepText", ", штраф ")
            + (step.length ? QString::number(*step.length) : QStringLiteral("∞"));
    return text;
}

QString moveText(SearchMethod method, const RunStep& step)
{
    const qsizetype pairs = step.edges.size() / 2;
    // Removed pairs come first, then added ones. For example, edges {1, 2, 3, 4, 1, 3, 2, 4} with
    // removedEdges 2 prints «убраны рёбра 1–2, 3–4, добавлены 1–3, 2–4».
    const qsizetype removed = std::min<qsizetype>(step.removedEdges, pairs);
    // A kick of the iterated search is a step too, kept or taken back.
    QString text = numberText(step,
        method == SearchMethod::IteratedLinKernighan
            ? QCoreApplication::translate("StepText", "удар")
            : QCoreApplication::translate("StepText", "ход"));
    // A step with no edges at all reports an unchanged tour.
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

// «ЛП 7: граница 21 134,5; найдено 3 отсечения подциклов и 1 неравенство-цветок».
QString lpRoundText(const RunStep& step)
{
    // The LP value has one decimal in the interface's number locale, so the separator follows the
    // language.
    const QString value = UiLanguages::numberLocale().toString(step.lpValue, 'f', 1);
    QString text
        = QCoreApplication::translate("StepText", "ЛП %1: граница %2").arg(step.number).arg(value);
    // The round's bound leaves no room below the best tour: its node is cut.
    if (step.outcome == UZadacha::NodeOutcome::CutByBound)
        return text + QCoreApplication::translate("StepText", " ≥ лучший ") + lengthText(step.best)
            + QCoreApplication::translate("StepText", " — узел отсечён");
    QStringList found;
    if (step.subtourCuts > 0) {
        const auto count = static_cast<quint64>(step.subtourCuts);
        // plural picks one of three word forms by count; NumberText defines the choice.
        found << QCoreApplication::translate("StepText", "%1 %2 подциклов")
                     .arg(count)
                     .arg(plural(count, QCoreApplication::translate("StepText", "отсечение"),
                         QCoreApplication::translate("StepText", "отсечения"),
                         QCoreApplication::translate("StepText", "отсечений")));
    }
    if (step.blossomCuts > 0) {
        const auto count = static_cast<quint64>(step.blossomCuts);
        found << QStringLiteral("%1 %2").arg(count).arg(
            plural(count, QCoreApplication::translate("StepText", "неравенство-цветок"),
                QCoreApplication::translate("StepText", "неравенства-цветка"),
                QCoreApplication::translate("StepText", "неравенств-цветков")));
    }
    // A round that found neither kind of cut says so.
    if (found.isEmpty())
        return text + QCoreApplication::translate("StepText", "; новых отсечений нет");
    return text + QCoreApplication::translate("StepText", "; найдено ")
        + found.join(QCoreApplication::translate("StepText", " и "));
}

// The stages of the tours built on a spanning tree: Christofides' five, the double tree's two.
QString stageText(SearchMethod method, const RunStep& step)
{
    const QString head
        = numberText(step, QCoreApplication::translate("StepText", "этап")) + QStringLiteral(": ");
    const bool christofides = method == SearchMethod::Christofides;
    // Stage 1 is the tree. Stage 2 has its own text only for Christofides; otherwise it falls
    // through. Stages 3 and 4 are the matching and the Euler cycle. Every other number gets the
    // closing tour text: shortcutting for Christofides, a preorder walk otherwise.
    switch (step.number) {
    case 1:
        return head
            + QCoreApplication::translate("StepText", "минимальное остовное дерево, длина рёбер ")
            + lengthText(step.length);
    case 2:
        if (christofides)
            return head
                + QCoreApplication::translate("StepText", "города нечётной степени в дереве: ")
                + townsText(step.towns);
        break;
    case 3:
        return head
            + QCoreApplication::translate(
                "StepText", "паросочетание нечётных городов наименьшего веса ")
            + edgesText(step.edges, 0, step.edges.size() / 2)
            + QCoreApplication::translate("StepText", ", длина рёбер ") + lengthText(step.length);
    case 4:
        return head
            + QCoreApplication::translate("StepText", "эйлеров цикл по дереву и паросочетанию ")
            + townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + lengthText(step.length);
    default:
        break;
    }
    if (christofides)
        return head
            + QCoreApplication::translate("StepText", "маршрут по циклу без повторных городов ")
            + townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + lengthText(step.length);
    return head
        + QCoreApplication::translate(
            "StepText", "обход дерева в прямом порядке от города 1: маршрут ")
        + townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
        + lengthText(step.length);
}

// Three significant digits, a decimal comma, no exponent: «1 234», «15,3», «0,0421».
QString temperatureText(double temperature)
{
    // Zero, negative numbers and NaN all print as «0», which also keeps log10 from seeing them.
    if (!(temperature > 0))
        return QStringLiteral("0");
    // digits is 2 − floor(log10 t). For 15.3, floor is 1, giving one decimal: «15,3». For 0.0421,
    // floor is −2, giving four: «0,0421». For 1234, floor is 3, giving −1, clamped to 0, so the
    // grouped integer prints.
    const int digits = std::clamp(2 - static_cast<int>(std::floor(std::log10(temperature))), 0, 12);
    if (digits == 0)
        return NumberText::grouped(static_cast<qint64>(std::llround(temperature)));
    return UiLanguages::numberLocale().toString(temperature, 'f', digits);
}

} // namespace

namespace StepText {

QString describe(SearchMethod method, const RunStep& step)
{
    // A kind the switch does not list gives an empty string.
    switch (step.kind) {
    case StepKind::Tour:
        return numberText(step, QCoreApplication::translate("StepText", "маршрут"))
            + QStringLiteral(": ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length)
            + bestText(step);
    case StepKind::Node:
        return method == SearchMethod::Little ? littleText(step) : nodeText(step);
    case StepKind::SetSize:
        // A set-size step shows how many table entries were filled for sets of that size, along
        // with the best path so far; plural agrees each noun with its number.
        return QCoreApplication::translate(
            "StepText", "наборы из %1 %2: заполнено %3 %4, лучший путь %5 длиной %6")
            .arg(step.setSize)
            .arg(plural(static_cast<quint64>(step.setSize),
                QCoreApplication::translate("StepText", "города"),
                QCoreApplication::translate("StepText", "городов"),
                QCoreApplication::translate("StepText", "городов")))
            .arg(step.entries)
            .arg(plural(step.entries, QCoreApplication::translate("StepText", "запись"),
                     QCoreApplication::translate("StepText", "записи"),
                     QCoreApplication::translate("StepText", "записей")),
                townsText(step.path), lengthText(step.length));
    case StepKind::AntTour:
        return QCoreApplication::translate("StepText", "итерация %1, муравей %2: маршрут ")
                   .arg(step.iteration)
                   .arg(step.ant)
            + townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + lengthText(step.length) + bestText(step);
    case StepKind::Iteration:
        return numberText(step, QCoreApplication::translate("StepText", "итерация"))
            + QCoreApplication::translate("StepText", ": лучший маршрут итерации ")
            + townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + lengthText(step.length) + bestText(step);
    case StepKind::TownAdded:
        return numberText(step, QCoreApplication::translate("StepText", "шаг"))
            + QCoreApplication::translate("StepText", ": добавлен город ") + townsText(step.towns)
            + QCoreApplication::translate("StepText", ", путь ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length);
    case StepKind::EdgeAdded:
        return numberText(step, QCoreApplication::translate("StepText", "шаг"))
            + QCoreApplication::translate("StepText", ": взято ребро ")
            + edgesText(step.edges, step.edges.size() / 2 - 1, 1)
            + QCoreApplication::translate("StepText", ", длина рёбер ") + lengthText(step.length);
    case StepKind::Move:
        return moveText(method, step);
    case StepKind::LpRound:
        return lpRoundText(step);
    case StepKind::Stage:
        return stageText(method, step);
    case StepKind::TemperatureStage:
        return numberText(step, QCoreApplication::translate("StepText", "ступень"))
            + QCoreApplication::translate(
                "StepText", ": принято ходов %1, отклонено %2, температура %3; длина ")
                  .arg(NumberText::grouped(quint64 { step.accepted }),
                      NumberText::grouped(quint64 { step.rejected }),
                      temperatureText(step.temperature))
            + lengthText(step.length) + bestText(step);
    case StepKind::Generation:
        return numberText(step, QCoreApplication::translate("StepText", "поколение"))
            + QCoreApplication::translate("StepText", ": лучший маршрут ") + townsText(step.path)
            + QCoreApplication::translate("StepText", ", длина ") + lengthText(step.length)
            + QCoreApplication::translate("StepText", ", средняя ")
            + UiLanguages::numberLocale().toString(step.meanLength, 'f', 1);
    case StepKind::TabuMove:
        // A tabu move is printed like any move, with a note added when it was taken despite being
        // forbidden.
        return moveText(method, step)
            + (step.tabu ? QCoreApplication::translate(
                   "StepText", " — запрещённый ход, взят ради лучшей длины")
                         : QString());
    }
    return {};
}

} // namespace StepText
