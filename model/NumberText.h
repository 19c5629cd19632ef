#pragma once

#include <optional>
#include <string_view>

namespace valgard {

// Whether a number's text may begin with "+" or "-".
enum class Sign { Refused, Allowed };

// A number as users write one in the settings file and on the command line:
// decimal digits, or hexadecimal digits after "0x" or "0X". A sign, where
// allowed, stands only before decimal digits. Anything else (a space, a
// second sign or prefix, a number beyond long long) is no number: nullopt.
std::optional<long long> ParseNumber(std::string_view text, Sign sign = Sign::Refused);

// Whether the text has the form ParseNumber reads, whatever its size: a
// number too large for long long is still a number, outside any range,
// where a typing error is none.
bool IsNumberText(std::string_view text, Sign sign = Sign::Refused);

} // namespace valgard
