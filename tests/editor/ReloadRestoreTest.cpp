// The file on disk changed behind the editor, backups taken back, and values
// taken from another save: the session's reload, restore and take are steps
// of the one door, the saved state follows what the file holds, and undo
// gives back every byte.
#include "FakeFileStore.h"
#include "SaveFixture.h"

#include "editor/SaveSession.h"
#include "model/Campaign.h"
#include "model/Roster.h"
#include "vocab/GameText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace valgard;
using valgard::test::FakeFileStore;
using valgard::test::MakeSave;

namespace {

// The save's path in the fake store; backups sit beside it as path plus ".bak1", ".bak2".
const std::string kPath = "/saves/game.srm";
using Kind = ChangeSubject::Kind;
using Status = SaveSession::DiskState::Status;

// Slots 1 and 2 in use; what a commit writes is stored as it writes it, so
// that a commit alone changes nothing.
SaveImage Fixture(std::uint32_t funds = 1000)
{
    // Slot indices 0 and 1, shown to the user as slots 1 and 2. In the stats the first value is Lv
    // (stat 0), 10 to 14 for characters 0 to 4.
    SaveImage image = MakeSave({0, 1});
    for (auto s : {SlotIndex(0), SlotIndex(1)}) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, funds);
        WriteElapsedDays({image, s}, 300);
        WriteChaosFrame({image, s}, 40);
        for (int i = 0; i < 5; ++i)
            WriteCharaStats({image, s}, RosterIndex(i), {10 + i, 50, 100, 20, 20, 20, 20, 20, 20, 5});
    }
    // Checksums are recomputed after all the writes, so the file the session opens is consistent
    // and a save without edits leaves it as it was.
    UpdateSlotChecksums(image);
    return image;
}

// The session works over the fake disk, and SetUp opens the fixture, so every test starts clean
// with the file on disk matching the session.
class ReloadRestoreTest : public ::testing::Test {
protected:
    FakeFileStore disk;
    SaveSession session{disk};

    void SetUp() override
    {
        disk.files[kPath] = Fixture().bytes();
        ASSERT_TRUE(session.open(kPath).ok());
    }
    const SaveImage& working() const { return session.workingImage(); }
    // Another program writes the file.
    void writeBehind(const SaveImage& image) { disk.files[kPath] = image.bytes(); }
};

// The keys of the changed fields, without checksum fields, which move whenever any other byte in
// the slot changes.
std::vector<std::string> Keys(const SlotDifference& d)
{
    std::vector<std::string> keys;
    for (const auto& c : d.fields)
        if (c.field.kind != FieldKind::Checksum)
            keys.push_back(c.field.key());
    return keys;
}

// The changes whose keys are in `keys`, placed in the compared slot; an empty set gives no fields
// at all.
std::vector<PlacedField> Chosen(const SlotDifference& d, const std::set<std::string>& keys)
{
    std::vector<PlacedField> out;
    for (const auto& c : d.fields)
        if (keys.count(c.field.key()))
            out.push_back({d.slot, c.field});
    return out;
}

} // namespace

// readDisk compares contents. After the session's own save the file matches (Same); another
// program's bytes give Changed, with the new image; a file cut to 100 bytes is NotSave; a removed
// file is Missing.
TEST_F(ReloadRestoreTest, DiskStateComparesContents)
{
    EXPECT_EQ(session.readDisk().status, Status::Same);
    // The editor's own save leaves the file equal to what it holds.
    session.change(std::nullopt, [&] { session.characterForm().setClass(9); });
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_EQ(session.readDisk().status, Status::Same);

    const SaveImage other = Fixture(4321);
    writeBehind(other);
    const auto changed = session.readDisk();
    EXPECT_EQ(changed.status, Status::Changed);
    EXPECT_EQ(changed.image, other);

    disk.files[kPath].resize(100); // caught half-written
    EXPECT_EQ(session.readDisk().status, Status::NotSave);
    disk.files.erase(kPath);
    EXPECT_EQ(session.readDisk().status, Status::Missing);
}

