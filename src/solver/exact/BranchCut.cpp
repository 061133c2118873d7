/*
 * Solves the table exactly by branch and cut over a GLPK linear program whose columns are edges.
 * An asymmetric table becomes a symmetric graph of 2n vertices: town t arrives as vertex t and
 * leaves as n + t, and the two are joined by an edge fixed at 1. run takes a starting tour and
 * builds the degree rows and near-neighbour columns. search then proves the optimum best bound
 * first, each node alternating simplex solves, separation of subtour, blossom and comb cuts, and
 * pricing of outside edges, before reduced-cost fixing and strong branching. chooseFirstShortest
 * then forces the lexicographically first shortest tour town by town.
 */
#include "BranchCut.h"

#include "BranchCutCombs.h"
#include "ExactRunGauge.h"
#include "GlpkGuard.h"
#include "HeldKarp.h"
#include "HeuristicTour.h"
#include "solver/common/NeighbourLists.h"
#include "solver/improvement/IteratedLinKernighan.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/one_bit_color_map.hpp>
#include <boost/graph/stoer_wagner_min_cut.hpp>
#include <glpk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace UZadacha {

// Raised by SolveBranchCut when the pair tables would not fit, and in place of std::bad_alloc and
// of a GLPK error that reports running out of memory.
BranchCutMemoryError::BranchCutMemoryError()
    : SolverError("branch and cut ran out of memory")
{
}

// Keeps GLPK's own message apart from the prefixed text the base error carries.
BranchCutLpError::BranchCutLpError(const std::string& message)
    : SolverError("the linear program solver failed: " + message)
    , m_glpkMessage(message)
{
}

namespace {

    // Values closer than this to 0 or 1 count as 0 or 1.
    constexpr double integralTolerance = 1e-6;
    // A cut is added when the solution misses it by more than this.
    constexpr double violationTolerance = 1e-4;
    // Each town's nearest neighbours in the first program.
    constexpr int nearestEdges = 10;
    // Columns priced in at once, at most, per town.
    constexpr int pricedPerTown = 1;
    // A cut row slack this many rounds in a row goes back to the pool.
    constexpr int idleRoundsBeforePool = 10;
    // Cutting at a node stops when this many rounds together raised the value by less than
    // this share of it.
    constexpr int stallRoundsRoot = 6;
    constexpr int stallRoundsNode = 3;
    // With a value of 1000 the gain sought is 1000 × 1e-5 = 0.01; below 1 the share is taken of 1,
    // so a value of 0.5 needs a gain of 1e-5.
    constexpr double stallGain = 1e-5;
    // The seed passed to iterated Lin–Kernighan for the starting tour of a symmetric table.
    constexpr std::uint64_t seed = 20'240'601;
    // Strong branching: the candidates tried and the dual simplex iterations for each side.
    constexpr std::size_t strongCandidates = 8;
    // A try cut short by this limit still gives the value reached, which branchingEdge never lets
    // fall below the node's.
    constexpr int strongIterations = 40;

    // The smallest integer length the value of the program allows, with room for the simplex's
    // rounding.
    TourLengthValue boundOf(double value)
    {
        // The 1e-6 and the relative 1e-9 absorb the simplex's overshoot: 1234.000002 less 1e-6 and
        // 1.234e-6 is 1233.99999977, which rounds up to 1234, while 1234.3 gives 1235.
        return static_cast<TourLengthValue>(std::ceil(value - 1e-6 - 1e-9 * std::fabs(value)));
    }

    // A tour of few towns: every one of them, in lexicographic order.
    SearchResult Enumerate(const TDynamicMasNN& distances, SearchProgress& progress)
    {
        // The gauge is opened here and closed after the enumeration, with nothing reported in
        // between.
        progress.begin(ExactGauge::steps);
        TDynamicMasN tour(static_cast<std::size_t>(distances.townCount()));
        // Town 1 stays first and only the rest are permuted, so each cyclic tour is met once per
        // direction: 4 towns give 3! = 6 orders, starting from the sorted one.
        std::iota(tour.begin(), tour.end(), 1);
        SearchResult result;
        result.bestLength = noLength;
        do {
            const TourLengthValue length = TourLength(tour, distances);
            // next_permutation visits the orders lexicographically from 1 2 … n, and the strict <
            // keeps the first of equal lengths, so the lexicographically first shortest tour is
            // the one kept.
            if (length < result.bestLength) {
                result.bestLength = length;
                result.bestTour = tour;
            }
        } while (std::next_permutation(tour.begin() + 1, tour.end()));
        // Lower bound and best are one length, so the result is proven without a search tree.
        progress.improved(result.bestLength, result.bestTour);
        progress.boundImproved(result.bestLength);
        progress.advance(ExactGauge::steps);
        result.proven = true;
        result.lowerBound = result.bestLength;
        return result;
    }

    // A valid inequality over the edges: x(δ(S)) ≥ 2 for a subtour cut; for a blossom with
    // handle S and teeth T, x(δ(S) \ T) − x(T) ≥ 1 − |T|; for a comb with handle S and teeth
    // T1…Tk (town sets, numbered in toothOf), x(δ(S)) + Σ x(δ(Ti)) ≥ 3k + 1.
    struct Cut {
        // One char per vertex of the graph, nonzero for the members of S or of the handle.
        std::vector<char> inSet;
        // A blossom's teeth as edge indices, kept sorted for the binary search in coefficientOf;
        // empty for subtour cuts and combs.
        std::vector<int> teeth;
        // For a comb, each vertex's tooth number, or -1 for a vertex in no tooth; empty otherwise.
        std::vector<int> toothOf;
        // The right side of the ≥ row: 2 for a subtour cut, 1 − |T| for a blossom, the comb's own
        // for a comb.
        double rhs = 2;
        // Its row in the program, 0 while it waits in the pool.
        int row = 0;
        // The number of rounds in a row that the row has been basic and slack; retireIdleRows
        // sends the cut to the pool once this passes idleRoundsBeforePool.
        int idle = 0;
        // True for combs as well as blossoms: separate counts both as blossom cuts.
        bool blossom() const { return !teeth.empty() || !toothOf.empty(); }
    };

    // The sets of the cut that the edge uv crosses.
    double crossings(const Cut& cut, int u, int v)
    {
        // An edge with one end in S counts 1. For a comb it counts once more for each tooth it
        // enters or leaves: ends in teeth 0 and 1 add 2, one end in tooth 0 and the other in none
        // adds 1, and both ends in one tooth add nothing.
        double crossed
            = cut.inSet[static_cast<std::size_t>(u)] != cut.inSet[static_cast<std::size_t>(v)] ? 1
                                                                                               : 0;
        if (!cut.toothOf.empty()) {
            const int a = cut.toothOf[static_cast<std::size_t>(u)];
            const int b = cut.toothOf[static_cast<std::size_t>(v)];
            if (a != b)
                crossed += (a >= 0 ? 1 : 0) + (b >= 0 ? 1 : 0);
        }
        return crossed;
    }

    // A column's bound outside any node's fixings: zero when ruled out by reduced costs or shut
    // while choosing, one for a town's pair edge or a chosen arc.
    enum class EdgeBase : char { open, zero, one };

    // An edge of the graph with u < v, as addColumns stores it; its index is its column less one.
    struct Edge {
        int u;
        int v;
        double cost;
    };

    // An open node of the best-first queue. It holds the bound of its parent's program, the count
    // it was made at, its share of the tree for the gauge (halved at each branching) and the (edge
    // index, at one) fixings from the root.
    struct Node {
        TourLengthValue bound;
        std::uint64_t order;
        double share;
        std::vector<std::pair<int, bool>> fixings;
        // For the search tree: the number of the node it branched from (0 for the root).
        std::uint64_t parent = 0;
    };

    // The queue's top is the node that compares greatest, so the least bound comes out first.
    // Among equal bounds the greater order, the node made last, comes first: of two siblings that
    // is the one fixing its edge at 1, pushed second.
    struct NodeOrder {
        bool operator()(const Node& a, const Node& b) const
        {
            if (a.bound != b.bound)
                return a.bound > b.bound;
            return a.order < b.order;
        }
    };

    // How processNode left a node: over the cutoff, without a solution, with a tour, fractional,
    // or with the run stopped.
    enum class NodeEnd { pruned, infeasible, tour, fractional, stopped };

    // A problem of this thread's GLPK environment; an error that freed the environment took
    // the problem with it.
    struct LpDeleter {
        void operator()(glp_prob* lp) const
        {
            if (!GlpkEnvironmentLost())
                glp_delete_prob(lp);
        }
    };
    using LpHandle = std::unique_ptr<glp_prob, LpDeleter>;

    LpHandle CreateProgram()
    {
        glp_prob* lp = nullptr;
        // Creation goes through the Glpk wrapper, as do the calls below that add or delete rows
        // and columns, set a row or column of the matrix, or run the simplex.
        Glpk([&] { lp = glp_create_prob(); });
        return LpHandle(lp);
    }

    using SupportGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
        boost::no_property, boost::property<boost::edge_weight_t, double>>;

