#pragma once

// How long an exhaustive search will take on this machine, for the question before a long run.

namespace UZadacha {

// Tours a second a search on this machine measures with the threads a run uses now
// (SearchThreads()): the speed noted last at that count, else a calibration of a few
// milliseconds on a 13-town table, run once per process and count.
double ExhaustiveToursPerSecond();
// The window notes the speed of each finished run, so the next estimate follows the machine; the
// speed stands for the threads the run used.
void NoteExhaustiveSpeed(double toursPerSecond);
// Seconds a whole search over `townCount` towns should take: its tours at that speed, and the
// build of its leaf table as long as the calibration's took for its size.
double EstimateExhaustiveSeconds(int townCount);

} // namespace UZadacha
