#pragma once

#include "gui/UiTexts.h"

#include <QObject>
#include <QStringList>

#include <functional>

class DistanceTableModel;
class QAction;
class QMenu;
class QWidget;
class TAddTowns;

// Opening and saving the distance table as a file, and the list of recent table files.
class TableFileCommands : public QObject {
    Q_OBJECT

public:
    static constexpr int maxRecentFiles = 8;

    // `commitEdits` takes a cell still being edited into the table before it is saved.
    TableFileCommands(QWidget* window, DistanceTableModel& table, TAddTowns& addTowns,
        std::function<void()> commitEdits);

    // «Открыть...», «Сохранить таблицу...» and the submenu «Недавние файлы».
    void addToMenu(QMenu* menu);
    // Off while a run goes on.
    void setEnabled(bool enabled);
    // The items' texts in the language now chosen.
    void retranslate() { m_texts.retranslate(); }

    // Replaces the town list and the table with the file's, or changes nothing and shows why.
    // A table changed since it was opened or saved is asked about first (mayDiscardTable()).
    void openFile(const QString& path);
    QStringList recentFiles() const;

    // Whether the table may go: asks «Сохранить изменения в таблице?» about a changed one, and
    // on «Да» saves it as «Сохранить таблицу...» does. False when the user cancelled either.
    bool mayDiscardTable();
    // The file the table was last opened from or saved to, or empty.
    const QString& currentFile() const { return m_currentFile; }

signals:
    // The table now holds a file's towns; `tableName` is its TSPLIB NAME, if it has one.
    void tableOpened(const QString& tableName);
    // The table was opened from or saved to another file.
    void currentFileChanged(const QString& path);

private:
    void openFromDialog();
    // False when the dialog was cancelled or the file could not be written.
    bool saveFromDialog();
    void setCurrentFile(const QString& path);
    void openRecent(const QString& path);
    void remember(const QString& path);
    void forget(const QString& path);
    void setRecentFiles(const QStringList& paths);
    void fillRecentMenu();

    QWidget* m_window;
    // Before the items, which it names.
    UiTexts m_texts { staticMetaObject };
    DistanceTableModel& m_table;
    TAddTowns& m_addTowns;
    std::function<void()> m_commitEdits;
    QAction* m_open;
    QAction* m_save;
    QMenu* m_recent;
    QString m_currentFile;
};
