#pragma once

// The seam between the searches and whoever runs them: the table as the user left it, the
// progress of a run, and its result.

#include "DistanceMatrix.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// What one step of a method did, for someone watching a run step by step. The spans point into
// the search's own state and hold only during the call: a listener copies what it keeps. What
// only one method's steps have travels as its named `values`, which that method's file in the
// program reads by name.
enum class StepKind {
    // A search measured one whole tour (`path`, closed).
    Tour,
    // A bounded search looked at one node: the partial path, its bound, cut or branched.
    Node,
    // A search over sets of towns filled every entry of one set size (values "setSize",
    // "entries"); `path` is the best partial path from town 1 over that many towns.
    SetSize,
    // A builder of many tours per iteration built one (values "ant", "iteration"), with
    // `pairWeights` as they stood after the last iteration.
    AntTour,
    // A search finished one iteration: its best tour, its `pairWeights` just laid.
    Iteration,
    // A tour construction placed one town (nearest neighbour, insertion) or took one edge
    // (greedy): `path` is the partial tour, `towns` the town placed or the edge's ends.
    TownAdded,
    EdgeAdded,
    // A local search made one move: `path` is the tour after it, `edges` the edges it removed,
    // then after `removedEdges` the edges it added; a method's own values say more of it.
    Move,
    // A search solved its linear program once (`number` counts the rounds): `edges` are the
    // edges of the solution with `edgeValues` their values, `towns` the set of the cut it found
    // then, and its values the program's value and the cuts it found.
    LpRound,
    // A search finished its stage `number` (of `total`, 0 when unknown): what the stage built,
    // in `edges`, `towns`, `fixedEdges` or `path` (closed, perhaps with repeats), and its values.
    Stage,
    // A search bred one generation: its best tour (`path`, `length`), and its values.
    Generation,
};

// A value of one method's own on its step, under the name that method's file in the program
// reads it by. The name is a literal that outlives the run.
struct StepValue {
    const char* name = "";
    double value = 0;
};

// What branch and bound did with a node, and why.
enum class NodeOutcome {
    // Its bound leaves room for a shorter tour: it splits into children (`edges`, `towns`).
    Branched,
    // Its bound is no less than the best tour's length.
    CutByBound,
    // No tour holds the edges it fixes.
    NoTour,
    // It is a whole tour (`path`, closed), no shorter than the best.
    Leaf,
    // It is a whole tour, the best from now on.
    NewBest,
};

constexpr TourLengthValue noLength = std::numeric_limits<TourLengthValue>::max();

// A node's reduced matrix, for a listener that shows it. Cells are row by row over the remaining
// towns, noLength for ∞; what leaving a zero out would add sits at the same place (noLength for
// ∞, and for a cell that is no zero).
struct ReducedMatrix {
    std::span<const std::int32_t> rowTowns;
    std::span<const std::int32_t> columnTowns;
    std::span<const TourLengthValue> cells;
    std::span<const TourLengthValue> zeroCosts;
    // The node's own reduction: what its rows and its columns gave up.
    TourLengthValue rowReduction = 0;
    TourLengthValue columnReduction = 0;
    // The zero it branches on, as indices of rowTowns and columnTowns; -1 when it does not.
    int chosenRow = -1;
    int chosenColumn = -1;
};

// One node of a branch and bound's search tree, as its picture draws it: the node's step number
// and its parent's (0 for the root), the decision that made it (StepEvent), its bound (noLength
// when it has none) and what became of it.
struct SearchTreeNode {
    std::uint64_t number = 0;
    std::uint64_t parent = 0;
    std::array<std::int32_t, 2> decision { 0, 0 };
    bool decisionExcluded = false;
    TourLengthValue bound = noLength;
    NodeOutcome outcome = NodeOutcome::Branched;
};

