#pragma once

// The steps of a local search: each move, as the tour after it and the edges it took out and
// put in, found by comparing the tour with the one before. Built only while someone watches the
// steps, so an ordinary search pays one test per move.

#include "core/DistanceMatrix.h"
#include "core/SearchInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace UZadacha {

class MoveSteps {
public:
    explicit MoveSteps(SearchProgress* progress, std::uint64_t total = 0)
        : m_progress(progress != nullptr && progress->wantsSteps() ? progress : nullptr)
        , m_total(total)
    {
    }

    bool active() const { return m_progress != nullptr; }

    // The tour before the first move, town numbers from 1.
    void start(std::span<const std::int32_t> tour) { m_edges = edgesOf(tour); }

    // One move made: `tour` as it is now. False when the sink asked to stop.
    bool moved(
        std::span<const std::int32_t> tour, TourLengthValue length, TourLengthValue best = noLength)
    {
        std::vector<Edge> edges = edgesOf(tour);
        std::vector<Edge> removed;
        std::vector<Edge> added;
        std::set_difference(m_edges.begin(), m_edges.end(), edges.begin(), edges.end(),
            std::back_inserter(removed));
        std::set_difference(
            edges.begin(), edges.end(), m_edges.begin(), m_edges.end(), std::back_inserter(added));
        m_edges = std::move(edges);
        m_changed.clear();
        for (const auto* list : { &removed, &added })
            for (const Edge& edge : *list) {
                m_changed.push_back(edge.first);
                m_changed.push_back(edge.second);
            }
        m_tour.assign(tour.begin(), tour.end());
        StepEvent event;
        event.kind = StepKind::Move;
        event.number = ++m_moves;
        event.total = m_total;
        event.path = m_tour;
        event.edges = m_changed;
        event.removedEdges = static_cast<int>(removed.size());
        event.length = length;
        event.best = best;
        return m_progress->step(event);
    }

private:
    using Edge = std::pair<std::int32_t, std::int32_t>;

    // Each leg as a pair of towns, the smaller first, sorted: a reversed path is no change.
    static std::vector<Edge> edgesOf(std::span<const std::int32_t> tour)
    {
        std::vector<Edge> edges;
        edges.reserve(tour.size());
        for (std::size_t k = 0; k < tour.size(); ++k) {
            const std::int32_t from = tour[k];
            const std::int32_t to = tour[(k + 1) % tour.size()];
            edges.emplace_back(std::min(from, to), std::max(from, to));
        }
        std::sort(edges.begin(), edges.end());
        return edges;
    }

    SearchProgress* m_progress;
    std::uint64_t m_total;
    std::uint64_t m_moves = 0;
    std::vector<Edge> m_edges;
    std::vector<std::int32_t> m_changed;
    std::vector<std::int32_t> m_tour;
};

} // namespace UZadacha
