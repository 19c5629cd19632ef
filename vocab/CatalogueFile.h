#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace valgard {

// The text files of a catalogue: one entry a line, in code or id order.
// The built-in catalogues and every pack hold the same files.
enum class CatalogueFile : std::size_t { NamesMale, NamesFemale, NamesMonster, NamesFixed, Classes, Items, Tarot, Stages };

inline constexpr std::size_t CatalogueFileCount = 8;

struct CatalogueFileInfo {
    std::string_view name;
    std::size_t entries;
};

inline constexpr std::array<CatalogueFileInfo, CatalogueFileCount> CatalogueFiles = {{
    {"names_male.txt", 550},
    {"names_female.txt", 550},
    {"names_monster.txt", 550},
    {"names_fixed.txt", 45},
    {"classes.txt", 101},
    {"items.txt", 200},
    {"tarot.txt", 22},
    {"stages.txt", 30},
}};

constexpr const CatalogueFileInfo& FileInfo(CatalogueFile file)
{
    return CatalogueFiles[static_cast<std::size_t>(file)];
}

} // namespace valgard
