/*
 * Reads and writes the program's text files. readBytes loads raw bytes and saveBytes replaces a
 * file as a whole through QSaveFile. decodeTownList tries strict UTF-8 and falls back to
 * Windows-1251, and splitLines accepts CR, LF or CR LF endings. encodeLog rewrites a log with CR
 * LF endings in UTF-8, and failures are thrown as CommandError naming the path in native
 * separators.
 */
#include "TextFiles.h"

#include "app/texts/CommandError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFiles {

QString decodeTownList(const QByteArray& bytes)
{
    // Stateless: a sequence cut short at the end is an error, not state kept for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // A single invalid sequence anywhere sends the whole text to Windows-1251; nothing is decoded
    // half in one encoding and half in the other.
    if (!utf8.hasError())
        return text;
    return decodeWith("windows-1251", bytes);
}

QString decodeWith(const char* encoding, const QByteArray& bytes)
{
    // Qt knows encodings other than UTF through ICU; a Qt built without it would decode nothing.
    QStringDecoder decoder(encoding);
    // An encoding Qt cannot name leaves the decoder invalid, and this throws instead of returning
    // empty text.
    if (!decoder.isValid()) {
        throw CommandError(QCoreApplication::translate("TextFiles",
            "Файл не в кодировке UTF-8, а кодировку %1 эта сборка Qt читать не "
            "умеет. Сохраните список городов в UTF-8.")
                               .arg(QString::fromLatin1(encoding)));
    }
    return decoder(bytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    // Each CR, LF or CR LF ends a line: "a\r\nb\n\nc" gives "a", "b", "" and "c". A trailing line
    // break adds no empty last line.
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(lineStart, i - lineStart));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        lineStart = i + 1;
    }
    // Keeps a last line that has no line break after it.
    if (lineStart < size)
        lines.append(text.mid(lineStart));
    return lines;
}

QByteArray readBytes(const QString& path, const QString& cannotOpenText)
{
    QFile file(path);
    // Built only after a failure, so errorString() describes that failure; the template takes the
    // path as %1 and the reason as %2.
    const auto cannotOpen = [&file, &path, &cannotOpenText] {
        return CommandError(cannotOpenText.arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    QByteArray bytes = file.readAll();
    // A read that fails after a successful open is reported with the same message.
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();
    return bytes;
}

QStringList readTownList(const QString& path)
{
    return splitLines(
        decodeTownList(readBytes(path, QStringLiteral("Cannot open file \"%1\". %2"))));
}

QByteArray encodeLog(const QString& logText)
{
    QByteArray bytes;
    // Every line, the last included, ends in CR LF; empty text gives no bytes.
    const QStringList lines = splitLines(logText);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void saveLog(const QString& path, const QString& logText) { saveBytes(path, encodeLog(logText)); }

void saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a short write is seen here and not lost in a flush that reports success.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // write() may take fewer bytes than asked, so the loop writes again from where it stopped. A
    // return of 0 or -1 ends the loop as a failure.
    for (qsizetype done = 0; written && done < bytes.size();) {
        const qint64 chunk = file.write(bytes.constData() + done, bytes.size() - done);
        written = chunk > 0;
        done += chunk;
    }
    // QSaveFile writes to a temporary file and only commit() puts it in place, so on any failure
    // the existing file at path is left as it was.
    if (!written || !file.commit()) {
        throw CommandError(QStringLiteral("Cannot create file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

} // namespace TextFiles
