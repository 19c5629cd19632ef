#pragma once

#include "model/BoundedIndex.h"

#include <string>
#include <vector>

namespace valgard {

// What a byte of a slot belongs to.
enum class FieldKind : unsigned char {
    Unnamed,          // no field: bytes the editor never decodes
    PreviousChecksum, // r = 0 of slots 2 and 3: the high byte of the slot before's checksum
    Marker,
    Chara, // one of the fifteen roster arrays (see SlotField::array)
    UnitPosition,
    UnitMember,
    Stock,
    Tarot,
    InventoryItem,
    InventoryCount,
    LeaderName,
    LeaderSex,
    Funds,
    ChaosFrame,
    Scenario,
    ClearedStages,
    ElapsedDays,
    Checksum,
};

// One field of a slot, or one run of unnamed bytes: a place in the slot
// frame r = 0..2730 with the element it belongs to. Numbers follow the
// command line: roster index 0..99, unit 1..25 with member slot 0..4, stock
// and tarot places, inventory entries 0-based.
struct SlotField {
    FieldKind kind = FieldKind::Unnamed;
    int first = 0; // slot-relative offset of the first byte
    int width = 1; // bytes
    int element = 0; // roster index, 5 x unit + member slot, place or entry
    int array = 0;   // which roster array, for Chara (kind 0 .. name 14)

    int last() const { return first + width - 1; }
    bool named() const { return kind != FieldKind::Unnamed; }
    // "chara.12.lv", "unit.3.member.2", "funds"; empty for unnamed bytes.
    std::string key() const;
    // "キャラクタ 12 Lv", "ユニット 3 メンバー 2", "総資産", "未使用".
    std::string label() const;
    // The label with the byte's place in a field of several bytes:
    // "総資産 (3/4)" for the third byte of the funds (the first is the lowest).
    std::string byteLabel(int r) const;
    // A single-byte field's bytes and short values are shown in hex.
    bool shownInHex() const;

    bool operator==(const SlotField&) const = default;
};

// The field that byte r (0..2730) of slot s belongs to. r = 2730 is the
// checksum's high byte, which is also r = 0 of the next slot.
const SlotField& FieldAt(SlotIndex s, int r);

// Every field of slot s in offset order, unnamed runs included: together
// they tile r = 0..2730 without gap or overlap.
const std::vector<SlotField>& SlotFields(SlotIndex s);

struct CharaField;
// The roster array of SlotField::array (an index into kCharaFields).
const CharaField& RosterArray(int array);

} // namespace valgard
