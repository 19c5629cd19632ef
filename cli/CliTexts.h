#pragma once

// The unit page's refusals, which the command line reports with the same
// words (UTF-8).
namespace valgard::msg {

inline constexpr const char* kUnitFull = "それ以上キャラクタを追加できません";
inline constexpr const char* kStockFull = "これ以上追加できません";
inline constexpr const char* kCellEmpty = "そこにはキャラクタがいません";

} // namespace valgard::msg
