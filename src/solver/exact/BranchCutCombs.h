#pragma once

// Combs for branch and cut: handles and teeth from the blocks (2-connected pieces) of the graph
// of the fractional edges of a solution, tightened a town at a time.

#include <vector>

namespace UZadacha {

struct SupportEdge {
    int u;
    int v;
    double value;
};

// Handle H and teeth T1…Tk (k odd, at least 3, pairwise disjoint, each with a town in H and one
// outside it): every tour crosses x(δ(H)) + Σ x(δ(Ti)) ≥ 3k + 1.
struct Comb {
    std::vector<char> handle;
    std::vector<std::vector<int>> teeth;
    double rhs() const { return 3.0 * static_cast<double>(teeth.size()) + 1; }
};

// x(δ(S)) + Σ x(δ(Ti)) of the solution given by its edges above 0.
double CombLeft(const Comb& comb, const std::vector<SupportEdge>& support);

// The combs the solution (its edges above 0 over `vertices` towns, each town's values summing
// to 2) violates by more than `tolerance`: a handle for each block of its fractional edges with
// the edges at 1 and the pieces hanging on the block's cut towns as teeth, each comb tightened.
std::vector<Comb> SeparateBlockCombs(
    int vertices, const std::vector<SupportEdge>& support, double tolerance);

} // namespace UZadacha
