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

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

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

// The decimal digits of v, with a minus sign before them when v is
// negative, written so that the last one ends just before `end`; returns
// where the text starts.
char* DigitsBefore(char* end, long long v)
{
    auto u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    for (; u >= 100; u /= 100)
        std::memcpy(end -= 2, kPairs + 2 * (u % 100), 2);
    if (u >= 10)
        std::memcpy(end -= 2, kPairs + 2 * u, 2);
    else
        *--end = static_cast<char>('0' + u);
    if (v < 0)
        *--end = '-';
    return end;
}

// Every byte value's digits, right-aligned in three characters ("  7",
// " 42", "255") and left-aligned with their count in the fourth byte: most
// numbers of a dump are single bytes, and a fixed-size copy of these is
// cheaper than dividing.
struct ByteDigits {
    char right[256][4] = {};
    char left[256][4] = {};
    constexpr ByteDigits()
    {
        for (int v = 0; v < 256; ++v) {
            const int length = 1 + (v >= 10) + (v >= 100);
            const char digits[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                                    static_cast<char>('0' + v % 10)};
            for (int c = 0; c < 3; ++c) {
                right[v][c] = c < 3 - length ? ' ' : digits[c];
                left[v][c] = c < length ? digits[3 - length + c] : ' ';
            }
            left[v][3] = static_cast<char>(length);
        }
    }
};
inline constexpr ByteDigits kByteDigits;

// The dump's text, written in place: a dump prints some 3,000 numbers and
// names, 27 KB for the demo save, so the writer keeps a pointer into room
// made ahead and checks the room once a piece. The room always has kBlock
// bytes to spare, so a short piece made once (Short) is copied as one block
// of kBlock bytes, whatever its length. The text is complete when the
// writer is gone.
class TextOut {
public:
    static constexpr std::size_t kBlock = 16;

    explicit TextOut(std::string& text) : text_(text)
    {
        text_.reserve(32 * 1024); // the demo save's slot prints 27 KB
        grow(0);
    }
    ~TextOut() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    TextOut& operator<<(std::string_view piece)
    {
        if (piece.empty())
            return *this; // an empty view may have no data at all
        room(piece.size());
        std::memcpy(at_, piece.data(), piece.size());
        at_ += piece.size();
        return *this;
    }
    TextOut& operator<<(char c)
    {
        room(1);
        *at_++ = c;
        return *this;
    }
    // A number right-aligned in `width` columns.
    TextOut& number(long long v, std::size_t width = 0)
    {
        room(24 + width);
        if (v >= 0 && v < 256) {
            const char* digits = kByteDigits.left[v];
            const auto length = static_cast<std::size_t>(digits[3]);
            for (; width > length; --width)
                *at_++ = ' ';
            std::memcpy(at_, digits, 4);
            at_ += length;
            return *this;
        }
        auto u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        std::size_t length = (v < 0) + 1;
        for (auto lead = u; lead >= 10; lead /= 10)
            ++length;
        for (; width > length; --width)
            *at_++ = ' ';
        DigitsBefore(at_ += length, v);
        return *this;
    }
    // Room for a piece of n bytes and a pointer to it; the caller writes it.
    char* piece(std::size_t n)
    {
        room(n);
        char* at = at_;
        at_ += n;
        return at;
    }
    // A byte as two upper-case hex digits.
    TextOut& hex(std::uint8_t b)
    {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        room(2);
        *at_++ = kDigits[b >> 4];
        *at_++ = kDigits[b & 0x0F];
        return *this;
    }

    // A piece of at most kBlock bytes, made once and written many times.
    struct Short {
        char bytes[kBlock] = {};
        std::size_t size = 0;
    };
    static Short shortPiece(std::string_view piece)
    {
        if (piece.size() > kBlock)
            throw std::length_error("a short piece of the dump is longer than its block");
        Short s;
        s.size = piece.size();
        std::memcpy(s.bytes, piece.data(), s.size);
        return s;
    }
    TextOut& operator<<(const Short& piece)
    {
        room(kBlock);
        std::memcpy(at_, piece.bytes, kBlock);
        at_ += piece.size;
        return *this;
    }

private:
    // Room for n more bytes, and for a block beyond them.
    void room(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - at_) < n + kBlock)
            grow(n + kBlock);
    }
    // The string is sized up 2 KB at a time: each step is cleared before it
    // is written over, and a small step is cleared with a few wide stores
    // (a large one takes a string instruction that repeats once a byte).
    void grow(std::size_t n)
    {
        constexpr std::size_t kStep = 2048;
        const std::size_t used = at_ ? static_cast<std::size_t>(at_ - text_.data()) : 0;
        text_.resize(used + std::max(n, kStep));
        at_ = text_.data() + used;
        end_ = text_.data() + text_.size();
    }

    std::string& text_;
    char* at_ = nullptr;
    char* end_ = nullptr;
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

