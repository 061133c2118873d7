#pragma once

#include <QWidget>

class QLabel;

// The problem statement: a modeless window that is only shown and hidden.
class TUslovie : public QWidget {
    Q_OBJECT

public:
    explicit TUslovie(QWidget* parent = nullptr);

    // Its six lines, in the language now chosen.
    static QString statementText();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_lbl1;
};
