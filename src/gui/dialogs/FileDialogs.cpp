/*
 * Asks the user for files and folders through Qt's own dialogs, unless a test has queued an
 * answer, which is then used instead. Every caller shares one instance, made on first use. Each
 * call records its filter for tests and clears any queued selected filter it does not use. A
 * non-empty answer stores its folder in QSettings, so the next dialog opens there.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString lastFolderKey = QStringLiteral("dialogs/lastFolder");
} // namespace

FileDialogs& FileDialogs::instance()
{
    static FileDialogs dialogs;
    return dialogs;
}

std::optional<QString> FileDialogs::takeNextFileName()
{
    std::optional<QString> next;
    // Swapping leaves the queue empty, so a queued answer serves one dialog only.
    next.swap(m_nextFileName);
    return next;
}

QString FileDialogs::startFolder() const
{
    const QString folder = QSettings().value(lastFolderKey).toString();
    // An unset key, an empty value or a folder that has since been removed all fall back to the
    // home folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void FileDialogs::forgetLastFolder() { QSettings().remove(lastFolderKey); }

QString FileDialogs::answered(const QString& fileName)
{
    // A cancelled dialog returns an empty name and leaves the stored folder as it was; otherwise
    // /a/b/c.csv stores /a/b.
    if (!fileName.isEmpty())
        QSettings().setValue(lastFolderKey, QFileInfo(fileName).absolutePath());
    return fileName;
}

QString FileDialogs::openFileName(QWidget* parent, const QString& filter)
{
    m_lastFilter = filter;
    m_nextSelectedFilter.reset();
    if (auto next = takeNextFileName())
        return answered(*next);
    return answered(QFileDialog::getOpenFileName(
        parent, QString(), startFolder(), filter, nullptr, QFileDialog::DontUseNativeDialog));
}

QStringList FileDialogs::openFileNames(QWidget* parent, const QString& filter)
{
    m_lastFilter = filter;
    m_nextSelectedFilter.reset();
    QStringList names;
    if (auto next = takeNextFileName())
        names = next->split(u'\n', Qt::SkipEmptyParts);
    else
        names = QFileDialog::getOpenFileNames(
            parent, QString(), startFolder(), filter, nullptr, QFileDialog::DontUseNativeDialog);
    // Only the first name's folder is remembered.
    if (!names.isEmpty())
        answered(names.front());
    return names;
}

QString FileDialogs::saveFileName(QWidget* parent, const QString& filter, QString* selectedFilter)
{
    m_lastFilter = filter;
    if (auto next = takeNextFileName()) {
        // A queued answer picks the queued filter, else the first in the list: for "HTML
        // (*.html);;PDF (*.pdf)" that is the section before the first ";;", "HTML (*.html)".
        if (selectedFilter)
            *selectedFilter
                = m_nextSelectedFilter.value_or(filter.section(QStringLiteral(";;"), 0, 0));
        m_nextSelectedFilter.reset();
        return answered(*next);
    }
    m_nextSelectedFilter.reset();
    // Qt's own dialog looks and speaks the same on every desktop. The program adds the
    // extension itself, so the dialog must not.
    return answered(QFileDialog::getSaveFileName(parent, QString(), startFolder(), filter,
        selectedFilter, QFileDialog::DontUseNativeDialog));
}

QString FileDialogs::folderName(QWidget* parent)
{
    m_lastFilter.clear();
    m_nextSelectedFilter.reset();
    // A queued folder is returned as given and is not stored as the last folder, unlike one chosen
    // in the dialog.
    if (auto next = takeNextFileName())
        return *next;
    const QString folder = QFileDialog::getExistingDirectory(
        parent, QString(), startFolder(), QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        QSettings().setValue(lastFolderKey, folder);
    return folder;
}
