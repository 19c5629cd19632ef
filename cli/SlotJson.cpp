/*
 * Builds the JSON forms of a save slot and of a file's slot headers. SlotToJson writes every
 * section of a slot under the keys ImportSlotJson accepts, adding a readable text beside stored
 * values. It ends with slot_bytes, a hex copy of the slot's whole byte range. CharaJson gives one
 * roster entry, and UnitJson gives one unit as both its shown members and its raw bytes. Versioned
 * puts format_version at the front of a finished document. FileInfoToJson reports each slot's use,
 * marker and checksums.
 */
#include "cli/SlotJson.h"

#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/Units.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

namespace valgard {

JsonValue Versioned(JsonValue document)
{
    // setFirst places format_version ahead of the keys already set.
    document.setFirst("format_version", kJsonFormatVersion);
    return document;
}

JsonValue CharaJson(ConstSlot slot, RosterIndex i)
{
    const CharaRecord c = ReadChara(slot, i);
    auto o = JsonValue::object();
    o.set("index", i.value());
    o.set("present", c.present);
    // Each stored field appears in kCharaFields order, with its derived texts right after it.
    // Import reads back only the stored fields.
    for (const CharaField& f : kCharaFields) {
        const std::uint32_t v = ReadField(slot, *f.field, i);
        o.set(std::string(f.key), v);
        if (f.field == &layout::kCharaKind) {
            o.set("fixed", FuncFixName(v));
        } else if (f.field == &layout::kCharaClass) {
            o.set("class_text", FuncClass(v));
        } else if (f.field == &layout::kCharaFlags) {
            o.set("large", c.large);
            o.set("leader", c.leader);
        } else if (f.field == kNextLvField.field) {
            o.set(std::string(kNextLvField.key), c.next);
        } else if (f.field == &layout::kCharaEquip) {
            o.set("equip_text", FuncItem(v));
        } else if (f.field == &layout::kCharaName) {
            o.set("name_text", FuncName(v));
        }
    }
    return o;
}

namespace {

JsonValue UnitJson(ConstSlot slot, UnitIndex u)
{
    auto members = JsonValue::array();
    // ReadUnit yields only the members the formation shows; cell is null where a member has none.
    for (const auto& m : ReadUnit(slot, u)) {
        auto o = JsonValue::object();
        o.set("slot", m.slot.value());
        o.set("cell", m.cell ? JsonValue(m.cell->value()) : JsonValue());
        o.set("position", m.position);
        o.set("roster", m.chara.value());
        o.set("leader", m.leader);
        members.push(std::move(o));
    }
    // The raw bytes keep what the member list cannot show, such as bytes after a 255.
    const auto raw = ReadUnitBytes(slot, u);
    auto o = JsonValue::object();
    o.set("unit", u.value() + 1);
    o.set("members", std::move(members));
    o.set("member_bytes", JsonValue::arrayOf(raw.member));
    o.set("position_bytes", JsonValue::arrayOf(raw.position));
    return o;
}

} // namespace

std::string HexBytes(const std::uint8_t* bytes, std::size_t n)
{
    // Uppercase digits, high nibble first: {0x0A, 0xFF} gives "0AFF". ParseHex reads either case
    // back.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

JsonValue SlotToJson(ConstSlot slot)
{
    auto root = JsonValue::object();
    // Slots are written 1-based, as ImportDocumentSlot reads them.
    root.set("slot", slot.index().value() + 1);

    auto characters = JsonValue::array();
    for (auto i : RosterIndex::all())
        characters.push(CharaJson(slot, i));
    root.set("characters", std::move(characters));

    auto units = JsonValue::array();
    for (auto u : UnitIndex::all())
        units.push(UnitJson(slot, u));
    root.set("units", std::move(units));

    auto stock = JsonValue::array();
    for (auto k : ReadStock(slot))
        stock.push(k.value());
    root.set("stock", std::move(stock));
    // "stock" is the list as ReadStock reads it, while stock_bytes holds every place.
    root.set("stock_bytes", JsonValue::arrayOf(ReadStockBytes(slot)));

    const auto hand = ReadTarotHand(slot);
    auto tarotText = JsonValue::array();
    for (auto id : hand)
        tarotText.push(FuncTalot(id));
    root.set("tarot", JsonValue::arrayOf(hand));
    root.set("tarot_text", std::move(tarotText));

    auto items = JsonValue::array();
    for (const auto& e : ReadInventory(slot)) {
        auto o = JsonValue::object();
        o.set("id", e.item);
        o.set("count", e.count);
        o.set("text", FuncItem(e.item));
        items.push(std::move(o));
    }
    root.set("items", std::move(items));

    const auto name = ReadOpinionLeaderName(slot);
    auto leader = JsonValue::object();
    // The name appears both as text and as bytes; import reads only "bytes".
    leader.set("name", DecodeGameText(name, 0, NameFieldChars));
    leader.set("bytes", HexBytes(name.data(), name.size()));
    leader.set("sex", ReadOpinionLeaderSex(slot));
    root.set("opinion_leader", std::move(leader));

    root.set("funds", ReadFunds(slot));
    root.set("chaos_frame", ReadChaosFrame(slot));
    root.set("days", ReadElapsedDays(slot));
    auto stages = JsonValue::array();
    for (auto stage : ReadClearedStages(slot))
        stages.push(stage.value());
    root.set("cleared_stages", std::move(stages));
    // Every byte from the marker to the end of the data, so a paste or an
    // import into another slot or file gives the game the very same slot
    // (bytes no key above covers among them). The keys above win over it.
    std::vector<std::uint8_t> bytes(kSlotBytesLength);
    for (int r = kSlotBytesFirst; r < kSlotBytesFirst + kSlotBytesLength; ++r)
        bytes[r - kSlotBytesFirst] = slot.u8(r);
    root.set("slot_bytes", HexBytes(bytes.data(), bytes.size()));
    return root;
}

JsonValue FileInfoToJson(const SaveImage& image)
{
    auto slots = JsonValue::array();
    for (auto s : SlotIndex::all()) {
        const ConstSlot slot{image, s};
        // The stored and computed checksums are both read, and checksum_ok is their equality.
        const auto stored = StoredSlotChecksum(slot);
        const auto computed = ComputeSlotChecksum(slot);
        auto o = JsonValue::object();
        o.set("slot", s.value() + 1);
        o.set("in_use", SlotInUse(slot));
        o.set("marker", slot.u16(kMarkerOffset));
        o.set("stored_checksum", stored);
        o.set("computed_checksum", computed);
        o.set("checksum_ok", stored == computed);
        slots.push(std::move(o));
    }
    auto root = JsonValue::object();
    root.set("size", image.size());
    root.set("slots", std::move(slots));
    return root;
}

} // namespace valgard
