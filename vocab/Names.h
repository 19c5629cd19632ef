#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valgard {

// A roster character's name is a 16-bit code: the position of the name
// inside the game's contiguous run of name strings. 0x5555 stands for "no
// name chosen" and has no text.
inline constexpr std::uint16_t NoNameCode = 0x5555;

// The four lists the name picker offers, in code order.
enum class NamePool { Male, Female, Monster, Fixed };

// A roster entry's kind byte: 0 is an absent entry, FirstFixedCharaId and
// the FixedCharaCount - 1 values after it (101..125) one of the fixed
// characters; every other value is an ordinary character.
inline constexpr std::size_t FixedCharaCount = 25;
inline constexpr std::uint8_t FirstFixedCharaId = 101;

// Every lookup is total. Returned views stay valid for the rest of the run.

// The name of a code (only the low 16 bits count); "（空白）" without an entry.
std::string_view FuncName(std::uint32_t code);

// The names of a row of codes, as the roster list shows a slot's entries
// when the slot is opened: every entry's name, present or not.
template <std::size_t N>
std::array<std::string, N> NameTexts(const std::array<std::uint16_t, N>& codes)
{
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = std::string(FuncName(codes[i]));
    return texts;
}

// The name of a code, or nothing when the code has no entry.
std::optional<std::string_view> NameEntryText(std::uint32_t code);

// Whether a code has a name: without one, its entry shows "（空白）" and
// holds no character for the stock and the unit check.
bool NameHasText(std::uint32_t code);

// Which entries of a row of codes show blank when the slot is opened.
template <std::size_t N>
std::array<bool, N> BlankNames(const std::array<std::uint16_t, N>& codes)
{
    std::array<bool, N> blank;
    for (std::size_t i = 0; i < N; ++i)
        blank[i] = !NameHasText(codes[i]);
    return blank;
}

// Pool position to code; NoNameCode for a position outside the pool (an
// empty list selection arrives as 0xFFFFFFFF).
std::uint16_t FuncValue1(std::uint32_t position); // male
std::uint16_t FuncValue2(std::uint32_t position); // female
std::uint16_t FuncValue3(std::uint32_t position); // monster
std::uint16_t FuncValue4(std::uint32_t position); // fixed-character names
std::uint16_t PoolCode(NamePool pool, std::uint32_t position);

// A fixed character's name by kind byte (only the low 8 bits count):
// 101..125 name one, every other value gives "なし".
std::string_view FuncFixName(std::uint32_t id);

// The picker's lists: a pool's texts in position order, and the 25 fixed
// characters (position j is kind byte 101 + j). Outside a list: "（空白）".
std::size_t PoolSize(NamePool pool);
std::string_view PoolText(NamePool pool, std::size_t position);
std::string_view FixedCharaText(std::size_t j);

} // namespace valgard
