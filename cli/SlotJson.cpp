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

namespace {

// The stored fields in slot order under their keys, each followed by what
// the editor shows of it.
JsonValue CharaJson(const SaveImage& image, SlotIndex s, RosterIndex i)
{
    const CharaRecord c = ReadChara({image, s}, i);
    auto o = JsonValue::object();
    o.set("index", i.value());
    o.set("present", c.present);
    for (const CharaField& f : kCharaFields) {
        const std::uint32_t v = ReadField({image, s}, *f.field, i);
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

template <std::size_t N>
JsonValue ByteArray(const std::array<std::uint8_t, N>& bytes)
{
    auto a = JsonValue::array();
    for (auto b : bytes)
        a.push(b);
    return a;
}

JsonValue UnitJson(const SaveImage& image, SlotIndex s, UnitIndex u)
{
    auto members = JsonValue::array();
    for (const auto& m : ReadUnit({image, s}, u)) {
        auto o = JsonValue::object();
        o.set("slot", m.slot.value());
        o.set("cell", m.cell ? JsonValue(m.cell->value()) : JsonValue());
        o.set("position", m.position);
        o.set("roster", m.chara.value());
        o.set("leader", m.leader);
        members.push(std::move(o));
    }
    const auto raw = ReadUnitBytes({image, s}, u);
    auto o = JsonValue::object();
    o.set("unit", u.value() + 1);
    o.set("members", std::move(members));
    o.set("member_bytes", ByteArray(raw.member));
    o.set("position_bytes", ByteArray(raw.position));
    return o;
}

} // namespace

std::string HexBytes(const std::uint8_t* bytes, std::size_t n)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

JsonValue SlotToJson(const SaveImage& image, SlotIndex s)
{
    auto root = JsonValue::object();
    root.set("slot", s.value() + 1);

    auto characters = JsonValue::array();
    for (auto i : RosterIndex::all())
        characters.push(CharaJson(image, s, i));
    root.set("characters", std::move(characters));

    auto units = JsonValue::array();
    for (auto u : UnitIndex::all())
        units.push(UnitJson(image, s, u));
    root.set("units", std::move(units));

    auto stock = JsonValue::array();
    for (auto k : ReadStock({image, s}))
        stock.push(k.value());
    root.set("stock", std::move(stock));
    root.set("stock_bytes", ByteArray(ReadStockBytes({image, s})));

    const auto hand = ReadTarotHand({image, s});
    auto tarotText = JsonValue::array();
    for (auto id : hand)
        tarotText.push(FuncTalot(id));
    root.set("tarot", ByteArray(hand));
    root.set("tarot_text", std::move(tarotText));

    auto items = JsonValue::array();
    for (const auto& e : ReadInventory({image, s})) {
        auto o = JsonValue::object();
        o.set("id", e.item);
        o.set("count", e.count);
        o.set("text", FuncItem(e.item));
        items.push(std::move(o));
    }
    root.set("items", std::move(items));

    const auto name = ReadOpinionLeaderName({image, s});
    auto leader = JsonValue::object();
    leader.set("name", DecodeGameText(name, 0, NameFieldChars));
    leader.set("bytes", HexBytes(name.data(), name.size()));
    leader.set("sex", ReadOpinionLeaderSex({image, s}));
    root.set("opinion_leader", std::move(leader));

    root.set("funds", ReadFunds({image, s}));
    root.set("chaos_frame", ReadChaosFrame({image, s}));
    root.set("days", ReadElapsedDays({image, s}));
    auto stages = JsonValue::array();
    for (auto stage : ReadClearedStages({image, s}))
        stages.push(stage.value());
    root.set("cleared_stages", std::move(stages));
    return root;
}

JsonValue FileInfoToJson(const SaveImage& image)
{
    auto slots = JsonValue::array();
    for (auto s : SlotIndex::all()) {
        const auto stored = StoredSlotChecksum({image, s});
        const auto computed = ComputeSlotChecksum({image, s});
        auto o = JsonValue::object();
        o.set("slot", s.value() + 1);
        o.set("in_use", SlotInUse({image, s}));
        o.set("marker", image.u16(s, kMarkerOffset));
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
