// TSPLIB bytes through the table and tour readers: nothing crashes, every refusal is a
// TableFileError, a table read is square with one name per town, and writing it back as a full
// matrix reads as the same cells and towns.

#include "formats/TableFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
// A GEO town keeps its map point in degrees. Minutes of 60 or more («98.83») are the same point
// as the next degree's («99.23»), which is how it is written back: the point agrees to rounding.
bool samePoints(
    const std::vector<UZadacha::TownPoint>& a, const std::vector<UZadacha::TownPoint>& b, bool geo)
{
    if (!geo)
        return a == b;
    const auto close
        = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x)); };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
            [&close](const auto& p, const auto& q) { return close(p.x, q.x) && close(p.y, q.y); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        static_cast<void>(UZadacha::ReadTsplibTour(bytes));
    } catch (const UZadacha::TableFileError&) {
    }
    UZadacha::TownTable table;
    try {
        table = UZadacha::ReadTsplib(bytes);
    } catch (const UZadacha::TableFileError&) {
        return 0;
    }
    const auto townCount = static_cast<std::size_t>(table.townCount());
    if (townCount < 1 || townCount > UZadacha::maxTableTowns
        || static_cast<std::size_t>(table.cells.townCount()) != townCount
        || (!table.coordinates.empty() && table.coordinates.size() != townCount))
        std::abort();
    const UZadacha::TownTable back = UZadacha::ReadTsplib(UZadacha::WriteTsplib(table, table.name));
    if (back.cells != table.cells || back.townNames != table.townNames
        || !samePoints(
            back.coordinates, table.coordinates, table.weightType == UZadacha::EdgeWeightType::Geo))
        std::abort();
    return 0;
}
