// The page state without the toolkit: what the forms hold, how a decode
// shows stored values and what a commit writes back, and the roster list's
// texts deciding what the unit page counts as empty. Bytes are addressed by
// the format's own offsets (slot-relative).
#include "RecordFixture.h"

#include "editor/CampaignForm.h"
#include "editor/CharacterForm.h"
#include "editor/UnitForm.h"
#include "vocab/VocabTexts.h"

#include <gtest/gtest.h>

using namespace valgard;
using namespace valgard::test;

namespace {

// Slot-relative offsets of character 0's kind, Lv, Exp and name, then of the sex, funds (four
// bytes) and days (two bytes). Lv is one byte per character, so kLv + 4 is character 4's Lv.
constexpr int kKind = 6, kLv = 306, kExp = 406, kName = 1606, kSex = 2338, kFunds = 2348, kDays = 2659;
constexpr std::uint16_t kSomeName = 1956; // a code the name catalogue holds

class FormsTest : public ::testing::Test {
protected:
    // The one image every form reads and writes; the noise keeps the stored values away from all
    // zeros.
    SaveImage image = NoiseImage(7);
    SlotIndex slot{1};
    CharacterForm character{image, slot};
    // Takes the character form and must be declared after it, because members are built in
    // declaration order. The unit page's cell texts come from the character form's names.
    UnitForm unit{image, slot, character};
    CampaignForm campaign{image, slot};

