/*
 * Finds the perfect matching of least total distance among the given towns with Edmonds' blossom
 * algorithm, run as a maximum-weight matching, and returns each town's partner as a position in
 * `towns`. BlossomMatching works in stages. In each stage augmentOnce grows alternating trees from
 * the free vertices, shrinks odd cycles into blossoms with addBlossom, and shifts the duals when
 * no tight edge is left. A stage ends with one augmentation through augmentMatching and
 * augmentBlossom. Labels are 0 for free, 1 for outer and 2 for inner, with 5 as a passing mark in
 * scanBlossom. Labels, best edges and allowed edges restart at every stage, while mates, blossoms
 * and duals carry over.
 */
#include "PerfectMatching.h"

#include <algorithm>
#include <optional>

namespace UZadacha {

namespace {

    // Maximum-weight matching of greatest size on the complete graph of `count` vertices, with
    // edge weights `big - distance`: of the perfect matchings, the one of least distance. The
    // vertices are 0 ... n - 1, the blossoms n ... 2n - 1. An edge k joins i < j as k = i·n + j;
    // its endpoints are p = 2k (at i) and 2k + 1 (at j), so p ^ 1 is the other end. Dual
    // variables and slacks stay integers: the slack between two outer vertices is even.
    class BlossomMatching {
    public:
        BlossomMatching(const TDynamicMasNN& distances, std::span<const std::uint32_t> towns)
            : m_distances(distances)
            , m_towns(towns)
            , m_n(static_cast<std::int64_t>(towns.size()))
        {
            // Two passes over all pairs, O(n²) each: the largest distance sets m_big and the
            // smallest sets the heaviest weight.
            std::int64_t largest = 0;
            for (std::int64_t i = 0; i < m_n; ++i)
                for (std::int64_t j = i + 1; j < m_n; ++j)
                    largest = std::max(largest, distance(i, j));
            std::int64_t smallest = largest;
            for (std::int64_t i = 0; i < m_n; ++i)
                for (std::int64_t j = i + 1; j < m_n; ++j)
                    smallest = std::min(smallest, distance(i, j));
            // Every weight at least 1; the search keeps to matchings of greatest size, so among
            // the perfect ones the heaviest is the one of least distance.
            m_big = largest + 1;
            // The heaviest weight: distances 3 to 10 give m_big 11, weights 1 to 8 and maxWeight
            // 8.
            const std::int64_t maxWeight = m_big - smallest;

            const auto all = static_cast<std::size_t>(2 * m_n);
            m_mate.assign(static_cast<std::size_t>(m_n), -1);
            m_label.assign(all, 0);
            m_labelEnd.assign(all, -1);
            m_inBlossom.resize(static_cast<std::size_t>(m_n));
            for (std::int64_t v = 0; v < m_n; ++v)
                m_inBlossom[static_cast<std::size_t>(v)] = v;
            m_blossomParent.assign(all, -1);
            m_blossomChildren.assign(all, {});
            m_blossomBase.assign(all, -1);
            for (std::int64_t v = 0; v < m_n; ++v)
                m_blossomBase[static_cast<std::size_t>(v)] = v;
            m_blossomEnds.assign(all, {});
            m_bestEdge.assign(all, -1);
            m_blossomBestEdges.assign(all, std::nullopt);
            // Pushed from the top down, so back() hands out n first.
            for (std::int64_t b = 2 * m_n - 1; b >= m_n; --b)
                m_unusedBlossoms.push_back(b);
            m_dual.assign(all, 0);
            // Every vertex starts at the heaviest weight, so no edge has negative slack and the
            // heaviest edges are tight: 8 + 8 − 2·8 = 0 in the example above.
            for (std::int64_t v = 0; v < m_n; ++v)
                m_dual[static_cast<std::size_t>(v)] = maxWeight;
            // Indexed by edge number i·n + j, hence n·n entries, of which only those with i < j
            // are used.
            m_allowEdge.assign(static_cast<std::size_t>(m_n * m_n), 0);
        }

