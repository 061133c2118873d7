#pragma once

// Numbers as the program shows them, in the language it speaks whatever the system's locale:
// Russian with a decimal comma and a no-break space between digit groups, English with a decimal
// point and a comma between groups.

#include <QString>

#include <optional>

namespace NumberText {

QString grouped(qint64 value);
QString grouped(quint64 value);
// A whole number given as decimal digits, of any length: "51090942171709440000".
QString groupedDigits(const QString& digits);

// The exact number of tours from town 1 over `townCount` towns, (n - 1)!, as decimal digits:
// past 20 towns it no longer fits in 64 bits.
QString tourCountDigits(int townCount);
// The same count as the question says it: every digit, grouped, while there are at most
// tourCountDigitsShown of them; past that «19 999! ≈ 10^77 337».
QString tourCountText(int townCount);
constexpr int tourCountDigitsShown = 60;

// The Russian noun for `count`: `one` for 1, 21, 101; `few` for 2–4, 22–24; `many` for the rest,
// 11–14 among them, as «запись», «записи», «записей».
QString plural(quint64 count, const char16_t* one, const char16_t* few, const char16_t* many);
// The same with the forms translated, tr("узел"), tr("узла"), tr("узлов"): in Russian by the rule
// above, in English `one` for 1 and `many` ("nodes") for every other count.
QString plural(quint64 count, const QString& one, const QString& few, const QString& many);

// Real numbers as the settings show them: the language's decimal sign, no grouping, shortest form.
QString realText(double value);
// The language's decimal sign as the window shows it, or a point as typed from habit.
std::optional<double> readReal(const QString& text);
std::optional<int> readInteger(const QString& text);

} // namespace NumberText
