#pragma once

#include "vocab/CatalogueFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valgard {

struct NameEntry {
    std::uint16_t code = 0;
    std::string_view text;
};

// One complete, checked set of catalogue texts. The views point into
// `ownedText` (a pack's files) or into the built-in data; the object is
// neither copied nor moved, so they stay valid as long as it lives.
struct CatalogueData {
    CatalogueData() = default;
    CatalogueData(const CatalogueData&) = delete;
    CatalogueData& operator=(const CatalogueData&) = delete;

    std::array<std::string, CatalogueFileCount> ownedText;

    // By NamePool: texts and codes in position order.
    std::array<std::vector<std::string_view>, 4> poolTexts;
    std::array<std::vector<std::uint16_t>, 4> poolCodes;
    std::vector<NameEntry> byCode; // every name, ascending code

    std::vector<std::string_view> classes; // id 1..101 at index id - 1
    std::vector<std::string_view> items;   // id 1..200 at index id - 1
    std::vector<std::string_view> tarot;   // id 0..21
    std::vector<std::string_view> stages;  // stage 1..30 at index stage - 1
};

} // namespace valgard
