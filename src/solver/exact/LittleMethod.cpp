#include "LittleMethod.h"

#include "HeuristicTour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <queue>
#include <vector>

namespace UZadacha {

namespace {

    using Cost = std::int64_t;
    constexpr Cost infinite = std::numeric_limits<Cost>::max() / 4;
    constexpr std::uint32_t noParent = std::numeric_limits<std::uint32_t>::max();

    // A node is its decision and the node it was made at: the matrix is rebuilt when needed.
    struct Node {
        Cost bound;
        std::uint32_t parent;
        std::uint32_t from;
        std::uint32_t to;
        std::uint16_t depth;
        bool taken;
    };

    struct OpenEntry {
        Cost bound;
        std::uint32_t node;
        bool excluded;
    };

    // Whether `a` is taken after `b`: the larger bound, then the «without» child, then the
    // younger node; or, looking for any tour of a known length, the older one, so the search
    // dives where the bounds tie.
    struct TakenLater {
        bool operator()(const OpenEntry& a, const OpenEntry& b) const
        {
            if (a.bound != b.bound)
                return a.bound > b.bound;
            if (a.excluded != b.excluded)
                return a.excluded;
            return diving ? a.node < b.node : a.node > b.node;
        }
        bool diving = false;
    };

    // The matrix of one node: the distances less the rows' and columns' reductions, the arcs
    // the decisions forbade, the rows and columns the taken arcs deleted.
    class ReducedState {
    public:
        explicit ReducedState(const TDynamicMasNN& distances)
            : m_distances(distances)
            , m_size(distances.townCount())
            , m_n(static_cast<std::size_t>(m_size))
            , m_rowReduction(m_n, 0)
            , m_columnReduction(m_n, 0)
            , m_forbidden(m_n * m_n, false)
            , m_rowAlive(m_n, true)
            , m_columnAlive(m_n, true)
            , m_next(m_n, -1)
            , m_previous(m_n, -1)
        {
        }

        int size() const { return m_size; }
        int remaining() const { return m_remaining; }

        // The root: every row less its minimum, then every column less its own.
        Cost reduceRoot()
        {
            Cost rows = 0;
            for (int row = 0; row < m_size; ++row) {
                const Cost least = rowMinimum(row);
                m_rowReduction[static_cast<std::size_t>(row)] = least;
                rows += least;
            }
            Cost columns = 0;
            for (int column = 0; column < m_size; ++column) {
                const Cost least = columnMinimum(column);
                m_columnReduction[static_cast<std::size_t>(column)] = least;
                columns += least;
            }
            m_rootRows = m_rowReduction;
            m_rootColumns = m_columnReduction;
            m_lastRows = rows;
            m_lastColumns = columns;
            return rows + columns;
        }

        // Back to the root's matrix.
        void reset()
        {
            m_rowReduction = m_rootRows;
            m_columnReduction = m_rootColumns;
            for (const std::size_t cell : m_forbiddenTrail)
                m_forbidden[cell] = false;
            m_forbiddenTrail.clear();
            std::fill(m_rowAlive.begin(), m_rowAlive.end(), true);
            std::fill(m_columnAlive.begin(), m_columnAlive.end(), true);
            std::fill(m_next.begin(), m_next.end(), -1);
            std::fill(m_previous.begin(), m_previous.end(), -1);
            m_remaining = m_size;
        }

        Cost reduced(int row, int column) const
        {
            if (row == column || m_forbidden[cell(row, column)])
                return infinite;
            return Cost { m_distances.at(row, column) }
            - m_rowReduction[static_cast<std::size_t>(row)]
                - m_columnReduction[static_cast<std::size_t>(column)];
        }
        bool rowAlive(int row) const { return m_rowAlive[static_cast<std::size_t>(row)]; }
        bool columnAlive(int column) const
        {
            return m_columnAlive[static_cast<std::size_t>(column)];
        }
        int next(int town) const { return m_next[static_cast<std::size_t>(town)]; }

        // The child without (row, column): the arc is forbidden, its row and then its column
        // reduced again. Gives the reduction, or infinite when a tour is no longer possible.
        Cost exclude(int row, int column)
        {
            forbid(row, column);
            m_lastRows = reduceRow(row);
            m_lastColumns = m_lastRows < infinite ? reduceColumn(column) : infinite;
            return m_lastColumns < infinite ? m_lastRows + m_lastColumns : infinite;
        }

