/*
 * Renders a SaveDiff between two images either as text lines or as a JSON document. Text gives
 * each compared slot a header with marker and checksum for both sides, written once where they
 * match, then its named field changes and its unnamed byte ranges. A slot in use in neither file
 * collapses to a count of differing bytes unless detailUnused is set. Byte runs outside the slots
 * follow, then the size change. The JSON carries the same data, plus both sides' raw checksums,
 * and keeps the marker and checksum changes in each slot's change list.
 */
#include "cli/SaveDiff.h"

#include "cli/CliLanguage.h"
#include "cli/SlotJson.h"
#include "model/CharaFields.h"
#include "model/Checksum.h"
#include "vocab/GameText.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace valgard {

namespace {

// Four uppercase hex digits at least; wider values simply grow, so 0x12345 keeps all five digits.
// Sixteen bytes holds any 32-bit value with its prefix.
std::string Hex4(unsigned v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

// First and last are both inclusive: a single byte prints as 0x0010, and four bytes from there as
// 0x0010..0x0013.
std::string FileRange(std::size_t first, std::size_t last)
{
    return first == last ? Hex4(static_cast<unsigned>(first))
                         : Hex4(static_cast<unsigned>(first)) + ".." + Hex4(static_cast<unsigned>(last));
}

// The same inclusive form in decimal slot-relative positions, e.g. "16..19".
std::string SlotRange(int first, int last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

// The raw 16-bit marker value, followed by whether SlotInUse counts the slot as in use.
std::string MarkerText(ConstSlot slot)
{
    return std::to_string(slot.u16(kMarkerOffset)) + " " + (SlotInUse(slot) ? Say("in use") : Say("not in use"));
}

// Compares the checksum stored in the slot with the one computed over its bytes, e.g. "0x1234
// wrong (computed 0x1240)".
std::string ChecksumText(ConstSlot slot)
{
    const auto stored = StoredSlotChecksum(slot);
    const auto computed = ComputeSlotChecksum(slot);
    if (stored == computed)
        return Say("{} right", {Hex4(stored)});
    return Say("{} wrong (computed {})", {Hex4(stored), Hex4(computed)});
}

// One side, or both when they read the same.
std::string Sides(const std::string& a, const std::string& b)
{
    // Example: "1 in use" on both sides is shown once; otherwise "0 not in use -> 1 in use".
    return a == b ? a : a + " -> " + b;
}

// Marker and checksum already appear in each slot's header line, so the text field list skips
// their changes.
bool ReportedInHeader(const FieldChange& c)
{
    return c.field.kind == FieldKind::Marker || c.field.kind == FieldKind::Checksum;
}

// Decodes at most NameFieldChars characters, starting at byte 0.
std::string Quoted(const std::vector<std::uint8_t>& bytes)
{
    return "\"" + DecodeGameText(bytes, 0, NameFieldChars) + "\"";
}

std::string ChangeLine(const FieldChange& c)
{
    // A leader name shows its decoded text on both sides as well as the raw values.
    if (c.field.kind == FieldKind::LeaderName)
        return c.field.key() + ": " + Quoted(c.before) + " -> " + Quoted(c.after) + " (" + c.valuesText() + ")";
    return c.field.key() + ": " + c.valuesText();
}

// The field's name for people, as the window's byte view shows it.
std::string FieldLabel(const SlotField& f)
{
    // Japanese uses the field's own label; every other language takes the English captions below.
    if (CliLanguage() == UiLanguage::Japanese)
        return f.label();
    const std::string e = std::to_string(f.element);
    // Five members a unit, units counted from 1 and members from 0: element 7 reads as unit 2,
    // member 2.
    const std::string unit = std::to_string(f.element / 5 + 1);
    const std::string member = std::to_string(f.element % 5);
    switch (f.kind) {
    case FieldKind::Unnamed: return "Unused";
    case FieldKind::PreviousChecksum: return "Previous slot's checksum (2/2)";
    case FieldKind::Marker: return "Slot marker";
    case FieldKind::Chara: {
        const auto& array = RosterArray(f.array);
        // Known array keys get an English word; any other array keeps its own caption.
        static constexpr std::pair<std::string_view, const char*> words[] = {
            {"kind", "Kind"}, {"class", "Class"}, {"flags", "Flags"}, {"equip", "Equipment"}, {"name", "Name"}};
        std::string caption(array.caption);
        for (const auto& [key, word] : words)
            if (key == array.key)
                caption = word;
        return "Character " + e + " " + caption;
    }
    case FieldKind::UnitPosition: return "Unit " + unit + " position " + member;
    case FieldKind::UnitMember: return "Unit " + unit + " member " + member;
    case FieldKind::Stock: return "Stock " + e;
    case FieldKind::Tarot: return "Tarot " + e;
    case FieldKind::InventoryItem: return "Item " + e + " id";
    case FieldKind::InventoryCount: return "Item " + e + " count";
    case FieldKind::LeaderName: return "Opinion leader name";
    case FieldKind::LeaderSex: return "Opinion leader sex";
    case FieldKind::Funds: return "Funds";
    case FieldKind::ChaosFrame: return "Chaos frame";
    case FieldKind::Scenario: return "Scenario block";
    case FieldKind::ClearedStages: return "Cleared stages";
    case FieldKind::ElapsedDays: return "Elapsed days";
    case FieldKind::Checksum: return "Checksum";
    }
    // Reached only for a kind the switch does not return on.
    return f.label();
}

JsonValue Value(const SlotField& f, const std::vector<std::uint8_t>& bytes)
{
    // Unnamed fields, fields wider than four bytes and the cleared stages are written as hex; the
    // rest as little-endian integers, so bytes 34 12 give 4660.
    if (!f.named() || bytes.size() > 4 || f.kind == FieldKind::ClearedStages)
        return HexBytes(bytes.data(), bytes.size());
    return LittleEndianValue(bytes);
}

JsonValue Pair(JsonValue a, JsonValue b)
{
    auto p = JsonValue::array();
    p.push(std::move(a));
    p.push(std::move(b));
    return p;
}

JsonValue ChangeJson(const FieldChange& c, SlotIndex s)
{
    auto o = JsonValue::object();
    if (c.field.named()) {
        o.set("key", c.field.key());
        o.set("label", FieldLabel(c.field));
    }
    // "r" holds the slot-relative first and last byte; "offset" holds the same bytes as file
    // positions.
    o.set("r", Pair(c.field.first, c.field.last()));
    o.set("offset", Pair(SaveImage::fileOffset(s, c.field.first), SaveImage::fileOffset(s, c.field.last())));
    o.set("before", Value(c.field, c.before));
    o.set("after", Value(c.field, c.after));
    // Only the cleared stages get lists of the stages added and removed.
    if (c.field.kind == FieldKind::ClearedStages) {
        o.set("added", JsonValue::arrayOf(c.stagesAdded));
        o.set("removed", JsonValue::arrayOf(c.stagesRemoved));
    }
    if (c.field.kind == FieldKind::LeaderName) {
        o.set("before_text", DecodeGameText(c.before, 0, NameFieldChars));
        o.set("after_text", DecodeGameText(c.after, 0, NameFieldChars));
    }
    return o;
}

JsonValue SideJson(ConstSlot slot)
{
    auto o = JsonValue::object();
    o.set("marker", slot.u16(kMarkerOffset));
    o.set("in_use", SlotInUse(slot));
    o.set("stored_checksum", StoredSlotChecksum(slot));
    o.set("computed_checksum", ComputeSlotChecksum(slot));
    // Both checksums are also written as numbers, so a reader can check the comparison.
    o.set("checksum_ok", StoredSlotChecksum(slot) == ComputeSlotChecksum(slot));
    return o;
}

} // namespace

std::string SaveDiffToText(const SaveDiff& diff, const SaveImage& a, const SaveImage& b)
{
    std::string text;
    for (const auto& d : diff.compared) {
        const SlotIndex s = d.slot;
        // Slots are shown counted from 1: SlotIndex 0 prints as "slot 1".
        text += Say("slot {}: marker {}; checksum {}", {std::to_string(s.value() + 1),
                                                        Sides(MarkerText({a, s}), MarkerText({b, s})),
                                                        Sides(ChecksumText({a, s}), ChecksumText({b, s}))})
                + (d.equal() ? Say("; equal") : "") + "\n";
        // Unless --all set detailUnused, a slot that differs but is in use in neither file is
        // summed up as a byte count, and continue skips its field lines.
        if (!diff.detailUnused && !d.equal() && !SlotInUse({a, s}) && !SlotInUse({b, s})) {
            const int n = d.differingBytes();
            text += "  "
                    + Say(n == 1 ? "{} byte differs (in use in neither file; --all lists them)"
                                 : "{} bytes differ (in use in neither file; --all lists them)",
                          {std::to_string(n)})
                    + "\n";
            continue;
        }
        for (const auto& c : d.fields)
            if (!ReportedInHeader(c))
                text += "  " + ChangeLine(c) + "\n";
        for (const auto& c : d.unnamed)
            text += "  "
                    + Say("unnamed r {} (file {}): {}",
                          {SlotRange(c.field.first, c.field.last()),
                           FileRange(SaveImage::fileOffset(s, c.field.first), SaveImage::fileOffset(s, c.field.last())),
                           c.valuesText()})
                    + "\n";
    }
    for (const auto& run : diff.outside) {
        // Runs are inclusive, hence last + 1 as the copy's end; a one-byte run has first equal to
        // last.
        const std::vector<std::uint8_t> before(a.bytes().begin() + run.first, a.bytes().begin() + run.last + 1);
        const std::vector<std::uint8_t> after(b.bytes().begin() + run.first, b.bytes().begin() + run.last + 1);
        text += Say("outside the slots {}: {} -> {}", {FileRange(run.first, run.last),
                                                       HexBytes(before.data(), before.size()),
                                                       HexBytes(after.data(), after.size())})
                + "\n";
    }
    // The size line needs a whole-file comparison and differing sizes; the outside runs above are
    // written whenever present.
    if (diff.wholeFile && a.size() != b.size())
        text += Say("size: {} -> {} bytes", {std::to_string(a.size()), std::to_string(b.size())}) + "\n";
    return text;
}

JsonValue SaveDiffToJson(const SaveDiff& diff, const SaveImage& a, const SaveImage& b)
{
    auto compared = JsonValue::array();
    for (const auto& d : diff.compared) {
        auto changes = JsonValue::array();
        for (const auto& c : d.fields)
            changes.push(ChangeJson(c, d.slot));
        auto unnamed = JsonValue::array();
        for (const auto& c : d.unnamed)
            unnamed.push(ChangeJson(c, d.slot));
        auto o = JsonValue::object();
        // Counted from 1, as in the text report.
        o.set("slot", d.slot.value() + 1);
        o.set("equal", d.equal());
        o.set("before", SideJson({a, d.slot}));
        o.set("after", SideJson({b, d.slot}));
        o.set("changes", std::move(changes));
        o.set("unnamed", std::move(unnamed));
        compared.push(std::move(o));
    }
    auto root = JsonValue::object();
    // The document's equality comes from diff.equal(a, b) over both images, apart from the
    // per-slot "equal" flags.
    root.set("equal", diff.equal(a, b));
    root.set("size", Pair(a.size(), b.size()));
    root.set("slots", std::move(compared));
    // The "outside" key exists only for a whole-file comparison; "size" is always written.
    if (diff.wholeFile) {
        auto outside = JsonValue::array();
        for (const auto& run : diff.outside) {
            auto o = JsonValue::object();
            o.set("offset", Pair(run.first, run.last));
            // The inclusive run gives a length of last - first + 1 bytes.
            o.set("before", HexBytes(a.bytes().data() + run.first, run.last - run.first + 1));
            o.set("after", HexBytes(b.bytes().data() + run.first, run.last - run.first + 1));
            outside.push(std::move(o));
        }
        root.set("outside", std::move(outside));
    }
    return root;
}

} // namespace valgard
