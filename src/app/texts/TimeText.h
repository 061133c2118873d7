#pragma once

#include <QString>
#include <QTime>

namespace TimeText {

// The time of day in the locale's long time format, without the time zone: 14:03:27.
QString timeOfDay(const QTime& time);

// A running time as H:mm:ss.zzz, hours not wrapped at a day: 0:00:00.412.
QString duration(qint64 milliseconds);

// A rough length of time for estimates: «около 3 мин», «около 2 ч 10 мин», «около 40 лет».
QString approximate(double seconds);

} // namespace TimeText