    // Character first: the unit page reads the character names while it shows, so a change to a
    // character reaches the cells only through a later unit.show().
    void decode()
    {
        character.show();
        character.decodeNames();
        unit.show();
        unit.decodeStock();
        campaign.decodeSex();
        campaign.decodeFunds();
        campaign.decodeDays();
    }
    // The unit form has no commit: its placing and stock edits write the image at once, as the
    // tests below show.
    void commit()
    {
        character.commit();
        campaign.commitSex();
        campaign.commitFunds();
        campaign.commitDays();
    }
    std::uint8_t u8(int r) const { return image.u8(slot, r); }
};

// Each case decodes stored bytes, checks what the fields show, then commits and checks that the
// shown value, not the stored one, is written back.
TEST_F(FormsTest, DecodeShowsStoredValuesAsTheFieldsDoAndTheCommitWritesThatBack)
{
    struct Case {
        const char* name;
        std::uint32_t storedFunds;
        std::int32_t shownFunds;
    };
    // 200,000,000 is shown clamped to 99,999,999, and 0xFFFFFFFF, read as signed -1, is shown as
    // 0; after the commit the image holds those shown values.
    const Case cases[] = {
        {"within the limit", 1234, 1234},
        {"above 99,999,999", 200'000'000, 99'999'999},
        {"negative as a signed number", 0xFFFFFFFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image.setU32(slot, kFunds, c.storedFunds);
        // Exp 150 shows NEXT Lv 0, and the commit writes Exp 100. Sex byte 2 shows as female and
        // is written back as 1.
        image.setU8(slot, kExp, 150);
        image.setU8(slot, kSex, 2);
        decode();
        EXPECT_EQ(campaign.funds(), c.shownFunds);
        EXPECT_TRUE(campaign.female());
        EXPECT_EQ(character.stats().next, 0) << "Exp 150 shows NEXT Lv 0, the field's floor";
        commit();
        EXPECT_EQ(image.u32(slot, kFunds), static_cast<std::uint32_t>(c.shownFunds));
        EXPECT_EQ(u8(kExp), 100);
        EXPECT_EQ(u8(kSex), 1);
    }
}

// setStat clamps to each field's range: index 0 (Lv, one byte) takes 300 as 255, and index 9 (NEXT
// Lv) takes -5 as 0.
TEST_F(FormsTest, TypedValuesAreClampedAndCommittedIntoTheCharacterShown)
{
    decode();
    character.setStat(0, 300); // Lv, one byte
    EXPECT_EQ(character.stats().lv, 255);
    character.setStat(9, -5); // NEXT Lv
    EXPECT_EQ(character.stats().next, 0);
    // Character 4's Lv is recorded before the commit to prove the commit leaves it alone.
    const std::uint8_t lvOf4 = u8(kLv + 4);

    // The current index moves without showing: the values still belong to 0.
    character.setCurrent(RosterIndex(4));
    character.commit();
    EXPECT_EQ(u8(kLv), 255);
    EXPECT_EQ(u8(kLv + 4), lvOf4);

    // select both moves the index and shows the character, so the stats now hold character 4's
    // stored Lv.
    character.select(RosterIndex(4));
    EXPECT_EQ(character.shown(), RosterIndex(4));
    EXPECT_EQ(character.stats().lv, lvOf4);
}

// Strongest sets Lv 99, HP 999 and Cost 0 in the form only; the image keeps Lv 12 until a commit.
// A second toggle returns exactly the stats decoded before.
TEST_F(FormsTest, StrongestSetsEveryFieldAndASecondPressReturnsToTheStoredValues)
{
    image.setU8(slot, kLv, 12);
    decode();
    const CharaStats stored = character.stats();
    character.toggleStrongest();
    EXPECT_EQ(character.stats().lv, 99);
    EXPECT_EQ(character.stats().hp, 999);
    EXPECT_EQ(character.stats().cost, 0);
    EXPECT_EQ(u8(kLv), 12) << "pending, like typed values";
    character.toggleStrongest();
    EXPECT_EQ(character.stats(), stored);
}

// Position bytes 0x00 and 0x05 put characters 0 and 1 on cells 0 and 5; a member byte of 255 is a
// free member slot, which the placing below fills.
TEST_F(FormsTest, AMemberShownBlankLeavesItsCellEmptyForPlacingAndRemoving)
{
    ClearArmy(image, slot);
    // Unit 1: character 0 on cell 0 (its leader), character 1 on cell 5.
    SetUnit(image, slot, 0, {0x00, 0x05, 0x55, 0x55, 0x55}, {0, 1, 255, 255, 255});
    // Kind 1 and a catalogued name code give character 0 a name, so its cell starts out not empty.
    image.setU8(slot, kKind, 1);
    image.setU16(slot, kName, kSomeName);
    decode();
    ASSERT_FALSE(unit.cellShownEmpty(FormationCell(0)));

    // Marking the character absent blanks its name. A later setName keeps it blank, and after
    // unit.show() the cell counts as empty.
    character.setPresent(false);
    EXPECT_EQ(character.name(RosterIndex(0)), BlankText);
    character.setName(kSomeName); // an absent character's entry keeps its text
    EXPECT_EQ(character.name(RosterIndex(0)), BlankText);
    unit.show();
    EXPECT_TRUE(unit.cellShownEmpty(FormationCell(0)));

    unit.setCheckedCell(FormationCell(0));
    const SaveImage before = image;
    // Removing from a cell shown empty is refused as CellEmpty, and no byte changes.
    EXPECT_EQ(unit.removeFromCheckedCell(), UnitEditResult::CellEmpty);
    EXPECT_EQ(image, before);
    // Placing there takes a free member slot: character 3 joins on cell 0.
    EXPECT_EQ(unit.placeOnCheckedCell(RosterIndex(3)), UnitEditResult::Done);
    EXPECT_EQ(Members(image, slot, 0), (Bytes5{0, 1, 3, 255, 255}));
    EXPECT_EQ(Positions(image, slot, 0)[2], 0x00);
    EXPECT_FALSE(unit.placeOnCheckedCell(std::nullopt)) << "no character chosen";
}

// Flag bit 0x80 is set on character 0 and cleared on characters 1 and 2. Cell 3 holds both the
// leader and character 1: it shows the later member's name, yet keeps the leader mark. Cell 4
// holds only character 2 and is not marked.
TEST_F(FormsTest, ACellSharedByTheLeaderAndALaterMemberShowsTheLaterNameInBold)
{
    ClearArmy(image, slot);
    // Unit 1: characters 0 (leader) and 1 both on cell 3, character 2 on cell 4.
    SetUnit(image, slot, 0, {0x03, 0x03, 0x04, 0x55, 0x55}, {0, 1, 2, 255, 255});
    image.setU8(slot, kFlags, image.u8(slot, kFlags) | 0x80);
    image.setU8(slot, kFlags + 1, image.u8(slot, kFlags + 1) & 0x7F);
    image.setU8(slot, kFlags + 2, image.u8(slot, kFlags + 2) & 0x7F);
    decode();
    EXPECT_EQ(unit.cells()[3].text, character.name(RosterIndex(1)));
    EXPECT_TRUE(unit.cells()[3].leader);
    EXPECT_FALSE(unit.cells()[4].leader);
}

// In exchange mode, a press with no checked cell gives no result and only checks its cell. Once a
// cell is checked, the next press moves that cell's member there (position 0 becomes 9) and ends
// the mode.
TEST_F(FormsTest, ExchangeTakesTwoPressesAndEndsTheMode)
{
    ClearArmy(image, slot);
    SetUnit(image, slot, 0, {0x00, 0x05, 0x55, 0x55, 0x55}, {0, 1, 255, 255, 255});
    decode();
    unit.setExchangeMode(true);
    EXPECT_FALSE(unit.checkedCell());
    EXPECT_FALSE(unit.pressCell(FormationCell(0))) << "the first press only checks its cell";
    unit.setCheckedCell(FormationCell(0));
    EXPECT_EQ(unit.pressCell(FormationCell(9)), UnitEditResult::Done);
    EXPECT_FALSE(unit.exchangeMode());
    EXPECT_EQ(Positions(image, slot, 0)[0], 9);
}

// Stock rows go by position, not by character. Removing row 1 (character 3) from 7, 3, 7 leaves
// both 7s, and the bytes are rewritten at once. Removing character 3 again is NotInStock, and
// adding it appends a row at the end.
TEST_F(FormsTest, StockRowsRememberTheirCharacter)
{
    ClearArmy(image, slot);
    SetStockBytes(image, slot, {7, 3, 7});
    decode();
    ASSERT_EQ(unit.stock().size(), 3u);
    ASSERT_TRUE(unit.removeStockRow(1));
    ASSERT_EQ(unit.stock().size(), 2u);
    EXPECT_EQ(unit.stock()[1].chara, RosterIndex(7));
    EXPECT_EQ(u8(kStockList), 7);
    EXPECT_EQ(u8(kStockList + 1), 7);
    EXPECT_EQ(unit.removeFromStock(RosterIndex(3)), UnitEditResult::NotInStock);
    EXPECT_EQ(unit.addToStock(RosterIndex(3)), UnitEditResult::Done);
    EXPECT_EQ(unit.stock().back().chara, RosterIndex(3));
}

// newGame zeroes the days in the image at once, but the form keeps showing 321, and the commit
// writes that 321 back.
TEST_F(FormsTest, NewGameLeavesTheDaysHeldForTheCommit)
{
    image.setU16(slot, kDays, 321);
    decode();
    campaign.newGame();
    EXPECT_EQ(image.u16(slot, kDays), 0);
    EXPECT_EQ(campaign.days(), 321);
    commit();
    EXPECT_EQ(image.u16(slot, kDays), 321);
}

} // namespace
