#pragma once

// A run watched step by step for its written solution: every node of a branch and bound (with
// Little's method's reduced matrices) or every tour of the exhaustive search, kept as the steps
// came, beside the run's report.

#include "app/methods/SearchMethods.h"
#include "app/run/RunSession.h"
#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// A node's reduced matrix as Little's method reported it, copied out of the step.
struct SolutionMatrix {
    std::vector<std::int32_t> rowTowns;
    std::vector<std::int32_t> columnTowns;
    // Row by row; UZadacha::noLength for ∞, as the penalties.
    std::vector<UZadacha::TourLengthValue> cells;
    std::vector<UZadacha::TourLengthValue> penalties;
    UZadacha::TourLengthValue rowReduction = 0;
    UZadacha::TourLengthValue columnReduction = 0;
    int chosenRow = -1;
    int chosenColumn = -1;
};

// One node of the search tree as its step told it.
struct SolutionNode {
    std::uint64_t number = 0;
    std::uint64_t parent = 0;
    std::array<std::int32_t, 2> decision { 0, 0 };
    bool decisionExcluded = false;
    UZadacha::TourLengthValue bound = UZadacha::noLength;
    UZadacha::TourLengthValue best = UZadacha::noLength;
    UZadacha::NodeOutcome outcome = UZadacha::NodeOutcome::Branched;
    // The arc or edge it branches on (0, 0 when it does not), and Little's penalty of it.
    std::array<std::int32_t, 2> branchArc { 0, 0 };
    UZadacha::TourLengthValue branchPenalty = UZadacha::noLength;
    // The arcs or edges it fixes, as pairs, and a leaf's tour (closed).
    std::vector<std::int32_t> fixedEdges;
    std::vector<std::int32_t> tour;
    UZadacha::TourLengthValue tourLength = UZadacha::noLength;
    // Little's method, for a node shown in full.
    bool hasMatrix = false;
    SolutionMatrix matrix;
};

struct SolutionTour {
    std::vector<std::int32_t> path;
    UZadacha::TourLengthValue length = 0;
};

// What a written solution is made of.
struct SolutionRecord {
    SearchSettings settings;
    UZadacha::TDynamicMasNN distances;
    QStringList townNames;
    UZadacha::SearchResult result;
    // The six lines the log has.
    QStringList reportLines;
    // The nodes in the order taken: the first shownNodes in full, then only the one that gave
    // the tour (in full) among the light ones; nodeCount says how many there were.
    std::vector<SolutionNode> nodes;
    std::uint64_t nodeCount = 0;
    std::vector<SolutionTour> tours;
};

// How the run's long-run question is put to the one who asked for the solution: the window has
// asked already, the command line says the estimate, a class's variants ask nobody.
class RunQuestions {
public:
    virtual ~RunQuestions() = default;
    // `question` is `estimate` followed by «Начать?». True to start.
    virtual bool startLongRun(const QString& question, const QString& estimate) = 0;

protected:
    RunQuestions() = default;
    RunQuestions(const RunQuestions&) = default;
    RunQuestions& operator=(const RunQuestions&) = default;
};

namespace SolutionRun {

// Nodes written in full; the one that gives the tour is written whatever its number.
constexpr std::uint64_t shownNodes = 200;
// Light records kept of the nodes past them, for the children's bounds and the tree.
constexpr std::size_t keptNodes = 200000;

// Runs the method on the table with its steps watched, through RunSession as every run goes.
// Throws the run's SolverError (a refusal); false from `ask` ends it with no record (nullopt),
// and so does `stop` set while it goes (checked at each step, from another thread).
std::optional<SolutionRecord> run(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, const QStringList& townNames, RunQuestions& ask,
    const std::atomic_bool* stop = nullptr);

} // namespace SolutionRun
