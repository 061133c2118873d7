#include "PowersOfTen.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLogValueAxis>

#include <cmath>

namespace PowersOfTen {

QString text(int exponent)
{
    if (exponent == 0)
        return QStringLiteral("1");
    if (exponent == 1)
        return QStringLiteral("10");
    static const char16_t superscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString power;
    for (const QChar digit : QString::number(std::abs(exponent)))
        power += QChar(superscripts[digit.digitValue()]);
    return QStringLiteral("10") + (exponent < 0 ? QStringLiteral("⁻") : QString()) + power;
}

namespace {

    void follow(QCategoryAxis* labels, qreal from, qreal to)
    {
        for (const QString& category : labels->categoriesLabels())
            labels->remove(category);
        const int low = static_cast<int>(std::floor(std::log10(from) + 1e-9));
        const int high = static_cast<int>(std::ceil(std::log10(to) - 1e-9));
        // A category's label stands at its upper end: the first ends at the lowest power.
        labels->setStartValue(low - 1);
        for (int exponent = low; exponent <= high; ++exponent)
            labels->append(text(exponent), exponent);
        // After the categories, which widen the range to hold them.
        labels->setRange(std::log10(from), std::log10(to));
    }

} // namespace

QCategoryAxis* label(QChart* chart, QLogValueAxis* axis, const QString& name)
{
    auto* labels = new QCategoryAxis(chart);
    labels->setObjectName(name);
    labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    labels->setTitleText(axis->titleText());
    // The logarithmic axis keeps its grid and minor ticks, next to the plot, with no words.
    labels->setGridLineVisible(false);
    axis->setLabelsVisible(false);
    axis->setTitleVisible(false);
    chart->addAxis(labels, axis->alignment());
    follow(labels, axis->min(), axis->max());
    QObject::connect(axis, &QLogValueAxis::rangeChanged, labels,
        [labels](qreal from, qreal to) { follow(labels, from, to); });
    QObject::connect(axis, &QAbstractAxis::titleTextChanged, labels, &QAbstractAxis::setTitleText);
    return labels;
}

} // namespace PowersOfTen
