// A catalogue pack is text from the user: the built-in catalogue files with
// lines of one of them replaced by any bytes. The check either names the
// file and line of the first fault, or accepts a catalogue whose tables have
// the catalogue's fixed sizes and whose names are listed in code order.
#include "FuzzCheck.h"

#include "vocab/BuiltInData.h"
#include "vocab/CatalogueValidator.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace valgard;

namespace {

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    CatalogueSources sources;
    std::array<std::string, CatalogueFileCount> texts;
    for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
        texts[f] = std::string(BuiltInDataFile(CatalogueFiles[f].name));
        FUZZ_REQUIRE(!texts[f].empty());
        sources.label[f] = std::string(CatalogueFiles[f].name);
    }

    // Lines first..first+count-1 of one file become the rest of the input.
    const std::size_t file = in.ConsumeIntegralInRange<std::size_t>(0, CatalogueFileCount - 1);
    std::vector<std::string> lines = Lines(texts[file]);
    const std::size_t first = in.ConsumeIntegralInRange<std::size_t>(0, lines.size());
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, std::min<std::size_t>(3, lines.size() - first));
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(first + count));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), in.ConsumeRemainingBytesAsString());
    std::string changed;
    for (const std::string& line : lines)
        changed += line + "\n";
    texts[file] = std::move(changed);
    for (std::size_t f = 0; f < CatalogueFileCount; ++f)
        sources.text[f] = texts[f];

    CatalogueData out;
    const std::string error = ValidateCatalogues(sources, out);
    if (!error.empty()) {
        // A change in one file can break a rule that spans files: the fault
        // may be reported in another one, but always in one of them.
        FUZZ_REQUIRE(std::any_of(sources.label.begin(), sources.label.end(), [&](const std::string& label) {
            return error.starts_with(label + " line ") || error.starts_with(label + ": ");
        }));
        return 0;
    }
    for (std::size_t p = 0; p < out.poolTexts.size(); ++p) {
        FUZZ_REQUIRE(out.poolTexts[p].size() == CatalogueFiles[p].entries);
        FUZZ_REQUIRE(out.poolCodes[p].size() == CatalogueFiles[p].entries);
    }
    FUZZ_REQUIRE(out.classes.size() == FileInfo(CatalogueFile::Classes).entries);
    FUZZ_REQUIRE(out.items.size() == FileInfo(CatalogueFile::Items).entries);
    FUZZ_REQUIRE(out.tarot.size() == FileInfo(CatalogueFile::Tarot).entries);
    FUZZ_REQUIRE(out.stages.size() == FileInfo(CatalogueFile::Stages).entries);
    FUZZ_REQUIRE(std::is_sorted(out.byCode.begin(), out.byCode.end(),
                                [](const NameEntry& a, const NameEntry& b) { return a.code < b.code; }));
    for (const NameEntry& e : out.byCode)
        FUZZ_REQUIRE(!e.text.empty());
    return 0;
}
