#include "IteratedLinKernighan.h"

#include "LinKernighanEngine.h"
#include "MoveSteps.h"
#include "StartTour.h"
#include "core/RandomDistances.h"
#include "core/SolverErrors.h"
#include "solver/common/HelperThread.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace UZadacha {

namespace {

    constexpr std::uint64_t kicksPerReport = 16;
    // A kick count is shared among this many trials on any number of threads, so that a seed
    // gives the same tour whatever the threads.
    constexpr std::uint64_t trialsOfAKickCount = 8;
    // How often the calling thread reports while only the helpers still kick.
    constexpr auto waitingReport = std::chrono::milliseconds(50);

    // Reports the first Lin–Kernighan's progress as no kick made yet.
    class FirstDescent : public SearchProgress {
    public:
        explicit FirstDescent(SearchProgress& progress)
            : m_progress(progress)
        {
        }
        bool advance(std::uint64_t) override { return m_progress.advance(0); }

    private:
        SearchProgress& m_progress;
    };

    // Each trial's own stream of chance (SplitMix64 over the run's seed and the trial).
    std::uint64_t trialSeed(std::uint64_t seed, std::uint64_t trial)
    {
        std::uint64_t z = seed + (trial + 1) * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    struct TrialResult {
        TourLengthValue length = std::numeric_limits<TourLengthValue>::max();
        TDynamicMasN tour;
    };

    // What the trials share while they run: the best tour so far, for the reports, the kicks
    // made, which trial is next, and the stop.
    class TrialBoard {
    public:
        TrialBoard(std::uint64_t trials, TourLengthValue length)
            : m_trials(trials)
            , m_length(length)
            , m_lengthSeen(length)
            , m_finals(trials)
        {
        }

        std::uint64_t trials() const { return m_trials; }
        std::atomic<std::uint64_t> kicksMade { 0 };
        std::atomic<std::uint64_t> nextTrial { 0 };
        std::atomic<bool> stop { false };
        // Read and written by the calling thread alone.
        std::uint64_t lastReported = 0;

        void offer(const LinKernighanEngine& engine)
        {
            if (engine.length() >= m_lengthSeen.load(std::memory_order_relaxed))
                return;
            const std::lock_guard lock(m_mutex);
            if (engine.length() >= m_length)
                return;
            m_length = engine.length();
            m_lengthSeen.store(m_length, std::memory_order_relaxed);
            m_tour.resize(static_cast<std::size_t>(engine.townCount()));
            engine.copyTour(m_tour);
            m_changed = true;
        }
        void finish(std::uint64_t trial, const LinKernighanEngine& engine)
        {
            offer(engine);
            TrialResult& result = m_finals[trial];
            result.length = engine.length();
            result.tour.resize(static_cast<std::size_t>(engine.townCount()));
            engine.copyTour(result.tour);
            const std::lock_guard lock(m_mutex);
            ++m_finished;
            m_finishedChanged.notify_all();
        }
        // The best tour, when it changed.
        void publish(SearchProgress& progress)
        {
            const std::lock_guard lock(m_mutex);
            if (m_changed)
                progress.improved(m_length, m_tour);
            m_changed = false;
        }
        // The calling thread's report: the best tour when it changed, then the kicks made.
        bool report(SearchProgress& progress)
        {
            publish(progress);
            lastReported = kicksMade.load();
            const bool goOn = progress.advance(lastReported);
            if (!goOn)
                stop = true;
            return goOn;
        }
        // Reports until every trial is over.
        void waitForTrials(SearchProgress& progress)
        {
            for (;;) {
                {
                    std::unique_lock lock(m_mutex);
                    m_finishedChanged.wait_for(
                        lock, waitingReport, [&] { return m_finished == m_trials; });
                    if (m_finished == m_trials)
                        return;
                }
                report(progress);
            }
        }
        // The shortest final tour, the first trial's of equal ones.
        const TrialResult& best() const
        {
            return *std::min_element(m_finals.begin(), m_finals.end(),
                [](const TrialResult& a, const TrialResult& b) { return a.length < b.length; });
        }

    private:
        std::uint64_t m_trials;
        std::mutex m_mutex;
        std::condition_variable m_finishedChanged;
        std::uint64_t m_finished = 0;
        TourLengthValue m_length;
        std::atomic<TourLengthValue> m_lengthSeen;
        TDynamicMasN m_tour;
        bool m_changed = false;
        std::vector<TrialResult> m_finals;
    };

    struct TrialPlan {
        std::uint64_t seed;
        std::uint64_t kicks;
        bool untilStopped;
        int longestSegment;
    };

    std::uint64_t kicksOfTrial(const TrialPlan& plan, std::uint64_t trials, std::uint64_t trial)
    {
        if (plan.untilStopped)
            return std::numeric_limits<std::uint64_t>::max();
        return plan.kicks / trials + (trial < plan.kicks % trials ? 1 : 0);
    }

    // One trial from the first descent's tour: kicks, each with the Lin–Kernighan after it, kept
    // when the tour is no longer than before. Only the calling thread (`progress` given)
    // reports and shows steps.
    void runTrial(LinKernighanEngine& engine, const TrialPlan& plan, std::uint64_t trial,
        TrialBoard& board, SearchProgress* progress, MoveSteps& steps)
    {
        RandomEngine random(trialSeed(plan.seed, trial));
        const std::uint64_t kicks = kicksOfTrial(plan, board.trials(), trial);
        TDynamicMasN stepTour(steps.active() ? static_cast<std::size_t>(engine.townCount()) : 0);
        TourLengthValue best = engine.length();
        for (std::uint64_t kick = 0; kick < kicks && !board.stop.load(std::memory_order_relaxed);
             ++kick) {
            const TourLengthValue before = engine.length();
            engine.kick(random, plan.longestSegment);
            engine.run(nullptr);
            if (engine.length() <= before)
                engine.keepTrial();
            else
                engine.undoTrial();
            // The kicks of every trial count, so a report names the kicks of the whole run.
            const std::uint64_t made = board.kicksMade.fetch_add(1) + 1;
            best = std::min(best, engine.length());
            if (steps.active()) {
                engine.copyTour(stepTour);
                if (!steps.moved(stepTour, engine.length(), best))
                    board.stop = true;
            }
            if (made % kicksPerReport == 0 || kick + 1 == kicks) {
                board.offer(engine);
                if (progress && made % kicksPerReport == 0)
                    board.report(*progress);
            }
        }
    }

} // namespace

SearchResult SolveIteratedLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress,
    const IteratedLinKernighanOptions& options)
{
    if (distances.townCount() < 2)
        throw TooFewTownsError(distances.townCount());
    const std::uint64_t kicks = options.untilStopped ? std::numeric_limits<std::uint64_t>::max()
        : options.kicks > 0                          ? options.kicks
                            : static_cast<std::uint64_t>(distances.townCount());
    const TrialPlan plan { options.seed ? *options.seed : ClockSeed(), kicks, options.untilStopped,
        options.longestSegment };
    // No count to reach when only the stop ends it.
    progress.begin(options.untilStopped ? 0 : kicks);

    TDynamicMasN tour = StartTour(distances);
    LinKernighanEngine start(
        distances, LinKernighanEngine::defaultNeighbours, options.alphaCandidates);
    start.setTour(tour, TourLength(tour, distances));
    start.queueAll();
    FirstDescent firstDescent(progress);
    const bool stopped = !start.run(&firstDescent);
    start.copyTour(tour);
    progress.improved(start.length(), tour);
    // Too few towns for three segments and a town outside them: nothing to kick.
    if (stopped || distances.townCount() < 4) {
        SearchResult result = TourResult(std::move(tour), distances);
        result.stopped = stopped;
        return result;
    }

    // A step is one kick with the Lin–Kernighan after it, kept or taken back; steps are
    // shown from the calling thread alone, which then makes every trial itself.
    MoveSteps steps(&progress, options.untilStopped ? 0 : kicks);
    if (steps.active())
        steps.start(tour);
    const auto threads = static_cast<std::uint64_t>(std::max(SearchThreads(), 1));
    const std::uint64_t trials
        = options.untilStopped ? threads : std::min(trialsOfAKickCount, kicks);
    TrialBoard board(trials, start.length());
    const auto work = [&](SearchProgress* reporting) {
        MoveSteps quiet(nullptr);
        for (;;) {
            const std::uint64_t trial = board.nextTrial.fetch_add(1);
            if (trial >= trials)
                return;
            LinKernighanEngine engine(start);
            runTrial(engine, plan, trial, board, reporting, reporting ? steps : quiet);
            board.finish(trial, engine);
        }
    };
    std::vector<std::jthread> helpers;
    const std::uint64_t helperCount
        = steps.active() ? 0 : std::min<std::uint64_t>(threads - 1, trials - 1);
    for (std::uint64_t k = 0; k < helperCount; ++k)
        if (std::jthread helper = StartHelperThread([&] { work(nullptr); }); helper.joinable())
            helpers.push_back(std::move(helper));
    work(&progress);
    board.waitForTrials(progress);
    helpers.clear();
    if (!board.stop && board.lastReported != board.kicksMade)
        board.report(progress);
    board.publish(progress);
    SearchResult result = TourResult(board.best().tour, distances);
    result.stopped = board.stop.load();
    return result;
}

} // namespace UZadacha
