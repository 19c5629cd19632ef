/*
 * Tests of SaveSession against an in-memory FakeFileStore. Open decides which slots are enabled
 * and which is selected, and a failed open keeps the file already loaded. Save recomputes each
 * slot's checksum, keeps bytes past the image, makes numbered backups, and refuses to overwrite a
 * file changed or deleted on disk unless told to. Each test builds an image with MakeSave, stores
 * its bytes with put, opens it, edits workingImage, then compares pristineImage and the fake
 * store's files. gtest builds a new fixture per test, so every test starts with an empty disk and
 * an unopened session.
 */
#include "FakeFileStore.h"
#include "SaveFixture.h"

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "editor/SaveSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace valgard;
using valgard::test::FakeFileStore;
using valgard::test::MakeSave;

namespace {

// The path every test opens by default; put writes here unless given another path.
const std::string kPath = "/saves/game.srm";

class SaveSessionTest : public ::testing::Test {
protected:
    // Declared before session on purpose: members are built in declaration order, so the store
    // exists before the session is handed a reference to it.
    FakeFileStore disk;
    SaveSession session{disk};

    // Replaces whatever the path held with the image's full bytes, so a later put to the same path
    // overwrites the earlier file.
    void put(const SaveImage& image, const std::string& path = kPath) { disk.files[path] = image.bytes(); }
};

} // namespace

