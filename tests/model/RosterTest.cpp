/*
 * Tests reading and writing the roster record of character 37 in slot 1. Bytes are placed at the
 * format's offsets over noise images, so a wrong offset reads or hits a noise byte. The tests
 * cover decoding each field and the derived present, large, leader and next values, truncation of
 * stat writes to each field's width, and the relation between Exp and NEXT Lv. They also check
 * that one stat writer changes only its own bytes, the rule tying kind to class on presence
 * changes, single-bit flag writers, and the last roster byte of the last slot.
 */
#include "RecordFixture.h"

#include "model/CharaFields.h"
#include "model/Roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

const SlotIndex kSlot(1);
// Several tests write 6 + 37 or 206 + 37 literally, so changing this index means changing those
// offsets too.
const RosterIndex kChara(37);

// Stored bytes of character 37 in slot 1, at the format's offsets.
void StoreChara(SaveImage& image)
{
    const SlotIndex s = kSlot;
    const int i = kChara.value();
    image.setU8(s, 6 + i, 110);      // kind
    image.setU8(s, 106 + i, 57);     // class
    image.setU8(s, 206 + i, 0xC5);   // flags: leader, large, bits 0 and 2
    image.setU8(s, 306 + i, 31);     // Lv
    image.setU8(s, 406 + i, 42);     // Exp
    // HP is two bytes per character, little-endian.
    image.setU16(s, 506 + 2 * i, 999);
    image.setU8(s, 706 + i, 11);     // Str
    image.setU8(s, 806 + i, 12);     // Agi
    image.setU8(s, 906 + i, 13);     // Int
    image.setU8(s, 1006 + i, 14);    // Cha
    image.setU8(s, 1106 + i, 15);    // Ali
    image.setU8(s, 1206 + i, 16);    // Luk
    // This two-byte field at 1306 + 2i reads back as cost.
    image.setU16(s, 1306 + 2 * i, 0x1234);
    image.setU8(s, 1506 + i, 200);   // Equip
    // Name code, two bytes little-endian.
    image.setU16(s, 1606 + 2 * i, 0xA599);
}

} // namespace

TEST(Roster, ReadCharaDecodesEveryFieldFromItsOffset)
{
    SaveImage image = NoiseImage(1);
    StoreChara(image);
    const CharaRecord c = ReadChara({image, kSlot}, kChara);
    EXPECT_EQ(c.kind, 110);
    EXPECT_EQ(c.classId, 57);
    EXPECT_EQ(c.flags, 0xC5);
    EXPECT_EQ(c.lv, 31);
    EXPECT_EQ(c.exp, 42);
    EXPECT_EQ(c.hp, 999);
    EXPECT_EQ(c.str, 11);
    EXPECT_EQ(c.agi, 12);
    EXPECT_EQ(c.intel, 13);
    EXPECT_EQ(c.cha, 14);
    EXPECT_EQ(c.ali, 15);
    EXPECT_EQ(c.luk, 16);
    EXPECT_EQ(c.cost, 0x1234);
    EXPECT_EQ(c.equip, 200);
    EXPECT_EQ(c.nameCode, 0xA599);
    EXPECT_TRUE(c.present);
    EXPECT_TRUE(c.large);
    EXPECT_TRUE(c.leader);
    // next is 100 - Exp: 100 - 42 = 58.
    EXPECT_EQ(c.next, 58);
}

TEST(Roster, DerivedValuesFollowKindFlagsAndExp)
{
    struct Case {
        std::uint8_t kind, flags, exp;
        bool present, large, leader;
        int next, shownNext;
    };
    // present follows a nonzero kind, large is bit 6 and leader is bit 7. next is 100 - Exp and
    // can go negative, and StatsOf shows negatives as 0. For example, Exp 255 gives -155, shown as
    // 0.
    const Case cases[] = {
        {0, 0x00, 0, false, false, false, 100, 100},
        {1, 0x40, 100, true, true, false, 0, 0},
        {125, 0x80, 57, true, false, true, 43, 43},
        {255, 0x3F, 101, true, false, false, -1, 0}, // Exp above 100 shows NEXT Lv 0
        {126, 0xFF, 255, true, true, true, -155, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " flags " << int(c.flags) << " exp " << int(c.exp));
        SaveImage image = NoiseImage(2);
        image.setU8(kSlot, 6 + 37, c.kind);
        image.setU8(kSlot, 206 + 37, c.flags);
        image.setU8(kSlot, 406 + 37, c.exp);
        const auto r = ReadChara({image, kSlot}, kChara);
        EXPECT_EQ(r.present, c.present);
        EXPECT_EQ(r.large, c.large);
        EXPECT_EQ(r.leader, c.leader);
        EXPECT_EQ(r.next, c.next);
        EXPECT_EQ(StatsOf(r).next, c.shownNext);
    }
}

