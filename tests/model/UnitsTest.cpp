/*
 * Tests the unit and stock edits on slot 2, mostly on unit 7. Each unit has five position bytes
 * and five member bytes. A member list ends at the first 255, and member values from 100 up are
 * passed over. The low nibble of a position byte is the formation cell. Bit 0x80 of a character's
 * flags byte marks the leader. Each edit returns a UnitEditResult, and on a refusal the tests
 * compare the whole image to show that nothing was written.
 */
#include "RecordFixture.h"

#include "model/Units.h"

#include <gtest/gtest.h>

#include <optional>

using namespace valgard;
using namespace valgard::test;

namespace {

// The same slot and unit appear as typed indexes for the model calls, and U is the unit as a plain
// int for the fixture helpers SetUnit, Positions and Members.
const SlotIndex kSlot(2);
const UnitIndex kUnit(7);
constexpr int U = 7;

// The image starts from NoiseImage(11), with the army cleared by ClearArmy. Later tests expect
// ReadStock to be empty on such an image.
SaveImage Army()
{
    SaveImage image = NoiseImage(11);
    ClearArmy(image, kSlot);
    return image;
}

// There is one flags byte per roster character, at kFlags plus the character's index.
std::uint8_t Flags(const SaveImage& image, int k)
{
    return image.u8(kSlot, kFlags + k);
}

// Turns indexes into plain ints, so expected lists can be written as int literals and failures
// print readably.
std::vector<int> Values(const std::vector<RosterIndex>& v)
{
    std::vector<int> out;
    for (auto k : v)
        out.push_back(k.value());
    return out;
}

} // namespace

TEST(Units, MemberAtCell)
{
    struct Case {
        const char* name;
        Bytes5 positions, members;
        int cell;
        // The member slot (0 to 4) expected to hold the cell, or nullopt when nobody stands there.
        std::optional<int> slot;
    };
    // Worked cases: position 0x07 names cell 7 once the high nibble is dropped, so slot 1 is
    // found. In the 0x55 case the low nibble is 5, but slot 1 lies past the terminating 255, so
    // cell 5 has nobody. Member 120 is skipped even though its position names cell 2.
    const Case cases[] = {
        {"slot 0 empty ends the list", {3, 3, 3, 3, 3}, {255, 4, 5, 6, 7}, 3, std::nullopt},
        {"high nibble ignored", {0x13, 0x07, 0x55, 0x55, 0x55}, {10, 11, 255, 255, 255}, 7, 1},
        {"non-character passed over", {2, 2, 0x55, 0x55, 0x55}, {120, 11, 255, 255, 255}, 2, 1},
        {"earlier of two on one cell", {4, 9, 4, 0x55, 0x55}, {10, 11, 12, 255, 255}, 4, 0},
        {"freed 0x55 after the end is cell 5 of nobody", {1, 0x55, 0x55, 0x55, 0x55}, {10, 255, 255, 255, 255}, 5, std::nullopt},
        {"slot 4", {0, 1, 2, 3, 9}, {10, 11, 12, 13, 14}, 9, 4},
        {"nobody there", {0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image = Army();
        SetUnit(image, kSlot, U, c.positions, c.members);
        const auto found = MemberAtCell({image, kSlot}, kUnit, FormationCell(c.cell));
        // Compares presence first, so the dereference of *c.slot below only runs when both sides
        // have a value.
        ASSERT_EQ(found.has_value(), c.slot.has_value());
        if (found) {
            EXPECT_EQ(found->value(), *c.slot);
        }
    }
}

TEST(Units, ReadUnitYieldsMembersUpToTheFirstEmptySlot)
{
    SaveImage image = Army();
    // Slot 1 (150) is passed over and the list ends at slot 3's 255, so 12 in slot 4 is never
    // read. Only the members in slots 0 and 2 remain.
    SetUnit(image, kSlot, U, {0x13, 0x07, 0x0C, 4, 5}, {10, 150, 11, 255, 12});
    // Flags 0xC0 include 0x80, so character 11 reads as a leader.
    image.setU8(kSlot, kFlags + 11, 0xC0);
    const auto members = ReadUnit({image, kSlot}, kUnit);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].slot.value(), 0);
    EXPECT_EQ(members[0].position, 0x13);
    // Position 0x13 keeps its raw byte in position, while cell uses only the low nibble, 3.
    EXPECT_EQ(members[0].cell, FormationCell(3));
    EXPECT_EQ(members[0].chara.value(), 10);
    EXPECT_FALSE(members[0].leader);
    // Low nibble 12 names no cell: a member standing nowhere.
    EXPECT_EQ(members[1].slot.value(), 2);
    EXPECT_FALSE(members[1].cell.has_value());
    EXPECT_EQ(members[1].chara.value(), 11);
    EXPECT_TRUE(members[1].leader);
}

