/*
 * Builds the option dialogs from each method's field descriptors. An OptionForm per method turns
 * the fields into line edits or lists, shows values and reads them back. MethodSettings stacks
 * these forms and keeps one accepted value set per form at the same index. Values enter through
 * setValues and are edited in the forms, and accept replaces them only after every form reads
 * without a refusal. editStored runs the whole round, from StoredSettings and back to it.
 */
#include "MethodSettings.h"

#include "app/files/StoredSettings.h"
#include "app/texts/NumberText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

OptionForm::OptionForm(SearchMethod method, QWidget* parent)
    : QWidget(parent)
    , m_method(method)
{
    setObjectName(SearchMethods::commandLineName(method) + QStringLiteral("Options"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // Each Control points into the descriptor's option list and is pushed in the descriptor's
    // order, which showValues and read both walk. The object names come from the field keys: a
    // field with key x gets xEdit or xCombo.
    for (const OptionField& field : SearchMethods::descriptor(method).options) {
        Control control { &field };
        QWidget* widget = nullptr;
        // A choice field gets a list; every other type, whether real, integer or seed, gets a line
        // edit.
        if (field.type == OptionType::Choice) {
            control.combo = new QComboBox(this);
            control.combo->setObjectName(QLatin1String(field.key) + QStringLiteral("Combo"));
            // The list follows the field's choices, so an index is a choice.
            for (const OptionChoice& choice : field.choices)
                control.combo->addItem(MethodOptions::caption(choice));
            widget = control.combo;
        } else {
            control.edit = new QLineEdit(this);
            control.edit->setObjectName(QLatin1String(field.key) + QStringLiteral("Edit"));
            // Only fields with a placeholder may be left blank; read then gives them their
            // default.
            if (field.placeholder)
                control.edit->setPlaceholderText(MethodOptions::placeholder(field));
            widget = control.edit;
        }
        form->addRow(MethodOptions::label(field), widget);
        m_controls.push_back(control);
    }
}

// Each field is read through SearchSettings rather than from the map directly, so a key missing
// from values shows that field's default, as with the empty map that the dialog passes.
void OptionForm::showValues(const OptionValues& values)
{
    const SearchSettings settings { m_method, values, std::nullopt };
    for (const Control& control : m_controls) {
        const OptionValue value = settings.value(control.field->key);
        // A choice's value is its index, which matches the order in which the constructor added
        // the captions.
        if (control.combo)
            control.combo->setCurrentIndex(std::get<int>(value));
        else
            control.edit->setText(MethodOptions::displayText(*control.field, value));
    }
}

// Works on a fresh SearchSettings, so nothing reaches values unless every field passes. It checks
// in two passes, text to value first and ranges second, so a field that is not a number is
// reported before any range error.
bool OptionForm::read(OptionValues& values, Refusal& refusal) const
{
    SearchSettings settings { m_method, {}, std::nullopt };
    for (const Control& control : m_controls) {
        const OptionField& field = *control.field;
        if (control.combo) {
            settings.setOption(field.key, control.combo->currentIndex());
            continue;
        }
        const QString text = control.edit->text();
        const QString name = MethodOptions::name(field);
        // A blank or whitespace-only placeholder field takes its default instead of being parsed.
        if (field.placeholder && text.trimmed().isEmpty()) {
            settings.setOption(field.key, MethodOptions::defaultValue(field));
            continue;
        }
        switch (field.type) {
        case OptionType::Real:
            // On failure the message quotes the text as typed, for example "abc" in a real field.
            if (const std::optional<double> value = NumberText::readReal(text)) {
                settings.setOption(field.key, *value);
                continue;
            }
            refusal = { control.edit, tr("%1: «%2» — не число.").arg(name, text) };
            return false;
        case OptionType::Integer:
            if (const std::optional<int> value = NumberText::readInteger(text)) {
                settings.setOption(field.key, *value);
                continue;
            }
            refusal = { control.edit, tr("%1: «%2» — не целое число.").arg(name, text) };
            return false;
        case OptionType::Seed: {
            bool valid = false;
            // A seed is trimmed and read as an unsigned 64-bit integer. A negative or non-digit
            // text fails and gets the range message with the text, not the not-a-number one.
            const qulonglong seed = text.trimmed().toULongLong(&valid);
            if (valid) {
                settings.setOption(field.key, std::optional<std::uint64_t>(seed));
                continue;
            }
            refusal = { control.edit, MethodOptions::rangeErrorText(field, text) };
            return false;
        }
        // Choice fields were stored before the switch and skipped by continue, so this case is not
        // reached.
        case OptionType::Choice:
            break;
        }
    }
    // The range pass covers every control, choices included, and points the refusal at whichever
    // widget the control has.
    for (const Control& control : m_controls)
        if (!MethodOptions::inRange(*control.field, settings.value(control.field->key))) {
            refusal = { control.edit ? static_cast<QWidget*>(control.edit) : control.combo,
                MethodOptions::rangeErrorText(*control.field) };
            return false;
        }
    // Only here, after both passes, is the caller's map replaced.
    values = settings.options;
    return true;
}

MethodSettings::MethodSettings(std::vector<SearchMethod> methods, Shown shown, QWidget* parent)
    : QDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults,
          this))
{
    setObjectName(QStringLiteral("MethodSettings"));
    // Each method gets a form in the stack and an empty value slot, so k indexes m_forms, m_values
    // and the stack pages alike.
    for (const SearchMethod method : methods) {
        auto* form = new OptionForm(method, m_stack);
        m_stack->addWidget(form);
        m_forms.push_back(form);
        m_values.emplace_back();
    }
    // The single-method title names the first method in the genitive; an empty list or the list
    // layout gets the general title.
    if (shown == Shown::Alone && !methods.empty()) {
        const MethodDescriptor& method = SearchMethods::descriptor(methods.front());
        setWindowTitle(tr("Параметры %1").arg(SearchMethods::genitiveName(method.method)));
    } else
        setWindowTitle(tr("Параметры методов"));

    m_buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setText(tr("ОК"));
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(tr("Отмена"));
    QPushButton* defaults = m_buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setObjectName(QStringLiteral("defaultsButton"));
    defaults->setText(tr("По умолчанию"));

    auto* layout = new QVBoxLayout(this);
    if (shown == Shown::InList) {
        m_methodList = new QListWidget(this);
        m_methodList->setObjectName(QStringLiteral("methodList"));
        // The rows follow the methods' order, so a row number is also a stack index, and choosing
        // a row turns the page.
        for (const SearchMethod method : methods)
            m_methodList->addItem(SearchMethods::menuText(method));
        m_methodList->setCurrentRow(0);
        connect(m_methodList, &QListWidget::currentRowChanged, m_stack,
            &QStackedWidget::setCurrentIndex);
        auto* sideBySide = new QHBoxLayout;
        sideBySide->addWidget(m_methodList);
        sideBySide->addWidget(m_stack, 1);
        layout->addLayout(sideBySide);
    } else
        layout->addWidget(m_stack);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &MethodSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &MethodSettings::reject);
    connect(defaults, &QPushButton::clicked, this, &MethodSettings::restoreDefaults);
    // The fields start at their defaults while m_values stays empty, so values() for a method that
    // was never set returns an empty map.
    for (OptionForm* form : m_forms)
        form->showValues({});
}