        // The child with (row, column): its row and column go, the arc that would close a cycle
        // with the arcs taken is forbidden, and the rows and then the columns that lost their
        // zeros are reduced again.
        Cost take(int row, int column)
        {
            m_rowsToReduce.clear();
            m_columnsToReduce.clear();
            for (int other = 0; other < m_size; ++other) {
                if (other != row && rowAlive(other) && reduced(other, column) == 0)
                    m_rowsToReduce.push_back(other);
                if (other != column && columnAlive(other) && reduced(row, other) == 0)
                    m_columnsToReduce.push_back(other);
            }
            m_rowAlive[static_cast<std::size_t>(row)] = false;
            m_columnAlive[static_cast<std::size_t>(column)] = false;
            m_next[static_cast<std::size_t>(row)] = column;
            m_previous[static_cast<std::size_t>(column)] = row;
            --m_remaining;
            int start = row;
            while (m_previous[static_cast<std::size_t>(start)] >= 0)
                start = m_previous[static_cast<std::size_t>(start)];
            int end = column;
            while (m_next[static_cast<std::size_t>(end)] >= 0)
                end = m_next[static_cast<std::size_t>(end)];
            if (end != start && m_remaining > 1) {
                forbid(end, start);
                m_rowsToReduce.push_back(end);
                m_columnsToReduce.push_back(start);
            }
            m_lastRows = 0;
            for (const int other : m_rowsToReduce) {
                const Cost least = reduceRow(other);
                if (least >= infinite)
                    return m_lastRows = m_lastColumns = infinite;
                m_lastRows += least;
            }
            m_lastColumns = 0;
            for (const int other : m_columnsToReduce) {
                const Cost least = reduceColumn(other);
                if (least >= infinite)
                    return m_lastColumns = infinite;
                m_lastColumns += least;
            }
            return m_lastRows + m_lastColumns;
        }

        // What the last reduction took from the rows and from the columns.
        Cost lastRows() const { return m_lastRows; }
        Cost lastColumns() const { return m_lastColumns; }

    private:
        std::size_t cell(int row, int column) const
        {
            return static_cast<std::size_t>(row) * m_n + static_cast<std::size_t>(column);
        }
        void forbid(int row, int column)
        {
            const std::size_t at = cell(row, column);
            if (!m_forbidden[at]) {
                m_forbidden[at] = true;
                m_forbiddenTrail.push_back(at);
            }
        }
        Cost rowMinimum(int row) const
        {
            Cost least = infinite;
            for (int column = 0; column < m_size; ++column)
                if (columnAlive(column))
                    least = std::min(least, reduced(row, column));
            return least;
        }
        Cost columnMinimum(int column) const
        {
            Cost least = infinite;
            for (int row = 0; row < m_size; ++row)
                if (rowAlive(row))
                    least = std::min(least, reduced(row, column));
            return least;
        }
        Cost reduceRow(int row)
        {
            const Cost least = rowMinimum(row);
            if (least < infinite)
                m_rowReduction[static_cast<std::size_t>(row)] += least;
            return least;
        }
        Cost reduceColumn(int column)
        {
            const Cost least = columnMinimum(column);
            if (least < infinite)
                m_columnReduction[static_cast<std::size_t>(column)] += least;
            return least;
        }

        const TDynamicMasNN& m_distances;
        const int m_size;
        const std::size_t m_n;
        std::vector<Cost> m_rowReduction;
        std::vector<Cost> m_columnReduction;
        std::vector<Cost> m_rootRows;
        std::vector<Cost> m_rootColumns;
        std::vector<bool> m_forbidden;
        std::vector<std::size_t> m_forbiddenTrail;
        std::vector<bool> m_rowAlive;
        std::vector<bool> m_columnAlive;
        std::vector<int> m_next;
        std::vector<int> m_previous;
        std::vector<int> m_rowsToReduce;
        std::vector<int> m_columnsToReduce;
        int m_remaining = 0;
        Cost m_lastRows = 0;
        Cost m_lastColumns = 0;
    };

