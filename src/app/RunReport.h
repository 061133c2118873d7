#pragma once

// The six lines a run writes to the log, shared by the window and the command line so both print
// the same texts.

#include "UZadacha.h"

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

// Titles of the methods, as the report's first line shows them.
QString exhaustiveTitle();
// " Муравьиный алгоритм", then in brackets what differs from the default options, as
// SearchMethods::title names it from the colony's fields: "AS" or "MMAS", "2-opt" or "Or-opt",
// "α = 1,5", "β = 2", "ρ = 0,02", "τ0 = 5", "итераций на город = 2", "муравьёв = 10". The seed is
// left out: it says how a run was started, not how the colony works.
QString antColonyTitle(const UZadacha::AntColonyOptions& options = {});

} // namespace RunReport
