#pragma once

// What the exact methods' timings read of the published instances: a TSPLIB file of any kind as
// the table a search reads, and every optimum OPTIMA.txt lists.

#include "core/CellText.h"
#include "core/DistanceMatrix.h"
#include "formats/TableFile.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace ExactInstances {

// The table of a TSPLIB file, every distance stored; none when the file cannot be opened.
inline std::optional<UZadacha::TDynamicMasNN> readInstance(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    const std::string bytes(
        (std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const UZadacha::TownTable table = UZadacha::ReadTsplib(bytes);
    UZadacha::TDynamicMasNN distances(table.townCount());
    for (int from = 0; from < table.townCount(); ++from)
        for (int to = 0; to < table.townCount(); ++to)
            if (from != to)
                distances.at(from, to) = UZadacha::ParseCellText(table.cell(from, to)).value();
    return distances;
}

// Every instance's optimum as `folder`/OPTIMA.txt lists it, by name.
inline std::map<std::string, UZadacha::TourLengthValue> readOptima(const std::string& folder)
{
    std::map<std::string, UZadacha::TourLengthValue> optima;
    std::ifstream stream(folder + "/OPTIMA.txt");
    std::string line;
    while (std::getline(stream, line)) {
        std::istringstream words(line);
        std::string name;
        UZadacha::TourLengthValue length = 0;
        if (line.empty() || line[0] == '#' || !(words >> name >> length))
            continue;
        optima[name] = length;
    }
    return optima;
}

} // namespace ExactInstances
