#pragma once

// Each method's part of a written solution, in the method's own file.

#include "SolutionDocument.h"

namespace LittleSolution {
void write(const SolutionRecord& record, SolutionDocument& document);
}
namespace BranchBoundSolution {
void write(const SolutionRecord& record, SolutionDocument& document);
}
namespace ExhaustiveSolution {
// The most towns whose every tour is written out: 720 tours at 7.
constexpr int mostTowns = 7;
void write(const SolutionRecord& record, SolutionDocument& document);
}

namespace LittleSolution {
// A node's matrix before its own reduction, with the minima its rows gave up and then its
// columns: rebuilt from its parent's reduced matrix (the root's from the table) with the arcs
// the node's decision made ∞. Nothing when the node or its parent was not kept in full.
struct Reduction {
    std::vector<UZadacha::TourLengthValue> before;
    std::vector<UZadacha::TourLengthValue> rowMinima;
    std::vector<UZadacha::TourLengthValue> columnMinima;
};
std::optional<Reduction> reductionOf(const SolutionRecord& record, const SolutionNode& node);
} // namespace LittleSolution
