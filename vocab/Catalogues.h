#pragma once

#include "vocab/CatalogueFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace valgard {

// Picker list sizes, from the catalogue files' entries: classes list ids
// 1..101, items ids 0..200 (0 is the empty slot), tarot cards ids 0..21
// followed by one "（空白）" entry.
inline constexpr std::size_t ClassListSize = FileInfo(CatalogueFile::Classes).entries;
inline constexpr std::size_t ItemListSize = FileInfo(CatalogueFile::Items).entries + 1;
inline constexpr std::size_t TarotListSize = FileInfo(CatalogueFile::Tarot).entries + 1;
inline constexpr std::size_t StageCount = FileInfo(CatalogueFile::Stages).entries;

// Lookups use only the low 8 bits of the id. Returned views stay valid for
// the rest of the run.
std::string_view FuncClass(std::uint32_t id); // 1..101, else "（空白）"
std::string_view FuncItem(std::uint32_t id);  // 0 "（空白）", 1..200, else empty
std::string_view FuncTalot(std::uint32_t id); // 0..21, else "（空白）"

// List position j to text, built from the same tables: class j + 1, item j,
// tarot card j (position 22 is "（空白）"). Outside the list: "（空白）".
std::string_view ClassListText(std::size_t j);
std::string_view ItemListText(std::size_t j);
std::string_view TarotListText(std::size_t j);

// The name of stage 1..30 (cleared-stage map order); "（空白）" otherwise.
std::string_view StageName(int stage);

} // namespace valgard
