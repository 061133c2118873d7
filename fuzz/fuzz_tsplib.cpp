// TSPLIB bytes through the table and tour readers: nothing crashes, every refusal is a
// TableFileError, a table read is square with one name per town, and writing it back as a full
// matrix reads as the same cells.

#include "TableFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
        || back.coordinates != table.coordinates)
        std::abort();
    return 0;
}