    // One run's whole state: the program, the edge table mapping pairs to columns, the cut pool,
    // the best tour and the counters the gauge shows. SolveBranchCut calls run once on a fresh
    // object; the choice after the proof rewrites the columns' bounds.
    class BranchCutSearch {
    public:
        // m_vertices doubles the towns for an asymmetric table; the program is created here,
        // inside the GlpkThread environment that SolveBranchCut sets up first.
        BranchCutSearch(const TDynamicMasNN& distances, SearchProgress& progress)
            : m_distances(distances)
            , m_progress(progress)
            , m_gauge(progress)
            , m_townCount(distances.townCount())
            , m_directed(!IsSymmetric(distances))
            , m_vertices(m_directed ? 2 * m_townCount : m_townCount)
            , m_lp(CreateProgram())
        {
        }

        SearchResult run()
        {
            m_gauge.begin();
            m_steps = m_gauge.wantsSteps();
            // The starting tour comes before the program is built because buildProgram puts its
            // edges in as columns, giving the first program a feasible integral solution.
            TDynamicMasN start = startingTour();
            const TourLengthValue startLength = lengthOf(start);
            improve(std::move(start), startLength);
            buildProgram();

            // Only strictly shorter tours are sought: with a best of 1000 the cutoff is 999, and a
            // node whose bound rounds up to 1000 or more is closed unsolved.
            TourLengthValue cutoff = m_bestLength - 1;
            const bool finished = search(cutoff, false);
            // false means the run was stopped; the result keeps the best tour found and the last
            // lower bound, unproven.
            if (!finished)
                return finish(false);
            // The proof is complete: the gauge shows the whole tree done, and the bound meets the
            // best length before the choice starts.
            m_done = 1;
            raiseBound(m_bestLength);
            report();
            chooseFirstShortest();
            return finish(true);
        }

    private:
        // --- The graph ---

        std::size_t pairIndex(int u, int v) const
        {
            // The pair tables are row major over all vertices, with both orders of a pair: 60
            // asymmetric towns make 120 vertices and 14400 entries.
            return static_cast<std::size_t>(u) * static_cast<std::size_t>(m_vertices)
                + static_cast<std::size_t>(v);
        }
        // On an asymmetric table, vertex t < n is town t arriving and n + t the town leaving;
        // the pair is joined by an edge forced into every tour.
        bool allowed(int u, int v) const
        {
            // No loops. On an asymmetric table the only edges join an arriving copy to a leaving
            // copy, and these include each town's own pair edge.
            if (u == v)
                return false;
            if (!m_directed)
                return true;
            return (u < m_townCount) != (v < m_townCount);
        }
        bool pairEdge(int u, int v) const
        {
            return m_directed && (u + m_townCount == v || v + m_townCount == u);
        }
        // Symmetric, the cost is the table's distance. Asymmetric, the pair edge costs nothing,
        // and an edge from town a's leaving copy to town b's arriving copy costs a → b: with 5
        // towns, edge (3, 7) joins town 3 arriving with town 2 leaving and costs distance(2, 3).
        double cost(int u, int v) const
        {
            if (!m_directed)
                return m_distances.at(u, v);
            if (pairEdge(u, v))
                return 0;
            return u >= m_townCount ? m_distances.at(u - m_townCount, v)
                                    : m_distances.at(v - m_townCount, u);
        }
        // The edge of the graph that takes town `from` to town `to`.
        std::pair<int, int> edgeOfArc(int from, int to) const
        {
            // An arc leaves from the tail's leaving copy and enters the head's arriving copy.
            if (m_directed)
                return { from + m_townCount, to };
            return { from, to };
        }

        // A closed tour: the last town returns to the first.
        TourLengthValue lengthOf(const TDynamicMasN& tour) const
        {
            TourLengthValue length = 0;
            for (std::size_t k = 0; k < tour.size(); ++k)
                length += m_distances.at(tour[k], tour[(k + 1) % tour.size()]);
            return length;
        }

        // Towns from 0.
        TDynamicMasN startingTour()
        {
            TDynamicMasN tour;
            if (m_directed) {
                tour = HeuristicTour(m_distances);
            } else {
                // A progress that overrides nothing, so the heuristic's reports do not reach the
                // caller's progress.
                class Quiet : public SearchProgress {
                } quiet;
                IteratedLinKernighanOptions options;
                options.seed = seed;
                tour = SolveIteratedLinKernighan(m_distances, quiet, options).bestTour;
            }
            // The heuristics give towns from 1; the search works from 0, with town 0 rotated to
            // the front.
            for (std::int32_t& town : tour)
                --town;
            const auto first = std::find(tour.begin(), tour.end(), 0);
            std::rotate(tour.begin(), first, tour.end());
            return tour;
        }

        void improve(TDynamicMasN tour, TourLengthValue length)
        {
            // A symmetric tour is turned so its second town is the smaller neighbour of town 0: 0
            // 4 2 1 3 has 4 > 3 and becomes 0 3 1 2 4. chooseFirstShortest plans from this
            // orientation.
            if (!m_directed && tour.size() > 2 && tour[1] > tour.back())
                std::reverse(tour.begin() + 1, tour.end());
            m_best = std::move(tour);
            m_bestLength = length;
            m_gauge.improved(m_bestLength, m_best);
        }

        // --- The program ---

        void buildProgram()
        {
            // Row r holds vertex r − 1's degree, fixed at exactly 2; the cut rows come after these
            // m_vertices rows.
            glp_set_obj_dir(m_lp.get(), GLP_MIN);
            Glpk([&] { glp_add_rows(m_lp.get(), m_vertices); });
            for (int row = 1; row <= m_vertices; ++row)
                glp_set_row_bnds(m_lp.get(), row, GLP_FX, 2, 2);
            // Three tables of m_vertices² entries; SolveBranchCut's memory check is sized by
            // exactly these three element types.
            m_edgeIndex.assign(static_cast<std::size_t>(m_vertices) * m_vertices, -1);
            m_pricedOut.assign(m_edgeIndex.size(), 0);
            m_offRc.assign(m_edgeIndex.size(), 0);

            std::vector<std::pair<int, int>> initial;
            // Asymmetric: each town's pair edge, its nearest successors out of its leaving copy
            // and its nearest predecessors into its arriving copy; addColumns drops the
            // duplicates.
            if (m_directed) {
                const NeighbourLists out(
                    m_distances, nearestEdges, NeighbourLists::Direction::Outgoing);
                const NeighbourLists in(
                    m_distances, nearestEdges, NeighbourLists::Direction::Incoming);
                for (int town = 0; town < m_townCount; ++town) {
                    initial.emplace_back(town, town + m_townCount);
                    for (std::uint32_t next : out.of(static_cast<std::size_t>(town)))
                        initial.emplace_back(town + m_townCount, static_cast<int>(next));
                    for (std::uint32_t previous : in.of(static_cast<std::size_t>(town)))
                        initial.emplace_back(static_cast<int>(previous) + m_townCount, town);
                }
            } else {
                const NeighbourLists near(
                    m_distances, nearestEdges, NeighbourLists::Direction::Outgoing);
                for (int town = 0; town < m_townCount; ++town)
                    for (std::uint32_t other : near.of(static_cast<std::size_t>(town)))
                        initial.emplace_back(town, static_cast<int>(other));
            }
            // The best tour's edges, so the first program has the tour itself as a solution.
            for (std::size_t k = 0; k < m_best.size(); ++k) {
                const auto [u, v] = edgeOfArc(m_best[k], m_best[(k + 1) % m_best.size()]);
                initial.emplace_back(u, v);
            }
            addColumns(initial);
            // Each pair edge is fixed at 1 in the base, so the degree row of each copy leaves room
            // for exactly one real arc.
            for (int town = 0; m_directed && town < m_townCount; ++town)
                setBase(edgeAt(town, town + m_townCount), EdgeBase::one);
        }

        int edgeAt(int u, int v) const { return m_edgeIndex[pairIndex(u, v)]; }

