/*
 * Formats times for the log. A time of day uses the locale's long format without its time-zone
 * part. A duration is written as hours:minutes:seconds.milliseconds.
 */
#include "TimeText.h"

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
            // A quote toggles literal text and is itself copied, so a 't' inside quotes is kept.
            if (c == u'\'')
                quoted = !quoted;
            if (c == u't' && !quoted)
                continue;
            result.append(c);
        }
        // Trimming drops the blank left where the zone stood, so "HH:mm:ss t" becomes "HH:mm:ss".
        return result.trimmed();
    }
} // namespace

QString timeOfDay(const QTime& time) { return QLocale().toString(time, longFormatWithoutZone()); }

QString duration(qint64 milliseconds)
{
    // For 3723456 ms: 3723 s gives 1 hour, 2 minutes and 3 seconds, written "1:02:03.456". Hours
    // are not padded.
    const qint64 totalSeconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(totalSeconds / 3600)
        .arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace TimeText
