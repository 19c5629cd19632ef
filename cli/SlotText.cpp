#include "cli/SlotText.h"

#include "cli/CliWording.h"
#include "cli/SlotJson.h"
#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/Units.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace valgard {

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// The key of a roster array, as export and edit spell it.
std::string Key(const RecordField& field)
{
    for (const CharaField& f : kCharaFields)
        if (f.field == &field)
            return std::string(f.key);
    return {};
}

// A number right-aligned in `width` columns (a dump prints some 2,000 of
// them: no format string to parse each time).
std::string Padded(long long v, std::size_t width)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    std::string text(width > length ? width - length : 0, ' ');
    return text.append(digits, end);
}

// A stored value right-aligned to the width of the largest its field holds.
std::string Number(const RecordField& field, std::uint32_t v)
{
    std::size_t width = 1;
    for (auto max = field.maxValue(); max >= 10; max /= 10)
        ++width;
    return Padded(v, width);
}

// A byte as two upper-case hex digits.
void AppendHexDigits(std::string& line, std::uint8_t b)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    line += kDigits[b >> 4];
    line += kDigits[b & 0x0F];
}

// " XX".
void AppendHexByte(std::string& line, std::uint8_t b)
{
    line += ' ';
    AppendHexDigits(line, b);
}

std::string CharaLine(ConstSlot slot, RosterIndex i)
{
    using namespace layout;
    const CharaRecord c = ReadChara(slot, i);
    auto keyed = [&](const RecordArray<RosterIndex>& f) { return Key(f) + " " + Number(f, ReadField(slot, f, i)); };

    std::string line = "  " + Padded(i.value(), 2) + (c.present ? " + " : " - ") + keyed(kCharaKind) + " "
                       + Key(kCharaFlags) + " 0x";
    AppendHexDigits(line, c.flags);
    line += {' ', c.large ? 'L' : 'S', c.leader ? '*' : ' '};
    // The page's number fields under its captions, the six abilities Str..Luk in one group.
    for (const CharaField& f : kCharaFields) {
        if (!IsPageStat(f.field))
            continue;
        const bool inAbilities = f.field->first > kCharaStr.first && f.field->first <= kCharaLuk.first;
        line += inAbilities ? " " : "  ";
        line += std::string(f.caption) + " " + Number(*f.field, ReadField(slot, *f.field, i));
        if (f.field == kNextLvField.field)
            line += " (" + std::string(kNextLvField.key) + " " + Padded(c.next, 4) + ")";
    }
    line += "  " + keyed(kCharaClass) + " " + std::string(FuncClass(c.classId));
    line += "  " + keyed(kCharaEquip) + " " + std::string(FuncItem(c.equip));
    line += "  " + keyed(kCharaName) + " " + std::string(FuncName(c.nameCode));
    line += "  fixed " + std::string(FuncFixName(c.kind)) + "\n";
    return line;
}

std::string UnitLine(ConstSlot slot, UnitIndex u, const DisplayNames& names)
{
    const auto raw = ReadUnitBytes(slot, u);
    std::string line = Format("  %02d  members", u.value() + 1);
    for (auto b : raw.member)
        AppendHexByte(line, b);
    line += "  positions";
    for (auto b : raw.position)
        AppendHexByte(line, b);
    line += " ";
    const auto members = ReadUnit(slot, u);
    if (members.empty())
        line += " -";
    for (const auto& m : members) {
        line += m.cell ? Format(" [cell %d]", m.cell->value()) : Format(" [position %02X]", m.position);
        line += Format(" #%d ", m.chara.value()) + names[m.chara.value()];
        if (m.leader)
            line += " (leader)";
    }
    return line + "\n";
}

} // namespace

std::string SlotToText(ConstSlot slot)
{
    const auto names = NameTexts(ReadRosterNames(slot));
    std::string text = Format("slot %d\n", slot.index().value() + 1);
    text += Format("funds %u\nchaos frame %u\ndays %u\n", ReadFunds(slot), ReadChaosFrame(slot),
                   ReadElapsedDays(slot));
    const auto name = ReadOpinionLeaderName(slot);
    const auto sex = ReadOpinionLeaderSex(slot);
    text += "opinion leader " + DecodeGameText(name, 0, NameFieldChars) + "  bytes "
            + HexBytes(name.data(), name.size()) + Format("  sex %u ", sex) + SexWording(sex)
            + "\n";
    const auto stages = ReadClearedStages(slot);
    text += Format("cleared stages (%zu):", stages.size());
    for (auto stage : stages)
        text += Format(" %d", stage.value());
    text += "\n";

    text += "characters:\n";
    for (auto i : RosterIndex::all())
        text += CharaLine(slot, i);

    text += "units:\n";
    for (auto u : UnitIndex::all())
        text += UnitLine(slot, u, names);

    const auto stock = ReadStock(slot);
    text += Format("stock (%zu):\n", stock.size());
    for (auto k : stock)
        text += Format("  #%d ", k.value()) + names[k.value()] + "\n";

    text += "tarot:\n";
    const auto hand = ReadTarotHand(slot);
    for (std::size_t p = 0; p < hand.size(); ++p)
        text += Format("  %2zu  %3u ", p, hand[p]) + std::string(FuncTalot(hand[p])) + "\n";

    text += "items:\n";
    const auto items = ReadInventory(slot);
    for (std::size_t e = 0; e < items.size(); ++e)
        text += Format("  %2zu  %3u x %3u ", e, items[e].item, items[e].count) + std::string(FuncItem(items[e].item))
                + "\n";
    return text;
}

std::string FileInfoToText(const SaveImage& image, const std::string& path)
{
    std::string text = path + Format(": %zu bytes\n", image.size());
    for (auto s : SlotIndex::all()) {
        const ConstSlot slot{image, s};
        const auto stored = StoredSlotChecksum(slot);
        const auto computed = ComputeSlotChecksum(slot);
        text += Format("slot %d: %s  marker 0x%04X  checksum 0x%04X, computed 0x%04X: %s\n", s.value() + 1,
                       SlotInUse(slot) ? "in use    " : "not in use", slot.u16(kMarkerOffset), stored,
                       computed, stored == computed ? "ok" : "WRONG");
    }
    return text;
}

} // namespace valgard
