#pragma once

// How many threads the searches that share their work use: the exhaustive search, dynamic
// programming and the ants of one iteration. One setting for the whole program: the window
// leaves it at every core, `--threads` sets it for a command-line run. Whatever it is, a run
// gives the same result.

namespace UZadacha {

// The cores this machine offers, at least 1.
int AvailableCores();
// The threads a run uses, 1 ... AvailableCores(); every core until set.
int SearchThreads();
// Clamped to 1 ... AvailableCores(). Set before a run starts, not while one goes.
void SetSearchThreads(int threads);

} // namespace UZadacha
