/*
 * Tests EditHistory, which stores each recorded change as the bytes that differ between the before
 * and after images, and EditRecorder, which keeps its own copy of the last known image and records
 * only what the user changed since then. The tests walk undo and redo through known image states.
 * They check the step list, the position, and the saved "clean" marker as steps are added, undone,
 * truncated, or dropped at the step limit or byte budget. Undo and redo change the caller's image
 * in place and return the step, or nullptr when there is none.
 */
#include "model/EditHistory.h"
#include "model/EditRecorder.h"

#include "SaveFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace valgard;

namespace {

// Builds a place with the given slot and page and, if given, a character; the other two members
// stay empty.
EditPlace At(int slot, int page, std::optional<int> character = std::nullopt)
{
    EditPlace place{SlotIndex(slot), PageIndex(page), std::nullopt, std::nullopt};
    if (character)
        place.character = RosterIndex(*character);
    return place;
}

// Applies a user change to `image` and records it.
void Change(EditHistory& history, SaveImage& image, const ChangeSubject& subject, const EditPlace& place,
            const std::vector<std::pair<std::size_t, std::uint8_t>>& writes)
{
    // The before copy lets record diff the images; the offsets in writes are file offsets, not
    // record offsets.
    const SaveImage before = image;
    for (auto [offset, value] : writes)
        image.setU8(offset, value);
    // Each change here writes at least one new value, so record must report a step.
    ASSERT_TRUE(history.record(subject, place, before, image));
}

} // namespace

TEST(EditHistory, UndoAndRedoWalkThroughEveryStateOfTheImage)
{
    SaveImage image = test::MakeSave({0, 1});
    EditHistory history;
    // states[k] is the image after k steps; undo and redo must reproduce each one exactly.
    std::vector<SaveImage> states{image};
    // One byte; two runs far apart (kind and name code of a record); a whole
    // page region; the last byte of the image.
    Change(history, image, ChangeSubject::ofChara("lv"), At(0, 0, 3), {{100, 1}});
    states.push_back(image);
    // Three bytes far apart in one step, so one undo must restore both runs together.
    Change(history, image, ChangeSubject::ofChara("name"), At(0, 0, 3), {{6 + 3 * 18, 7}, {1606 + 6, 0x55}, {1606 + 7, 0x55}});
    states.push_back(image);
    {
        const SaveImage before = image;
        // Writes every byte of the unit region in slot 1, a step far larger than the others.
        for (int r = kUnitRegion.first; r <= kUnitRegion.last(); ++r)
            image.setU8(SlotIndex(1), r, static_cast<std::uint8_t>(r));
        ASSERT_TRUE(history.record(ChangeSubject::of(ChangeSubject::Kind::RevertAll), At(1, 1), before, image));
    }
    states.push_back(image);
    // The last byte of the image, to check that a step can reach the very end.
    Change(history, image, ChangeSubject::of(ChangeSubject::Kind::Data), At(2, 2), {{kImageSize - 1, 0xEE}});
    states.push_back(image);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(history.undo(image));
        EXPECT_EQ(image, states[i - 1]);
    }
    EXPECT_FALSE(history.canUndo());
    // Once nothing can be undone, undo returns nullptr and leaves the image alone.
    EXPECT_EQ(history.undo(image), nullptr);
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(history.redo(image));
        EXPECT_EQ(image, states[i]);
    }
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(image), nullptr);
}

TEST(EditHistory, StepsNameTheChangeAndWhereItWasMade)
{
    const ChangeSubject kClass = ChangeSubject::ofChara("class");
    const ChangeSubject kTarot = ChangeSubject::ofField(FieldKind::Tarot);
    SaveImage image = test::MakeSave({0});
    EditHistory history;
    Change(history, image, kClass, At(0, 0, 5), {{200, 9}});
    Change(history, image, kTarot, At(2, 2), {{5000, 9}});

    // nextUndo is the newest step; nextRedo stays null until something is undone.
    ASSERT_NE(history.nextUndo(), nullptr);
    EXPECT_EQ(history.nextUndo()->subject, kTarot);
    EXPECT_EQ(history.nextRedo(), nullptr);
    // undo returns the step it reverted, with the place it was recorded at.
    const EditStep* undone = history.undo(image);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->place, At(2, 2));
    EXPECT_EQ(history.nextUndo()->subject, kClass);
    EXPECT_EQ(history.nextUndo()->place, At(0, 0, 5));
    EXPECT_EQ(history.nextRedo()->subject, kTarot);
}

