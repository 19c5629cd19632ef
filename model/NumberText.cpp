#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace valgard {

namespace {

// A number's text without its sign and prefix: the digits and their base.
struct Digits {
    bool negative = false;
    int base = 10;
    std::string_view text;
};

// The text's digits, or nullopt when it is not of a number's form.
std::optional<Digits> SplitNumber(std::string_view text, Sign sign)
{
    Digits d;
    bool hasSign = false;
    if (sign == Sign::Allowed && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        d.negative = text[0] == '-';
        hasSign = true;
        text.remove_prefix(1);
    }
    if (!hasSign && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        d.base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a further '-' itself; only digits may follow.
    const auto isDigit = [base = d.base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    d.text = text;
    return d;
}

} // namespace

std::optional<long long> ParseNumber(std::string_view text, Sign sign)
{
    const auto d = SplitNumber(text, sign);
    if (!d)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(d->text.data(), d->text.data() + d->text.size(), magnitude, d->base);
    if (ec != std::errc() || end != d->text.data() + d->text.size())
        return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    if (magnitude > kMax + (d->negative ? 1 : 0))
        return std::nullopt;
    if (!d->negative)
        return static_cast<long long>(magnitude);
    // -(2^63) has no positive counterpart: negate in unsigned arithmetic.
    return static_cast<long long>(0 - magnitude);
}

bool IsNumberText(std::string_view text, Sign sign) { return SplitNumber(text, sign).has_value(); }

} // namespace valgard
