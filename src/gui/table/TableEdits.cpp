/*
 * Turns each user change to the distance table into a QUndoCommand on one QUndoStack, so undo and
 * redo walk them back in order. Cell edits record each cell's text before and after; a random fill
 * records its seed and the whole table before it; steps on a map's towns rebuild every cell from
 * the changed names and coordinates; whole-table steps keep full TownTable snapshots. Changes too
 * large to record go straight into the model and clear the history, since older steps would then
 * undo onto a table they did not make. The undo and redo actions follow the stack and are disabled
 * while locked.
 */
#include "TableEdits.h"

#include "DistanceTableModel.h"
#include "app/texts/NumberText.h"
#include "core/RandomDistances.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <optional>

namespace {

using UZadacha::EdgeWeightType;
using UZadacha::TownPoint;

// The table as a map of these towns: names, places and the distances between them.
void setMap(DistanceTableModel& table, const QStringList& names,
    const std::vector<TownPoint>& points, EdgeWeightType type)
{
    // The cells are built from the points under the given weight type, so every distance follows
    // from the coordinates.
    UZadacha::TownTable map;
    for (const QString& name : names)
        map.townNames.push_back(name.toStdString());
    map.coordinates = points;
    map.weightType = type;
    map.cells = UZadacha::CoordinateDistanceCells(type, points);
    table.setTownTable(map);
    // A table just set from a file is unchanged; one the user built on the map is not.
    table.setModified(true);
}

class CellsCommand : public QUndoCommand {
public:
    // One cell's text on either side of the step; row and column count from 0, as the model's
    // indices do.
    struct Change {
        int row;
        int column;
        QString before;
        QString after;
    };

    CellsCommand(DistanceTableModel& table, std::vector<Change> changes, const QString& name)
        : QUndoCommand(name)
        , m_table(table)
        , m_changes(std::move(changes))
        , m_typeBefore(table.weightType())
    {
    }

    // Runs once when pushed as well as on each redo; each setData also makes the table plain and
    // modified.
    void redo() override
    {
        for (const Change& change : m_changes)
            m_table.setData(m_table.index(change.row, change.column), change.after);
    }

    void undo() override
    {
        // Each setData turns the weight type to Explicit, so the saved type can be restored only
        // after all cells are back.
        for (const Change& change : m_changes)
            m_table.setData(m_table.index(change.row, change.column), change.before);
        // A map whose cell was typed over is a map again.
        m_table.setWeightType(m_typeBefore);
    }

private:
    DistanceTableModel& m_table;
    std::vector<Change> m_changes;
    // Taken when the command is built, before push runs redo, so it is the type before the edit.
    EdgeWeightType m_typeBefore;
};

// The fill's cells come again from its seed; only the table before it is kept.
class FillCommand : public QUndoCommand {
public:
    FillCommand(DistanceTableModel& table, std::uint64_t seed)
        : QUndoCommand(TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "заполнение")))
        , m_table(table)
        , m_seed(seed)
        , m_before(table.townTable())
    {
    }

    void redo() override
    {
        // Uses the town count at the time of redo together with the saved seed.
        m_table.setDistances(UZadacha::RandomDistanceTable(m_table.townCount(), m_seed));
    }
    void undo() override
    {
        // setTownTable marks a table as unmodified, so the flag is set again after it.
        m_table.setTownTable(m_before);
        m_table.setModified(true);
        m_table.setModified(true);
    }

private:
    DistanceTableModel& m_table;
    std::uint64_t m_seed;
    // A full copy of names, cells and coordinates, which is why canUndoFill limits the fills made
    // undoable.
    UZadacha::TownTable m_before;
};

// Steps on the towns of a map table. Its distances follow from the towns, so a step keeps the
// towns it changed and computes the cells again.
class MapCommand : public QUndoCommand {
public:
    MapCommand(TableEdits& edits, DistanceTableModel& table, const QString& name)
        : QUndoCommand(name)
        , m_edits(edits)
        , m_table(table)
    {
    }

protected:
    // Both read the model as it is now; each step relies on the stack having left the table
    // exactly as this step's own redo or undo did.
    QStringList names() const { return m_table.townNames(); }
    std::vector<TownPoint> points() const { return m_table.coordinates(); }
    void apply(const QStringList& names, const std::vector<TownPoint>& points)
    {
        // Rebuilds the whole table under its current weight type, then tells listeners the towns
        // changed.
        setMap(m_table, names, points, m_table.weightType());
        emit m_edits.townsChanged();
    }

    TableEdits& m_edits;
    DistanceTableModel& m_table;
};

