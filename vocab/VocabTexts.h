#pragma once

#include <string_view>

namespace valgard {

// The one text shown for an empty entry, or for a code without a catalogue
// text, in every list, label and cell.
inline constexpr std::string_view BlankText = "（空白）";

// The text of a kind byte that names no fixed character.
inline constexpr std::string_view NoFixedCharaText = "なし";

} // namespace valgard
