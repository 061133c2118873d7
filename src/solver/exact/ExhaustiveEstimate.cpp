#include "ExhaustiveEstimate.h"

#include "ExhaustiveSearch.h"
#include "ExhaustiveWalk.h"
#include "core/RandomDistances.h"
#include "solver/common/SearchThreads.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>

namespace UZadacha {

namespace {

    // Counts the tours a search measures in short windows after its first reports, and the
    // time before its first report that went on anything but tours (the leaf table, the
    // helpers' start). The fastest window counts: a window in which the machine gave the
    // search less time is only slower.
    class SpeedProbe : public SearchProgress {
    public:
        static constexpr std::chrono::milliseconds window { 2 };
        // One round stops here even on a machine too busy to finish the table in time, and
        // at the longer limit when not one window has closed by then.
        static constexpr std::chrono::milliseconds roundLimit { 20 };
        static constexpr std::chrono::milliseconds roundLimitUnmeasured { 50 };
        static constexpr int warmUpReports = 4;

        void begin(std::uint64_t totalSteps) override
        {
            m_totalTours = totalSteps;
            m_beginTime = std::chrono::steady_clock::now();
        }

        bool advance(std::uint64_t stepsDone) override
        {
            const auto now = std::chrono::steady_clock::now();
            if (m_reports++ == 0) {
                m_firstReportTime = now;
                m_firstReportTours = stepsDone;
            }
            // The first reports see the helper threads still starting.
            if (m_reports == warmUpReports) {
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            if (m_reports <= warmUpReports)
                return true;
            const double seconds = std::chrono::duration<double>(now - m_windowStart).count();
            if (now - m_windowStart >= window || stepsDone == m_totalTours) {
                if (seconds > 0)
                    m_fastest = std::max(
                        m_fastest, static_cast<double>(stepsDone - m_windowStartTours) / seconds);
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            return now - m_beginTime < (m_fastest > 0 ? roundLimit : roundLimitUnmeasured);
        }

        ExhaustiveSpeedRound measured() const
        {
            if (!(m_fastest > 0))
                return {};
            const double beforeFirstReport
                = std::chrono::duration<double>(m_firstReportTime - m_beginTime).count();
            return { m_fastest,
                std::max(
                    0.0, beforeFirstReport - static_cast<double>(m_firstReportTours) / m_fastest) };
        }

    private:
        int m_reports = 0;
        std::uint64_t m_totalTours = 0;
        std::chrono::steady_clock::time_point m_beginTime;
        std::chrono::steady_clock::time_point m_firstReportTime;
        std::chrono::steady_clock::time_point m_windowStart;
        std::uint64_t m_firstReportTours = 0;
        std::uint64_t m_windowStartTours = 0;
        double m_fastest = 0;
    };

    struct Calibration {
        double toursPerSecond;
        double setupSecondsPerLength;
    };

    // A random table as the user's would be: the suffixes fit 32 bits, six leaf towns, the
    // threads a run will use; 13 towns keep the table's build to a few milliseconds. Rounds for
    // 60 ms at most (a round's own limit adds up to 20 ms), so the first question waits less
    // than a tenth of a second.
    Calibration calibrate()
    {
        constexpr int calibrationTowns = 13;
        constexpr int maxRounds = 8;
        constexpr double budgetSeconds = 0.06;
        constexpr double fallbackToursPerSecond = 1e9;
        const auto start = std::chrono::steady_clock::now();
        const ExhaustiveSpeedRound fastest = FastestExhaustiveRound(
            [] {
                SpeedProbe probe;
                SolveExhaustive(RandomDistanceTable(calibrationTowns, 1), probe);
                return probe.measured();
            },
            [start] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                    .count();
            },
            maxRounds, budgetSeconds);
        if (!(fastest.toursPerSecond > 0))
            return { fallbackToursPerSecond, 0 };
        return { fastest.toursPerSecond,
            fastest.setupSeconds / exhaustive::SuffixTableLengths(calibrationTowns) };
    }

    // The speed depends on the threads a run uses, so each count has its own calibration and
    // a noted speed stands for the count it was noted at.
    std::mutex speedMutex;
    std::map<int, Calibration> calibrations;
    struct NotedSpeed {
        int threads = 0;
        double toursPerSecond = 0;
    };
    NotedSpeed noted;

    Calibration calibration()
    {
        const int threads = SearchThreads();
        {
            const std::lock_guard lock(speedMutex);
            const auto found = calibrations.find(threads);
            if (found != calibrations.end())
                return found->second;
        }
        // Measured outside the lock: two first estimates at once merely both measure.
        const Calibration measured = calibrate();
        const std::lock_guard lock(speedMutex);
        return calibrations.try_emplace(threads, measured).first->second;
    }

} // namespace

ExhaustiveSpeedRound FastestExhaustiveRound(const std::function<ExhaustiveSpeedRound()>& round,
    const std::function<double()>& secondsSpent, int maxRounds, double budgetSeconds)
{
    ExhaustiveSpeedRound fastest;
    bool anySetup = false;
    // Past the budget only while no round has measured anything.
    for (int done = 0;
         done < maxRounds && (fastest.toursPerSecond == 0 || secondsSpent() < budgetSeconds);
         ++done) {
        const ExhaustiveSpeedRound measured = round();
        if (!(std::isfinite(measured.toursPerSecond) && measured.toursPerSecond > 0))
            continue;
        fastest.toursPerSecond = std::max(fastest.toursPerSecond, measured.toursPerSecond);
        if (std::isfinite(measured.setupSeconds) && measured.setupSeconds >= 0) {
            fastest.setupSeconds = anySetup ? std::min(fastest.setupSeconds, measured.setupSeconds)
                                            : measured.setupSeconds;
            anySetup = true;
        }
    }
    return fastest;
}

double ExhaustiveToursPerSecond()
{
    {
        const std::lock_guard lock(speedMutex);
        if (noted.threads == SearchThreads() && noted.toursPerSecond > 0)
            return noted.toursPerSecond;
    }
    return calibration().toursPerSecond;
}

void NoteExhaustiveSpeed(double toursPerSecond)
{
    if (!(std::isfinite(toursPerSecond) && toursPerSecond > 0))
        return;
    const std::lock_guard lock(speedMutex);
    noted = { SearchThreads(), toursPerSecond };
}

double EstimateExhaustiveSeconds(int townCount)
{
    if (townCount < 2)
        return 0;
    // (n − 1)! in floating point: the 64-bit count saturates from 21 towns on, which would make
    // the estimate for 30 towns a mere century.
    double tours = 1;
    for (int k = 2; k < townCount; ++k)
        tours *= k;
    return tours / ExhaustiveToursPerSecond()
        + calibration().setupSecondsPerLength * exhaustive::SuffixTableLengths(townCount);
}

} // namespace UZadacha
