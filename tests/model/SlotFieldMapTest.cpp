/*
 * Tests how FieldAt and SlotFields map each byte offset of a slot to the field covering it, that
 * field's key and a label for that one byte. The first test checks hand-written offsets for every
 * kind of record. The second checks that the fields cover offsets 0 to 2730 in order, with no gap
 * or overlap. The third checks that keys are unique within a slot. Bytes no field covers come back
 * as unnamed runs with an empty key.
 */
#include "model/SlotFieldMap.h"

#include <gtest/gtest.h>

#include <set>

using namespace valgard;

// Offsets written out from the format, apart from the model's layout table:
// one or more bytes of every kind of record, the edges of the regions and
// the bytes no field covers.
TEST(SlotFieldMap, NamesTheFieldOfEveryRecordKind)
{
    // For a field wider than one byte, byteLabel numbers the byte as (n/width). An empty key marks
    // a byte that no named field covers.
    struct Case {
        int slot;
        int r;
        const char* key;
        const char* byteLabel;
    };
    // The HP case is worked out like this: the HP array starts at 506 with two bytes per
    // character, so character 12 holds 530 and 531, and 531 is its byte (2/2). The first bytes
    // differ by slot: r 0 is the checksum of the slot before only in slot 1, and is unused in slot
    // 0.
    const Case cases[] = {
        {0, 0, "", "未使用"},
        {0, 1, "", "未使用"},
        {1, 0, "previous_checksum", "前のスロットのチェックサム (2/2)"},
        {2, 1, "", "未使用"},
        {0, 2, "marker", "スロットマーカー (1/2)"},
        {0, 3, "marker", "スロットマーカー (2/2)"},
        {0, 5, "", "未使用"},
        {0, 6, "chara.0.kind", "キャラクタ 0 種別"},
        {0, 106 + 99, "chara.99.class", "キャラクタ 99 クラス"},
        {0, 206 + 12, "chara.12.flags", "キャラクタ 12 フラグ"},
        {1, 306 + 12, "chara.12.lv", "キャラクタ 12 Lv"},
        {0, 406 + 50, "chara.50.exp", "キャラクタ 50 Exp"},
        {0, 506 + 2 * 12 + 1, "chara.12.hp", "キャラクタ 12 HP (2/2)"},
        {0, 706, "chara.0.str", "キャラクタ 0 Str"},
        {0, 806 + 1, "chara.1.agi", "キャラクタ 1 Agi"},
        {0, 906 + 2, "chara.2.int", "キャラクタ 2 Int"},
        {0, 1006 + 3, "chara.3.cha", "キャラクタ 3 Cha"},
        {0, 1106 + 4, "chara.4.ali", "キャラクタ 4 Ali"},
        {0, 1206 + 5, "chara.5.luk", "キャラクタ 5 Luk"},
        {0, 1306 + 2 * 6, "chara.6.cost", "キャラクタ 6 Cost (1/2)"},
        {0, 1506 + 7, "chara.7.equip", "キャラクタ 7 装備"},
        {2, 1805, "chara.99.name", "キャラクタ 99 名前 (2/2)"},
        {0, 1806, "unit.1.position.0", "ユニット 1 位置 0"},
        {0, 1806 + 5 * 2 + 2, "unit.3.position.2", "ユニット 3 位置 2"},
        {0, 1931 + 5 * 2 + 2, "unit.3.member.2", "ユニット 3 メンバー 2"},
        {0, 2055, "unit.25.member.4", "ユニット 25 メンバー 4"},
        {0, 2056 + 5, "stock.5", "ストック 5"},
        {0, 2155, "stock.99", "ストック 99"},
        {0, 2156, "", "未使用"},
        {0, 2180, "", "未使用"},
        {0, 2181 + 3, "tarot.3", "タロット 3"},
        {0, 2195 + 2 * 7, "item.7.id", "アイテム 7 種類"},
        {0, 2195 + 2 * 7 + 1, "item.7.count", "アイテム 7 個数"},
        {0, 2320, "", "未使用"},
        {0, 2321 + 2, "opinion_leader.name", "オピニオンリーダー 名前 (3/16)"},
        {0, 2337, "", "未使用"},
        {0, 2338, "opinion_leader.sex", "オピニオンリーダー 性別"},
        {0, 2348 + 2, "funds", "総資産 (3/4)"},
        {0, 2352, "chaos_frame", "カオスフレーム"},
        {0, 2353, "", "未使用"},
        {0, 2360 + 4, "scenario", "シナリオ領域 (5/150)"},
        {0, 2509, "scenario", "シナリオ領域 (150/150)"},
        {0, 2510, "", "未使用"},
        {0, 2653, "cleared_stages", "クリアステージ (1/4)"},
        {0, 2657, "", "未使用"},
        {0, 2660, "days", "経過日数 (2/2)"},
        {0, 2728, "", "未使用"},
        {0, 2729, "checksum", "チェックサム (1/2)"},
        {2, 2730, "checksum", "チェックサム (2/2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " r " + std::to_string(c.r));
        // FieldAt returns the whole field, so the field must span r: first <= r <= last.
        const SlotField& f = FieldAt(SlotIndex(c.slot), c.r);
        EXPECT_EQ(f.key(), c.key);
        EXPECT_EQ(f.byteLabel(c.r), c.byteLabel);
        EXPECT_LE(f.first, c.r);
        EXPECT_GE(f.last(), c.r);
    }
}

TEST(SlotFieldMap, FieldsTileTheSlotFrame)
{
    for (auto s : SlotIndex::all()) {
        SCOPED_TRACE(s.value());
        // The offset the next field must start at. Beginning from 0 means the first field starts
        // the frame, and each step checks there is no gap or overlap.
        int next = 0;
        for (const SlotField& f : SlotFields(s)) {
            EXPECT_EQ(f.first, next);
            EXPECT_GT(f.width, 0);
            // Two unnamed runs never touch: they would be one.
            for (int r = f.first; r <= f.last(); ++r)
                ASSERT_EQ(FieldAt(s, r), f) << "r " << r;
            // Every byte of the field maps back to this same field, so fields in the list never
            // overlap.
            next = f.last() + 1;
        }
        // Offset 2730, the second checksum byte, is the last one, so every slot has 2731 bytes.
        EXPECT_EQ(next, 2731);
    }
    // Offsets one past the end, or below zero, throw rather than yield a field.
    EXPECT_THROW(FieldAt(SlotIndex(0), 2731), std::out_of_range);
    EXPECT_THROW(FieldAt(SlotIndex(0), -1), std::out_of_range);
}

TEST(SlotFieldMap, KeysAreUniqueWithinASlot)
{
    std::set<std::string> keys;
    // Slot 1 is used because only there does r 0 carry the key for the slot before's checksum,
    // which gives the final +1 in the count.
    for (const SlotField& f : SlotFields(SlotIndex(1)))
        if (f.named()) {
            // insert returns false in .second when the key was already seen. Unnamed runs are
            // skipped, so their shared empty key is not counted.
            EXPECT_TRUE(keys.insert(f.key()).second) << f.key();
        }
    // 15 roster arrays of 100, 2 x 125 unit bytes, 100 stock places, 14
    // tarot places, 2 x 62 inventory bytes, 9 single fields and the byte of
    // the slot before's checksum.
    EXPECT_EQ(keys.size(), 1500u + 250 + 100 + 14 + 124 + 9 + 1);
}
