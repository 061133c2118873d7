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
    QString saveFileName(QWidget* parent, const QString& filter);

    void setNextFileName(const QString& fileName) { m_nextFileName = fileName; }
    void clearNextFileName() { m_nextFileName.reset(); }
    bool hasPendingAnswer() const { return m_nextFileName.has_value(); }

private:
    std::optional<QString> takeNextFileName();

    std::optional<QString> m_nextFileName;
};
