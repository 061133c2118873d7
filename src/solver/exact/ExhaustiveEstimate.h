#pragma once

// How long an exhaustive search will take on this machine, for the question before a long run.

#include <functional>

namespace UZadacha {

// Tours a second a search on this machine measures with the threads a run uses now
// (SearchThreads()): the speed noted last at that count, else a calibration of a few short
// rounds on a 13-town table (under a tenth of a second), run once per process and count.
double ExhaustiveToursPerSecond();
// The window notes the speed of each finished run, so the next estimate follows the machine; the
// speed stands for the threads the run used.
void NoteExhaustiveSpeed(double toursPerSecond);
// Seconds a whole search over `townCount` towns should take: its tours at that speed, and the
// build of its leaf table as long as the calibration's took for its size.
double EstimateExhaustiveSeconds(int townCount);

// One calibration round: the tours a second it measured (0 when it measured nothing) and the
// seconds before its first report that went on anything but tours.
struct ExhaustiveSpeedRound {
    double toursPerSecond = 0;
    double setupSeconds = 0;
};
// Runs `round` until `secondsSpent` (seconds since the calibration began) reaches
// `budgetSeconds` (once a round has measured a speed) or `maxRounds` have run, and keeps the
// fastest speed and the shortest setup: a round the machine preempted or shared with other work is
// slower, never faster, so the fastest stays the same from one process to the next where a single
// round varies fourfold.
ExhaustiveSpeedRound FastestExhaustiveRound(const std::function<ExhaustiveSpeedRound()>& round,
    const std::function<double()>& secondsSpent, int maxRounds, double budgetSeconds);

} // namespace UZadacha
