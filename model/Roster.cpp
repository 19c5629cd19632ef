#include "model/Roster.h"

#include "model/CharaFields.h"
#include "model/RecordLayout.h"

#include <algorithm>

namespace valgard {

namespace {

std::uint32_t Get(const SaveImage& image, SlotIndex s, const RecordField& f, RosterIndex i)
{
    return ReadField(image, s, f, i.value());
}

void Put(SaveImage& image, SlotIndex s, const RecordField& f, RosterIndex i, int value)
{
    // Conversion to unsigned keeps the low bits, which is what the page's
    // commit stores.
    WriteField(image, s, f, i.value(), static_cast<std::uint32_t>(value));
}

void SetFlagBit(SaveImage& image, SlotIndex s, RosterIndex i, std::uint8_t bit, bool on)
{
    const auto flags = static_cast<std::uint8_t>(Get(image, s, layout::kCharaFlags, i));
    Put(image, s, layout::kCharaFlags, i, on ? (flags | bit) : (flags & ~bit));
}

} // namespace

CharaRecord ReadChara(const SaveImage& image, SlotIndex s, RosterIndex i)
{
    using namespace layout;
    CharaRecord c;
    c.kind = static_cast<std::uint8_t>(Get(image, s, kCharaKind, i));
    c.classId = static_cast<std::uint8_t>(Get(image, s, kCharaClass, i));
    c.flags = static_cast<std::uint8_t>(Get(image, s, kCharaFlags, i));
    c.lv = static_cast<std::uint8_t>(Get(image, s, kCharaLv, i));
    c.exp = static_cast<std::uint8_t>(Get(image, s, kCharaExp, i));
    c.hp = static_cast<std::uint16_t>(Get(image, s, kCharaHp, i));
    c.str = static_cast<std::uint8_t>(Get(image, s, kCharaStr, i));
    c.agi = static_cast<std::uint8_t>(Get(image, s, kCharaAgi, i));
    c.intel = static_cast<std::uint8_t>(Get(image, s, kCharaInt, i));
    c.cha = static_cast<std::uint8_t>(Get(image, s, kCharaCha, i));
    c.ali = static_cast<std::uint8_t>(Get(image, s, kCharaAli, i));
    c.luk = static_cast<std::uint8_t>(Get(image, s, kCharaLuk, i));
    c.cost = static_cast<std::uint16_t>(Get(image, s, kCharaCost, i));
    c.equip = static_cast<std::uint8_t>(Get(image, s, kCharaEquip, i));
    c.nameCode = static_cast<std::uint16_t>(Get(image, s, kCharaName, i));
    c.present = c.kind != 0;
    c.large = (c.flags & kLargeBit) != 0;
    c.leader = (c.flags & kLeaderBit) != 0;
    c.next = kNextLvMax - c.exp;
    return c;
}

CharaStats StatsOf(const CharaRecord& c)
{
    return {c.lv, std::clamp(c.next, 0, kNextLvMax), c.hp, c.str, c.agi, c.intel, c.cha, c.ali, c.luk, c.cost};
}

void WriteCharaStats(SaveImage& image, SlotIndex s, RosterIndex i, const CharaStats& v)
{
    for (const CharaStatField& f : kCharaStatFields)
        WriteCharaStat(image, s, i, f, v.*f.member);
}

void WriteCharaStat(SaveImage& image, SlotIndex s, RosterIndex i, const CharaStatField& f, int value)
{
    // The page shows the experience still needed; the save keeps what was gathered.
    Put(image, s, *f.field, i, f.member == &CharaStats::next ? kNextLvMax - value : value);
}

void SetCharaKind(SaveImage& image, SlotIndex s, RosterIndex i, std::uint8_t kind)
{
    Put(image, s, layout::kCharaKind, i, kind);
}

void SetCharaPresent(SaveImage& image, SlotIndex s, RosterIndex i, bool present)
{
    // A character made present becomes an ordinary one whose kind is its
    // class; a fixed character therefore loses its identity on the way.
    std::uint8_t kind = 0;
    if (present) {
        kind = static_cast<std::uint8_t>(Get(image, s, layout::kCharaClass, i));
        if (kind == 0)
            kind = 1;
    }
    SetCharaKind(image, s, i, kind);
}

void SetCharaClass(SaveImage& image, SlotIndex s, RosterIndex i, std::uint8_t classId)
{
    Put(image, s, layout::kCharaClass, i, classId);
}

void SetCharaSize(SaveImage& image, SlotIndex s, RosterIndex i, bool large)
{
    SetFlagBit(image, s, i, layout::kLargeBit, large);
}

void SetCharaLeader(SaveImage& image, SlotIndex s, RosterIndex i, bool leader)
{
    SetFlagBit(image, s, i, layout::kLeaderBit, leader);
}

bool CharaIsLeader(const SaveImage& image, SlotIndex s, RosterIndex i)
{
    return (Get(image, s, layout::kCharaFlags, i) & layout::kLeaderBit) != 0;
}

void SetCharaEquip(SaveImage& image, SlotIndex s, RosterIndex i, std::uint8_t item)
{
    Put(image, s, layout::kCharaEquip, i, item);
}

void SetCharaName(SaveImage& image, SlotIndex s, RosterIndex i, std::uint16_t code)
{
    Put(image, s, layout::kCharaName, i, code);
}

std::array<std::uint16_t, kRosterSize> ReadRosterNames(const SaveImage& image, SlotIndex s)
{
    std::array<std::uint16_t, kRosterSize> codes{};
    for (auto i : RosterIndex::all())
        codes[i.value()] = static_cast<std::uint16_t>(Get(image, s, layout::kCharaName, i));
    return codes;
}

} // namespace valgard
