#pragma once

#include "UZadacha.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// The ant colony's options, edited as text with a Russian decimal comma. OK keeps the dialog open
// with a message while a value is out of range.
class AntSettings : public QDialog {
    Q_OBJECT

public:
    explicit AntSettings(QWidget* parent = nullptr);

    // The fields show `options`.
    void setOptions(const UZadacha::AntColonyOptions& options);
    // The options as last accepted (or as set).
    const UZadacha::AntColonyOptions& options() const { return m_options; }

    // Through a default-constructed QSettings; values missing or out of range read as their
    // defaults.
    static UZadacha::AntColonyOptions loadAntOptions();
    static void saveAntOptions(const UZadacha::AntColonyOptions& options);

public slots:
    void accept() override;
    void restoreDefaults();

private:
    void createControls();
    void connectSignals();
    // Reads the fields; on a bad value shows why, focuses its field and gives false.
    bool readFields(UZadacha::AntColonyOptions& options);
    void refuse(QLineEdit* field, const QString& message);

    QLineEdit* m_alphaEdit;
    QLineEdit* m_betaEdit;
    QLineEdit* m_rhoEdit;
    QLineEdit* m_initialPheromoneEdit;
    QLineEdit* m_iterationsEdit;
    QLineEdit* m_antsEdit;
    QLineEdit* m_seedEdit;
    QComboBox* m_ruleCombo;
    QComboBox* m_localSearchCombo;
    QDialogButtonBox* m_buttons;
    UZadacha::AntColonyOptions m_options;
};
