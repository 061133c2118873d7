/*
 * Builds a sparse graph, finds cheapest 1-trees on it with Prim's algorithm under penalised costs,
 * raises the penalties by subgradient steps, and measures each graph edge's α against the final
 * tree. AlphaNearestLists runs these in order: CandidateGraph, AscendPenalties, CheapestOneTree
 * under the best penalties, AlphaValues, then a sort of each row by α. Positions in graph.towns
 * are shared throughout: an edge's α sits at the same index as that edge in a town's row, so each
 * edge has two entries, one per end. The tree's shape reaches PathMaxima through OneTree's parent,
 * parentCost and order.
 */
#include "OneTree.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace UZadacha {

namespace {

    using Edge = std::pair<std::uint32_t, std::uint32_t>;

    // Union-find lookup with path halving: each town passed is pointed at its grandparent, so
    // later lookups on the same chain are shorter.
    std::uint32_t findRoot(std::vector<std::uint32_t>& roots, std::uint32_t town)
    {
        while (roots[town] != town) {
            roots[town] = roots[roots[town]];
            town = roots[town];
        }
        return town;
    }

    // Joins the pieces of `edges`: the cheapest edge out of each piece but the largest, until
    // one piece is left. Pieces of a table from coordinates are rare and small (towns at one
    // place), so the scans cost little there.
    void joinPieces(const TDynamicMasNN& distances, std::vector<Edge>& edges)
    {
        // Each round rebuilds the union-find from scratch over all edges, including those added in
        // the last round, so the pieces are counted afresh.
        const auto count = static_cast<std::uint32_t>(distances.townCount());
        // Each round links every piece but the largest to some other piece, so while more than one
        // piece is left the number of pieces falls and the loop ends.
        for (;;) {
            std::vector<std::uint32_t> roots(count);
            std::iota(roots.begin(), roots.end(), 0u);
            for (const auto& [a, b] : edges)
                roots[findRoot(roots, a)] = findRoot(roots, b);
            std::vector<std::uint32_t> size(count, 0);
            for (std::uint32_t t = 0; t < count; ++t)
                ++size[findRoot(roots, t)];
            // Only roots have a nonzero size, so the index of the greatest size is the largest
            // piece's root; ties go to the lower root.
            const auto largest = static_cast<std::uint32_t>(
                std::max_element(size.begin(), size.end()) - size.begin());
            if (size[largest] == count)
                return;
            std::vector<std::vector<std::uint32_t>> pieces(count);
            for (std::uint32_t t = 0; t < count; ++t)
                if (findRoot(roots, t) != largest)
                    pieces[findRoot(roots, t)].push_back(t);
            for (const std::vector<std::uint32_t>& piece : pieces) {
                if (piece.empty())
                    continue;
                const std::uint32_t root = findRoot(roots, piece.front());
                std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
                Edge best { 0, 0 };
                // Scans every town outside this piece, including towns in other small pieces, so
                // one round can join two small pieces to each other; when two pieces pick the same
                // edge, CandidateGraph's sort and unique keep it once.
                for (const std::uint32_t a : piece)
                    for (std::uint32_t b = 0; b < count; ++b)
                        if (findRoot(roots, b) != root
                            && distances.at(static_cast<int>(a), static_cast<int>(b)) < cheapest) {
                            cheapest = distances.at(static_cast<int>(a), static_cast<int>(b));
                            best = { std::min(a, b), std::max(a, b) };
                        }
                edges.push_back(best);
            }
        }
    }

    // Binary lifting over the tree: the costliest edge on the path between two towns.
    class PathMaxima {
    public:
        explicit PathMaxima(const OneTree& tree)
        {
            const std::size_t count = tree.parent.size();
            // levels is the smallest count with 2^levels at least count, and at least 1: 5 towns
            // give 3 levels, so jumps of 4, 2 and 1 cover any depth gap.
            std::size_t levels = 1;
            while ((std::size_t { 1 } << levels) < count)
                ++levels;
            m_up.assign(levels, std::vector<std::uint32_t>(count));
            m_most.assign(levels, std::vector<double>(count, 0));
            m_depth.assign(count, 0);
            // Walks the towns in joining order, so a parent's depth is set before its child's.
            for (const std::uint32_t t : tree.order) {
                const std::uint32_t parent = tree.parent[t];
                m_depth[t] = parent == t ? 0 : m_depth[parent] + 1;
                m_up[0][t] = parent;
                // The root points at itself with cost lowest, so a jump that would pass the root
                // stays there and adds nothing to a maximum.
                m_most[0][t] = parent == t ? lowest : tree.parentCost[t];
            }
            for (std::size_t level = 1; level < levels; ++level)
                for (std::size_t t = 0; t < count; ++t) {
                    // A jump of 2^level is two jumps of 2^(level-1) through half, and its maximum
                    // is taken over both halves.
                    const std::uint32_t half = m_up[level - 1][t];
                    m_up[level][t] = m_up[level - 1][half];
                    m_most[level][t] = std::max(m_most[level - 1][t], m_most[level - 1][half]);
                }
        }