TEST(Units, PlaceOnEmptyCellTakesTheFirstFreeSlot)
{
    SaveImage image = Army();
    // Slot 0 empty: the unit is empty whatever follows, and slot 0 is used.
    SetUnit(image, kSlot, U, {0x33, 0x34, 0x35, 0x36, 0x37}, {255, 4, 5, 6, 7});
    image.setU8(kSlot, kFlags + 42, 0x3F);
    // The final true places onto an empty cell: the first free slot, here slot 0, gets the bare
    // cell number 8 and the member 42. Slots 1 to 4 stay as they were.
    EXPECT_EQ(PlaceMember({image, kSlot}, kUnit, FormationCell(8), RosterIndex(42), true), UnitEditResult::Done);
    EXPECT_EQ(Positions(image, kSlot, U), (Bytes5{8, 0x34, 0x35, 0x36, 0x37}));
    EXPECT_EQ(Members(image, kSlot, U), (Bytes5{42, 4, 5, 6, 7}));
    EXPECT_EQ(Flags(image, 42), 0x3F); // the newcomer's leader flag is not touched

    SetUnit(image, kSlot, U, {0, 1, 0x55, 0x55, 0x55}, {1, 2, 255, 255, 255});
    // With true, PlaceMember does not check whether the cell is taken. Character 3 goes into slot
    // 2 with cell 1, so two members share that cell.
    PlaceMember({image, kSlot}, kUnit, FormationCell(1), RosterIndex(3), true); // on an occupied cell, as the caller says
    EXPECT_EQ(Positions(image, kSlot, U), (Bytes5{0, 1, 1, 0x55, 0x55}));
    EXPECT_EQ(Members(image, kSlot, U), (Bytes5{1, 2, 3, 255, 255}));
}

TEST(Units, PlaceOnEmptyCellOfAFullUnitChangesNothing)
{
    SaveImage image = Army();
    // All five slots are in use (120 still takes a slot), so there is no free slot and the result
    // is UnitFull.
    SetUnit(image, kSlot, U, {0, 1, 2, 3, 4}, {10, 11, 120, 13, 14});
    const SaveImage before = image;
    EXPECT_EQ(PlaceMember({image, kSlot}, kUnit, FormationCell(6), RosterIndex(42), true), UnitEditResult::UnitFull);
    EXPECT_EQ(image, before);
}

