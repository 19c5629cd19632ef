#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace valgard {

// A catalogue pack is a folder holding the same text files as the built-in
// catalogues (see data/README.md). It replaces the built-in texts only when
// every file passes the same checks; otherwise the texts in use stay.
struct PackResult {
    bool ok = false;
    std::string error; // file, line and rule of the first fault
};

inline constexpr std::string_view CataloguePackFolderName = "catalogue";

// Checks the pack and, when it passes, makes it the catalogue in use.
PackResult LoadCataloguePack(const std::filesystem::path& dir);

// Checks the pack without using it.
PackResult CheckCataloguePack(const std::filesystem::path& dir);

// Loads `programDir`/catalogue when that folder exists; nothing otherwise.
std::optional<PackResult> LoadCataloguePackBeside(const std::filesystem::path& programDir);

// Goes back to the built-in texts.
void UseBuiltInCatalogues();

bool CataloguePackActive();

} // namespace valgard
