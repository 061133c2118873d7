#pragma once

// The step sentences of the two tours built on a spanning tree, Christofides' and the double
// tree's, which share their first and fourth stages.

#include "app/run/SearchRun.h"
#include "app/run/StepText.h"

#include <QCoreApplication>

namespace TreeStages {

// The stages of the tours built on a spanning tree: Christofides' five, the double tree's two.
inline QString stageText(bool christofides, const RunStep& step)
{
    const QString head = StepText::numberText(step, QCoreApplication::translate("StepText", "этап"))
        + QStringLiteral(": ");
    switch (step.number) {
    case 1:
        return head
            + QCoreApplication::translate("StepText", "минимальное остовное дерево, длина рёбер ")
            + StepText::lengthText(step.length);
    case 2:
        if (christofides)
            return head
                + QCoreApplication::translate("StepText", "города нечётной степени в дереве: ")
                + StepText::townsText(step.towns);
        break;
    case 3:
        return head
            + QCoreApplication::translate(
                "StepText", "паросочетание нечётных городов наименьшего веса ")
            + StepText::edgesText(step.edges, 0, step.edges.size() / 2)
            + QCoreApplication::translate("StepText", ", длина рёбер ")
            + StepText::lengthText(step.length);
    case 4:
        return head
            + QCoreApplication::translate("StepText", "эйлеров цикл по дереву и паросочетанию ")
            + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + StepText::lengthText(step.length);
    default:
        break;
    }
    if (christofides)
        return head
            + QCoreApplication::translate("StepText", "маршрут по циклу без повторных городов ")
            + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
            + StepText::lengthText(step.length);
    return head
        + QCoreApplication::translate(
            "StepText", "обход дерева в прямом порядке от города 1: маршрут ")
        + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
        + StepText::lengthText(step.length);
}

} // namespace TreeStages
