/*
 * Texts for times. The time of day uses the system locale's long format with its zone fields taken
 * out, and a running time is exact hours, minutes, seconds and milliseconds. A rough estimate
 * picks its unit by the number of seconds, from under a second up to years, and names years with
 * the translated noun forms.
 */
#include "TimeText.h"

#include "NumberText.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>

namespace TimeText {

namespace {
    // The long format with its time-zone fields ('t' outside quotes) taken out.
    QString longFormatWithoutZone()
    {
        const QString format = QLocale().timeFormat(QLocale::LongFormat);
        QString result;
        bool quoted = false;
        for (const QChar c : format) {
            // A quote opens or closes a literal part of the format; a 't' inside one is text, not
            // the zone, and is kept.
            if (c == u'\'')
                quoted = !quoted;
            if (c == u't' && !quoted)
                continue;
            result.append(c);
        }
        // Trimmed, since taking out the zone leaves the blank before it: «HH:mm:ss t» becomes
        // «HH:mm:ss».
        return result.trimmed();
    }
} // namespace

QString timeOfDay(const QTime& time) { return QLocale().toString(time, longFormatWithoutZone()); }

QString duration(qint64 milliseconds)
{
    // 3 723 412 ms gives 3723 whole seconds and prints 1:02:03.412.
    const qint64 totalSeconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(totalSeconds / 3600)
        .arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

QString approximate(double seconds)
{
    const QLocale russian = UiLanguages::numberLocale();
    const auto whole = [&russian](double value) { return russian.toString(qRound64(value)); };
    // A negated comparison, so NaN and infinity take this branch too.
    if (!(seconds < 1e18))
        return QCoreApplication::translate("TimeText", "больше миллиарда лет");
    if (seconds < 1)
        return QCoreApplication::translate("TimeText", "меньше секунды");
    if (seconds < 60)
        return QCoreApplication::translate("TimeText", "около %1 с").arg(whole(seconds));
    const double minutes = seconds / 60;
    // Below 59.5 minutes the rounded count is at most 59, so «около 60 мин» never appears; from
    // there hours take over.
    if (minutes < 59.5)
        return QCoreApplication::translate("TimeText", "около %1 мин").arg(whole(minutes));
    const double hours = minutes / 60;
    // Under ten hours the rest is given in minutes, rounded as a whole: 125.4 minutes gives 125,
    // shown as 2 h 5 min; 120.2 gives 120 and just 2 h.
    if (hours < 10) {
        const qint64 totalMinutes = qRound64(minutes);
        const qint64 restMinutes = totalMinutes % 60;
        return restMinutes == 0
            ? QCoreApplication::translate("TimeText", "около %1 ч").arg(totalMinutes / 60)
            : QCoreApplication::translate("TimeText", "около %1 ч %2 мин")
                  .arg(totalMinutes / 60)
                  .arg(restMinutes);
    }
    const double days = hours / 24;
    // Up to 36 hours the estimate stays in whole hours: 30 hours reads «около 30 ч» rather than a
    // day.
    if (days < 1.5)
        return QCoreApplication::translate("TimeText", "около %1 ч").arg(whole(hours));
    const double years = days / 365.25;
    if (years < 1)
        return QCoreApplication::translate("TimeText", "около %1 сут.").arg(whole(days));
    // After «около» a year count takes the genitive: 1, 21, 101 года; 2, 5, 11, 12 лет.
    const qint64 count = qMax<qint64>(1, qRound64(years));
    return QCoreApplication::translate("TimeText", "около %1 %2")
        .arg(russian.toString(count),
            NumberText::plural(quint64(count), QCoreApplication::translate("TimeText", "года"),
                QCoreApplication::translate("TimeText", "лет"),
                QCoreApplication::translate("TimeText", "лет")));
}

} // namespace TimeText
