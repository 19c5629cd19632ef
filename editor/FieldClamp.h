#pragma once

#include <algorithm>
#include <cstdint>

namespace valgard {

// A numeric field of the editor holds 0..max: what it shows of a stored or
// typed value, and so what a commit writes back.
constexpr std::int32_t ClampToField(long long value, std::int32_t max)
{
    return static_cast<std::int32_t>(std::clamp<long long>(value, 0, max));
}

} // namespace valgard
