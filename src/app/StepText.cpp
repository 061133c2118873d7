#include "StepText.h"

#include "NumberText.h"
#include "SearchRun.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

using NumberText::plural;
using UZadacha::StepKind;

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
    for (qsizetype pair = first; pair < first + count && 2 * pair + 1 < edges.size(); ++pair)
        parts.append(QStringLiteral("%1–%2").arg(edges[2 * pair]).arg(edges[2 * pair + 1]));
    return parts.join(QStringLiteral(", "));
}

QString numberText(const RunStep& step, const char16_t* noun)
{
    QString text = QString::fromUtf16(noun) + u' ' + QString::number(step.number);
    if (step.total > 0)
        text += QStringLiteral(" из %1").arg(step.total);
    return text;
}

QString lengthText(const std::optional<qint64>& length)
{
    return length ? QString::number(*length) : QStringLiteral("—");
}

QString bestText(const RunStep& step)
{
    return step.best ? QStringLiteral(", лучший %1").arg(*step.best) : QString();
}

// «путь 1 4 2» for the small tables' walk; for the bounded searches, whose nodes fix and exclude
// edges anywhere in the tour, «закреплены рёбра 1–4, 3–5, исключено ребро 2–5».
QString nodeHead(const RunStep& step)
{
    const QString head = numberText(step, u"узел") + QStringLiteral(": ");
    if (!step.path.isEmpty())
        return head + QStringLiteral("путь ") + townsText(step.path);
    const qsizetype fixed = step.fixedEdges.size() / 2;
    const qsizetype excluded = std::min<qsizetype>(step.removedEdges, step.edges.size() / 2);
    QStringList parts;
    if (fixed > 0)
        parts.append(
            (fixed == 1 ? QStringLiteral("закреплено ребро ") : QStringLiteral("закреплены рёбра "))
            + edgesText(step.fixedEdges, 0, fixed));
    if (excluded > 0)
        parts.append((excluded == 1 ? QStringLiteral("исключено ребро ")
                                    : QStringLiteral("исключены рёбра "))
            + edgesText(step.edges, 0, excluded));
    if (parts.isEmpty())
        parts.append(QStringLiteral("все рёбра свободны"));
    return head + parts.join(QStringLiteral(", "));
}

// What a branched node splits on: a subtour of the assignment, a town's edges in the 1-tree,
// or the next town of the path.
QString branchText(const RunStep& step)
{
    const qsizetype first = std::min<qsizetype>(step.removedEdges, step.edges.size() / 2);
    const qsizetype pairs = step.edges.size() / 2 - first;
    if (step.towns.size() > 1)
        return QStringLiteral(" по подциклу ") + townsText(step.towns);
    if (pairs == 1)
        return QStringLiteral(" по ребру ") + edgesText(step.edges, first, 1);
    if (pairs > 1)
        return QStringLiteral(" по рёбрам ") + edgesText(step.edges, first, pairs);
    return QStringLiteral(" по следующему городу");
}

QString nodeText(const RunStep& step)
{
    const QString tour = numberText(step, u"узел") + QStringLiteral(": маршрут ")
        + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length);
    switch (step.outcome) {
    case UZadacha::NodeOutcome::NewBest:
        return tour + QStringLiteral(" — новый лучший маршрут");
    case UZadacha::NodeOutcome::Leaf:
        return tour + QStringLiteral(" ≥ лучший ") + lengthText(step.best);
    case UZadacha::NodeOutcome::CutByBound:
        return nodeHead(step) + QStringLiteral(", граница ") + lengthText(step.bound)
            + QStringLiteral(" ≥ лучший ") + lengthText(step.best) + QStringLiteral(" — отсечён");
    case UZadacha::NodeOutcome::NoTour:
        return nodeHead(step)
            + QStringLiteral(" — отсечён: из оставшихся рёбер маршрут не составить");
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    return nodeHead(step) + QStringLiteral(", граница ") + lengthText(step.bound) + bestText(step)
        + QStringLiteral(" — ветвление") + branchText(step);
}

// Little's method: «узел 3, не (5, 2): приведение строк 4, столбцов 2; граница 41; ветвление по
// (1, 4), штраф 3», the root without its decision.
QString arcText(int from, int to) { return QStringLiteral("(%1, %2)").arg(from).arg(to); }

