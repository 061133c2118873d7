#pragma once

#include <QWidget>

class QLabel;
class QTableView;
class ReducedMatrixModel;
struct RunStep;

// «Приведённая матрица»: the reduced matrix of the node Little's method took last, as a course
// writes it on the board. Rows and columns are headed by the remaining towns' numbers; a cell
// says its reduced value, «∞» for the diagonal and the forbidden arcs, «0 (p)» for a zero of
// penalty p; the zero the node branches on is highlighted. Under the table, the step's sentence.
class ReducedMatrixView : public QWidget {
    Q_OBJECT

public:
    explicit ReducedMatrixView(QWidget* parent = nullptr);

    // A step with a matrix shows it; one without leaves the last.
    void setStep(const RunStep& step);
    void clear();
    // The table's town names, from town 1, for the headers' tooltips.
    void setTownNames(const QStringList& names);
    QTableView* table() const { return m_table; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTitle();
    void showHint();

    ReducedMatrixModel* m_model;
    QTableView* m_table;
    QLabel* m_caption;
};
