/*
 * Keeps the settings, matrix and town names of the latest run so that its solution can be written
 * later. askAndSave asks for a path, then hands a worker task a copy of that source; the task
 * repeats the run and saves the document unless a stop was requested. `working` is told true once
 * the task has started, and false when it ends or when stopAndWait cuts it short. Task errors are
 * rethrown inside runGuarded so they reach the usual box.
 */
#include "SolutionSaving.h"

#include "FileDialogs.h"
#include "app/solution/SolutionRun.h"
#include "app/solution/WorksheetPrint.h"
#include "app/solution/WorksheetTask.h"
#include "gui/CommandGuard.h"
#include "gui/pictures/PictureFiles.h"

namespace {

// The run was allowed once already: it is not asked about again.
class AlreadyAllowed : public RunQuestions {
public:
    // The repeated run gets this in place of the window's questions, so it goes ahead without
    // asking, whatever its size.
    bool startLongRun(const QString&, const QString&) override { return true; }
};

} // namespace

SolutionSaving::SolutionSaving(QWidget* window, std::function<void(bool)> working)
    : m_window(window)
    , m_working(std::move(working))
    , m_task(std::make_unique<WorksheetTask>(nullptr))
{
}

SolutionSaving::~SolutionSaving() = default;

void SolutionSaving::runStarted(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, const QStringList& townNames)
{
    // Replaces any earlier source; being a stored copy, it is what a later save repeats even if
    // the window's table changes meanwhile.
    m_last = Source { settings, distances, townNames };
}

bool SolutionSaving::available() const
{
    // False before any run has started, and also when refusal returns a true value for the method
    // and the town count.
    return m_last
        && !SolutionDocuments::refusal(m_last->settings.method, m_last->distances.townCount());
}

bool SolutionSaving::isWriting() const { return m_task->isRunning(); }

void SolutionSaving::askAndSave()
{
    runGuarded(m_window, [this] {
        // A second request while writing, or one with nothing to write, is ignored.
        if (!available() || isWriting())
            return;
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(m_window,
            tr("Страница HTML (*.html)") + QStringLiteral(";;") + tr("Документ PDF (*.pdf)"),
            &filter);
        // An empty path means the dialog was cancelled.
        if (path.isEmpty())
            return;
        const QString named
            = PictureFiles::withExtension(path, filter, WorksheetPrint::extensions());
        m_task->start(
            [source = *m_last, named](const WorksheetTask::Feedback& feedback) {
                AlreadyAllowed allowed;
                const std::optional<SolutionRecord> record = SolutionRun::run(source.settings,
                    source.distances, source.townNames, allowed, &feedback.stopFlag());
                // A missing record or a stop request leaves the file unwritten.
                if (record && !feedback.stopRequested())
                    WorksheetPrint::save(named, SolutionDocuments::make(*record));
            },
            {},
            [this](const WorksheetTask::Outcome& outcome) {
                // Called when the task ends, whether it finished, stopped or failed; the flag is
                // cleared before any error box is shown.
                m_working(false);
                runGuarded(m_window, [&outcome] {
                    if (outcome.error)
                        std::rethrow_exception(outcome.error);
                });
            });
        // Told only after start returns, so a start that throws never reports writing.
        m_working(true);
    });
}

void SolutionSaving::requestStop() { m_task->requestStop(); }

void SolutionSaving::stopAndWait()
{
    // With nothing running, `working` is not told anything.
    if (!isWriting())
        return;
    m_task->stopAndWait();
    m_working(false);
}
