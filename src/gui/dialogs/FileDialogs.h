#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// File names asked of the user. Tests queue the next answer instead of driving a dialog; an
// empty answer stands for a cancelled dialog. Every dialog opens in the folder last used, kept
// between starts of the program; the first time, in the user's home folder.
class FileDialogs {
public:
    static FileDialogs& instance();

    // `filter` may list several filters separated by ";;"; `selectedFilter`, when given, receives
    // the one the user chose (a queued answer chooses the one queued with it, else the first).
    QString openFileName(QWidget* parent, const QString& filter);
    // Several files at once; a queued answer of several names has one per line.
    QStringList openFileNames(QWidget* parent, const QString& filter);
    QString saveFileName(QWidget* parent, const QString& filter, QString* selectedFilter = nullptr);
    // A folder, which need not exist yet.
    QString folderName(QWidget* parent);

    QString startFolder() const;
    void forgetLastFolder();
    // The filters of the last dialog asked for, as tests see them.
    const QString& lastFilter() const { return m_lastFilter; }

    void setNextFileName(const QString& fileName, const QString& selectedFilter = QString())
    {
        m_nextFileName = fileName;
        if (!selectedFilter.isEmpty())
            m_nextSelectedFilter = selectedFilter;
    }
    void setNextSelectedFilter(const QString& filter) { m_nextSelectedFilter = filter; }
    void clearNextFileName()
    {
        m_nextFileName.reset();
        m_nextSelectedFilter.reset();
    }
    bool hasPendingAnswer() const { return m_nextFileName.has_value(); }

private:
    std::optional<QString> takeNextFileName();
    QString answered(const QString& fileName);

    std::optional<QString> m_nextFileName;
    std::optional<QString> m_nextSelectedFilter;
    QString m_lastFilter;
};