        // False when `progress` asked to stop.
        bool run(SearchProgress* progress, std::uint64_t stepsBefore)
        {
            // Each stage that augments adds one matched edge, so n stages are more than enough; a
            // stage with no augmenting path ends the loop.
            for (std::int64_t stage = 0; stage < m_n; ++stage) {
                // The reported step grows by one per stage on top of the caller's count; a false
                // answer leaves the matching unfinished.
                if (progress && !progress->advance(stepsBefore + static_cast<std::uint64_t>(stage)))
                    return false;
                if (!augmentOnce())
                    break;
                // Between stages, outer top-level blossoms whose dual has fallen to zero are
                // dissolved, so the next stage starts from their children; base(b) >= 0 marks a
                // slot in use.
                for (std::int64_t b = m_n; b < 2 * m_n; ++b)
                    if (parent(b) == -1 && base(b) >= 0 && label(b) == 1 && dual(b) == 0)
                        expandBlossom(b, true);
            }
            return true;
        }

        // The partner of each vertex.
        std::vector<std::uint32_t> partners() const
        {
            std::vector<std::uint32_t> result(static_cast<std::size_t>(m_n));
            for (std::int64_t v = 0; v < m_n; ++v) {
                // m_mate holds the endpoint on the partner's side of the matched edge, so
                // endpoint() gives the partner. An unmatched vertex, such as the odd one out of an
                // odd count, is reported as its own partner.
                const std::int64_t p = m_mate[static_cast<std::size_t>(v)];
                result[static_cast<std::size_t>(v)]
                    = static_cast<std::uint32_t>(p >= 0 ? endpoint(p) : v);
            }
            return result;
        }

    private:
        std::int64_t distance(std::int64_t i, std::int64_t j) const
        {
            return m_distances.at(static_cast<int>(m_towns[static_cast<std::size_t>(i)]),
                static_cast<int>(m_towns[static_cast<std::size_t>(j)]));
        }
        std::int64_t endpoint(std::int64_t p) const
        {
            // Decodes the edge number: for n = 5 the edge 1 – 3 is k = 8, endpoint 16 gives 8 / 5
            // = 1 and endpoint 17 gives 8 % 5 = 3.
            const std::int64_t k = p / 2;
            return (p & 1) ? k % m_n : k / m_n;
        }
        std::int64_t edgeEnd(std::int64_t k, int side) const { return endpoint(2 * k + side); }
        // The endpoint at w of the edge v – w.
        std::int64_t endTowards(std::int64_t v, std::int64_t w) const
        {
            // With v < w, w is the j side of the edge (odd endpoint); otherwise it is the i side
            // (even).
            return v < w ? 2 * (v * m_n + w) + 1 : 2 * (w * m_n + v);
        }
        std::int64_t slack(std::int64_t k) const
        {
            const std::int64_t i = k / m_n;
            const std::int64_t j = k % m_n;
            // The weight counts twice, matching the scale of the duals, so an outer-to-outer slack
            // can be halved exactly in the type-3 step.
            return dual(i) + dual(j) - 2 * (m_big - distance(i, j));
        }

        std::int64_t& label(std::int64_t b) { return m_label[static_cast<std::size_t>(b)]; }
        std::int64_t label(std::int64_t b) const { return m_label[static_cast<std::size_t>(b)]; }
        std::int64_t& labelEnd(std::int64_t b) { return m_labelEnd[static_cast<std::size_t>(b)]; }
        std::int64_t& inBlossom(std::int64_t v) { return m_inBlossom[static_cast<std::size_t>(v)]; }
        std::int64_t& parent(std::int64_t b)
        {
            return m_blossomParent[static_cast<std::size_t>(b)];
        }
        std::int64_t& base(std::int64_t b) { return m_blossomBase[static_cast<std::size_t>(b)]; }
        std::int64_t& bestEdge(std::int64_t b) { return m_bestEdge[static_cast<std::size_t>(b)]; }
        std::int64_t& mate(std::int64_t v) { return m_mate[static_cast<std::size_t>(v)]; }
        std::int64_t dual(std::int64_t b) const { return m_dual[static_cast<std::size_t>(b)]; }
        std::vector<std::int64_t>& children(std::int64_t b)
        {
            return m_blossomChildren[static_cast<std::size_t>(b)];
        }
        std::vector<std::int64_t>& ends(std::int64_t b)
        {
            return m_blossomEnds[static_cast<std::size_t>(b)];
        }