        double between(std::uint32_t a, std::uint32_t b) const
        {
            // Penalties make costs negative too.
            double most = lowest;
            if (m_depth[a] < m_depth[b])
                std::swap(a, b);
            // First lifts the deeper town to the other's depth: a depth gap of 3 takes the jump of
            // 2, then the jump of 1.
            for (std::size_t level = m_up.size(); level-- > 0;)
                if (m_depth[a] - (1 << level) >= m_depth[b]) {
                    most = std::max(most, m_most[level][a]);
                    a = m_up[level][a];
                }
            if (a == b)
                return most;
            // Then lifts both towns while their ancestors differ, so they stop just below their
            // nearest common ancestor; the last edge from each into it is added on return.
            for (std::size_t level = m_up.size(); level-- > 0;)
                if (m_up[level][a] != m_up[level][b]) {
                    most = std::max({ most, m_most[level][a], m_most[level][b] });
                    a = m_up[level][a];
                    b = m_up[level][b];
                }
            return std::max({ most, m_most[0][a], m_most[0][b] });
        }

    private:
        static constexpr double lowest = -std::numeric_limits<double>::infinity();
        std::vector<std::vector<std::uint32_t>> m_up;
        std::vector<std::vector<double>> m_most;
        std::vector<int> m_depth;
    };

} // namespace

