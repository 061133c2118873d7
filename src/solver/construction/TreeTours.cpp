/*
 * Builds the double-tree and Christofides tours on a symmetric table, both from one dense Prim
 * tree that also serves MinimumSpanningTree. The double tree shortcuts the tree's preorder.
 * Christofides adds a minimum perfect matching on the tree's odd-degree towns, walks the resulting
 * even multigraph with Hierholzer's method and shortcuts that circuit. Inner work uses zero-based
 * towns; StageSteps converts edges and towns to numbers from 1 only when a watcher wants steps.
 * finished hands the tour, rotated by TourResult, to the progress sink, while a stop during the
 * tree or the matching yields an empty, stopped result.
 */
#include "TreeTours.h"

#include "PerfectMatching.h"
#include "TourConstruction.h"
#include "solver/common/NeighbourLists.h"

#include <algorithm>
#include <limits>
#include <string>

namespace UZadacha {

namespace {

    using TreeEdges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    // Towns joined to the tree between two progress reports, so a large table can still be stopped
    // during Prim's scan.
    constexpr std::size_t townsPerReport = 1024;

    // A negative town count reads as zero towns, so the callers' vectors and loops stay empty
    // instead of taking a huge size.
    std::size_t sizeOf(const TDynamicMasNN& distances)
    {
        return static_cast<std::size_t>(std::max(distances.townCount(), 0));
    }

    // Always reads the cell from the lower-numbered town, so only one triangle of the table is
    // used and distance(a, b) equals distance(b, a) by construction.
    TourLengthValue distance(const TDynamicMasNN& distances, std::uint32_t a, std::uint32_t b)
    {
        return distances.at(static_cast<int>(std::min(a, b)), static_cast<int>(std::max(a, b)));
    }

    // Prim's algorithm on the dense table: n² reads, the same as reading the table once. With
    // `progress`, asks every `townsPerReport` towns whether to go on; an empty tree then means no.
    TreeEdges spanningTree(const TDynamicMasNN& distances, SearchProgress* progress)
    {
        const std::size_t n = sizeOf(distances);
        TreeEdges edges;
        if (n < 2)
            return edges;
        edges.reserve(n - 1);
        // nearest[t] is the cheapest edge yet seen from the tree to town t, and from[t] is that
        // edge's tree end. Each round updates them only through the town just added, which keeps
        // Prim at n² reads.
        std::vector<TourLengthValue> nearest(n, std::numeric_limits<TourLengthValue>::max());
        std::vector<std::uint32_t> from(n, 0);
        std::vector<char> inTree(n, 0);
        std::uint32_t added = 0;
        inTree[0] = 1;
        for (std::size_t joined = 1; joined < n; ++joined) {
            // next == n means no candidate yet. The strict comparison keeps ties on the lower town
            // number: if towns 3 and 5 are both 7 from the tree, town 3 joins first.
            std::size_t next = n;
            for (std::uint32_t town = 0; town < n; ++town) {
                if (inTree[town])
                    continue;
                const TourLengthValue d = distance(distances, added, town);
                if (d < nearest[town]) {
                    nearest[town] = d;
                    from[town] = added;
                }
                if (next == n || nearest[town] < nearest[next])
                    next = town;
            }
            inTree[next] = 1;
            added = static_cast<std::uint32_t>(next);
            // Each edge is stored as (tree end, new town), so every edge points away from town 0
            // and preorder can read it as (parent, child).
            edges.emplace_back(from[next], added);
            // joined reaches 1024 only on tables of more than 1024 towns. For n ≥ 2 a finished
            // tree always has an edge, so returning an empty tree unambiguously means the sink
            // refused.
            if (progress && joined % townsPerReport == 0 && !progress->advance(joined))
                return {};
        }
        return edges;
    }