// The text of each roster entry's name code, looked up when first asked for:
// the unit lines and the stock print the names the character lines did.
class RosterNames {
public:
    explicit RosterNames(SaveImage::SlotBytes slot) : slot_(slot) {}
    std::string_view operator[](RosterIndex k)
    {
        auto& name = names_[static_cast<std::size_t>(k.value())];
        if (!name)
            name = FuncName(ReadField(slot_, layout::kCharaName, k));
        return *name;
    }

private:
    SaveImage::SlotBytes slot_;
    std::array<std::optional<std::string_view>, RosterIndex::count> names_;
};

// A character line up to its last number before the names: the same text
// for every character but for its numbers and marks, each in columns of
// their own. It is laid out once with those columns blank, and each line
// copies it and writes its numbers into their columns.
struct CharaLineText {
    // A column's place in the line and its field's first byte. One-byte
    // fields (three columns wide) are copied from the table, two-byte
    // fields are divided out, and the experience still needed is 100 - exp
    // (negative above 100).
    struct NumberColumn {
        std::size_t end; // one past the column's last character
        int first = 0;
    };
    std::string text;
    std::size_t indexEnd = 0;
    std::vector<NumberColumn> bytes, words;
    NumberColumn nextLv{0, 0};
    std::size_t presence, flags, largeMark, leaderMark; // where the marks and the flags' hex go
    TextOut::Short classLead, equipLead, nameLead, fixedLead;
    std::size_t classWidth, equipWidth, nameWidth;

    CharaLineText()
    {
        using namespace layout;
        const ArrayColumn kind = Column(kCharaKind), flag = Column(kCharaFlags), cls = Column(kCharaClass),
                          equip = Column(kCharaEquip), name = Column(kCharaName);
        // Blank room for a field's number, which each line writes in.
        auto number = [this](std::size_t width, const RecordArray<RosterIndex>& field) {
            // Each line reads element i at first + width * i: the roster's
            // arrays are packed, one or two bytes an element.
            text.append(width, ' ');
            if (field.stride != field.width)
                throw std::logic_error("a character field whose elements are not packed");
            if (field.width == 1 && width >= 3)
                bytes.push_back({text.size(), field.first});
            else if (field.width == 2)
                words.push_back({text.size(), field.first});
            else
                throw std::logic_error("a character column too narrow for its field, or a field wider than two bytes");
        };
        text = "    "; // the roster index, two wide, after two spaces
        indexEnd = text.size();
        text += ' ';
        presence = text.size();
        text += "+ ";
        text += kind.key;
        text += ' ';
        number(kind.width, kCharaKind);
        text += ' ';
        text += flag.key;
        text += " 0x";
        flags = text.size();
        text += "00 ";
        largeMark = text.size();
        leaderMark = largeMark + 1;
        text += "S ";
        for (const StatColumn& stat : StatColumns()) {
            text += stat.inAbilities ? " " : "  ";
            text += stat.caption;
            text += ' ';
            number(stat.width, *stat.field);
            if (stat.field == kNextLvField.field) {
                text += " (";
                text += kNextLvField.key;
                text += ' ';
                if (stat.field->width != 1)
                    throw std::logic_error("the experience is one byte");
                text.append(4, ' ');
                nextLv = {text.size(), stat.field->first};
                text += ')';
            }
        }
        auto lead = [](std::string_view key) { return TextOut::shortPiece("  " + std::string(key) + " "); };
        classLead = lead(cls.key);
        equipLead = lead(equip.key);
        nameLead = lead(name.key);
        fixedLead = lead("fixed");
        classWidth = cls.width;
        equipWidth = equip.width;
        nameWidth = name.width;
    }
};

