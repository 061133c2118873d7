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
    // `selectedFilter`, when given, receives the filter the user chose (a queued answer chooses
    // the one set with setNextSelectedFilter(), else the first).
    QString saveFileName(QWidget* parent, const QString& filter, QString* selectedFilter = nullptr);

    void setNextFileName(const QString& fileName) { m_nextFileName = fileName; }
    void setNextSelectedFilter(const QString& filter) { m_nextSelectedFilter = filter; }
    void clearNextFileName()
    {
        m_nextFileName.reset();
        m_nextSelectedFilter.reset();
    }
    bool hasPendingAnswer() const { return m_nextFileName.has_value(); }

private:
    std::optional<QString> takeNextFileName();

    std::optional<QString> m_nextFileName;
    std::optional<QString> m_nextSelectedFilter;
};