    // The steps of a tree method, each a stage of `total`; built only while someone watches.
    class StageSteps {
    public:
        // Keeps the sink only when it wants steps, so report costs nothing in an unwatched run.
        StageSteps(SearchProgress& progress, std::uint64_t total)
            : m_progress(progress.wantsSteps() ? &progress : nullptr)
            , m_total(total)
        {
        }

        // False when the sink asked to stop.
        bool report(StepEvent event)
        {
            if (!m_progress)
                return true;
            event.kind = StepKind::Stage;
            // Stages are numbered from 1 in report order against the total the caller passed: 2
            // for the double tree, 5 for Christofides.
            event.number = ++m_number;
            event.total = m_total;
            return m_progress->step(event);
        }

        bool active() const { return m_progress != nullptr; }

        // Zero-based edges and towns as town numbers from 1, in spans that hold until the next
        // call of the same kind.
        std::span<const std::int32_t> edges(const TreeEdges& list, std::vector<std::int32_t>& out)
        {
            out.clear();
            for (const auto& [a, b] : list) {
                out.push_back(static_cast<std::int32_t>(a + 1));
                out.push_back(static_cast<std::int32_t>(b + 1));
            }
            return out;
        }
        static std::span<const std::int32_t> towns(
            const std::vector<std::uint32_t>& list, std::vector<std::int32_t>& out)
        {
            out.clear();
            for (const std::uint32_t town : list)
                out.push_back(static_cast<std::int32_t>(town + 1));
            return out;
        }

    private:
        SearchProgress* m_progress;
        std::uint64_t m_total;
        std::uint64_t m_number = 0;
    };

    TourLengthValue edgesLength(const TDynamicMasNN& distances, const TreeEdges& edges)
    {
        TourLengthValue length = 0;
        for (const auto& [a, b] : edges)
            length += distance(distances, a, b);
        return length;
    }

    // The tree from town 0, each town before its children, children in number order.
    std::vector<std::uint32_t> preorder(std::size_t n, const TreeEdges& tree)
    {
        // Edges are (parent, child) as Prim stored them, so each child is listed once, under its
        // parent.
        std::vector<std::vector<std::uint32_t>> children(n);
        for (const auto& [parent, child] : tree)
            children[parent].push_back(child);
        std::vector<std::uint32_t> order;
        order.reserve(n);
        std::vector<std::uint32_t> stack { 0 };
        while (!stack.empty()) {
            const std::uint32_t town = stack.back();
            stack.pop_back();
            order.push_back(town);
            // Children are sorted when their parent is popped and pushed in reverse, so the
            // smallest comes off the stack first. Children 4, 2, 7 are pushed as 7, 4, 2, and town
            // 2 is visited next.
            std::sort(children[town].begin(), children[town].end());
            stack.insert(stack.end(), children[town].rbegin(), children[town].rend());
        }
        return order;
    }

    // Hierholzer's circuit over every edge of a connected multigraph of even degrees, from town
    // 0 and back to it (the last town is 0 again).
    std::vector<std::uint32_t> eulerCircuit(std::size_t n, const TreeEdges& edges)
    {
        // Edge k appears in both ends' lists under the same index, so using it from one side also
        // marks it used for the other.
        std::vector<std::vector<std::pair<std::uint32_t, std::size_t>>> incident(n);
        for (std::size_t k = 0; k < edges.size(); ++k) {
            incident[edges[k].first].emplace_back(edges[k].second, k);
            incident[edges[k].second].emplace_back(edges[k].first, k);
        }
        std::vector<char> used(edges.size(), 0);
        // next[t] is the first entry of t's list not yet checked. It only moves forward, so all
        // lists are scanned once in total.
        std::vector<std::size_t> next(n, 0);
        std::vector<std::uint32_t> circuit;
        circuit.reserve(edges.size() + 1);
        std::vector<std::uint32_t> stack { 0 };
        while (!stack.empty()) {
            const std::uint32_t town = stack.back();
            auto& at = next[town];
            while (at < incident[town].size() && used[incident[town][at].second])
                ++at;
            // A town with no unused edge left is finished and joins the circuit. Towns therefore
            // leave in reverse walking order, hence the reversal below.
            if (at == incident[town].size()) {
                circuit.push_back(town);
                stack.pop_back();
            } else {
                used[incident[town][at].second] = 1;
                stack.push_back(incident[town][at].first);
            }
        }
        std::reverse(circuit.begin(), circuit.end());
        return circuit;
    }

