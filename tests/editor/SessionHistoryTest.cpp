// Undo and redo without a window: every kind of change goes through the
// session's door as one step named by its subject; undo puts back every
// byte of the step and redo every byte again; the saved state, the typed
// values that count as unsaved, and the observers told once per change.
#include "FakeFileStore.h"
#include "SaveFixture.h"

#include "editor/SaveSession.h"
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace valgard;
using valgard::test::FakeFileStore;
using valgard::test::MakeSave;

namespace {

const std::string kPath = "/saves/game.srm";
using Kind = ChangeSubject::Kind;

// Two slots in use, the first characters present, and the values a commit
// writes stored as it writes them, so that a commit alone changes nothing.
SaveImage Fixture()
{
    SaveImage image = MakeSave({0, 1});
    for (auto s : {SlotIndex(0), SlotIndex(1)}) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, 1000);
        WriteElapsedDays({image, s}, 300);
        WriteChaosFrame({image, s}, 40);
        // No unit has members: r = 1931.. holds a member's roster index, 255 for none.
        for (int m = 0; m < 125; ++m)
            image.setU8(s, 1931 + m, 0xFF);
        for (int i = 0; i < 5; ++i) {
            const RosterIndex k(i);
            SetCharaPresent({image, s}, k, true);
            SetCharaClass({image, s}, k, static_cast<std::uint8_t>(3 + i));
            SetCharaKind({image, s}, k, static_cast<std::uint8_t>(3 + i));
            SetCharaName({image, s}, k, 1956); // a code the name catalogue holds: not blank
            WriteCharaStats({image, s}, k, {10 + i, 50, 100, 20, 20, 20, 20, 20, 20, 5});
        }
    }
    UpdateSlotChecksums(image);
    return image;
}

class SessionHistoryTest : public ::testing::Test {
protected:
    FakeFileStore disk;
    SaveSession session{disk};
    std::vector<SessionChange> told;

    void SetUp() override
    {
        disk.files[kPath] = Fixture().bytes();
        ASSERT_TRUE(session.open(kPath).ok());
        session.addObserver([this](const SessionChange& change) { told.push_back(change); });
    }
    const SaveImage& working() const { return session.workingImage(); }
    Slot slot() { return session.slot(); }
};

} // namespace

TEST_F(SessionHistoryTest, EveryKindOfChangeIsOneNamedStepThatUndoAndRedoWalk)
{
    struct Case {
        const char* name;
        std::function<void(SaveSession&)> change;
        ChangeSubject subject;
    };
    const Case cases[] = {
        {"class chosen", [](SaveSession& s) { s.change(ChangeSubject::ofChara("class"), [&] { s.characterForm().setClass(9); }); },
         ChangeSubject::ofChara("class")},
        {"typed Lv, committed by selecting another character",
         [](SaveSession& s) {
             s.characterForm().setStat(0, 77);
             s.pendingChanged();
             s.change(std::nullopt, [&] { s.characterForm().select(RosterIndex(2)); });
         },
         ChangeSubject::ofChara("lv")},
        {"several typed values, committed by a save's commit",
         [](SaveSession& s) {
             s.characterForm().setStat(2, 99);
             s.characterForm().setStat(3, 98);
             s.commitPending();
         },
         ChangeSubject::of(Kind::Stats)},
        {"a member placed",
         [](SaveSession& s) {
             s.unitForm().setUnit(UnitIndex(3));
             s.unitForm().setCheckedCell(FormationCell(7));
             s.change(ChangeSubject::of(Kind::Units), [&] { s.unitForm().placeOnCheckedCell(RosterIndex(4)); });
         },
         ChangeSubject::of(Kind::Units)},
        {"stock filled", [](SaveSession& s) { s.change(ChangeSubject::ofField(FieldKind::Stock), [&] { s.unitForm().stockAllUnplaced(); }); },
         ChangeSubject::ofField(FieldKind::Stock)},
        {"tarot card",
         [](SaveSession& s) {
             s.change(ChangeSubject::ofField(FieldKind::Tarot),
                      [&] { s.campaignForm().setTarotCard(TarotPlace(4), TarotCard::tryMake(6)); });
         },
         ChangeSubject::ofField(FieldKind::Tarot)},
        {"item and count",
         [](SaveSession& s) {
             s.change(ChangeSubject::ofField(FieldKind::InventoryItem),
                      [&] { s.campaignForm().setItem(InventoryIndex(5), 17, 3, "item", "3"); });
         },
         ChangeSubject::ofField(FieldKind::InventoryItem)},
        {"cleared stages",
         [](SaveSession& s) {
             const StageSet stages{StageId(4), StageId(9)};
             s.change(ChangeSubject::ofField(FieldKind::ClearedStages), [&] { s.campaignForm().setClearedStages(stages); });
         },
         ChangeSubject::ofField(FieldKind::ClearedStages)},
        {"typed funds", [](SaveSession& s) { s.campaignForm().setFunds(123456); s.commitPending(); },
         ChangeSubject::ofField(FieldKind::Funds)},
        {"a page put back",
         [](SaveSession& s) {
             s.change(std::nullopt, [&] { s.campaignForm().setTarotCard(TarotPlace(0), std::nullopt); });
             s.revertPage(PageIndex(2));
         },
         ChangeSubject::of(Kind::RevertAll)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.open(kPath).ok());
        const SaveImage before = working();
        const std::size_t stepsBefore = session.history().count();
        c.change(session);
        ASSERT_NE(session.history().nextUndo(), nullptr);
        EXPECT_EQ(session.history().nextUndo()->subject, c.subject);
        EXPECT_TRUE(session.modified());
        const SaveImage after = working();

        // Undo as often as steps were made: the image as opened, every byte.
        const std::size_t made = session.history().count() - stepsBefore;
        ASSERT_GT(made, 0u);
        for (std::size_t i = 0; i < made; ++i)
            ASSERT_TRUE(session.undo());
        EXPECT_EQ(working(), before);
        EXPECT_FALSE(session.modified());
        for (std::size_t i = 0; i < made; ++i)
            ASSERT_TRUE(session.redo());
        EXPECT_EQ(working(), after);
    }
}