SparseGraph CandidateGraph(const TDynamicMasNN& distances, int width)
{
    // A negative town count is taken as no towns.
    const auto count = static_cast<std::uint32_t>(std::max(distances.townCount(), 0));
    std::vector<Edge> edges;
    // When each neighbour list would hold every other town anyway, every pair is taken: with width
    // 10 and 11 towns, all 55 edges.
    if (count <= static_cast<std::uint32_t>(width) + 1) {
        for (std::uint32_t a = 0; a < count; ++a)
            for (std::uint32_t b = a + 1; b < count; ++b)
                edges.emplace_back(a, b);
    } else {
        const NeighbourLists lists(distances, width, NeighbourLists::Direction::Outgoing,
            NeighbourLists::Candidates::Quadrants);
        edges.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
        // Writing each pair with the lower town first makes a-b from a's row and b-a from b's row
        // the same pair, so the sort and unique below keep it once.
        for (std::uint32_t a = 0; a < count; ++a)
            for (const std::uint32_t b : lists.of(a))
                edges.emplace_back(std::min(a, b), std::max(a, b));
        joinPieces(distances, edges);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    SparseGraph graph;
    // Counts each town's edges one slot to the right, and the running sum turns the counts into
    // row starts: edges (0,1) and (0,2) count 0, 2, 1, 1 and give start 0, 2, 3, 4.
    graph.start.assign(count + 1, 0);
    for (const auto& [a, b] : edges) {
        ++graph.start[a + 1];
        ++graph.start[b + 1];
    }
    std::partial_sum(graph.start.begin(), graph.start.end(), graph.start.begin());
    graph.towns.resize(2 * edges.size());
    // fill is the next free slot of each row; each edge is written into both its towns' rows.
    std::vector<std::uint32_t> fill(graph.start.begin(), graph.start.end() - 1);
    for (const auto& [a, b] : edges) {
        graph.towns[fill[a]++] = b;
        graph.towns[fill[b]++] = a;
    }
    return graph;
}

double PenalisedCost(const TDynamicMasNN& distances, const std::vector<double>& penalties,
    std::uint32_t a, std::uint32_t b)
{
    // Integer distance plus both ends' penalties; with zero penalties it is the plain distance.
    return distances.at(static_cast<int>(a), static_cast<int>(b)) + penalties[a] + penalties[b];
}

OneTree CheapestOneTree(
    const TDynamicMasNN& distances, const SparseGraph& graph, const std::vector<double>& penalties)
{
    const std::size_t count = graph.townCount();
    OneTree tree;
    tree.parent.assign(count, 0);
    tree.parentCost.assign(count, 0);
    tree.degree.assign(count, 0);
    tree.order.reserve(count);
    // Prim's algorithm from town 0 with a min-heap of offers: key holds the cheapest offer each
    // town has had, and a replaced offer is left in the heap rather than removed.
    std::vector<double> key(count, std::numeric_limits<double>::infinity());
    std::vector<char> inTree(count, 0);
    using Offer = std::pair<double, std::uint32_t>;
    std::priority_queue<Offer, std::vector<Offer>, std::greater<>> offers;
    key[0] = 0;
    offers.push({ 0, 0 });
    while (!offers.empty()) {
        const auto [cost, town] = offers.top();
        offers.pop();
        // Skips stale offers: the town has already joined, or a cheaper offer came later.
        if (inTree[town] || cost > key[town])
            continue;
        inTree[town] = 1;
        tree.order.push_back(town);
        // The root joins at cost 0, which is its parentCost; every other town adds the edge to its
        // parent to both degrees and to the bound.
        tree.parentCost[town] = cost;
        if (town != 0) {
            ++tree.degree[town];
            ++tree.degree[tree.parent[town]];
            tree.bound += cost;
        }
        for (std::uint32_t k = graph.start[town]; k < graph.start[town + 1]; ++k) {
            const std::uint32_t other = graph.towns[k];
            const double offered = PenalisedCost(distances, penalties, town, other);
            if (!inTree[other] && offered < key[other]) {
                key[other] = offered;
                tree.parent[other] = town;
                offers.push({ offered, other });
            }
        }
    }
    // The leaf whose second edge costs most gives the best bound.
    double bestSecond = -std::numeric_limits<double>::infinity();
    // Degrees here still count only tree edges, so degree 1 finds the leaves, the root among them
    // when it has a single child.
    for (std::uint32_t town = 0; town < count; ++town) {
        if (tree.degree[town] != 1)
            continue;
        double second = std::numeric_limits<double>::infinity();
        std::uint32_t partner = town;
        for (std::uint32_t k = graph.start[town]; k < graph.start[town + 1]; ++k) {
            const std::uint32_t other = graph.towns[k];
            // Skips the town's tree edges in either direction, so second ends as the town's
            // cheapest edge outside the tree.
            if (tree.parent[town] == other || tree.parent[other] == town)
                continue;
            const double cost = PenalisedCost(distances, penalties, town, other);
            if (cost < second) {
                second = cost;
                partner = other;
            }
        }
        // A leaf with no edge outside the tree keeps partner equal to itself and is passed over;
        // the strict > keeps the lowest-numbered leaf on ties.
        if (partner != town && second > bestSecond) {
            bestSecond = second;
            tree.special = town;
            tree.specialPartner = partner;
            tree.specialCost = second;
        }
    }
    ++tree.degree[tree.special];
    ++tree.degree[tree.specialPartner];
    tree.bound += tree.specialCost;
    // Taking back twice each penalty gives the bound in plain distances: a tour has two edges at
    // each town, so penalties leave a tour's cost unchanged.
    for (const double penalty : penalties)
        tree.bound -= 2 * penalty;
    return tree;
}

std::vector<double> AscendPenalties(
    const TDynamicMasNN& distances, const SparseGraph& graph, int steps, double* bound)
{
    const std::size_t count = graph.townCount();
    std::vector<double> penalties(count, 0);
    // Starts from zero penalties, that is, the plain cheapest 1-tree.
    OneTree tree = CheapestOneTree(distances, graph, penalties);
    std::vector<double> best = penalties;
    double bestBound = tree.bound;
    // Volgenant and Jonker's step sizes: from a hundredth of an average edge down to nothing
    // over the given steps, along a parabola.
    const double firstStep = 0.01 * std::abs(tree.bound) / static_cast<double>(count);
    // m is at least 3 so (m - 1)(m - 2) is never zero; the step is firstStep at k = 1 and 0 at k =
    // m, and with m = 3, k = 2 gives a quarter of it.
    const double m = std::max(steps, 3);
    // Starting lastDegree at 2 lets only the current degrees move the first step.
    std::vector<int> lastDegree(count, 2);
    for (int k = 1; k <= steps; ++k) {
        // A 1-tree with every degree 2 is a tour whose bound equals its own length, so no
        // penalties can do better and the ascent stops.
        bool isTour = true;
        for (std::size_t t = 0; t < count; ++t)
            isTour = isTour && tree.degree[t] == 2;
        if (isTour)
            break;
        const double stepSize = firstStep
            * ((k - 1) * (2 * m - 5) / (2 * (m - 1)) - (k - 2)
                + (k - 1) * (k - 2) / (2 * (m - 1) * (m - 2)));
        for (std::size_t t = 0; t < count; ++t) {
            // Towns of degree above 2 get dearer and leaves cheaper, pushing the next tree towards
            // degree 2: degree 3 twice running adds one whole step, and a leaf that had degree 3
            // adds 0.7 × (−1) + 0.3 × 1 = −0.4 steps.
            penalties[t] += stepSize * (0.7 * (tree.degree[t] - 2) + 0.3 * (lastDegree[t] - 2));
            lastDegree[t] = tree.degree[t];
        }
        tree = CheapestOneTree(distances, graph, penalties);
        // Bounds rise and fall from step to step, so the best penalties seen are kept, not the
        // last ones.
        if (tree.bound > bestBound) {
            bestBound = tree.bound;
            best = penalties;
        }
    }
    if (bound)
        *bound = bestBound;
    return best;
}

std::vector<double> AlphaValues(const TDynamicMasNN& distances, const SparseGraph& graph,
    const std::vector<double>& penalties, const OneTree& tree)
{
    const PathMaxima maxima(tree);
    std::vector<double> alpha(graph.towns.size(), 0);
    for (std::uint32_t a = 0; a < graph.townCount(); ++a)
        for (std::uint32_t k = graph.start[a]; k < graph.start[a + 1]; ++k) {
            const std::uint32_t b = graph.towns[k];
            // Tree edges and the special edge already lie in the cheapest 1-tree, so their α stays
            // 0.
            const bool inTree = tree.parent[a] == b || tree.parent[b] == a
                || (a == tree.special && b == tree.specialPartner)
                || (b == tree.special && a == tree.specialPartner);
            if (inTree)
                continue;
            const double cost = PenalisedCost(distances, penalties, a, b);
            // Forcing in an edge at the special town pushes out its second edge; any other edge
            // closes a cycle in the tree and pushes out the costliest edge on the path between its
            // ends.
            const double replaced
                = a == tree.special || b == tree.special ? tree.specialCost : maxima.between(a, b);
            alpha[k] = std::max(0.0, cost - replaced);
        }
    return alpha;
}

NeighbourLists AlphaNearestLists(const TDynamicMasNN& distances, int count)
{
    // The graph's own width, and the work of the ascent: each step is one cheapest tree.
    constexpr int graphWidth = 10;
    constexpr double ascentWork = 1.5e7;
    const SparseGraph graph = CandidateGraph(distances, graphWidth);
    // Larger graphs get fewer steps: 49 999 entries in graph.towns give 300 steps, and the clamp
    // keeps the count between 30 and 400.
    const int steps = static_cast<int>(
        std::clamp(ascentWork / static_cast<double>(graph.towns.size() + 1), 30.0, 400.0));
    const std::vector<double> penalties = AscendPenalties(distances, graph, steps);
    // AscendPenalties returns only the penalties, so the tree under them is built again for the α
    // values.
    const OneTree tree = CheapestOneTree(distances, graph, penalties);
    const std::vector<double> alpha = AlphaValues(distances, graph, penalties, tree);
    const std::size_t townCount = graph.townCount();
    const auto width = static_cast<std::size_t>(
        std::min<std::size_t>(static_cast<std::size_t>(count), townCount - 1));
    std::vector<std::uint32_t> towns;
    std::vector<std::int32_t> lengths;
    towns.reserve(townCount * width);
    lengths.reserve(townCount * width);
    std::vector<std::uint32_t> row;
    for (std::uint32_t a = 0; a < townCount; ++a) {
        // row holds positions in graph.towns, not towns, so alpha[k] and graph.towns[k] are read
        // by the same index.
        row.resize(graph.start[a + 1] - graph.start[a]);
        std::iota(row.begin(), row.end(), graph.start[a]);
        const auto length = [&](std::uint32_t k) {
            return distances.at(static_cast<int>(a), static_cast<int>(graph.towns[k]));
        };
        const std::size_t kept = std::min(width, row.size());
        // Only the first kept positions are put in order: least α first, then the shorter distance
        // from a, then the lower town.
        std::partial_sort(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(kept), row.end(),
            [&](std::uint32_t x, std::uint32_t y) {
                if (alpha[x] != alpha[y])
                    return alpha[x] < alpha[y];
                if (length(x) != length(y))
                    return length(x) < length(y);
                return graph.towns[x] < graph.towns[y];
            });
        for (std::size_t k = 0; k < width; ++k) {
            // A row shorter than the width (a town of few edges) repeats its best.
            const std::uint32_t at = row[k < kept ? k : 0];
            towns.push_back(graph.towns[at]);
            // The stored distance is the plain table distance from a, not the penalised cost.
            lengths.push_back(length(at));
        }
    }
    return NeighbourLists(static_cast<int>(width), std::move(towns), std::move(lengths));
}

} // namespace UZadacha
