#pragma once

// A comparison's results as text: the results table's cells, the log's lines, and its files.

#include "Comparison.h"

#include <QString>
#include <QStringList>
#include <QTime>

namespace ComparisonText {

// The command line's CSV: this header, then one line per run.
QString runCsvHeader();
// `random7-1,7,ant,2,812,0.004211,done,1 5 3 7 2 6 4`: a point before the decimals.
QString runCsvLine(const Comparison::Plan& plan, const Comparison::Run& run);

// The results table's columns and a row's cells as the window shows them.
QStringList rowHeaders();
// What each column holds, in full, for its header's tip.
QStringList rowHeaderTips();
QStringList rowCells(const Comparison::Plan& plan, const Comparison::Row& row);
// Marks a gap measured to the best length found, in the cell and the log.
inline constexpr char16_t bestFoundMark = u'*';

// The program's own CSV dialect (';' between cells, a byte-order mark, CR LF), as a spreadsheet
// reads it: the results table's rows, or every single run, numbers with a decimal comma.
QByteArray rowsCsv(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows);
QByteArray runsCsv(const Comparison::Plan& plan, const std::vector<Comparison::Run>& runs);
// Tab-separated, for pasting into a spreadsheet.
QString rowsForClipboard(const Comparison::Plan& plan, const std::vector<Comparison::Row>& rows);

// The log's block: a start line, a line per row, an end line and the closing rule.
QString logStartLine(const QTime& time, const Comparison::Plan& plan);
QString logRowLine(const Comparison::Plan& plan, const Comparison::Row& row);
QStringList logEndLines(const QTime& time, bool complete, qint64 milliseconds);

// Seconds as the window shows them: three significant digits at least, a decimal comma.
QString secondsText(double seconds);

} // namespace ComparisonText