        void leaves(std::int64_t b, std::vector<std::int64_t>& out)
        {
            // Numbers below n are vertices; others are blossoms whose children are walked
            // recursively.
            if (b < m_n) {
                out.push_back(b);
                return;
            }
            for (const std::int64_t child : children(b))
                leaves(child, out);
        }
        std::vector<std::int64_t> leavesOf(std::int64_t b)
        {
            std::vector<std::int64_t> out;
            leaves(b, out);
            return out;
        }

        void assignLabel(std::int64_t w, std::int64_t t, std::int64_t p)
        {
            // Labels w and the top-level blossom holding it. An outer label queues every vertex of
            // the blossom for scanning. An inner label passes through the matched edge at the
            // blossom's base and labels the far side outer, with the endpoint at the base as its
            // way back. That base is matched because every free vertex was labelled outer when the
            // stage began.
            const std::int64_t b = inBlossom(w);
            label(w) = label(b) = t;
            labelEnd(w) = labelEnd(b) = p;
            bestEdge(w) = bestEdge(b) = -1;
            if (t == 1) {
                leaves(b, m_queue);
            } else if (t == 2) {
                const std::int64_t matched = mate(base(b));
                assignLabel(endpoint(matched), 1, matched ^ 1);
            }
        }

        // Follows v and w back to their roots: the base of the blossom they close, or -1 when
        // their roots differ and the edge between them augments.
        std::int64_t scanBlossom(std::int64_t v, std::int64_t w)
        {
            std::vector<std::int64_t> path;
            std::int64_t found = -1;
            // Steps the two walks in turn, one outer blossom at a time, and marks each with 5, bit
            // 4 over the outer label. The first blossom found already marked is where the walks
            // meet. When one walk reaches its root (labelEnd −1), the other goes on alone.
            while (v != -1 || w != -1) {
                std::int64_t b = inBlossom(v);
                if (label(b) & 4) {
                    found = base(b);
                    break;
                }
                path.push_back(b);
                label(b) = 5;
                if (labelEnd(b) == -1) {
                    v = -1;
                } else {
                    // An outer blossom's label end leads to the inner blossom above it, and that
                    // one's label end leads to the next outer blossom.
                    v = endpoint(labelEnd(b));
                    b = inBlossom(v);
                    v = endpoint(labelEnd(b));
                }
                if (w != -1)
                    std::swap(v, w);
            }
            // The marks go back to the outer label before returning.
            for (const std::int64_t b : path)
                label(b) = 1;
            return found;
        }

        void addBlossom(std::int64_t blossomBase, std::int64_t k)
        {
            std::int64_t v = edgeEnd(k, 0);
            std::int64_t w = edgeEnd(k, 1);
            const std::int64_t bb = inBlossom(blossomBase);
            std::int64_t bv = inBlossom(v);
            std::int64_t bw = inBlossom(w);
            const std::int64_t b = m_unusedBlossoms.back();
            m_unusedBlossoms.pop_back();
            base(b) = blossomBase;
            parent(b) = -1;
            parent(bb) = b;
            std::vector<std::int64_t> path;
            std::vector<std::int64_t> endps;
            // Traces v's side back to the base and records the blossoms and the endpoints that
            // link them; reversing afterwards puts the base first.
            while (bv != bb) {
                parent(bv) = b;
                path.push_back(bv);
                endps.push_back(labelEnd(bv));
                v = endpoint(labelEnd(bv));
                bv = inBlossom(v);
            }
            path.push_back(bb);
            std::reverse(path.begin(), path.end());
            std::reverse(endps.begin(), endps.end());
            // The closing edge k is stored with its end at v's side first. w's side follows with
            // its label ends flipped, so every stored endpoint points forward round the cycle.
            endps.push_back(2 * k);
            while (bw != bb) {
                parent(bw) = b;
                path.push_back(bw);
                endps.push_back(labelEnd(bw) ^ 1);
                w = endpoint(labelEnd(bw));
                bw = inBlossom(w);
            }
            children(b) = path;
            ends(b) = std::move(endps);
            label(b) = 1;
            // The new blossom is outer and hangs in the tree where its base did.
            labelEnd(b) = labelEnd(bb);
            m_dual[static_cast<std::size_t>(b)] = 0;
            for (const std::int64_t leaf : leavesOf(b)) {
                // Checked before inBlossom is overwritten: vertices of formerly inner children
                // turn outer and must be scanned.
                if (label(inBlossom(leaf)) == 2)
                    m_queue.push_back(leaf);
                inBlossom(leaf) = b;
            }
            // The least-slack edge from the new blossom to each other outer blossom.
            std::vector<std::int64_t> bestTo(static_cast<std::size_t>(2 * m_n), -1);
            // For each other outer top-level blossom, keeps the least-slack edge leading to it
            // from inside the new blossom.
            const auto consider = [&](std::int64_t edge) {
                std::int64_t j = edgeEnd(edge, 1);
                if (inBlossom(j) == b)
                    j = edgeEnd(edge, 0);
                const std::int64_t bj = inBlossom(j);
                auto& best = bestTo[static_cast<std::size_t>(bj)];
                if (bj != b && label(bj) == 1 && (best == -1 || slack(edge) < slack(best)))
                    best = edge;
            };
            for (const std::int64_t child : path) {
                auto& kept = m_blossomBestEdges[static_cast<std::size_t>(child)];
                // A child blossom passes on its kept list. A plain vertex, or a blossom without a
                // list, is scanned against every vertex at a cost of n per leaf.
                if (kept) {
                    for (const std::int64_t edge : *kept)
                        consider(edge);
                } else {
                    for (const std::int64_t leaf : leavesOf(child))
                        for (std::int64_t other = 0; other < m_n; ++other)
                            if (other != leaf)
                                consider(endTowards(leaf, other) / 2);
                }
                kept.reset();
                bestEdge(child) = -1;
            }
            std::vector<std::int64_t> best;
            for (const std::int64_t edge : bestTo)
                if (edge != -1)
                    best.push_back(edge);
            // The overall least goes to bestEdge(b) for the type-3 step; the list is kept so an
            // enclosing blossom need not rescan.
            bestEdge(b) = -1;
            for (const std::int64_t edge : best)
                if (bestEdge(b) == -1 || slack(edge) < slack(bestEdge(b)))
                    bestEdge(b) = edge;
            m_blossomBestEdges[static_cast<std::size_t>(b)] = std::move(best);
        }

