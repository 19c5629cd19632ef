// The file on disk changed behind the editor, and backups taken back: the
// session's reload and restore are steps of the one door, the saved state
// follows what the file holds, and undo gives back every byte.
#include "FakeFileStore.h"
#include "SaveFixture.h"

#include "editor/SaveSession.h"
#include "model/Campaign.h"
#include "model/Roster.h"

#include <gtest/gtest.h>

#include <functional>

using namespace valgard;
using valgard::test::FakeFileStore;
using valgard::test::MakeSave;

namespace {

const std::string kPath = "/saves/game.srm";
using Kind = ChangeSubject::Kind;
using Status = SaveSession::DiskState::Status;

// Slots 1 and 2 in use; what a commit writes is stored as it writes it, so
// that a commit alone changes nothing.
SaveImage Fixture(std::uint32_t funds = 1000)
{
    SaveImage image = MakeSave({0, 1});
    for (auto s : {SlotIndex(0), SlotIndex(1)}) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, funds);
        WriteElapsedDays({image, s}, 300);
        WriteChaosFrame({image, s}, 40);
        for (int i = 0; i < 5; ++i)
            WriteCharaStats({image, s}, RosterIndex(i), {10 + i, 50, 100, 20, 20, 20, 20, 20, 20, 5});
    }
    UpdateSlotChecksums(image);
    return image;
}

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

} // namespace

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

TEST_F(ReloadRestoreTest, ReloadWithNothingUnsavedShowsTheDiskAndIsCleanAndUndoable)
{
    session.selectSlot(SlotIndex(1));
    session.characterForm().setCurrent(RosterIndex(3));
    session.unitForm().setUnit(UnitIndex(7));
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

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), before);
    EXPECT_TRUE(session.modified()) << "the file holds the reloaded bytes now";
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.modified());
}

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

TEST_F(ReloadRestoreTest, ReloadKeepsAnUnchangedFileUnmodifiedAndRefusesWhatIsNoSave)
{
    const std::size_t steps = session.history().count();
    ASSERT_TRUE(session.reload().ok());
    EXPECT_EQ(session.history().count(), steps) << "nothing changed: no step";
    EXPECT_FALSE(session.modified());

    // The slot shown no longer holds save data: the first that does is shown.
    session.selectSlot(SlotIndex(1));
    SaveImage fewer = Fixture();
    fewer.setU16(SlotIndex(1), kMarkerOffset, 0);
    UpdateSlotChecksums(fewer);
    writeBehind(fewer);
    ASSERT_TRUE(session.reload().ok());
    EXPECT_EQ(session.slotIndex(), SlotIndex(0));
    EXPECT_FALSE(session.slotEnabled(SlotIndex(1)));

    // A file that is no save, or none at all: refused, the editor unchanged.
    session.campaignForm().setFunds(5);
    session.commitPending();
    const SaveImage edited = working();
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