// With false, the occupant of the cell is swapped for the newcomer in its slot. A 0x80 leader bit
// moves to the newcomer, and the other flag bits stay put.
TEST(Units, PlaceOnOccupiedCellReplacesAndPassesLeadership)
{
    struct Case {
        const char* name;
        std::uint8_t oldFlags, newFlags;
        std::uint8_t oldAfter, newAfter;
    };
    // In the first case 0xC3 loses 0x80 and becomes 0x43, and 0x05 gains it and becomes 0x85. A
    // newcomer that already leads keeps its bit even when the replaced member did not lead.
    const Case cases[] = {
        {"leader replaced", 0xC3, 0x05, 0x43, 0x85},
        {"ordinary member replaced", 0x43, 0x05, 0x43, 0x05},
        {"newcomer's own flag stays", 0x00, 0x80, 0x00, 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image = Army();
        SetUnit(image, kSlot, U, {0, 0x16, 2, 0x55, 0x55}, {10, 11, 12, 255, 255});
        image.setU8(kSlot, kFlags + 11, c.oldFlags);
        image.setU8(kSlot, kFlags + 42, c.newFlags);
        EXPECT_EQ(PlaceMember({image, kSlot}, kUnit, FormationCell(6), RosterIndex(42), false), UnitEditResult::Done);
        // The replaced slot's position 0x16 is rewritten as the bare cell 6, so its high nibble is
        // lost.
        EXPECT_EQ(Positions(image, kSlot, U), (Bytes5{0, 6, 2, 0x55, 0x55}));
        EXPECT_EQ(Members(image, kSlot, U), (Bytes5{10, 42, 12, 255, 255}));
        EXPECT_EQ(Flags(image, 11), c.oldAfter);
        EXPECT_EQ(Flags(image, 42), c.newAfter);
        // The character taken out of the unit is not added to the stock.
        EXPECT_TRUE(ReadStock({image, kSlot}).empty()); // the replaced character is not stocked
    }
}

TEST(Units, PlaceOnOccupiedCellFindsTheSlotByPositionAlone)
{
    SaveImage image = Army();
    // Slot 0 holds no character but names cell 3; its byte has no flags to pass on.
    SetUnit(image, kSlot, U, {3, 3, 0x55, 0x55, 0x55}, {120, 11, 255, 255, 255});
    image.setU8(kSlot, kFlags + 11, 0x80);
    const SaveImage before = image;
    EXPECT_EQ(PlaceMember({image, kSlot}, kUnit, FormationCell(3), RosterIndex(42), false), UnitEditResult::Done);
    EXPECT_EQ(Members(image, kSlot, U), (Bytes5{42, 11, 255, 255, 255}));
    // The only byte written is slot 0 of the unit's member table. No flags byte changes, because
    // 120 has none.
    EXPECT_EQ(DifferingOffsets(before, image), std::vector<std::size_t>{SaveImage::fileOffset(kSlot, kMemberTable + 5 * U)});

    // No position byte names the cell: nothing changes.
    const SaveImage unchanged = image;
    // No position byte names cell 9, so the result is CellEmpty and the image is unchanged.
    EXPECT_EQ(PlaceMember({image, kSlot}, kUnit, FormationCell(9), RosterIndex(42), false), UnitEditResult::CellEmpty);
    EXPECT_EQ(image, unchanged);
}

// Removing a slot moves every later slot down by one in both tables, and the fifth slot is
// refilled with 0x55 and 255.
TEST(Units, RemoveMemberCompactsBothTables)
{
    struct Case {
        const char* name;
        Bytes5 positions, members;
        int cell;
        Bytes5 positionsAfter, membersAfter;
    };
    // The last case removes slot 0 on cell 5: the bytes past the terminating 255 (0xAB, 77 and so
    // on) move down as well.
    const Case cases[] = {
        {"slot 1 of a full unit", {0x10, 0x21, 0x32, 0x43, 0x04}, {10, 11, 12, 13, 14}, 1,
         {0x10, 0x32, 0x43, 0x04, 0x55}, {10, 12, 13, 14, 255}},
        {"slot 4", {0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, 4, {0, 1, 2, 3, 0x55}, {10, 11, 12, 13, 255}},
        {"the only member", {0x97, 0x55, 0x55, 0x55, 0x55}, {10, 255, 255, 255, 255}, 7,
         {0x55, 0x55, 0x55, 0x55, 0x55}, {255, 255, 255, 255, 255}},
        {"bytes after the end move too", {5, 6, 0xAB, 0xCD, 0xEF}, {10, 11, 255, 77, 88}, 5,
         {6, 0xAB, 0xCD, 0xEF, 0x55}, {11, 255, 77, 88, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image = Army();
        SetUnit(image, kSlot, U, c.positions, c.members);
        EXPECT_EQ(RemoveMember({image, kSlot}, kUnit, FormationCell(c.cell)), UnitEditResult::Done);
        EXPECT_EQ(Positions(image, kSlot, U), c.positionsAfter);
        EXPECT_EQ(Members(image, kSlot, U), c.membersAfter);
        EXPECT_TRUE(ReadStock({image, kSlot}).empty());
    }
}

TEST(Units, RemoveMemberClearsTheLeaderFlagAndRefusesAnEmptyCell)
{
    SaveImage image = Army();
    SetUnit(image, kSlot, U, {0, 1, 0x55, 0x55, 0x55}, {10, 11, 255, 255, 255});
    image.setU8(kSlot, kFlags + 11, 0xE9);
    const SaveImage before = image;
    // Cell 2 is named only by 0x55 slots past the end, so it counts as empty.
    EXPECT_EQ(RemoveMember({image, kSlot}, kUnit, FormationCell(2)), UnitEditResult::CellEmpty);
    EXPECT_EQ(image, before);
    EXPECT_EQ(RemoveMember({image, kSlot}, kUnit, FormationCell(1)), UnitEditResult::Done);
    // Character 11's 0x80 bit is cleared: 0xE9 becomes 0x69.
    EXPECT_EQ(Flags(image, 11), 0x69);
}

TEST(Units, ExchangeCells)
{
    struct Case {
        const char* name;
        Bytes5 positions;
        int a, b;
        Bytes5 after;
    };
    const Bytes5 members{10, 11, 12, 255, 255};
    // Only position bytes change and member bytes never move. Two occupied cells swap whole bytes,
    // high nibbles included. An occupant moving to an empty cell gets the bare number. When two
    // slots share a cell, only the earlier one moves. Neither occupied, or the same cell, still
    // gives Done with nothing changed.
    const Case cases[] = {
        {"both occupied: whole bytes swap", {0x13, 0x07, 0x22, 0x55, 0x55}, 3, 7, {0x07, 0x13, 0x22, 0x55, 0x55}},
        {"mover to an empty cell gets the bare number", {0x13, 0x07, 0x22, 0x55, 0x55}, 3, 9, {9, 0x07, 0x22, 0x55, 0x55}},
        {"empty first cell", {0x13, 0x07, 0x22, 0x55, 0x55}, 8, 2, {0x13, 0x07, 8, 0x55, 0x55}},
        {"neither occupied", {0x13, 0x07, 0x22, 0x55, 0x55}, 5, 6, {0x13, 0x07, 0x22, 0x55, 0x55}},
        {"same cell", {0x13, 0x07, 0x22, 0x55, 0x55}, 7, 7, {0x13, 0x07, 0x22, 0x55, 0x55}},
        {"two on one cell: the earlier moves", {4, 4, 1, 0x55, 0x55}, 4, 0, {0, 4, 1, 0x55, 0x55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image = Army();
        SetUnit(image, kSlot, U, c.positions, members);
        EXPECT_EQ(ExchangeCells({image, kSlot}, kUnit, FormationCell(c.a), FormationCell(c.b)), UnitEditResult::Done);
        EXPECT_EQ(Positions(image, kSlot, U), c.after);
        EXPECT_EQ(Members(image, kSlot, U), members);
    }
}

TEST(Units, ToggleLeaderTwiceRestoresTheFlagsByte)
{
    SaveImage image = Army();
    SetUnit(image, kSlot, U, {0, 1, 0x55, 0x55, 0x55}, {10, 11, 255, 255, 255});
    image.setU8(kSlot, kFlags + 11, 0x4B);
    const std::uint8_t otherFlags = Flags(image, 10);
    EXPECT_EQ(ToggleLeader({image, kSlot}, kUnit, FormationCell(1)), UnitEditResult::Done);
    // Only bit 0x80 of character 11 flips (0x4B to 0xCB), and character 10's flags stay as they
    // were.
    EXPECT_EQ(Flags(image, 11), 0xCB);
    EXPECT_EQ(Flags(image, 10), otherFlags);
    EXPECT_EQ(ToggleLeader({image, kSlot}, kUnit, FormationCell(1)), UnitEditResult::Done);
    EXPECT_EQ(Flags(image, 11), 0x4B);
    const SaveImage before = image;
    EXPECT_EQ(ToggleLeader({image, kSlot}, kUnit, FormationCell(5)), UnitEditResult::CellEmpty);
    EXPECT_EQ(image, before);
}

TEST(Units, ReadStockTakesEveryPlaceBelowHundred)
{
    SaveImage image = Army();
    // ReadStock does not stop at 255. It keeps every place below 100 in place order, so 255, 100
    // and 254 are skipped.
    SetStockBytes(image, kSlot, {5, 255, 100, 7, 254, 0, 99});
    EXPECT_EQ(Values(ReadStock({image, kSlot})), (std::vector<int>{5, 7, 0, 99}));
    const auto raw = ReadStockBytes({image, kSlot});
    EXPECT_EQ(raw[1], 255);
    EXPECT_EQ(raw[2], 100);
    // ReadStockBytes returns all 100 raw places, and the places not set here read 255.
    EXPECT_EQ(raw[99], 255);
}

TEST(Units, AddToStockUsesTheFirstFreePlace)
{
    SaveImage image = Army();
    SetStockBytes(image, kSlot, {5, 255, 7});
    // The first 255 place (place 1) takes the new entry, even though 5 is already stocked.
    EXPECT_EQ(AddToStock({image, kSlot}, RosterIndex(5)), UnitEditResult::Done); // duplicates are not refused
    EXPECT_EQ(Values(ReadStock({image, kSlot})), (std::vector<int>{5, 5, 7}));

    std::vector<std::uint8_t> full(100, 3);
    SetStockBytes(image, kSlot, full);
    const SaveImage before = image;
    // All 100 places hold 3, so there is no 255 place and the result is StockFull.
    EXPECT_EQ(AddToStock({image, kSlot}, RosterIndex(4)), UnitEditResult::StockFull);
    EXPECT_EQ(image, before);
}

TEST(Units, RemoveFromStockShiftsTheRestDown)
{
    SaveImage image = Army();
    std::vector<std::uint8_t> full;
    for (int p = 0; p < 100; ++p)
        full.push_back(static_cast<std::uint8_t>(99 - p));
    SetStockBytes(image, kSlot, full);
    // Value 99 sits in place 0. Every later place moves down one, and the last place becomes 255.
    EXPECT_EQ(RemoveFromStock({image, kSlot}, RosterIndex(99)), UnitEditResult::Done);
    const auto raw = ReadStockBytes({image, kSlot});
    for (int p = 0; p < 99; ++p)
        EXPECT_EQ(raw[p], 98 - p) << p;
    EXPECT_EQ(raw[99], 255);

    SetStockBytes(image, kSlot, {4, 9, 4, 200, 6});
    // Only the first 4 goes. The 200 moves down with the rest, which is why raw[2] holds 200 while
    // ReadStock skips it.
    EXPECT_EQ(RemoveFromStock({image, kSlot}, RosterIndex(4)), UnitEditResult::Done);
    EXPECT_EQ(Values(ReadStock({image, kSlot})), (std::vector<int>{9, 4, 6}));
    EXPECT_EQ(ReadStockBytes({image, kSlot})[2], 200);

    const SaveImage before = image;
    EXPECT_EQ(RemoveFromStock({image, kSlot}, RosterIndex(50)), UnitEditResult::NotInStock);
    EXPECT_EQ(image, before);
}

// Characters 8 and up are blank, and so is 4. The non-blank characters found in no member byte and
// not stocked are added in index order.
TEST(Units, StockAllUnplacedAddsNamedCharactersThatAreNowhere)
{
    SaveImage image = Army();
    BlankEntries blank{};
    for (int k = 0; k < 100; ++k)
        blank[k] = k >= 8;
    // 1 in a unit, 2 after a 255 (still counts), 3 in the stock, 4 blank.
    SetUnit(image, kSlot, 0, {0, 1, 2, 3, 4}, {1, 255, 2, 255, 255});
    SetStockBytes(image, kSlot, {255, 3});
    blank[4] = true;
    const auto added = StockAllUnplaced({image, kSlot}, blank);
    EXPECT_EQ(Values(added), (std::vector<int>{0, 5, 6, 7}));
    // Character 0 takes the first free place, place 0, ahead of 3. Then 5, 6 and 7 fill the places
    // after it.
    EXPECT_EQ(Values(ReadStock({image, kSlot})), (std::vector<int>{0, 3, 5, 6, 7}));
}

TEST(Units, StockAllUnplacedStopsWhenTheStockIsFull)
{
    SaveImage image = Army();
    BlankEntries blank{}; // nobody blank
    std::vector<std::uint8_t> stock;
    for (int k = 2; k < 100; ++k)
        stock.push_back(static_cast<std::uint8_t>(k));
    stock.push_back(50);
    // 2 to 99 plus a second 50 fill 99 places, so only place 99 is free. 0 is added there, and 1
    // is not added.
    SetStockBytes(image, kSlot, stock); // 0 and 1 are nowhere, room for one
    const auto added = StockAllUnplaced({image, kSlot}, blank);
    EXPECT_EQ(Values(added), std::vector<int>{0});
    EXPECT_EQ(ReadStockBytes({image, kSlot})[99], 0);
}