        void expandBlossom(std::int64_t b, bool endStage)
        {
            // Children become top-level again. At the end of a stage, zero-dual sub-blossoms
            // dissolve too; otherwise each sub-blossom's vertices point back to it.
            for (const std::int64_t s : children(b)) {
                parent(s) = -1;
                if (s < m_n)
                    inBlossom(s) = s;
                else if (endStage && dual(s) == 0)
                    expandBlossom(s, endStage);
                else
                    for (const std::int64_t leaf : leavesOf(s))
                        inBlossom(leaf) = s;
            }
            // An inner blossom dissolved during a stage must leave an alternating tree behind.
            if (!endStage && label(b) == 2) {
                // Relabel the children on the even path from the entry child to the base.
                std::vector<std::int64_t>& kids = children(b);
                std::vector<std::int64_t>& endps = ends(b);
                const auto size = static_cast<std::int64_t>(kids.size());
                const auto at = [&](std::int64_t index) {
                    return static_cast<std::size_t>(((index % size) + size) % size);
                };
                // The child holding the vertex through which b was reached.
                const std::int64_t entryChild = inBlossom(endpoint(labelEnd(b) ^ 1));
                std::int64_t j = std::find(kids.begin(), kids.end(), entryChild) - kids.begin();
                std::int64_t jStep;
                std::int64_t endTrick;
                // Children sit round the cycle with the base at index 0. From an odd index the
                // even-length way to the base runs forward, so j is shifted below zero and stepped
                // up; from an even index it runs backwards. endTrick selects the stored endpoint
                // and its direction to match.
                if (j & 1) {
                    j -= size;
                    jStep = 1;
                    endTrick = 0;
                } else {
                    jStep = -1;
                    endTrick = 1;
                }
                std::int64_t p = labelEnd(b);
                // Each pair of steps labels the child reached through p as inner and allows both
                // cycle edges it crosses, so the scan takes them without a slack test.
                while (j != 0) {
                    label(endpoint(p ^ 1)) = 0;
                    label(endpoint(endps[at(j - endTrick)] ^ endTrick ^ 1)) = 0;
                    assignLabel(endpoint(p ^ 1), 2, p);
                    m_allowEdge[static_cast<std::size_t>(endps[at(j - endTrick)] / 2)] = 1;
                    j += jStep;
                    p = endps[at(j - endTrick)] ^ endTrick;
                    m_allowEdge[static_cast<std::size_t>(p / 2)] = 1;
                    j += jStep;
                }
                // The base child ends up inner and keeps the entry p, which links it to the outer
                // vertex b hung from.
                const std::int64_t bv = kids[at(j)];
                label(endpoint(p ^ 1)) = label(bv) = 2;
                labelEnd(endpoint(p ^ 1)) = labelEnd(bv) = p;
                bestEdge(bv) = -1;
                j += jStep;
                // The rest of the cycle: outer children are skipped, and a child with a vertex
                // reached during the stage is labelled inner through that vertex.
                while (kids[at(j)] != entryChild) {
                    const std::int64_t child = kids[at(j)];
                    if (label(child) == 1) {
                        j += jStep;
                        continue;
                    }
                    std::int64_t labelled = -1;
                    for (const std::int64_t leaf : leavesOf(child))
                        if (label(leaf) != 0) {
                            labelled = leaf;
                            break;
                        }
                    if (labelled != -1) {
                        label(labelled) = 0;
                        label(endpoint(mate(base(child)))) = 0;
                        assignLabel(labelled, 2, labelEnd(labelled));
                    }
                    j += jStep;
                }
            }
            // Frees the slot for addBlossom to reuse.
            label(b) = labelEnd(b) = -1;
            children(b).clear();
            ends(b).clear();
            base(b) = -1;
            m_blossomBestEdges[static_cast<std::size_t>(b)].reset();
            bestEdge(b) = -1;
            m_unusedBlossoms.push_back(b);
        }