TEST(Roster, WriteCharaStatsStoresLowBitsLittleEndian)
{
    SaveImage image = NoiseImage(3);
    const int i = kChara.value();
    // The fields run in order: Lv, NEXT Lv, HP, Str, Agi, Int, Cha, Ali, Luk, and the two-byte
    // value at 1306. Each value keeps only its low 8 or 16 bits. For example, 300 = 0x12C stores
    // 0x2C = 44, and 999 = 0x3E7 stores E7 then 03. NEXT Lv 100 stores Exp 0.
    WriteCharaStats({image, kSlot}, kChara, {99, 100, 999, 255, 256, 257, -1, 300, 7, 65535});
    EXPECT_EQ(image.u8(kSlot, 306 + i), 99);
    EXPECT_EQ(image.u8(kSlot, 406 + i), 0);
    EXPECT_EQ(image.u8(kSlot, 506 + 2 * i), 0xE7);
    EXPECT_EQ(image.u8(kSlot, 507 + 2 * i), 0x03);
    EXPECT_EQ(image.u8(kSlot, 706 + i), 255);
    EXPECT_EQ(image.u8(kSlot, 806 + i), 0);   // 256
    EXPECT_EQ(image.u8(kSlot, 906 + i), 1);   // 257
    EXPECT_EQ(image.u8(kSlot, 1006 + i), 255); // -1
    EXPECT_EQ(image.u8(kSlot, 1106 + i), 44);  // 300
    EXPECT_EQ(image.u8(kSlot, 1206 + i), 7);
    EXPECT_EQ(image.u8(kSlot, 1306 + 2 * i), 0xFF);
    EXPECT_EQ(image.u8(kSlot, 1307 + 2 * i), 0xFF);

    // 70000 = 0x11170 keeps 0x1170 = 4464, and 65536 keeps 0.
    WriteCharaStats({image, kSlot}, kChara, {0, 0, 70000, 0, 0, 0, 0, 0, 0, 65536});
    EXPECT_EQ(image.u16(kSlot, 506 + 2 * i), 70000 - 65536);
    EXPECT_EQ(image.u16(kSlot, 1306 + 2 * i), 0);
}

TEST(Roster, OneStatWriterTouchesOnlyItsFieldOfOneCharacter)
{
    // A stored Exp above 100 stays as it is when another field is written.
    for (const CharaStatField& f : kCharaStatFields) {
        SCOPED_TRACE(std::string(f.key));
        const SaveImage before = NoiseImage(5);
        SaveImage image = before;
        // 0x1234 is too wide for the one-byte fields, so those rows also check truncation.
        WriteCharaStat({image, kSlot}, kChara, f, 0x1234);
        // The field's slot-relative offset for this character. Its width in bytes then gives the
        // file offsets it owns.
        const int r = f.field->offset(kChara.value());
        std::vector<std::size_t> owned;
        for (int b = 0; b < f.field->width; ++b)
            owned.push_back(static_cast<std::size_t>(SaveImage::fileOffset(kSlot, r + b)));
        for (std::size_t offset : DifferingOffsets(before, image))
            EXPECT_NE(std::find(owned.begin(), owned.end(), offset), owned.end()) << offset;
        const std::uint32_t stored = ReadField({image, kSlot}, *f.field, kChara);
        // The next row writes Exp as (100 - value) & 0xFF, so (100 - 4660) & 0xFF = 48. The other
        // rows keep 0x1234 masked to the field's largest value, which is 0x34 for one byte.
        EXPECT_EQ(stored, f.key == "next" ? std::uint32_t((100 - 0x1234) & 0xFF) : std::uint32_t(0x1234 & f.field->maxValue()));
    }
}