class AddTownCommand : public MapCommand {
public:
    AddTownCommand(TableEdits& edits, DistanceTableModel& table, QString town, TownPoint point)
        : MapCommand(edits, table,
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "добавление города")))
        , m_name(std::move(town))
        , m_point(point)
    {
    }

    void redo() override
    {
        QStringList townNames = names();
        std::vector<TownPoint> townPoints = points();
        // The new town goes last, which is what lets undo drop the last entry.
        townNames.append(m_name);
        townPoints.push_back(m_point);
        apply(townNames, townPoints);
    }

    void undo() override
    {
        QStringList townNames = names();
        std::vector<TownPoint> townPoints = points();
        // The stack undoes later steps first, so the town this step added is last again here.
        townNames.removeLast();
        townPoints.pop_back();
        apply(townNames, townPoints);
    }

private:
    QString m_name;
    TownPoint m_point;
};

class MoveTownsCommand : public MapCommand {
public:
    MoveTownsCommand(TableEdits& edits, DistanceTableModel& table, QList<int> towns,
        std::vector<TownPoint> places)
        : MapCommand(edits, table,
            towns.size() == 1
                ? TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "перемещение города"))
                : TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "перемещение городов")))
        , m_towns(std::move(towns))
        , m_after(std::move(places))
    {
        // The old places are read now, before push's first redo moves them; an index past the
        // coordinates throws from at().
        for (const int town : m_towns)
            m_before.push_back(table.coordinates().at(static_cast<std::size_t>(town)));
    }

    void redo() override { place(m_after); }
    void undo() override { place(m_before); }

private:
    void place(const std::vector<TownPoint>& places)
    {
        std::vector<TownPoint> townPoints = points();
        // Town m_towns[k] gets places[k]; moveTowns checks that both lists have the same length.
        for (qsizetype k = 0; k < m_towns.size(); ++k)
            townPoints.at(static_cast<std::size_t>(m_towns[k]))
                = places[static_cast<std::size_t>(k)];
        apply(names(), townPoints);
    }

    QList<int> m_towns;
    std::vector<TownPoint> m_before;
    std::vector<TownPoint> m_after;
};

class RemoveTownsCommand : public MapCommand {
public:
    // `towns` ascending.
    RemoveTownsCommand(TableEdits& edits, DistanceTableModel& table, QList<int> towns)
        : MapCommand(edits, table,
            towns.size() == 1
                ? TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "удаление города"))
                : TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "удаление городов")))
        , m_towns(std::move(towns))
    {
        // Names and points of the removed towns are saved before the first redo removes them.
        for (const int town : m_towns) {
            m_names.append(table.townName(town));
            m_points.push_back(table.coordinates().at(static_cast<std::size_t>(town)));
        }
    }

    void redo() override
    {
        QStringList townNames = names();
        std::vector<TownPoint> townPoints = points();
        // Removed from the highest index down so earlier removals do not shift later ones:
        // removing {1, 3} from A B C D takes D, then B, leaving A C.
        for (qsizetype k = m_towns.size() - 1; k >= 0; --k) {
            townNames.removeAt(m_towns[k]);
            townPoints.erase(townPoints.begin() + m_towns[k]);
        }
        apply(townNames, townPoints);
    }

    void undo() override
    {
        QStringList townNames = names();
        std::vector<TownPoint> townPoints = points();
        // Inserted in ascending order so each index lands where it was: into A C, B goes to 1
        // giving A B C, then D to 3.
        for (qsizetype k = 0; k < m_towns.size(); ++k) {
            townNames.insert(m_towns[k], m_names[k]);
            townPoints.insert(
                townPoints.begin() + m_towns[k], m_points[static_cast<std::size_t>(k)]);
        }
        apply(townNames, townPoints);
    }

private:
    QList<int> m_towns;
    QStringList m_names;
    std::vector<TownPoint> m_points;
};

// A name changes no distance: the cells stay as they are.
class RenameTownCommand : public QUndoCommand {
public:
    RenameTownCommand(TableEdits& edits, DistanceTableModel& table, int town, QString name)
        : QUndoCommand(
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "переименование города")))
        , m_edits(edits)
        , m_table(table)
        , m_town(town)
        , m_before(table.townName(town))
        , m_after(std::move(name))
    {
    }

    void redo() override { rename(m_after); }
    void undo() override { rename(m_before); }

private:
    void rename(const QString& name)
    {
        // setTowns with an unchanged count keeps cells and coordinates and marks the table
        // modified.
        QStringList names = m_table.townNames();
        names[m_town] = name;
        m_table.setTowns(names);
        emit m_edits.townsChanged();
    }

    TableEdits& m_edits;
    DistanceTableModel& m_table;
    int m_town;
    QString m_before;
    QString m_after;
};