// Reload keeps the chosen slot, character and unit, re-decodes the forms from the new bytes, and
// leaves the session clean with a Reloaded step on the undo stack.
TEST_F(ReloadRestoreTest, ReloadWithNothingUnsavedShowsTheDiskAndIsCleanAndUndoable)
{
    session.selectSlot(SlotIndex(1));
    session.characterForm().setCurrent(RosterIndex(3));
    session.unitForm().setUnit(UnitIndex(7));
    // Decoded so the chosen character and unit are shown before the image is captured.
    session.decodeSlot();
    const SaveImage before = working();

    SaveImage other = Fixture(777777);
    WriteCharaStats({other, SlotIndex(1)}, RosterIndex(3), {55, 50, 100, 20, 20, 20, 20, 20, 20, 5});
    UpdateSlotChecksums(other);
    writeBehind(other);

    SaveComparison changes;
    ASSERT_TRUE(session.reload(&changes).ok());
    // Funds in two slots and one Lv; the checksums are not counted.
    EXPECT_EQ(changes.changedFields(), 3);
    EXPECT_EQ(working(), other);
    EXPECT_EQ(session.pristineImage(), other);
    EXPECT_EQ(session.slotIndex(), SlotIndex(1));
    EXPECT_EQ(session.characterForm().current(), RosterIndex(3));
    EXPECT_EQ(session.unitForm().unit(), UnitIndex(7));
    EXPECT_EQ(session.characterForm().stat(0), 55) << "the forms show the new values";
    EXPECT_EQ(session.campaignForm().funds(), 777777);
    EXPECT_FALSE(session.modified());
    ASSERT_NE(session.history().nextUndo(), nullptr);
    EXPECT_EQ(session.history().nextUndo()->subject, ChangeSubject::of(Kind::Reloaded));

    // Undo brings back the old bytes, which now differ from the file, so the session is modified;
    // redo matches the file again.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), before);
    EXPECT_TRUE(session.modified()) << "the file holds the reloaded bytes now";
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.modified());
}

// The typed Lv 99 is only pending. Reload first commits it as a step of its own, then replaces it,
// so undoing the reload brings back both the 99 and the old funds of 1000.
TEST_F(ReloadRestoreTest, ReloadDiscardsTypedValuesAsStepsThatUndoBringsBack)
{
    session.characterForm().setStat(0, 99);
    session.pendingChanged();
    ASSERT_TRUE(session.modified());
    writeBehind(Fixture(2000));

    ASSERT_TRUE(session.reload().ok());
    EXPECT_EQ(session.characterForm().stat(0), 10);
    EXPECT_FALSE(session.modified());

    ASSERT_TRUE(session.undo()) << "the reload";
    EXPECT_EQ(session.characterForm().stat(0), 99) << "the typed value, committed before the reload";
    EXPECT_EQ(session.campaignForm().funds(), 1000);
}

// Reloading an identical file adds no history step.
TEST_F(ReloadRestoreTest, ReloadKeepsAnUnchangedFileUnmodifiedAndRefusesWhatIsNoSave)
{
    const std::size_t steps = session.history().count();
    ASSERT_TRUE(session.reload().ok());
    EXPECT_EQ(session.history().count(), steps) << "nothing changed: no step";
    EXPECT_FALSE(session.modified());

    // The slot shown no longer holds save data: the first that does is shown.
    session.selectSlot(SlotIndex(1));
    SaveImage fewer = Fixture();
    // Clearing the marker takes slot 2 out of use, so the reload falls back to the first slot
    // still in use.
    fewer.setU16(SlotIndex(1), kMarkerOffset, 0);
    UpdateSlotChecksums(fewer);
    writeBehind(fewer);
    ASSERT_TRUE(session.reload().ok());
    EXPECT_EQ(session.slotIndex(), SlotIndex(0));
    EXPECT_FALSE(session.slotEnabled(SlotIndex(1)));

    // A file that is no save, or none at all: refused, the editor unchanged.
    session.campaignForm().setFunds(5);
    // Committed so the edit is in the working image that every refused reload must leave
    // untouched.
    session.commitPending();
    const SaveImage edited = working();
    // Three refusals: a file cut to 4000 bytes, a save with no slot in use, and no file at all.
    // Each leaves the working image and its unsaved state as they were.
    for (auto damage : {0, 1, 2}) {
        SCOPED_TRACE(damage);
        if (damage == 0)
            disk.files[kPath].resize(4000);
        else if (damage == 1)
            writeBehind(MakeSave({}));
        else
            disk.files.erase(kPath);
        EXPECT_FALSE(session.reload().ok());
        EXPECT_EQ(working(), edited);
        EXPECT_TRUE(session.modified());
    }
}

