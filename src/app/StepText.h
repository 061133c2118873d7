#pragma once

// The sentence under the route picture that says what one step of a run did: «маршрут 17 из 24:
// 1 3 2 4 5, длина 41, лучший 38».

#include "SearchMethods.h"

#include <QString>

struct RunStep;

namespace StepText {

QString describe(SearchMethod method, const RunStep& step);

} // namespace StepText
