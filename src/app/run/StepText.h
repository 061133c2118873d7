#pragma once

// The sentence under the route picture that says what one step of a run did: «маршрут 17 из 24:
// 1 3 2 4 5, длина 41, лучший 38». A method whose steps are its own says them in its file under
// methods/ (its record's stepText), with the pieces below.

#include "app/methods/SearchMethods.h"

#include <QList>
#include <QString>

#include <optional>

struct RunStep;

namespace StepText {

// The method's sentence for the step.
QString describe(SearchMethod method, const RunStep& step);
// The sentences of the steps several methods share: a node of branch and bound, a town or an
// edge taken by a tour construction, a move of a local search.
QString common(const RunStep& step);

// «1 3 2 4 5».
QString townsText(const QList<int>& towns);
// «2–5, 3–4»: edges as pairs of towns, from `first` for `count` pairs.
QString edgesText(const QList<int>& edges, qsizetype first, qsizetype count);
// «узел 3 из 12»: the noun, the step's number and of how many, when that is known.
QString numberText(const RunStep& step, const QString& noun);
// A length, or «—» for none.
QString lengthText(const std::optional<qint64>& length);
// «, лучший 38», or nothing before the first tour.
QString bestText(const RunStep& step);
// «ход 4: убраны рёбра 1–2, 3–4, добавлены 1–3, 2–4; длина 41, лучший 38», with `noun` for «ход».
QString moveText(const RunStep& step, const QString& noun);

} // namespace StepText