    // The zero a node branches on.
    struct Choice {
        int row = -1;
        int column = -1;
        Cost penalty = -1;
    };

    class LittleSearch {
    public:
        LittleSearch(
            const TDynamicMasNN& distances, SearchProgress& progress, const LittleOptions& options)
            : m_distances(distances)
            , m_progress(progress)
            , m_options(options)
            , m_state(distances)
            , m_size(distances.townCount())
        {
        }

        SearchResult run()
        {
            m_progress.begin(gaugeSteps);
            m_steps = m_progress.wantsSteps();
            if (!m_steps) {
                TDynamicMasN start = HeuristicTour(m_distances);
                const TourLengthValue length = TourLength(start, m_distances);
                improve(std::move(start), length);
            }
            m_rootBound = m_state.reduceRoot();
            m_rootRows = m_state.lastRows();
            m_rootColumns = m_state.lastColumns();

            const bool proven = prove();
            m_result.nodes = m_nodes;
            if (proven) {
                raiseLowerBound(m_bestLength);
                m_share = 1;
                report();
                chooseFirstShortest();
            }
            if (m_best.empty()) {
                m_best = HeuristicTour(m_distances);
                m_bestLength = TourLength(m_best, m_distances);
                m_progress.improved(m_bestLength, m_best);
            }
            m_result.bestTour = m_best;
            m_result.bestLength = m_bestLength;
            m_result.stopped = m_stopped;
            m_result.proven = proven;
            if (m_lowerBound)
                m_result.lowerBound = std::min(*m_lowerBound, m_bestLength);
            m_progress.nodesExplored(m_nodes);
            if (!m_stopped && !m_progress.advance(gaugeSteps))
                m_result.stopped = true;
            return std::move(m_result);
        }

    private:
        static constexpr std::uint64_t gaugeSteps = 1'000'000;
        static constexpr double provingShare = 0.9;
        // Work (cells looked at) between two looks at the progress sink: about a millisecond.
        static constexpr std::uint64_t workPerReport = std::uint64_t { 1 } << 20;

        // --- The nodes ---

        std::uint32_t addNode(Cost bound, std::uint32_t parent, int from, int to, bool taken)
        {
            if (m_nodesKept.size() >= m_options.nodeLimit)
                throw LittleMemoryError();
            const auto depth = parent == noParent
                ? std::uint16_t { 0 }
                : static_cast<std::uint16_t>(std::min<int>(m_nodesKept[parent].depth + 1, 0xFFFF));
            m_nodesKept.push_back({ bound, parent, static_cast<std::uint32_t>(from),
                static_cast<std::uint32_t>(to), depth, taken });
            return static_cast<std::uint32_t>(m_nodesKept.size() - 1);
        }

        void push(std::uint32_t node)
        {
            m_open.push({ m_nodesKept[node].bound, node, !m_nodesKept[node].taken });
        }

        // The node's matrix, replayed from the root's through its decisions.
        void rebuild(std::uint32_t node)
        {
            m_chain.clear();
            for (std::uint32_t at = node; m_nodesKept[at].parent != noParent;
                 at = m_nodesKept[at].parent)
                m_chain.push_back(at);
            m_state.reset();
            m_lastRows = m_rootRows;
            m_lastColumns = m_rootColumns;
            for (auto at = m_chain.rbegin(); at != m_chain.rend(); ++at) {
                const Node& decision = m_nodesKept[*at];
                if (decision.taken)
                    m_state.take(static_cast<int>(decision.from), static_cast<int>(decision.to));
                else
                    m_state.exclude(static_cast<int>(decision.from), static_cast<int>(decision.to));
                m_lastRows = m_state.lastRows();
                m_lastColumns = m_state.lastColumns();
            }
            work(m_chain.size() * static_cast<std::uint64_t>(m_size));
        }

        double shareOf(std::uint32_t node) const
        {
            return std::ldexp(1.0, -static_cast<int>(m_nodesKept[node].depth));
        }