TEST(Roster, FieldTableKeysAreUniqueAndLimitsFollowTheWidths)
{
    std::set<std::string_view> keys;
    for (const CharaField& f : kCharaFields)
        EXPECT_TRUE(keys.insert(f.key).second) << f.key;
    for (const CharaStatField& f : kCharaStatFields) {
        SCOPED_TRACE(std::string(f.key));
        // The next row is the only stat row without its own field: it shares Exp's field and has
        // its own limit, kNextLvMax.
        if (f.key == "next") {
            EXPECT_EQ(f.max, kNextLvMax);
            EXPECT_EQ(FindCharaField("exp")->field, f.field);
        } else {
            ASSERT_NE(FindCharaField(f.key), nullptr);
            EXPECT_EQ(FindCharaField(f.key)->field, f.field);
            EXPECT_EQ(f.max, f.field->maxValue());
        }
    }
    // chaos has no roster stat row, so the lookup finds nothing.
    EXPECT_EQ(FindCharaStatField("chaos"), nullptr);
}

TEST(Roster, ExpIsHundredMinusNextModulo256)
{
    // Exp = (100 - next) & 0xFF. So 101 gives -1, stored as 255; -155 gives 255 as well; 356 gives
    // -256, stored as 0.
    const std::pair<int, int> cases[] = {{100, 0}, {0, 100}, {1, 99}, {58, 42}, {101, 255}, {-155, 255}, {356, 0}};
    for (auto [next, exp] : cases) {
        SCOPED_TRACE(next);
        SaveImage image = NoiseImage(4);
        // Only next is set, so the check is on the Exp byte alone.
        CharaStats stats;
        stats.next = next;
        WriteCharaStats({image, kSlot}, kChara, stats);
        EXPECT_EQ(image.u8(kSlot, 406 + kChara.value()), exp);
    }
}

TEST(Roster, ReadThenWriteKeepsTheBytesUnlessExpIsAboveHundred)
{
    for (int exp : {0, 1, 63, 100, 101, 200, 255}) {
        SCOPED_TRACE(exp);
        SaveImage image = NoiseImage(5);
        StoreChara(image);
        // HP at 65535 shows that the top of the two-byte range survives the round trip.
        image.setU16(kSlot, 506 + 2 * kChara.value(), 65535);
        image.setU8(kSlot, 406 + kChara.value(), static_cast<std::uint8_t>(exp));
        const SaveImage before = image;
        // Reading, then writing straight back. Exp up to 100 reproduces every byte, while a higher
        // Exp reads as a negative next that StatsOf shows as 0.
        WriteCharaStats({image, kSlot}, kChara, StatsOf(ReadChara({image, kSlot}, kChara)));
        const auto diff = DifferingOffsets(before, image);
        if (exp <= 100) {
            EXPECT_TRUE(diff.empty());
        } else {
            // Shown as NEXT Lv 0, written back as Exp 100.
            ASSERT_EQ(diff.size(), 1u);
            EXPECT_EQ(diff[0], SaveImage::fileOffset(kSlot, 406 + kChara.value()));
            EXPECT_EQ(image.u8(kSlot, 406 + kChara.value()), 100);
        }
    }
}

TEST(Roster, PresenceRule)
{
    struct Case {
        std::uint8_t kindBefore, classByte;
        bool present;
        std::uint8_t kindAfter;
    };
    // Making a character present copies the class byte into kind, or stores 1 when the class is 0.
    // Clearing presence stores kind 0. The class byte never changes.
    const Case cases[] = {
        {0, 0, true, 1},      // no class: kind 1
        {0, 57, true, 57},    // kind becomes the class
        {110, 12, true, 12},  // a fixed character becomes an ordinary one
        {110, 12, false, 0},
        {57, 57, false, 0},
        {0, 255, true, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kindBefore) << "/" << int(c.classByte) << "/" << c.present);
        SaveImage image = NoiseImage(6);
        image.setU8(kSlot, 6 + 37, c.kindBefore);
        image.setU8(kSlot, 106 + 37, c.classByte);
        SetCharaPresent({image, kSlot}, kChara, c.present);
        EXPECT_EQ(image.u8(kSlot, 6 + 37), c.kindAfter);
        EXPECT_EQ(image.u8(kSlot, 106 + 37), c.classByte);
    }
}

