/*
 * Runs simulated annealing on a tour held in an ArrayTour. MoveDraw picks a random town, one of
 * its candidate neighbours and one of four move kinds, then returns the length change; make
 * applies the move from the last draw. accepts decides each drawn move by the exp(-change /
 * temperature) rule. SolveAnnealing runs stages of movesPerTown * n draws, multiplies the
 * temperature by cooling after each stage, keeps the best tour and publishes it at most once a
 * stage. AnnealingStartTemperature samples draws the same way from the first tour without applying
 * any of them.
 */
#include "SimulatedAnnealing.h"

#include "core/RandomDistances.h"
#include "core/SolverErrors.h"
#include "solver/common/ArrayTour.h"
#include "solver/common/NeighbourLists.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace UZadacha {

namespace {

    // Candidates for a town's new edge: its nearest towns.
    constexpr int candidateCount = 10;
    // Or-opt moves runs of up to this many towns.
    constexpr std::size_t longestRun = 3;
    // Moves drawn from the first tour to set the start temperature.
    constexpr int sampledMoves = 2000;
    // Within a long stage, Stop is heard every this many moves.
    constexpr std::uint64_t movesPerReport = 1 << 12;

    // Draws the moves of a run: a town, one of its candidates, and a move that joins them.
    class MoveDraw {
    public:
        // The outgoing lists are always built. The incoming lists are built only for an asymmetric
        // table; on a symmetric one, draw falls back to the outgoing lists whenever m_incoming has
        // no width.
        MoveDraw(const TDynamicMasNN& distances, bool symmetric)
            : m_outgoing(distances, candidateCount, NeighbourLists::Direction::Outgoing,
                NeighbourLists::Candidates::Quadrants)
        {
            // Kind 2 puts in the edge c -> a, so on an asymmetric table c must be near a in the
            // incoming direction. On a symmetric table the outgoing lists serve both directions.
            if (!symmetric)
                m_incoming = NeighbourLists(
                    distances, candidateCount, NeighbourLists::Direction::Incoming);
        }

        // A move on `tour` and its change of length; false when the draw gives no move.
        bool draw(const ArrayTour& tour, RandomEngine& random, TourLengthValue& delta)
        {
            const std::size_t n = tour.size();
            const std::size_t a = std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
            // One number in [0, 4 * width) chooses both the candidate and the move kind, each
            // uniformly. For example, with width 10, pick 37 gives candidate 9 and kind 1.
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(
                0, static_cast<std::size_t>(m_outgoing.width()) * 4 - 1)(random);
            const std::size_t candidate = pick / 4;
            const std::size_t kind = pick % 4;
            const std::size_t i = tour.positionOf(a);
            // Kinds 0 and 1 are 2-opt moves and kinds 2 and 3 are Or-opt moves, so each family
            // gets half of the draws.
            if (kind < 2) {
                // 2-opt: the new edge a -> b, after a (reversing succ(a) ... b) or before it
                // (pred(a) -> pred(b) and a -> b, reversing a ... pred(b)).
                const std::size_t b = m_outgoing.of(a)[candidate];
                const std::size_t j = tour.positionOf(b);
                m_twoOpt = true;
                if (kind == 0) {
                    m_i = i;
                    m_j = j;
                } else {
                    // Stepping both positions back one makes the move put in pred(a) -> pred(b)
                    // together with a -> b.
                    m_i = tour.step(i, -1);
                    m_j = tour.step(j, -1);
                }
                // When the positions are equal, or j directly follows i, both removed edges would
                // be the same edge, so there is no move.
                if (m_i == m_j || tour.step(m_i, 1) == m_j)
                    return false;
                delta = tour.twoOptDelta(m_i, m_j);
                return true;
            }
            // Or-opt, joining a to one of its nearest towns: the run from a goes after c, by
            // the new edge c -> a, or the run ending at a goes before e, by a -> e.
            m_run = std::uniform_int_distribution<std::size_t>(1, longestRun)(random);
            // The run, c and the town before the run must all be distinct. For example, on 3 towns
            // a run of 2 gives 4 > 3 and is refused, while a run of 1 is allowed.
            if (m_run + 2 > n)
                return false;
            if (kind == 2) {
                const NeighbourLists& lists = m_incoming.width() > 0 ? m_incoming : m_outgoing;
                m_c = lists.of(a)[candidate];
                m_i = i;
            } else {
                m_c = tour.previous(m_outgoing.of(a)[candidate]);
                // For kind 3 the run ends at a, so it starts m_run - 1 places earlier; a run of 3
                // starts at step(i, -2). c is the town before the chosen candidate e, so the run
                // lands between c and e.
                m_i = tour.step(i, 1 - static_cast<std::ptrdiff_t>(m_run));
            }
            // If c lies inside the run, or already directly precedes it, the move would not be
            // well formed or would leave the tour unchanged, so the draw gives no move.
            if (tour.inRun(m_c, m_i, m_run) || m_c == tour.townAt(tour.step(m_i, -1)))
                return false;
            m_twoOpt = false;
            delta = tour.orOptDelta(m_i, m_run, m_c);
            return true;
        }

