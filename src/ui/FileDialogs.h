#pragma once

#include <QString>

#include <optional>

class QWidget;

// File names asked of the user. Tests queue the next answer instead of driving a dialog; an
// empty answer stands for a cancelled dialog.
class FileDialogs {
public:
    static FileDialogs& instance();

    QString openFileName(QWidget* parent, const QString& directory, const QString& filter);
    // `filter` may list several filters separated by ";;"; `selectedFilter`, when given, receives
    // the one the user chose.
    QString saveFileName(QWidget* parent, const QString& filter, QString* selectedFilter = nullptr);

    // A queued answer chooses `selectedFilter`, or the first filter when it is empty.
    void setNextFileName(const QString& fileName, const QString& selectedFilter = QString())
    {
        m_nextFileName = fileName;
        m_nextFilter = selectedFilter;
    }
    void clearNextFileName()
    {
        m_nextFileName.reset();
        m_nextFilter.clear();
    }
    bool hasPendingAnswer() const { return m_nextFileName.has_value(); }

private:
    std::optional<QString> takeNextFileName();

    std::optional<QString> m_nextFileName;
    QString m_nextFilter;
};
