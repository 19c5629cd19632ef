#pragma once

#include <cstddef>
#include <string_view>

namespace valgard {

// Byte length of the UTF-8 sequence that starts at text[pos]; 0 when the
// bytes there are not a well-formed sequence (or pos is at the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// Whether the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace valgard