QString littleText(const RunStep& step)
{
    QString text = numberText(step, u"узел");
    if (step.decisionFrom > 0)
        text += QStringLiteral(", ") + (step.decisionExcluded ? QStringLiteral("не ") : QString())
            + arcText(step.decisionFrom, step.decisionTo);
    text += QStringLiteral(": ");
    switch (step.outcome) {
    case UZadacha::NodeOutcome::NewBest:
        return text + QStringLiteral("маршрут ") + townsText(step.path) + QStringLiteral(", длина ")
            + lengthText(step.length) + QStringLiteral(" — новый лучший маршрут");
    case UZadacha::NodeOutcome::Leaf:
        return text + QStringLiteral("маршрут ") + townsText(step.path) + QStringLiteral(", длина ")
            + lengthText(step.length) + QStringLiteral(" ≥ лучший ") + lengthText(step.best);
    case UZadacha::NodeOutcome::CutByBound:
        return text + QStringLiteral("граница ") + lengthText(step.bound)
            + QStringLiteral(" ≥ лучший ") + lengthText(step.best) + QStringLiteral(" — отсечён");
    case UZadacha::NodeOutcome::NoTour:
        return text + QStringLiteral("из оставшихся дуг маршрут не составить — отсечён");
    case UZadacha::NodeOutcome::Branched:
        break;
    }
    text += QStringLiteral("приведение строк %1, столбцов %2; граница ")
                .arg(step.rowReduction)
                .arg(step.columnReduction)
        + lengthText(step.bound);
    if (step.edges.size() >= 2)
        text += QStringLiteral("; ветвление по ") + arcText(step.edges[0], step.edges[1])
            + QStringLiteral(", штраф ")
            + (step.length ? QString::number(*step.length) : QStringLiteral("∞"));
    return text;
}

QString moveText(SearchMethod method, const RunStep& step)
{
    const qsizetype pairs = step.edges.size() / 2;
    const qsizetype removed = std::min<qsizetype>(step.removedEdges, pairs);
    // A kick of the iterated search is a step too, kept or taken back.
    QString text
        = numberText(step, method == SearchMethod::IteratedLinKernighan ? u"удар" : u"ход");
    if (pairs == 0)
        text += QStringLiteral(": маршрут не изменился");
    else
        text += QStringLiteral(": убраны рёбра ") + edgesText(step.edges, 0, removed)
            + QStringLiteral(", добавлены ") + edgesText(step.edges, removed, pairs - removed);
    text += QStringLiteral("; длина ") + lengthText(step.length) + bestText(step);
    return text;
}

// «ЛП 7: граница 21 134,5; найдено 3 отсечения подциклов и 1 неравенство-цветок».
QString lpRoundText(const RunStep& step)
{
    const QString value = QLocale(QLocale::Russian).toString(step.lpValue, 'f', 1);
    QString text = QStringLiteral("ЛП %1: граница %2").arg(step.number).arg(value);
    QStringList found;
    if (step.subtourCuts > 0) {
        const auto count = static_cast<quint64>(step.subtourCuts);
        found << QStringLiteral("%1 %2 подциклов")
                     .arg(count)
                     .arg(plural(count, u"отсечение", u"отсечения", u"отсечений"));
    }
    if (step.blossomCuts > 0) {
        const auto count = static_cast<quint64>(step.blossomCuts);
        found << QStringLiteral("%1 %2").arg(count).arg(
            plural(count, u"неравенство-цветок", u"неравенства-цветка", u"неравенств-цветков"));
    }
    if (found.isEmpty())
        return text + QStringLiteral("; новых отсечений нет");
    return text + QStringLiteral("; найдено ") + found.join(QStringLiteral(" и "));
}

