#include "CommandGuard.h"

#include "UZadacha.h"

#include <QApplication>
#include <QMessageBox>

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
        return QStringLiteral("Для решения нужно не меньше двух городов, а в таблице их %1. "
                              "Задайте города командой «Таблица расстояний» → «Список городов...».")
            .arg(tooFew->townCount());
    }
    if (const auto* badCell = dynamic_cast<const UZadacha::InvalidCellError*>(&error)) {
        QString text = QString::fromStdString(badCell->cellText());
        if (text.size() > quotedCellLength)
            text = text.left(quotedCellLength) + QChar(0x2026);
        return QStringLiteral("'%1' is not a valid integer value").arg(text);
    }
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Недостаточно памяти для этой команды.");
    return QString::fromUtf8(error.what());
}

void runGuarded(QWidget* parent, const std::function<void()>& command,
    const std::function<void(const std::exception&)>& beforeBox)
{
    QString message;
    try {
        command();
        return;
    } catch (const std::exception& error) {
        message = commandErrorText(error);
        if (beforeBox)
            beforeBox(error);
    } catch (...) {
        message = QStringLiteral("Неизвестная ошибка.");
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}
