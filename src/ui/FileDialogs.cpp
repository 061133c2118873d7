#include "FileDialogs.h"

#include <QFileDialog>

FileDialogs& FileDialogs::instance()
{
    static FileDialogs dialogs;
    return dialogs;
}

std::optional<QString> FileDialogs::takeNextFileName()
{
    std::optional<QString> next;
    next.swap(m_nextFileName);
    return next;
}

QString FileDialogs::openFileName(QWidget* parent, const QString& directory, const QString& filter)
{
    if (auto next = takeNextFileName())
        return *next;
    return QFileDialog::getOpenFileName(
        parent, QString(), directory, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString FileDialogs::saveFileName(QWidget* parent, const QString& filter, QString* selectedFilter)
{
    if (auto next = takeNextFileName()) {
        if (selectedFilter) {
            *selectedFilter
                = m_nextSelectedFilter.value_or(filter.section(QStringLiteral(";;"), 0, 0));
        }
        m_nextSelectedFilter.reset();
        return *next;
    }
    // Qt's own dialog looks and speaks the same on every desktop. The program adds the
    // extension itself, so the dialog must not.
    return QFileDialog::getSaveFileName(
        parent, QString(), QString(), filter, selectedFilter, QFileDialog::DontUseNativeDialog);
}
