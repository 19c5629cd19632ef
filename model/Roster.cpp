/*
 * Reads and writes one character of a slot's roster, where each field is its own parallel array
 * indexed by RosterIndex. A character is gathered with one ReadField per array and changed with
 * one WriteField per field. ReadChara builds a CharaRecord and derives present, large, leader and
 * next from the stored bytes. StatsOf turns that record into the page's values, and
 * WriteCharaStats writes them back through WriteCharaStat, which turns next back into the stored
 * Exp. The flag setters read the flags byte, change one bit and write the byte back.
 */
#include "model/Roster.h"

#include "model/CharaFields.h"
#include "model/RecordLayout.h"

#include <algorithm>

namespace valgard {

namespace {

std::uint32_t Get(ConstSlot slot, const RecordArray<RosterIndex>& f, RosterIndex i)
{
    return ReadField(slot, f, i);
}

// An out-of-range int wraps instead of failing: next 120 gives Exp 100 - 120 = -20, which becomes
// 0xFFFFFFEC, and the 1-byte Exp array keeps 0xEC (236).
void Put(Slot slot, const RecordArray<RosterIndex>& f, RosterIndex i, int value)
{
    // Conversion to unsigned keeps the low bits, which is what the page's
    // commit stores.
    WriteField(slot, f, i, static_cast<std::uint32_t>(value));
}

// This is a read-modify-write of the shared flags byte. For example, flags 0x41 with the leader
// bit turned on become 0xC1, and with the large bit turned off they become 0x01.
void SetFlagBit(Slot slot, RosterIndex i, std::uint8_t bit, bool on)
{
    const auto flags = static_cast<std::uint8_t>(Get(slot, layout::kCharaFlags, i));
    Put(slot, layout::kCharaFlags, i, on ? (flags | bit) : (flags & ~bit));
}

} // namespace

CharaRecord ReadChara(ConstSlot slot, RosterIndex i)
{
    using namespace layout;
    CharaRecord c;
    c.kind = static_cast<std::uint8_t>(Get(slot, kCharaKind, i));
    c.classId = static_cast<std::uint8_t>(Get(slot, kCharaClass, i));
    c.flags = static_cast<std::uint8_t>(Get(slot, kCharaFlags, i));
    c.lv = static_cast<std::uint8_t>(Get(slot, kCharaLv, i));
    c.exp = static_cast<std::uint8_t>(Get(slot, kCharaExp, i));
    c.hp = static_cast<std::uint16_t>(Get(slot, kCharaHp, i));
    c.str = static_cast<std::uint8_t>(Get(slot, kCharaStr, i));
    c.agi = static_cast<std::uint8_t>(Get(slot, kCharaAgi, i));
    c.intel = static_cast<std::uint8_t>(Get(slot, kCharaInt, i));
    c.cha = static_cast<std::uint8_t>(Get(slot, kCharaCha, i));
    c.ali = static_cast<std::uint8_t>(Get(slot, kCharaAli, i));
    c.luk = static_cast<std::uint8_t>(Get(slot, kCharaLuk, i));
    c.cost = static_cast<std::uint16_t>(Get(slot, kCharaCost, i));
    c.equip = static_cast<std::uint8_t>(Get(slot, kCharaEquip, i));
    c.nameCode = static_cast<std::uint16_t>(Get(slot, kCharaName, i));
    c.present = c.kind != 0;
    c.large = (c.flags & kLargeBit) != 0;
    c.leader = (c.flags & kLeaderBit) != 0;
    // Exp 30 gives next 70. Exp 120 gives next -20, which stays negative here so that an unusual
    // stored value shows up in the record.
    c.next = kNextLvMax - c.exp;
    return c;
}

CharaStats StatsOf(const CharaRecord& c)
{
    // The clamp makes the stats differ from the stored bytes: Exp 120 (next -20) shows as next 0,
    // and writing these stats back stores Exp 100.
    return {c.lv, std::clamp(c.next, 0, kNextLvMax), c.hp, c.str, c.agi, c.intel, c.cha, c.ali, c.luk, c.cost};
}

void WriteCharaStats(Slot slot, RosterIndex i, const CharaStats& v)
{
    // Each entry of kCharaStatFields pairs a layout array with a CharaStats member, so the writes
    // go in the order of that table.
    for (const CharaStatField& f : kCharaStatFields)
        WriteCharaStat(slot, i, f, v.*f.member);
}

void WriteCharaStat(Slot slot, RosterIndex i, const CharaStatField& f, int value)
{
    // The page shows the experience still needed; the save keeps what was gathered.
    Put(slot, *f.field, i, f.member == &CharaStats::next ? kNextLvMax - value : value);
}

void SetCharaKind(Slot slot, RosterIndex i, std::uint8_t kind)
{
    Put(slot, layout::kCharaKind, i, kind);
}

void SetCharaPresent(Slot slot, RosterIndex i, bool present)
{
    // A character made present becomes an ordinary one whose kind is its
    // class; a fixed character therefore loses its identity on the way.
    std::uint8_t kind = 0;
    // A class byte of 5 gives kind 5. Class 0 gives kind 1, so a present character never gets the
    // absent kind 0.
    if (present) {
        kind = static_cast<std::uint8_t>(Get(slot, layout::kCharaClass, i));
        if (kind == 0)
            kind = 1;
    }
    SetCharaKind(slot, i, kind);
}

void SetCharaClass(Slot slot, RosterIndex i, std::uint8_t classId)
{
    Put(slot, layout::kCharaClass, i, classId);
}

void SetCharaSize(Slot slot, RosterIndex i, bool large)
{
    SetFlagBit(slot, i, layout::kLargeBit, large);
}

void SetCharaLeader(Slot slot, RosterIndex i, bool leader)
{
    SetFlagBit(slot, i, layout::kLeaderBit, leader);
}

bool CharaIsLeader(ConstSlot slot, RosterIndex i)
{
    // This reads only the flags byte, not a whole record.
    return (Get(slot, layout::kCharaFlags, i) & layout::kLeaderBit) != 0;
}

void SetCharaEquip(Slot slot, RosterIndex i, std::uint8_t item)
{
    Put(slot, layout::kCharaEquip, i, item);
}

void SetCharaName(Slot slot, RosterIndex i, std::uint16_t code)
{
    Put(slot, layout::kCharaName, i, code);
}

std::array<std::uint16_t, kRosterSize> ReadRosterNames(ConstSlot slot)
{
    std::array<std::uint16_t, kRosterSize> codes{};
    // Each code lands at the array position i.value(), whatever the character's kind.
    for (auto i : RosterIndex::all())
        codes[i.value()] = static_cast<std::uint16_t>(Get(slot, layout::kCharaName, i));
    return codes;
}

} // namespace valgard
