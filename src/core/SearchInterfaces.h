#pragma once

// The seam between the searches and whoever runs them: the table as the user left it, the
// progress of a run, and its result.

#include "DistanceMatrix.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace UZadacha {

class TableCells;

// Read access to the distance table as the user left it.
class DistanceGrid {
public:
    virtual ~DistanceGrid() = default;
    virtual int townCount() const = 0;
    // Text of the cell holding the distance from town `from` to town `to`, both numbered from 1,
    // encoded as UTF-8.
    virtual std::string cellText(int from, int to) const = 0;
    // Called once after a read that found empty cells and took them as 0.
    virtual void emptyCellsReplaced() const { }
    // The cells themselves, when the grid keeps them so: a read then skips the texts.
    virtual const TableCells* cells() const { return nullptr; }
};

// Progress of one search, reported in blocks. Called on the thread that runs the search.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // The search will take `totalSteps` steps (tours or iterations).
    virtual void begin(std::uint64_t totalSteps) { static_cast<void>(totalSteps); }
    // `stepsDone` steps are finished; false asks the search to stop as soon as it can.
    virtual bool advance(std::uint64_t stepsDone)
    {
        static_cast<void>(stepsDone);
        return true;
    }
    // A tour shorter than every one reported before in this run (town numbers from 1). Searches
    // call it at their report points, never once per tour, so it may copy the tour.
    virtual void improved(TourLengthValue length, std::span<const std::int32_t> tour)
    {
        static_cast<void>(length);
        static_cast<void>(tour);
    }
    // Exact methods that bound the optimum from below: the bound proven so far, never above the
    // optimum, each time it rises. Branch and bound also reports its gauge as the share of the
    // search tree closed (see SolveBranchBound), so the gauge and the gap between this bound
    // and the best tour close together.
    virtual void boundImproved(TourLengthValue lowerBound) { static_cast<void>(lowerBound); }
    // Branch and bound: the nodes of the search tree explored so far in this run, at its report
    // points (for a count and a rate).
    virtual void nodesExplored(std::uint64_t nodes) { static_cast<void>(nodes); }
    // The ant colony after each iteration (counted from 1): the shortest tour of that iteration's
    // ants and the shortest so far.
    virtual void iterationFinished(
        std::uint64_t iteration, TourLengthValue iterationBest, TourLengthValue bestSoFar)
    {
        static_cast<void>(iteration);
        static_cast<void>(iterationBest);
        static_cast<void>(bestSoFar);
    }
};

struct SearchResult {
    TourLengthValue bestLength = 0;
    TDynamicMasN bestTour;
    // The progress sink asked to stop; the best values are those found until then.
    bool stopped = false;
    // The exact methods: bestLength is proven shortest. A stopped branch and bound may have
    // proven it while still choosing the first tour of that length.
    bool proven = false;
    // The best lower bound on the optimum proven by the run (the exact methods; none for the
    // others, or before a bound was reached). Never above the optimum nor above bestLength.
    std::optional<TourLengthValue> lowerBound;
    // Branch and bound: the nodes its search explored.
    std::uint64_t nodes = 0;
};

} // namespace UZadacha