        // Adds the edges not yet in the program, with their coefficients in the rows there are.
        int addColumns(const std::vector<std::pair<int, int>>& pairs)
        {
            std::vector<int> fresh;
            for (auto [u, v] : pairs) {
                // Pairs are stored with u < v. A pair that is already a column, not allowed, or
                // met twice in one call is skipped, since edgeAt sees the index set a few lines
                // below.
                if (u > v)
                    std::swap(u, v);
                if (!allowed(u, v) || edgeAt(u, v) >= 0)
                    continue;
                const int index = static_cast<int>(m_edges.size());
                m_edges.push_back({ u, v, cost(u, v) });
                m_edgeIndex[pairIndex(u, v)] = index;
                m_edgeIndex[pairIndex(v, u)] = index;
                m_base.push_back(EdgeBase::open);
                // A new column has no reduced cost from the root: -1 stands for none.
                m_rootRc.push_back(-1);
                fresh.push_back(index);
            }
            if (fresh.empty())
                return 0;
            Glpk([&] { glp_add_cols(m_lp.get(), static_cast<int>(fresh.size())); });
            // Index 0 of rows and values is a filler, because GLPK reads the entries from index 1;
            // hence the count size − 1.
            std::vector<int> rows(1);
            std::vector<double> values(1);
            for (int index : fresh) {
                const Edge& edge = m_edges[static_cast<std::size_t>(index)];
                const int column = index + 1;
                glp_set_obj_coef(m_lp.get(), column, edge.cost);
                glp_set_col_bnds(m_lp.get(), column, GLP_DB, 0, 1);
                rows.resize(1);
                values.resize(1);
                // The two degree rows of the edge's ends take coefficient 1.
                rows.push_back(edge.u + 1);
                values.push_back(1);
                rows.push_back(edge.v + 1);
                values.push_back(1);
                // The cut rows already in the program get the new column's coefficient, so each
                // active row stays the whole inequality; pooled cuts get theirs when addCutRow
                // puts them back.
                for (int cutIndex : m_active) {
                    const double coefficient
                        = coefficientOf(m_cuts[static_cast<std::size_t>(cutIndex)], index);
                    if (coefficient != 0) {
                        rows.push_back(m_cuts[static_cast<std::size_t>(cutIndex)].row);
                        values.push_back(coefficient);
                    }
                }
                Glpk([&] {
                    glp_set_mat_col(m_lp.get(), column, static_cast<int>(rows.size()) - 1,
                        rows.data(), values.data());
                });
            }
            // m_x grows with the columns, new ones at 0 until the next solve.
            m_x.resize(m_edges.size(), 0);
            return static_cast<int>(fresh.size());
        }

        double coefficientOf(const Cut& cut, int edgeIndex) const
        {
            const Edge& edge = m_edges[static_cast<std::size_t>(edgeIndex)];
            const double crossed = crossings(cut, edge.u, edge.v);
            // A blossom's tooth crosses its handle, and there −1 stands instead of 1. For handle
            // {a, b, c} with teeth ad, be and cf at 1 as the only crossing edges, the left side is
            // −3 against 1 − 3 = −2: violated by 1.
            if (crossed != 0 && !cut.teeth.empty()
                && std::binary_search(cut.teeth.begin(), cut.teeth.end(), edgeIndex))
                return -1;
            return crossed;
        }

        // Sets the column's bounds in the program only; m_base keeps the bound the column returns
        // to.
        void applyBounds(int index, EdgeBase state)
        {
            const int column = index + 1;
            switch (state) {
            case EdgeBase::open:
                glp_set_col_bnds(m_lp.get(), column, GLP_DB, 0, 1);
                break;
            case EdgeBase::zero:
                glp_set_col_bnds(m_lp.get(), column, GLP_FX, 0, 0);
                break;
            case EdgeBase::one:
                glp_set_col_bnds(m_lp.get(), column, GLP_FX, 1, 1);
                break;
            }
        }
        void setBase(int index, EdgeBase state)
        {
            m_base[static_cast<std::size_t>(index)] = state;
            applyBounds(index, state);
        }

        // Puts the node's fixings on top of the base ones, taking the last node's off.
        void enterNode(const Node& node)
        {
            // The last node's fixings go back to their base bounds first; otherwise they would
            // stay in force over this node.
            for (const auto& fixing : m_applied)
                applyBounds(fixing.first, m_base[static_cast<std::size_t>(fixing.first)]);
            m_applied = node.fixings;
            for (const auto& [index, one] : m_applied)
                applyBounds(index, one ? EdgeBase::one : EdgeBase::zero);
        }

        void addCutRow(int cutIndex)
        {
            Cut& cut = m_cuts[static_cast<std::size_t>(cutIndex)];
            // The row is added at the end, after the degree rows and every active cut's row, with
            // a lower bound of rhs and no upper bound.
            int row = 0;
            Glpk([&] { row = glp_add_rows(m_lp.get(), 1); });
            cut.row = row;
            cut.idle = 0;
            glp_set_row_bnds(m_lp.get(), row, GLP_LO, cut.rhs, 0);
            // Filler at index 0, as in addColumns; every column is scanned for its coefficient.
            std::vector<int> columns(1);
            std::vector<double> values(1);
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                const double coefficient = coefficientOf(cut, static_cast<int>(index));
                if (coefficient != 0) {
                    columns.push_back(static_cast<int>(index) + 1);
                    values.push_back(coefficient);
                }
            }
            Glpk([&] {
                glp_set_mat_row(m_lp.get(), row, static_cast<int>(columns.size()) - 1,
                    columns.data(), values.data());
            });
            m_active.push_back(cutIndex);
            // Counted again when a pooled cut comes back.
            ++m_cutsAdded;
        }

        // Rows slack for long go back to the pool; only basic rows, so the basis stays whole.
        void retireIdleRows()
        {
            // Filler at index 0 for glp_del_rows.
            std::vector<int> retired(1);
            std::vector<int> kept;
            for (int cutIndex : m_active) {
                Cut& cut = m_cuts[static_cast<std::size_t>(cutIndex)];
                // A row counts as slack only when it is basic and its activity exceeds rhs by more
                // than violationTolerance. Any other round resets its count, so it takes
                // idleRoundsBeforePool + 1 = 11 slack rounds in a row for the row to leave.
                const bool slack = glp_get_row_stat(m_lp.get(), cut.row) == GLP_BS
                    && glp_get_row_prim(m_lp.get(), cut.row) > cut.rhs + violationTolerance;
                cut.idle = slack ? cut.idle + 1 : 0;
                if (cut.idle > idleRoundsBeforePool) {
                    retired.push_back(cut.row);
                    cut.row = 0;
                } else {
                    kept.push_back(cutIndex);
                }
            }
            if (retired.size() == 1)
                return;
            Glpk([&] {
                glp_del_rows(m_lp.get(), static_cast<int>(retired.size()) - 1, retired.data());
            });
            m_active = std::move(kept);
            // GLPK closes the gap left by deleted rows and keeps their order. The active cuts are
            // kept in the order of their rows, so they are renumbered from m_vertices + 1 on.
            int row = m_vertices;
            for (int cutIndex : m_active)
                m_cuts[static_cast<std::size_t>(cutIndex)].row = ++row;
        }

