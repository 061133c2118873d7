/*
 * A dialog for editing ant colony options, built from one line edit per numeric option, two combo
 * boxes for the enum choices and an OK/Cancel/Defaults button box. The constructor builds the
 * widgets, connects the buttons, and then fills the fields from m_options. Pressing OK runs
 * readFields, which parses each field and then range-checks the whole set with
 * CheckAntColonyOptions. On the first problem, refuse shows a warning and puts focus back on the
 * offending field. m_options changes only through setOptions or a successful accept, so Cancel and
 * Defaults never overwrite it.
 */
#include "AntSettings.h"

#include "AntRules.h"
#include "NumberText.h"
#include "StoredSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

using UZadacha::AntColonyOptions;
using UZadacha::AntDepositRule;
using UZadacha::AntLocalSearch;
using Option = UZadacha::InvalidAntOptionError::Option;

// Shared by the window title and every refusal message box.
const QString dialogTitle = QStringLiteral("Параметры муравьиного алгоритма");

using NumberText::readInteger;
using NumberText::readReal;
using NumberText::realText;

} // namespace

// Every widget is created with this dialog as parent, so Qt deletes them along with it.
AntSettings::AntSettings(QWidget* parent)
    : QDialog(parent)
    , m_alphaEdit(new QLineEdit(this))
    , m_betaEdit(new QLineEdit(this))
    , m_rhoEdit(new QLineEdit(this))
    , m_initialPheromoneEdit(new QLineEdit(this))
    , m_iterationsEdit(new QLineEdit(this))
    , m_antsEdit(new QLineEdit(this))
    , m_seedEdit(new QLineEdit(this))
    , m_ruleCombo(new QComboBox(this))
    , m_localSearchCombo(new QComboBox(this))
    , m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults,
          this))
{
    setObjectName(QStringLiteral("AntSettings"));
    setWindowTitle(dialogTitle);
    createControls();
    connectSignals();
    // Must come after createControls: the combos need their items before setCurrentIndex can
    // select anything.
    setOptions(m_options);
}

