#pragma once

#include "formats/TableFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class DistanceTableModel;
class QAction;
class QUndoStack;
class QWidget;

// A cell's new text, row = from, column = to, both counted from 0.
struct CellEdit {
    int row = 0;
    int column = 0;
    QString text;
};

// Every change a user makes to the table by hand, as steps of one undo stack: cells typed,
// pasted or cleared, a random fill, and the towns of the map. A step keeps only what it changed,
// so a cell typed into a large table costs a cell, not a table.
class TableEdits : public QObject {
    Q_OBJECT

public:
    // A fill replaces every cell; past this many the old ones are not kept (see fill()).
    static constexpr std::int64_t largestUndoableFill = 250'000;

    explicit TableEdits(DistanceTableModel& table, QObject* parent = nullptr);
    ~TableEdits() override;

    // «Отменить» (Ctrl+Z) and «Повторить» (Ctrl+Shift+Z), each naming its step.
    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QUndoStack* stack() const { return m_stack; }

    // Off while a run goes on: the run reads the table it started with.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The table came from elsewhere (a file, the town list): no earlier step applies to it.
    void forgetSteps();

    // Whether a cell may be typed, pasted, cleared or filled. A table past maxTableTowns towns
    // keeps only its coordinates, and a written cell would need all n * n of them: it says why
    // on `refused` and gives false.
    bool mayWriteCells();
    // A step's name as the stack keeps it: the Russian source, so that the menu says it in the
    // language of the moment (QT_TRANSLATE_NOOP("TableEdits", …) marks it for translation).
    static QString stepName(const char* source) { return QString::fromUtf8(source); }
    // The menu's texts again, in the language now chosen.
    void retranslate() { updateActions(); }

    // One step of several cells, named for the menu («вставку»); cells whose text stays drop out.
    void editCells(const QList<CellEdit>& edits, const QString& stepName);
    // Whether a random fill of the table can be undone, or would cost too much to keep.
    bool canUndoFill() const;
    // Whether to fill: yes at once when the fill can be undone, else as the user answers «Да» to
    // «Заполнение таблицы из 13 509 городов нельзя будет отменить. Заполнить?» (Нет the default).
    bool confirmFill(QWidget* window) const;
    // Random distances from `seed` in every cell; past largestUndoableFill cells it cannot be
    // undone and clears the earlier steps, which no longer apply either.
    void fill(std::uint64_t seed);

    // The town list's new names: the cells between the towns kept stay. A list that drops towns
    // is one step, however many go; any other is a new table, and no earlier step applies to it.
    void setTowns(const QStringList& names);

    // A map table: its distances follow from its coordinates, so towns can be added and moved.
    bool isMap() const;
    void addTown(const QString& name, UZadacha::TownPoint point);
    // Towns counted from 0, each to its new place.
    void moveTowns(const QList<int>& towns, const std::vector<UZadacha::TownPoint>& places);
    void removeTowns(QList<int> towns);
    void renameTown(int town, const QString& name);
    // A new map in place of the whole table («Случайные города...», «Очистить»).
    void replaceWithMap(const QStringList& names, const std::vector<UZadacha::TownPoint>& points,
        UZadacha::EdgeWeightType type, const QString& stepName);

signals:
    // A map step, the town list or their undo changed the towns: their names, number or places.
    void townsChanged();
    // A fill or a step (done or undone) changed the table: what was drawn of it no longer holds.
    void tableChanged();
    // A command left the table as it was; `reason` is for the status line.
    void refused(const QString& reason);

private:
    void updateActions();

    DistanceTableModel& m_table;
    QUndoStack* m_stack;
    QAction* m_undo;
    QAction* m_redo;
    bool m_locked = false;
};