        // Swaps matched and unmatched edges on the path from v to the base of blossom b.
        void augmentBlossom(std::int64_t b, std::int64_t v)
        {
            std::int64_t t = v;
            // Climbs to the child of b that contains v.
            while (parent(t) != b)
                t = parent(t);
            if (t >= m_n)
                augmentBlossom(t, v);
            std::vector<std::int64_t>& kids = children(b);
            std::vector<std::int64_t>& endps = ends(b);
            const auto size = static_cast<std::int64_t>(kids.size());
            const auto at = [&](std::int64_t index) {
                return static_cast<std::size_t>(((index % size) + size) % size);
            };
            // The same direction choice as in expandBlossom: walk the even-length way from t's
            // position to the base.
            const std::int64_t i = std::find(kids.begin(), kids.end(), t) - kids.begin();
            std::int64_t j = i;
            std::int64_t jStep;
            std::int64_t endTrick;
            if (i & 1) {
                j -= size;
                jStep = 1;
                endTrick = 0;
            } else {
                jStep = -1;
                endTrick = 1;
            }
            // Each pair of steps makes one cycle edge matched, after first augmenting any
            // sub-blossom at its two ends.
            while (j != 0) {
                j += jStep;
                t = kids[at(j)];
                const std::int64_t p = endps[at(j - endTrick)] ^ endTrick;
                if (t >= m_n)
                    augmentBlossom(t, endpoint(p));
                j += jStep;
                t = kids[at(j)];
                if (t >= m_n)
                    augmentBlossom(t, endpoint(p ^ 1));
                mate(endpoint(p)) = p ^ 1;
                mate(endpoint(p ^ 1)) = p;
            }
            // Rotating puts t first; after the recursive call v is t's base, so it becomes b's
            // base as well.
            std::rotate(kids.begin(), kids.begin() + i, kids.end());
            std::rotate(endps.begin(), endps.begin() + i, endps.end());
            base(b) = base(kids.front());
        }

        void augmentMatching(std::int64_t k)
        {
            // Walks from each end of edge k back to the root of its tree; each end is first
            // matched across k to the endpoint on the other side.
            const std::int64_t starts[2][2]
                = { { edgeEnd(k, 0), 2 * k + 1 }, { edgeEnd(k, 1), 2 * k } };
            for (const auto& start : starts) {
                std::int64_t s = start[0];
                std::int64_t p = start[1];
                while (true) {
                    const std::int64_t bs = inBlossom(s);
                    if (bs >= m_n)
                        augmentBlossom(bs, s);
                    mate(s) = p;
                    // A root was free, so reaching it ends the walk.
                    if (labelEnd(bs) == -1)
                        break;
                    // Through the inner blossom above: its label end enters it at j, which becomes
                    // matched to the outer vertex s above, and the walk continues from s.
                    const std::int64_t t = endpoint(labelEnd(bs));
                    const std::int64_t bt = inBlossom(t);
                    s = endpoint(labelEnd(bt));
                    const std::int64_t j = endpoint(labelEnd(bt) ^ 1);
                    if (bt >= m_n)
                        augmentBlossom(bt, j);
                    mate(j) = labelEnd(bt);
                    p = labelEnd(bt) ^ 1;
                }
            }
        }

