#pragma once

// A class set written to its folder: for each variant its TSPLIB table, its task sheet and its
// answer key (the written solution of the chosen method), as HTML or PDF.

#include "ClassVariants.h"

#include <atomic>
#include <functional>

namespace VariantFiles {

// Called after each variant with the count done; false stops before the next one.
using Progress = std::function<bool(int done, int total)>;

// Creates the folder when missing and overwrites files already there (the dialog asks first,
// from ClassVariants::existingFiles). Throws CommandError; false when stopped by `progress` or
// by `stop` (set from another thread, checked by each answer key's run as well).
bool write(const VariantSettings& settings, const Progress& progress,
    const std::atomic_bool* stop = nullptr);

} // namespace VariantFiles