        // False when the program has no solution.
        bool solve(bool afterColumns)
        {
            glp_smcp parameters;
            glp_init_smcp(&parameters);
            parameters.msg_lev = GLP_MSG_OFF;
            // New columns leave the last basis primal feasible, so the primal simplex continues
            // from it; otherwise GLP_DUALP runs the dual simplex, falling back to the primal.
            parameters.meth = afterColumns ? GLP_PRIMAL : GLP_DUALP;
            parameters.presolve = GLP_OFF;
            int status = 0;
            Glpk([&] { status = glp_simplex(m_lp.get(), &parameters); });
            // A failed run, an undefined basis or a solution that is only feasible gets a primal
            // retry from an advanced basis, and then, if that fails too, from the standard basis.
            if (status != 0 || glp_get_status(m_lp.get()) == GLP_UNDEF
                || glp_get_status(m_lp.get()) == GLP_FEAS) {
                parameters.meth = GLP_PRIMAL;
                Glpk([&] {
                    glp_adv_basis(m_lp.get(), 0);
                    status = glp_simplex(m_lp.get(), &parameters);
                });
                if (status != 0)
                    Glpk([&] {
                        glp_std_basis(m_lp.get());
                        status = glp_simplex(m_lp.get(), &parameters);
                    });
            }
            const int state = glp_get_status(m_lp.get());
            // Anything but an optimum, infeasibility included, gives false; processNode then tries
            // all columns once.
            if (state != GLP_OPT)
                return false;
            // The solution is copied whole; m_support lists the columns above integralTolerance,
            // which separation and cutLeft read.
            m_support.clear();
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                m_x[index] = glp_get_col_prim(m_lp.get(), static_cast<int>(index) + 1);
                if (m_x[index] > integralTolerance)
                    m_support.push_back(static_cast<int>(index));
            }
            return true;
        }

        // --- Pricing ---

        // The edges outside the program whose reduced cost is negative come in; their reduced
        // costs are kept for the fixing when `keep`.
        int price(bool keep)
        {
            // The reduced cost of an outside edge uv is its cost less the duals of its two degree
            // rows, less each cut's dual times its crossings. Teeth are columns, so an outside
            // edge is never a blossom's tooth, and crossings is its whole coefficient.
            std::vector<double> townDual(static_cast<std::size_t>(m_vertices));
            for (int row = 1; row <= m_vertices; ++row)
                townDual[static_cast<std::size_t>(row - 1)] = glp_get_row_dual(m_lp.get(), row);
            std::vector<std::pair<const Cut*, double>> cutDuals;
            for (int cutIndex : m_active) {
                const Cut& cut = m_cuts[static_cast<std::size_t>(cutIndex)];
                const double dual = glp_get_row_dual(m_lp.get(), cut.row);
                // Cuts with a dual this near 0 add nothing to any reduced cost and are left out of
                // the inner loop.
                if (std::fabs(dual) > 1e-12)
                    cutDuals.emplace_back(&cut, dual);
            }
            std::vector<std::pair<double, std::pair<int, int>>> negative;
            std::size_t kept = 0;
            // The cached list is compacted in place while it is read: pairs that have come in or
            // been priced out since are dropped, and the rest move down to `kept`.
            for (const auto& [u, v] : outsideEdges()) {
                const std::size_t at = pairIndex(u, v);
                if (m_edgeIndex[at] >= 0 || m_pricedOut[at])
                    continue;
                m_outside[kept++] = { u, v };
                double reduced = cost(u, v) - townDual[static_cast<std::size_t>(u)]
                    - townDual[static_cast<std::size_t>(v)];
                for (const auto& [cut, dual] : cutDuals)
                    reduced -= dual * crossings(*cut, u, v);
                // Kept as float for the whole pair table; fixByReducedCost reads them only once
                // keepRootReducedCosts has marked them known.
                if (keep)
                    m_offRc[at] = static_cast<float>(reduced);
                if (reduced < -1e-7)
                    negative.push_back({ reduced, { u, v } });
            }
            m_outside.resize(kept);
            if (negative.empty())
                return 0;
            // At most max(50, vertices) columns come in per call, the most negative by reduced
            // cost through nth_element: 30 symmetric towns give 50, and 200 vertices give 200.
            const std::size_t most
                = static_cast<std::size_t>(std::max(50, pricedPerTown * m_vertices));
            if (negative.size() > most) {
                std::nth_element(negative.begin(),
                    negative.begin() + static_cast<std::ptrdiff_t>(most), negative.end());
                negative.resize(most);
            }
            std::vector<std::pair<int, int>> pairs;
            for (const auto& entry : negative)
                pairs.push_back(entry.second);
            return addColumns(pairs);
        }

        // The edges outside the program that pricing still looks at (some may have come in or
        // been ruled out since: pricing drops them).
        std::vector<std::pair<int, int>>& outsideEdges()
        {
            // Built once from every allowed pair that is neither a column nor priced out.
            // m_outsideKnown is cleared wherever priced-out marks are lifted, so those pairs are
            // listed again.
            if (!m_outsideKnown) {
                m_outside.clear();
                for (int u = 0; u < m_vertices; ++u)
                    for (int v = u + 1; v < m_vertices; ++v)
                        if (edgeAt(u, v) < 0 && !m_pricedOut[pairIndex(u, v)] && allowed(u, v))
                            m_outside.emplace_back(u, v);
                m_outsideKnown = true;
            }
            return m_outside;
        }

        // Every pair still outside comes in; processNode calls this when the program has no
        // solution, since the missing columns may be what it lacks.
        int addAllColumns()
        {
            std::vector<std::pair<int, int>> pairs;
            for (const auto& [u, v] : outsideEdges())
                if (edgeAt(u, v) < 0 && !m_pricedOut[pairIndex(u, v)])
                    pairs.emplace_back(u, v);
            return addColumns(pairs);
        }

        // The root's reduced costs rule out the edges that no tour within `cutoff` can hold.
        void keepRootReducedCosts(double value)
        {
            m_rootValue = value;
            m_haveRoot = true;
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                const int column = static_cast<int>(index) + 1;
                // Only columns nonbasic at their lower bound keep a reduced cost; basic columns
                // and those at an upper or fixed bound get -1.
                m_rootRc[index] = glp_get_col_stat(m_lp.get(), column) == GLP_NL
                    ? glp_get_col_dual(m_lp.get(), column)
                    : -1;
            }
            m_rootOffKnown = true;
        }

        void fixByReducedCost(TourLengthValue cutoff)
        {
            if (!m_haveRoot)
                return;
            // A column at 0 with reduced cost r can enter only by raising the root's value by r.
            // With cutoff 999 and root value 990.5, room is about 8.5; a column with r = 9 would
            // lift every solution using it to 999.5, which boundOf rounds to 1000, so it is fixed
            // at 0 in the base.
            const double room
                = static_cast<double>(cutoff) - m_rootValue + 1e-6 + 1e-9 * std::fabs(m_rootValue);
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_base[index] == EdgeBase::open && m_rootRc[index] > room)
                    setBase(static_cast<int>(index), EdgeBase::zero);
            if (!m_rootOffKnown)
                return;
            // Outside pairs use the reduced cost kept at the root's last pricing and are priced
            // out instead, so pricing and addAllColumns skip them from then on.
            for (const auto& [u, v] : outsideEdges()) {
                const std::size_t at = pairIndex(u, v);
                if (m_edgeIndex[at] < 0 && m_offRc[at] > room)
                    m_pricedOut[at] = 1;
            }
        }

        // The node's reduced costs settle the edges that no tour within `cutoff` below it can
        // take out of their bound: they stay there for the node's subtree.
        void fixByNodeReducedCost(
            double value, TourLengthValue cutoff, std::vector<std::pair<int, bool>>& fixings)
        {
            // The same test with the node's own value: a free column at its lower bound is fixed
            // at 0, and one at its upper bound with reduced cost below −room is fixed at 1. These
            // fixings pass only to the node's children, so they hold in its subtree alone.
            const double room
                = static_cast<double>(cutoff) - value + 1e-6 + 1e-9 * std::fabs(value);
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                const int column = static_cast<int>(index) + 1;
                // Columns already fixed, by the base or by the node's fixings, are skipped.
                if (glp_get_col_type(m_lp.get(), column) != GLP_DB)
                    continue;
                const int status = glp_get_col_stat(m_lp.get(), column);
                const double reduced = glp_get_col_dual(m_lp.get(), column);
                if (status == GLP_NL && reduced > room)
                    fixings.emplace_back(static_cast<int>(index), false);
                else if (status == GLP_NU && -reduced > room)
                    fixings.emplace_back(static_cast<int>(index), true);
            }
        }

        // --- Separation ---

        struct Separation {
            // Cuts added this round, with combs counted among the blossoms. The first one found is
            // drawn in the step, and connected is false when the support fell into several
            // components.
            int subtours = 0;
            int blossoms = 0;
            int firstCut = -1;
            bool connected = true;
        };

        // Union–find with path halving.
        int findRoot(std::vector<int>& parent, int v) const
        {
            while (parent[static_cast<std::size_t>(v)] != v) {
                parent[static_cast<std::size_t>(v)]
                    = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
                v = parent[static_cast<std::size_t>(v)];
            }
            return v;
        }

        // The cut's left side at the last solution, summed over the support only.
        double cutLeft(const Cut& cut) const
        {
            double left = 0;
            for (const int index : m_support)
                left += coefficientOf(cut, index) * m_x[static_cast<std::size_t>(index)];
            return left;
        }

        // Adds the cut unless the program or the pool has it already; gives its index.
        int offerCut(Cut cut)
        {
            // One side stands for both: the one without vertex 0.
            if (cut.inSet[0])
                for (char& in : cut.inSet)
                    in = static_cast<char>(!in);
            // Complementing S changes no coefficient, because an edge crosses S exactly when it
            // crosses the rest. A cut is then known by its set with its teeth or tooth numbers
            // appended.
            std::string key(cut.inSet.begin(), cut.inSet.end());
            for (int tooth : cut.teeth)
                key += std::to_string(tooth) + ",";
            for (int tooth : cut.toothOf)
                key += std::to_string(tooth) + ",";
            // A key seen before, whether its cut is in the program or the pool, gives -1 and no
            // row.
            if (!m_cutKeys.insert(key).second)
                return -1;
            // A cut the solution satisfies within violationTolerance gets no row either.
            if (cutLeft(cut) >= cut.rhs - violationTolerance)
                return -1;
            m_cuts.push_back(std::move(cut));
            const int index = static_cast<int>(m_cuts.size()) - 1;
            addCutRow(index);
            return index;
        }

        Separation separate()
        {
            Separation found;
            // Counts each cut actually added by kind, and remembers the first.
            const auto note = [&](int index, bool blossom) {
                if (index < 0)
                    return;
                (blossom ? found.blossoms : found.subtours) += 1;
                if (found.firstCut < 0)
                    found.firstCut = index;
            };
            // The pool first.
            for (std::size_t index = 0; index < m_cuts.size(); ++index) {
                Cut& cut = m_cuts[index];
                // A pooled cut (row 0) that the solution now violates goes back into the program.
                if (cut.row == 0 && cutLeft(cut) < cut.rhs - violationTolerance) {
                    addCutRow(static_cast<int>(index));
                    note(static_cast<int>(index), cut.blossom());
                }
            }
            const auto vertices = static_cast<std::size_t>(m_vertices);
            // The components of the support.
            std::vector<int> parent(vertices);
            std::iota(parent.begin(), parent.end(), 0);
            // Joins the ends of every edge above integralTolerance, which gives the support's
            // components.
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_x[index] > integralTolerance)
                    parent[static_cast<std::size_t>(findRoot(parent, m_edges[index].u))]
                        = findRoot(parent, m_edges[index].v);
            std::vector<int> component(vertices);
            std::vector<int> roots;
            for (std::size_t v = 0; v < vertices; ++v) {
                component[v] = findRoot(parent, static_cast<int>(v));
                if (component[v] == static_cast<int>(v))
                    roots.push_back(static_cast<int>(v));
            }
            if (roots.size() > 1) {
                found.connected = false;
                // Each component gives a subtour cut with its vertices as S. With exactly two
                // components, the second is the first's complement, which offerCut would reduce to
                // the same key, so it is skipped.
                for (std::size_t k = 0; k < roots.size() && !(roots.size() == 2 && k == 1); ++k) {
                    Cut cut;
                    cut.inSet.assign(vertices, 0);
                    for (std::size_t v = 0; v < vertices; ++v)
                        cut.inSet[v] = static_cast<char>(component[v] == roots[k]);
                    note(offerCut(std::move(cut)), false);
                }
            } else {
                // A connected support can still have a cut below 2; the global minimum cut finds
                // the lightest.
                separateMinimumCut(note);
            }
            // Blossoms and combs are sought whether or not the support is connected.
            separateBlossoms(note);
            separateCombs(note);
            return found;
        }

        template <typename Note> void separateMinimumCut(Note& note)
        {
            // The support as a weighted undirected graph; Stoer–Wagner gives the minimum cut's
            // weight and marks one side in the parity map.
            SupportGraph graph(static_cast<std::size_t>(m_vertices));
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_x[index] > integralTolerance)
                    boost::add_edge(static_cast<std::size_t>(m_edges[index].u),
                        static_cast<std::size_t>(m_edges[index].v), m_x[index], graph);
            auto parities = boost::make_one_bit_color_map(
                boost::num_vertices(graph), boost::get(boost::vertex_index, graph));
            const double weight = boost::stoer_wagner_min_cut(
                graph, boost::get(boost::edge_weight, graph), boost::parity_map(parities));
            // A minimum of 2 or more, within violationTolerance, means no subtour cut is violated.
            if (weight >= 2 - violationTolerance)
                return;
            Cut cut;
            cut.inSet.assign(static_cast<std::size_t>(m_vertices), 0);
            for (std::size_t v = 0; v < static_cast<std::size_t>(m_vertices); ++v)
                cut.inSet[v] = static_cast<char>(boost::get(parities, v));
            note(offerCut(std::move(cut)), false);
        }

        // The odd-component heuristic: the components of the fractional edges as handles, the
        // edges at 1 leaving them as teeth.
        template <typename Note> void separateBlossoms(Note& note)
        {
            const auto vertices = static_cast<std::size_t>(m_vertices);
            std::vector<int> parent(vertices);
            std::iota(parent.begin(), parent.end(), 0);
            std::vector<char> touched(vertices, 0);
            // Only edges strictly between 0 and 1 join handles; a vertex touched by none belongs
            // to no handle.
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                if (m_x[index] > integralTolerance && m_x[index] < 1 - integralTolerance) {
                    const Edge& edge = m_edges[index];
                    touched[static_cast<std::size_t>(edge.u)] = 1;
                    touched[static_cast<std::size_t>(edge.v)] = 1;
                    parent[static_cast<std::size_t>(findRoot(parent, edge.u))]
                        = findRoot(parent, edge.v);
                }
            }
            // The edges at 1, the candidates for teeth.
            std::vector<int> ones;
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_x[index] >= 1 - integralTolerance)
                    ones.push_back(static_cast<int>(index));
            // Each component of the fractional edges is taken once, by its root.
            for (std::size_t root = 0; root < vertices; ++root) {
                if (!touched[root]
                    || findRoot(parent, static_cast<int>(root)) != static_cast<int>(root))
                    continue;
                Cut cut;
                cut.inSet.assign(vertices, 0);
                for (std::size_t v = 0; v < vertices; ++v)
                    cut.inSet[v] = static_cast<char>(touched[v]
                        && findRoot(parent, static_cast<int>(v)) == static_cast<int>(root));
                // Teeth sharing their outer end: that town joins the handle, both teeth go.
                std::vector<int> outerCount(vertices, 0);
                std::vector<int> teeth;
                for (int index : ones) {
                    const Edge& edge = m_edges[static_cast<std::size_t>(index)];
                    const bool uIn = cut.inSet[static_cast<std::size_t>(edge.u)];
                    const bool vIn = cut.inSet[static_cast<std::size_t>(edge.v)];
                    // An edge at 1 with exactly one end in the handle is a tooth; outerCount
                    // counts the teeth at each outer end.
                    if (uIn != vIn) {
                        teeth.push_back(index);
                        ++outerCount[static_cast<std::size_t>(uIn ? edge.v : edge.u)];
                    }
                }
                // When two teeth end at town d, d joins the handle and both teeth now lie inside
                // it, so erase_if drops them.
                for (std::size_t v = 0; v < vertices; ++v)
                    if (outerCount[v] > 1)
                        cut.inSet[v] = 1;
                std::erase_if(teeth, [&](int index) {
                    const Edge& edge = m_edges[static_cast<std::size_t>(index)];
                    return cut.inSet[static_cast<std::size_t>(edge.u)]
                        == cut.inSet[static_cast<std::size_t>(edge.v)];
                });
                // A blossom needs an odd number of teeth, at least 3: handle {a, b, c} with three
                // teeth gives rhs 1 − 3 = −2.
                if (teeth.size() < 3 || teeth.size() % 2 == 0)
                    continue;
                cut.rhs = 1 - static_cast<double>(teeth.size());
                // Sorted for coefficientOf's binary search.
                std::sort(teeth.begin(), teeth.end());
                cut.teeth = std::move(teeth);
                note(offerCut(std::move(cut)), true);
            }
        }

        template <typename Note> void separateCombs(Note& note)
        {
            std::vector<SupportEdge> support;
            support.reserve(m_support.size());
            for (const int index : m_support) {
                const Edge& edge = m_edges[static_cast<std::size_t>(index)];
                support.push_back({ edge.u, edge.v, m_x[static_cast<std::size_t>(index)] });
            }
            // The comb heuristic works on the support edges and their values; each comb found
            // becomes a cut with its handle as inSet and toothOf marking its teeth.
            for (Comb& comb : SeparateBlockCombs(m_vertices, support, violationTolerance)) {
                Cut cut;
                // The comb gives its own right side.
                cut.rhs = comb.rhs();
                cut.toothOf.assign(static_cast<std::size_t>(m_vertices), -1);
                for (std::size_t tooth = 0; tooth < comb.teeth.size(); ++tooth)
                    for (const int v : comb.teeth[tooth])
                        cut.toothOf[static_cast<std::size_t>(v)] = static_cast<int>(tooth);
                cut.inSet = std::move(comb.handle);
                note(offerCut(std::move(cut)), true);
            }
        }

        bool integral() const
        {
            // Every column within integralTolerance of 0 or 1.
            return std::all_of(m_x.begin(), m_x.end(), [](double value) {
                return value < integralTolerance || value > 1 - integralTolerance;
            });
        }

        // The tour of an integral connected solution, towns from 0 from town 0.
        TDynamicMasN tourOfSolution() const
        {
            // Two neighbour slots per vertex, filled from the edges at 1 (≥ 0.5 on an integral
            // solution); the walk follows the slot it did not come from.
            std::vector<std::array<int, 2>> next(
                static_cast<std::size_t>(m_vertices), std::array<int, 2> { -1, -1 });
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                if (m_x[index] < 0.5)
                    continue;
                const Edge& edge = m_edges[index];
                auto& atU = next[static_cast<std::size_t>(edge.u)];
                auto& atV = next[static_cast<std::size_t>(edge.v)];
                atU[atU[0] < 0 ? 0 : 1] = edge.v;
                atV[atV[0] < 0 ? 0 : 1] = edge.u;
            }
            TDynamicMasN walk;
            int previous = -1;
            int current = 0;
            // Asymmetric, the walk starts at town 0's arriving copy and goes to its leaving copy
            // n, so it runs in the arcs' direction: 0, n, then the next town's arriving copy and
            // its leaving copy.
            if (m_directed) {
                walk.push_back(0);
                previous = 0;
                current = m_townCount;
            }
            // m_vertices steps visit each vertex once on a single cycle; processNode reports a
            // tour only for an integral, connected solution.
            while (static_cast<int>(walk.size()) < m_vertices) {
                walk.push_back(current);
                const auto& ends = next[static_cast<std::size_t>(current)];
                const int following = ends[0] != previous ? ends[0] : ends[1];
                previous = current;
                current = following;
            }
            // Symmetric, the direction is whichever the first slot gave; improve orients it.
            if (!m_directed)
                return walk;
            // Only the arriving copies are kept, in the order of the tour.
            TDynamicMasN tour;
            for (int vertex : walk)
                if (vertex < m_townCount)
                    tour.push_back(vertex);
            return tour;
        }

        // --- One node ---

        struct NodeResult {
            NodeEnd end;
            double value = 0;
        };

        NodeResult processNode(TourLengthValue cutoff, bool root)
        {
            // addAllColumns is tried once per node; afterColumns says the last change was new
            // columns, for solve's choice of method.
            bool allColumns = false;
            bool afterColumns = false;
            std::vector<double> values;
            const int stallRounds = root ? stallRoundsRoot : stallRoundsNode;
            while (true) {
                if (m_stopped)
                    return { NodeEnd::stopped };
                if (!solve(afterColumns)) {
                    // Perhaps only the edges outside the program make it feasible.
                    if (!allColumns) {
                        allColumns = true;
                        if (addAllColumns() > 0) {
                            afterColumns = true;
                            continue;
                        }
                    }
                    // Still no solution with every column in: no tour holds the node's fixings.
                    return { NodeEnd::infeasible };
                }
                afterColumns = false;
                const double value = glp_get_obj_val(m_lp.get());
                ++m_rounds;
                values.push_back(value);
                // Idle rows leave after every solved round.
                retireIdleRows();
                // A bound above the cutoff is final only when pricing finds no column;
                // price(false) keeps no reduced costs for fixing here.
                if (boundOf(value) > cutoff) {
                    // Columns priced in may lower the bound: a round that finds none cuts the
                    // node, and its step says so (new columns stand at 0 in its picture).
                    const bool priced = price(false) > 0;
                    stepRound(value, {}, !priced);
                    if (priced) {
                        afterColumns = true;
                        continue;
                    }
                    return { NodeEnd::pruned, value };
                }
                const bool whole = integral();
                const Separation found = separate();
                stepRound(value, found);
                const std::size_t count = values.size();
                // Stalled means the value rose by less than stallGain of itself over the last
                // stallRounds rounds: at the root, round 10 at 1000.004 against round 4's 1000.000
                // gains 0.004 < 0.01. An integral solution never counts as stalled.
                const bool stalled = !whole && count > static_cast<std::size_t>(stallRounds)
                    && value - values[count - 1 - static_cast<std::size_t>(stallRounds)]
                        < stallGain * std::max(1.0, std::fabs(value));
                // Cuts found mean another round unless cutting stalled; a disconnected support
                // keeps cutting even then.
                if (found.subtours + found.blossoms > 0 && (!stalled || !found.connected))
                    continue;
                // With no cut to add, or cutting stalled, pricing decides: any column that comes
                // in means another round. At the root the outside edges' reduced costs are kept
                // for fixing.
                if (price(root) > 0) {
                    afterColumns = true;
                    continue;
                }
                // The root's column reduced costs are kept only when the root ends with nothing
                // left to price in.
                if (root)
                    keepRootReducedCosts(value);
                // A tour only when the solution is integral and connected and no subtour cut came
                // up; otherwise the node is fractional and goes to branching.
                return { whole && found.connected && found.subtours == 0 ? NodeEnd::tour
                                                                         : NodeEnd::fractional,
                    value };
            }
        }

        void stepRound(double value, const Separation& found, bool cutsTheNode = false)
        {
            // report runs first; it may set m_stopped, and then no step is sent.
            report();
            if (!m_steps || m_stopped)
                return;
            m_stepEdges.clear();
            m_stepValues.clear();
            for (std::size_t index = 0; index < m_edges.size(); ++index) {
                if (m_x[index] <= integralTolerance)
                    continue;
                const Edge& edge = m_edges[index];
                // Pair edges are left out of the picture; % m_townCount maps either copy to its
                // town.
                if (pairEdge(edge.u, edge.v))
                    continue;
                m_stepEdges.push_back(edge.u % m_townCount + 1);
                m_stepEdges.push_back(edge.v % m_townCount + 1);
                m_stepValues.push_back(m_x[index]);
            }
            m_stepTowns.clear();
            if (found.firstCut >= 0) {
                const Cut& cut = m_cuts[static_cast<std::size_t>(found.firstCut)];
                // The first cut's set shown as towns: a town counts when either of its copies is
                // in the set.
                std::vector<char> town(static_cast<std::size_t>(m_townCount), 0);
                for (std::size_t v = 0; v < cut.inSet.size(); ++v)
                    if (cut.inSet[v])
                        town[v % static_cast<std::size_t>(m_townCount)] = 1;
                for (std::size_t t = 0; t < town.size(); ++t)
                    if (town[t])
                        m_stepTowns.push_back(static_cast<std::int32_t>(t) + 1);
            }
            StepEvent event;
            event.kind = StepKind::LpRound;
            event.number = m_rounds;
            event.edges = m_stepEdges;
            event.edgeValues = m_stepValues;
            event.towns = m_stepTowns;
            const StepValue values[]
                = { { "lpValue", value }, { "subtourCuts", static_cast<double>(found.subtours) },
                      { "blossomCuts", static_cast<double>(found.blossoms) } };
            event.values = values;
            event.best = m_bestLength;
            // The least value is the sentinel for no bound yet, and shows as noLength.
            event.bound = m_lowerBound == std::numeric_limits<TourLengthValue>::min()
                ? noLength
                : m_lowerBound;
            event.closed = false;
            if (cutsTheNode)
                event.outcome = NodeOutcome::CutByBound;
            event.treeNodes = m_settledNodes;
            // A refused step stops the run.
            if (!m_progress.step(event))
                m_stopped = true;
            // The settled nodes travel with one step only.
            m_settledNodes.clear();
        }

        // --- The walk ---

        // Best bound first from a node with no fixings of its own. Proving (`find` false): each
        // tour within `cutoff` becomes the best and lowers it. Finding: ends at the first tour
        // within it, kept in m_found. Gives false when stopped, and when finding, whether found.
        bool search(TourLengthValue& cutoff, bool find)
        {
            // Smallest bound first. The root is pushed with the least bound possible, so it is
            // taken however low the cutoff is.
            std::priority_queue<Node, std::vector<Node>, NodeOrder> open;
            std::uint64_t order = 0;
            open.push(Node { std::numeric_limits<TourLengthValue>::min(), order++, 1.0, {}, 0 });
            bool rootDone = false;
            while (!open.empty()) {
                if (m_stopped)
                    return false;
                Node node = open.top();
                open.pop();
                // A node pushed before the cutoff fell may now be over it, and is closed unsolved.
                if (node.bound > cutoff) {
                    close(node, find);
                    continue;
                }
                // The node's fixings replace the last node's.
                enterNode(node);
                ++m_nodes;
                const std::uint64_t number = m_nodes;
                // The proof's root keeps its reduced costs to fix edges by; a search for a tour
                // with an arc forced is no root of the whole table.
                const bool root = !rootDone && !find;
                rootDone = true;
                const NodeResult result = processNode(cutoff, root);
                // After the proof's root, its reduced costs fix columns for the whole proof.
                if (root)
                    fixByReducedCost(cutoff);
                // The proof's nodes make the search tree; the choice's searches are not drawn.
                const auto settle = [&](NodeOutcome outcome, TourLengthValue bound) {
                    if (!find)
                        keepTreeNode(node, number, outcome, bound);
                };
                switch (result.end) {
                case NodeEnd::stopped:
                    return false;
                case NodeEnd::pruned:
                    settle(NodeOutcome::CutByBound, boundOf(result.value));
                    close(node, find);
                    break;
                case NodeEnd::infeasible:
                    settle(NodeOutcome::NoTour, noLength);
                    close(node, find);
                    break;
                case NodeEnd::tour: {
                    TDynamicMasN tour = tourOfSolution();
                    const TourLengthValue length = lengthOf(tour);
                    settle(length <= cutoff ? NodeOutcome::NewBest : NodeOutcome::Leaf, length);
                    close(node, find);
                    if (length <= cutoff) {
                        if (find) {
                            // Finding ends at the first tour within the cutoff.
                            m_found = std::move(tour);
                            return true;
                        }
                        // In the proof, a tour within the cutoff becomes the new best and the
                        // cutoff falls to one below it (a tour of 995 gives 994); fixing then runs
                        // again with the narrower room.
                        improve(std::move(tour), length);
                        cutoff = length - 1;
                        fixByReducedCost(cutoff);
                    }
                    break;
                }
                case NodeEnd::fractional: {
                    const TourLengthValue bound = boundOf(result.value);
                    // The node's fixings, plus those from its own reduced costs, pass to both
                    // children.
                    std::vector<std::pair<int, bool>> fixings = node.fixings;
                    fixByNodeReducedCost(result.value, cutoff, fixings);
                    // No branching edge is sought for a node over the cutoff, and none is found
                    // when no column is fractional; either way the node is settled as cut.
                    const int branch = bound > cutoff ? -1 : branchingEdge();
                    if (branch < 0 || bound > cutoff) {
                        settle(NodeOutcome::CutByBound, bound);
                        close(node, find);
                        break;
                    }
                    settle(NodeOutcome::Branched, bound);
                    // Child 0 and then child 1, both with the node's bound and half its share;
                    // pushed second, the child at 1 is taken first among equal bounds.
                    for (const bool one : { false, true }) {
                        Node child { bound, order++, node.share / 2, fixings, number };
                        child.fixings.emplace_back(branch, one);
                        open.push(std::move(child));
                    }
                    break;
                }
                }
                if (!find) {
                    // In the proof the lower bound is the least open bound, never above the best
                    // length; raiseBound keeps it from falling.
                    const TourLengthValue least
                        = open.empty() ? m_bestLength : std::min(open.top().bound, m_bestLength);
                    raiseBound(least);
                }
                report();
            }
            // An empty queue means the proof is complete, or, when finding, that no tour within
            // the cutoff exists.
            return !find;
        }

        // A node of the proof settled: into the result's tree while there is room, and while
        // steps are watched into the next step's.
        void keepTreeNode(
            const Node& node, std::uint64_t number, NodeOutcome outcome, TourLengthValue bound)
        {
            // Without steps, a full tree leaves nothing to keep; with steps the node still goes to
            // the next step.
            if (!m_steps && m_tree.size() >= searchTreeNodesKept)
                return;
            SearchTreeNode tree;
            tree.number = number;
            tree.parent = node.parent;
            if (!node.fixings.empty()) {
                // The node's own decision is its last fixing; the root has none.
                const auto [index, one] = node.fixings.back();
                const Edge& edge = m_edges[static_cast<std::size_t>(index)];
                // Directed, an arc runs from its tail's second copy to its head's first.
                const int from = m_directed && edge.u < m_townCount ? edge.v : edge.u;
                const int to = m_directed && edge.u < m_townCount ? edge.u : edge.v;
                // Either copy maps to its town, counted from 1.
                tree.decision = { from % m_townCount + 1, to % m_townCount + 1 };
                tree.decisionExcluded = !one;
            }
            tree.bound = bound;
            tree.outcome = outcome;
            if (m_tree.size() < searchTreeNodesKept)
                m_tree.push_back(tree);
            if (m_steps)
                m_settledNodes.push_back(tree);
        }

        void close(const Node& node, bool find)
        {
            // Only the proof's nodes move the gauge; the choice's searches add nothing to m_done.
            if (!find)
                m_done += node.share;
        }

        // Strong branching: the fractional edges nearest ½ tried both ways for a few
        // iterations of the dual simplex each; the edge whose worse child has the highest value
        // is taken. The node's basis is put back after each try.
        int branchingEdge()
        {
            // Candidates ordered by their distance from ½, the nearest first.
            std::vector<std::pair<double, int>> fractional;
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_x[index] > integralTolerance && m_x[index] < 1 - integralTolerance)
                    fractional.emplace_back(std::fabs(m_x[index] - 0.5), static_cast<int>(index));
            if (fractional.empty())
                return -1;
            const std::size_t tried = std::min(fractional.size(), strongCandidates);
            std::partial_sort(fractional.begin(),
                fractional.begin() + static_cast<std::ptrdiff_t>(tried), fractional.end());
            // A single candidate is taken without trials.
            if (tried == 1)
                return fractional.front().second;
            const double nodeValue = glp_get_obj_val(m_lp.get());
            // The node's basis is put back after each side, so every trial starts from the node's
            // optimum.
            const Basis basis = saveBasis();
            glp_smcp parameters;
            glp_init_smcp(&parameters);
            parameters.msg_lev = GLP_MSG_OFF;
            parameters.meth = GLP_DUAL;
            parameters.presolve = GLP_OFF;
            parameters.it_lim = strongIterations;
            int chosen = fractional.front().second;
            double chosenWorse = -std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k < tried && !m_stopped; ++k) {
                const int column = fractional[k].second + 1;
                double worse = std::numeric_limits<double>::infinity();
                // Each side fixes the column at 0 or at 1 and runs at most strongIterations dual
                // iterations.
                for (const double side : { 0.0, 1.0 }) {
                    glp_set_col_bnds(m_lp.get(), column, GLP_FX, side, side);
                    Glpk([&] { glp_simplex(m_lp.get(), &parameters); });
                    // An infeasible side counts as infinite, and a value cut short is still not
                    // taken below the node's.
                    const double value = glp_get_status(m_lp.get()) == GLP_NOFEAS
                        ? std::numeric_limits<double>::infinity()
                        : std::max(nodeValue, glp_get_obj_val(m_lp.get()));
                    worse = std::min(worse, value);
                    glp_set_col_bnds(m_lp.get(), column, GLP_DB, 0, 1);
                    restoreBasis(basis);
                }
                // The edge whose weaker child rises most wins: sides 1002 and 1010 give 1002,
                // sides 1005 and 1006 give 1005, and the second edge is taken.
                if (worse > chosenWorse) {
                    chosenWorse = worse;
                    chosen = fractional[k].second;
                }
            }
            return chosen;
        }

        // The status of every row and column, as GLPK reports them.
        struct Basis {
            std::vector<int> rows;
            std::vector<int> columns;
        };
        Basis saveBasis() const
        {
            Basis basis;
            basis.rows.resize(static_cast<std::size_t>(glp_get_num_rows(m_lp.get())));
            basis.columns.resize(static_cast<std::size_t>(glp_get_num_cols(m_lp.get())));
            for (std::size_t row = 0; row < basis.rows.size(); ++row)
                basis.rows[row] = glp_get_row_stat(m_lp.get(), static_cast<int>(row) + 1);
            for (std::size_t column = 0; column < basis.columns.size(); ++column)
                basis.columns[column] = glp_get_col_stat(m_lp.get(), static_cast<int>(column) + 1);
            return basis;
        }
        void restoreBasis(const Basis& basis)
        {
            for (std::size_t row = 0; row < basis.rows.size(); ++row)
                glp_set_row_stat(m_lp.get(), static_cast<int>(row) + 1, basis.rows[row]);
            for (std::size_t column = 0; column < basis.columns.size(); ++column)
                glp_set_col_stat(m_lp.get(), static_cast<int>(column) + 1, basis.columns[column]);
        }

        // --- The first shortest tour ---

        void chooseFirstShortest()
        {
            // Keeps raiseBound from moving the proven bound during the choice.
            m_choosing = true;
            // The fixings ruled out tours shorter than the best; now those of its length count.
            for (std::size_t index = 0; index < m_edges.size(); ++index)
                if (m_base[index] == EdgeBase::zero)
                    setBase(static_cast<int>(index), EdgeBase::open);
            // Pairs priced out against the old cutoff come back, and the root's reduced costs are
            // dropped until a new root keeps them.
            std::fill(m_pricedOut.begin(), m_pricedOut.end(), 0);
            m_outsideKnown = false;
            m_haveRoot = false;
            m_rootOffKnown = false;
            // An empty node takes the proof's last fixings off.
            enterNode(Node {});
            // Tours of exactly the best length now count, so the target is the best length itself,
            // not one below it.
            const TourLengthValue target = m_bestLength;
            ++m_nodes;
            // A root for the choice, processed so its reduced costs can fix columns against the
            // target.
            const NodeResult root = processNode(target, true);
            if (root.end == NodeEnd::stopped)
                return;
            fixByReducedCost(target);

            // known is a tour of the best length that follows the path so far: the plan the choice
            // checks town by town.
            TDynamicMasN known = m_best;
            TDynamicMasN path { 0 };
            std::vector<char> onPath(static_cast<std::size_t>(m_townCount), 0);
            onPath[0] = 1;
            // Once n − 1 towns are fixed, the last one follows.
            while (static_cast<int>(path.size()) < m_townCount - 1 && !m_stopped) {
                const int current = path.back();
                int chosen = known[path.size()];
                // Town 1's smaller neighbour is the one asked for, so each candidate is tried
                // alone; further on one search asks for any town before the planned one.
                if (!m_directed && path.size() == 1)
                    chosen = firstNeighbourOfStart(known, path, onPath, target);
                else
                    chosen = firstSuccessor(known, path, onPath, target);
                if (m_stopped)
                    break;
                // The chosen arc is fixed at 1 in the base, so every later search keeps the path.
                forceArc(current, chosen);
                path.push_back(chosen);
                onPath[static_cast<std::size_t>(chosen)] = 1;
                ++m_chosen;
                // With the path forced, a fresh root's reduced costs rule out more arcs, and
                // the searches that would find no tour through them are spared.
                if (processNode(target, true).end == NodeEnd::stopped)
                    break;
                fixByReducedCost(target);
                // known follows the whole path and has the best length, so it is shown as the
                // best.
                m_best = known;
                report();
            }
        }

        int firstNeighbourOfStart(TDynamicMasN& known, TDynamicMasN& path,
            const std::vector<char>& onPath, TourLengthValue target)
        {
            const int current = path.back();
            const int planned = known[path.size()];
            // Every town below the planned one that is not on the path and not ruled out is forced
            // alone as town 0's neighbour, and a tour within the target is sought; the first town
            // that has one wins.
            for (int town = 1; town < planned && !m_stopped; ++town) {
                if (onPath[static_cast<std::size_t>(town)] || ruledOut(current, town))
                    continue;
                const int index = forceArc(current, town);
                TourLengthValue cutoff = target;
                const bool found = search(cutoff, true);
                // The trial's arc is unforced again; the main loop forces the town chosen.
                setBase(index, EdgeBase::open);
                if (found) {
                    path.push_back(town);
                    // The found tour, turned so its second town is the one tried, becomes the new
                    // plan.
                    known = oriented(m_found, path);
                    path.pop_back();
                    return town;
                }
            }
            // No smaller town can follow, so the planned one stays.
            return planned;
        }

        // The arcs from the path's end to the planned town and every town after it are shut
        // for one search: a tour found within the target goes on to an earlier town, which is
        // planned from then on, and the search is asked again.
        int firstSuccessor(TDynamicMasN& known, const TDynamicMasN& path,
            const std::vector<char>& onPath, TourLengthValue target)
        {
            const int current = path.back();
            while (!m_stopped) {
                const int planned = known[path.size()];
                bool earlier = false;
                // Whether any town below the planned one is still open to follow; when none is,
                // the plan holds without a search.
                for (int town = 1; town < planned && !earlier; ++town)
                    earlier = !onPath[static_cast<std::size_t>(town)] && !ruledOut(current, town);
                if (!earlier)
                    return planned;
                std::vector<int> shutColumns;
                std::vector<std::size_t> shutOutside;
                // Arcs to the planned town and every later one are shut: columns fixed at 0 in the
                // base, outside pairs priced out, each recorded to be reopened.
                for (int town = planned; town < m_townCount; ++town) {
                    if (onPath[static_cast<std::size_t>(town)] || ruledOut(current, town))
                        continue;
                    const auto [u, v] = edgeOfArc(current, town);
                    const int index = edgeAt(u, v);
                    if (index >= 0) {
                        setBase(index, EdgeBase::zero);
                        shutColumns.push_back(index);
                    } else {
                        m_pricedOut[pairIndex(u, v)] = 1;
                        shutOutside.push_back(pairIndex(u, v));
                    }
                }
                TourLengthValue cutoff = target;
                // Any tour found goes to a town below the planned one. With 7 planned, a tour
                // through 3 makes 3 planned; arcs to 3 and later are shut and the search asked
                // again, and none found leaves 3.
                const bool found = search(cutoff, true);
                for (const int index : shutColumns)
                    setBase(index, EdgeBase::open);
                for (const std::size_t at : shutOutside)
                    m_pricedOut[at] = 0;
                // The reopened pairs must be listed again for pricing.
                m_outsideKnown = false;
                if (!found)
                    return planned;
                known = oriented(m_found, path);
            }
            return known[path.size()];
        }

        bool ruledOut(int from, int to) const
        {
            // An outside pair is ruled out when priced out, a column when its base is zero.
            const auto [u, v] = edgeOfArc(from, to);
            const int index = edgeAt(u, v);
            if (index < 0)
                return m_pricedOut[pairIndex(u, v)] != 0;
            return m_base[static_cast<std::size_t>(index)] == EdgeBase::zero;
        }

        int forceArc(int from, int to)
        {
            const auto [u, v] = edgeOfArc(from, to);
            // addColumns ignores a pair already in, so this only makes sure the column exists
            // before it is fixed at 1.
            addColumns({ { u, v } });
            const int index = edgeAt(u, v);
            setBase(index, EdgeBase::one);
            return index;
        }

        TDynamicMasN oriented(TDynamicMasN tour, const TDynamicMasN& path) const
        {
            // Symmetric, a found tour may run either way from town 0; it is turned to agree with
            // the path's second town.
            if (!m_directed && path.size() > 1 && tour[1] != path[1])
                std::reverse(tour.begin() + 1, tour.end());
            return tour;
        }

        // --- Progress ---

        void raiseBound(TourLengthValue bound)
        {
            // The bound is capped at the best length and only rises. It is not moved while
            // choosing, or by the empty sentinel.
            bound = std::min(bound, m_bestLength);
            if (m_choosing || bound <= m_lowerBound
                || bound == std::numeric_limits<TourLengthValue>::min())
                return;
            m_lowerBound = bound;
            m_progress.boundImproved(bound);
        }

        void report()
        {
            if (m_stopped)
                return;
            // Also reads whether steps are wanted and whether the run was stopped; the loops test
            // m_stopped after it.
            m_progress.roundsDone(m_rounds, m_cutsAdded);
            m_gauge.show(m_nodes, m_done, m_choosing, m_chosen, m_townCount);
            m_steps = m_gauge.wantsSteps();
            m_stopped = m_gauge.stopped();
        }

        SearchResult finish(bool proven)
        {
            SearchResult result;
            result.bestLength = m_bestLength;
            result.bestTour = m_best;
            // Back to towns from 1.
            for (std::int32_t& town : result.bestTour)
                ++town;
            result.stopped = m_stopped;
            result.proven = proven;
            // No bound is given when none was raised.
            if (m_lowerBound != std::numeric_limits<TourLengthValue>::min())
                result.lowerBound = m_lowerBound;
            result.nodes = m_nodes;
            result.tree = std::move(m_tree);
            result.lpRounds = m_rounds;
            result.cuts = m_cutsAdded;
            // The gauge is closed only for a run that was not stopped.
            if (!m_stopped)
                m_progress.advance(ExactGauge::steps);
            return result;
        }

        // The proof's first nodes for the result; those settled since the last step.
        std::vector<SearchTreeNode> m_tree;
        std::vector<SearchTreeNode> m_settledNodes;

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        ExactGauge m_gauge;
        const int m_townCount;
        const bool m_directed;
        const int m_vertices;
        LpHandle m_lp;

        std::vector<Edge> m_edges;
        // The column index of each pair, in both orders, or -1: m_vertices² entries.
        std::vector<int> m_edgeIndex;
        // Each column's bound outside the node's fixings.
        std::vector<EdgeBase> m_base;
        // The last solution, one value per column.
        std::vector<double> m_x;
        // The edges of the last solution above 0.
        std::vector<int> m_support;
        // The fixings now applied, which the next enterNode takes off.
        std::vector<std::pair<int, bool>> m_applied;
        // Edges outside the program that pricing no longer looks at, and their reduced costs
        // at the root.
        std::vector<char> m_pricedOut;
        // The cache outsideEdges builds and price compacts.
        std::vector<std::pair<int, int>> m_outside;
        bool m_outsideKnown = false;
        std::vector<float> m_offRc;
        // Per column, the root's reduced cost, or -1 where none was kept.
        std::vector<double> m_rootRc;
        double m_rootValue = 0;
        bool m_haveRoot = false;
        bool m_rootOffKnown = false;

        std::vector<Cut> m_cuts;
        // The cuts that have rows, in row order; the rest wait in the pool with row 0.
        std::vector<int> m_active;
        // The key of every cut ever offered, violated or not.
        std::unordered_set<std::string> m_cutKeys;

        TDynamicMasN m_best;
        TourLengthValue m_bestLength = noLength;
        // The least value means no bound has been raised yet.
        TourLengthValue m_lowerBound = std::numeric_limits<TourLengthValue>::min();
        TDynamicMasN m_found;

        std::uint64_t m_rounds = 0;
        std::uint64_t m_cutsAdded = 0;
        std::uint64_t m_nodes = 0;
        // The share of the proof's tree that is closed, for the gauge.
        double m_done = 0;
        bool m_choosing = false;
        // The number of towns chosen so far for the first shortest tour.
        int m_chosen = 0;
        bool m_stopped = false;
        bool m_steps = false;

        TDynamicMasN m_stepEdges;
        std::vector<double> m_stepValues;
        TDynamicMasN m_stepTowns;
    };

} // namespace