// The stages of the tours built on a spanning tree: Christofides' five, the double tree's two.
QString stageText(SearchMethod method, const RunStep& step)
{
    const QString head = numberText(step, u"этап") + QStringLiteral(": ");
    const bool christofides = method == SearchMethod::Christofides;
    switch (step.number) {
    case 1:
        return head + QStringLiteral("минимальное остовное дерево, длина рёбер ")
            + lengthText(step.length);
    case 2:
        if (christofides)
            return head + QStringLiteral("города нечётной степени в дереве: ")
                + townsText(step.towns);
        break;
    case 3:
        return head + QStringLiteral("паросочетание нечётных городов наименьшего веса ")
            + edgesText(step.edges, 0, step.edges.size() / 2) + QStringLiteral(", длина рёбер ")
            + lengthText(step.length);
    case 4:
        return head + QStringLiteral("эйлеров цикл по дереву и паросочетанию ")
            + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length);
    default:
        break;
    }
    if (christofides)
        return head + QStringLiteral("маршрут по циклу без повторных городов ")
            + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length);
    return head + QStringLiteral("обход дерева в прямом порядке от города 1: маршрут ")
        + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length);
}

// Three significant digits, a decimal comma, no exponent: «1 234», «15,3», «0,0421».
QString temperatureText(double temperature)
{
    if (!(temperature > 0))
        return QStringLiteral("0");
    const int digits = std::clamp(2 - static_cast<int>(std::floor(std::log10(temperature))), 0, 12);
    if (digits == 0)
        return NumberText::grouped(static_cast<qint64>(std::llround(temperature)));
    return QLocale(QLocale::Russian).toString(temperature, 'f', digits);
}

} // namespace

namespace StepText {

QString describe(SearchMethod method, const RunStep& step)
{
    switch (step.kind) {
    case StepKind::Tour:
        return numberText(step, u"маршрут") + QStringLiteral(": ") + townsText(step.path)
            + QStringLiteral(", длина ") + lengthText(step.length) + bestText(step);
    case StepKind::Node:
        return method == SearchMethod::Little ? littleText(step) : nodeText(step);
    case StepKind::SetSize:
        return QStringLiteral("наборы из %1 %2: заполнено %3 %4, лучший путь %5 длиной %6")
            .arg(step.setSize)
            .arg(plural(static_cast<quint64>(step.setSize), u"города", u"городов", u"городов"))
            .arg(step.entries)
            .arg(plural(step.entries, u"запись", u"записи", u"записей"), townsText(step.path),
                lengthText(step.length));
    case StepKind::AntTour:
        return QStringLiteral("итерация %1, муравей %2: маршрут ").arg(step.iteration).arg(step.ant)
            + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length)
            + bestText(step);
    case StepKind::Iteration:
        return numberText(step, u"итерация") + QStringLiteral(": лучший маршрут итерации ")
            + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length)
            + bestText(step);
    case StepKind::TownAdded:
        return numberText(step, u"шаг") + QStringLiteral(": добавлен город ")
            + townsText(step.towns) + QStringLiteral(", путь ") + townsText(step.path)
            + QStringLiteral(", длина ") + lengthText(step.length);
    case StepKind::EdgeAdded:
        return numberText(step, u"шаг") + QStringLiteral(": взято ребро ")
            + edgesText(step.edges, step.edges.size() / 2 - 1, 1) + QStringLiteral(", длина рёбер ")
            + lengthText(step.length);
    case StepKind::Move:
        return moveText(method, step);
    case StepKind::LpRound:
        return lpRoundText(step);
    case StepKind::Stage:
        return stageText(method, step);
    case StepKind::TemperatureStage:
        return numberText(step, u"ступень")
            + QStringLiteral(": принято ходов %1, отклонено %2, температура %3; длина ")
                  .arg(NumberText::grouped(quint64 { step.accepted }),
                      NumberText::grouped(quint64 { step.rejected }),
                      temperatureText(step.temperature))
            + lengthText(step.length) + bestText(step);
    case StepKind::Generation:
        return numberText(step, u"поколение") + QStringLiteral(": лучший маршрут ")
            + townsText(step.path) + QStringLiteral(", длина ") + lengthText(step.length)
            + QStringLiteral(", средняя ")
            + QLocale(QLocale::Russian).toString(step.meanLength, 'f', 1);
    case StepKind::TabuMove:
        return moveText(method, step)
            + (step.tabu ? QStringLiteral(" — запрещённый ход, взят ради лучшей длины")
                         : QString());
    }
    return {};
}

} // namespace StepText