TEST_F(SaveSessionTest, OpenEnablesSlotsInUseAndSelectsTheFirst)
{
    // inUse lists the slots MakeSave marks in use; selected is the first of them, e.g. {1, 2}
    // gives enabled false, true, true and selection 1.
    struct Case {
        const char* name;
        std::initializer_list<int> inUse;
        std::array<bool, 3> enabled;
        int selected;
    };
    const Case cases[] = {
        {"all three", {0, 1, 2}, {true, true, true}, 0},
        {"only the last", {2}, {false, false, true}, 2},
        {"middle and last", {1, 2}, {false, true, true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same session reopens in each pass, so every case also checks that a second open
        // replaces the earlier state.
        put(MakeSave(c.inUse));
        const Outcome out = session.open(kPath);
        EXPECT_TRUE(out.ok());
        ASSERT_TRUE(session.loaded());
        for (auto s : SlotIndex::all())
            EXPECT_EQ(session.slotEnabled(s), c.enabled[s.value()]);
        EXPECT_EQ(session.slotIndex().value(), c.selected);
        // Right after open the working and pristine images match each other and the disk, so
        // nothing counts as edited.
        EXPECT_EQ(session.workingImage(), session.pristineImage());
        EXPECT_EQ(session.workingImage().bytes(), disk.files[kPath]);
    }
}

TEST_F(SaveSessionTest, BigEndianMarkerIsNotInUse)
{
    SaveImage image = MakeSave({1});
    // Only slot 1 is in use; writing these two bytes at image offsets 2 and 3 must still leave
    // slot 0 disabled, so the selection stays on slot 1.
    image.setU8(2, 0x0A);
    image.setU8(3, 0xA7);
    put(image);
    session.open(kPath);
    EXPECT_FALSE(session.slotEnabled(SlotIndex(0)));
    EXPECT_EQ(session.slotIndex().value(), 1);
}

TEST_F(SaveSessionTest, NoSaveDataReturnsToNoFileStateAndKeepsThePath)
{
    // A good file is loaded first, so the test shows that an empty save clears a loaded state
    // rather than starting from none.
    put(MakeSave({0}), "/saves/good.srm");
    session.open("/saves/good.srm");
    put(MakeSave({}));

    const Outcome out = session.open(kPath);
    EXPECT_EQ(out.warning, Warning::NoSaveData);
    EXPECT_TRUE(out.detail.empty()) << out.detail;
    EXPECT_TRUE(out.clearDialogName);
    EXPECT_FALSE(session.loaded());
    EXPECT_FALSE(session.checkedSlot());
    for (auto s : SlotIndex::all())
        EXPECT_FALSE(session.slotEnabled(s));
    // fileName follows the path just named even though nothing is loaded.
    EXPECT_EQ(session.fileName(), kPath);
    EXPECT_EQ(session.save({}).warning, Warning::NotOpen);
    // The NotOpen save wrote nothing to the store.
    EXPECT_EQ(disk.writes, 0);
}

TEST_F(SaveSessionTest, FailedOpenKeepsTheLoadedFile)
{
    put(MakeSave({0, 1}));
    session.open(kPath);
    session.selectSlot(SlotIndex(1));
    // An unsaved edit in slot 1; before captures it so each failing open can be checked not to
    // discard it.
    session.workingImage().setU8(SlotIndex(1), 500, 0x42); // an unsaved edit
    const SaveImage before = session.workingImage();

    struct Case {
        const char* name;
        std::string path;
        std::vector<std::uint8_t> bytes;
        bool failReads;
        Warning warning;
    };
    const Case cases[] = {
        {"missing", "/saves/gone.srm", {}, false, Warning::FileMissing},
        {"one byte short", "/saves/short.srm", std::vector<std::uint8_t>(kImageSize - 1, 0), false, Warning::TooShort},
        {"empty", "/saves/empty.srm", {}, false, Warning::TooShort},
        {"over 1 MiB", "/saves/big.srm", std::vector<std::uint8_t>(kMaxFileSize + 1, 0), false, Warning::TooLong},
        {"unreadable", "/saves/locked.srm", MakeSave({0}).bytes(), true, Warning::ReadFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case is never added to the store, which is what makes open report
        // FileMissing.
        if (c.path != "/saves/gone.srm")
            disk.files[c.path] = c.bytes;
        disk.failReads = c.failReads;
        const Outcome out = session.open(c.path);
        // Reads are restored at once so later cases and the closing save read normally.
        disk.failReads = false;
        EXPECT_EQ(out.warning, c.warning);
        if (c.failReads) {
            EXPECT_NE(out.detail.find("Permission denied"), std::string::npos);
        }
        EXPECT_TRUE(session.loaded());
        EXPECT_EQ(session.loadedPath(), kPath);
        // loadedPath stays on the file still loaded while fileName takes each new path, so the two
        // differ after a failed open.
        EXPECT_EQ(session.fileName(), c.path); // the last path named is remembered
        EXPECT_EQ(session.slotIndex().value(), 1);
        EXPECT_EQ(session.workingImage(), before);
    }
    // A save still writes the file that is loaded, edits included.
    EXPECT_TRUE(session.save({}).ok());
    // fileOffset maps slot 1, offset 500 to its place in the file, showing the kept edit reached
    // disk at the loaded path.
    EXPECT_EQ(disk.files[kPath][SaveImage::fileOffset(SlotIndex(1), 500)], 0x42);
    EXPECT_FALSE(disk.files.count("/saves/gone.srm"));
}

TEST_F(SaveSessionTest, SaveWritesEverySlotsByteSum)
{
    SaveImage image = MakeSave({1});
    // Slot 2 is not in use and all 0xFF over its checksummed range.
    for (int r = kChecksumFirst; r <= kChecksumLast; ++r)
        image.setU8(SlotIndex(2), r, 0xFF);
    // Slot 0's stored sum is zeroed so the save must recompute it rather than keep what was read.
    image.setU16(SlotIndex(0), kChecksumOffset, 0); // wrong sums must be mended
    // A byte outside every slot, checked below to come through the save untouched.
    image.setU8(8191, 0x77);
    put(image);
    session.open(kPath);
    session.workingImage().setU8(SlotIndex(1), 1000, 0x01);
    ASSERT_TRUE(session.save({}).ok());

    const SaveImage saved(disk.files[kPath]);
    for (auto s : SlotIndex::all())
        EXPECT_EQ(StoredSlotChecksum({saved, s}), ComputeSlotChecksum({saved, s})) << "slot " << s.value();
    EXPECT_EQ(saved.u8(SlotIndex(2), 2729), 0x5B);
    EXPECT_EQ(saved.u8(8190), 0x9A); // slot 2's high byte lies past the slots
    // As these checks expect, the high byte of each slot's sum is stored in the first byte of the
    // next slot, so slot regions and sums overlap.
    EXPECT_EQ(saved.u8(SlotIndex(1), 0), ComputeSlotChecksum({saved, SlotIndex(0)}) >> 8);
    EXPECT_EQ(saved.u8(SlotIndex(2), 0), ComputeSlotChecksum({saved, SlotIndex(1)}) >> 8);
    EXPECT_EQ(saved.u8(8191), 0x77);
    // After a successful save the pristine image is exactly what was written.
    EXPECT_EQ(session.pristineImage(), saved);
}

TEST_F(SaveSessionTest, SaveWithoutEditIsByteIdentical)
{
    // A file as the editor writes it: the values the pages hold are in
    // their fields' ranges (the pattern of MakeSave is not).
    put(MakeSave({0, 2}));
    session.open(kPath);
    // The first save rewrites MakeSave's pattern into the form the editor produces; only then is a
    // second save expected to reproduce it.
    ASSERT_TRUE(session.save({}).ok());
    const auto original = disk.files[kPath];

    // A fresh session on the same store, so nothing from the first session's state carries into
    // the second save.
    SaveSession again(disk);
    again.open(kPath);
    ASSERT_TRUE(again.save({}).ok());
    EXPECT_EQ(disk.files[kPath], original);
}

TEST_F(SaveSessionTest, SaveWithoutCommitWritesTheStoredValuesAsTheyAre)
{
    put(MakeSave({0}));
    session.open(kPath);
    const auto original = disk.files[kPath];
    // With commitPages off, the form values are not written back, so even MakeSave's pattern
    // survives byte for byte.
    ASSERT_TRUE(session.save({.commitPages = false}).ok());
    EXPECT_EQ(disk.files[kPath], original);
}

TEST_F(SaveSessionTest, LongerFileKeepsItsTail)
{
    // The file is 100 bytes longer than the image the editor understands.
    SaveImage image = MakeSave({0}, kImageSize + 100);
    put(image);
    session.open(kPath);
    session.workingImage().setU8(SlotIndex(0), 10, 0x99);
    ASSERT_TRUE(session.save({}).ok());
    const auto& saved = disk.files[kPath];
    // The save keeps the file's length and rewrites only the first kImageSize bytes, leaving the
    // tail as it was.
    ASSERT_EQ(saved.size(), kImageSize + 100);
    EXPECT_TRUE(std::equal(saved.begin() + kImageSize, saved.end(), image.bytes().begin() + kImageSize));
    // Slot 0, offset 10 lands at file byte 10 here.
    EXPECT_EQ(saved[10], 0x99);
}

TEST_F(SaveSessionTest, BackupsAreNumberedAndNeverReplaced)
{
    put(MakeSave({0}));
    // An existing .bak1 forces the next backup to take the following free number.
    disk.files[kPath + ".bak1"] = {1, 2, 3};
    session.open(kPath);
    const auto original = disk.files[kPath];

    session.workingImage().setU8(100, 0xAB);
    const Outcome first = session.save({.backup = true});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.backupPath, kPath + ".bak2");
    // The backup copies the disk bytes before the write, not the edit being saved.
    EXPECT_EQ(disk.files[kPath + ".bak2"], original); // the file as it was on disk
    EXPECT_EQ((disk.files[kPath + ".bak1"]), (std::vector<std::uint8_t>{1, 2, 3}));

    ASSERT_TRUE(session.save({.backup = true}).ok());
    // The second backup holds the first save's result, edit at byte 100 included.
    EXPECT_EQ(disk.files[kPath + ".bak3"][100], 0xAB);
}

TEST_F(SaveSessionTest, FailedBackupOrWriteLeavesDiskAndPristineAlone)
{
    for (bool failBackup : {true, false}) {
        SCOPED_TRACE(failBackup ? "backup fails" : "write fails");
        put(MakeSave({0}));
        session.open(kPath);
        const auto original = disk.files[kPath];
        session.workingImage().setU8(200, 0xCD);
        // One failure per pass; a backup is requested only in the pass where backups fail.
        disk.failBackups = failBackup;
        disk.failWrites = !failBackup;

        const Outcome out = session.save({.backup = failBackup});
        EXPECT_EQ(out.warning, failBackup ? Warning::BackupFailed : Warning::WriteFailed);
        EXPECT_NE(out.detail.find(failBackup ? "Read-only" : "No space"), std::string::npos);
        EXPECT_EQ(disk.files[kPath], original);
        // A failed save leaves pristine as it was, so the disk comparison in the next save still
        // holds.
        EXPECT_EQ(session.pristineImage().bytes(), original);
        EXPECT_EQ(session.workingImage().u8(200), 0xCD); // the edit is still there to retry
        // Both flags are cleared so the next pass opens and saves normally.
        disk.failBackups = disk.failWrites = false;
    }
}

TEST_F(SaveSessionTest, FileChangedBehindOurBackIsNotOverwrittenUnasked)
{
    put(MakeSave({0}));
    session.open(kPath);
    auto theirs = disk.files[kPath];
    // Changing the file behind the session makes the disk no longer match pristine.
    theirs[300] ^= 0xFF; // an emulator wrote its save RAM
    disk.files[kPath] = theirs;

    EXPECT_EQ(session.save({}).warning, Warning::ChangedOnDisk);
    // The refused save left the other writer's bytes in place.
    EXPECT_EQ(disk.files[kPath], theirs);

    ASSERT_TRUE(session.save({.overwriteChanged = true}).ok());
    EXPECT_EQ(disk.files[kPath], session.pristineImage().bytes());
    // The forced write replaced the outside change with the session's own byte.
    EXPECT_NE(disk.files[kPath][300], theirs[300]);
}

TEST_F(SaveSessionTest, VanishedFileIsWrittenAgainOnlyWhenConfirmed)
{
    put(MakeSave({0}));
    session.open(kPath);
    disk.files.erase(kPath);

    // A deleted file is neither recreated nor backed up without confirmation.
    EXPECT_EQ(session.save({.backup = true}).warning, Warning::DeletedOnDisk);
    EXPECT_FALSE(disk.exists(kPath));
    // Nothing is left to back up, so the confirmed save writes the file anew.
    ASSERT_TRUE(session.save({.backup = true, .overwriteChanged = true}).ok());
    EXPECT_EQ(disk.files[kPath], session.pristineImage().bytes());
    // No backup is made when there was no file to copy.
    EXPECT_FALSE(disk.exists(kPath + ".bak1"));
}

TEST_F(SaveSessionTest, RevertRestoresOnlyTheActivePageOfTheSelectedSlot)
{
    put(MakeSave({0, 1}));
    session.open(kPath);
    session.selectSlot(SlotIndex(1));
    SaveImage& w = session.workingImage();
    const SaveImage pristine = session.pristineImage();
    for (int r : {6, 1805, 1806, 2155, 2156, 2728})
        w.setU8(SlotIndex(1), r, static_cast<std::uint8_t>(w.u8(SlotIndex(1), r) + 1));
    w.setU8(SlotIndex(0), 1806, 0x11); // another slot's edit stays

    // Of the edited offsets, the test expects only 1806 and 2155 to lie on page 1, so only they go
    // back.
    session.revertPage(PageIndex(1));
    for (int r : {6, 1805, 2156, 2728})
        EXPECT_NE(w.u8(SlotIndex(1), r), pristine.u8(SlotIndex(1), r)) << r;
    for (int r : {1806, 2155})
        EXPECT_EQ(w.u8(SlotIndex(1), r), pristine.u8(SlotIndex(1), r)) << r;
    EXPECT_EQ(w.u8(SlotIndex(0), 1806), 0x11);
}

TEST_F(SaveSessionTest, RevertAfterSaveReturnsToTheSavedState)
{
    put(MakeSave({0}));
    session.open(kPath);
    session.workingImage().setU8(SlotIndex(0), 2200, 0x01);
    ASSERT_TRUE(session.save({}).ok());
    session.workingImage().setU8(SlotIndex(0), 2200, 0x02);
    // Revert goes to pristine, which the save moved to 0x01, not to the value first opened.
    session.revertPage(PageIndex(2));
    EXPECT_EQ(session.workingImage().u8(SlotIndex(0), 2200), 0x01);
}

TEST_F(SaveSessionTest, CommitWritesWhatTheFormsHoldIntoTheSlotLeftAndDecodeFillsThemFromTheNewOne)
{
    SaveImage image = MakeSave({0, 2});
    // Slot 2 gets known funds and days, then sums are recomputed so its stored checksum matches
    // its bytes.
    WriteFunds({image, SlotIndex(2)}, 4321);
    WriteElapsedDays({image, SlotIndex(2)}, 77);
    UpdateSlotChecksums(image);
    put(image);
    int decodes = 0;
    // Counts only notices that carry a decode, to show when the forms are refilled from the image.
    session.addObserver([&](const SessionChange& change) { decodes += change.decoded; });
    session.open(kPath);
    EXPECT_EQ(decodes, 1);

    // What the user typed on the pages, held by the forms until a commit.
    session.characterForm().setStat(0, 42); // Lv
    session.campaignForm().setFunds(1234);
    session.campaignForm().setDays(9);
    session.campaignForm().setChaosFrame(7);
    session.campaignForm().setFemale(true);
    // Selecting a slot not in use returns false, does no decode, and leaves the typed values in
    // the forms.
    EXPECT_FALSE(session.selectSlot(SlotIndex(1))); // not in use
    EXPECT_EQ(decodes, 1);
    ASSERT_TRUE(session.selectSlot(SlotIndex(2)));
    // Selecting slot 2 commits the forms into slot 0 first, then decodes slot 2: one more decode.
    EXPECT_EQ(decodes, 2);

    const SaveImage& w = session.workingImage();
    const SlotIndex left(0);
    EXPECT_EQ(ReadChara({w, left}, RosterIndex(0)).lv, 42);
    EXPECT_EQ(ReadFunds({w, left}), 1234u);
    EXPECT_EQ(ReadElapsedDays({w, left}), 9);
    EXPECT_EQ(ReadChaosFrame({w, left}), 7);
    // setFemale(true) is read back from the slot as 1.
    EXPECT_EQ(ReadOpinionLeaderSex({w, left}), 1);
    // The forms now hold slot 3's values; a save commits them there and
    // does not decode again.
    EXPECT_EQ(session.campaignForm().funds(), 4321);
    EXPECT_EQ(session.campaignForm().days(), 77);
    session.campaignForm().setDays(78);
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_EQ(decodes, 2);
    // The save committed the form's 78 into slot 2's days at offset 2659 without another decode.
    EXPECT_EQ(SaveImage(disk.files[kPath]).u16(SlotIndex(2), 2659), 78);
}

TEST_F(SaveSessionTest, SaveAsWritesTheEditedImageElsewhereAndEditsContinueThere)
{
    const std::string other = "/saves/copy.srm";
    put(MakeSave({0}, kImageSize + 10));
    session.open(kPath);
    const auto original = disk.files[kPath];
    // An existing target file, which the backup must preserve as other.bak1.
    disk.files[other] = {9, 9, 9};
    session.workingImage().setU8(SlotIndex(0), 500, 0x5A);

    const Outcome out = session.saveAs(other, {.backup = true});
    ASSERT_TRUE(out.ok()) << out.detail;
    EXPECT_EQ(out.backupPath, other + ".bak1");
    EXPECT_EQ((disk.files[other + ".bak1"]), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(disk.files[kPath], original) << "the file opened is left alone";
    const SaveImage written(disk.files[other]);
    // The 10 extra bytes of the opened file are carried into the copy.
    ASSERT_EQ(written.size(), kImageSize + 10);
    EXPECT_EQ(written.u8(SlotIndex(0), 500), 0x5A);
    EXPECT_EQ(StoredSlotChecksum({written, SlotIndex(0)}), ComputeSlotChecksum({written, SlotIndex(0)}));
    // After saveAs, the session's loaded path, name and pristine image all move to the copy.
    EXPECT_EQ(session.loadedPath(), other);
    EXPECT_EQ(session.fileName(), other);
    EXPECT_EQ(session.pristineImage(), written);

    // The next save goes to the new file.
    session.workingImage().setU8(SlotIndex(0), 501, 0x6B);
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_EQ(disk.files[other][501], 0x6B);
    EXPECT_EQ(disk.files[kPath], original);
}

TEST_F(SaveSessionTest, FailedSaveAsKeepsEditingTheFileOpened)
{
    put(MakeSave({0}));
    session.open(kPath);
    const auto pristine = session.pristineImage();
    // Every write fails, so saveAs must leave the session on the file it opened and create no
    // copy.
    disk.failWrites = true;
    const Outcome out = session.saveAs("/saves/copy.srm", {});
    EXPECT_EQ(out.warning, Warning::WriteFailed);
    EXPECT_EQ(session.loadedPath(), kPath);
    EXPECT_EQ(session.pristineImage(), pristine);
    EXPECT_EQ(disk.files.count("/saves/copy.srm"), 0u);
}
