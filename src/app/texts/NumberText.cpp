/*
 * Formats and reads numbers in the program's language. Integers are grouped through the number
 * locale. Russian noun forms are picked by the last one or two digits. The tour count (n - 1)! is
 * either multiplied out exactly, digit by digit, or given as a power of ten from lgamma once it
 * would pass sixty digits. Reals are written and read through a copy of the number locale without
 * group separators, and reading falls back to the C locale.
 */
#include "NumberText.h"

#include "UiLanguage.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
QLocale settingsLocale()
{
    QLocale locale = UiLanguages::numberLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

namespace NumberText {

QString grouped(qint64 value) { return UiLanguages::numberLocale().toString(value); }

QString grouped(quint64 value) { return UiLanguages::numberLocale().toString(value); }

QString plural(quint64 count, const char16_t* one, const char16_t* few, const char16_t* many)
{
    // Teens come first: 11–14 take `many` though their last digit would pick `one` or `few`; 111
    // has lastTwo 11 and takes `many`, 121 has last 1 and takes `one`.
    const quint64 lastTwo = count % 100;
    const quint64 last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QString::fromUtf16(many);
    if (last == 1)
        return QString::fromUtf16(one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf16(few);
    return QString::fromUtf16(many);
}

QString plural(quint64 count, const QString& one, const QString& few, const QString& many)
{
    if (UiLanguages::current() == UiLanguage::English)
        return count == 1 ? one : many;
    const quint64 lastTwo = count % 100;
    const quint64 last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString groupedDigits(const QString& digits)
{
    const QString separator = UiLanguages::numberLocale().groupSeparator();
    QString text;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // «1234567» has 7, so separators go before positions 1 and 4, giving 1 234 567.
        if (i > 0 && (count - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

QString tourCountDigits(int townCount)
{
    // Little-endian decimal digits, multiplied by 2, 3, ..., n - 1 in turn.
    std::vector<int> digits { 1 };
    // For townCount 5 the factors are 2, 3 and 4 and the number goes 1, 2, 6, 24; for 0, 1 or 2
    // towns no factor runs and the text is «1».
    for (int factor = 2; factor < townCount; ++factor) {
        int carry = 0;
        for (int& digit : digits) {
            const int product = digit * factor + carry;
            digit = product % 10;
            carry = product / 10;
        }
        // Whatever the product carries past the top digit, even several digits at once, is
        // appended as new higher digits.
        for (; carry > 0; carry /= 10)
            digits.push_back(carry % 10);
    }
    QString text;
    // Printed from the most significant digit down.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        text += QChar(u'0' + *digit);
    return text;
}

QString tourCountText(int townCount)
{
    // log10 (n - 1)!: the digits themselves would take seconds and a page at 20 000 towns.
    const double exponent
        = std::lgamma(static_cast<double>(std::max(townCount, 1))) / std::log(10.0);
    // An exponent below 60 means at most 60 digits: for 20 towns 19! ≈ 1.2 × 10^17 is shown in
    // full.
    if (exponent < tourCountDigitsShown)
        return groupedDigits(tourCountDigits(townCount));
    return QStringLiteral("%1! \u2248 10^%2")
        .arg(grouped(qint64 { townCount - 1 }), grouped(static_cast<qint64>(std::floor(exponent))));
}

QString realText(double value)
{
    return settingsLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readReal(const QString& text)
{
    bool ok = false;
    // Tried first in the language's own format, «2,5» in Russian; only when that fails is the C
    // locale's «2.5» read.
    double value = settingsLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> readInteger(const QString& text)
{
    bool ok = false;
    // Read with Qt's locale-independent parsing, the same in both languages, after blanks at the
    // ends are trimmed.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace NumberText
