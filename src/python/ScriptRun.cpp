#include "ScriptRun.h"

#include "app/files/TableFiles.h"
#include "app/files/TownTableGrid.h"
#include "app/run/RunSession.h"
#include "app/texts/CommandError.h"

#include <QCoreApplication>
#include <QTime>

#include <algorithm>

namespace ScriptRun {

namespace {

    QString text(const char* source) { return QCoreApplication::translate("ScriptRun", source); }

    // A script as a run's front end: it keeps the report's lines, goes on past the question
    // before a long run (the script asked for the run) and turns a failure into the program's
    // own message.
    class ScriptSide : public RunFrontEnd {
    public:
        explicit ScriptSide(const QString& path)
            : m_path(path)
        {
        }

        // As on the command line, the report is all: no first line before a bad cell's error,
        // no empty-cell notice, and no speed noted for the window's next estimate.
        RunChoices choices() const override
        {
            return { .firstLineBeforeBadCell = false,
                .tellsEmptyCells = false,
                .asksBeforeLongRun = true,
                .writesReport = true,
                .notesSpeed = false };
        }

        void line(const QString& text) override { m_report << text; }
        bool question(const QString&, const QString&) override { return true; }

        void error(RunFailure stage, const std::exception& error) override
        {
            const auto* tableError = dynamic_cast<const UZadacha::SolverError*>(&error);
            if (stage == RunFailure::Table && tableError && !m_path.isEmpty())
                m_error = TableFiles::tableFaultText(m_path, *tableError);
            else
                m_error = commandErrorText(error);
        }

        const QStringList& report() const { return m_report; }
        const std::optional<QString>& failure() const { return m_error; }

    private:
        QString m_path;
        QStringList m_report;
        std::optional<QString> m_error;
    };

    // Empty for a field the command line does not set either (the dialog's own seed, say).
    std::string keywordOf(const OptionField& field)
    {
        std::string keyword = field.flag ? field.flag : "";
        for (char& letter : keyword)
            if (letter == '-')
                letter = '_';
        return keyword;
    }

    QStringList townNamesOf(const UZadacha::TownTable& table)
    {
        QStringList names;
        for (const std::string& name : table.townNames)
            names.append(QString::fromStdString(name));
        return names;
    }

} // namespace

const OptionField* fieldOf(SearchMethod method, std::string_view keyword)
{
    for (const OptionField& field : SearchMethods::descriptor(method).options)
        if (!keyword.empty() && keywordOf(field) == keyword)
            return &field;
    return nullptr;
}

std::vector<QString> keywordsOf(SearchMethod method)
{
    std::vector<QString> keywords;
    for (const OptionField& field : SearchMethods::descriptor(method).options)
        if (field.flag)
            keywords.push_back(QString::fromStdString(keywordOf(field)));
    return keywords;
}

ScriptRunResult run(const UZadacha::TownTable& table, const QString& path,
    const SearchSettings& settings, std::optional<double> secondsLimit,
    const std::atomic<bool>& stopRequested)
{
    ScriptSide side(path);
    RunSession session(settings, side);
    const TownTableGrid grid(table);
    const std::optional<SearchRun::Outcome> outcome = session.run(
        { .grid = &grid, .townNames = townNamesOf(table), .knownOptimum = std::nullopt },
        { .stop = &stopRequested, .seconds = secondsLimit });
    if (side.failure())
        throw CommandError(*side.failure());
    if (!outcome)
        throw CommandError(text("Поиск не состоялся."));
    const UZadacha::SearchResult& result = outcome->result;
    ScriptRunResult run;
    run.report = side.report();
    run.length = result.bestLength;
    // The same closed tour from town 1: the classic colony's report gives it from the town its
    // best ant started at.
    run.tour = result.bestTour;
    if (const auto first = std::find(run.tour.begin(), run.tour.end(), 1); first != run.tour.end())
        std::rotate(run.tour.begin(), first, run.tour.end());
    run.stopped = result.stopped;
    run.seconds = outcome->seconds;
    run.bound = result.lowerBound;
    // An exact method that ran to its end proved its length, bound or no bound on the way.
    if (!run.bound && !result.stopped && SearchMethods::descriptor(settings.method).exact)
        run.bound = result.bestLength;
    return run;
}

UZadacha::TourLengthValue tourLength(
    const UZadacha::TownTable& table, const std::vector<std::int64_t>& tour)
{
    const int townCount = table.townCount();
    if (static_cast<std::int64_t>(tour.size()) != townCount)
        throw CommandError(
            text("Городов в маршруте: %1, а в таблице: %2.").arg(tour.size()).arg(townCount));
    std::vector<bool> seen(static_cast<std::size_t>(townCount), false);
    std::vector<std::int32_t> towns;
    towns.reserve(tour.size());
    for (const std::int64_t town : tour) {
        if (town < 1 || town > townCount)
            throw CommandError(
                text("Города %1 нет в таблице: номера от 1 до %2.").arg(town).arg(townCount));
        if (seen[static_cast<std::size_t>(town - 1)])
            throw CommandError(text("Город %1 стоит в маршруте дважды.").arg(town));
        seen[static_cast<std::size_t>(town - 1)] = true;
        towns.push_back(static_cast<std::int32_t>(town));
    }
    RunSession::checkTownCount(townCount);
    return UZadacha::TourLength(towns, UZadacha::ReadDistanceMatrix(TownTableGrid(table)));
}

} // namespace ScriptRun
