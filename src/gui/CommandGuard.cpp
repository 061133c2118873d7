/*
 * Runs a command inside a catch-all: a std::exception gives its own text and reaches beforeBox
 * first, anything else a fixed message, and both end in one critical box.
 */
#include "CommandGuard.h"

#include <QApplication>
#include <QMessageBox>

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
        message = QCoreApplication::translate("CommandGuard", "Неизвестная ошибка.");
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}