void AntSettings::createControls()
{
    m_alphaEdit->setObjectName(QStringLiteral("alphaEdit"));
    m_betaEdit->setObjectName(QStringLiteral("betaEdit"));
    m_rhoEdit->setObjectName(QStringLiteral("rhoEdit"));
    m_initialPheromoneEdit->setObjectName(QStringLiteral("initialPheromoneEdit"));
    m_iterationsEdit->setObjectName(QStringLiteral("iterationsPerTownEdit"));
    m_antsEdit->setObjectName(QStringLiteral("antsPerIterationEdit"));
    // An empty ants field stands for 0 and an empty seed field for no seed, matching readFields;
    // the placeholders tell the user this.
    m_antsEdit->setPlaceholderText(QStringLiteral("по одному из каждого города"));
    m_seedEdit->setObjectName(QStringLiteral("seedEdit"));
    m_seedEdit->setPlaceholderText(QStringLiteral("от часов"));
    m_ruleCombo->setObjectName(QStringLiteral("ruleCombo"));
    // The lists follow the enumerations, so an index is a choice.
    m_ruleCombo->addItems(AntRules::captions(AntRules::rules));
    m_localSearchCombo->setObjectName(QStringLiteral("localSearchCombo"));
    m_localSearchCombo->addItems(AntRules::captions(AntRules::localSearches));

    m_buttons->setObjectName(QStringLiteral("buttons"));
    // These buttons exist because the constructor passed the matching standard-button flags; a
    // null return here would mean a flag was dropped.
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setText(QStringLiteral("ОК"));
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(QStringLiteral("Отмена"));
    QPushButton* defaults = m_buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setObjectName(QStringLiteral("defaultsButton"));
    defaults->setText(QStringLiteral("По умолчанию"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Правило феромона:"), m_ruleCombo);
    form->addRow(QStringLiteral("Локальный поиск:"), m_localSearchCombo);
    form->addRow(QStringLiteral("α, вес феромона:"), m_alphaEdit);
    form->addRow(QStringLiteral("β, вес видимости:"), m_betaEdit);
    form->addRow(QStringLiteral("ρ, испарение:"), m_rhoEdit);
    form->addRow(QStringLiteral("τ0, начальный феромон:"), m_initialPheromoneEdit);
    form->addRow(QStringLiteral("Итераций на город:"), m_iterationsEdit);
    form->addRow(QStringLiteral("Муравьёв за итерацию:"), m_antsEdit);
    form->addRow(QStringLiteral("Зерно случайных чисел:"), m_seedEdit);
    // Passing this installs the vertical layout as the dialog's layout, and addLayout then takes
    // ownership of the form.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
}

void AntSettings::connectSignals()
{
    // accepted is routed to the overridden accept, so validation runs before the dialog can close.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &AntSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &AntSettings::reject);
    // RestoreDefaults emits neither accepted nor rejected, so its clicked signal is connected
    // directly.
    connect(m_buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
        &AntSettings::restoreDefaults);
}

// Writes each option into its field as the inverse of readFields. For example, antsPerIteration 0
// shows as an empty field, and an empty field reads back as 0. Each enum value is used as the
// combo index.
void AntSettings::setOptions(const AntColonyOptions& options)
{
    m_options = options;
    m_alphaEdit->setText(realText(options.alpha));
    m_betaEdit->setText(realText(options.beta));
    m_rhoEdit->setText(realText(options.rho));
    m_initialPheromoneEdit->setText(realText(options.initialPheromone));
    m_iterationsEdit->setText(QString::number(options.iterationsPerTown));
    m_antsEdit->setText(
        options.antsPerIteration == 0 ? QString() : QString::number(options.antsPerIteration));
    m_seedEdit->setText(options.seed ? QString::number(*options.seed) : QString());
    m_ruleCombo->setCurrentIndex(static_cast<int>(options.rule));
    m_localSearchCombo->setCurrentIndex(static_cast<int>(options.localSearch));
}

// Fills the fields with a value-initialised AntColonyOptions but puts the previous m_options back.
// The defaults therefore take effect only if OK is pressed afterwards, and Cancel still leaves the
// old options.
void AntSettings::restoreDefaults()
{
    const AntColonyOptions kept = m_options;
    setOptions({});
    m_options = kept;
}

// Starts from a fresh options value, so a blank seed field leaves the seed at its
// default-constructed state. On failure the dialog stays open and m_options is not touched.
void AntSettings::accept()
{
    AntColonyOptions options;
    if (!readFields(options))
        return;
    m_options = options;
    QDialog::accept();
}

// Blocks on a modal warning, then focuses the field and selects its text so the user can retype it
// at once.
void AntSettings::refuse(QLineEdit* field, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, dialogTitle, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AntSettingsRefusal"));
    box.exec();
    field->setFocus();
    field->selectAll();
}

// Checks fields in form order and stops at the first bad one. The options object may already be
// partly written when false is returned; accept discards it in that case.
bool AntSettings::readFields(AntColonyOptions& options)
{
    const QString realMessage = QStringLiteral("%1: «%2» — не число.");
    const QString integerMessage = QStringLiteral("%1: «%2» — не целое число.");
    struct RealField {
        QLineEdit* edit;
        double* value;
        QString name;
    };
    // Holds pointers into options, so the loop writes each parsed value straight into its member.
    const RealField reals[] = {
        { m_alphaEdit, &options.alpha, QStringLiteral("α") },
        { m_betaEdit, &options.beta, QStringLiteral("β") },
        { m_rhoEdit, &options.rho, QStringLiteral("ρ") },
        { m_initialPheromoneEdit, &options.initialPheromone, QStringLiteral("τ0") },
    };
    for (const RealField& field : reals) {
        const std::optional<double> value = readReal(field.edit->text());
        if (!value) {
            // The message quotes the raw, untrimmed text the user typed.
            refuse(field.edit, realMessage.arg(field.name, field.edit->text()));
            return false;
        }
        *field.value = *value;
    }
    const std::optional<int> iterations = readInteger(m_iterationsEdit->text());
    if (!iterations) {
        refuse(m_iterationsEdit,
            integerMessage.arg(QStringLiteral("Итераций на город"), m_iterationsEdit->text()));
        return false;
    }
    options.iterationsPerTown = *iterations;
    // A blank or whitespace-only field never reaches readInteger and becomes 0.
    if (m_antsEdit->text().trimmed().isEmpty()) {
        options.antsPerIteration = 0;
    } else if (const std::optional<int> ants = readInteger(m_antsEdit->text())) {
        options.antsPerIteration = *ants;
    } else {
        refuse(m_antsEdit,
            integerMessage.arg(QStringLiteral("Муравьёв за итерацию"), m_antsEdit->text()));
        return false;
    }
    const QString seedText = m_seedEdit->text().trimmed();
    if (!seedText.isEmpty()) {
        bool ok = false;
        // The seed is assigned even on a failed parse, but returning false then drops the whole
        // options value.
        options.seed = seedText.toULongLong(&ok);
        if (!ok) {
            refuse(m_seedEdit,
                QStringLiteral("Зерно: «%1» — не целое число от 0 до 18446744073709551615. "
                               "Оставьте поле пустым, чтобы брать зерно от часов.")
                    .arg(m_seedEdit->text()));
            return false;
        }
    }
    options.rule = static_cast<AntDepositRule>(m_ruleCombo->currentIndex());
    options.localSearch = static_cast<AntLocalSearch>(m_localSearchCombo->currentIndex());

    try {
        // Parsing only proves the text is numeric; ranges, such as ρ in (0, 1] or at least 1
        // iteration per town, are enforced here by the thrown error's option.
        UZadacha::CheckAntColonyOptions(options);
    } catch (const UZadacha::InvalidAntOptionError& error) {
        // Only one error is reported per attempt, so the user fixes fields one at a time.
        switch (error.option()) {
        case Option::Alpha:
            refuse(m_alphaEdit, QStringLiteral("α должно быть числом не меньше 0."));
            break;
        case Option::Beta:
            refuse(m_betaEdit, QStringLiteral("β должно быть числом не меньше 0."));
            break;
        case Option::Rho:
            refuse(m_rhoEdit, QStringLiteral("ρ должно быть числом больше 0 и не больше 1."));
            break;
        case Option::InitialPheromone:
            refuse(
                m_initialPheromoneEdit, QStringLiteral("τ0 должно быть конечным числом больше 0."));
            break;
        case Option::IterationsPerTown:
            refuse(m_iterationsEdit, QStringLiteral("Итераций на город должно быть не меньше 1."));
            break;
        case Option::AntsPerIteration:
        case Option::Rule:
        case Option::LocalSearch:
            refuse(m_antsEdit,
                QStringLiteral("Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — "
                               "по одному муравью из каждого города."));
            break;
        }
        return false;
    }
    return true;
}

// Both persistence helpers pass straight through to StoredSettings.
AntColonyOptions AntSettings::loadAntOptions() { return StoredSettings::loadAntOptions(); }

void AntSettings::saveAntOptions(const AntColonyOptions& options)
{
    StoredSettings::saveAntOptions(options);
}
