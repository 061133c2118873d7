#pragma once

// The status line under the gauge: how a run goes while it runs, and what it did once over.

#include "SearchRun.h"
#include "app/methods/SearchMethods.h"

#include <QString>

#include <optional>

namespace RunStatus {

// «Прошло 0:00:05 · 1 234 567 маршрутов/с · лучшая длина 1 234 · осталось около 3 мин»
QString during(SearchMethod method, const RunSnapshot& progress, qint64 elapsedMilliseconds);

// A run stepped or paused, whose pace is the user's: «Шаг 9 из 120 · 9 узлов · лучшая длина
// 3 323», no speed and no time left. `step` is the last step's number (0 before the first),
// `totalSteps` how many there will be (0 when unknown).
QString watched(SearchMethod method, const RunSnapshot& progress, quint64 step, quint64 totalSteps);

// «Полный перебор: длина 1 234, 479 001 600 маршрутов за 0:00:00.105», «… 1 узел за …»; a
// heuristic, whose count of towns would only repeat the table's, «2-opt: длина 7 967 за …»;
// with the table's known optimum, «длина 7 610, на 0,9 % длиннее оптимума 7 542, ...».
QString after(SearchMethod method, const UZadacha::SearchResult& result,
    const RunSnapshot& progress, qint64 milliseconds,
    std::optional<qint64> knownOptimum = std::nullopt);

// «нижняя граница 7 498 · лучший 7 542 · разрыв 0,58 %»
QString boundText(qint64 best, qint64 bound);

// «на 0,9 % длиннее оптимума 7 542», «равна оптимуму 7 542».
QString comparedWithOptimum(qint64 length, qint64 optimum);

} // namespace RunStatus
