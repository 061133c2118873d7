// CSV text through the reader: nothing crashes, every refusal is a TableFileError, and a table
// read, written and read again is the same table, names included.

#include "formats/TableFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UZadacha::TownTable table;
    try {
        table = UZadacha::ReadCsv(text);
    } catch (const UZadacha::TableFileError&) {
        return 0;
    }
    const auto townCount = static_cast<std::size_t>(table.townCount());
    if (static_cast<std::size_t>(table.cells.townCount()) != townCount)
        std::abort();
    if (UZadacha::ReadCsv(UZadacha::WriteCsv(table)) != table)
        std::abort();
    return 0;
}
