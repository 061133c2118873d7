#pragma once

// The program's two text files: town lists it reads and logs it writes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextFiles {

// Town-list bytes as text: UTF-8 (a byte-order mark is dropped), or Windows-1251 when the bytes
// are not valid UTF-8, so no byte is silently lost.
QString decodeTownList(const QByteArray& bytes);

// Bytes in an encoding named as Qt names them; throws CommandError when this Qt cannot decode it.
QString decodeWith(const char* encoding, const QByteArray& bytes);

// Lines ended by CR LF, a lone LF or a lone CR; a line end at the very end adds no line, and
// empty text has no lines.
QStringList splitLines(const QString& text);

// The towns of a town-list file; throws CommandError "Cannot open file ..." when it cannot be read.
QStringList readTownList(const QString& path);

// Log text as saved: UTF-8 without a byte-order mark, every line ending in CR LF.
QByteArray encodeLog(const QString& logText);

// Writes the whole file or nothing: an existing file is only replaced by a complete new one.
// Throws CommandError "Cannot create file ..." on failure.
void saveLog(const QString& path, const QString& logText);
void saveBytes(const QString& path, const QByteArray& bytes);
// The whole file; a file that cannot be read throws CommandError with `cannotOpenText`, whose %1
// is the path and %2 the system's reason.
QByteArray readBytes(const QString& path, const QString& cannotOpenText);

} // namespace TextFiles