        // The zero of the largest penalty, the smaller row and then column first; in step mode
        // every zero's penalty goes to m_penalties, row by row over the remaining towns.
        Choice choose()
        {
            const auto n = static_cast<std::size_t>(m_size);
            m_rowLeast.assign(n, infinite);
            m_rowSecond.assign(n, infinite);
            m_rowAt.assign(n, -1);
            m_columnLeast.assign(n, infinite);
            m_columnSecond.assign(n, infinite);
            m_columnAt.assign(n, -1);
            for (int row = 0; row < m_size; ++row) {
                if (!m_state.rowAlive(row))
                    continue;
                for (int column = 0; column < m_size; ++column) {
                    if (!m_state.columnAlive(column))
                        continue;
                    const Cost value = m_state.reduced(row, column);
                    keepTwoLeast(value, column, m_rowLeast[static_cast<std::size_t>(row)],
                        m_rowSecond[static_cast<std::size_t>(row)],
                        m_rowAt[static_cast<std::size_t>(row)]);
                    keepTwoLeast(value, row, m_columnLeast[static_cast<std::size_t>(column)],
                        m_columnSecond[static_cast<std::size_t>(column)],
                        m_columnAt[static_cast<std::size_t>(column)]);
                }
            }
            work(static_cast<std::uint64_t>(m_state.remaining()) * 2
                * static_cast<std::uint64_t>(m_state.remaining()));
            Choice choice;
            m_penalties.clear();
            for (int row = 0; row < m_size; ++row) {
                if (!m_state.rowAlive(row))
                    continue;
                const auto r = static_cast<std::size_t>(row);
                for (int column = 0; column < m_size; ++column) {
                    if (!m_state.columnAlive(column))
                        continue;
                    if (m_state.reduced(row, column) != 0) {
                        if (m_steps)
                            m_penalties.push_back(noLength);
                        continue;
                    }
                    const auto c = static_cast<std::size_t>(column);
                    const Cost inRow = m_rowAt[r] == column ? m_rowSecond[r] : m_rowLeast[r];
                    const Cost inColumn
                        = m_columnAt[c] == row ? m_columnSecond[c] : m_columnLeast[c];
                    const Cost penalty
                        = inRow >= infinite || inColumn >= infinite ? infinite : inRow + inColumn;
                    if (m_steps)
                        m_penalties.push_back(penalty >= infinite ? noLength : penalty);
                    if (penalty > choice.penalty)
                        choice = { row, column, penalty };
                }
            }
            return choice;
        }

        static void keepTwoLeast(Cost value, int at, Cost& least, Cost& second, int& leastAt)
        {
            if (value < least) {
                second = least;
                least = value;
                leastAt = at;
            } else if (value < second) {
                second = value;
            }
        }

        // The 2 × 2 matrix's two arcs that close the tour, as a tour from town 1 (towns from 1),
        // or empty when neither pair does.
        TDynamicMasN closeTour()
        {
            std::array<int, 2> rows { -1, -1 };
            std::array<int, 2> columns { -1, -1 };
            for (std::size_t town = 0, r = 0, c = 0; town < static_cast<std::size_t>(m_size);
                 ++town) {
                if (m_state.rowAlive(static_cast<int>(town)))
                    rows.at(r++) = static_cast<int>(town);
                if (m_state.columnAlive(static_cast<int>(town)))
                    columns.at(c++) = static_cast<int>(town);
            }
            for (std::size_t swap = 0; swap < 2; ++swap) {
                const int first = columns.at(swap);
                const int second = columns.at(1 - swap);
                if (m_state.reduced(rows[0], first) >= infinite
                    || m_state.reduced(rows[1], second) >= infinite)
                    continue;
                m_successor.assign(static_cast<std::size_t>(m_size), -1);
                for (int town = 0; town < m_size; ++town)
                    m_successor[static_cast<std::size_t>(town)] = m_state.next(town);
                m_successor[static_cast<std::size_t>(rows[0])] = first;
                m_successor[static_cast<std::size_t>(rows[1])] = second;
                TDynamicMasN tour;
                int town = 0;
                do {
                    tour.push_back(town + 1);
                    town = m_successor[static_cast<std::size_t>(town)];
                } while (town != 0 && static_cast<int>(tour.size()) <= m_size);
                if (static_cast<int>(tour.size()) == m_size)
                    return tour;
            }
            return {};
        }

        // --- The search that proves the length ---

