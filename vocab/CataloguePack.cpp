/*
 * Reads catalogue packs from folders and switches the tables that every lookup reads through
 * Active. Read checks each catalogue file in a folder, copies its bytes into a new Pack and runs
 * ValidateCatalogues over them. Only a pack that passes gets its tables built. LoadCataloguePack
 * then points Active at those tables and moves the pack into KeptPacks, which is never emptied, so
 * views taken from an earlier pack stay valid after a switch.
 */
#include "vocab/CataloguePack.h"

#include "vocab/ActiveCatalogues.h"
#include "vocab/BuiltInCatalogues.h"
#include "vocab/CatalogueValidator.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

namespace valgard {

namespace {

// No catalogue file comes near this; anything larger is not one.
constexpr std::uintmax_t MaxFileBytes = 1 << 20;

// A loaded pack: its files and the tables that view them.
struct Pack {
    CatalogueData data;
    CatalogueTables tables;
};

// Packs replaced later stay alive, since lookups hand out views into them.
std::vector<std::unique_ptr<Pack>>& KeptPacks()
{
    static std::vector<std::unique_ptr<Pack>> kept;
    return kept;
}

// Constant-initialised, so the first lookup of a run costs nothing extra.
constinit const CatalogueTables* Active = &BuiltInCatalogueTables;

// When the result is not ok, pack is left null or holding a partly filled Pack; callers use it
// only when ok.
PackResult Read(const std::filesystem::path& dir, std::unique_ptr<Pack>& pack)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return {false, dir.string() + ": not a folder (a catalogue pack is a folder of the catalogue's text files)"};
    // The Pack is allocated before any reading because sources will view its ownedText, whose
    // address must not change.
    pack = std::make_unique<Pack>();
    CatalogueData& data = pack->data;
    CatalogueSources sources;
    for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
        const std::filesystem::path path = dir / CatalogueFiles[f].name;
        const std::string label = path.string();
        // A missing file gets its own message; a directory, or a path that cannot be examined,
        // counts as not a plain file.
        const auto kind = std::filesystem::status(path, ec).type();
        if (kind == std::filesystem::file_type::not_found)
            return {false, label + ": missing (a pack holds all " + std::to_string(CatalogueFileCount) + " catalogue files)"};
        if (kind != std::filesystem::file_type::regular)
            return {false, label + ": not a plain file" + (ec ? " (" + ec.message() + ")" : std::string())};
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size > MaxFileBytes)
            return {false, label + ": larger than 1 MiB, not a catalogue file"};
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open())
            return {false, label + ": cannot be read"};
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return {false, label + ": cannot be read"};
        // The bytes actually read are checked again, as they need not match the size reported
        // above.
        if (text.size() > MaxFileBytes)
            return {false, label + ": larger than 1 MiB, not a catalogue file"};
        data.ownedText[f] = std::move(text);
        // The view is taken from the moved-in string, so it points into the Pack, not into the
        // local text.
        sources.text[f] = data.ownedText[f];
        sources.label[f] = label;
    }
    std::string error = ValidateCatalogues(sources, data);
    if (!error.empty())
        return {false, std::move(error)};
    // Tables are built only after validation passes, so Active never points at a pack that failed.
    pack->tables = data.tables();
    return {true, {}};
}

} // namespace

const CatalogueTables& ActiveCatalogues()
{
    return *Active;
}

PackResult LoadCataloguePack(const std::filesystem::path& dir)
{
    std::unique_ptr<Pack> pack;
    PackResult result = Read(dir, pack);
    if (result.ok) {
        Active = &pack->tables;
        // Moving the unique_ptr keeps the Pack at its heap address, so Active stays valid when the
        // vector grows.
        KeptPacks().push_back(std::move(pack));
    }
    return result;
}

PackResult CheckCataloguePack(const std::filesystem::path& dir)
{
    // The Pack is destroyed on return, so Active and the kept packs are untouched.
    std::unique_ptr<Pack> pack;
    return Read(dir, pack);
}

std::optional<PackResult> LoadCataloguePackBeside(const std::filesystem::path& programDir)
{
    const std::filesystem::path dir = programDir / CataloguePackFolderName;
    std::error_code ec;
    // An error from exists also yields nullopt; an existing path that is not a folder reaches Read
    // and fails there.
    if (!std::filesystem::exists(dir, ec))
        return std::nullopt;
    return LoadCataloguePack(dir);
}

void UseBuiltInCatalogues()
{
    // Kept packs are not freed, since views into them may still be held.
    Active = &BuiltInCatalogueTables;
}

bool CataloguePackActive()
{
    return Active != &BuiltInCatalogueTables;
}

} // namespace valgard
