// Town-list bytes through the decoder and the line splitter: nothing crashes, no line holds a
// line end, writing the lines back with any line end and splitting again gives the same lines,
// and bytes that are valid UTF-8 come back unchanged (less a leading byte-order mark).

#include "app/files/TextFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// An independent UTF-8 check (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const std::uint8_t* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0u) != 0x80u)
                return false;
            codePoint = (codePoint << 6) | (data[i + k] & 0x3Fu);
        }
        const std::uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (codePoint < smallest[length] || codePoint > 0x10FFFF
            || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString joinedWith(const QStringList& lines, const QString& lineEnd)
{
    QString text;
    for (const QString& line : lines)
        text += line + lineEnd;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = TextFiles::decodeTownList(bytes);
    const QStringList lines = TextFiles::splitLines(text);

    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r'))
            std::abort();
    }
    for (const QString& lineEnd :
        { QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r") }) {
        if (TextFiles::splitLines(joinedWith(lines, lineEnd)) != lines)
            std::abort();
    }
    if (text.isEmpty() != lines.isEmpty())
        std::abort();

    if (isValidUtf8(data, size)) {
        QByteArray expected = bytes;
        if (expected.startsWith("\xEF\xBB\xBF"))
            expected.remove(0, 3);
        if (text.toUtf8() != expected)
            std::abort();
    } else {
        // Windows-1251 is one character per byte, and none of them a replacement character.
        if (text.size() != bytes.size() || text.contains(QChar(QChar::ReplacementCharacter)))
            std::abort();
    }
    return 0;
}