TEST(EditHistory, StepsAreListedOldestFirstWithTheSavedPosition)
{
    const ChangeSubject subjects[] = {ChangeSubject::ofChara("lv"), ChangeSubject::ofField(FieldKind::Funds),
                                      ChangeSubject::ofChara("class")};
    SaveImage image = test::MakeSave({0});
    // The history holds at most three steps.
    EditHistory history(3);
    // With no steps, the opened file is the clean state at position 0.
    EXPECT_EQ(history.cleanPosition(), 0u);
    for (std::size_t i = 0; i < 3; ++i)
        Change(history, image, subjects[i], At(0, 0), {{100 + i, 9}});
    history.setClean();
    history.undo(image);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(history.step(i).subject, subjects[i]) << i;
    // The position counts the steps currently applied: three recorded minus one undone.
    EXPECT_EQ(history.position(), 2u);
    EXPECT_EQ(history.cleanPosition(), 3u) << "the saved state stays ahead while it can be redone";
    // step takes indices below count() only.
    EXPECT_THROW(history.step(3), std::out_of_range);

    // A new change drops the redoable step, and the saved state with it.
    Change(history, image, subjects[0], At(0, 0), {{200, 1}});
    // The truncation removed position 3, where the save was, so no position is clean any more.
    EXPECT_EQ(history.cleanPosition(), std::nullopt);

    // The oldest step goes at the limit: the list moves up by one.
    history.setClean();
    // This fourth step exceeds the limit of three, so step 0 goes, every index shifts down by one,
    // and the clean position moves from 3 to 2.
    Change(history, image, subjects[2], At(0, 0), {{201, 1}});
    ASSERT_EQ(history.count(), 3u);
    EXPECT_EQ(history.step(0).subject, subjects[1]);
    EXPECT_EQ(history.cleanPosition(), 2u);
}

TEST(EditHistory, UndoRestoresOnlyTheBytesOfItsStep)
{
    // A save rewrites the checksums between steps; undoing an edit must not
    // put old checksum bytes back, nor touch anything else the step did not.
    SaveImage image = test::MakeSave({0});
    EditHistory history;
    Change(history, image, ChangeSubject::ofChara("str"), At(0, 0), {{300, 0x42}});
    // The checksum byte is written outside the history, standing in for what a save does.
    image.setU8(SlotIndex(0), kChecksumOffset, 0x99);
    SaveImage expected = image;
    // Undo must put back only byte 300, leaving the checksum written after the step.
    expected.setU8(300, test::MakeSave({0}).u8(300));

    history.undo(image);
    EXPECT_EQ(image, expected);
}

TEST(EditHistory, EqualImagesRecordNothing)
{
    const SaveImage image = test::MakeSave({0});
    EditHistory history;
    // Identical images produce no step, and the clean state stays where it was.
    EXPECT_FALSE(history.record(ChangeSubject{}, At(0, 0), image, image));
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.isClean());
}

