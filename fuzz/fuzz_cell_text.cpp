// The cell parser against a reference built on std::from_chars: a blank or empty text gives
// nothing, a decimal 32-bit integer gives its value, and anything else is refused naming the
// whole text.

#include "core/CellText.h"
#include "core/SolverErrors.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Expected {
    bool valid = false;
    std::optional<std::int32_t> value;
};

Expected referenceParse(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return { true, std::nullopt };
    // from_chars takes a '-' but no '+'; a '+' may not be followed by another sign.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return {};
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc() || stop != end)
        return {};
    return { true, value };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Expected expected = referenceParse(text);
    try {
        const std::optional<std::int32_t> value = UZadacha::ParseCellText(text);
        if (!expected.valid || value != expected.value)
            std::abort();
    } catch (const UZadacha::InvalidCellError& error) {
        if (expected.valid || error.cellText() != text)
            std::abort();
        // A NUL in the text ends both C strings at the same place.
        const std::string message = "'" + text + "' is not a valid integer value";
        if (std::strcmp(error.what(), message.c_str()) != 0)
            std::abort();
    }
    return 0;
}
