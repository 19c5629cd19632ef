#pragma once

#include "model/BoundedIndex.h"
#include "model/Slot.h"

#include <array>
#include <cstdint>

namespace valgard {

// NEXT Lv, the experience still needed, runs 0..100 on the page; the
// stored Exp is 100 - next.
inline constexpr int kNextLvMax = 100;

// One roster entry as stored, plus the values the character page derives.
struct CharaRecord {
    std::uint8_t kind = 0; // 0 absent; the fixed characters' values are the vocabulary's
    std::uint8_t classId = 0;
    std::uint8_t flags = 0;
    std::uint8_t lv = 0;
    std::uint8_t exp = 0;
    std::uint16_t hp = 0;
    std::uint8_t str = 0;
    std::uint8_t agi = 0;
    std::uint8_t intel = 0;
    std::uint8_t cha = 0;
    std::uint8_t ali = 0;
    std::uint8_t luk = 0;
    std::uint16_t cost = 0;
    std::uint8_t equip = 0;
    std::uint16_t nameCode = 0;

    bool present = false; // kind != 0
    bool large = false;   // flags bit 6
    bool leader = false;  // flags bit 7
    int next = kNextLvMax; // 100 - exp; negative when exp is above 100

    bool operator==(const CharaRecord&) const = default;
};

// The ten numeric fields of the character page, as the page holds them.
// `next` is the experience still needed (NEXT Lv), not the stored Exp.
struct CharaStats {
    int lv = 0;
    int next = kNextLvMax;
    int hp = 0;
    int str = 0;
    int agi = 0;
    int intel = 0;
    int cha = 0;
    int ali = 0;
    int luk = 0;
    int cost = 0;

    bool operator==(const CharaStats&) const = default;
};

CharaRecord ReadChara(ConstSlot slot, RosterIndex i);
// The page values of a record (next clamped to the field's 0..100 as the page shows it).
CharaStats StatsOf(const CharaRecord& record);

// Writes the ten numeric fields: the low 8 or 16 bits of each value, and
// Exp = (100 - next) mod 256. Kind, class, flags, equipment and name stay.
void WriteCharaStats(Slot slot, RosterIndex i, const CharaStats& stats);

void SetCharaKind(Slot slot, RosterIndex i, std::uint8_t kind);
// Absent: kind 0. Present: kind becomes the class byte, or 1 when that is 0.
void SetCharaPresent(Slot slot, RosterIndex i, bool present);
void SetCharaClass(Slot slot, RosterIndex i, std::uint8_t classId);
// Flip one bit of the flags byte; the other seven bits keep the game's values.
void SetCharaSize(Slot slot, RosterIndex i, bool large);
void SetCharaLeader(Slot slot, RosterIndex i, bool leader);
bool CharaIsLeader(ConstSlot slot, RosterIndex i);
void SetCharaEquip(Slot slot, RosterIndex i, std::uint8_t item);
void SetCharaName(Slot slot, RosterIndex i, std::uint16_t code);

// The name codes in roster order, present or not.
std::array<std::uint16_t, kRosterSize> ReadRosterNames(ConstSlot slot);

} // namespace valgard
