// Any bytes as a save file: the open, the decode of the selected slot, every
// record of every slot whatever its marker says, the unit check, the
// game-text decoder, and a save without edits followed by a reopen.
#include "ChangeMask.h"
#include "FuzzCheck.h"
#include "SlotReadout.h"

#include "model/Checksum.h"
#include "editor/SaveSession.h"
#include "tests/model/FakeFileStore.h"
#include "vocab/GameText.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace valgard;

namespace {

const std::string kPath = "/saves/game.srm";

void CheckOpen(const SaveSession& session, const Outcome& opened, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < kImageSize) {
        FUZZ_REQUIRE(opened.warning == Warning::TooShort);
    } else if (bytes.size() > kMaxFileSize) {
        FUZZ_REQUIRE(opened.warning == Warning::TooLong);
    }
    if (!opened.ok()) {
        FUZZ_REQUIRE(!session.loaded());
        FUZZ_REQUIRE(session.fileName() == kPath);
        return;
    }
    const SaveImage image(bytes);
    FUZZ_REQUIRE(session.loaded());
    FUZZ_REQUIRE(session.pristineImage().bytes() == bytes);
    FUZZ_REQUIRE(session.workingImage() == session.pristineImage());
    bool seenInUse = false;
    for (auto s : SlotIndex::all()) {
        FUZZ_REQUIRE(session.slotEnabled(s) == SlotInUse({image, s}));
        // The first slot in use is the one selected.
        if (SlotInUse({image, s}) && !seenInUse) {
            FUZZ_REQUIRE(session.slotIndex() == s);
            seenInUse = true;
        }
    }
    FUZZ_REQUIRE(seenInUse);
}

// Reading a slot of an image too short for it stops with out_of_range and
// touches nothing beyond the end.
std::size_t ReadWhatever(const SaveImage& image)
{
    std::size_t shown = 0;
    for (auto s : SlotIndex::all()) {
        try {
            shown += fuzz::ReadWholeSlot({image, s});
        } catch (const std::out_of_range&) {
            FUZZ_REQUIRE(image.size() < kImageSize);
        }
    }
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    test::FakeFileStore disk;
    disk.files[kPath] = bytes;
    SaveSession session(disk);

    const Outcome opened = session.open(kPath);
    CheckOpen(session, opened, bytes);
    // What the forms show of the slot: every text the pages would draw.
    std::size_t drawn = session.characterForm().names()[0].size() + session.campaignForm().leaderName().size();
    for (const auto& cell : session.unitForm().cells())
        drawn += cell.text.size();
    volatile std::size_t shown = ReadWhatever(SaveImage(bytes)) + drawn;

    // The raw bytes as game text from every start, as a name field is read.
    const std::span<const std::uint8_t> raw(data, size);
    for (std::size_t start = 0; start < std::min<std::size_t>(size, 64); ++start)
        fuzz::CheckGameTextRoundTrip(DecodeGameText(raw, start, NameFieldChars));
    fuzz::CheckGameTextRoundTrip(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 256)));

    if (!opened.ok())
        return 0;

    // A save without edits writes back the commit's fields and the checksums;
    // every other byte of the file stays as read.
    fuzz::ChangeMask mask(bytes.size());
    mask.allowChecksums();
    fuzz::AllowFormsCommit(mask, session.slotIndex(), session.characterForm().shown());
    const Outcome saved = session.save({});
    FUZZ_REQUIRE(saved.ok());
    const SaveImage written(disk.files[kPath]);
    FUZZ_REQUIRE(written == session.pristineImage());
    FUZZ_REQUIRE(!mask.firstStray(SaveImage(bytes), written));
    for (auto s : SlotIndex::all())
        FUZZ_REQUIRE(StoredSlotChecksum({written, s}) == ComputeSlotChecksum({written, s}));

    SaveSession again(disk);
    FUZZ_REQUIRE(again.open(kPath).ok());
    FUZZ_REQUIRE(again.pristineImage() == written && again.workingImage() == written);
    (void)shown;
    return 0;
}