TEST(EditHistory, CleanFollowsTheSavedState)
{
    SaveImage image = test::MakeSave({0});
    EditHistory history;
    EXPECT_TRUE(history.isClean());
    Change(history, image, ChangeSubject{}, At(0, 0), {{10, 1}});
    EXPECT_FALSE(history.isClean());
    history.undo(image);
    // Position 0 is clean because nothing has been saved since the file was read.
    EXPECT_TRUE(history.isClean()) << "undoing back to the file as read";
    history.redo(image);
    EXPECT_FALSE(history.isClean());

    // From here on, position 1 is the clean one and position 0 is not.
    history.setClean(); // saved after one step
    EXPECT_TRUE(history.isClean());
    history.undo(image);
    EXPECT_FALSE(history.isClean()) << "undo after a save differs from the file";
    history.redo(image);
    EXPECT_TRUE(history.isClean());

    // Undo past the save and change something else: the saved state can no
    // longer be reached, whatever is undone or redone.
    history.undo(image);
    // This step replaces the redoable step that held the save, so no position can be clean again
    // until clear().
    Change(history, image, ChangeSubject{}, At(0, 0), {{11, 2}});
    EXPECT_FALSE(history.isClean());
    history.undo(image);
    EXPECT_FALSE(history.isClean());
    history.undo(image);
    EXPECT_FALSE(history.isClean());

    // clear() drops all steps and makes the current image the clean state.
    history.clear();
    EXPECT_TRUE(history.isClean());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST(EditHistory, NewChangeDropsWhatCouldBeRedone)
{
    SaveImage image = test::MakeSave({0});
    const SaveImage start = image;
    EditHistory history;
    Change(history, image, ChangeSubject{}, At(0, 0), {{10, 1}});
    Change(history, image, ChangeSubject{}, At(0, 0), {{20, 2}});
    history.undo(image);
    // Recording after an undo discards the undone step at offset 20, leaving the steps for 10 and
    // 30.
    Change(history, image, ChangeSubject{}, At(0, 0), {{30, 3}});
    EXPECT_EQ(history.count(), 2u);
    EXPECT_FALSE(history.canRedo());
    history.undo(image);
    history.undo(image);
    // Undoing both remaining steps returns to the start, so byte 20 was already restored by the
    // earlier undo.
    EXPECT_EQ(image, start);
}

TEST(EditHistory, OldestStepsGoBeyondTheStepLimit)
{
    SaveImage image = test::MakeSave({0});
    // Only three steps are kept, so the fourth and fifth changes each push out the oldest.
    EditHistory history(3);
    std::vector<SaveImage> states{image};
    for (int i = 0; i < 5; ++i) {
        Change(history, image, ChangeSubject{}, At(0, 0), {{static_cast<std::size_t>(100 + i), 0xA0}});
        // droppedAny turns true with the fourth change, the first one past the limit.
        EXPECT_EQ(history.droppedAny(), i >= 3) << i;
        states.push_back(image);
    }
    EXPECT_EQ(history.count(), 3u);
    EXPECT_FALSE(history.isClean()) << "the opened state was dropped with its steps";
    int undone = 0;
    while (history.undo(image))
        ++undone;
    EXPECT_EQ(undone, 3);
    // The two oldest steps are gone, so undo can go back only as far as the image after two
    // changes.
    EXPECT_EQ(image, states[2]);
    EXPECT_FALSE(history.isClean());
    history.clear();
    // clear() also resets droppedAny.
    EXPECT_FALSE(history.droppedAny());
}

TEST(EditHistory, OldestStepsGoBeyondTheByteBudget)
{
    SaveImage image = test::MakeSave({0});
    // A limit of 1000 steps that is never reached, so only the 6000-byte budget drops steps.
    EditHistory history(1000, 6000);
    // Each step rewrites a 1,000-byte block: about 2 KB of history.
    for (int i = 0; i < 10; ++i) {
        const SaveImage before = image;
        for (std::size_t k = 0; k < 1000; ++k)
            image.setU8(k, static_cast<std::uint8_t>(image.u8(k) + 1));
        history.record(ChangeSubject{}, At(0, 0), before, image);
        // Old steps are dropped as soon as the total would pass the budget.
        EXPECT_LE(history.memoryBytes(), 6000u);
    }
    EXPECT_GE(history.count(), 1u);
    EXPECT_LT(history.count(), 10u);

    // A single step above the budget is still kept: the last change can
    // always be undone.
    EditHistory tiny(1000, 10);
    SaveImage other = test::MakeSave({0});
    Change(tiny, other, ChangeSubject{}, At(0, 0), {{0, 1}, {4000, 2}});
    EXPECT_TRUE(tiny.canUndo());
}

TEST(EditRecorder, StepsHoldOnlyTheUsersChanges)
{
    SaveImage image = test::MakeSave({0});
    EditRecorder recorder;
    // reset takes the image as the baseline and starts a fresh history.
    recorder.reset(image);

    // A commit that only normalises a stored value is not a step.
    image.setU8(2000, 1);
    // absorb moves the baseline to the current image without a step, so the byte written at 2000
    // is never undone.
    recorder.absorb(image);
    // Nothing differs from the absorbed baseline, so no step is recorded.
    EXPECT_FALSE(recorder.record(ChangeSubject{}, At(0, 2), image));
    EXPECT_TRUE(recorder.history().isClean());

    image.setU8(100, 42);
    ASSERT_TRUE(recorder.record(ChangeSubject::ofChara("lv"), At(0, 0, 0), image));
    const SaveImage afterLv = image;
    // A save rewrites the checksums: taken in, clean.
    image.setU8(SlotIndex(0), kChecksumOffset, 0x77);
    // saved takes the checksum byte into the baseline and marks the current position clean.
    recorder.saved(image);
    EXPECT_TRUE(recorder.history().isClean());

    SaveImage expected = image;
    expected.setU8(100, test::MakeSave({0}).u8(100));
    // Undo restores only byte 100; the absorbed byte and the saved checksum stay as they are.
    ASSERT_NE(recorder.undo(image), nullptr);
    EXPECT_EQ(image, expected) << "the normalised byte and the checksum stay";
    EXPECT_FALSE(recorder.history().isClean());

    // A change after the undo is recorded alone, not with the undone bytes.
    image.setU8(300, 9);
    // The recorder's baseline is the image after the undo, so this step holds byte 300 alone.
    ASSERT_TRUE(recorder.record(ChangeSubject::ofChara("str"), At(0, 0, 0), image));
    recorder.undo(image);
    EXPECT_EQ(image, expected);
    // The new step replaced the redoable Lv step, so undoing it leaves nothing more to undo.
    EXPECT_FALSE(recorder.history().canUndo());

    // A new file forgets everything.
    recorder.reset(test::MakeSave({1}));
    EXPECT_FALSE(recorder.history().canRedo());
    EXPECT_TRUE(recorder.history().isClean());
}
