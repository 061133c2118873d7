/*
 * Checks ParseCellText, which turns a cell's text into an optional 32-bit integer. Blank text
 * gives nothing, and a decimal number with an optional sign and blanks around it gives its value.
 * Any other text throws InvalidCellError, which carries the text and a fixed message. One table of
 * cases drives a parameterised test, and a separate test feeds a megabyte of digits.
 */
#include "core/CellText.h"
#include "core/SolverErrors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One row of the case table; when valid is false, value is ignored and the parse must throw
// instead of returning.
struct CellCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value; // nothing: blank cell
    bool valid = true;
};

// int_min is written as -2147483647 - 1 because the literal 2147483648 does not fit an int before
// it is negated. The case with 500 leading zeros checks that zeros ahead of the digits never count
// toward the 32-bit limit.
const CellCase cellCases[] = {
    { "plain", "42", 42 },
    { "zero", "0", 0 },
    { "plus_zero", "+0", 0 },
    { "minus_zero", "-0", 0 },
    { "negative", "-17", -17 },
    { "plus_sign", "+17", 17 },
    { "leading_zeros", "007", 7 },
    { "blanks_around", "  12 \t", 12 },
    { "int_max", "2147483647", 2147483647 },
    { "int_min", "-2147483648", -2147483647 - 1 },
    { "long_leading_zeros", std::string(500, '0') + "5", 5 },
    { "empty", "", std::nullopt },
    { "blanks_only", "   \t ", std::nullopt },
    { "past_int_max", "2147483648", std::nullopt, false },
    { "past_int_min", "-2147483649", std::nullopt, false },
    { "huge", "99999999999999999999999", std::nullopt, false },
    { "letter_after_digits", "12a", std::nullopt, false },
    { "hex", "0x10", std::nullopt, false },
    { "dollar_hex", "$10", std::nullopt, false },
    { "decimal", "1.5", std::nullopt, false },
    { "exponent", "1e3", std::nullopt, false },
    { "sign_only", "-", std::nullopt, false },
    { "double_sign", "--1", std::nullopt, false },
    { "blank_inside", "1 2", std::nullopt, false },
    { "blank_after_sign", "- 1", std::nullopt, false },
    { "arabic_indic_digit", "\xD9\xA3", std::nullopt, false },
    { "fullwidth_digit", "\xEF\xBC\x91", std::nullopt, false },
    { "control_character", "1\n2", std::nullopt, false },
    { "nul_character", std::string("1\0", 2), std::nullopt, false },
};

class CellText : public testing::TestWithParam<CellCase> { };

TEST_P(CellText, SpellsTheNumberOrIsRefusedWithItsText)
{
    const CellCase& c = GetParam();
    // Valid cases compare the optional whole, so a blank cell must give nullopt and not zero.
    if (c.valid) {
        EXPECT_EQ(UZadacha::ParseCellText(c.text), c.value);
        return;
    }
    // Refused text must throw InvalidCellError; a call that returns at all reaches FAIL.
    try {
        UZadacha::ParseCellText(c.text);
        FAIL() << "accepted " << c.text;
    } catch (const UZadacha::InvalidCellError& error) {
        // The error keeps the text exactly as given, blanks and control bytes included, not a
        // trimmed copy.
        EXPECT_EQ(error.cellText(), c.text);
        const std::string message = "'" + c.text + "' is not a valid integer value";
        EXPECT_STREQ(error.what(), message.c_str()); // a NUL in the text ends both alike
    }
}

// The name field becomes each test's suffix, so every name in the table must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cells, CellText, testing::ValuesIn(cellCases),
    [](const testing::TestParamInfo<CellCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(CellTextLong, MegabyteOfDigitsIsRefusedWithoutOverflow)
{
    // 1 << 20 nines are far past any 32-bit value, and the parse must refuse them by throwing
    // rather than by wrapping.
    const std::string text(1 << 20, '9');
    EXPECT_THROW(UZadacha::ParseCellText(text), UZadacha::InvalidCellError);
}

} // namespace