    // The walk with each town kept at its first visit only: on a metric table no longer.
    TDynamicMasN shortcut(std::size_t n, const std::vector<std::uint32_t>& walk)
    {
        TDynamicMasN tour;
        tour.reserve(n);
        // seen is indexed by zero-based town, while the tour holds numbers from 1. The walk 0, 2,
        // 1, 2, 0 gives the tour 1, 3, 2.
        std::vector<char> seen(n, 0);
        for (const std::uint32_t town : walk)
            if (!seen[town]) {
                seen[town] = 1;
                tour.push_back(static_cast<std::int32_t>(town + 1));
            }
        return tour;
    }

    SearchResult stoppedEarly()
    {
        SearchResult result;
        result.stopped = true;
        return result;
    }

    // Reports the tour to the sink even when a stage step asked to stop, since the tour is whole
    // by then.
    SearchResult finished(
        TDynamicMasN tour, const TDynamicMasNN& distances, SearchProgress& progress, bool stopped)
    {
        SearchResult result = TourResult(std::move(tour), distances);
        result.stopped = stopped;
        progress.improved(result.bestLength, result.bestTour);
        return result;
    }

    void checkTowns(const TDynamicMasNN& distances)
    {
        if (distances.townCount() < 2)
            throw TooFewTownsError(distances.townCount());
    }

