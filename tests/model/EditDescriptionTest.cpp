/*
 * Tests DescribeChange, which compares two images and returns what changed, whether the user made
 * the change, and where: slot, page, character and unit. Each case starts from a two-slot save
 * with valid checksums, applies an optional prepare step, then a change to a copy, and compares
 * the description field by field. Changes to one field name that field; mixes name a group.
 * Changes that only rewrite a value the editor would show anyway, or only touch checksums, are
 * reported as not made by the user. The helpers below build the expected ChangeSubject values.
 */
#include "model/EditDescription.h"

#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/Checksum.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "model/Units.h"

#include "SaveFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace valgard;

namespace {

using K = ChangeSubject::Kind;
using F = ChangeSubject::Flag;

ChangeSubject Group(K kind) { return {kind}; }
ChangeSubject Field(FieldKind field) { return {K::Field, field}; }
ChangeSubject Stat(std::string_view key)
{
    // The field's array position is found by pointer difference against the start of kCharaFields,
    // so it must match the index DescribeChange puts in the subject.
    return {K::Field, FieldKind::Chara, static_cast<int>(FindCharaField(key) - kCharaFields.data())};
}
// Flag bits are described as the chara "flags" field plus the particular flag.
ChangeSubject Flag(F flag) { return {K::Field, FieldKind::Chara, Stat("flags").array, flag}; }
// A default subject, expected whenever byUser is false.
ChangeSubject None() { return {}; }

struct Case {
    const char* name;
    std::function<void(SaveImage&)> prepare; // the stored state before
    std::function<void(SaveImage&)> change;
    bool byUser;
    ChangeSubject subject;
    // Slot and page also use -1 for "none", as the loop compares an absent optional as -1.
    int slot;
    int page;
    int character; // -1: none
};

} // namespace

TEST(DescribeChange, NamesTheChangeAndItsPlace)
{
    const SlotIndex s1(1);
    auto none = [](SaveImage&) {};
    // Per-character arrays are indexed from each field's first offset: Lv and Exp take one byte
    // per character, name takes two, and flags take one, so + 7, + 2 * 4 and + 2 name characters
    // 7, 4 and 2. In the flags byte, 0x40 is the size flag, shown on page 0, and 0x80 is the
    // leader flag, shown on page 1.
    const Case cases[] = {
        {"one stat", none, [&](SaveImage& im) { im.setU8(s1, layout::kCharaLv.first + 7, 50); }, true, Stat("lv"), 1,
         0, 7},
        {"several stats (最強)", none,
         [&](SaveImage& im) { WriteCharaStats({im, s1}, RosterIndex(3), {99, 100, 999, 255, 255, 255, 255, 255, 255, 0}); },
         true, Group(K::Stats), 1, 0, 3},
        {"name", none, [&](SaveImage& im) { im.setU16(s1, layout::kCharaName.first + 2 * 4, 0x5555); }, true,
         Stat("name"), 1, 0, 4},
        {"size bit", [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x01); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x41); }, true, Flag(F::Size), 1, 0, 2},
        {"leader bit", [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x01); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x81); }, true, Flag(F::Leader), 1, 1, 2},
        {"unit member", none, [&](SaveImage& im) { im.setU8(s1, layout::kUnitMember.first + 5 * 2 + 1, 9); }, true,
         Group(K::Units), 1, 1, -1},
        {"Lv of two characters", none,
         [&](SaveImage& im) {
             // Lv changes for characters 7 and 9 still name the single field, and the place is the
             // first character changed, 7.
             im.setU8(s1, layout::kCharaLv.first + 7, 50);
             im.setU8(s1, layout::kCharaLv.first + 9, 60);
         },
         true, Stat("lv"), 1, 0, 7},
        {"member and stock", none,
         [&](SaveImage& im) {
             // A unit member and the stock together are reported as the Units group, on page 1
             // with no character.
             im.setU8(s1, layout::kUnitMember.first + 5 * 2 + 1, 9);
             im.setU8(s1, layout::kStock.first, 9);
         },
         true, Group(K::Units), 1, 1, -1},
        {"Lv and tarot", none,
         [&](SaveImage& im) {
             // Lv on page 0 and the tarot hand on page 2 together are reported as the Data group,
             // placed at the Lv change.
             im.setU8(s1, layout::kCharaLv.first + 7, 50);
             im.setU8(s1, layout::kTarotHand.first, 3);
         },
         true, Group(K::Data), 1, 0, 7},
        {"tarot", none, [&](SaveImage& im) { im.setU8(s1, layout::kTarotHand.first, 3); }, true, Field(FieldKind::Tarot),
         1, 2, -1},
        {"new game", none, [&](SaveImage& im) { NewGamePlus({im, s1}); }, true, Group(K::NewGame), 1, 2, -1},
        {"funds typed", none, [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 1234); }, true, Field(FieldKind::Funds),
         1, 2, -1},
        // Commits that only write back what the editor showed anyway.
        {"sex 2 written as 1", [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 2); },
         [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 1); }, false, None(), -1, -1, -1},
        {"Exp 120 written as 100", [&](SaveImage& im) { im.setU8(s1, layout::kCharaExp.first + 5, 120); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaExp.first + 5, 100); }, false, None(), -1, -1, -1},
        {"funds above the limit", [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 100'000'000); },
         [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, kFundsMax); }, false, None(), -1, -1, -1},
        {"funds negative as signed", [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 0xFFFFFFFF); },
         [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 0); }, false, None(), -1, -1, -1},
        {"checksums of a save", none, [&](SaveImage& im) {
             // Lv goes 0 to 1 and back, with the sums updated in between, so after differs from
             // before only in slot 1's checksum bytes.
             im.setU8(s1, layout::kCharaLv.first, 1);
             UpdateSlotChecksums(im);
             im.setU8(s1, layout::kCharaLv.first, 0);
         }, false, None(), -1, -1, -1},
        // But a sex byte of 2 set to 0 is the user's choice of "男性".
        {"sex 2 to 0", [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 2); },
         [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 0); }, true, Field(FieldKind::LeaderSex), 1,
         2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage before = test::MakeSave({0, 1});
        // Character 0's Lv is forced to 0 and the sums updated so the checksum case above ends on
        // exactly this byte and these sums.
        before.setU8(s1, layout::kCharaLv.first, 0);
        UpdateSlotChecksums(before);
        c.prepare(before);
        SaveImage after = before;
        c.change(after);
        const ChangeDescription d = DescribeChange(before, after);
        EXPECT_EQ(d.byUser, c.byUser);
        EXPECT_EQ(d.subject, c.subject);
        EXPECT_EQ(d.slot ? d.slot->value() : -1, c.slot);
        EXPECT_EQ(d.page ? d.page->value() : -1, c.page);
        EXPECT_EQ(d.character ? d.character->value() : -1, c.character);
    }
}

TEST(DescribeChange, UnitChangesNameTheirUnit)
{
    SaveImage before = test::MakeSave({0});
    SaveImage after = before;
    // Unit records take five bytes each, so + 5 * 12 + 3 is byte 3 of unit 12.
    after.setU8(SlotIndex(0), layout::kUnitPosition.first + 5 * 12 + 3, 0x44);
    const ChangeDescription d = DescribeChange(before, after);
    ASSERT_TRUE(d.unit);
    EXPECT_EQ(d.unit->value(), 12);
}
