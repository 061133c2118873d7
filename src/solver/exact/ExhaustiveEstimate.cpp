#include "ExhaustiveEstimate.h"

#include "ExhaustiveSearch.h"
#include "ExhaustiveWalk.h"
#include "RandomDistances.h"
#include "SearchThreads.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace UZadacha {

namespace {

    // Counts the tours a search measures over a few milliseconds after its first report, and the
    // time before that report went on anything but tours (the leaf table, the helper's start).
    class SpeedProbe : public SearchProgress {
    public:
        // Three windows, of which the middle speed counts: one window in which the machine
        // gave the search no time does not make the estimate.
        static constexpr std::chrono::milliseconds window { 3 };
        static constexpr std::size_t windowCount = 3;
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
            // The first reports see the helper thread still starting.
            if (m_reports == warmUpReports) {
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            if (m_reports <= warmUpReports)
                return true;
            const double seconds = std::chrono::duration<double>(now - m_windowStart).count();
            if (now - m_windowStart >= window || stepsDone == m_totalTours) {
                if (seconds > 0)
                    m_speeds.push_back(
                        static_cast<double>(stepsDone - m_windowStartTours) / seconds);
                m_windowStart = now;
                m_windowStartTours = stepsDone;
            }
            return m_speeds.size() < windowCount;
        }

        double toursPerSecond()
        {
            if (m_speeds.empty())
                return 0;
            std::sort(m_speeds.begin(), m_speeds.end());
            return m_speeds[m_speeds.size() / 2];
        }

        double setupSeconds(double toursPerSecond) const
        {
            const double beforeFirstReport
                = std::chrono::duration<double>(m_firstReportTime - m_beginTime).count();
            return std::max(
                0.0, beforeFirstReport - static_cast<double>(m_firstReportTours) / toursPerSecond);
        }

    private:
        int m_reports = 0;
        std::uint64_t m_totalTours = 0;
        std::chrono::steady_clock::time_point m_beginTime;
        std::chrono::steady_clock::time_point m_firstReportTime;
        std::chrono::steady_clock::time_point m_windowStart;
        std::uint64_t m_firstReportTours = 0;
        std::uint64_t m_windowStartTours = 0;
        std::vector<double> m_speeds;
    };

    struct Calibration {
        double toursPerSecond;
        double setupSecondsPerLength;
    };

    // A random table as the user's would be: the suffixes fit 32 bits, six leaf towns, the
    // threads a run will use; 13 towns keep the table's build to a few milliseconds.
    Calibration calibrate()
    {
        constexpr int calibrationTowns = 13;
        constexpr double fallbackToursPerSecond = 1e9;
        SpeedProbe probe;
        SolveExhaustive(RandomDistanceTable(calibrationTowns, 1), probe);
        double toursPerSecond = probe.toursPerSecond();
        if (!(toursPerSecond > 0))
            toursPerSecond = fallbackToursPerSecond;
        return { toursPerSecond,
            probe.setupSeconds(toursPerSecond) / exhaustive::SuffixTableLengths(calibrationTowns) };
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