        // Valid only right after a draw that returned true, because it reuses the positions that
        // draw stored.
        void make(ArrayTour& tour) const
        {
            if (m_twoOpt)
                tour.twoOpt(m_i, m_j);
            else
                tour.orOpt(m_i, m_run, m_c);
        }

    private:
        NeighbourLists m_outgoing;
        NeighbourLists m_incoming;
        // The state of the last successful draw: the move family, its positions, the run length
        // and the town c.
        bool m_twoOpt = true;
        std::size_t m_i = 0;
        std::size_t m_j = 0;
        std::size_t m_run = 1;
        std::size_t m_c = 0;
    };

    // A non-worsening move is always accepted. A worsening one is accepted with chance exp(-delta
    // / T); for example, delta 10 at T ≈ 14.43 is accepted half the time.
    bool accepts(TourLengthValue delta, double temperature, RandomEngine& random)
    {
        if (delta <= 0)
            return true;
        // The negated test also catches a zero or NaN temperature, where only non-worsening moves
        // pass.
        if (!(temperature > 0))
            return false;
        return std::uniform_real_distribution<double>(0.0, 1.0)(random)
            < std::exp(-static_cast<double>(delta) / temperature);
    }

} // namespace

void CheckAnnealingOptions(const AnnealingOptions& options)
{
    // Each check is written negated so that a NaN value fails it and throws.
    if (!(options.cooling > AnnealingLimits::coolingAbove
            && options.cooling < AnnealingLimits::coolingBelow))
        throw InvalidMetaheuristicOptionError("cooling");
    if (options.movesPerTown < AnnealingLimits::fewestMovesPerTown)
        throw InvalidMetaheuristicOptionError("movesPerTown");
    if (!(options.startTemperature >= AnnealingLimits::lowestStartTemperature
            && std::isfinite(options.startTemperature)))
        throw InvalidMetaheuristicOptionError("startTemperature");
}

// Makes 2000 draws, all from the unchanged first tour, and averages the positive changes. Solving
// exp(-mean / T) = 1/2 gives T = mean / ln 2; for example, a mean of 100 gives T ≈ 144.3. The
// result is 0 when no sampled draw worsens the tour, and then the search takes only non-worsening
// moves.
double AnnealingStartTemperature(
    const TDynamicMasNN& distances, const TDynamicMasN& tour, std::uint64_t seed)
{
    if (tour.size() < 3)
        return 0;
    const bool symmetric = IsSymmetric(distances);
    ArrayTour current(distances, symmetric);
    current.assign(tour);
    MoveDraw moves(distances, symmetric);
    RandomEngine random(seed);
    double worsening = 0;
    int counted = 0;
    for (int k = 0; k < sampledMoves; ++k) {
        TourLengthValue delta = 0;
        if (moves.draw(current, random, delta) && delta > 0) {
            worsening += static_cast<double>(delta);
            ++counted;
        }
    }
    // exp(-mean / T) = 1/2.
    return counted > 0 ? worsening / counted / std::log(2.0) : 0;
}

