#pragma once

#include "app/solution/ClassVariants.h"
#include "gui/UiTexts.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class WorksheetTask;

// «Варианты заданий...»: a class set of tables with one optimal tour each, their task sheets and
// answer keys, written to a folder on a worker thread while the dialog goes on; closing it stops
// the writing and waits for it.
class VariantsDialog : public QDialog {
    Q_OBJECT

public:
    explicit VariantsDialog(QWidget* parent);

    VariantSettings settings() const;
    bool isWriting() const;

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void retranslate();
    void chooseFolder();
    // Asks before files already there are overwritten, then starts the writing; its error is
    // shown in the usual box when it ends.
    void writeVariants();
    void writingEnded(const VariantSettings& chosen, bool stopped);
    // While the variants are written, only «Остановить» and «Закрыть» can be pressed.
    void setWriting(bool writing);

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
    QPushButton* m_stop = nullptr;
    // The settings and «…», locked while the variants are written.
    std::vector<QWidget*> m_inputs;
    WorksheetTask* m_task = nullptr;
};