        bool cannotImprove(Cost bound) const { return !m_best.empty() && bound >= m_bestLength; }

        // Best first until every open node is cut; false when stopped.
        bool prove()
        {
            m_open = OpenList(TakenLater { false });
            m_nodesKept.clear();
            push(addNode(m_rootBound, noParent, 0, 0, false));
            while (!m_open.empty()) {
                const OpenEntry entry = m_open.top();
                m_open.pop();
                ++m_nodes;
                if (!m_steps && m_nodes % 64 == 0)
                    m_steps = m_progress.wantsSteps();
                if (m_best.empty() || entry.bound < m_bestLength)
                    raiseLowerBound(entry.bound);
                if (cannotImprove(entry.bound)) {
                    if (!m_steps) {
                        if (recording())
                            step(entry.node, NodeOutcome::CutByBound, {}, {});
                        // Every node left is no better: the rest are cut at once.
                        m_nodes += m_open.size();
                        m_open = OpenList(TakenLater { false });
                        break;
                    }
                    m_share += shareOf(entry.node);
                    rebuild(entry.node);
                    step(entry.node, NodeOutcome::CutByBound, {}, {});
                } else {
                    explore(entry.node);
                }
                if (m_stopped)
                    return false;
            }
            return true;
        }

        void explore(std::uint32_t node)
        {
            rebuild(node);
            const Cost bound = m_nodesKept[node].bound;
            if (m_state.remaining() == 2) {
                m_share += shareOf(node);
                TDynamicMasN tour = closeTour();
                if (tour.empty()) {
                    step(node, NodeOutcome::NoTour, {}, {});
                    return;
                }
                const TourLengthValue length = TourLength(tour, m_distances);
                const bool shorter = m_best.empty() || length < m_bestLength;
                if (shorter)
                    improve(tour, length);
                if (recording())
                    step(node, shorter ? NodeOutcome::NewBest : NodeOutcome::Leaf, {}, tour);
                return;
            }
            const Choice choice = choose();
            if (recording())
                step(node, NodeOutcome::Branched, choice, {});
            if (m_stopped)
                return;
            const Cost withReduction = m_state.take(choice.row, choice.column);
            int children = 0;
            if (withReduction < infinite) {
                push(addNode(bound + withReduction, node, choice.row, choice.column, true));
                ++children;
            }
            if (choice.penalty < infinite) {
                push(addNode(bound + choice.penalty, node, choice.row, choice.column, false));
                ++children;
            }
            m_share += shareOf(node) * (2 - children) / 2;
        }

        // --- The first shortest tour ---

        // The path from town 1 grows by the smallest town with which a tour of the proven
        // length remains; the best tour decides each place unless a smaller town also does.
        void chooseFirstShortest()
        {
            TDynamicMasN known = m_best;
            TDynamicMasN path { 1 };
            std::vector<bool> onPath(static_cast<std::size_t>(m_size) + 1, false);
            onPath[1] = true;
            while (static_cast<int>(path.size()) < m_size - 1 && !m_stopped) {
                const std::int32_t planned = known[path.size()];
                for (std::int32_t town = 2; town < planned && !m_stopped; ++town) {
                    if (onPath[static_cast<std::size_t>(town)])
                        continue;
                    path.push_back(town);
                    TDynamicMasN found = tourWithPath(path);
                    path.pop_back();
                    if (!found.empty()) {
                        known = std::move(found);
                        break;
                    }
                }
                if (m_stopped)
                    return;
                path.push_back(known[path.size()]);
                onPath[static_cast<std::size_t>(path.back())] = true;
                ++m_chosen;
                m_best = known;
                report();
            }
        }