SearchMethod MethodSettings::currentMethod() const
{
    // Maps the stack's current page back to its form's method.
    return m_forms.at(static_cast<std::size_t>(m_stack->currentIndex()))->method();
}

void MethodSettings::setCurrentMethod(SearchMethod method)
{
    // Moves the stack, and the list when there is one, to the method's page, keeping the two in
    // step; a method without a form changes nothing.
    for (std::size_t k = 0; k < m_forms.size(); ++k)
        if (m_forms[k]->method() == method) {
            m_stack->setCurrentIndex(static_cast<int>(k));
            if (m_methodList)
                m_methodList->setCurrentRow(static_cast<int>(k));
        }
}

OptionForm* MethodSettings::formOf(SearchMethod method) const
{
    for (OptionForm* form : m_forms)
        if (form->method() == method)
            return form;
    return nullptr;
}

void MethodSettings::setValues(SearchMethod method, const OptionValues& values)
{
    // Sets both the stored slot and the shown fields, so Cancel after edits leaves values() at
    // what was set here.
    for (std::size_t k = 0; k < m_forms.size(); ++k)
        if (m_forms[k]->method() == method) {
            m_values[k] = values;
            m_forms[k]->showValues(values);
        }
}

OptionValues MethodSettings::values(SearchMethod method) const
{
    for (std::size_t k = 0; k < m_forms.size(); ++k)
        if (m_forms[k]->method() == method)
            return m_values[k];
    // A method without a form yields an empty map.
    return {};
}

void MethodSettings::restoreDefaults()
{
    // Only the shown page is reset, and only in its fields; m_values keeps the old values until
    // accept reads the forms.
    if (OptionForm* form = formOf(currentMethod()))
        form->showValues({});
}

void MethodSettings::accept()
{
    // Every form is read into a scratch vector first. The first form that refuses is brought to
    // the front with its message, and the dialog stays open with m_values untouched, so acceptance
    // is all or nothing.
    std::vector<OptionValues> read(m_forms.size());
    for (std::size_t k = 0; k < m_forms.size(); ++k) {
        OptionForm::Refusal refusal;
        if (!m_forms[k]->read(read[k], refusal)) {
            setCurrentMethod(m_forms[k]->method());
            refuse(refusal);
            return;
        }
    }
    m_values = std::move(read);
    QDialog::accept();
}

void MethodSettings::refuse(const OptionForm::Refusal& refusal)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), refusal.message, QMessageBox::Ok, this);
    box.setObjectName(objectName() + QStringLiteral("Refusal"));
    box.exec();
    // After the modal warning the refused widget gets the focus, and a line edit's text is
    // selected so that typing replaces it.
    refusal.field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(refusal.field))
        edit->selectAll();
}

void MethodSettings::editStored(QWidget* parent)
{
    const std::vector<SearchMethod> methods = SearchMethods::methodsWithOptions();
    MethodSettings dialog(methods, Shown::InList, parent);
    // Each method with options is loaded from the stored settings into the list dialog.
    for (const SearchMethod method : methods)
        dialog.setValues(method, StoredSettings::loadOptions(method));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On Cancel nothing is saved; on OK every method's values are written back, changed or not.
    for (const SearchMethod method : methods)
        StoredSettings::saveOptions(method, dialog.values(method));
}
