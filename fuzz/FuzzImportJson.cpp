// Any text as the command-line tool's slot JSON: the slot it names is 1 to
// 3 or refused, and the import either refuses it as a usage error or writes
// it, and in both cases touches only the three page regions of its slot. What it writes exports to JSON that
// imports back without changing a byte, and carries the whole slot: the
// same JSON imported into another save exports the same.
#include "ChangeMask.h"
#include "DemoSave.h"
#include "FuzzCheck.h"

#include "cli/CliError.h"
#include "cli/SlotImport.h"
#include "cli/SlotJson.h"
#include "editor/SaveSession.h"

#include <nlohmann/json.hpp>

using namespace valgard;

namespace {

nlohmann::json Parse(const std::string& text)
{
    const nlohmann::json doc = ParseSlotJson(text);
    FUZZ_REQUIRE(doc.is_object());
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json doc;
    try {
        doc = ParseSlotJson({reinterpret_cast<const char*>(data), size});
    } catch (const CliError& e) {
        FUZZ_REQUIRE(e.code() == ExitCode::Usage);
        return 0;
    }
    if (!doc.is_object())
        return 0;
    const SlotIndex s(static_cast<int>(size % SlotIndex::count));
    const SaveImage& demo = fuzz::DemoSave();
    fuzz::ChangeMask regions(demo.size());
    for (auto p : PageIndex::all())
        regions.allowRange(s, PageRegion(p).first, PageRegion(p).length);

    // The slot the document names, as the import reads it first.
    try {
        const auto named = ImportDocumentSlot(doc);
        FUZZ_REQUIRE(!named || (*named >= 1 && *named <= 3));
    } catch (const CliError& e) {
        FUZZ_REQUIRE(e.code() == ExitCode::Usage);
    }

    SaveImage image = demo;
    try {
        ImportSlotJson({image, s}, doc);
    } catch (const CliError& e) {
        FUZZ_REQUIRE(e.code() == ExitCode::Usage);
        FUZZ_REQUIRE(!regions.firstStray(demo, image));
        return 0;
    }
    FUZZ_REQUIRE(!regions.firstStray(demo, image));

    const std::string exported = SlotToJson({image, s}).toText();
    SaveImage again = image;
    ImportSlotJson({again, s}, Parse(exported));
    FUZZ_REQUIRE(again == image);

    // The same slot of a save that holds another campaign there.
    const SlotIndex other((s.value() + 1) % SlotIndex::count);
    SaveImage elsewhere = demo;
    for (int r = kRosterRegion.first; r <= kCampaignRegion.last(); ++r)
        elsewhere.setU8(s, r, demo.u8(other, r));
    ImportSlotJson({elsewhere, s}, Parse(exported));
    FUZZ_REQUIRE(SlotToJson({elsewhere, s}).toText() == exported);
    return 0;
}
