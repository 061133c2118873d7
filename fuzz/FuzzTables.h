#pragma once

// Turns fuzzer bytes into a small distance table. A mode byte picks how cells are read, so the
// fuzzer reaches ties (few distinct values), ordinary distances and the 32-bit extremes alike.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // Missing bytes read as 0, so every input gives a whole table.
    std::uint8_t byte() { return m_position < m_size ? m_data[m_position++] : 0; }

    template <typename T> T value()
    {
        std::uint8_t bytes[sizeof(T)];
        for (auto& b : bytes)
            b = byte();
        T result;
        std::memcpy(&result, bytes, sizeof(T));
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

using Table = std::vector<std::vector<std::int64_t>>;

inline std::int64_t readCell(ByteReader& reader, std::uint8_t mode)
{
    switch (mode % 4) {
    case 0:
        return reader.byte() % 4; // many equal tours: the first shortest must win
    case 1:
        return reader.byte();
    case 2:
        return static_cast<std::int8_t>(reader.byte()); // negative distances are allowed
    default:
        return reader.value<std::int32_t>();
    }
}

// Town count in minTowns ... maxTowns from the first byte, then a mode byte, then the cells.
inline Table readTable(ByteReader& reader, int minTowns, int maxTowns)
{
    const auto span = static_cast<unsigned>(maxTowns - minTowns + 1);
    const auto townCount = static_cast<std::size_t>(minTowns + reader.byte() % span);
    const std::uint8_t mode = reader.byte();
    Table table(townCount, std::vector<std::int64_t>(townCount));
    for (auto& row : table)
        for (auto& cell : row)
            cell = readCell(reader, mode);
    return table;
}

} // namespace fuzz