// Restore replaces the working image with the backup as one unsaved step and writes nothing to
// disk. Undo gives back the exact bytes from before; redo and a save then make the file equal the
// backup byte for byte.
TEST_F(ReloadRestoreTest, RestoreIsOneUnsavedStepAndUndoGivesTheExactBytes)
{
    SaveImage backup = Fixture(31337);
    backup.setU16(SlotIndex(2), kMarkerOffset, kSlotInUseMarker); // a slot the file does not use
    UpdateSlotChecksums(backup);
    disk.files[kPath + ".bak1"] = backup.bytes();
    session.characterForm().setStat(1, 77);
    session.pendingChanged();
    session.commitPending();
    const SaveImage before = working();
    const auto onDisk = disk.files[kPath];

    ASSERT_TRUE(session.restore(kPath + ".bak1").ok());
    EXPECT_EQ(working(), backup);
    EXPECT_EQ(session.campaignForm().funds(), 31337);
    EXPECT_TRUE(session.slotEnabled(SlotIndex(2)));
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(disk.files[kPath], onDisk) << "only a save writes it";
    EXPECT_EQ(session.history().nextUndo()->subject, ChangeSubject::of(Kind::BackupRestored));

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), before);
    ASSERT_TRUE(session.redo());
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_EQ(disk.files[kPath], backup.bytes());

    // A backup that is no save is not taken.
    disk.files[kPath + ".bak2"] = std::vector<std::uint8_t>(300, 1);
    const SaveImage saved = working();
    EXPECT_EQ(session.restore(kPath + ".bak2").warning, Warning::TooShort);
    EXPECT_EQ(working(), saved);
}

// A checksum counts as a changed field only when nothing else differs. Funds and days with the
// checksum mended count 2, while one checksum byte alone counts 1. A byte outside the slots, or
// ten extra bytes at the end of the file, also count as one change each.
TEST(SaveComparisonTest, CountsFieldsNotChecksumsUnlessNothingElseDiffers)
{
    const SaveImage base = Fixture();
    struct Case {
        const char* name;
        std::function<void(SaveImage&)> change;
        int fields;
    };
    const Case cases[] = {
        {"equal", [](SaveImage&) {}, 0},
        {"funds and days, checksum mended",
         [](SaveImage& i) {
             WriteFunds({i, SlotIndex(0)}, 1);
             WriteElapsedDays({i, SlotIndex(0)}, 2);
             UpdateSlotChecksums(i);
         },
         2},
        {"a checksum only", [](SaveImage& i) { i.setU8(SlotIndex(0), 2729, 0); }, 1},
        {"a byte past the slots", [](SaveImage& i) { i.setU8(8191, 0x42); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage other = base;
        c.change(other);
        EXPECT_EQ(CompareSaveFiles(base, other).changedFields(), c.fields);
    }
    // A file that grew differs in its new bytes.
    std::vector<std::uint8_t> bytes = base.bytes();
    bytes.resize(kImageSize + 10, 0);
    EXPECT_EQ(CompareSaveFiles(base, SaveImage(bytes)).changedFields(), 1);
}

// The pending days are committed as one step, then the chosen values are taken as a second, so the
// history grows by two.
TEST_F(ReloadRestoreTest, TakeValuesTakesExactlyTheChosenFieldsAsOneStepThatUndoTakesBack)
{
    const SlotIndex first(0);
    SaveImage other = Fixture(7000);
    WriteElapsedDays({other, first}, 999);
    WriteCharaStats({other, first}, RosterIndex(2), {32, 50, 100, 20, 20, 20, 20, 20, 20, 5});
    // Bytes no field covers are taken as they are, too.
    other.setU8(first, 2160, 0xAB);
    UpdateSlotChecksums(other);

    // A typed value is committed as its own step before the values come.
    session.campaignForm().setDays(123);
    session.pendingChanged();
    // The byte at 2160 belongs to no named field, so it shows up as the single unnamed difference
    // and is taken along with the two fields.
    const SlotDifference before = CompareSlot(session.preview(), other, first);
    ASSERT_EQ(before.unnamed.size(), 1u);
    std::vector<PlacedField> taken = Chosen(before, {"funds", "chara.2.lv"});
    ASSERT_EQ(taken.size(), 2u);
    taken.push_back({first, before.unnamed[0].field});

    const auto steps = session.history().count();
    ASSERT_TRUE(session.takeValues(other, taken));
    EXPECT_EQ(session.history().count(), steps + 2);
    EXPECT_EQ(session.history().nextUndo()->subject, ChangeSubject::of(Kind::ValuesTaken));

    // The chosen fields hold the other save's bytes; nothing else moved.
    const SlotDifference after = CompareSlot(session.preview(), other, first);
    // After the take, only the fields that were not chosen still differ, the days among them,
    // since the other save's 999 was never taken.
    std::vector<std::string> left = Keys(before);
    std::erase_if(left, [](const std::string& k) { return k == "funds" || k == "chara.2.lv"; });
    EXPECT_EQ(Keys(after), left);
    EXPECT_TRUE(after.unnamed.empty());
    for (const auto& p : taken)
        for (int r = p.field.first; r <= p.field.last(); ++r)
            EXPECT_EQ(working().u8(first, r), other.u8(first, r)) << "r " << r;
    EXPECT_EQ(session.campaignForm().funds(), 7000) << "the forms show the taken values";
    EXPECT_EQ(ReadElapsedDays({working(), first}), 123) << "the typed value stays";

    // Undo takes the values back whole, then the typed value.
    SaveImage typed = Fixture();
    WriteElapsedDays({typed, first}, 123);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), typed);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), Fixture());
}