// A new town list; the table before is kept whole to come back, and the one after to come again.
class TownListCommand : public QUndoCommand {
public:
    TownListCommand(TableEdits& edits, DistanceTableModel& table, QStringList names)
        : QUndoCommand(
            TableEdits::stepName(QT_TRANSLATE_NOOP("TableEdits", "изменение списка городов")))
        , m_edits(edits)
        , m_table(table)
        , m_before(table.townTable())
        , m_names(std::move(names))
    {
    }

    // The first time the window fits itself to the towns, as for a list that is no step.
    void redo() override
    {
        // On the first run, inside push, the model's setTowns resizes the cells and drops
        // coordinates if the count changed, with no townsChanged; the result is saved so later
        // redos restore it exactly.
        if (!m_after) {
            m_table.setTowns(m_names);
            m_after = m_table.townTable();
            return;
        }
        m_table.setTownTable(*m_after);
        m_table.setModified(true);
        emit m_edits.townsChanged();
    }

    void undo() override
    {
        m_table.setTownTable(m_before);
        // setTownTable clears the modified flag, so it is set again.
        m_table.setModified(true);
        emit m_edits.townsChanged();
    }

private:
    TableEdits& m_edits;
    DistanceTableModel& m_table;
    UZadacha::TownTable m_before;
    QStringList m_names;
    std::optional<UZadacha::TownTable> m_after;
};

// A new map over whatever table there was, kept whole to come back.
class ReplaceCommand : public QUndoCommand {
public:
    ReplaceCommand(TableEdits& edits, DistanceTableModel& table, QStringList names,
        std::vector<TownPoint> points, EdgeWeightType type, const QString& name)
        : QUndoCommand(name)
        , m_edits(edits)
        , m_table(table)
        , m_before(table.townTable())
        , m_names(std::move(names))
        , m_points(std::move(points))
        , m_type(type)
    {
    }

    void redo() override
    {
        // setMap leaves the new map marked as modified.
        setMap(m_table, m_names, m_points, m_type);
        emit m_edits.townsChanged();
    }

    void undo() override
    {
        m_table.setTownTable(m_before);
        emit m_edits.townsChanged();
    }

private:
    TableEdits& m_edits;
    DistanceTableModel& m_table;
    UZadacha::TownTable m_before;
    QStringList m_names;
    std::vector<TownPoint> m_points;
    EdgeWeightType m_type;
};

} // namespace

