/*
 * Finds comb inequalities that a fractional solution, given as weighted support edges, violates.
 * Each block (a two-connected piece) of the subgraph of fractional edges serves as a handle. Teeth
 * are gathered from edges at 1 and from the fractional pieces hanging on the handle's cut towns,
 * and an odd set of at least three disjoint, lightly crossed teeth is chosen. CombState then moves
 * single towns between handle and teeth while the left side x(δ(H)) + Σ x(δ(T)) drops. CombLeft
 * measures that left side, so only combs below rhs() by more than the tolerance are returned.
 */
#include "BranchCutCombs.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace UZadacha {

namespace {

    // Values within this of 0 or 1 count as integral, and an edge at or above 1 − integral counts
    // as at 1.
    constexpr double integral = 1e-6;
    // A move or a tooth must lower a cut by more than this before rounding noise is taken for a
    // gain.
    constexpr double gainTolerance = 1e-9;
    constexpr int tighteningPasses = 3;

    using Neighbours = std::vector<std::vector<std::pair<int, double>>>;

    std::size_t at(int vertex) { return static_cast<std::size_t>(vertex); }

    // Strictly between the two bounds; only such edges enter the graph whose blocks become
    // handles.
    bool fractional(double value) { return value > integral && value < 1 - integral; }

    // The blocks of the graph given by its neighbours, each as its vertices (Tarjan's walk,
    // without recursion).
    std::vector<std::vector<int>> BlocksOf(
        const std::vector<std::vector<std::pair<int, int>>>& graph,
        const std::vector<std::pair<int, int>>& edges)
    {
        const std::size_t count = graph.size();
        // discovered is the DFS number (−1 until visited); low is the least DFS number reachable
        // from the subtree through one back edge.
        std::vector<int> discovered(count, -1);
        std::vector<int> low(count, 0);
        std::vector<int> edgeStack;
        std::vector<std::vector<int>> blocks;
        // lastSeen[v] equal to the index of the block being built means v is already in it, so
        // each block lists a town once without clearing a set per block.
        std::vector<int> lastSeen(count, -1);
        // One level of the explicit DFS stack: the town, the edge index it was entered by (−1 at
        // the root) and the next adjacency entry to try.
        struct Frame {
            int vertex;
            int parentEdge;
            std::size_t next;
        };
        int time = 0;
        for (std::size_t start = 0; start < count; ++start) {
            // A town with no fractional edge belongs to no block.
            if (discovered[start] >= 0 || graph[start].empty())
                continue;
            discovered[start] = low[start] = time++;
            std::vector<Frame> frames { { static_cast<int>(start), -1, 0 } };
            while (!frames.empty()) {
                Frame& frame = frames.back();
                const std::size_t v = at(frame.vertex);
                if (frame.next < graph[v].size()) {
                    const auto [w, edge] = graph[v][frame.next++];
                    // Skipping by edge index rather than by parent town keeps a second edge to the
                    // parent as a back edge.
                    if (edge == frame.parentEdge)
                        continue;
                    if (discovered[at(w)] < 0) {
                        edgeStack.push_back(edge);
                        discovered[at(w)] = low[at(w)] = time++;
                        frames.push_back({ w, edge, 0 });
                    } else if (discovered[at(w)] < discovered[v]) {
                        low[v] = std::min(low[v], discovered[at(w)]);
                        edgeStack.push_back(edge);
                    }
                    continue;
                }
                // All of v's edges are done: pop it and pass its low up to its parent u.
                const int parentEdge = frame.parentEdge;
                frames.pop_back();
                // The root has no parent, and every block of its tree was emitted when its
                // children finished.
                if (frames.empty())
                    break;
                const std::size_t u = at(frames.back().vertex);
                low[u] = std::min(low[u], low[v]);
                // If low[v] ≥ discovered[u], nothing below v reaches above u. The edges stacked
                // since the tree edge u–v then form one block.
                if (low[v] < discovered[u])
                    continue;
                std::vector<int> block;
                const int mark = static_cast<int>(blocks.size());
                while (!edgeStack.empty()) {
                    const int edge = edgeStack.back();
                    edgeStack.pop_back();
                    for (const int end : { edges[at(edge)].first, edges[at(edge)].second })
                        if (lastSeen[at(end)] != mark) {
                            lastSeen[at(end)] = mark;
                            block.push_back(end);
                        }
                    // The tree edge u–v is the oldest edge of the block, so popping stops there.
                    if (edge == parentEdge)
                        break;
                }
                blocks.push_back(std::move(block));
            }
        }
        return blocks;
    }

