/*
 * A dialog that gathers the settings for a set of variant files, checks them, and writes them
 * through a WorksheetTask that reports progress to the bar and can be stopped. The inputs in
 * m_inputs and the write button are locked while the task runs. They are unlocked by the task's
 * end callback, or by reject, which first stops the task and waits for it. Captions are registered
 * with m_texts under untranslated strings and redone on each language change, together with the
 * method names in the answer box.
 */
#include "VariantsDialog.h"

#include "FileDialogs.h"
#include "app/solution/VariantFiles.h"
#include "app/solution/WorksheetTask.h"
#include "gui/CommandGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The range is set before the value, so the value is clamped to this range rather than to the spin
// box's default one.
QSpinBox* spinBox(QWidget* parent, const char* name, int least, int most, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

} // namespace

VariantsDialog::VariantsDialog(QWidget* parent)
    : QDialog(parent)
    , m_task(new WorksheetTask(this))
{
    setObjectName(QStringLiteral("VariantsDialog"));
    createControls();
    retranslate();
}

void VariantsDialog::createControls()
{
    // A default VariantSettings gives the starting values, except the seed.
    const VariantSettings defaults;
    m_count = spinBox(this, "variantsCount", 1, ClassVariants::mostVariants, defaults.count);
    m_towns = spinBox(this, "variantsTowns", ClassVariants::fewestTowns, ClassVariants::mostTowns,
        defaults.towns);
    m_symmetric = m_texts.text(new QCheckBox(this), QT_TR_NOOP("Симметричная таблица"));
    m_symmetric->setObjectName(QStringLiteral("variantsSymmetric"));
    // These ranges alone do not keep shortest at or below longest.
    m_shortest = spinBox(
        this, "variantsShortest", 0, ClassVariants::longestDistance - 1, defaults.shortest);
    m_longest
        = spinBox(this, "variantsLongest", 1, ClassVariants::longestDistance, defaults.longest);
    // Any non-negative int is allowed; settings() widens it to 64 bits.
    m_seed = spinBox(this, "variantsSeed", 0, std::numeric_limits<int>::max(), 1);
    m_answer = new QComboBox(this);
    m_answer->setObjectName(QStringLiteral("variantsAnswer"));
    // Each item stores its method in its data, but settings() and retranslate go by the item's
    // index into solutionMethods(), so the order must match.
    for (const SearchMethod method : SolutionDocuments::solutionMethods())
        m_answer->addItem(QString(), QVariant::fromValue(static_cast<int>(method)));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("variantsFormat"));
    // settings() treats index 1 as PDF.
    m_format->addItems({ QStringLiteral("HTML"), QStringLiteral("PDF") });
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("variantsFolder"));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("variantsBrowse"));
    browse->setText(QStringLiteral("…"));
    connect(browse, &QToolButton::clicked, this, &VariantsDialog::chooseFolder);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("variantsProgress"));
    m_progress->setValue(0);
    m_done = new QLabel(this);
    m_done->setObjectName(QStringLiteral("variantsDone"));

    auto* distances = new QHBoxLayout;
    distances->addWidget(m_shortest);
    distances->addWidget(new QLabel(QStringLiteral("–"), this));
    distances->addWidget(m_longest);
    auto* folder = new QHBoxLayout;
    folder->addWidget(m_folder, 1);
    folder->addWidget(browse);
    auto* form = new QFormLayout;
    // Each caption is made untranslated and registered with m_texts under its source string.
    const auto row = [this, form](const char* label, auto field) {
        auto* caption = m_texts.text(new QLabel(this), label);
        form->addRow(caption, field);
    };
    row(QT_TR_NOOP("Вариантов:"), m_count);
    row(QT_TR_NOOP("Городов:"), m_towns);
    // The checkbox carries its own text, so its row has no caption.
    form->addRow(QString(), m_symmetric);
    row(QT_TR_NOOP("Расстояния:"), distances);
    row(QT_TR_NOOP("Начальное число:"), m_seed);
    row(QT_TR_NOOP("Метод ответов:"), m_answer);
    row(QT_TR_NOOP("Формат:"), m_format);
    row(QT_TR_NOOP("Папка:"), folder);

    auto* buttons = new QDialogButtonBox(this);
    m_write = m_texts.text(
        buttons->addButton(QString(), QDialogButtonBox::AcceptRole), QT_TR_NOOP("Создать"));
    m_write->setObjectName(QStringLiteral("variantsWrite"));
    QPushButton* close = m_texts.text(
        buttons->addButton(QString(), QDialogButtonBox::RejectRole), QT_TR_NOOP("Закрыть"));
    close->setObjectName(QStringLiteral("variantsClose"));
    m_stop = m_texts.text(
        buttons->addButton(QString(), QDialogButtonBox::ActionRole), QT_TR_NOOP("Остановить"));
    m_stop->setObjectName(QStringLiteral("variantsStop"));
    m_stop->setEnabled(false);
    // Close is not listed here, so it stays usable while writing; reject then stops the task.
    m_inputs = { m_count, m_towns, m_symmetric, m_shortest, m_longest, m_seed, m_answer, m_format,
        m_folder, browse };
    connect(m_write, &QPushButton::clicked, this, &VariantsDialog::writeVariants);
    // Stop goes straight to the task; the dialog learns of it only through outcome.stopped when
    // the task ends.
    connect(m_stop, &QPushButton::clicked, m_task, &WorksheetTask::requestStop);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addWidget(m_done);
    layout->addWidget(buttons);
}

void VariantsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void VariantsDialog::retranslate()
{
    setWindowTitle(tr("Варианты заданий"));
    m_texts.retranslate();
    // Items are renamed by index, in the order createControls added them.
    for (int k = 0; k < m_answer->count(); ++k)
        m_answer->setItemText(k,
            SearchMethods::menuText(
                SolutionDocuments::solutionMethods()[static_cast<std::size_t>(k)]));
}

VariantSettings VariantsDialog::settings() const
{
    VariantSettings settings;
    settings.count = m_count->value();
    settings.towns = m_towns->value();
    settings.symmetric = m_symmetric->isChecked();
    settings.shortest = m_shortest->value();
    settings.longest = m_longest->value();
    settings.seed = static_cast<std::uint64_t>(m_seed->value());
    // currentIndex is -1 when nothing is chosen; max turns that into the first method.
    settings.answer = SolutionDocuments::solutionMethods()[static_cast<std::size_t>(
        std::max(0, m_answer->currentIndex()))];
    settings.pdf = m_format->currentIndex() == 1;
    // Trimmed, so a folder of only spaces counts as empty and writeVariants refuses it.
    settings.folder = m_folder->text().trimmed();
    return settings;
}

void VariantsDialog::chooseFolder()
{
    const QString folder = FileDialogs::instance().folderName(this);
    // A cancelled dialog gives an empty name and leaves the field as it was.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

bool VariantsDialog::isWriting() const { return m_task->isRunning(); }

void VariantsDialog::reject()
{
    // Waits for the worker before closing, then unlocks the inputs for the next time the dialog is
    // shown.
    if (isWriting()) {
        m_task->stopAndWait();
        setWriting(false);
    }
    QDialog::reject();
}

void VariantsDialog::setWriting(bool writing)
{
    for (QWidget* input : m_inputs)
        input->setEnabled(!writing);
    m_write->setEnabled(!writing);
    m_stop->setEnabled(writing);
}

void VariantsDialog::writeVariants()
{
    runGuarded(this, [this] {
        if (isWriting())
            return;
        const VariantSettings chosen = settings();
        // The last result is cleared even when a check below then fails.
        m_done->clear();
        if (chosen.folder.isEmpty())
            throw CommandError(tr("Выберите папку для вариантов."));
        ClassVariants::check(chosen);
        const QStringList existing = ClassVariants::existingFiles(chosen);
        // With five files found, the question names the folder, the count 5 and the first three
        // names; any answer but Yes starts nothing and leaves the files.
        if (!existing.isEmpty()
            && QMessageBox::question(this, windowTitle(),
                   tr("В папке %1 уже есть файлы (%2: %3). Заменить их?")
                       .arg(QDir::toNativeSeparators(chosen.folder))
                       .arg(existing.size())
                       .arg(existing.mid(0, 3).join(QStringLiteral(", "))))
                != QMessageBox::Yes)
            return;
        // The bar counts finished variants, from 0 to the chosen count.
        m_progress->setRange(0, chosen.count);
        m_progress->setValue(0);
        m_task->start(
            [chosen](const WorksheetTask::Feedback& feedback) {
                VariantFiles::write(
                    chosen,
                    [&feedback](int done, int total) {
                        feedback.progress(done, total);
                        // Reports progress, then returns whether to go on: false once a stop has
                        // been requested.
                        return !feedback.stopRequested();
                    },
                    &feedback.stopFlag());
            },
            [this](int done, int) { m_progress->setValue(done); },
            [this, chosen](const WorksheetTask::Outcome& outcome) {
                // Unlocks the inputs before any error box, whether the task finished, stopped or
                // failed.
                setWriting(false);
                runGuarded(this, [this, &chosen, &outcome] {
                    if (outcome.error)
                        std::rethrow_exception(outcome.error);
                    // Reached only when there was no error.
                    writingEnded(chosen, outcome.stopped);
                });
            });
        // Locked only after start returns, so a start that throws leaves the inputs usable.
        setWriting(true);
    });
}

void VariantsDialog::writingEnded(const VariantSettings& chosen, bool stopped)
{
    const QString folder = QDir::toNativeSeparators(chosen.folder);
    // The count comes from the bar's last progress value; stopping after 3 of 10 reports 3 of 10.
    if (stopped)
        m_done->setText(tr("Остановлено: записано вариантов %1 из %2 в папке %3.")
                            .arg(m_progress->value())
                            .arg(chosen.count)
                            .arg(folder));
    else
        m_done->setText(tr("Готово: вариантов %1 в папке %2.").arg(chosen.count).arg(folder));
}
