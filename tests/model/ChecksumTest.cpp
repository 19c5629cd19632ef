/*
 * Tests the per-slot 16-bit checksum, the bounds-checked little-endian accessors of SaveImage, and
 * the index types' range checks. ComputeSlotChecksum sums record offsets 4..2728 of one slot.
 * UpdateSlotChecksums stores that sum little-endian at r = 2729..2730 of each slot.
 * SlotsWithWrongChecksum compares stored and computed sums, but only for slots in use. Slots are
 * 2730 bytes apart, so slot s's r = 2730 is slot s + 1's r = 0.
 */
#include "SaveFixture.h"

#include "model/Checksum.h"

#include <gtest/gtest.h>

using namespace valgard;

TEST(Checksum, CoversR4ToR2728)
{
    // An all-zero image means the sum equals whatever single byte a case sets.
    SaveImage image(kImageSize, 0);
    struct Case {
        int r;
        bool counted;
    };
    // r = 2729 and 2730 hold the sum itself; r = 0..3 are outside it.
    for (Case c : {Case{3, false}, Case{4, true}, Case{2728, true}, Case{2729, false}}) {
        SCOPED_TRACE(c.r);
        // Each case works on its own copy, so only one byte is ever nonzero.
        SaveImage probe = image;
        probe.setU8(SlotIndex(1), c.r, 5);
        EXPECT_EQ(ComputeSlotChecksum({probe, SlotIndex(1)}), c.counted ? 5 : 0);
    }
}

TEST(Checksum, SumWrapsAt16Bits)
{
    SaveImage image(kImageSize, 0xFF);
    EXPECT_EQ(ComputeSlotChecksum({image, SlotIndex(0)}), 0x9A5B); // 2725 * 255 mod 65536
    // The low byte of the sum goes to r = 2729 and the high byte to r = 2730.
    UpdateSlotChecksums(image);
    EXPECT_EQ(image.u8(SlotIndex(0), 2729), 0x5B);
    EXPECT_EQ(image.u8(SlotIndex(0), 2730), 0x9A);
}

TEST(Checksum, SlotsAreIndependent)
{
    SaveImage image = valgard::test::MakeSave({0, 1, 2});
    const auto before1 = ComputeSlotChecksum({image, SlotIndex(1)});
    // Raising a byte of slot 0 changes slot 0's sum, and so the byte UpdateSlotChecksums writes at
    // slot 0's r = 2730.
    image.setU8(SlotIndex(0), 100, image.u8(SlotIndex(0), 100) + 1);
    UpdateSlotChecksums(image); // rewrites slot 0's high byte at r = 0 of slot 1
    // Slot 1's sum starts at r = 4, so the shared byte at its r = 0 cannot change it.
    EXPECT_EQ(ComputeSlotChecksum({image, SlotIndex(1)}), before1);
}

TEST(SaveImage, AccessPastTheEndThrows)
{
    SaveImage image(8);
    // In an 8-byte image, u32(4) reads bytes 4..7 and is the last legal 32-bit read; u32(5) would
    // need byte 8.
    EXPECT_EQ(image.u32(4), 0u);
    EXPECT_THROW(image.u32(5), std::out_of_range);
    EXPECT_THROW(image.setU16(7, 1), std::out_of_range);
    // A slot's record offsets run from 0 to 2730 inclusive; anything outside that range throws,
    // whatever the image size.
    EXPECT_THROW(image.u8(SlotIndex(0), 2731), std::out_of_range);
    EXPECT_THROW(image.u8(SlotIndex(0), -1), std::out_of_range);
    SaveImage empty;
    // SlotInUse reads the slot's bytes, so on an empty image it throws rather than reporting
    // false.
    EXPECT_THROW(SlotInUse({empty, SlotIndex(0)}), std::out_of_range);
}

TEST(SaveImage, LittleEndian)
{
    SaveImage image(8);
    image.setU16(0, 999);
    // 999 is 0x03E7, stored low byte first.
    EXPECT_EQ(image.u8(0), 0xE7);
    EXPECT_EQ(image.u8(1), 0x03);
    image.setU32(2, 99999999);
    EXPECT_EQ(image.u32(2), 99999999u);
    EXPECT_EQ(image.u8(2), 0xFF);
    EXPECT_EQ(image.u8(5), 0x05);
}

TEST(BoundedIndex, RejectsOutOfRange)
{
    // Slot indices run from 0 to 2.
    EXPECT_THROW(SlotIndex(3), std::out_of_range);
    EXPECT_THROW(RosterIndex(-1), std::out_of_range);
    EXPECT_FALSE(StageId::tryMake(0));
    // Stage ids run from 1 to 30, and ordinal() counts from 0, so stage 30 has ordinal 29.
    EXPECT_EQ(StageId::tryMake(30)->ordinal(), 29);
}

TEST(Checksum, WrongChecksumsOfSlotsInUse)
{
    // Only slots 0 and 2 are in use here.
    SaveImage image = valgard::test::MakeSave({0, 2});
    EXPECT_TRUE(SlotsWithWrongChecksum(image).empty());
    // Slot 2 is not in use: its checksum does not matter to the game.
    for (int s : {1, 2})
        image.setU8(SlotIndex(s), 500, static_cast<std::uint8_t>(image.u8(SlotIndex(s), 500) + 1));
    // The same edit in slot 1 goes unreported because slot 1 is not in use.
    EXPECT_EQ(SlotsWithWrongChecksum(image), std::vector<SlotIndex>{SlotIndex(2)});
    // A change of the stored sum alone counts too.
    image.setU8(SlotIndex(0), 2729, static_cast<std::uint8_t>(image.u8(SlotIndex(0), 2729) ^ 1));
    // The result lists slots in ascending order.
    EXPECT_EQ(SlotsWithWrongChecksum(image), (std::vector<SlotIndex>{SlotIndex(0), SlotIndex(2)}));
    UpdateSlotChecksums(image);
    EXPECT_TRUE(SlotsWithWrongChecksum(image).empty());
}