void CharaLine(TextOut& out, SaveImage::SlotBytes slot, RosterIndex i, RosterNames& names)
{
    using namespace layout;
    static const CharaLineText line;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto kind = ReadField(slot, kCharaKind, i);
    const auto flags = ReadField(slot, kCharaFlags, i);
    char* text = out.piece(line.text.size());
    std::memcpy(text, line.text.data(), line.text.size());
    const int e = i.value();
    std::memcpy(text + line.indexEnd - 2, kByteDigits.right[e] + 1, 2);
    for (const CharaLineText::NumberColumn& column : line.bytes)
        std::memcpy(text + column.end - 3, kByteDigits.right[slot[column.first + e]], 3);
    for (const CharaLineText::NumberColumn& column : line.words)
        DigitsBefore(text + column.end, slot[column.first + 2 * e] | slot[column.first + 2 * e + 1] << 8);
    // The page shows the experience still needed; the field holds what was gathered.
    const int exp = slot[line.nextLv.first + e];
    if (exp <= kNextLvMax)
        std::memcpy(text + line.nextLv.end - 3, kByteDigits.right[kNextLvMax - exp], 3);
    else
        DigitsBefore(text + line.nextLv.end, kNextLvMax - exp);
    if (kind == 0)
        text[line.presence] = '-';
    text[line.flags] = kHex[flags >> 4];
    text[line.flags + 1] = kHex[flags & 0x0F];
    if ((flags & kLargeBit) != 0)
        text[line.largeMark] = 'L';
    if ((flags & kLeaderBit) != 0)
        text[line.leaderMark] = '*';

    const auto classId = ReadField(slot, kCharaClass, i);
    const auto equip = ReadField(slot, kCharaEquip, i);
    const auto nameCode = ReadField(slot, kCharaName, i);
    out << line.classLead;
    out.number(classId, line.classWidth) << ' ' << FuncClass(classId);
    out << line.equipLead;
    out.number(equip, line.equipWidth) << ' ' << FuncItem(equip);
    out << line.nameLead;
    out.number(nameCode, line.nameWidth) << ' ' << names[i];
    out << line.fixedLead << FuncFixName(kind) << '\n';
}

// A worded piece with one value in it, split around the value.
struct Framed {
    std::string before, after;
    explicit Framed(std::string_view english)
    {
        const std::string worded = Say(english, {"{}"});
        const auto at = worded.find("{}");
        before = worded.substr(0, at);
        after = at == std::string::npos ? std::string() : worded.substr(at + 2);
    }
};

// The words of the unit lines, worded once a dump: every line and member
// uses them.
struct UnitWords {
    std::string members = Say("members"), positions = Say("positions"), leader = Say(" (leader)");
    Framed cell{" [cell {}]"}, position{" [position {}]"};
};

void UnitLine(TextOut& out, ConstSlot slot, UnitIndex u, const UnitWords& words, RosterNames& names)
{
    const auto raw = ReadUnitBytes(slot, u);
    out << "  ";
    if (u.value() + 1 < 10)
        out << '0';
    out.number(u.value() + 1, 1) << "  " << words.members;
    for (auto b : raw.member)
        (out << ' ').hex(b);
    out << "  " << words.positions;
    for (auto b : raw.position)
        (out << ' ').hex(b);
    out << ' ';
    const auto unitMembers = ReadUnit(slot, u);
    if (unitMembers.empty())
        out << " -";
    for (const auto& m : unitMembers) {
        if (m.cell) {
            out << words.cell.before;
            out.number(m.cell->value()) << words.cell.after;
        } else {
            out << words.position.before;
            out.hex(m.position) << words.position.after;
        }
        out << " #";
        out.number(m.chara.value()) << ' ' << names[m.chara];
        if (m.leader)
            out << words.leader;
    }
    out << '\n';
}

} // namespace

std::string SlotToText(ConstSlot slot)
{
    const SaveImage::SlotBytes bytes = slot.image().slotBytes(slot.index());
    RosterNames names(bytes);
    std::string text;
    {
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
        // Read from the map bit by bit: the dump needs no set of them.
        std::array<int, StageId::count> stages{};
        std::size_t cleared = 0;
        for (auto stage : StageId::all())
            if (StageCleared(slot, stage))
                stages[cleared++] = stage.value();
        out << Say("cleared stages ({}):", {std::to_string(cleared)});
        for (std::size_t s = 0; s < cleared; ++s)
            out << ' ', out.number(stages[s]);
        out << '\n';

        out << Say("characters:") << '\n';
        for (auto i : RosterIndex::all())
            CharaLine(out, bytes, i, names);

        out << Say("units:") << '\n';
        const UnitWords words;
        for (auto u : UnitIndex::all())
            UnitLine(out, slot, u, words, names);

        const auto stock = ReadStock(slot);
        out << Say("stock ({}):", {std::to_string(stock.size())}) << '\n';
        for (auto k : stock) {
            out << "  #";
            out.number(k.value()) << ' ' << names[k] << '\n';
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
    } // the text is complete once the writer is gone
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