TEST_F(SessionHistoryTest, NewGameIsOneStepThatRestoresEveryByte)
{
    const SaveImage before = working();
    // A typed value is a step of its own before the reset.
    session.campaignForm().setFunds(5555);
    session.commitPending();
    const SaveImage typed = working();
    const auto reset = [&] {
        session.change(ChangeSubject::of(Kind::NewGame), [&] { session.campaignForm().newGame(); });
    };

    // The commit that writes back the days the page kept showing is part of
    // the reset's step, whether a commit point or the undo itself makes it.
    for (const bool commitFirst : {true, false}) {
        SCOPED_TRACE(commitFirst ? "committed, then undone" : "undone at once");
        reset();
        EXPECT_EQ(ReadElapsedDays(slot()), 0) << "the reset zeroes the days in the slot";
        EXPECT_EQ(session.campaignForm().days(), 300) << "while the page still shows them";
        EXPECT_FALSE(session.pendingChange()) << "the days the page shows are no change of their own";
        EXPECT_TRUE(session.modified());
        const std::size_t steps = session.history().count();
        ASSERT_EQ(session.history().nextUndo()->subject, ChangeSubject::of(Kind::NewGame));
        if (commitFirst) {
            told.clear();
            session.commitPending();
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].bytes) << "the views are told of the days written back";
            EXPECT_EQ(ReadElapsedDays(slot()), 300);
            EXPECT_EQ(session.history().count(), steps) << "no step of the days";
        }
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(working(), typed) << "one undo restores every byte of the reset";
    }
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), before);

    // Another change after the reset writes the days back into the reset's
    // step first: undoing that change leaves the reset whole.
    reset();
    const std::size_t steps = session.history().count();
    session.changeAndDecode(std::nullopt, [&] { WriteFunds(slot(), 777); });
    EXPECT_EQ(session.history().count(), steps + 1);
    EXPECT_EQ(ReadElapsedDays(slot()), 300);
    session.commitPending();
    EXPECT_EQ(session.history().count(), steps + 1) << "no step of the days";
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(ReadElapsedDays(slot()), 300);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(working(), before);

    // A second reset, the first one saved: with the days written back it
    // changed nothing, so it is no step, and the save is clean again.
    reset();
    ASSERT_TRUE(session.save({}).ok());
    reset();
    session.commitPending();
    EXPECT_FALSE(session.modified());

    // Days typed after the reset are the user's own change, also when they
    // share a byte with the days before it (300 is 0x012C, 44 is 0x002C).
    for (const int typedDays : {77, 44}) {
        SCOPED_TRACE(typedDays);
        reset();
        session.campaignForm().setDays(typedDays);
        EXPECT_EQ(session.pendingChange(), ChangeSubject::ofField(FieldKind::ElapsedDays));
        session.commitPending();
        EXPECT_NE(session.history().nextUndo()->subject, ChangeSubject::of(Kind::NewGame));
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(ReadElapsedDays(slot()), 0);
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(ReadElapsedDays(slot()), 300);
    }
}

TEST_F(SessionHistoryTest, TypedValuesAreUnsavedAtOnceAndNamedBeforeTheirCommit)
{
    EXPECT_FALSE(session.modified());
    told.clear();
    session.characterForm().setStat(0, 12);
    session.pendingChanged();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].pending);
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(session.pendingChange(), ChangeSubject::ofChara("lv"));
    EXPECT_FALSE(session.history().canUndo()) << "nothing is committed yet";

    // The value the field held before: nothing to save.
    session.characterForm().setStat(0, 10);
    EXPECT_FALSE(session.modified());
}

TEST_F(SessionHistoryTest, SavedStateIsCleanAndUndoAfterASaveIsAChange)
{
    session.change(std::nullopt, [&] { session.characterForm().setClass(20); });
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(disk.files[kPath], working().bytes());

    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.modified()) << "back at the bytes on disk";
}