        // One stage: grows alternating trees from the free vertices until an augmenting path
        // is found and applied (true) or none is left (false).
        bool augmentOnce()
        {
            std::fill(m_label.begin(), m_label.end(), 0);
            std::fill(m_bestEdge.begin(), m_bestEdge.end(), -1);
            for (std::int64_t b = m_n; b < 2 * m_n; ++b)
                m_blossomBestEdges[static_cast<std::size_t>(b)].reset();
            std::fill(m_allowEdge.begin(), m_allowEdge.end(), 0);
            m_queue.clear();
            for (std::int64_t v = 0; v < m_n; ++v)
                if (mate(v) == -1 && label(inBlossom(v)) == 0)
                    assignLabel(v, 1, -1);

            while (true) {
                while (!m_queue.empty()) {
                    const std::int64_t v = m_queue.back();
                    m_queue.pop_back();
                    // The graph is complete, so each queued vertex scans every other vertex, O(n)
                    // each.
                    for (std::int64_t w = 0; w < m_n; ++w) {
                        if (w == v || inBlossom(v) == inBlossom(w))
                            continue;
                        const std::int64_t p = endTowards(v, w);
                        const std::int64_t k = p / 2;
                        std::int64_t kSlack = 0;
                        auto& allowed = m_allowEdge[static_cast<std::size_t>(k)];
                        // An edge once found tight stays allowed for the rest of the stage without
                        // another slack test; kSlack is only read in the branches where it was
                        // just computed.
                        if (!allowed) {
                            kSlack = slack(k);
                            if (kSlack <= 0)
                                allowed = 1;
                        }
                        if (allowed) {
                            // An unlabelled top-level blossom joins the tree as inner, and its
                            // mate joins as outer.
                            if (label(inBlossom(w)) == 0) {
                                assignLabel(w, 2, p ^ 1);
                            } else if (label(inBlossom(w)) == 1) {
                                // Both ends are outer: a common root closes a blossom, and
                                // different roots give an augmenting path.
                                const std::int64_t found = scanBlossom(v, w);
                                if (found >= 0) {
                                    addBlossom(found, k);
                                } else {
                                    augmentMatching(k);
                                    return true;
                                }
                            } else if (label(w) == 0) {
                                label(w) = 2;
                                labelEnd(w) = p ^ 1;
                            }
                        } else if (label(inBlossom(w)) == 1) {
                            // Not tight: remembers the least-slack edge to another outer blossom,
                            // per v's blossom, and to an unlabelled vertex, per that vertex, for
                            // the dual step.
                            const std::int64_t b = inBlossom(v);
                            if (bestEdge(b) == -1 || kSlack < slack(bestEdge(b)))
                                bestEdge(b) = k;
                        } else if (label(w) == 0) {
                            if (bestEdge(w) == -1 || kSlack < slack(bestEdge(w)))
                                bestEdge(w) = k;
                        }
                    }
                }

                // No tight edge left to grow by: move the duals by the least step that makes
                // one, or expands an inner blossom of zero dual.
                int deltaType = -1;
                std::int64_t delta = 0;
                std::int64_t deltaEdge = -1;
                std::int64_t deltaBlossom = -1;
                for (std::int64_t v = 0; v < m_n; ++v)
                    if (label(inBlossom(v)) == 0 && bestEdge(v) != -1) {
                        // Type 2: outer duals drop by delta, so the slack of a free vertex's best
                        // edge to the tree falls by delta.
                        const std::int64_t d = slack(bestEdge(v));
                        if (deltaType == -1 || d < delta) {
                            delta = d;
                            deltaType = 2;
                            deltaEdge = bestEdge(v);
                        }
                    }
                for (std::int64_t b = 0; b < 2 * m_n; ++b)
                    if (parent(b) == -1 && label(b) == 1 && bestEdge(b) != -1) {
                        // Type 3: both ends drop by delta, so the slack falls by 2·delta; the
                        // slack is even, so halving is exact.
                        const std::int64_t d = slack(bestEdge(b)) / 2;
                        if (deltaType == -1 || d < delta) {
                            delta = d;
                            deltaType = 3;
                            deltaEdge = bestEdge(b);
                        }
                    }
                for (std::int64_t b = m_n; b < 2 * m_n; ++b)
                    if (base(b) >= 0 && parent(b) == -1 && label(b) == 2
                        && (deltaType == -1 || dual(b) < delta)) {
                        delta = dual(b);
                        deltaType = 4;
                        deltaBlossom = b;
                    }
                if (deltaType == -1) {
                    // No more augmenting paths: the matching is as large as it gets.
                    deltaType = 1;
                    delta = 0;
                    for (std::int64_t v = 0; v < m_n; ++v)
                        delta = v == 0 ? dual(v) : std::min(delta, dual(v));
                    delta = std::max<std::int64_t>(0, delta);
                }
                // Outer vertices lose delta and inner ones gain it, so a tree edge between them
                // keeps its slack.
                for (std::int64_t v = 0; v < m_n; ++v) {
                    const std::int64_t vertexLabel = label(inBlossom(v));
                    if (vertexLabel == 1)
                        m_dual[static_cast<std::size_t>(v)] -= delta;
                    else if (vertexLabel == 2)
                        m_dual[static_cast<std::size_t>(v)] += delta;
                }
                for (std::int64_t b = m_n; b < 2 * m_n; ++b)
                    if (base(b) >= 0 && parent(b) == -1) {
                        if (label(b) == 1)
                            m_dual[static_cast<std::size_t>(b)] += delta;
                        else if (label(b) == 2)
                            m_dual[static_cast<std::size_t>(b)] -= delta;
                    }
                if (deltaType == 1)
                    return false;
                if (deltaType == 2) {
                    // The edge is now tight, so it is allowed and its outer end is queued for the
                    // scan to take it.
                    m_allowEdge[static_cast<std::size_t>(deltaEdge)] = 1;
                    std::int64_t i = edgeEnd(deltaEdge, 0);
                    if (label(inBlossom(i)) == 0)
                        i = edgeEnd(deltaEdge, 1);
                    m_queue.push_back(i);
                } else if (deltaType == 3) {
                    m_allowEdge[static_cast<std::size_t>(deltaEdge)] = 1;
                    // Both ends are outer, so either one can be queued.
                    m_queue.push_back(edgeEnd(deltaEdge, 0));
                } else {
                    expandBlossom(deltaBlossom, false);
                }
            }
        }

