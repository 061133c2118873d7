#pragma once

// The settings dialog of the methods with options, built from their descriptors' fields: a line
// for each number or seed, a list for each choice. Numbers are edited as text with a Russian
// decimal comma. OK keeps the dialog open with a message while a value is out of range.

#include "app/methods/SearchMethods.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QStackedWidget;

// One method's fields.
class OptionForm : public QWidget {
    Q_OBJECT

public:
    OptionForm(SearchMethod method, QWidget* parent);

    SearchMethod method() const { return m_method; }
    void showValues(const OptionValues& values);

    // A value the form cannot take: its field, for the focus, and what the user is told.
    struct Refusal {
        QWidget* field = nullptr;
        QString message;
    };
    // The values the fields hold; false with `refusal` set for the first field that holds none
    // (in the fields' order), then for the first out of its range.
    bool read(OptionValues& values, Refusal& refusal) const;

private:
    struct Control {
        const OptionField* field;
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
    };

    SearchMethod m_method;
    std::vector<Control> m_controls;
};

class MethodSettings : public QDialog {
    Q_OBJECT

public:
    enum class Shown {
        // One method's fields: «Параметры муравьиного алгоритма».
        Alone,
        // A list of the methods beside the chosen one's fields: «Параметры методов».
        InList,
    };
    // The fields of `methods`, those with options.
    MethodSettings(std::vector<SearchMethod> methods, Shown shown, QWidget* parent = nullptr);

    // The method whose fields are shown.
    SearchMethod currentMethod() const;
    void setCurrentMethod(SearchMethod method);
    // The fields of `method` show `values`, which are also its values until OK takes others.
    void setValues(SearchMethod method, const OptionValues& values);
    // The values as last accepted (or as set).
    OptionValues values(SearchMethod method) const;

    // «Параметры методов...»: every method with options, from the settings file and back to it
    // on OK.
    static void editStored(QWidget* parent);

public slots:
    void accept() override;
    // The shown method's fields show its defaults; only OK takes them.
    void restoreDefaults();

private:
    void refuse(const OptionForm::Refusal& refusal);
    OptionForm* formOf(SearchMethod method) const;

    std::vector<OptionForm*> m_forms;
    std::vector<OptionValues> m_values;
    QListWidget* m_methodList = nullptr;
    QStackedWidget* m_stack;
    QDialogButtonBox* m_buttons;
};
