#pragma once

#include "ClassVariants.h"
#include "UiTexts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// «Варианты заданий...»: a class set of tables with one optimal tour each, their task sheets and
// answer keys, written to a folder.
class VariantsDialog : public QDialog {
    Q_OBJECT

public:
    explicit VariantsDialog(QWidget* parent);

    VariantSettings settings() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void retranslate();
    void chooseFolder();
    // Asks before files already there are overwritten; shows the error in the usual box.
    void writeVariants();

    UiTexts m_texts { staticMetaObject };
    QSpinBox* m_count = nullptr;
    QSpinBox* m_towns = nullptr;
    QCheckBox* m_symmetric = nullptr;
    QSpinBox* m_shortest = nullptr;
    QSpinBox* m_longest = nullptr;
    QSpinBox* m_seed = nullptr;
    QComboBox* m_answer = nullptr;
    QComboBox* m_format = nullptr;
    QLineEdit* m_folder = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_done = nullptr;
    QPushButton* m_write = nullptr;
};
