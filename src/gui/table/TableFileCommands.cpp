/*
 * Wires the distance table's file commands into the main window: «Открыть...», «Сохранить
 * таблицу...» and the recent-files submenu, whose paths persist in QSettings under one key.
 * Opening reads the whole file first, then asks mayDiscardTable(), then replaces the table model
 * and the town list and records the path. Saving first commits a cell still being edited, then
 * writes in the format picked from the dialog's filter and the name, clears the modified flag and
 * records the path. Each remember or forget rewrites the stored list, and the submenu is rebuilt
 * from it later on the event loop and again each time it is about to show.
 */
#include "TableFileCommands.h"

#include "DistanceTableModel.h"
#include "UAddTowns.h"
#include "app/files/TableFiles.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

namespace {
// The QSettings key of the recent paths: a string list of absolute paths, newest first.
const QString recentFilesKey = QStringLiteral("recentTableFiles");
} // namespace

// Each item is bound to m_texts with its untranslated source so that retranslate() can set its
// text again; this needs m_texts built before the items, which the member order gives. The actions
// belong to this object, the submenu to the window.
TableFileCommands::TableFileCommands(QWidget* window, DistanceTableModel& table,
    TAddTowns& addTowns, std::function<void()> commitEdits)
    : QObject(window)
    , m_window(window)
    , m_table(table)
    , m_addTowns(addTowns)
    , m_commitEdits(std::move(commitEdits))
    , m_open(m_texts.bind(new QAction(this), &QAction::setText, QT_TR_NOOP("Открыть...")))
    , m_save(m_texts.bind(new QAction(this), &QAction::setText, QT_TR_NOOP("Сохранить таблицу...")))
    , m_recent(m_texts.bind(new QMenu(window), &QMenu::setTitle, QT_TR_NOOP("Недавние файлы")))
{
    m_open->setObjectName(QStringLiteral("MmOpenTable"));
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_save->setObjectName(QStringLiteral("MmSaveTable"));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_recent->setObjectName(QStringLiteral("MmRecentTables"));
    connect(m_open, &QAction::triggered, this, &TableFileCommands::openFromDialog);
    connect(m_save, &QAction::triggered, this, &TableFileCommands::saveFromDialog);
    connect(m_recent, &QMenu::aboutToShow, this, &TableFileCommands::fillRecentMenu);
    // Built once now, so the submenu's enabled state already reflects the stored list before its
    // first showing.
    fillRecentMenu();
}

void TableFileCommands::addToMenu(QMenu* menu)
{
    menu->addAction(m_open);
    menu->addAction(m_save);
    menu->addMenu(m_recent);
}

void TableFileCommands::setEnabled(bool enabled)
{
    // Only opening and the recent submenu are switched here; the save action keeps whatever state
    // it had.
    m_open->setEnabled(enabled);
    m_recent->setEnabled(enabled);
}

void TableFileCommands::openFile(const QString& path)
{
    runGuarded(m_window, [this, &path] {
        // openFile is public and also reached from recent items, so a disabled Open action refuses
        // every path here, not only the dialog's.
        if (!m_open->isEnabled())
            return;
        // Read whole before anything changes, so a bad file leaves the table as it was.
        const UZadacha::TownTable table = TableFiles::loadTableFile(path);
        // Asked only of a file that can be opened: a bad one would not have replaced the table.
        if (!mayDiscardTable())
            return;
        QStringList names;
        for (const std::string& name : table.townNames)
            names.append(QString::fromStdString(name));
        // The model gets the table before the town list gets its names; setTownNames may hold a
        // long list back until the list window is shown.
        m_table.setTownTable(table);
        m_addTowns.setTownNames(names);
        // The built-in examples have a menu of their own.
        if (!path.startsWith(QStringLiteral(":/")))
            remember(path);
        setCurrentFile(path);
        // Emitted after setCurrentFile, so listeners of currentFileChanged already have the new
        // path.
        emit tableOpened(QString::fromStdString(table.name));
    });
}

