#pragma once

// What the quality benchmarks read of the published instances: a TSPLIB EUC_2D file's
// coordinates, the table they make, and the optimum OPTIMA.txt gives. The few lines needed are
// read here, so the benchmarks link no file reader.

#include "core/DistanceMatrix.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace PublishedTables {

struct Point {
    double x;
    double y;
};

// TSPLIB EUC_2D: the distance rounded to the nearest integer.
inline UZadacha::TDynamicMasNN euclideanTable(const std::vector<Point>& points)
{
    const int n = static_cast<int>(points.size());
    UZadacha::TDynamicMasNN distances(n);
    for (int from = 0; from < n; ++from)
        for (int to = 0; to < n; ++to) {
            const Point& a = points[static_cast<std::size_t>(from)];
            const Point& b = points[static_cast<std::size_t>(to)];
            distances.at(from, to) = static_cast<std::int32_t>(
                std::lround(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y))));
        }
    return distances;
}

// The coordinates of a TSPLIB EUC_2D file's NODE_COORD_SECTION; none when it cannot be read.
inline std::optional<std::vector<Point>> readCoordinates(const std::string& path)
{
    std::ifstream stream(path);
    if (!stream)
        return std::nullopt;
    std::string line;
    bool inSection = false;
    std::vector<Point> points;
    while (std::getline(stream, line)) {
        if (line.find("NODE_COORD_SECTION") != std::string::npos) {
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        if (line.find("EOF") != std::string::npos)
            break;
        std::istringstream fields(line);
        int number = 0;
        Point point {};
        if (fields >> number >> point.x >> point.y)
            points.push_back(point);
    }
    return points;
}

// The instance's optimum as `directory`/OPTIMA.txt lists it, if it does.
inline std::optional<UZadacha::TourLengthValue> publishedOptimum(
    const std::string& directory, const std::string& name)
{
    std::ifstream stream(directory + "/OPTIMA.txt");
    std::string key;
    UZadacha::TourLengthValue value = 0;
    std::string line;
    while (std::getline(stream, line)) {
        std::istringstream fields(line);
        if (fields >> key >> value && key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace PublishedTables