        // A tour of the best length that begins with `path` (towns from 1), or empty.
        TDynamicMasN tourWithPath(const TDynamicMasN& path)
        {
            m_open = OpenList(TakenLater { true });
            m_nodesKept.clear();
            m_state.reset();
            std::uint32_t node = addNode(m_rootBound, noParent, 0, 0, false);
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                // The path's arcs need not be zeros: what is left of their cost counts too.
                const Cost arc = m_state.reduced(path[k] - 1, path[k + 1] - 1);
                const Cost reduction
                    = arc >= infinite ? infinite : m_state.take(path[k] - 1, path[k + 1] - 1);
                if (reduction >= infinite)
                    return {};
                node = addNode(m_nodesKept[node].bound + arc + reduction, node, path[k] - 1,
                    path[k + 1] - 1, true);
            }
            push(node);
            while (!m_open.empty() && !m_stopped) {
                const OpenEntry entry = m_open.top();
                m_open.pop();
                if (entry.bound > m_bestLength)
                    break;
                rebuild(entry.node);
                if (m_state.remaining() == 2) {
                    TDynamicMasN tour = closeTour();
                    if (!tour.empty() && TourLength(tour, m_distances) <= m_bestLength)
                        return tour;
                    continue;
                }
                const Choice choice = choose();
                const Cost bound = entry.bound;
                const Cost withReduction = m_state.take(choice.row, choice.column);
                if (withReduction < infinite)
                    push(addNode(
                        bound + withReduction, entry.node, choice.row, choice.column, true));
                if (choice.penalty < infinite)
                    push(addNode(
                        bound + choice.penalty, entry.node, choice.row, choice.column, false));
            }
            return {};
        }

        // --- Progress ---

        // Whether the node taken is a step or goes into the result's tree.
        bool recording() const { return m_steps || m_result.tree.size() < searchTreeNodesKept; }

        void improve(TDynamicMasN tour, TourLengthValue length)
        {
            m_best = std::move(tour);
            m_bestLength = length;
            m_progress.improved(m_bestLength, m_best);
        }

        // The smallest open bound is the least any tour left can have.
        void raiseLowerBound(Cost bound)
        {
            if (m_best.empty())
                return;
            const TourLengthValue least = std::min<Cost>(bound, m_bestLength);
            if (!m_lowerBound || least > *m_lowerBound) {
                m_lowerBound = least;
                m_progress.boundImproved(least);
            }
        }

        void work(std::uint64_t amount)
        {
            m_work += amount;
            if (m_work >= workPerReport) {
                m_work = 0;
                report();
            }
        }

        void report()
        {
            if (m_stopped)
                return;
            if (!m_steps)
                m_steps = m_progress.wantsSteps();
            const double fraction = m_chosen > 0
                ? provingShare + (1 - provingShare) * m_chosen / std::max(1, m_size)
                : provingShare * std::min(1.0, m_share);
            const auto steps = std::max(m_reportedSteps,
                std::min(gaugeSteps - 1, static_cast<std::uint64_t>(fraction * gaugeSteps)));
            m_reportedSteps = steps;
            m_progress.nodesExplored(m_nodes);
            if (!m_progress.advance(steps))
                m_stopped = true;
        }

