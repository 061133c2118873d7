#include "LittleMethod.h"

#include "BranchBoundWalk.h"
#include "ExactRunGauge.h"
#include "HeuristicTour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <queue>
#include <utility>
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
    // the decisions forbade, the rows and columns the taken arcs deleted. Every change goes on a
    // trail, so the search moves from one node to the next by undoing the decisions down to
    // their common ancestor and taking the others, not by replaying all from the root.
    class ReducedState {
    public:
        explicit ReducedState(const TDynamicMasNN& distances)
            : m_size(distances.townCount())
            , m_n(static_cast<std::size_t>(m_size))
            , m_base(m_n * m_n, infinite)
            , m_rowReduction(m_n, 0)
            , m_columnReduction(m_n, 0)
            , m_rowAlive(m_n, 1)
            , m_columnAlive(m_n, 1)
            , m_next(m_n, -1)
            , m_previous(m_n, -1)
            , m_remaining(m_size)
        {
            for (int row = 0; row < m_size; ++row)
                for (int column = 0; column < m_size; ++column)
                    if (row != column)
                        m_base[cell(row, column)] = distances.at(row, column);
        }

        int size() const { return m_size; }
        int remaining() const { return m_remaining; }

        // The root: every row less its minimum, then every column less its own. Only before
        // any other change.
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
            m_lastRows = rows;
            m_lastColumns = columns;
            return rows + columns;
        }

        std::size_t mark() const { return m_trail.size(); }
        // Back to the matrix as it was at `mark`.
        void undoTo(std::size_t mark)
        {
            while (m_trail.size() > mark) {
                const Change change = m_trail.back();
                m_trail.pop_back();
                switch (change.what) {
                case Change::Cell:
                    m_base[change.at] = change.was;
                    break;
                case Change::RowReduction:
                    m_rowReduction[change.at] = change.was;
                    break;
                case Change::ColumnReduction:
                    m_columnReduction[change.at] = change.was;
                    break;
                case Change::Arc:
                    // Taken: its row and column back, its town links gone.
                    m_rowAlive[change.at] = 1;
                    m_columnAlive[static_cast<std::size_t>(change.was)] = 1;
                    m_next[change.at] = -1;
                    m_previous[static_cast<std::size_t>(change.was)] = -1;
                    ++m_remaining;
                    break;
                }
            }
        }

        Cost reduced(int row, int column) const
        {
            const Cost base = m_base[cell(row, column)];
            if (base >= infinite)
                return infinite;
            return base - m_rowReduction[static_cast<std::size_t>(row)]
                - m_columnReduction[static_cast<std::size_t>(column)];
        }
        bool rowAlive(int row) const { return m_rowAlive[static_cast<std::size_t>(row)] != 0; }
        bool columnAlive(int column) const
        {
            return m_columnAlive[static_cast<std::size_t>(column)] != 0;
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
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(column);
            m_trail.push_back({ Change::Arc, static_cast<std::uint32_t>(row), column });
            m_rowAlive[r] = 0;
            m_columnAlive[c] = 0;
            m_next[r] = column;
            m_previous[c] = row;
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
        struct Change {
            enum What : std::uint8_t { Cell, RowReduction, ColumnReduction, Arc };
            What what;
            std::uint32_t at;
            // The value before; for an arc, its column.
            Cost was;
        };

        std::size_t cell(int row, int column) const
        {
            return static_cast<std::size_t>(row) * m_n + static_cast<std::size_t>(column);
        }
        void forbid(int row, int column)
        {
            const std::size_t at = cell(row, column);
            if (m_base[at] < infinite) {
                m_trail.push_back({ Change::Cell, static_cast<std::uint32_t>(at), m_base[at] });
                m_base[at] = infinite;
            }
        }
        Cost rowMinimum(int row) const
        {
            const Cost* base = &m_base[cell(row, 0)];
            Cost least = infinite;
            for (std::size_t column = 0; column < m_n; ++column)
                if (m_columnAlive[column] != 0 && base[column] < infinite)
                    least = std::min(least, base[column] - m_columnReduction[column]);
            return least < infinite ? least - m_rowReduction[static_cast<std::size_t>(row)]
                                    : infinite;
        }
        Cost columnMinimum(int column) const
        {
            Cost least = infinite;
            for (std::size_t row = 0; row < m_n; ++row)
                if (m_rowAlive[row] != 0) {
                    const Cost base = m_base[row * m_n + static_cast<std::size_t>(column)];
                    if (base < infinite)
                        least = std::min(least, base - m_rowReduction[row]);
                }
            return least < infinite ? least - m_columnReduction[static_cast<std::size_t>(column)]
                                    : infinite;
        }
        Cost reduceRow(int row)
        {
            const Cost least = rowMinimum(row);
            if (least < infinite && least != 0) {
                const auto r = static_cast<std::size_t>(row);
                m_trail.push_back(
                    { Change::RowReduction, static_cast<std::uint32_t>(r), m_rowReduction[r] });
                m_rowReduction[r] += least;
            }
            return least;
        }
        Cost reduceColumn(int column)
        {
            const Cost least = columnMinimum(column);
            if (least < infinite && least != 0) {
                const auto c = static_cast<std::size_t>(column);
                m_trail.push_back({ Change::ColumnReduction, static_cast<std::uint32_t>(c),
                    m_columnReduction[c] });
                m_columnReduction[c] += least;
            }
            return least;
        }

        const int m_size;
        const std::size_t m_n;
        // The distances, ∞ on the diagonal and for the arcs forbidden.
        std::vector<Cost> m_base;
        std::vector<Cost> m_rowReduction;
        std::vector<Cost> m_columnReduction;
        std::vector<char> m_rowAlive;
        std::vector<char> m_columnAlive;
        std::vector<int> m_next;
        std::vector<int> m_previous;
        std::vector<Change> m_trail;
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

    // What a decision's reduction took from the rows and from the columns.
    struct Reductions {
        Cost rows;
        Cost columns;
    };

    // The nodes kept and the matrix, as BestFirstPath reads them.
    struct PathTree {
        const std::vector<Node>& nodes;
        std::uint32_t parentOf(std::uint32_t node) const { return nodes[node].parent; }
        // A depth past the 16 bits kept tells nothing.
        std::size_t depthOf(std::uint32_t node) const
        {
            return nodes[node].depth < 0xFFFF ? nodes[node].depth : 0;
        }
    };
    struct MatrixState {
        ReducedState& matrix;
        const std::vector<Node>& nodes;
        std::size_t mark() const { return matrix.mark(); }
        void undoTo(std::size_t mark) { matrix.undoTo(mark); }
        Reductions take(std::uint32_t node)
        {
            const Node& decision = nodes[node];
            if (decision.taken)
                matrix.take(static_cast<int>(decision.from), static_cast<int>(decision.to));
            else
                matrix.exclude(static_cast<int>(decision.from), static_cast<int>(decision.to));
            return { matrix.lastRows(), matrix.lastColumns() };
        }
    };

    class LittleSearch {
    public:
        LittleSearch(
            const TDynamicMasNN& distances, SearchProgress& progress, const LittleOptions& options)
            : m_distances(distances)
            , m_progress(progress)
            , m_gauge(progress)
            , m_options(options)
            , m_state(distances)
            , m_size(distances.townCount())
        {
        }

        SearchResult run()
        {
            m_gauge.begin();
            if (!m_gauge.wantsSteps()) {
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
            m_result.proven = proven;
            if (m_lowerBound)
                m_result.lowerBound = std::min(*m_lowerBound, m_bestLength);
            m_result.stopped = m_gauge.end(m_nodes);
            return std::move(m_result);
        }

    private:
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

        // The node's matrix: the decisions from the common ancestor of the node the matrix
        // shows and this one are undone, then this one's taken in their order.
        void rebuild(std::uint32_t node)
        {
            PathTree tree { m_nodesKept };
            MatrixState state { m_state, m_nodesKept };
            const std::size_t taken = m_path.moveTo(node, tree, state);
            const auto& entries = m_path.entries();
            m_lastRows = entries.empty() ? m_rootRows : entries.back().kept.rows;
            m_lastColumns = entries.empty() ? m_rootColumns : entries.back().kept.columns;
            work(taken * static_cast<std::uint64_t>(m_size));
        }

        // The matrix now holds `node`'s decision too, taken at `mark`.
        void applied(std::uint32_t node, std::size_t mark)
        {
            m_path.took(node, mark, { m_state.lastRows(), m_state.lastColumns() });
        }

        // Back to the root's matrix, before a search of its own.
        void backToRoot()
        {
            m_path.backTo(0, m_state);
            m_state.undoTo(0);
        }

        double shareOf(std::uint32_t node) const
        {
            return std::ldexp(1.0, -static_cast<int>(m_nodesKept[node].depth));
        }

        // The zero of the largest penalty, the smaller row and then column first; in step mode
        // every zero's penalty goes to m_penalties, row by row over the remaining towns.
        Choice choose()
        {
            m_rowList.clear();
            m_columnList.clear();
            for (int town = 0; town < m_size; ++town) {
                if (m_state.rowAlive(town))
                    m_rowList.push_back(town);
                if (m_state.columnAlive(town))
                    m_columnList.push_back(town);
            }
            const std::size_t rows = m_rowList.size();
            const std::size_t columns = m_columnList.size();
            m_rowLeast.assign(rows, infinite);
            m_rowSecond.assign(rows, infinite);
            m_rowAt.assign(rows, -1);
            m_columnLeast.assign(columns, infinite);
            m_columnSecond.assign(columns, infinite);
            m_columnAt.assign(columns, -1);
            m_zeros.clear();
            for (std::size_t r = 0; r < rows; ++r) {
                const int row = m_rowList[r];
                Cost least = infinite;
                Cost second = infinite;
                int leastAt = -1;
                for (std::size_t c = 0; c < columns; ++c) {
                    const Cost value = m_state.reduced(row, m_columnList[c]);
                    keepTwoLeast(value, static_cast<int>(c), least, second, leastAt);
                    keepTwoLeast(value, static_cast<int>(r), m_columnLeast[c], m_columnSecond[c],
                        m_columnAt[c]);
                    if (value == 0)
                        m_zeros.push_back(
                            { static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c) });
                }
                m_rowLeast[r] = least;
                m_rowSecond[r] = second;
                m_rowAt[r] = leastAt;
            }
            work(static_cast<std::uint64_t>(rows) * columns * 2);
            if (m_gauge.wantsSteps())
                m_penalties.assign(rows * columns, noLength);
            else
                m_penalties.clear();
            Choice choice;
            for (const auto& [r, c] : m_zeros) {
                const Cost inRow
                    = m_rowAt[r] == static_cast<int>(c) ? m_rowSecond[r] : m_rowLeast[r];
                const Cost inColumn
                    = m_columnAt[c] == static_cast<int>(r) ? m_columnSecond[c] : m_columnLeast[c];
                const Cost penalty
                    = inRow >= infinite || inColumn >= infinite ? infinite : inRow + inColumn;
                if (m_gauge.wantsSteps())
                    m_penalties[r * columns + c] = penalty >= infinite ? noLength : penalty;
                if (penalty > choice.penalty)
                    choice = { m_rowList[r], m_columnList[c], penalty };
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
            m_frontier.clear();
            backToRoot();
            push(addNode(m_rootBound, noParent, 0, 0, false));
            while (!m_open.empty()) {
                const OpenEntry entry = m_open.top();
                m_open.pop();
                ++m_nodes;
                if (m_nodes % 64 == 0)
                    m_gauge.askForSteps();
                if (m_best.empty() || entry.bound < m_bestLength)
                    raiseLowerBound(entry.bound);
                if (cannotImprove(entry.bound)) {
                    keepForChoice(entry.node);
                    if (!m_gauge.wantsSteps()) {
                        if (recording())
                            step(entry.node, NodeOutcome::CutByBound, {}, {});
                        // Every node left is no better: the rest are cut at once, the first of
                        // them into the tree, those of the best length kept for the choice.
                        while (!m_open.empty()
                            && (m_open.top().bound <= m_bestLength || recording())) {
                            const std::uint32_t left = m_open.top().node;
                            m_open.pop();
                            ++m_nodes;
                            keepForChoice(left);
                            if (recording())
                                step(left, NodeOutcome::CutByBound, {}, {});
                        }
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
                if (m_gauge.stopped())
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
                else if (length == m_bestLength && tour < m_best)
                    m_best = tour;
                if (recording())
                    step(node, shorter ? NodeOutcome::NewBest : NodeOutcome::Leaf, {}, tour);
                return;
            }
            const Choice choice = choose();
            if (m_gauge.wantsSteps())
                noteChildren(bound, choice);
            if (recording())
                step(node, NodeOutcome::Branched, choice, {});
            m_children.clear();
            if (m_gauge.stopped())
                return;
            const std::size_t mark = m_state.mark();
            const Cost withReduction = m_state.take(choice.row, choice.column);
            int children = 0;
            if (withReduction < infinite) {
                const std::uint32_t with
                    = addNode(bound + withReduction, node, choice.row, choice.column, true);
                applied(with, mark);
                push(with);
                ++children;
            } else {
                m_state.undoTo(mark);
            }
            if (choice.penalty < infinite) {
                push(addNode(bound + choice.penalty, node, choice.row, choice.column, false));
                ++children;
            }
            m_share += shareOf(node) * (2 - children) / 2;
        }

        // --- The first shortest tour ---

        // A node the proof cut with the bound of the best tour: the tours of that length it did
        // not meet as leaves are below such nodes. Past a cap the choice searches from the root.
        void keepForChoice(std::uint32_t node)
        {
            if (m_nodesKept[node].bound != m_bestLength || m_frontierTooLarge)
                return;
            // Each keeps a byte for every town in the choice: about 32 MB at most.
            const std::size_t cap = m_options.choiceStartLimit > 0
                ? m_options.choiceStartLimit
                : std::max<std::size_t>(
                    4096, (std::size_t { 1 } << 25) / static_cast<std::size_t>(m_size));
            if (m_frontier.size() >= cap) {
                m_frontierTooLarge = true;
                m_frontier.clear();
                return;
            }
            m_frontier.push_back(node);
        }

        // The path from town 1 grows by the smallest town with which a tour of the proven
        // length remains; the best tour (the first in lexicographic order of those the proof met
        // as leaves) decides each place unless a smaller town also does. Such a tour is below a
        // node the proof cut at that length: the search for one starts from them, each with the
        // path's arcs taken and knowing which towns may follow the path.
        void chooseFirstShortest()
        {
            if (m_frontierTooLarge)
                m_frontier.assign(1, 0);
            m_frontierNodes = m_nodesKept.size();
            TDynamicMasN known = m_best;
            TDynamicMasN path { 1 };
            std::vector<bool> onPath(static_cast<std::size_t>(m_size) + 1, false);
            onPath[1] = true;
            extendFrontier(path, -1);
            while (static_cast<int>(path.size()) < m_size - 1 && !m_gauge.stopped()) {
                const std::int32_t planned = known[path.size()];
                for (std::int32_t town = 2; town < planned && !m_gauge.stopped(); ++town) {
                    if (onPath[static_cast<std::size_t>(town)])
                        continue;
                    TDynamicMasN found = tourWithNext(path, town - 1);
                    if (!found.empty()) {
                        known = std::move(found);
                        break;
                    }
                }
                if (m_gauge.stopped())
                    return;
                path.push_back(known[path.size()]);
                onPath[static_cast<std::size_t>(path.back())] = true;
                extendFrontier(path, path.back() - 1);
                ++m_chosen;
                m_best = known;
                report();
            }
        }

        // Drops the choice's own nodes after the frontier's, and the matrix back to a node the
        // nodes kept still hold.
        void forgetChoiceNodes()
        {
            m_nodesKept.resize(m_frontierNodes);
            const auto& entries = m_path.entries();
            std::size_t kept = 0;
            while (kept < entries.size() && entries[kept].node < m_frontierNodes)
                ++kept;
            m_path.backTo(kept, m_state);
        }

        // The frontier node with the arc from the path's last town but one to `town` (towns from
        // 0) taken as well: the node that holds it, or noParent when none can.
        std::uint32_t withArc(std::uint32_t node, int from, int town)
        {
            rebuild(node);
            if (!m_state.rowAlive(from) || !m_state.columnAlive(town))
                return m_state.next(from) == town ? node : noParent;
            if (m_state.remaining() == 2)
                return node;
            // The path's arcs need not be zeros: what is left of their cost counts too.
            const Cost arc = m_state.reduced(from, town);
            if (arc >= infinite)
                return noParent;
            const std::size_t mark = m_state.mark();
            const Cost reduction = m_state.take(from, town);
            const Cost bound = m_nodesKept[node].bound + arc + reduction;
            if (reduction >= infinite || bound > m_bestLength) {
                m_state.undoTo(mark);
                return noParent;
            }
            const std::uint32_t child = addNode(bound, node, from, town, true);
            applied(child, mark);
            return child;
        }

        // The path grew by `town` (-1 for the first town alone): each frontier node takes the
        // arc into it or goes, and notes the towns that may follow the path.
        void extendFrontier(const TDynamicMasN& path, int town)
        {
            forgetChoiceNodes();
            const int last = path.back() - 1;
            const auto n = static_cast<std::size_t>(m_size);
            std::size_t kept = 0;
            for (const std::uint32_t node : m_frontier) {
                if (m_gauge.stopped())
                    return;
                const std::uint32_t extended
                    = town < 0 ? node : withArc(node, path[path.size() - 2] - 1, town);
                if (extended == noParent)
                    continue;
                rebuild(extended);
                m_allowed.resize((kept + 1) * n);
                char* allowed = &m_allowed[kept * n];
                std::fill(allowed, allowed + n, char { 0 });
                bool any = false;
                auto allow = [&](int next) {
                    allowed[static_cast<std::size_t>(next)] = 1;
                    any = true;
                };
                if (m_state.remaining() == 2) {
                    // Its one tour, if it begins with the path.
                    const TDynamicMasN tour = closeTour();
                    if (!tour.empty() && TourLength(tour, m_distances) <= m_bestLength
                        && std::equal(path.begin(), path.end(), tour.begin())
                        && path.size() < tour.size())
                        allow(tour[path.size()] - 1);
                } else if (!m_state.rowAlive(last)) {
                    allow(m_state.next(last));
                } else {
                    const Cost bound = m_nodesKept[extended].bound;
                    for (int next = 0; next < m_size; ++next) {
                        const Cost arc = m_state.reduced(last, next);
                        if (m_state.columnAlive(next) && arc < infinite
                            && bound + arc <= m_bestLength)
                            allow(next);
                    }
                }
                if (any)
                    m_frontier[kept++] = extended;
            }
            m_frontier.resize(kept);
            m_allowed.resize(kept * n);
            m_frontierNodes = m_nodesKept.size();
        }

        // A tour of the best length that begins with `path` and then `town` (from 0), or empty.
        TDynamicMasN tourWithNext(const TDynamicMasN& path, int town)
        {
            forgetChoiceNodes();
            m_open = OpenList(TakenLater { true });
            const auto n = static_cast<std::size_t>(m_size);
            for (std::size_t k = 0; k < m_frontier.size() && !m_gauge.stopped(); ++k)
                if (m_allowed[k * n + static_cast<std::size_t>(town)] != 0)
                    if (const std::uint32_t node = withArc(m_frontier[k], path.back() - 1, town);
                        node != noParent)
                        push(node);
            while (!m_open.empty() && !m_gauge.stopped()) {
                const OpenEntry entry = m_open.top();
                m_open.pop();
                if (entry.bound > m_bestLength)
                    break;
                rebuild(entry.node);
                if (m_state.remaining() == 2) {
                    TDynamicMasN tour = closeTour();
                    if (!tour.empty() && TourLength(tour, m_distances) <= m_bestLength
                        && std::equal(path.begin(), path.end(), tour.begin())
                        && tour[path.size()] == town + 1)
                        return tour;
                    continue;
                }
                const Choice choice = choose();
                const Cost bound = entry.bound;
                const std::size_t mark = m_state.mark();
                const Cost withReduction = m_state.take(choice.row, choice.column);
                if (withReduction < infinite) {
                    const std::uint32_t with = addNode(
                        bound + withReduction, entry.node, choice.row, choice.column, true);
                    applied(with, mark);
                    push(with);
                } else {
                    m_state.undoTo(mark);
                }
                if (choice.penalty < infinite)
                    push(addNode(
                        bound + choice.penalty, entry.node, choice.row, choice.column, false));
            }
            return {};
        }

        // --- Progress ---

        // Whether the node taken is a step or goes into the result's tree.
        bool recording() const
        {
            return m_gauge.wantsSteps() || m_result.tree.size() < searchTreeNodesKept;
        }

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

        // Work: cells looked at.
        void work(std::uint64_t amount)
        {
            if (m_gauge.work(amount))
                report();
        }

        void report() { m_gauge.show(m_nodes, m_share, m_chosen > 0, m_chosen, m_size); }

        // The children the branching of the node just taken makes, for its step: numbered 0,
        // since they are numbered when taken, with their bounds; the matrix as it was.
        void noteChildren(Cost bound, const Choice& choice)
        {
            m_children.clear();
            SearchTreeNode child;
            child.parent = m_nodes;
            child.decision = { choice.row + 1, choice.column + 1 };
            const std::size_t mark = m_state.mark();
            if (const Cost with = m_state.take(choice.row, choice.column); with < infinite) {
                child.bound = bound + with;
                m_children.push_back(child);
            }
            m_state.undoTo(mark);
            if (choice.penalty < infinite) {
                child.bound = bound + choice.penalty;
                child.decisionExcluded = true;
                m_children.push_back(child);
            }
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
            // A leaf's bound is its tour's length, for its box in the search tree.
            treeNode.bound = tour.empty() ? here.bound : TourLength(tour, m_distances);
            treeNode.outcome = outcome;
            if (m_result.tree.size() < searchTreeNodesKept)
                m_result.tree.push_back(treeNode);
            if (!m_gauge.wantsSteps())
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
            matrix.zeroCosts = m_penalties;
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
            event.bound = treeNode.bound;
            event.best = m_best.empty() ? noLength : m_bestLength;
            event.outcome = outcome;
            event.fixedEdges = m_taken;
            event.matrix = &matrix;
            event.treeNodes = m_children;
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
                m_gauge.stop();
            report();
        }

        const TDynamicMasNN& m_distances;
        SearchProgress& m_progress;
        ExactGauge m_gauge;
        const LittleOptions m_options;
        ReducedState m_state;
        const int m_size;

        std::vector<Node> m_nodesKept;
        using OpenList = std::priority_queue<OpenEntry, std::vector<OpenEntry>, TakenLater>;
        OpenList m_open;
        // The nodes from the root's child to the node whose matrix m_state holds, each with
        // the state's mark before its decision and what that decision's reduction took.
        BestFirstPath<Reductions> m_path;
        // The nodes the proof cut at the best length, where the choice looks for tours.
        std::vector<std::uint32_t> m_frontier;
        bool m_frontierTooLarge = false;
        // The nodes kept up to the frontier's last, which the choice's own nodes follow; the
        // towns that may follow the path, town by town for each frontier node.
        std::size_t m_frontierNodes = 0;
        std::vector<char> m_allowed;
        Cost m_rootBound = 0;
        Cost m_rootRows = 0;
        Cost m_rootColumns = 0;
        Cost m_lastRows = 0;
        Cost m_lastColumns = 0;

        // Scratch of choose() and closeTour(): the remaining rows and columns, their two least
        // values each, the zeros.
        std::vector<int> m_rowList;
        std::vector<int> m_columnList;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> m_zeros;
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

        // A step's matrix and arcs, for the event's spans; the step number of each node taken.
        std::vector<std::uint64_t> m_stepOfNode;
        std::vector<std::int32_t> m_rowTowns;
        std::vector<std::int32_t> m_columnTowns;
        std::vector<TourLengthValue> m_cells;
        std::vector<TourLengthValue> m_penalties;
        TDynamicMasN m_taken;
        std::array<std::int32_t, 2> m_branchArc {};
        std::vector<SearchTreeNode> m_children;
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
