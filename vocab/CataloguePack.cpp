#include "vocab/CataloguePack.h"

#include "vocab/ActiveCatalogues.h"
#include "vocab/BuiltInData.h"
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

struct Registry {
    std::vector<std::unique_ptr<CatalogueData>> kept;
    const CatalogueData* builtIn = nullptr;
    const CatalogueData* active = nullptr;
};

Registry& TheRegistry()
{
    static Registry registry = [] {
        Registry r;
        auto data = std::make_unique<CatalogueData>();
        CatalogueSources sources;
        for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
            sources.text[f] = BuiltInDataFile(CatalogueFiles[f].name);
            sources.label[f] = "data/" + std::string(CatalogueFiles[f].name);
        }
        // The tests hold the built-in data to every rule; should it ever
        // fail, the lookups see empty tables and answer with their fallbacks.
        if (!ValidateCatalogues(sources, *data).empty())
            data = std::make_unique<CatalogueData>();
        r.builtIn = r.active = data.get();
        r.kept.push_back(std::move(data));
        return r;
    }();
    return registry;
}

PackResult Read(const std::filesystem::path& dir, std::unique_ptr<CatalogueData>& data)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return {false, dir.string() + ": not a folder (a catalogue pack is a folder of the catalogue's text files)"};
    data = std::make_unique<CatalogueData>();
    CatalogueSources sources;
    for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
        const std::filesystem::path path = dir / CatalogueFiles[f].name;
        const std::string label = path.string();
        if (!std::filesystem::is_regular_file(path, ec))
            return {false, label + ": missing (a pack holds all " + std::to_string(CatalogueFileCount) + " catalogue files)"};
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size > MaxFileBytes)
            return {false, label + ": larger than 1 MiB, not a catalogue file"};
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open())
            return {false, label + ": cannot be read"};
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return {false, label + ": cannot be read"};
        if (text.size() > MaxFileBytes)
            return {false, label + ": larger than 1 MiB, not a catalogue file"};
        data->ownedText[f] = std::move(text);
        sources.text[f] = data->ownedText[f];
        sources.label[f] = label;
    }
    std::string error = ValidateCatalogues(sources, *data);
    if (!error.empty())
        return {false, std::move(error)};
    return {true, {}};
}

} // namespace

const CatalogueData& ActiveCatalogues()
{
    return *TheRegistry().active;
}

PackResult LoadCataloguePack(const std::filesystem::path& dir)
{
    std::unique_ptr<CatalogueData> data;
    PackResult result = Read(dir, data);
    if (result.ok) {
        Registry& registry = TheRegistry();
        registry.active = data.get();
        registry.kept.push_back(std::move(data));
    }
    return result;
}

PackResult CheckCataloguePack(const std::filesystem::path& dir)
{
    std::unique_ptr<CatalogueData> data;
    return Read(dir, data);
}

std::optional<PackResult> LoadCataloguePackBeside(const std::filesystem::path& programDir)
{
    const std::filesystem::path dir = programDir / CataloguePackFolderName;
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec))
        return std::nullopt;
    return LoadCataloguePack(dir);
}

void UseBuiltInCatalogues()
{
    Registry& registry = TheRegistry();
    registry.active = registry.builtIn;
}

bool CataloguePackActive()
{
    const Registry& registry = TheRegistry();
    return registry.active != registry.builtIn;
}

} // namespace valgard