TEST_F(SessionHistoryTest, ObserversAreToldOnceAndUndoNamesItsPlace)
{
    told.clear();
    session.change(ChangeSubject::ofChara("class"), [&] { session.characterForm().setClass(11); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].bytes);
    EXPECT_FALSE(told[0].decoded);

    // A change that only writes back a stored value as shown is no step, and no bytes changed for the views.
    told.clear();
    EXPECT_FALSE(session.change(std::nullopt, [] {}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].bytes);

    // The undo of a change in another slot goes back there and says where.
    ASSERT_TRUE(session.selectSlot(SlotIndex(1)));
    told.clear();
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.slotIndex(), SlotIndex(0));
    ASSERT_FALSE(told.empty());
    const SessionChange& last = told.back();
    ASSERT_TRUE(last.shown);
    EXPECT_EQ(last.shown->slot, SlotIndex(0));
    EXPECT_EQ(last.shown->character, RosterIndex(0));
    EXPECT_TRUE(last.decoded);
    EXPECT_EQ(ReadChara(slot(), RosterIndex(0)).classId, 3);
}

// A page that redraws its fields from a decode reports each field as a
// held value: the views hear of them once, after every observer has had
// the decode, and then see the state as it ended.
TEST_F(SessionHistoryTest, HeldValuesReportedWhileObserversRedrawAreToldOnceAfterThem)
{
    std::vector<std::pair<char, SessionChange>> heard;
    session.addObserver([&](const SessionChange& change) {
        heard.emplace_back('a', change);
        if (change.decoded)
            for (int n = 0; n < 20; ++n)
                session.pendingChanged();
    });
    session.addObserver([&](const SessionChange& change) { heard.emplace_back('b', change); });
    ASSERT_TRUE(session.changeAndDecode(ChangeSubject::ofChara("class"),
                                        [&] { session.characterForm().setClass(12); }));
    std::string order;
    for (const auto& [who, change] : heard)
        order += std::string(1, who) + (change.decoded ? "D" : change.pending ? "P" : "-") + " ";
    EXPECT_EQ(order, "aD bD aP bP ");
    EXPECT_FALSE(session.pendingChange()) << "the redrawn fields hold the stored values";
    // Outside a notice, a held value is told at once.
    heard.clear();
    session.pendingChanged();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].second.pending);
}

TEST_F(SessionHistoryTest, GoToWalksToAnyStepAndTellsOnce)
{
    std::vector<SaveImage> states{working()};
    session.change(std::nullopt, [&] { session.characterForm().setClass(11); });
    states.push_back(working());
    ASSERT_TRUE(session.selectSlot(SlotIndex(1)));
    session.change(ChangeSubject::ofField(FieldKind::Funds), [&] { session.campaignForm().setFunds(777); session.campaignForm().commitFunds(); });
    states.push_back(working());
    session.change(std::nullopt, [&] { session.characterForm().setClass(12); });
    states.push_back(working());

    for (std::size_t target : {1u, 3u, 0u, 2u}) {
        SCOPED_TRACE(target);
        told.clear();
        ASSERT_TRUE(session.goTo(target));
        EXPECT_EQ(session.history().position(), target);
        EXPECT_EQ(working(), states[target]);
        // The commit of the held values tells too; the walk itself once.
        EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const SessionChange& c) { return c.decoded; }), 1)
            << "one redraw for the whole walk";
        ASSERT_TRUE(told.back().shown);
    }
    // Going back to 1 undoes step 2 (slot 2's funds) last: slot 2 is shown.
    ASSERT_TRUE(session.goTo(1));
    EXPECT_EQ(session.slotIndex(), SlotIndex(1));
    EXPECT_FALSE(session.goTo(1)) << "already there";
    EXPECT_FALSE(session.goTo(4)) << "no such step";
    EXPECT_EQ(working(), states[1]);

    // A typed value is committed first, as undo does: it replaces what
    // could be redone, and the walk goes back from it.
    session.characterForm().setStat(0, 66);
    session.pendingChanged();
    ASSERT_TRUE(session.goTo(0));
    EXPECT_EQ(working(), states[0]);
    ASSERT_EQ(session.history().count(), 2u);
    EXPECT_EQ(session.history().step(1).subject, ChangeSubject::ofChara("lv"));
    ASSERT_TRUE(session.goTo(2));
    EXPECT_EQ(ReadChara(slot(), session.characterForm().current()).lv, 66);
}

TEST_F(SessionHistoryTest, PreviewIsWhatASaveWritesAndLeavesTheWorkingImage)
{
    session.campaignForm().setFunds(424242);
    const SaveImage working0 = working();
    const SaveImage preview = session.preview();
    EXPECT_EQ(working(), working0);
    EXPECT_EQ(ReadFunds({preview, session.slotIndex()}), 424242u);
    EXPECT_TRUE(SlotsWithWrongChecksum(preview).empty());
    ASSERT_TRUE(session.save({}).ok());
    EXPECT_EQ(disk.files[kPath], preview.bytes());
}