    // A comb while it is tightened: the handle's and the teeth's marks.
    class CombState {
    public:
        // Each tooth must start with towns both inside and outside the handle, as every candidate
        // does; m_tooth holds one index per town, so teeth stay disjoint.
        CombState(const Neighbours& neighbours, std::vector<char> handle,
            const std::vector<std::vector<int>>& teeth)
            : m_neighbours(neighbours)
            , m_handle(std::move(handle))
            , m_tooth(neighbours.size(), -1)
            , m_inside(teeth.size(), 0)
            , m_outside(teeth.size(), 0)
        {
            for (std::size_t t = 0; t < teeth.size(); ++t)
                for (const int v : teeth[t]) {
                    m_tooth[at(v)] = static_cast<int>(t);
                    ++(m_handle[at(v)] ? m_inside : m_outside)[t];
                }
        }

        // Moves single towns into or out of the handle and the teeth while that makes the
        // comb more violated and keeps it a comb.
        void tighten()
        {
            // Each pass stops early once a whole sweep changes nothing.
            for (int pass = 0; pass < tighteningPasses; ++pass) {
                bool better = false;
                for (const int v : candidates())
                    better = improveAt(v) || better;
                if (!better)
                    return;
            }
        }

        // Teeth keep their indices, so the comb has as many teeth as it started with, each still
        // meeting both sides of the handle.
        Comb comb() const
        {
            Comb result;
            result.handle = m_handle;
            result.teeth.resize(m_inside.size());
            for (std::size_t v = 0; v < m_tooth.size(); ++v)
                if (m_tooth[v] >= 0)
                    result.teeth[at(m_tooth[v])].push_back(static_cast<int>(v));
            return result;
        }

    private:
        // Towns in the handle or a tooth, plus their support neighbours, each once, in order of
        // first reach.
        std::vector<int> candidates() const
        {
            std::vector<char> seen(m_neighbours.size(), 0);
            std::vector<int> result;
            for (std::size_t v = 0; v < m_neighbours.size(); ++v) {
                if (!m_handle[v] && m_tooth[v] < 0)
                    continue;
                const auto add = [&](std::size_t w) {
                    if (!seen[w])
                        result.push_back(static_cast<int>(w));
                    seen[w] = 1;
                };
                add(v);
                for (const auto& [w, value] : m_neighbours[v])
                    add(at(w));
            }
            return result;
        }

        // The change of x(δ(S)) when v changes sides, S given by whether a town is in it.
        template <typename InSet> double flipChange(int v, InSet inSet) const
        {
            double change = 0;
            const bool vIn = inSet(v);
            for (const auto& [w, value] : m_neighbours[at(v)])
                change += inSet(w) == vIn ? value : -value;
            return change;
        }

        // Tries moving v across the handle, then dropping v from its tooth or, if it has none,
        // joining a neighbour's tooth; the first move that lowers its own cut by more than
        // gainTolerance is made. Each move changes one set, so the left side drops by that amount
        // and the number of teeth stays.
        bool improveAt(int v)
        {
            const int tooth = m_tooth[at(v)];
            const bool inHandle = m_handle[at(v)] != 0;
            // Into or out of the handle, the tooth keeping a town on either side.
            const bool handleMovable
                = tooth < 0 || (inHandle ? m_inside[at(tooth)] > 1 : m_outside[at(tooth)] > 1);
            if (handleMovable
                && flipChange(v, [&](int w) { return m_handle[at(w)] != 0; }) < -gainTolerance) {
                m_handle[at(v)] = static_cast<char>(!inHandle);
                if (tooth >= 0) {
                    --(inHandle ? m_inside : m_outside)[at(tooth)];
                    ++(inHandle ? m_outside : m_inside)[at(tooth)];
                }
                return true;
            }
            // The count of v's tooth on v's own side of the handle.
            auto& side = inHandle ? m_inside : m_outside;
            if (tooth >= 0) {
                if (side[at(tooth)] > 1 && flipChange(v, [&](int w) {
                        return m_tooth[at(w)] == tooth;
                    }) < -gainTolerance) {
                    m_tooth[at(v)] = -1;
                    --side[at(tooth)];
                    return true;
                }
                // A town in a tooth is never moved to another tooth.
                return false;
            }
            // v is in no tooth, so joining other keeps the teeth disjoint and adds v on its side
            // of the handle.
            for (const auto& [w, value] : m_neighbours[at(v)]) {
                const int other = m_tooth[at(w)];
                if (other >= 0 && flipChange(v, [&](int u) {
                        return m_tooth[at(u)] == other;
                    }) < -gainTolerance) {
                    m_tooth[at(v)] = other;
                    ++side[at(other)];
                    return true;
                }
            }
            return false;
        }

