#pragma once

#include <QWidget>

class QLabel;

// The problem statement: a modeless window that is only shown and hidden.
class TUslovie : public QWidget {
    Q_OBJECT

public:
    explicit TUslovie(QWidget* parent = nullptr);

    static QString statementText();

private:
    QLabel* m_lbl1;
};
