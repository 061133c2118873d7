/*
 * Turns the solver's exceptions into the message the user sees. commandErrorText tries each known
 * error type in turn by dynamic_cast and builds a translated sentence from that error's own
 * numbers, quoting only the start of a cell's text. A std::bad_alloc gets a generic out-of-memory
 * text, and any other exception shows its what() text, read as UTF-8.
 */
#include "CommandError.h"

#include "UZadacha.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdint>
#include <limits>

// The message is stored as UTF-8 bytes, the form in which commandErrorText's fallback reads what()
// back.
CommandError::CommandError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {
// A cell can hold a megabyte of text; the box quotes its start, short enough that the box
// fits a small screen even when the text has no blank to wrap at.
constexpr qsizetype quotedCellLength = 40;
} // namespace

QString commandErrorText(const std::exception& error)
{
    if (const auto* tooFew = dynamic_cast<const UZadacha::TooFewTownsError*>(&error)) {
        return QCoreApplication::translate("CommandError",
            "Для решения нужно не меньше двух городов, а в таблице их %1. "
            "Задайте города командой «Таблица расстояний» → «Список городов...».")
            .arg(tooFew->townCount());
    }
    if (const auto* tooMany = dynamic_cast<const UZadacha::TooManyTownsError*>(&error)) {
        // Both counts are written with the Russian locale's digit grouping.
        const QLocale russian(QLocale::Russian);
        return QCoreApplication::translate("CommandError",
            "Этот метод держит в памяти все расстояния и берёт не больше %1 городов, а в таблице "
            "их %2. Возьмите эвристику или меньше городов.")
            .arg(russian.toString(tooMany->largestTownCount()),
                russian.toString(tooMany->townCount()));
    }
    if (const auto* badCell = dynamic_cast<const UZadacha::InvalidCellError*>(&error)) {
        QString text = QString::fromStdString(badCell->cellText());
        // A 100-character cell keeps its first 40 characters and gains an ellipsis, 41 in all; a
        // cell of 40 or fewer is quoted whole.
        if (text.size() > quotedCellLength)
            text = text.left(quotedCellLength) + QChar(0x2026);
        return QStringLiteral("'%1' is not a valid integer value").arg(text);
    }
    if (const auto* memory = dynamic_cast<const UZadacha::NotEnoughMemoryError*>(&error)) {
        // Byte counts are shown in GiB to one decimal, so 3 221 225 472 bytes reads as 3.0 in the
        // locale's notation.
        const double gib = 1024.0 * 1024.0 * 1024.0;
        const QLocale russian = UiLanguages::numberLocale();
        // Past 64 bits of bytes the count is no number but «more than any machine has».
        if (memory->bytesNeeded() == std::numeric_limits<std::uint64_t>::max())
            return QCoreApplication::translate("CommandError",
                "Динамическому программированию нужно больше 16 ЭиБ памяти, а "
                "свободно %1 ГиБ. Возьмите метод ветвей и границ или меньше "
                "городов.")
                .arg(russian.toString(static_cast<double>(memory->bytesAvailable()) / gib, 'f', 1));
        // Both the memory needed and the memory free are quoted, each divided by 2^30.
        return QCoreApplication::translate("CommandError",
            "Динамическому программированию нужно %1 ГиБ памяти, а свободно "
            "%2 ГиБ. Возьмите метод ветвей и границ или меньше городов.")
            .arg(russian.toString(static_cast<double>(memory->bytesNeeded()) / gib, 'f', 1),
                russian.toString(static_cast<double>(memory->bytesAvailable()) / gib, 'f', 1));
    }
    if (dynamic_cast<const UZadacha::BranchCutMemoryError*>(&error))
        return QCoreApplication::translate("CommandError",
            "Методу ветвей и отсечений не хватает памяти для этой таблицы. "
            "Возьмите меньше городов.");
    // The GLPK message is appended after the sentence as UTF-8 text.
    if (const auto* lp = dynamic_cast<const UZadacha::BranchCutLpError*>(&error))
        return QCoreApplication::translate(
            "CommandError", "Решатель линейных программ (GLPK) остановился с ошибкой: %1")
            .arg(QString::fromUtf8(lp->glpkMessage().c_str()));
    if (const auto* asymmetric = dynamic_cast<const UZadacha::AsymmetricTableError*>(&error)) {
        // Only Christofides gets its own sentence; any other method this error names gets the
        // double-tree text.
        return asymmetric->method() == UZadacha::AsymmetricTableError::Method::Christofides
            ? QCoreApplication::translate(
                "CommandError", "Алгоритм Кристофидеса работает только с симметричной таблицей.")
            : QCoreApplication::translate(
                "CommandError", "Двойной обход дерева работает только с симметричной таблицей.");
    }
    // An allocation failure anywhere in a command reads as a plain lack of memory, with no sizes
    // to quote.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("CommandError", "Недостаточно памяти для этой команды.");
    // Any other exception shows its own text unchanged.
    return QString::fromUtf8(error.what());
}
