#pragma once

#include "vocab/CatalogueData.h"
#include "vocab/CatalogueFile.h"

#include <array>
#include <string>
#include <string_view>

namespace valgard {

// The contents of every catalogue file and the label that error messages
// use for it (its name or path).
struct CatalogueSources {
    std::array<std::string_view, CatalogueFileCount> text;
    std::array<std::string, CatalogueFileCount> label;
};

// Splits and checks every file, derives the name codes from the texts and
// checks them and the shared texts against the catalogue's fixed layout.
// Fills `out` with views into `sources.text` (which must outlive it) and
// returns an empty string, or returns the first fault as
// "<label> line <n>: <what is wrong> (<the rule>)" and leaves `out` unusable.
std::string ValidateCatalogues(const CatalogueSources& sources, CatalogueData& out);

} // namespace valgard