SearchResult SolveAnnealing(
    const TDynamicMasNN& distances, SearchProgress& progress, const AnnealingOptions& options)
{
    CheckAnnealingOptions(options);
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
    TDynamicMasN first = NearestNeighbourTour(distances);
    SearchResult result = TourResult(first, distances);
    progress.begin(0);
    progress.improved(result.bestLength, result.bestTour);
    // With two towns there is a single cycle, so the nearest-neighbour tour is already the answer.
    if (townCount < 3)
        return result;

    const bool symmetric = IsSymmetric(distances);
    ArrayTour current(distances, symmetric);
    current.assign(first);
    MoveDraw moves(distances, symmetric);
    RandomEngine random(seed);
    // A start temperature of 0 means it is derived here. The derivation uses its own engine on the
    // same seed, so its sampled draws repeat the search's first draws.
    double temperature = options.startTemperature > 0
        ? options.startTemperature
        : AnnealingStartTemperature(distances, first, seed);
    TDynamicMasN bestTour = first;
    TourLengthValue bestLength = current.length();
    // The product is taken in 64 bits so that movesPerTown * n cannot overflow an int; for
    // example, 100 * 1000 gives 100000 moves per stage.
    const std::uint64_t movesPerStage
        = static_cast<std::uint64_t>(options.movesPerTown) * static_cast<std::uint64_t>(townCount);
    const bool steps = progress.wantsSteps();
    TDynamicMasN stepTour;

    for (std::uint64_t stage = 1;; ++stage) {
        std::uint64_t accepted = 0;
        std::uint64_t rejected = 0;
        const TourLengthValue bestBefore = bestLength;
        for (std::uint64_t move = 0; move < movesPerStage; ++move) {
            // Stop is checked at moves 4095, 8191 and so on, with stage - 1 finished stages.
            // Breaking here still reaches the best-tour report below, so an improvement found
            // earlier in the stage is kept.
            if (move % movesPerReport == movesPerReport - 1 && !progress.advance(stage - 1)) {
                result.stopped = true;
                break;
            }
            TourLengthValue delta = 0;
            if (!moves.draw(current, random, delta) || !accepts(delta, temperature, random)) {
                ++rejected;
                continue;
            }
            // A zero-change move is neither applied nor counted as accepted or rejected. A stage
            // made only of such moves therefore ends the run.
            if (delta == 0)
                continue;
            moves.make(current);
            ++accepted;
            if (current.length() < bestLength) {
                bestLength = current.length();
                current.copyTo(bestTour);
            }
        }
        // Rebuilding the result only when this stage lowered the best keeps progress.improved to
        // at most one call per stage.
        if (bestLength < bestBefore) {
            result = TourResult(bestTour, distances);
            progress.improved(result.bestLength, result.bestTour);
        }
        if (result.stopped)
            break;
        if (steps) {
            stepTour = current.towns();
            StepEvent event;
            event.kind = StepKind::Stage;
            event.number = stage;
            event.path = stepTour;
            event.length = current.length();
            event.best = bestLength;
            const StepValue values[] = { { "accepted", static_cast<double>(accepted) },
                { "rejected", static_cast<double>(rejected) }, { "temperature", temperature } };
            event.values = values;
            if (!progress.step(event)) {
                result.stopped = true;
                break;
            }
        }
        progress.iterationFinished(stage, current.length(), bestLength);
        progress.iterationValue(stage, temperature);
        if (!progress.advance(stage)) {
            result.stopped = true;
            break;
        }
        // This check comes after the stage's reports, so the last stage is still reported.
        if (accepted == 0)
            break;
        // Cooling lies in (0, 1), so the temperature falls geometrically; for example, 100 becomes
        // 95 and then 90.25 with cooling 0.95.
        temperature *= options.cooling;
    }
    return result;
}

} // namespace UZadacha
