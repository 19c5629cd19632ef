#pragma once

#include "vocab/CatalogueFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace valgard {

struct NameEntry {
    std::uint16_t code = 0;
    std::string_view text;
};

// What every lookup reads: views of one complete, checked set of catalogue
// texts. The built-in set is constant data made at build time; a pack's set
// views a CatalogueData.
struct CatalogueTables {
    // By NamePool: texts and codes in position order.
    std::array<std::span<const std::string_view>, 4> poolTexts;
    std::array<std::span<const std::uint16_t>, 4> poolCodes;
    std::span<const NameEntry> byCode; // every name, ascending code

    std::span<const std::string_view> classes; // id 1..101 at index id - 1
    std::span<const std::string_view> items;   // id 1..200 at index id - 1
    std::span<const std::string_view> tarot;   // id 0..21
    std::span<const std::string_view> stages;  // stage 1..30 at index stage - 1
};

// The tables the validator derives from catalogue files. The views point
// into `ownedText` (a pack's files) or into the caller's sources; the object
// is neither copied nor moved, so they stay valid as long as it lives.
struct CatalogueData {
    CatalogueData() = default;
    CatalogueData(const CatalogueData&) = delete;
    CatalogueData& operator=(const CatalogueData&) = delete;

    std::array<std::string, CatalogueFileCount> ownedText;

    std::array<std::vector<std::string_view>, 4> poolTexts;
    std::array<std::vector<std::uint16_t>, 4> poolCodes;
    std::vector<NameEntry> byCode;

    std::vector<std::string_view> classes;
    std::vector<std::string_view> items;
    std::vector<std::string_view> tarot;
    std::vector<std::string_view> stages;

    CatalogueTables tables() const
    {
        CatalogueTables t;
        for (std::size_t p = 0; p < poolTexts.size(); ++p) {
            t.poolTexts[p] = poolTexts[p];
            t.poolCodes[p] = poolCodes[p];
        }
        t.byCode = byCode;
        t.classes = classes;
        t.items = items;
        t.tarot = tarot;
        t.stages = stages;
        return t;
    }
};

} // namespace valgard