SearchResult SolveBranchCut(const TDynamicMasNN& distances, SearchProgress& progress)
{
    const int townCount = distances.townCount();
    // Fewer than 5 towns are enumerated: at most 3! = 6 orders with town 1 first.
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    if (townCount < 5)
        return Enumerate(distances, progress);
    // The search keeps an index, a mark and a reduced cost for every pair of its graph's towns:
    // a table too large for them is refused before anything is allocated.
    const std::uint64_t vertices
        = static_cast<std::uint64_t>(townCount) * (IsSymmetric(distances) ? 1 : 2);
    // An int, a char and a float per pair, usually 9 bytes: 1000 symmetric towns need 9 million
    // bytes and 1000 asymmetric ones 2000² × 9 = 36 million. More than seven eighths of the memory
    // available is refused, and when the amount available is unknown no check is made.
    const std::uint64_t bytes = vertices * vertices * (sizeof(int) + sizeof(char) + sizeof(float));
    if (const auto available = AvailableMemoryBytes(); available && bytes > *available / 8 * 7)
        throw BranchCutMemoryError();
    // GLPK keeps an environment per thread until it is freed; the search's program is gone
    // before it.
    const GlpkThread environment;
    try {
        // The search object lives for this statement only, so its program is deleted while the
        // environment still stands.
        return BranchCutSearch(distances, progress).run();
    } catch (const std::bad_alloc&) {
        // Any allocation failure in the search becomes BranchCutMemoryError.
        throw BranchCutMemoryError();
    } catch (const GlpkError& error) {
        if (error.outOfMemory())
            throw BranchCutMemoryError();
        // Any other GLPK error is passed on with its message.
        throw BranchCutLpError(error.what());
    }
}

} // namespace UZadacha
