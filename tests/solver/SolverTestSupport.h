#pragma once

// What the solver tests share: random tables, the check that a tour visits every town once, a
// progress recorder, a grid of a table and one that must not be read, and the published
// instances.

#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace solvertest {

// A table as the reference enumeration reads it: row = from, column = to.
using Table = std::vector<std::vector<std::int64_t>>;

enum class Shape { asymmetric, symmetric };

// Every cell drawn in [low, high], row by row (a symmetric table draws the upper triangle and
// the diagonal, and mirrors them).
inline Table randomTable(std::size_t townCount, std::int64_t low, std::int64_t high,
    std::mt19937& random, Shape shape = Shape::asymmetric)
{
    std::uniform_int_distribution<std::int64_t> draw(low, high);
    Table table(townCount, std::vector<std::int64_t>(townCount));
    for (std::size_t from = 0; from < townCount; ++from)
        for (std::size_t to = 0; to < townCount; ++to)
            table[from][to]
                = shape == Shape::symmetric && to < from ? table[to][from] : draw(random);
    return table;
}

inline Table randomTable(std::size_t townCount, std::int64_t low, std::int64_t high, unsigned seed,
    Shape shape = Shape::asymmetric)
{
    std::mt19937 random(seed);
    return randomTable(townCount, low, high, random, shape);
}

// The tour holds the towns 1 ... townCount, each once.
inline bool visitsEachTownOnce(UZadacha::TDynamicMasN tour, std::size_t townCount)
{
    std::sort(tour.begin(), tour.end());
    UZadacha::TDynamicMasN expected(townCount);
    std::iota(expected.begin(), expected.end(), 1);
    return tour == expected;
}

inline bool visitsEachTownOnce(const UZadacha::TDynamicMasN& tour)
{
    return visitsEachTownOnce(tour, tour.size());
}

// Records what a search reports, checking what every search promises: reports on the calling
// thread, never going back or past the total, each tour told shorter than the one before. It can
// ask the search to stop after some reports. One recorder may watch several searches in turn;
// each counts from zero.
class RecordingProgress : public UZadacha::SearchProgress {
public:
    explicit RecordingProgress(int reportsBeforeStop = -1)
        : m_reportsBeforeStop(reportsBeforeStop)
    {
    }
    void begin(std::uint64_t totalSteps) override
    {
        ++begins;
        total = totalSteps;
        last = 0;
        lastImproved = std::numeric_limits<UZadacha::TourLengthValue>::max();
        improvements.clear();
        bounds.clear();
        lastNodes = 0;
    }
    bool advance(std::uint64_t stepsDone) override
    {
        EXPECT_EQ(std::this_thread::get_id(), m_caller) << "reports come on the calling thread";
        EXPECT_GE(stepsDone, last) << "progress never goes back";
        EXPECT_LE(stepsDone, total);
        last = stepsDone;
        ++reports;
        return m_reportsBeforeStop < 0 || reports < m_reportsBeforeStop;
    }
    void improved(UZadacha::TourLengthValue length, std::span<const std::int32_t> tour) override
    {
        EXPECT_EQ(std::this_thread::get_id(), m_caller) << "tours come on the calling thread";
        EXPECT_LT(length, lastImproved) << "each tour told is shorter than the one before";
        lastImproved = length;
        improvements.emplace_back(length, UZadacha::TDynamicMasN(tour.begin(), tour.end()));
    }
    void boundImproved(UZadacha::TourLengthValue lowerBound) override
    {
        EXPECT_EQ(std::this_thread::get_id(), m_caller);
        EXPECT_FALSE(improvements.empty()) << "a tour is known before any bound";
        if (!bounds.empty()) {
            EXPECT_GT(lowerBound, bounds.back()) << "the bound only rises";
        }
        bounds.push_back(lowerBound);
    }
    void nodesExplored(std::uint64_t nodes) override
    {
        EXPECT_GE(nodes, lastNodes);
        lastNodes = nodes;
    }

    int begins = 0;
    std::uint64_t total = 0;
    std::uint64_t last = 0;
    int reports = 0;
    UZadacha::TourLengthValue lastImproved = std::numeric_limits<UZadacha::TourLengthValue>::max();
    // Every tour told, with its length, in the order told.
    std::vector<std::pair<UZadacha::TourLengthValue, UZadacha::TDynamicMasN>> improvements;
    // Every lower bound told, in the order told; the node count last told.
    std::vector<UZadacha::TourLengthValue> bounds;
    std::uint64_t lastNodes = 0;

private:
    int m_reportsBeforeStop;
    std::thread::id m_caller = std::this_thread::get_id();
};

// A grid that gives the cells of a table, as the window's grid gives what it holds.
class TableGrid : public UZadacha::DistanceGrid {
public:
    explicit TableGrid(Table distances)
        : m_distances(std::move(distances))
    {
    }
    int townCount() const override { return static_cast<int>(m_distances.size()); }
    std::string cellText(int from, int to) const override
    {
        return std::to_string(
            m_distances[static_cast<std::size_t>(from - 1)][static_cast<std::size_t>(to - 1)]);
    }

private:
    Table m_distances;
};

// A grid that fails the test if the search reads it, saying why it should not have.
class UnreadableGrid : public UZadacha::DistanceGrid {
public:
    UnreadableGrid(int townCount, std::string why)
        : m_townCount(townCount)
        , m_why(std::move(why))
    {
    }
    int townCount() const override { return m_townCount; }
    std::string cellText(int, int) const override
    {
        ADD_FAILURE() << m_why;
        return "0";
    }

private:
    int m_townCount;
    std::string m_why;
};

// The diagonal as the file writes it (br17 has 9999 there), or as 0, as the window shows a
// table it opened.
enum class Diagonal { asWritten, zero };

// A published instance of tests/data/tsplib/.
inline UZadacha::TDynamicMasNN readPublished(
    const std::string& name, Diagonal diagonal = Diagonal::asWritten)
{
    std::ifstream file(std::string(KOMMI_TEST_DATA_DIR) + "/tsplib/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const UZadacha::TownTable table = UZadacha::ReadTsplib(bytes.str());
    UZadacha::TDynamicMasNN distances(table.townCount());
    for (int from = 0; from < table.townCount(); ++from)
        for (int to = 0; to < table.townCount(); ++to)
            if (from != to)
                distances.at(from, to) = UZadacha::ParseCellText(table.cell(from, to)).value();
            else if (diagonal == Diagonal::asWritten)
                distances.at(from, to) = UZadacha::ParseCellText(table.cell(from, to)).value_or(0);
    return distances;
}

} // namespace solvertest
