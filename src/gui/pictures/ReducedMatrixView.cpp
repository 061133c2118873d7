/*
 * Shows one step's reduced matrix of Little's method as a read-only table, with the step's
 * sentence in a caption under it. The model copies the step's town numbers for rows and columns,
 * its cells in row-major order, the zeros' penalties and the chosen cell, and derives every cell's
 * text, colour and tooltip from them. The view keeps the last matrix until another step brings one
 * or clear() empties it. On a language change it renames itself, and before any step it says the
 * hint again.
 */
#include "ReducedMatrixView.h"

#include "app/run/SearchRun.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The matrix of one step, read only.
class ReducedMatrixModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Copies everything inside one reset so the view never sees a matrix half replaced; each row
    // of m_cells holds m_columns.size() values.
    void setStep(const RunStep& step)
    {
        beginResetModel();
        m_rows = step.matrixRows;
        m_columns = step.matrixColumns;
        m_cells = step.matrixCells;
        m_penalties = step.matrixPenalties;
        m_chosenRow = step.chosenRow;
        m_chosenColumn = step.chosenColumn;
        endResetModel();
    }

    // An empty step empties every list, so the table has no rows or columns.
    void clear() { setStep({}); }

    void setTownNames(const QStringList& names)
    {
        m_townNames = names;
        // std::max keeps the range at 0..0 for an empty matrix rather than 0..-1.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Row-major index: with 3 columns, row 1 and column 2 give 1 * 3 + 2 = 5. A cells list
        // shorter than rows × columns leaves the missing cells blank.
        const qsizetype at = qsizetype { index.row() } * m_columns.size() + index.column();
        if (at >= m_cells.size())
            return {};
        const qint64 value = m_cells[at];
        // A penalty missing from a shorter list reads as none and shows as ∞.
        const qint64 penalty = at < m_penalties.size() ? m_penalties[at] : UZadacha::noLength;
        const bool chosen = index.row() == m_chosenRow && index.column() == m_chosenColumn;
        switch (role) {
        case Qt::DisplayRole:
            if (value == UZadacha::noLength)
                return QStringLiteral("∞");
            // A zero shows its penalty beside it, as "0 (7)"; ∞ stands for an excluded cell.
            if (value == 0)
                return QStringLiteral("0 (%1)").arg(penaltyText(penalty));
            return QString::number(value);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The chosen cell is tested first, so the zero chosen for branching takes the stronger
            // colour over the one every zero gets.
            if (chosen)
                return QColor(255, 200, 80);
            if (value == 0)
                return QColor(255, 244, 214);
            return {};
        case Qt::ToolTipRole:
            // Only zeros have a tooltip, naming the pair of towns, its penalty and whether it was
            // chosen.
            if (value != 0)
                return {};
            return ReducedMatrixView::tr("(%1, %2): штраф %3%4")
                .arg(m_rows[index.row()])
                .arg(m_columns[index.column()])
                .arg(penaltyText(penalty),
                    chosen ? ReducedMatrixView::tr(" — наибольший, ветвление по этому нулю")
                           : QString());
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const QList<int>& towns = orientation == Qt::Horizontal ? m_columns : m_rows;
        if (section < 0 || section >= towns.size())
            return {};
        const int town = towns[section];
        if (role == Qt::DisplayRole)
            return town;
        // The number is the notation; the name, where the table has one, is in the tooltip.
        if (role == Qt::ToolTipRole) {
            // Town numbers count from 1 and the names from 0; value() gives an empty name for a
            // town beyond the list, and then there is no tooltip.
            const QString name = m_townNames.value(town - 1);
            if (!name.isEmpty() && name != QString::number(town))
                return name;
        }
        return {};
    }

private:
    static QString penaltyText(qint64 penalty)
    {
        return penalty == UZadacha::noLength ? QStringLiteral("∞") : QString::number(penalty);
    }

    QStringList m_townNames;
    QList<int> m_rows;
    QList<int> m_columns;
    QList<qint64> m_cells;
    QList<qint64> m_penalties;
    int m_chosenRow = -1;
    int m_chosenColumn = -1;
};

ReducedMatrixView::ReducedMatrixView(QWidget* parent)
    : QWidget(parent)
    , m_model(new ReducedMatrixModel(this))
    , m_table(new QTableView(this))
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("ReducedMatrixView"));
    showTitle();
    m_table->setObjectName(QStringLiteral("littleMatrix"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column and row fits its longest text, such as "0 (12)", as matrices change size from
    // step to step.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_caption->setObjectName(QStringLiteral("littleMatrixText"));
    m_caption->setWordWrap(true);
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    showHint();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_caption);
}

void ReducedMatrixView::setStep(const RunStep& step)
{
    // A step with no matrix leaves the matrix and caption shown before it as they were.
    if (step.matrixRows.isEmpty())
        return;
    m_model->setStep(step);
    m_caption->setText(step.text);
}

void ReducedMatrixView::setTownNames(const QStringList& names) { m_model->setTownNames(names); }

void ReducedMatrixView::showTitle() { setWindowTitle(tr("Приведённая матрица")); }

void ReducedMatrixView::showHint()
{
    m_caption->setText(
        tr("Метод Литтла, запущенный пошагово, показывает здесь матрицу каждого узла."));
}

void ReducedMatrixView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        showTitle();
        // A step's sentence stays as it was said; the hint before any step is said again.
        if (m_model->rowCount() == 0 && !m_caption->text().isEmpty())
            showHint();
    }
    QWidget::changeEvent(event);
}

// The caption is emptied as well, so a later language change does not bring the hint back.
void ReducedMatrixView::clear()
{
    m_model->clear();
    m_caption->clear();
}
