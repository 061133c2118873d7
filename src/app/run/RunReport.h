#pragma once

// The six lines a run writes to the log, shared by the window and the command line so both print
// the same texts.

#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>
#include <QTime>

namespace RunReport {

// "14:03:27 Полный перебор": the start time followed by the title, which begins with a blank.
QString firstLine(const QTime& startTime, const QString& title);

// The five lines after the first: length, route, end time with "Выполнено" (or "Остановлено" for
// a stopped run), running time and the closing rule. `townNames[t - 1]` names town t.
QStringList resultLines(const UZadacha::SearchResult& result, const QStringList& townNames,
    const QTime& endTime, qint64 runningMilliseconds);

} // namespace RunReport
