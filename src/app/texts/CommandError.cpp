#include "CommandError.h"

#include "UiLanguage.h"
#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

#include <QCoreApplication>
#include <QLocale>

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
        const QLocale russian(QLocale::Russian);
        return QCoreApplication::translate("CommandError",
            "Этот метод держит в памяти все расстояния и берёт не больше %1 городов, а в таблице "
            "их %2. Возьмите эвристику или меньше городов.")
            .arg(russian.toString(tooMany->largestTownCount()),
                russian.toString(tooMany->townCount()));
    }
    if (const auto* badCell = dynamic_cast<const UZadacha::InvalidCellError*>(&error)) {
        QString text = QString::fromStdString(badCell->cellText());
        if (text.size() > quotedCellLength)
            text = text.left(quotedCellLength) + QChar(0x2026);
        return QStringLiteral("'%1' is not a valid integer value").arg(text);
    }
    // Errors of one method's own, in its words.
    for (const MethodDescriptor& method : SearchMethods::all())
        if (method.refusalText)
            if (const QString text = method.refusalText(error); !text.isEmpty())
                return text;
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("CommandError", "Недостаточно памяти для этой команды.");
    return QString::fromUtf8(error.what());
}
