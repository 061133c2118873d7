#pragma once

// Distance tables as files, for the window and the command line: TSPLIB or CSV chosen by the
// file's name or content, errors in the user's words.

#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <QByteArray>
#include <QString>

enum class TableFormat { Tsplib, Csv };

namespace TableFiles {

// The dialogs' filters, the first for every table file.
QString openFilter();
QString saveFilter();
QString tsplibFilter();
QString csvFilter();

// TSPLIB for .tsp and .atsp, or for content that starts like a TSPLIB header; else CSV as UTF-8
// (with a byte-order mark or not) or as Windows-1251 when the bytes are not valid UTF-8. Throws
// CommandError with the text of tableFileErrorText().
UZadacha::TownTable readTableBytes(const QString& path, const QByteArray& bytes);
UZadacha::TownTable loadTableFile(const QString& path);

// Writes the whole file or nothing; throws CommandError.
void saveTableFile(const QString& path, const UZadacha::TownTable& table, TableFormat format);

// The format an extension names (.tsp, .atsp; .csv, .tsv, .txt), else the chosen filter's.
TableFormat tableFormatFor(const QString& path, const QString& chosenFilter);
// `path`, with the format's extension added when it has none it knows.
QString withTableExtension(const QString& path, TableFormat format);

// «Файл "x.tsp", строка 12: ожидалось целое число, найдено "abc"».
QString tableFileErrorText(const QString& path, const UZadacha::TableFileError& error);
// The problem alone, for a table that came from no file: «ожидалось целое число, найдено "abc"».
QString tableFileProblemText(const UZadacha::TableFileError& error);

// What is wrong with the table read from the file at `path`, as its run found it: a cell that is
// not a whole number by its line and column in a CSV file, «Файл "a.csv", строка 3, столбец 4: не
// целое число "x9"», anything else «Файл "PATH": …».
QString tableFaultText(const QString& path, const UZadacha::SolverError& error);

} // namespace TableFiles
