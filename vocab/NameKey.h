#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace valgard {

// One key of the name keyboard. A plain key's code is a table-1 code; an
// escaped key's code is a table-2 index, written after the escape byte.
// Row 1..12 and column 1..20 place it in the keyboard's grid.
struct NameKey {
    std::string_view caption;
    std::uint8_t code = 0;
    bool escaped = false;
    int row = 0;
    int column = 0;
};

inline constexpr std::size_t NameKeyCount = 227;

// All keys in row, then column order.
std::span<const NameKey> NameKeys();

} // namespace valgard
