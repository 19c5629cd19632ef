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

// The dump's text, appended in place: a dump prints some 3,000 numbers and
// names, so no piece of it is built as a string of its own first.
class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text) {}

    TextOut& operator<<(std::string_view piece)
    {
        text_.append(piece);
        return *this;
    }
    TextOut& operator<<(char c)
    {
        text_ += c;
        return *this;
    }
    // A number right-aligned in `width` columns.
    TextOut& number(long long v, std::size_t width = 0)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        if (width > length)
            text_.append(width - length, ' ');
        text_.append(digits, length);
        return *this;
    }
    // A byte as two upper-case hex digits.
    TextOut& hex(std::uint8_t b)
    {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        text_ += kDigits[b >> 4];
        text_ += kDigits[b & 0x0F];
        return *this;
    }

private:
    std::string& text_;
};

// What a character line prints of a roster array: its key as export and
// edit spell it, and the width of the largest value it holds.
struct ArrayColumn {
    std::string_view key;
    std::size_t width = 1;
};

ArrayColumn Column(const RecordField& field)
{
    ArrayColumn column;
    for (const CharaField& f : kCharaFields)
        if (f.field == &field)
            column.key = f.key;
    for (auto max = field.maxValue(); max >= 10; max /= 10)
        ++column.width;
    return column;
}

// The page's number fields under their captions, in the page's order.
struct StatColumn {
    const RecordArray<RosterIndex>* field;
    std::string_view caption;
    std::size_t width;
    bool inAbilities; // Str..Luk, printed as one group
};

const std::vector<StatColumn>& StatColumns()
{
    using namespace layout;
    static const std::vector<StatColumn> columns = [] {
        std::vector<StatColumn> all;
        for (const CharaField& f : kCharaFields)
            if (IsPageStat(f.field))
                all.push_back({f.field, f.caption, Column(*f.field).width,
                               f.field->first > kCharaStr.first && f.field->first <= kCharaLuk.first});
        return all;
    }();
    return columns;
}

void CharaLine(TextOut& out, ConstSlot slot, RosterIndex i)
{
    using namespace layout;
    static const ArrayColumn kind = Column(kCharaKind), flags = Column(kCharaFlags), cls = Column(kCharaClass),
                             equip = Column(kCharaEquip), name = Column(kCharaName);
    const CharaRecord c = ReadChara(slot, i);
    out << "  ";
    out.number(i.value(), 2) << (c.present ? " + " : " - ") << kind.key << ' ';
    out.number(c.kind, kind.width) << ' ' << flags.key << " 0x";
    out.hex(c.flags) << ' ' << (c.large ? 'L' : 'S') << (c.leader ? '*' : ' ');
    for (const StatColumn& stat : StatColumns()) {
        out << (stat.inAbilities ? " " : "  ") << stat.caption << ' ';
        out.number(ReadField(slot, *stat.field, i), stat.width);
        if (stat.field == kNextLvField.field) {
            out << " (" << kNextLvField.key << ' ';
            out.number(c.next, 4) << ')';
        }
    }
    out << "  " << cls.key << ' ';
    out.number(c.classId, cls.width) << ' ' << FuncClass(c.classId);
    out << "  " << equip.key << ' ';
    out.number(c.equip, equip.width) << ' ' << FuncItem(c.equip);
    out << "  " << name.key << ' ';
    out.number(c.nameCode, name.width) << ' ' << FuncName(c.nameCode);
    out << "  fixed " << FuncFixName(c.kind) << '\n';
}

void UnitLine(TextOut& out, ConstSlot slot, UnitIndex u, const DisplayNames& names)
{
    const auto raw = ReadUnitBytes(slot, u);
    out << "  ";
    if (u.value() + 1 < 10)
        out << '0';
    out.number(u.value() + 1) << "  " << Say("members");
    for (auto b : raw.member)
        (out << ' ').hex(b);
    out << "  " << Say("positions");
    for (auto b : raw.position)
        (out << ' ').hex(b);
    out << ' ';
    const auto unitMembers = ReadUnit(slot, u);
    if (unitMembers.empty())
        out << " -";
    for (const auto& m : unitMembers) {
        if (m.cell) {
            out << Say(" [cell {}]", {std::to_string(m.cell->value())});
        } else {
            std::string hex;
            TextOut(hex).hex(m.position);
            out << Say(" [position {}]", {hex});
        }
        out << " #";
        out.number(m.chara.value()) << ' ' << names[m.chara.value()];
        if (m.leader)
            out << Say(" (leader)");
    }
    out << '\n';
}

} // namespace

std::string SlotToText(ConstSlot slot)
{
    const auto names = NameTexts(ReadRosterNames(slot));
    std::string text;
    text.reserve(32 * 1024); // the demo save's slot prints 27 KB
    TextOut out(text);
    out << Say("slot {}", {std::to_string(slot.index().value() + 1)}) << '\n';
    out << Say("funds") << ' ';
    out.number(ReadFunds(slot)) << '\n' << Say("chaos frame") << ' ';
    out.number(ReadChaosFrame(slot)) << '\n' << Say("days") << ' ';
    out.number(ReadElapsedDays(slot)) << '\n';
    const auto name = ReadOpinionLeaderName(slot);
    const auto sex = ReadOpinionLeaderSex(slot);
    out << Say("opinion leader {}  bytes {}  sex {} {}",
               {DecodeGameText(name, 0, NameFieldChars), HexBytes(name.data(), name.size()), std::to_string(sex),
                SexWording(sex)})
        << '\n';
    const auto stages = ReadClearedStages(slot);
    out << Say("cleared stages ({}):", {std::to_string(stages.size())});
    for (auto stage : stages)
        out << ' ', out.number(stage.value());
    out << '\n';

    out << Say("characters:") << '\n';
    for (auto i : RosterIndex::all())
        CharaLine(out, slot, i);

    out << Say("units:") << '\n';
    for (auto u : UnitIndex::all())
        UnitLine(out, slot, u, names);

    const auto stock = ReadStock(slot);
    out << Say("stock ({}):", {std::to_string(stock.size())}) << '\n';
    for (auto k : stock) {
        out << "  #";
        out.number(k.value()) << ' ' << names[k.value()] << '\n';
    }

    out << Say("tarot:") << '\n';
    const auto hand = ReadTarotHand(slot);
    for (std::size_t p = 0; p < hand.size(); ++p) {
        out << "  ";
        out.number(static_cast<long long>(p), 2) << "  ";
        out.number(hand[p], 3) << ' ' << FuncTalot(hand[p]) << '\n';
    }

    out << Say("items:") << '\n';
    const auto items = ReadInventory(slot);
    for (std::size_t e = 0; e < items.size(); ++e) {
        out << "  ";
        out.number(static_cast<long long>(e), 2) << "  ";
        out.number(items[e].item, 3) << " x ";
        out.number(items[e].count, 3) << ' ' << FuncItem(items[e].item) << '\n';
    }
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
