#include "cli/SlotText.h"

#include "cli/CliWording.h"
#include "cli/RosterNames.h"
#include "cli/SlotJson.h"
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/Units.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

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

std::string CharaLine(const CharaRecord& c, RosterIndex i)
{
    std::string line = Format("  %2d %s kind %3u flags 0x%02X %c%c  Lv %3u  Exp %3u (next %4d)  HP %5u  Str %3u "
                              "Agi %3u Int %3u Cha %3u Ali %3u Luk %3u  Cost %5u  ",
                              i.value(), c.present ? "+" : "-", c.kind, c.flags, c.large ? 'L' : 'S',
                              c.leader ? '*' : ' ', c.lv, c.exp, c.next, c.hp, c.str, c.agi, c.intel, c.cha, c.ali,
                              c.luk, c.cost);
    line += Format("class %3u ", c.classId) + std::string(FuncClass(c.classId));
    line += Format("  equip %3u ", c.equip) + std::string(FuncItem(c.equip));
    line += Format("  name %5u ", c.nameCode) + std::string(FuncName(c.nameCode));
    line += "  fixed " + std::string(FuncFixName(c.kind)) + "\n";
    return line;
}

std::string UnitLine(const SaveImage& image, SlotIndex s, UnitIndex u, const DisplayNames& names)
{
    const auto raw = ReadUnitBytes(image, s, u);
    std::string line = Format("  %02d  members", u.value() + 1);
    for (auto b : raw.member)
        line += Format(" %02X", b);
    line += "  positions";
    for (auto b : raw.position)
        line += Format(" %02X", b);
    line += " ";
    const auto members = ReadUnit(image, s, u);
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

std::string SlotToText(const SaveImage& image, SlotIndex s)
{
    const auto names = RosterNamesAtOpen(image, s);
    std::string text = Format("slot %d\n", s.value() + 1);
    text += Format("funds %u\nchaos frame %u\ndays %u\n", ReadFunds(image, s), ReadChaosFrame(image, s),
                   ReadElapsedDays(image, s));
    const auto name = ReadOpinionLeaderName(image, s);
    const auto sex = ReadOpinionLeaderSex(image, s);
    text += "opinion leader " + DecodeGameText(name, 0, NameFieldChars) + "  bytes "
            + HexBytes(name.data(), name.size()) + Format("  sex %u ", sex) + SexWording(sex)
            + "\n";
    const auto stages = ReadClearedStages(image, s);
    text += Format("cleared stages (%zu):", stages.size());
    for (auto stage : stages)
        text += Format(" %d", stage.value());
    text += "\n";

    text += "characters:\n";
    for (auto i : RosterIndex::all())
        text += CharaLine(ReadChara(image, s, i), i);

    text += "units:\n";
    for (auto u : UnitIndex::all())
        text += UnitLine(image, s, u, names);

    const auto stock = ReadStock(image, s);
    text += Format("stock (%zu):\n", stock.size());
    for (auto k : stock)
        text += Format("  #%d ", k.value()) + names[k.value()] + "\n";

    text += "tarot:\n";
    const auto hand = ReadTarotHand(image, s);
    for (std::size_t p = 0; p < hand.size(); ++p)
        text += Format("  %2zu  %3u ", p, hand[p]) + std::string(FuncTalot(hand[p])) + "\n";

    text += "items:\n";
    const auto items = ReadInventory(image, s);
    for (std::size_t e = 0; e < items.size(); ++e)
        text += Format("  %2zu  %3u x %3u ", e, items[e].item, items[e].count) + std::string(FuncItem(items[e].item))
                + "\n";
    return text;
}

std::string FileInfoToText(const SaveImage& image, const std::string& path)
{
    std::string text = path + Format(": %zu bytes\n", image.size());
    for (auto s : SlotIndex::all()) {
        const auto stored = StoredSlotChecksum(image, s);
        const auto computed = ComputeSlotChecksum(image, s);
        text += Format("slot %d: %s  marker 0x%04X  checksum 0x%04X, computed 0x%04X: %s\n", s.value() + 1,
                       SlotInUse(image, s) ? "in use    " : "not in use", image.u16(s, kMarkerOffset), stored,
                       computed, stored == computed ? "ok" : "WRONG");
    }
    return text;
}

} // namespace valgard
