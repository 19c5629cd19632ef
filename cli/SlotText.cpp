#include "cli/SlotText.h"

#include "cli/CliLanguage.h"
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
    std::string line = Format("  %02d  ", u.value() + 1) + Say("members");
    for (auto b : raw.member)
        AppendHexByte(line, b);
    line += "  " + Say("positions");
    for (auto b : raw.position)
        AppendHexByte(line, b);
    line += " ";
    const auto members = ReadUnit(slot, u);
    if (members.empty())
        line += " -";
    for (const auto& m : members) {
        line += m.cell ? Say(" [cell {}]", {std::to_string(m.cell->value())})
                       : Say(" [position {}]", {Format("%02X", m.position)});
        line += Format(" #%d ", m.chara.value()) + names[m.chara.value()];
        if (m.leader)
            line += Say(" (leader)");
    }
    return line + "\n";
}

} // namespace

std::string SlotToText(ConstSlot slot)
{
    const auto names = NameTexts(ReadRosterNames(slot));
    std::string text = Say("slot {}", {std::to_string(slot.index().value() + 1)}) + "\n";
    text += Say("funds") + " " + std::to_string(ReadFunds(slot)) + "\n";
    text += Say("chaos frame") + " " + std::to_string(ReadChaosFrame(slot)) + "\n";
    text += Say("days") + " " + std::to_string(ReadElapsedDays(slot)) + "\n";
    const auto name = ReadOpinionLeaderName(slot);
    const auto sex = ReadOpinionLeaderSex(slot);
    text += Say("opinion leader {}  bytes {}  sex {} {}",
                {DecodeGameText(name, 0, NameFieldChars), HexBytes(name.data(), name.size()), std::to_string(sex),
                 SexWording(sex)})
            + "\n";
    const auto stages = ReadClearedStages(slot);
    text += Say("cleared stages ({}):", {std::to_string(stages.size())});
    for (auto stage : stages)
        text += Format(" %d", stage.value());
    text += "\n";

    text += Say("characters:") + "\n";
    for (auto i : RosterIndex::all())
        text += CharaLine(slot, i);

    text += Say("units:") + "\n";
    for (auto u : UnitIndex::all())
        text += UnitLine(slot, u, names);

    const auto stock = ReadStock(slot);
    text += Say("stock ({}):", {std::to_string(stock.size())}) + "\n";
    for (auto k : stock)
        text += Format("  #%d ", k.value()) + names[k.value()] + "\n";

    text += Say("tarot:") + "\n";
    const auto hand = ReadTarotHand(slot);
    for (std::size_t p = 0; p < hand.size(); ++p)
        text += Format("  %2zu  %3u ", p, hand[p]) + std::string(FuncTalot(hand[p])) + "\n";

    text += Say("items:") + "\n";
    const auto items = ReadInventory(slot);
    for (std::size_t e = 0; e < items.size(); ++e)
        text += Format("  %2zu  %3u x %3u ", e, items[e].item, items[e].count) + std::string(FuncItem(items[e].item))
                + "\n";
    return text;
}

std::string FileInfoToText(const SaveImage& image, const std::string& path)
{
    std::string text = Say("{}: {} bytes", {path, std::to_string(image.size())}) + "\n";
    for (auto s : SlotIndex::all()) {
        const ConstSlot slot{image, s};
        const auto stored = StoredSlotChecksum(slot);
        const auto computed = ComputeSlotChecksum(slot);
        text += Say("slot {}: {}  marker {}  checksum {}, computed {}: {}",
                    {std::to_string(s.value() + 1), SlotInUse(slot) ? Say("in use    ") : Say("not in use"),
                     Format("0x%04X", slot.u16(kMarkerOffset)), Format("0x%04X", stored), Format("0x%04X", computed),
                     stored == computed ? Say("ok") : Say("WRONG")})
                + "\n";
    }
    return text;
}

} // namespace valgard