TableEdits::TableEdits(DistanceTableModel& table, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_stack(new QUndoStack(this))
    , m_undo(new QAction(tr("Отменить"), this))
    , m_redo(new QAction(tr("Повторить"), this))
{
    m_undo->setObjectName(QStringLiteral("MmUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo->setObjectName(QStringLiteral("MmRedo"));
    m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // While locked the actions are disabled, and a trigger that still arrives changes nothing.
    connect(m_undo, &QAction::triggered, this, [this] {
        if (!m_locked)
            m_stack->undo();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        if (!m_locked)
            m_stack->redo();
    });
    // Each push, undo or redo moves the stack index, which refreshes the actions and reports the
    // table as changed.
    connect(m_stack, &QUndoStack::indexChanged, this, &TableEdits::updateActions);
    connect(m_stack, &QUndoStack::indexChanged, this, &TableEdits::tableChanged);
    connect(m_stack, &QUndoStack::cleanChanged, this, &TableEdits::updateActions);
    updateActions();
}

TableEdits::~TableEdits() = default;

void TableEdits::setLocked(bool locked)
{
    m_locked = locked;
    updateActions();
}

void TableEdits::forgetSteps()
{
    m_stack->clear();
    updateActions();
}

void TableEdits::updateActions()
{
    m_undo->setEnabled(!m_locked && m_stack->canUndo());
    m_redo->setEnabled(!m_locked && m_stack->canRedo());
    // The stored step name is passed through tr again when shown, so the menu text follows the
    // language chosen now; a text with no translation shows as it is.
    m_undo->setText(m_stack->canUndo()
            ? tr("Отменить %1").arg(tr(m_stack->undoText().toUtf8().constData()))
            : tr("Отменить"));
    m_redo->setText(m_stack->canRedo()
            ? tr("Повторить %1").arg(tr(m_stack->redoText().toUtf8().constData()))
            : tr("Повторить"));
}

bool TableEdits::mayWriteCells()
{
    // Above maxTableTowns distances come from coordinates, so any cell write is refused with a
    // reason for the status line.
    if (m_table.townCount() <= UZadacha::maxTableTowns)
        return true;
    emit refused(tr("Таблицу больше %1 городов нельзя править: расстояния считаются по "
                    "координатам.")
                     .arg(NumberText::grouped(static_cast<quint64>(UZadacha::maxTableTowns))));
    return false;
}

void TableEdits::editCells(const QList<CellEdit>& edits, const QString& stepName)
{
    // An empty list or a refused table pushes nothing.
    if (edits.isEmpty() || !mayWriteCells())
        return;
    std::vector<CellsCommand::Change> changes;
    for (const CellEdit& edit : edits) {
        // Edits outside the grid are dropped.
        if (edit.row < 0 || edit.row >= m_table.townCount() || edit.column < 0
            || edit.column >= m_table.townCount())
            continue;
        // Before texts are read before anything is applied, so a cell named twice gets two entries
        // with the same before text, and the later after text wins on redo.
        const QString before = m_table.cellText(edit.row, edit.column);
        if (before != edit.text)
            changes.push_back({ edit.row, edit.column, before, edit.text });
    }
    // Only real changes make a step, so pasting the values already there leaves the history as it
    // was.
    if (!changes.empty())
        m_stack->push(new CellsCommand(m_table, std::move(changes), stepName));
}

bool TableEdits::canUndoFill() const
{
    const auto count = static_cast<std::int64_t>(m_table.townCount());
    // Squared in 64 bits so large counts cannot overflow int: 20 000 towns give 400 000 000 cells.
    return count * count <= largestUndoableFill;
}

bool TableEdits::confirmFill(QWidget* window) const
{
    // An undoable fill needs no question.
    if (canUndoFill())
        return true;
    const auto towns = static_cast<quint64>(m_table.townCount());
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
        tr("Заполнение таблицы из %1 %2 нельзя будет отменить. Заполнить?")
            .arg(NumberText::grouped(towns),
                NumberText::plural(towns, tr("города"), tr("городов"), tr("городов"))),
        QMessageBox::Yes | QMessageBox::No, window);
    box.setObjectName(QStringLiteral("fillQuestion"));
    // No is the default, so Enter declines a fill that cannot be undone.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TableEdits::fill(std::uint64_t seed)
{
    if (!mayWriteCells())
        return;
    if (canUndoFill()) {
        m_stack->push(new FillCommand(m_table, seed));
        return;
    }
    // Too large to keep the table before: written directly, the history cleared, and tableChanged
    // emitted here since no step was pushed.
    m_table.setDistances(UZadacha::RandomDistanceTable(m_table.townCount(), seed));
    forgetSteps();
    emit tableChanged();
}

void TableEdits::setTowns(const QStringList& names)
{
    // Only a shorter list becomes a step, since it drops towns and their cells; a list as long or
    // longer is written directly and clears the history.
    if (names.size() < m_table.townCount()) {
        m_stack->push(new TownListCommand(*this, m_table, names));
        return;
    }
    m_table.setTowns(names);
    forgetSteps();
}

bool TableEdits::isMap() const
{
    // A map needs a weight type other than Explicit and one point per town; the town steps do
    // nothing otherwise.
    return m_table.weightType() != EdgeWeightType::Explicit
        && m_table.coordinates().size() == static_cast<std::size_t>(m_table.townCount());
}

void TableEdits::addTown(const QString& name, TownPoint point)
{
    if (isMap())
        m_stack->push(new AddTownCommand(*this, m_table, name, point));
}

void TableEdits::moveTowns(const QList<int>& towns, const std::vector<TownPoint>& places)
{
    // Each moved town needs exactly one new place.
    if (isMap() && !towns.isEmpty() && places.size() == static_cast<std::size_t>(towns.size()))
        m_stack->push(new MoveTownsCommand(*this, m_table, towns, places));
}

void TableEdits::removeTowns(QList<int> towns)
{
    // RemoveTownsCommand needs ascending, distinct indices: {3, 1, 3} becomes {1, 3}.
    std::sort(towns.begin(), towns.end());
    towns.erase(std::unique(towns.begin(), towns.end()), towns.end());
    if (isMap() && !towns.isEmpty())
        m_stack->push(new RemoveTownsCommand(*this, m_table, std::move(towns)));
}

void TableEdits::renameTown(int town, const QString& name)
{
    // An index outside the table or an unchanged name makes no step.
    if (town >= 0 && town < m_table.townCount() && m_table.townName(town) != name)
        m_stack->push(new RenameTownCommand(*this, m_table, town, name));
}

void TableEdits::replaceWithMap(const QStringList& names, const std::vector<TownPoint>& points,
    EdgeWeightType type, const QString& stepName)
{
    // Always pushed; the step name comes from the caller.
    m_stack->push(new ReplaceCommand(*this, m_table, names, points, type, stepName));
}
