/*
 * Tests the campaign-page accessors of one save slot against fixed record offsets: the
 * cleared-stage bitmap, the new-game-plus reset, the inventory pairs, the tarot hand, the opinion
 * leader's name and sex, funds, the chaos frame and elapsed days. Every test builds an image with
 * NoiseImage, writes or reads through a {image, slot} view on slot 2, and checks the raw bytes
 * with u8 and setU8. The tests check both directions: the reader's result and the exact bytes the
 * writer leaves, including which bits or bytes it masks or drops. The helpers below keep the
 * stage-map offsets in one place.
 */
#include "RecordFixture.h"

#include "model/Campaign.h"

#include <gtest/gtest.h>

#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

// Slot 2 is the last slot, so record offset r sits at file offset 2 * 2730 + r, which is how the
// new-game-plus test maps file offsets back to r.
const SlotIndex kSlot(2);

// Copies the stage numbers in the set's own iteration order, so comparing with the ascending lists
// in the cases also checks that the set iterates in ascending order.
std::vector<int> Stages(const StageSet& set)
{
    std::vector<int> out;
    for (auto s : set)
        out.push_back(s.value());
    return out;
}

// Writes the four stage-map bytes at r = 2653..2656 of kSlot, in file order.
void SetMap(SaveImage& image, std::array<std::uint8_t, 4> bytes)
{
    for (int b = 0; b < 4; ++b)
        image.setU8(kSlot, 2653 + b, bytes[b]);
}

std::array<std::uint8_t, 4> Map(const SaveImage& image)
{
    return {image.u8(kSlot, 2653), image.u8(kSlot, 2654), image.u8(kSlot, 2655), image.u8(kSlot, 2656)};
}

} // namespace

// Stage n is bit 7 - (n - 1) % 8 of byte (n - 1) / 8. For example, stage 1 is 0x80 of byte 0,
// stage 9 is 0x80 of byte 1 and stage 30 is 0x04 of byte 3; the low two bits of byte 3 would be
// stages 31 and 32, which do not exist.
TEST(Campaign, ClearedStageBitOrder)
{
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        std::vector<int> stages;
        std::array<std::uint8_t, 4> writtenBack;
    };
    std::vector<int> all;
    for (int s = 1; s <= 30; ++s)
        all.push_back(s);
    // Last case traced: 0x41 gives stages 2 and 8, 0x02 in byte 1 gives 15, 0x10 in byte 2 gives
    // 20, and 0x20 in byte 3 gives 27.
    const Case cases[] = {
        {{0x80, 0, 0, 0}, {1}, {0x80, 0, 0, 0}},
        {{0x01, 0, 0, 0}, {8}, {0x01, 0, 0, 0}},
        {{0, 0x80, 0, 0}, {9}, {0, 0x80, 0, 0}},
        {{0, 0, 0, 0x80}, {25}, {0, 0, 0, 0x80}},
        {{0, 0, 0, 0x04}, {30}, {0, 0, 0, 0x04}},
        {{0, 0, 0, 0x03}, {}, {0, 0, 0, 0}}, // bits of stages 31 and 32
        {{0xFF, 0xFF, 0xFF, 0xFF}, all, {0xFF, 0xFF, 0xFF, 0xFC}},
        {{0x41, 0x02, 0x10, 0x20}, {2, 8, 15, 20, 27}, {0x41, 0x02, 0x10, 0x20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.bytes[0]) << " " << int(c.bytes[1]) << " "
                                        << int(c.bytes[2]) << " " << int(c.bytes[3]));
        // Each case takes a fresh image, so one case's write-back never shows up in the next.
        SaveImage image = NoiseImage(31);
        SetMap(image, c.bytes);
        const auto stages = ReadClearedStages({image, kSlot});
        EXPECT_EQ(Stages(stages), c.stages);
        // Writing back the set that was read must give the same bytes, except for the bits of
        // stages 31 and 32, which end up cleared. So 0xFF in byte 3 comes back as 0xFC, and 0x03
        // comes back as 0.
        WriteClearedStages({image, kSlot}, stages);
        EXPECT_EQ(Map(image), c.writtenBack);
    }
}

TEST(Campaign, NewGamePlusWritesExactlyItsBytes)
{
    SaveImage image = NoiseImage(32);
    const SaveImage before = image;
    NewGamePlus({image, kSlot});
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Offset of this byte relative to the start of slot 2; it is negative for bytes in earlier
        // slots, which must all stay unchanged.
        const long long r = static_cast<long long>(i) - 2 * 2730;
        std::uint8_t expected = before.u8(i);
        // Only three ranges may change. Byte 2653 becomes 0x01, which is stage 8 alone as the last
        // check confirms. Bytes 2654..2683 become zero, which covers elapsed days at 2659..2660.
        // Bytes 2360..2509 become 0xAA. The checksum bytes at 2729..2730 fall outside all three
        // ranges, so NewGamePlus must leave them alone.
        if (r == 2653)
            expected = 0x01;
        else if (r >= 2654 && r <= 2683)
            expected = 0x00;
        else if (r >= 2360 && r <= 2509)
            expected = 0xAA;
        ASSERT_EQ(image.u8(i), expected) << "file offset " << i;
    }
    EXPECT_EQ(ReadElapsedDays({image, kSlot}), 0);
    EXPECT_EQ(Stages(ReadClearedStages({image, kSlot})), std::vector<int>{8});
}