        // Borrowed; the neighbour lists must outlive this state.
        const Neighbours& m_neighbours;
        std::vector<char> m_handle;
        // Tooth index of each town, −1 for none.
        std::vector<int> m_tooth;
        // Per tooth, the count of its towns inside the handle; m_outside counts those outside.
        // Neither may drop below 1.
        std::vector<int> m_inside;
        std::vector<int> m_outside;
    };

    struct Tooth {
        std::vector<int> towns;
        // x(δ(towns)), the support value leaving the tooth.
        double crossing;
    };

    // The teeth a block's handle may take: the edges at 1 leaving it, and each piece of the
    // fractional graph hanging on one of its towns, with that town.
    std::vector<Tooth> ToothCandidates(const std::vector<int>& block,
        const std::vector<char>& handle, const Neighbours& neighbours,
        const Neighbours& fractionalNeighbours, const std::vector<int>& blocksAt)
    {
        std::vector<Tooth> teeth;
        std::vector<char> inTooth(neighbours.size(), 0);
        // Marks the towns, sums the values of edges leaving them, then unmarks, so inTooth is all
        // zero between calls. Example: towns {1,2}, edges 1–2 at 1, 1–3 at 0.5 and 2–4 at 0.5 give
        // 1.0.
        const auto crossingOf = [&](const std::vector<int>& towns) {
            for (const int v : towns)
                inTooth[at(v)] = 1;
            double crossing = 0;
            for (const int v : towns)
                for (const auto& [w, value] : neighbours[at(v)])
                    if (!inTooth[at(w)])
                        crossing += value;
            for (const int v : towns)
                inTooth[at(v)] = 0;
            return crossing;
        };
        // Each candidate holds v from the handle and at least one town outside it.
        for (const int v : block) {
            for (const auto& [w, value] : neighbours[at(v)])
                if (value >= 1 - integral && !handle[at(w)]) {
                    std::vector<int> towns { v, w };
                    const double crossing = crossingOf(towns);
                    teeth.push_back({ std::move(towns), crossing });
                }
            // Only a town in two or more blocks, a cut town of the fractional graph, has pieces of
            // other blocks hanging on it.
            if (blocksAt[at(v)] < 2)
                continue;
            // Each neighbour outside the handle starts a piece, unless an earlier one took it.
            std::vector<char> reached(neighbours.size(), 0);
            reached[at(v)] = 1;
            for (const auto& [start, value] : fractionalNeighbours[at(v)]) {
                if (handle[at(start)] || reached[at(start)])
                    continue;
                std::vector<int> towns { v, start };
                reached[at(start)] = 1;
                // v is marked reached, so the search never passes back through v; towns grows
                // while it is read, making this a breadth-first search.
                for (std::size_t k = 1; k < towns.size(); ++k)
                    for (const auto& [w, x] : fractionalNeighbours[at(towns[k])])
                        if (!reached[at(w)]) {
                            reached[at(w)] = 1;
                            towns.push_back(w);
                        }
                const double crossing = crossingOf(towns);
                teeth.push_back({ std::move(towns), crossing });
            }
            // The near end of each piece: v, its fractional neighbours outside the handle and
            // their partners on edges at 1.
            std::vector<int> near { v };
            std::vector<char> taken(neighbours.size(), 0);
            taken[at(v)] = 1;
            const auto take = [&](int w) {
                if (!taken[at(w)] && !handle[at(w)]) {
                    taken[at(w)] = 1;
                    near.push_back(w);
                }
            };
            for (const auto& [w, value] : fractionalNeighbours[at(v)])
                take(w);
            // end is fixed before the loop, so only partners of v's fractional neighbours are
            // taken, not partners of those partners.
            for (std::size_t k = 1, end = near.size(); k < end; ++k)
                for (const auto& [w, value] : neighbours[at(near[k])])
                    if (value >= 1 - integral)
                        take(w);
            // v alone would not reach outside the handle.
            if (near.size() > 1) {
                const double crossing = crossingOf(near);
                teeth.push_back({ std::move(near), crossing });
            }
        }
        return teeth;
    }

