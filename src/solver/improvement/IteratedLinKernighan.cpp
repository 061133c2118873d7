#include "IteratedLinKernighan.h"

#include "LinKernighanEngine.h"
#include "MoveSteps.h"
#include "RandomDistances.h"
#include "SolverErrors.h"
#include "TourConstruction.h"

#include <algorithm>
#include <limits>

namespace UZadacha {

namespace {

    constexpr std::uint64_t kicksPerReport = 16;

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

} // namespace

SearchResult SolveIteratedLinKernighan(const TDynamicMasNN& distances, SearchProgress& progress,
    const IteratedLinKernighanOptions& options)
{
    if (distances.townCount() < 2)
        throw TooFewTownsError(distances.townCount());
    const std::uint64_t kicks = options.untilStopped ? std::numeric_limits<std::uint64_t>::max()
        : options.kicks > 0                          ? options.kicks
                            : static_cast<std::uint64_t>(distances.townCount());
    RandomEngine random(options.seed ? *options.seed : ClockSeed());
    // No count to reach when only the stop ends it.
    progress.begin(options.untilStopped ? 0 : kicks);

    TDynamicMasN tour = GreedyTour(distances);
    LinKernighanEngine engine(distances);
    engine.setTour(tour, TourLength(tour, distances));
    engine.queueAll();
    FirstDescent firstDescent(progress);
    bool stopped = !engine.run(&firstDescent);
    TourLengthValue reported = engine.length();
    const auto report = [&] {
        engine.copyTour(tour);
        reported = engine.length();
        progress.improved(reported, tour);
    };
    report();

    // Too few towns for three segments and a town outside them: nothing to kick.
    const bool canKick = distances.townCount() >= 4;
    // A step is one kick with the Lin–Kernighan after it, kept or taken back.
    MoveSteps steps(&progress, canKick && !options.untilStopped ? kicks : 0);
    TDynamicMasN stepTour(steps.active() ? tour.size() : 0);
    if (steps.active())
        steps.start(tour);
    for (std::uint64_t kick = 0; kick < kicks && canKick && !stopped; ++kick) {
        const TourLengthValue before = engine.length();
        engine.kick(random, options.longestSegment);
        engine.run(nullptr);
        if (engine.length() <= before)
            engine.keepTrial();
        else
            engine.undoTrial();
        if (steps.active()) {
            engine.copyTour(stepTour);
            const TourLengthValue best = std::min(engine.length(), reported);
            if (!steps.moved(stepTour, engine.length(), best)) {
                stopped = true;
                break;
            }
        }
        if ((kick + 1) % kicksPerReport == 0 || kick + 1 == kicks) {
            if (engine.length() < reported)
                report();
            stopped = !progress.advance(kick + 1);
        }
    }
    if (engine.length() < reported)
        report();
    SearchResult result = TourResult(std::move(tour), distances);
    result.stopped = stopped;
    return result;
}

} // namespace UZadacha
