#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace valgard {

// The game's text encoding: one byte a character from table 1, or the escape
// byte followed by an index into table 2; 0 is padding and shows nothing.
inline constexpr std::uint8_t GameTextEscape = 25;

// A name holds at most 8 characters in a 16-byte zero-padded field.
inline constexpr int NameFieldChars = 8;
inline constexpr std::size_t NameFieldBytes = 16;

// Table 1: empty for 0, "*" for a code without a character.
std::string_view FuncChara1(std::uint8_t code);
// Table 2: the text of index 0x00..0x67, empty above.
std::string_view FuncChara2(std::uint8_t index);

// Reads `characters` characters from `start`; it does not stop at a 0 byte.
// A byte past the end of `bytes` reads as 0.
std::string DecodeGameText(std::span<const std::uint8_t> bytes, std::size_t start, int characters);

// The shortest byte sequence that decodes to `text` (of two codes for one
// text, the lower), or nothing when some character has no code ("*" and
// empty table entries are not characters).
std::optional<std::vector<std::uint8_t>> EncodeGameText(std::string_view text);

// The byte length of the longest prefix of `text` that can be written; the
// character after it is where writing fails. text.size() when it all can.
std::size_t WritableGameTextPrefix(std::string_view text);

} // namespace valgard