    std::string methodName(AsymmetricTableError::Method method)
    {
        return method == AsymmetricTableError::Method::Christofides ? "Christofides' algorithm"
                                                                    : "the double tree";
    }

} // namespace

AsymmetricTableError::AsymmetricTableError(Method method)
    : SolverError(methodName(method) + " needs a symmetric table")
    , m_method(method)
{
}

// Runs Prim without a sink, so it never stops early and is empty only below two towns.
TreeEdges MinimumSpanningTree(const TDynamicMasNN& distances)
{
    return spanningTree(distances, nullptr);
}

void CheckDoubleTreeTable(const TDynamicMasNN& distances)
{
    if (!IsSymmetric(distances))
        throw AsymmetricTableError(AsymmetricTableError::Method::DoubleTree);
}

void CheckChristofidesTable(const TDynamicMasNN& distances)
{
    if (!IsSymmetric(distances))
        throw AsymmetricTableError(AsymmetricTableError::Method::Christofides);
}

SearchResult SolveDoubleTree(const TDynamicMasNN& distances, SearchProgress& progress)
{
    checkTowns(distances);
    // The town check comes first, so a one-town table throws TooFewTownsError whatever its
    // symmetry.
    CheckDoubleTreeTable(distances);
    const std::size_t n = sizeOf(distances);
    progress.begin(n);
    const TreeEdges tree = spanningTree(distances, &progress);
    // With at least two towns, an empty tree only means the sink refused during Prim.
    if (tree.empty())
        return stoppedEarly();
    StageSteps steps(progress, 2);
    std::vector<std::int32_t> treeEdges;
    if (steps.active()) {
        StepEvent event;
        event.closed = false;
        event.edges = steps.edges(tree, treeEdges);
        event.length = edgesLength(distances, tree);
        if (!steps.report(event))
            return stoppedEarly();
    }
    // A preorder already visits each town once, so shortcut here only converts the towns to
    // numbers from 1.
    TDynamicMasN tour = shortcut(n, preorder(n, tree));
    bool stopped = false;
    if (steps.active()) {
        StepEvent event;
        event.path = tour;
        event.fixedEdges = treeEdges;
        event.length = TourLength(tour, distances);
        stopped = !steps.report(event);
    }
    return finished(std::move(tour), distances, progress, stopped);
}

SearchResult SolveChristofides(const TDynamicMasNN& distances, SearchProgress& progress)
{
    checkTowns(distances);
    CheckChristofidesTable(distances);
    const std::size_t n = sizeOf(distances);
    progress.begin(n);
    TreeEdges tree = spanningTree(distances, &progress);
    std::vector<std::uint32_t> odd;
    {
        // Odd-degree towns come out in number order. Their count is always even, because the
        // degrees sum to twice the edge count.
        std::vector<int> degree(n, 0);
        for (const auto& [a, b] : tree) {
            ++degree[a];
            ++degree[b];
        }
        for (std::uint32_t town = 0; town < n; ++town)
            if (degree[town] % 2 != 0)
                odd.push_back(town);
    }
    if (tree.empty())
        return stoppedEarly();
    // Progress restarts over the n tree towns plus one unit per matched pair: 10 towns with 6 odd
    // give 13.
    progress.begin(n + odd.size() / 2);

    StageSteps steps(progress, 5);
    std::vector<std::int32_t> treeEdges;
    std::vector<std::int32_t> oddTowns;
    std::vector<std::int32_t> matchingEdges;
    std::vector<std::int32_t> circuitTowns;
    const TourLengthValue treeLength = edgesLength(distances, tree);
    if (steps.active()) {
        StepEvent event;
        event.closed = false;
        event.edges = steps.edges(tree, treeEdges);
        event.length = treeLength;
        if (!steps.report(event))
            return stoppedEarly();
        // Reset so the second step carries the tree as fixed edges plus the odd towns, not the
        // first step's open edges and length.
        event = {};
        event.closed = false;
        event.fixedEdges = treeEdges;
        event.towns = StageSteps::towns(odd, oddTowns);
        if (!steps.report(event))
            return stoppedEarly();
    }

    // partner[k] indexes odd. A result of any other size means the matching stopped at the sink's
    // request.
    const std::vector<std::uint32_t> partner = MinimumPerfectMatching(distances, odd, &progress, n);
    if (partner.size() != odd.size())
        return stoppedEarly();
    TreeEdges matching;
    // k < partner[k] keeps each pair once. odd = {2, 5, 7, 9} with partner = {2, 3, 0, 1} gives
    // edges (2, 7) and (5, 9).
    for (std::size_t k = 0; k < odd.size(); ++k)
        if (k < partner[k])
            matching.emplace_back(odd[k], odd[partner[k]]);
    if (steps.active()) {
        StepEvent event;
        event.closed = false;
        event.fixedEdges = treeEdges;
        event.towns = oddTowns;
        event.edges = steps.edges(matching, matchingEdges);
        event.length = edgesLength(distances, matching);
        if (!steps.report(event))
            return stoppedEarly();
    }

    // The circuit uses every tree and matching edge exactly once, so its length is their sum
    // without walking it.
    const TourLengthValue circuitLength = treeLength + edgesLength(distances, matching);
    // Adding the matching makes every degree even, while the tree keeps the graph connected;
    // eulerCircuit needs both.
    tree.insert(tree.end(), matching.begin(), matching.end());
    std::vector<std::uint32_t> circuit = eulerCircuit(n, tree);
    bool stopped = false;
    if (steps.active()) {
        StepEvent event;
        // The circuit's last town is its first again; the step draws it closed.
        circuit.pop_back();
        event.path = StageSteps::towns(circuit, circuitTowns);
        event.length = circuitLength;
        stopped = !steps.report(event);
    }
    TDynamicMasN tour = shortcut(n, circuit);
    // Once a step has asked to stop, the last stage is not reported, but the whole tour is still
    // returned.
    if (steps.active() && !stopped) {
        StepEvent event;
        event.path = tour;
        event.length = TourLength(tour, distances);
        stopped = !steps.report(event);
    }
    return finished(std::move(tour), distances, progress, stopped);
}

} // namespace UZadacha
