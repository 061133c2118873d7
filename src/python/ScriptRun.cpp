#include "ScriptRun.h"

#include "CommandError.h"
#include "RunSession.h"
#include "TableFiles.h"
#include "TownTableGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>

#include <algorithm>

namespace ScriptRun {

namespace {

    QString text(const char* source) { return QCoreApplication::translate("ScriptRun", source); }

    // The script asked for the run: a long one goes on without a word.
    class GoOn : public RunQuestions {
    public:
        bool startLongRun(const QString&, const QString&) override { return true; }
    };

    class ScriptProgress : public UZadacha::SearchProgress {
    public:
        ScriptProgress(std::optional<double> secondsLimit, const std::atomic<bool>& stopRequested)
            : m_millisecondsLimit(
                secondsLimit ? std::optional<qint64>(qint64(*secondsLimit * 1000)) : std::nullopt)
            , m_stopRequested(stopRequested)
        {
            m_elapsed.start();
        }

        bool advance(std::uint64_t) override
        {
            if (m_millisecondsLimit && m_elapsed.elapsed() >= *m_millisecondsLimit)
                return false;
            return !m_stopRequested.load();
        }

    private:
        std::optional<qint64> m_millisecondsLimit;
        const std::atomic<bool>& m_stopRequested;
        QElapsedTimer m_elapsed;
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

    UZadacha::TDynamicMasNN distancesOf(const UZadacha::TownTable& table, const QString& path)
    {
        RunSession::checkTownCount(table.townCount());
        try {
            return UZadacha::ReadDistanceMatrix(TownTableGrid(table));
        } catch (const UZadacha::SolverError& error) {
            if (path.isEmpty())
                throw;
            throw CommandError(TableFiles::tableFaultText(path, error));
        }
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
    const UZadacha::TDynamicMasNN distances = distancesOf(table, path);
    GoOn goOn;
    RunSession::mayStart(settings, distances, goOn);

    QElapsedTimer runningTime;
    runningTime.start();
    ScriptRunResult run;
    // As on the command line, the report is all: no empty-cell notice, no status line.
    run.report << RunSession::start(QTime::currentTime(), settings, false).firstLine;
    ScriptProgress progress(secondsLimit, stopRequested);
    const UZadacha::SearchResult result = SearchMethods::solve(settings, distances, progress);
    const qint64 milliseconds = runningTime.elapsed();
    run.report << RunSession::resultLines(
        result, townNamesOf(table), QTime::currentTime(), milliseconds);
    run.length = result.bestLength;
    // The same closed tour from town 1: the classic colony's report gives it from the town its
    // best ant started at.
    run.tour = result.bestTour;
    if (const auto first = std::find(run.tour.begin(), run.tour.end(), 1); first != run.tour.end())
        std::rotate(run.tour.begin(), first, run.tour.end());
    run.stopped = result.stopped;
    run.seconds = static_cast<double>(runningTime.nsecsElapsed()) / 1e9;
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
    return UZadacha::TourLength(towns, distancesOf(table, QString()));
}

} // namespace ScriptRun