bool TableFileCommands::mayDiscardTable()
{
    // Committing first makes a cell still being typed count toward isModified().
    if (m_commitEdits)
        m_commitEdits();
    if (!m_table.isModified())
        return true;
    QMessageBox question(QMessageBox::Warning, QApplication::applicationDisplayName(),
        tr("Сохранить изменения в таблице?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_window);
    question.setObjectName(QStringLiteral("saveTableQuestion"));
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Yes:
        // «Да» goes through saveFromDialog, so a cancelled save dialog or a failed write gives
        // false and the table stays.
        return saveFromDialog();
    case QMessageBox::No:
        return true;
    // «Отмена», Escape (set as the escape button) or closing the box.
    default:
        return false;
    }
}

void TableFileCommands::setCurrentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Compared as absolute paths, so opening the same file again by a relative path emits nothing.
    if (absolute == m_currentFile)
        return;
    m_currentFile = absolute;
    emit currentFileChanged(m_currentFile);
}

void TableFileCommands::openFromDialog()
{
    const QString path = FileDialogs::instance().openFileName(m_window, TableFiles::openFilter());
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        openFile(path);
}

bool TableFileCommands::saveFromDialog()
{
    bool saved = false;
    runGuarded(m_window, [this, &saved] {
        QString filter;
        const QString chosen
            = FileDialogs::instance().saveFileName(m_window, TableFiles::saveFilter(), &filter);
        if (chosen.isEmpty())
            return;
        const TableFormat format = TableFiles::tableFormatFor(chosen, filter);
        // The path written, remembered and shown is this adjusted one, not the name typed in the
        // dialog.
        const QString path = TableFiles::withTableExtension(chosen, format);
        if (m_commitEdits)
            m_commitEdits();
        // If the write throws, the lines after it are skipped: the table stays modified, the
        // recent list and current file unchanged, and saved stays false.
        TableFiles::saveTableFile(path, m_table.townTable(), format);
        m_table.setModified(false);
        remember(path);
        setCurrentFile(path);
        saved = true;
    });
    return saved;
}

void TableFileCommands::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // Stored paths are absolute, and the menu passes them as stored, so removeAll here matches
        // the entry exactly.
        forget(path);
        // Thrown inside runGuarded so a missing file is reported the way any other command's
        // failure is.
        runGuarded(m_window, [&path] {
            throw CommandError(tr("Файл \"%1\" не найден. Он убран из списка недавних файлов.")
                                   .arg(QDir::toNativeSeparators(path)));
        });
        return;
    }
    openFile(path);
}

QStringList TableFileCommands::recentFiles() const
{
    return QSettings().value(recentFilesKey).toStringList();
}

void TableFileCommands::setRecentFiles(const QStringList& paths)
{
    QSettings().setValue(recentFilesKey, paths);
    // Later: the action being triggered may be one of the menu's, which a refill deletes.
    QMetaObject::invokeMethod(this, &TableFileCommands::fillRecentMenu, Qt::QueuedConnection);
}

void TableFileCommands::remember(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentFiles();
    // Removing before prepending moves a file already listed to the top instead of listing it
    // twice.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    // At most maxRecentFiles (8) stay: with eight stored, opening a ninth file drops the oldest
    // from the end.
    while (paths.size() > maxRecentFiles)
        paths.removeLast();
    setRecentFiles(paths);
}

void TableFileCommands::forget(const QString& path)
{
    QStringList paths = recentFiles();
    paths.removeAll(path);
    setRecentFiles(paths);
}

void TableFileCommands::fillRecentMenu()
{
    // clear() deletes the actions the menu made, which is why a refill must not run while one of
    // them is being triggered.
    m_recent->clear();
    const QStringList paths = recentFiles();
    for (qsizetype k = 0; k < paths.size(); ++k) {
        const QString& path = paths.at(k);
        // The & makes the item's number its key in the open menu: the first item reads «&1 …» and
        // is chosen by pressing 1.
        QAction* action = m_recent->addAction(
            QStringLiteral("&%1 %2").arg(k + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("MmRecentTable%1").arg(k + 1));
        action->setData(path);
        // The path is captured by value, so each item's slot keeps its own path after the loop's
        // list is gone.
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    m_recent->menuAction()->setVisible(true);
    // Disabled when no path is stored or opening is off; this is recomputed on each refill.
    m_recent->setEnabled(m_open->isEnabled() && !paths.isEmpty());
}
