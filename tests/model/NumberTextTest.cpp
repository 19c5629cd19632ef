/*
 * Checks ParseNumber and IsNumberText against one table of texts. A number is decimal digits or
 * hex digits after 0x or 0X, with no spaces, dots or doubled prefixes. A leading sign is accepted
 * only with Sign::Allowed, and never in front of a hex prefix. IsNumberText must agree with the
 * parse except for rows marked tooLarge, which have a number's form but overflow long long.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace valgard {
namespace {

TEST(ParseNumber, DecimalOrPrefixedHexAndNothingElse)
{
    struct Case {
        const char* text;
        Sign sign;
        std::optional<long long> value;
        bool tooLarge = false; // a number's form, beyond long long
    };
    constexpr auto no = std::nullopt;
    // The sign rows show the range is asymmetric: "-9223372036854775808" reaches long long's
    // minimum, but the same digits without the minus are one past the maximum.
    const Case cases[] = {
        {"0", Sign::Refused, 0},
        {"255", Sign::Refused, 255},
        {"0x1F", Sign::Refused, 31},
        {"0XfF", Sign::Refused, 255},
        {"007", Sign::Refused, 7},
        {"0x7FFFFFFFFFFFFFFF", Sign::Refused, 0x7FFFFFFFFFFFFFFF},
        {"", Sign::Refused, no},
        {"0x", Sign::Refused, no},
        {"x1", Sign::Refused, no},
        {"1x", Sign::Refused, no},
        {"0x1g", Sign::Refused, no},
        {"ff", Sign::Refused, no},
        {" 1", Sign::Refused, no},
        {"1 ", Sign::Refused, no},
        {"1.0", Sign::Refused, no},
        {"0x0x1", Sign::Refused, no},
        {"-1", Sign::Refused, no},
        {"+1", Sign::Refused, no},
        {"0x-1", Sign::Refused, no},
        {"0x+1", Sign::Refused, no},
        {"9223372036854775808", Sign::Refused, no, true},
        {"0x8000000000000000", Sign::Refused, no, true},
        {"-1", Sign::Allowed, -1},
        {"+7", Sign::Allowed, 7},
        {"-9223372036854775808", Sign::Allowed, std::numeric_limits<long long>::min()},
        {"-9223372036854775809", Sign::Allowed, no, true},
        {"--1", Sign::Allowed, no},
        {"+-1", Sign::Allowed, no},
        {"-+1", Sign::Allowed, no},
        {"-0x1", Sign::Allowed, no},
        {"-", Sign::Allowed, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.sign == Sign::Allowed ? " (sign allowed)" : ""));
        EXPECT_EQ(ParseNumber(c.text, c.sign), c.value);
        // IsNumberText judges form alone, so it holds for every text that parses and also for the
        // tooLarge rows, which parse to nothing.
        EXPECT_EQ(IsNumberText(c.text, c.sign), c.value.has_value() || c.tooLarge);
    }
}

} // namespace
} // namespace valgard
