#pragma once

#include <QString>

class QCategoryAxis;
class QChart;
class QLogValueAxis;

// A logarithmic axis of base 10 labelled 10⁻⁵, 10⁻⁴, …, 1, 10, 10², whatever the language: Qt
// writes its labels by a printf format, «0.001» and «1e-05». The logarithmic axis still places
// the series and draws the grid, with no labels or title; a category axis over the exponents,
// beside it, shows the title and a label at each power of ten.
namespace PowersOfTen {

// «10⁻⁵» for -5, «1» for 0, «10» for 1, «10²» for 2.
QString text(int exponent);

// Takes the words off `axis` and puts the labelled axis, named `name`, beside it on `chart`; it
// follows the axis's range from then on, whole powers of ten at both ends as the charts set them.
QCategoryAxis* label(QChart* chart, QLogValueAxis* axis, const QString& name);

} // namespace PowersOfTen