        const TDynamicMasNN& m_distances;
        std::span<const std::uint32_t> m_towns;
        std::int64_t m_n;
        std::int64_t m_big = 0;
        std::vector<std::int64_t> m_mate;
        std::vector<std::int64_t> m_label;
        std::vector<std::int64_t> m_labelEnd;
        std::vector<std::int64_t> m_inBlossom;
        std::vector<std::int64_t> m_blossomParent;
        std::vector<std::vector<std::int64_t>> m_blossomChildren;
        std::vector<std::int64_t> m_blossomBase;
        std::vector<std::vector<std::int64_t>> m_blossomEnds;
        std::vector<std::int64_t> m_bestEdge;
        std::vector<std::optional<std::vector<std::int64_t>>> m_blossomBestEdges;
        std::vector<std::int64_t> m_unusedBlossoms;
        std::vector<std::int64_t> m_dual;
        std::vector<char> m_allowEdge;
        std::vector<std::int64_t> m_queue;
    };

} // namespace

std::vector<std::uint32_t> MinimumPerfectMatching(const TDynamicMasNN& distances,
    std::span<const std::uint32_t> towns, SearchProgress* progress, std::uint64_t stepsBefore)
{
    // Zero towns give an empty result, and one town is its own partner at position 0.
    if (towns.size() < 2)
        return std::vector<std::uint32_t>(towns.size(), 0);
    BlossomMatching matching(distances, towns);
    // An empty result also comes back when progress asked to stop.
    if (!matching.run(progress, stepsBefore))
        return {};
    // Partners are positions within `towns`, not town numbers.
    return matching.partners();
}

} // namespace UZadacha