struct StepEvent {
    StepKind kind = StepKind::Tour;
    // Counted from 1 in this run; `total` is how many there will be, 0 when unknown.
    std::uint64_t number = 0;
    std::uint64_t total = 0;
    // Town numbers from 1: the tour (closed) or the partial path (open) the step is about.
    std::span<const std::int32_t> path;
    bool closed = true;
    // Towns the step touched, and edges as pairs of towns (from, to, from, to, ...).
    std::span<const std::int32_t> towns;
    std::span<const std::int32_t> edges;
    // Of `edges`, the first `removedEdges` pairs left the tour, the rest came in.
    int removedEdges = 0;
    // Branch and bound: the edges its node fixes, as pairs, when `path` does not show them.
    // Its `edges` are first the `removedEdges` pairs that branching excluded on the way to it,
    // then, when it branches, the edges it branches on; `towns` the town or subtour at them.
    std::span<const std::int32_t> fixedEdges;
    // The path's length (closed or open), the best tour so far, and a node's lower bound.
    TourLengthValue length = noLength;
    TourLengthValue best = noLength;
    TourLengthValue bound = noLength;
    NodeOutcome outcome = NodeOutcome::Branched;
    // The method's own values of this step (StepValue); value() finds one by its name.
    std::span<const StepValue> values;
    // A weight for each pair of towns, row by row (townCount × townCount), which the route
    // picture draws as trails; else empty.
    std::span<const double> pairWeights;
    // The values of `edges`, for a search whose solution is fractional (StepKind::LpRound).
    std::span<const double> edgeValues;
    // The search tree: the number of the node this one branched from (0 for the root and for
    // a search that does not say), and the arc or edge of that branching (`decision`, from and
    // to; 0, 0 for the root): taken, or excluded when `decisionExcluded`.
    std::uint64_t parent = 0;
    std::array<std::int32_t, 2> decision { 0, 0 };
    bool decisionExcluded = false;
    // A search on reduced matrices: the node's matrix, during the call only.
    const ReducedMatrix* matrix = nullptr;
    // The nodes of the search tree settled since the last step, for a step of
    // another kind (an LpRound); the search tree's nodes of a Node step are its own fields, and
    // for a node that branches, its children not taken yet (numbered 0: a number comes when
    // one is taken).
    std::span<const SearchTreeNode> treeNodes;

    // The value named `name`, 0 when the step has none.
    double value(std::string_view name) const
    {
        for (const StepValue& each : values)
            if (name == each.name)
                return each.value;
        return 0;
    }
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
    // A search that works in rounds of a linear program: the rounds so far and the inequalities
    // they added.
    virtual void roundsDone(std::uint64_t rounds, std::uint64_t added)
    {
        static_cast<void>(rounds);
        static_cast<void>(added);
    }
    // A search of iterations after each (counted from 1): the shortest tour of that iteration
    // and the shortest so far.
    virtual void iterationFinished(
        std::uint64_t iteration, TourLengthValue iterationBest, TourLengthValue bestSoFar)
    {
        static_cast<void>(iteration);
        static_cast<void>(iterationBest);
        static_cast<void>(bestSoFar);
    }
    // A search whose iterations have a value of their own that a chart draws beside the
    // lengths, after iteration `iteration` (counted as iterationFinished counts it).
    virtual void iterationValue(std::uint64_t iteration, double value)
    {
        static_cast<void>(iteration);
        static_cast<void>(value);
    }
    // Whether someone watches the steps. A search asks once when it starts (and may ask again at
    // its report points): when false it never builds a StepEvent, so an ordinary run pays one
    // branch. When true, a search that splits its work among threads keeps to one, so steps
    // come in order; the result is the same either way.
    virtual bool wantsSteps() const { return false; }
    // One step, on the search's thread; the listener may block here (that is how a paused run
    // waits). False asks the search to stop, as advance() does.
    virtual bool step(const StepEvent& event)
    {
        static_cast<void>(event);
        return true;
    }
};

// A straight run keeps the first nodes of its tree for the picture, no more.
constexpr std::size_t searchTreeNodesKept = 2000;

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
    // Branch and cut: the rounds of its linear program and the cuts it added.
    std::uint64_t lpRounds = 0;
    std::uint64_t cuts = 0;
    // The first searchTreeNodesKept of them, in the order explored, for a method that draws its
    // tree; `nodes` says how many there were in all.
    std::vector<SearchTreeNode> tree;
};

} // namespace UZadacha
