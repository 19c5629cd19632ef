// Slots and characters carried between saves as documents (the clipboard's
// and the files' form), the session steps they make, and the command line's
// export --chara / import --chara and whole-slot import into empty slots.
#include "CliFixture.h"
#include "FakeFileStore.h"
#include "ToolRun.h"

#include "cli/TransferDocument.h"
#include "editor/SaveSession.h"
#include "model/Checksum.h"
#include "model/Roster.h"

#include <gtest/gtest.h>

namespace valgard::test {
namespace {

constexpr int kFirstByte = 2, kLastByte = 2728;

// Slot 1 of the odd save into a target whose every byte differs from it.
TEST(Transfer, SlotDocumentCarriesEveryMarkerAndDataByte)
{
    const SaveImage source = OddSave();
    const std::string doc = SlotDocument({source, SlotIndex(0)});
    for (int target : {0, 1}) { // slot 1 in use, slot 2 not
        SCOPED_TRACE(target);
        SaveImage image = BaseSave();
        for (int r = 4; r <= kLastByte; ++r)
            image.setU8(SlotIndex(target), r, static_cast<std::uint8_t>(~source.u8(SlotIndex(0), r)));
        const SaveImage before = image;
        ASSERT_FALSE(PasteSlotDocument(image, SlotIndex(target), doc));
        for (int r = kFirstByte; r <= kLastByte; ++r)
            ASSERT_EQ(image.u8(SlotIndex(target), r), source.u8(SlotIndex(0), r)) << "r = " << r;
        EXPECT_TRUE(SlotInUse({image, SlotIndex(target)}));
        // Nothing outside the slot's marker and data moved.
        for (std::size_t at : Differences(before.bytes(), image.bytes())) {
            const int r = static_cast<int>(at) - 2730 * target;
            ASSERT_TRUE(r >= kFirstByte && r <= kLastByte) << "file offset " << at;
        }
    }
}

TEST(Transfer, CharacterDocumentCarriesEveryFieldButTheTargetsLeaderMark)
{
    const SaveImage source = OddSave();
    // Character 0 of slot 1 leads unit 1; character 1 of slot 3 is no leader.
    const std::string doc = CharacterDocument({source, SlotIndex(0)}, RosterIndex(0));
    SaveImage image = BaseSave();
    const SaveImage before = image;
    ASSERT_FALSE(PasteCharacterDocument(image, SlotIndex(2), RosterIndex(1), doc));
    // The fifteen arrays: start and width per element (the format's table).
    const struct { int first, width; } arrays[] = {{6, 1}, {106, 1}, {206, 1}, {306, 1}, {406, 1},
                                                   {506, 2}, {706, 1}, {806, 1}, {906, 1}, {1006, 1},
                                                   {1106, 1}, {1206, 1}, {1306, 2}, {1506, 1}, {1606, 2}};
    for (const auto& a : arrays)
        for (int b = 0; b < a.width; ++b) {
            const int fromR = a.first + 0 * a.width + b, toR = a.first + 1 * a.width + b;
            const std::uint8_t want = a.first == 206 ? static_cast<std::uint8_t>(
                                                           (source.u8(SlotIndex(0), fromR) & 0x7F)
                                                           | (before.u8(SlotIndex(2), toR) & 0x80))
                                                     : source.u8(SlotIndex(0), fromR);
            EXPECT_EQ(image.u8(SlotIndex(2), toR), want) << "r = " << toR;
        }
    EXPECT_FALSE(ReadChara({image, SlotIndex(2)}, RosterIndex(1)).leader);
    // Only roster bytes of entry 1 changed: units, stock and the other entries stay.
    for (std::size_t at : Differences(before.bytes(), image.bytes())) {
        const int r = static_cast<int>(at) - 2730 * 2;
        bool ofEntry1 = false;
        for (const auto& a : arrays)
            ofEntry1 = ofEntry1 || (r >= a.first + a.width && r < a.first + 2 * a.width);
        EXPECT_TRUE(ofEntry1) << "file offset " << at;
    }
}

TEST(Transfer, BadDocumentsAreRefusedAndChangeNothing)
{
    const SaveImage source = BaseSave();
    std::string slotDoc = SlotDocument({source, SlotIndex(0)});
    std::string shortBytes = slotDoc;
    shortBytes.replace(shortBytes.find("\"slot_bytes\": \"") + 15, 2, "");
    std::string charaDoc = CharacterDocument({source, SlotIndex(0)}, RosterIndex(0));
    std::string newerChara = charaDoc;
    newerChara.replace(newerChara.find("\"format_version\": 1"), 19, "\"format_version\": 2");
    std::string bigLv = charaDoc;
    const auto lv = bigLv.find("\"lv\": ") + 6;
    bigLv.replace(lv, bigLv.find(',', lv) - lv, "300");
    const struct {
        const char* name;
        std::string text;
        bool character;
        const char* detail;
    } cases[] = {
        {"another program's text", "Hello, world", false, "not JSON"},
        {"another program's JSON", "{\"version\": 3}", false, "unknown key \"version\""},
        {"a JSON array", "[1, 2]", true, "expected a JSON object"},
        {"slot bytes of another length", shortBytes, false, "slot_bytes: expected 5454 hex digits"},
        {"a slot as a character", slotDoc, true, "a whole slot"},
        {"a character as a slot", charaDoc, false, "one character, not a whole slot"},
        {"Lv out of range", bigLv, true, "lv: 300 is outside 0..255"},
        {"a character of a newer format", newerChara, true, "format_version 2, made by a newer program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image = BaseSave();
        const auto refusal = c.character ? PasteCharacterDocument(image, SlotIndex(2), RosterIndex(5), c.text)
                                         : PasteSlotDocument(image, SlotIndex(2), c.text);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->detail.find(c.detail), std::string::npos) << refusal->detail;
        EXPECT_EQ(image, BaseSave());
    }
    EXPECT_TRUE(LooksLikeSlotDocument(slotDoc));
    EXPECT_FALSE(LooksLikeSlotDocument(charaDoc));
    EXPECT_TRUE(LooksLikeCharacterDocument(charaDoc));
    EXPECT_FALSE(LooksLikeCharacterDocument(slotDoc));
    EXPECT_FALSE(LooksLikeSlotDocument("Hello"));
    // The parser would stop at a NUL byte and see a whole document before it.
    EXPECT_FALSE(LooksLikeCharacterDocument(charaDoc + std::string(1, '\0') + "junk"));
}

// The window's slot steps, without the window: paste into an unused slot,
// clear, and their undo, with the slots in use following.
TEST(Transfer, SlotPasteAndClearAreStepsTheSlotsInUseFollow)
{
    FakeFileStore store;
    const std::string path = "/saves/game.srm";
    store.files[path] = BaseSave().bytes(); // slots 1 and 3 in use
    SaveSession session(store);
    ASSERT_TRUE(session.open(path).ok());
    const std::string doc = SlotDocument(session.slot());

    using Kind = ChangeSubject::Kind;
    EXPECT_TRUE(session.changeAndDecode(ChangeSubject::of(Kind::SlotPasted), [&] {
        EXPECT_FALSE(PasteSlotDocument(session.workingImage(), SlotIndex(1), doc));
    }));
    EXPECT_TRUE(session.slotEnabled(SlotIndex(1)));
    EXPECT_EQ(session.history().nextUndo()->subject, ChangeSubject::of(Kind::SlotPasted));

    ASSERT_TRUE(session.selectSlot(SlotIndex(1)));
    session.changeAndDecode(ChangeSubject::of(Kind::SlotCleared), [&] { session.slot().setU16(kMarkerOffset, 0); });
    EXPECT_FALSE(session.slotEnabled(SlotIndex(1)));
    EXPECT_EQ(session.slotIndex(), SlotIndex(0)); // the first slot in use takes over

    ASSERT_TRUE(session.undo()); // the clear
    EXPECT_TRUE(session.slotEnabled(SlotIndex(1)));
    EXPECT_EQ(session.slotIndex(), SlotIndex(1));
    ASSERT_TRUE(session.undo()); // the paste
    EXPECT_FALSE(session.slotEnabled(SlotIndex(1)));
    EXPECT_NE(session.slotIndex(), SlotIndex(1));
    EXPECT_EQ(session.workingImage(), BaseSave());
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file as an emulator makes it before the first save: no slot in use.
SaveImage MakeEmpty() { return SaveImage(kImageSize, 0xFF); }

TEST(Transfer, CommandLineCarriesOneCharacterAndWholeSlotsIntoEmptyPlaces)
{
    SaveDir source(OddSave());
    SaveDir target(BaseSave());
    const auto exported = RunTool(source.root(), {"export", source.save(), "--slot", "1", "--chara", "0"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, CharacterDocument({OddSave(), SlotIndex(0)}, RosterIndex(0)));
    Write(target.path("c.json"), exported.out);
    auto run = RunTool(target.root(), {"import", target.save(), "--slot", "3", "--chara", "1", target.path("c.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    SaveImage want = BaseSave();
    ASSERT_FALSE(PasteCharacterDocument(want, SlotIndex(2), RosterIndex(1), exported.out));
    UpdateSlotChecksums(want);
    EXPECT_EQ(ReadBytes(target.save()), want.bytes());

    // A whole slot into slot 2, not in use, and into a file with no save data.
    const auto slot = RunTool(source.root(), {"export", source.save(), "--slot", "1"});
    Write(target.path("s.json"), slot.out);
    SaveDir empty(MakeEmpty());
    for (const SaveDir* dir : {&target, &empty}) {
        run = RunTool(dir->root(), {"import", dir->save(), "--slot", "2", target.path("s.json")});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto bytes = ReadBytes(dir->save());
        for (int r = kFirstByte; r <= kLastByte; ++r)
            ASSERT_EQ(bytes[At(2, r)], OddSave().u8(At(1, r))) << "r = " << r;
        EXPECT_TRUE(SlotsWithWrongChecksum(SaveImage(bytes)).empty());
    }
    // A character or a partial slot still needs a slot in use.
    run = RunTool(empty.root(), {"import", empty.save(), "--slot", "1", "--chara", "1", target.path("c.json")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("slot 1 is not in use"), std::string::npos) << run.err;
    run = RunTool(target.root(), {"import", target.save(), "--slot", "1", "--chara", "100", target.path("c.json")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--chara"), std::string::npos) << run.err;
}

} // namespace
} // namespace valgard::test