TEST(Roster, SizeAndLeaderChangeOneBitOnly)
{
    struct Case {
        std::uint8_t before;
        void (*op)(Slot, RosterIndex, bool);
        bool on;
        std::uint8_t after;
    };
    // Each writer flips only its own bit and keeps the rest. 0x95 already has bit 6 clear and 0x15
    // bit 7 clear, so those bytes stay the same.
    const Case cases[] = {
        {0x00, SetCharaSize, true, 0x40},   {0xBF, SetCharaSize, true, 0xFF},
        {0xFF, SetCharaSize, false, 0xBF},  {0x95, SetCharaSize, false, 0x95},
        {0x3F, SetCharaLeader, true, 0xBF}, {0xFF, SetCharaLeader, false, 0x7F},
        {0x40, SetCharaLeader, true, 0xC0}, {0x15, SetCharaLeader, false, 0x15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.before) << " -> " << int(c.after));
        SaveImage image = NoiseImage(7);
        image.setU8(kSlot, 206 + 37, c.before);
        c.op({image, kSlot}, kChara, c.on);
        EXPECT_EQ(image.u8(kSlot, 206 + 37), c.after);
        // CharaIsLeader must agree with bit 7 of the byte just written.
        EXPECT_EQ(CharaIsLeader({image, kSlot}, kChara), (c.after & 0x80) != 0);
    }
}

TEST(Roster, ChoiceWritersStoreTheirOwnField)
{
    SaveImage image = NoiseImage(8);
    const int i = kChara.value();
    // Kind and class get the same value, so a writer that reached the other's table would go
    // unnoticed by value. The checks rely on offsets instead.
    SetCharaKind({image, kSlot}, kChara, 101);
    SetCharaClass({image, kSlot}, kChara, 101);
    SetCharaEquip({image, kSlot}, kChara, 17);
    SetCharaName({image, kSlot}, kChara, 0x5555);
    EXPECT_EQ(image.u8(kSlot, 6 + i), 101);
    EXPECT_EQ(image.u8(kSlot, 106 + i), 101);
    EXPECT_EQ(image.u8(kSlot, 1506 + i), 17);
    EXPECT_EQ(image.u8(kSlot, 1606 + 2 * i), 0x55);
    EXPECT_EQ(image.u8(kSlot, 1607 + 2 * i), 0x55);
    // 0x5555 has equal bytes and so cannot show byte order. 0x8D3C can: 3C is stored first, then
    // 8D.
    SetCharaName({image, kSlot}, kChara, 0x8D3C);
    EXPECT_EQ(image.u8(kSlot, 1606 + 2 * i), 0x3C);
    EXPECT_EQ(image.u8(kSlot, 1607 + 2 * i), 0x8D);
}

TEST(Roster, ReadRosterNamesReadsAllHundredCodesInOrder)
{
    SaveImage image = NoiseImage(9);
    for (int i = 0; i < 100; ++i)
        image.setU16(SlotIndex(2), 1606 + 2 * i, static_cast<std::uint16_t>(0x9000 + 3 * i));
    const auto names = ReadRosterNames({image, SlotIndex(2)});
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(names[i], 0x9000 + 3 * i) << i;
}

TEST(Roster, LastCharacterOfLastSlotStaysInsideTheSlot)
{
    // r = 1805 of slot 2 is the highest roster byte: file offset 7,265.
    SaveImage image(kImageSize, 0);
    // Index 99's name lies at 1606 + 198 = 1804..1805 of slot 2, the slot's last roster bytes.
    SetCharaName({image, SlotIndex(2)}, RosterIndex(99), 0xBEEF);
    EXPECT_EQ(image.u8(2 * 2730 + 1805), 0xBE);
    EXPECT_EQ(image.u8(2 * 2730 + 1804), 0xEF);
}
