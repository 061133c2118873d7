/*
 * Writes a class set of variants: every table is drawn first, the folder is made, and then each
 * variant in turn gets its TSPLIB text, its task sheet and, when the chosen answer method gave a
 * record, its answer key. The stop flag is checked before each variant and again after its run,
 * and the progress callback after each variant. Any of these ends the loop with false, and the
 * files of earlier variants stay where they were written.
 */
#include "VariantFiles.h"

#include "SolutionRun.h"
#include "WorksheetPrint.h"
#include "app/files/TextFiles.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>
#include <QDir>

namespace VariantFiles {

namespace {

    // A variant is small enough that no run of it is long: nobody is asked.
    class NobodyAsked : public RunQuestions {
    public:
        // Agrees to every long run, so an answer key's run never stops to wait on a question.
        bool startLongRun(const QString&, const QString&) override { return true; }
    };

} // namespace

bool write(const VariantSettings& settings, const Progress& progress, const std::atomic_bool* stop)
{
    const std::vector<UZadacha::TDynamicMasNN> tables = ClassVariants::draw(settings);
    QDir folder(settings.folder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw CommandError(
            QCoreApplication::translate("VariantFiles", "Не удалось создать папку \"%1\".")
                .arg(QDir::toNativeSeparators(settings.folder)));
    SearchSettings answer;
    answer.method = settings.answer;
    const QStringList names = ClassVariants::townNames(settings.towns);
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    // Variants are numbered from 1: variant 3 takes tables[2] and the file names made for 3.
    for (int variant = 1; variant <= settings.count; ++variant) {
        if (stopped())
            return false;
        const UZadacha::TDynamicMasNN& table = tables[static_cast<std::size_t>(variant - 1)];
        const QStringList files = ClassVariants::fileNames(variant, settings);
        TextFiles::saveBytes(folder.filePath(files[0]),
            QByteArray::fromStdString(ClassVariants::tsplib(table, variant, settings.count)));
        WorksheetPrint::save(
            folder.filePath(files[1]), ClassVariants::taskSheet(table, variant, settings));
        NobodyAsked nobody;
        std::optional<SolutionRecord> record = SolutionRun::run(answer, table, names, nobody, stop);
        // A stop during the run ends here, before any answer key is written for this variant.
        if (stopped())
            return false;
        // Without a record there is no answer key, and this variant keeps only its table and task
        // sheet.
        if (record)
            WorksheetPrint::save(folder.filePath(files[2]), SolutionDocuments::make(*record));
        if (progress && !progress(variant, settings.count))
            return false;
    }
    return true;
}

} // namespace VariantFiles
