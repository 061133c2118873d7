#include "SolutionSaving.h"

#include "CommandGuard.h"
#include "FileDialogs.h"
#include "PictureFiles.h"
#include "SolutionRun.h"
#include "WorksheetPrint.h"

#include <QApplication>
#include <QCursor>

namespace {

// The run was allowed once already: it is not asked about again.
class AlreadyAllowed : public RunQuestions {
public:
    bool startLongRun(const QString&, const QString&) override { return true; }
};

} // namespace

void SolutionSaving::runStarted(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, const QStringList& townNames)
{
    m_last = Source { settings, distances, townNames };
}

bool SolutionSaving::available() const
{
    return m_last
        && !SolutionDocuments::refusal(m_last->settings.method, m_last->distances.townCount());
}

void SolutionSaving::askAndSave(QWidget* parent) const
{
    runGuarded(parent, [this, parent] {
        if (!available())
            return;
        QString filter;
        const QString path = FileDialogs::instance().saveFileName(parent,
            tr("Страница HTML (*.html)") + QStringLiteral(";;") + tr("Документ PDF (*.pdf)"),
            &filter);
        if (path.isEmpty())
            return;
        const QString named
            = PictureFiles::withExtension(path, filter, WorksheetPrint::extensions());
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        const struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        AlreadyAllowed allowed;
        const std::optional<SolutionRecord> record
            = SolutionRun::run(m_last->settings, m_last->distances, m_last->townNames, allowed);
        if (record)
            WorksheetPrint::save(named, SolutionDocuments::make(*record));
    });
}
