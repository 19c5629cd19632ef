#include "model/EditDescription.h"

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "model/Units.h"

#include "SaveFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace valgard;

namespace {

struct Case {
    const char* name;
    std::function<void(SaveImage&)> prepare; // the stored state before
    std::function<void(SaveImage&)> change;
    bool byUser;
    const char* label;
    int slot;
    int page;
    int character; // -1: none
};

} // namespace

TEST(DescribeChange, NamesTheChangeAndItsPlace)
{
    const SlotIndex s1(1);
    auto none = [](SaveImage&) {};
    const Case cases[] = {
        {"one stat", none, [&](SaveImage& im) { im.setU8(s1, layout::kCharaLv.first + 7, 50); }, true, "Lv の変更", 1,
         0, 7},
        {"several stats (最強)", none,
         [&](SaveImage& im) { WriteCharaStats({im, s1}, RosterIndex(3), {99, 100, 999, 255, 255, 255, 255, 255, 255, 0}); },
         true, "能力値の変更", 1, 0, 3},
        {"name", none, [&](SaveImage& im) { im.setU16(s1, layout::kCharaName.first + 2 * 4, 0x5555); }, true,
         "名前の変更", 1, 0, 4},
        {"size bit", [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x01); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x41); }, true, "サイズの変更", 1, 0, 2},
        {"leader bit", [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x01); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaFlags.first + 2, 0x81); }, true, "リーダーの変更", 1, 1, 2},
        {"unit member", none, [&](SaveImage& im) { im.setU8(s1, layout::kUnitMember.first + 5 * 2 + 1, 9); }, true,
         "ユニットの変更", 1, 1, -1},
        {"tarot", none, [&](SaveImage& im) { im.setU8(s1, layout::kTarotHand.first, 3); }, true, "タロットカードの変更",
         1, 2, -1},
        {"new game", none, [&](SaveImage& im) { NewGamePlus({im, s1}); }, true, "強くてニューゲーム", 1, 2, -1},
        {"funds typed", none, [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 1234); }, true, "総資産の変更",
         1, 2, -1},
        // Commits that only write back what the editor showed anyway.
        {"sex 2 written as 1", [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 2); },
         [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 1); }, false, "", -1, -1, -1},
        {"Exp 120 written as 100", [&](SaveImage& im) { im.setU8(s1, layout::kCharaExp.first + 5, 120); },
         [&](SaveImage& im) { im.setU8(s1, layout::kCharaExp.first + 5, 100); }, false, "", -1, -1, -1},
        {"funds above the limit", [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 100'000'000); },
         [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, kFundsMax); }, false, "", -1, -1, -1},
        {"funds negative as signed", [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 0xFFFFFFFF); },
         [&](SaveImage& im) { im.setU32(s1, layout::kFunds.first, 0); }, false, "", -1, -1, -1},
        {"checksums of a save", none, [&](SaveImage& im) {
             im.setU8(s1, layout::kCharaLv.first, 1);
             UpdateSlotChecksums(im);
             im.setU8(s1, layout::kCharaLv.first, 0);
         }, false, "", -1, -1, -1},
        // But a sex byte of 2 set to 0 is the user's choice of "男性".
        {"sex 2 to 0", [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 2); },
         [&](SaveImage& im) { im.setU8(s1, layout::kLeaderSex.first, 0); }, true, "オピニオンリーダーの性別の変更", 1,
         2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage before = test::MakeSave({0, 1});
        before.setU8(s1, layout::kCharaLv.first, 0);
        UpdateSlotChecksums(before);
        c.prepare(before);
        SaveImage after = before;
        c.change(after);
        const ChangeDescription d = DescribeChange(before, after);
        EXPECT_EQ(d.byUser, c.byUser);
        EXPECT_EQ(d.label, c.label);
        EXPECT_EQ(d.slot ? d.slot->value() : -1, c.slot);
        EXPECT_EQ(d.page ? d.page->value() : -1, c.page);
        EXPECT_EQ(d.character ? d.character->value() : -1, c.character);
    }
}

TEST(DescribeChange, UnitChangesNameTheirUnit)
{
    SaveImage before = test::MakeSave({0});
    SaveImage after = before;
    after.setU8(SlotIndex(0), layout::kUnitPosition.first + 5 * 12 + 3, 0x44);
    const ChangeDescription d = DescribeChange(before, after);
    ASSERT_TRUE(d.unit);
    EXPECT_EQ(d.unit->value(), 12);
}