// Taking only the marker field puts slot 3 into use, and undo takes it back out. With nothing
// chosen, takeValues returns false and adds no step.
TEST_F(ReloadRestoreTest, TakingAMarkerMakesTheSlotOneInUse)
{
    SaveImage other = Fixture();
    other.setU16(SlotIndex(2), kMarkerOffset, kSlotInUseMarker);
    UpdateSlotChecksums(other);

    const SlotDifference d = CompareSlot(session.preview(), other, SlotIndex(2));
    ASSERT_TRUE(session.takeValues(other, Chosen(d, {"marker"})));
    EXPECT_TRUE(session.slotEnabled(SlotIndex(2)));
    ASSERT_TRUE(session.undo());
    EXPECT_FALSE(session.slotEnabled(SlotIndex(2)));
    EXPECT_FALSE(session.takeValues(other, {})) << "nothing chosen is no step";
}

TEST(ChangeSideText, ShowsEachSideAsTheCompareWindowDoes)
{
    const SlotIndex first(0);
    const SaveImage base = Fixture();
    SaveImage other = base;
    WriteFunds({other, first}, 70000);
    WriteClearedStages({other, first}, {StageId(2), StageId(4), StageId(5), StageId(6), StageId(9), StageId(10)});
    LeaderNameBytes name{};
    const auto encoded = EncodeGameText("Ａあ");
    ASSERT_TRUE(encoded);
    std::copy(encoded->begin(), encoded->end(), name.begin());
    SetOpinionLeaderName({other, first}, name);
    // Each of the 40 scenario bytes is flipped, so all of them differ and the side text must be
    // cut short.
    for (int r = 2360; r < 2360 + 40; ++r) // the scenario block, longer than a side shows
        other.setU8(first, r, static_cast<std::uint8_t>(base.u8(first, r) ^ 0xFF));

    const SlotDifference d = CompareSlot(base, other, first);
    // Finds the first change of a kind and returns its base side (false) and other side (true). If
    // there is none, it records a failure and returns two empty strings.
    const auto sides = [&](FieldKind kind) {
        const auto c = std::find_if(d.fields.begin(), d.fields.end(),
                                    [&](const FieldChange& f) { return f.field.kind == kind; });
        EXPECT_NE(c, d.fields.end());
        return c == d.fields.end() ? std::pair<std::string, std::string>()
                                   : std::pair(ChangeSideText(*c, false), ChangeSideText(*c, true));
    };
    EXPECT_EQ(sides(FieldKind::Funds), (std::pair<std::string, std::string>("1000", "70000")));
    // Stages 2, 4, 5, 6, 9 and 10 are shown as single numbers and runs: "2 4-6 9-10".
    EXPECT_EQ(sides(FieldKind::ClearedStages).second, "2 4-6 9-10");
    const auto leader = sides(FieldKind::LeaderName).second;
    EXPECT_EQ(leader.rfind("\"Ａあ\" (4191", 0), 0u) << leader;
    const auto scenario = sides(FieldKind::Scenario).second;
    // The shown side is two characters per byte for kSideBytesShown bytes, then an ellipsis, which
    // takes three bytes in UTF-8.
    EXPECT_EQ(scenario.size(), 2 * kSideBytesShown + std::string("\u2026").size()) << scenario;
    EXPECT_EQ(scenario.substr(scenario.size() - 3), "\u2026");
}