        // The node just taken, with the matrix just rebuilt; `tour` for a leaf.
        void step(
            std::uint32_t node, NodeOutcome outcome, const Choice& choice, const TDynamicMasN& tour)
        {
            const Node& here = m_nodesKept[node];
            if (m_stepOfNode.size() < m_nodesKept.size())
                m_stepOfNode.resize(m_nodesKept.size(), 0);
            m_stepOfNode[node] = m_nodes;

            SearchTreeNode treeNode;
            treeNode.number = m_nodes;
            treeNode.parent = here.parent == noParent ? 0 : m_stepOfNode[here.parent];
            if (here.parent != noParent)
                treeNode.decision = { static_cast<std::int32_t>(here.from) + 1,
                    static_cast<std::int32_t>(here.to) + 1 };
            treeNode.decisionExcluded = here.parent != noParent && !here.taken;
            treeNode.bound = here.bound;
            treeNode.outcome = outcome;
            if (m_result.tree.size() < searchTreeNodesKept)
                m_result.tree.push_back(treeNode);
            if (!m_steps)
                return;

            if (outcome != NodeOutcome::Branched)
                m_penalties.clear();
            m_rowTowns.clear();
            m_columnTowns.clear();
            m_cells.clear();
            int chosenRow = -1;
            int chosenColumn = -1;
            for (int town = 0; town < m_size; ++town) {
                if (m_state.rowAlive(town)) {
                    if (town == choice.row)
                        chosenRow = static_cast<int>(m_rowTowns.size());
                    m_rowTowns.push_back(town + 1);
                }
                if (m_state.columnAlive(town)) {
                    if (town == choice.column)
                        chosenColumn = static_cast<int>(m_columnTowns.size());
                    m_columnTowns.push_back(town + 1);
                }
            }
            for (const std::int32_t row : m_rowTowns)
                for (const std::int32_t column : m_columnTowns) {
                    const Cost value = m_state.reduced(row - 1, column - 1);
                    m_cells.push_back(value >= infinite ? noLength : value);
                }
            if (m_penalties.size() != m_cells.size())
                m_penalties.assign(m_cells.size(), noLength);
            ReducedMatrix matrix;
            matrix.rowTowns = m_rowTowns;
            matrix.columnTowns = m_columnTowns;
            matrix.cells = m_cells;
            matrix.penalties = m_penalties;
            matrix.rowReduction = m_lastRows;
            matrix.columnReduction = m_lastColumns;
            matrix.chosenRow = chosenRow;
            matrix.chosenColumn = chosenColumn;

            m_taken.clear();
            for (int town = 0; town < m_size; ++town)
                if (const int to = m_state.next(town); to >= 0)
                    m_taken.insert(m_taken.end(), { town + 1, to + 1 });

            StepEvent event;
            event.kind = StepKind::Node;
            event.number = m_nodes;
            event.parent = treeNode.parent;
            event.decision = treeNode.decision;
            event.decisionExcluded = treeNode.decisionExcluded;
            event.bound = here.bound;
            event.best = m_best.empty() ? noLength : m_bestLength;
            event.outcome = outcome;
            event.fixedEdges = m_taken;
            event.matrix = &matrix;
            if (choice.row >= 0) {
                m_branchArc = { choice.row + 1, choice.column + 1 };
                event.edges = m_branchArc;
                event.length = choice.penalty >= infinite ? noLength : choice.penalty;
            }
            if (!tour.empty()) {
                event.path = tour;
                event.closed = true;
                event.length = TourLength(tour, m_distances);
            } else {
                event.closed = false;
            }
            if (!m_progress.step(event))
                m_stopped = true;
            report();
        }

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        const LittleOptions m_options;
        ReducedState m_state;
        const int m_size;

        std::vector<Node> m_nodesKept;
        using OpenList = std::priority_queue<OpenEntry, std::vector<OpenEntry>, TakenLater>;
        OpenList m_open;
        std::vector<std::uint32_t> m_chain;
        Cost m_rootBound = 0;
        Cost m_rootRows = 0;
        Cost m_rootColumns = 0;
        Cost m_lastRows = 0;
        Cost m_lastColumns = 0;

        // Scratch of choose() and closeTour().
        std::vector<Cost> m_rowLeast;
        std::vector<Cost> m_rowSecond;
        std::vector<int> m_rowAt;
        std::vector<Cost> m_columnLeast;
        std::vector<Cost> m_columnSecond;
        std::vector<int> m_columnAt;
        std::vector<int> m_successor;

        TDynamicMasN m_best;
        TourLengthValue m_bestLength = noLength;
        std::optional<TourLengthValue> m_lowerBound;
        SearchResult m_result;
        std::uint64_t m_nodes = 0;
        double m_share = 0;
        int m_chosen = 0;
        std::uint64_t m_work = 0;
        std::uint64_t m_reportedSteps = 0;
        bool m_stopped = false;
        bool m_steps = false;

        // A step's matrix and arcs, for the event's spans; the step number of each node taken.
        std::vector<std::uint64_t> m_stepOfNode;
        std::vector<std::int32_t> m_rowTowns;
        std::vector<std::int32_t> m_columnTowns;
        std::vector<TourLengthValue> m_cells;
        std::vector<TourLengthValue> m_penalties;
        TDynamicMasN m_taken;
        std::array<std::int32_t, 2> m_branchArc {};
    };

} // namespace

LittleMemoryError::LittleMemoryError()
    : SolverError("Little's method ran out of memory")
{
}

SearchResult SolveLittle(
    const TDynamicMasNN& distances, SearchProgress& progress, const LittleOptions& options)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    try {
        return LittleSearch(distances, progress, options).run();
    } catch (const std::bad_alloc&) {
        throw LittleMemoryError();
    }
}

} // namespace UZadacha