TEST(Campaign, SetAllItemCounts)
{
    SaveImage image = NoiseImage(33);
    // Every third entry, starting with entry 0, gets item 0 and so counts as empty; every entry
    // gets a nonzero count of e + 7.
    for (int e = 0; e < 62; ++e) {
        image.setU8(kSlot, 2195 + 2 * e, e % 3 == 0 ? 0 : static_cast<std::uint8_t>(e));
        image.setU8(kSlot, 2196 + 2 * e, static_cast<std::uint8_t>(e + 7));
    }
    SaveImage ninetyNine = image;
    // With a count of 99, only entries that hold an item take the new count. The empty ones keep e
    // + 7, as the check below expects.
    SetAllItemCounts({ninetyNine, kSlot}, 99);
    for (int e = 0; e < 62; ++e) {
        SCOPED_TRACE(e);
        const auto entry = ReadInventoryEntry({ninetyNine, kSlot}, InventoryIndex(e));
        EXPECT_EQ(entry.item, e % 3 == 0 ? 0 : e);
        EXPECT_EQ(entry.count, e % 3 == 0 ? e + 7 : 99); // empty entries keep their count
    }
    // With a count of 0, every entry, empty or not, reads back as item 0 and count 0.
    SetAllItemCounts({image, kSlot}, 0);
    for (const auto& entry : ReadInventory({image, kSlot}))
        EXPECT_EQ(entry, (InventoryEntry{0, 0}));
}

TEST(Campaign, InventoryEntriesArePairs)
{
    SaveImage image = NoiseImage(34);
    // Index 61 is the last of the 62 entries; its item byte is at 2195 + 2 * 61 and its count byte
    // follows it.
    SetInventoryEntry({image, kSlot}, InventoryIndex(61), 200, 7);
    EXPECT_EQ(image.u8(kSlot, 2195 + 122), 200);
    EXPECT_EQ(image.u8(kSlot, 2196 + 122), 7);
    // Unlike SetAllItemCounts with 0, a single entry may hold item 0 with a nonzero count.
    SetInventoryEntry({image, kSlot}, InventoryIndex(0), 0, 7);
    EXPECT_EQ(ReadInventory({image, kSlot})[0], (InventoryEntry{0, 7}));
}

TEST(Campaign, TarotCardOrNone)
{
    SaveImage image = NoiseImage(35);
    SetTarotCard({image, kSlot}, TarotPlace(0), TarotCard(0));
    SetTarotCard({image, kSlot}, TarotPlace(13), TarotCard(21));
    // An empty place is stored as 255, and ReadTarotHand returns that raw 255 rather than a
    // missing value.
    SetTarotCard({image, kSlot}, TarotPlace(5), std::nullopt);
    EXPECT_EQ(image.u8(kSlot, 2181), 0);
    EXPECT_EQ(image.u8(kSlot, 2181 + 13), 21);
    EXPECT_EQ(image.u8(kSlot, 2181 + 5), 255);
    EXPECT_EQ(ReadTarotHand({image, kSlot})[5], 255);
    // Cards range over 0..21.
    EXPECT_FALSE(TarotCard::tryMake(22).has_value());
}

TEST(Campaign, OpinionLeaderNameIsSixteenBytes)
{
    SaveImage image = NoiseImage(36);
    const LeaderNameBytes name{0xB1, 0xB2, 0xB3}; // three one-byte characters, then zeros
    // The name is copied byte for byte over the 16 bytes at r = 2321..2336; the trailing zeros of
    // name are written too.
    SetOpinionLeaderName({image, kSlot}, name);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(image.u8(kSlot, 2321 + i), name[i]) << i;
    EXPECT_EQ(ReadOpinionLeaderName({image, kSlot}), name);
}

TEST(Campaign, PageFieldsStoreTheirLowBits)
{
    SaveImage image = NoiseImage(37);
    image.setU8(kSlot, 2338, 2);
    // The reader returns the stored byte unchanged, even a value other than 0 or 1.
    EXPECT_EQ(ReadOpinionLeaderSex({image, kSlot}), 2);
    WriteOpinionLeaderSex({image, kSlot}, true); // any stored female value is written back as 1
    EXPECT_EQ(image.u8(kSlot, 2338), 1);
    WriteOpinionLeaderSex({image, kSlot}, false);
    EXPECT_EQ(image.u8(kSlot, 2338), 0);

    // Funds are a little-endian 32-bit value at r = 2348..2351.
    WriteFunds({image, kSlot}, 99999999); // 0x05F5E0FF
    EXPECT_EQ(image.u8(kSlot, 2348), 0xFF);
    EXPECT_EQ(image.u8(kSlot, 2349), 0xE0);
    EXPECT_EQ(image.u8(kSlot, 2350), 0xF5);
    EXPECT_EQ(image.u8(kSlot, 2351), 0x05);
    EXPECT_EQ(ReadFunds({image, kSlot}), 99999999u);
    image.setU32(kSlot, 2348, 0xFFFFFFFF);
    // ReadFunds returns the raw unsigned value with no clamping, so 0xFFFFFFFF reads back as -1
    // once cast to a signed value.
    EXPECT_EQ(static_cast<std::int32_t>(ReadFunds({image, kSlot})), -1);

    // The chaos frame is one byte at r = 2352, so 0x1FE keeps only its low byte, 0xFE.
    WriteChaosFrame({image, kSlot}, 0x1FE);
    EXPECT_EQ(image.u8(kSlot, 2352), 0xFE);
    EXPECT_EQ(ReadChaosFrame({image, kSlot}), 0xFE);

    // Elapsed days take two little-endian bytes at r = 2659..2660, so 0x12345 loses its top digit
    // and reads back as 0x2345.
    WriteElapsedDays({image, kSlot}, 0x12345);
    EXPECT_EQ(image.u8(kSlot, 2659), 0x45);
    EXPECT_EQ(image.u8(kSlot, 2660), 0x23);
    EXPECT_EQ(ReadElapsedDays({image, kSlot}), 0x2345);
}
