#include "model/NumberText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace valgard {

std::optional<long long> ParseNumber(std::string_view text, Sign sign)
{
    bool negative = false;
    bool hasSign = false;
    if (sign == Sign::Allowed && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        hasSign = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (!hasSign && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a further '-' itself; only digits may follow.
    const auto isDigit = [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    if (text.empty() || !isDigit(text[0]))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    if (magnitude > kMax + (negative ? 1 : 0))
        return std::nullopt;
    if (!negative)
        return static_cast<long long>(magnitude);
    // -(2^63) has no positive counterpart: negate in unsigned arithmetic.
    return static_cast<long long>(0 - magnitude);
}

} // namespace valgard