    // The least crossed disjoint teeth, an odd number of them; none below three.
    std::vector<std::vector<int>> ChooseTeeth(std::vector<Tooth> candidates, std::size_t towns)
    {
        std::sort(candidates.begin(), candidates.end(),
            [](const Tooth& a, const Tooth& b) { return a.crossing < b.crossing; });
        std::vector<char> used(towns, 0);
        std::vector<std::vector<int>> chosen;
        for (Tooth& tooth : candidates) {
            // Candidates are sorted, so once one is crossed 3 or more, all later ones are too.
            if (tooth.crossing >= 3 - gainTolerance)
                break;
            if (std::any_of(tooth.towns.begin(), tooth.towns.end(),
                    [&](int v) { return used[at(v)] != 0; }))
                continue;
            for (const int v : tooth.towns)
                used[at(v)] = 1;
            chosen.push_back(std::move(tooth.towns));
        }
        // Dropping the most crossed keeps the count odd: four picked teeth leave three, while two
        // leave one and then none.
        if (chosen.size() % 2 == 0 && !chosen.empty())
            chosen.pop_back();
        if (chosen.size() < 3)
            chosen.clear();
        return chosen;
    }

} // namespace

// Each edge counts once per set it crosses. An edge at 0.5 from a town in the handle and tooth 1
// to a town in neither adds 1.0. Teeth are taken as disjoint; a town listed twice keeps the later
// index.
double CombLeft(const Comb& comb, const std::vector<SupportEdge>& support)
{
    std::vector<int> tooth(comb.handle.size(), -1);
    for (std::size_t t = 0; t < comb.teeth.size(); ++t)
        for (const int v : comb.teeth[t])
            tooth[at(v)] = static_cast<int>(t);
    double left = 0;
    for (const SupportEdge& edge : support) {
        int crossed = comb.handle[at(edge.u)] != comb.handle[at(edge.v)] ? 1 : 0;
        const int a = tooth[at(edge.u)];
        const int b = tooth[at(edge.v)];
        if (a != b)
            crossed += (a >= 0 ? 1 : 0) + (b >= 0 ? 1 : 0);
        left += crossed * edge.value;
    }
    return left;
}

// vertices must exceed every endpoint in support. The result holds at most one comb per block and
// may be empty.
std::vector<Comb> SeparateBlockCombs(
    int vertices, const std::vector<SupportEdge>& support, double tolerance)
{
    const auto count = static_cast<std::size_t>(vertices);
    Neighbours neighbours(count);
    Neighbours fractionalNeighbours(count);
    std::vector<std::vector<std::pair<int, int>>> graph(count);
    std::vector<std::pair<int, int>> fractionalEdges;
    for (const SupportEdge& edge : support) {
        neighbours[at(edge.u)].emplace_back(edge.v, edge.value);
        neighbours[at(edge.v)].emplace_back(edge.u, edge.value);
        // Edges near 0 or 1 stay in neighbours for crossing values but are kept out of the graph
        // whose blocks become handles.
        if (!fractional(edge.value))
            continue;
        const int index = static_cast<int>(fractionalEdges.size());
        fractionalEdges.emplace_back(edge.u, edge.v);
        graph[at(edge.u)].emplace_back(edge.v, index);
        graph[at(edge.v)].emplace_back(edge.u, index);
        fractionalNeighbours[at(edge.u)].emplace_back(edge.v, edge.value);
        fractionalNeighbours[at(edge.v)].emplace_back(edge.u, edge.value);
    }
    const std::vector<std::vector<int>> blocks = BlocksOf(graph, fractionalEdges);
    // Count of blocks holding each town; 2 or more marks a cut town.
    std::vector<int> blocksAt(count, 0);
    for (const auto& block : blocks)
        for (const int v : block)
            ++blocksAt[at(v)];
    std::vector<Comb> combs;
    for (const auto& block : blocks) {
        std::vector<char> handle(count, 0);
        for (const int v : block)
            handle[at(v)] = 1;
        std::vector<std::vector<int>> teeth = ChooseTeeth(
            ToothCandidates(block, handle, neighbours, fractionalNeighbours, blocksAt), count);
        if (teeth.empty())
            continue;
        CombState state(neighbours, std::move(handle), teeth);
        state.tighten();
        Comb comb = state.comb();
        // Only a comb whose left side falls below its right side by more than tolerance is kept.
        if (CombLeft(comb, support) < comb.rhs() - tolerance)
            combs.push_back(std::move(comb));
    }
    return combs;
}

} // namespace UZadacha
