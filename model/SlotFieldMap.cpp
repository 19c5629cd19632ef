/*
 * Builds, for each slot, a table of every field of the slot frame, with unnamed runs filling the
 * gaps, and an index from each slot-relative byte to its field. BuildFields collects the named
 * fields, sorts them by offset and inserts the unnamed runs, throwing logic_error when two fields
 * overlap or the tiling does not end right after r = 2730. MapOf builds the maps of all slots
 * together into a function-local static on first use. FieldAt and SlotFields read those maps, and
 * key, label, byteLabel and shownInHex word a field for the command line and the editor.
 */
#include "model/SlotFieldMap.h"

#include "model/CharaFields.h"
#include "model/RecordLayout.h"
#include "model/SlotLayout.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace valgard {

namespace {

// 2,731 bytes, so the frame includes r = 2730, the checksum's high byte, which overlaps the next
// slot or file offset 8,190.
constexpr int kFrameBytes = kSlotExtent; // r = 0..2730

// Appends one field per element e of a record array, at f.offset(e) with f.width; array records
// which roster array a Chara field came from and stays 0 for the other kinds.
void AddArray(std::vector<SlotField>& out, FieldKind kind, const RecordField& f, int array = 0)
{
    for (int e = 0; e < f.count; ++e)
        out.push_back({kind, f.offset(e), f.width, e, array});
}

void AddSingle(std::vector<SlotField>& out, FieldKind kind, int first, int width)
{
    out.push_back({kind, first, width, 0, 0});
}

// The named fields, sorted, with the gaps between them as unnamed runs.
std::vector<SlotField> BuildFields(SlotIndex s)
{
    std::vector<SlotField> named;
    // Slots after the first start with the previous slot's checksum high byte at r = 0; in slot 0
    // that byte has no field and falls into an unnamed run.
    if (s.value() > 0)
        AddSingle(named, FieldKind::PreviousChecksum, 0, 1);
    AddSingle(named, FieldKind::Marker, kMarkerOffset, 2);
    for (int a = 0; a < static_cast<int>(kCharaFields.size()); ++a)
        AddArray(named, FieldKind::Chara, *kCharaFields[a].field, a);
    AddArray(named, FieldKind::UnitPosition, layout::kUnitPosition);
    AddArray(named, FieldKind::UnitMember, layout::kUnitMember);
    AddArray(named, FieldKind::Stock, layout::kStock);
    AddArray(named, FieldKind::Tarot, layout::kTarotHand);
    AddArray(named, FieldKind::InventoryItem, layout::kInventoryItem);
    AddArray(named, FieldKind::InventoryCount, layout::kInventoryCount);
    AddSingle(named, FieldKind::LeaderName, layout::kLeaderName.first, layout::kLeaderName.count);
    AddSingle(named, FieldKind::LeaderSex, layout::kLeaderSex.first, 1);
    AddSingle(named, FieldKind::Funds, layout::kFunds.first, layout::kFunds.width);
    AddSingle(named, FieldKind::ChaosFrame, layout::kChaosFrame.first, 1);
    AddSingle(named, FieldKind::Scenario, layout::kScenarioBlock.first, layout::kScenarioBlock.count);
    AddSingle(named, FieldKind::ClearedStages, layout::kClearedStages.first, layout::kClearedStages.count);
    AddSingle(named, FieldKind::ElapsedDays, layout::kElapsedDays.first, layout::kElapsedDays.width);
    AddSingle(named, FieldKind::Checksum, kChecksumOffset, 2);
    // Ordered by first offset only; the tiling loop below depends on this order to see gaps and
    // overlaps.
    std::sort(named.begin(), named.end(), [](const SlotField& a, const SlotField& b) { return a.first < b.first; });

    std::vector<SlotField> all;
    // next is the first offset not yet covered. In slot 0 the marker at r = 2 meets next = 0, so
    // an unnamed run r = 0..1 of width 2 goes in before it; in slot 1 the previous checksum at r =
    // 0 moves next to 1, leaving a one-byte run at r = 1.
    int next = 0;
    for (const auto& f : named) {
        if (f.first < next)
            throw std::logic_error("slot fields overlap at r " + std::to_string(f.first));
        if (f.first > next)
            all.push_back({FieldKind::Unnamed, next, f.first - next, 0, 0});
        all.push_back(f);
        next = f.first + f.width;
    }
    // The checksum at r = 2729..2730 should close the tiling with next = 2731; a field ending
    // short of that or reaching past it throws.
    if (next != kFrameBytes)
        throw std::logic_error("slot fields do not end at the checksum");
    return all;
}

// fields is the tiling; fieldOf lets FieldAt answer with one lookup instead of searching fields.
struct SlotMap {
    std::vector<SlotField> fields;
    std::array<unsigned short, kFrameBytes> fieldOf{}; // index into fields for each r
};

const SlotMap& MapOf(SlotIndex s)
{
    // The lambda runs once, on the first call to MapOf; a logic_error from BuildFields propagates
    // out of that call, and per the language rules a later call runs the initialization again.
    static const std::array<SlotMap, kSlotCount> maps = [] {
        std::array<SlotMap, kSlotCount> m;
        for (auto slot : SlotIndex::all()) {
            SlotMap& map = m[slot.value()];
            map.fields = BuildFields(slot);
            // Since BuildFields leaves no gap or overlap, each r from 0 to 2730 is written exactly
            // once.
            for (std::size_t i = 0; i < map.fields.size(); ++i)
                for (int r = map.fields[i].first; r <= map.fields[i].last(); ++r)
                    map.fieldOf[r] = static_cast<unsigned short>(i);
        }
        return m;
    }();
    return maps[s.value()];
}

} // namespace

// at() throws out_of_range for an index outside kCharaFields.
const CharaField& RosterArray(int array) { return kCharaFields.at(array); }

const SlotField& FieldAt(SlotIndex s, int r)
{
    // Checked before indexing fieldOf, a fixed array of 2,731 entries.
    if (r < 0 || r >= kFrameBytes)
        throw std::out_of_range("slot-relative offset " + std::to_string(r) + " outside 0..2730");
    const SlotMap& map = MapOf(s);
    return map.fields[map.fieldOf[r]];
}

const std::vector<SlotField>& SlotFields(SlotIndex s) { return MapOf(s).fields; }

std::string SlotField::key() const
{
    // Unit numbers are element / 5 + 1 and member slots element % 5: element 12 gives unit 3,
    // member 2. The three strings are built for every kind, though only some kinds use them.
    const std::string e = std::to_string(element);
    const std::string unit = std::to_string(element / 5 + 1) + ".";
    const std::string member = std::to_string(element % 5);
    switch (kind) {
    case FieldKind::Unnamed: return {};
    case FieldKind::PreviousChecksum: return "previous_checksum";
    case FieldKind::Marker: return "marker";
    case FieldKind::Chara: return "chara." + e + "." + std::string(RosterArray(array).key);
    case FieldKind::UnitPosition: return "unit." + unit + "position." + member;
    case FieldKind::UnitMember: return "unit." + unit + "member." + member;
    case FieldKind::Stock: return "stock." + e;
    case FieldKind::Tarot: return "tarot." + e;
    case FieldKind::InventoryItem: return "item." + e + ".id";
    case FieldKind::InventoryCount: return "item." + e + ".count";
    case FieldKind::LeaderName: return "opinion_leader.name";
    case FieldKind::LeaderSex: return "opinion_leader.sex";
    case FieldKind::Funds: return "funds";
    case FieldKind::ChaosFrame: return "chaos_frame";
    case FieldKind::Scenario: return "scenario";
    case FieldKind::ClearedStages: return "cleared_stages";
    case FieldKind::ElapsedDays: return "days";
    case FieldKind::Checksum: return "checksum";
    }
    // Reached only for a kind value that matches no enumerator.
    return {};
}

std::string SlotField::label() const
{
    const std::string e = std::to_string(element);
    const std::string unit = std::to_string(element / 5 + 1);
    const std::string member = std::to_string(element % 5);
    switch (kind) {
    case FieldKind::Unnamed: return "未使用";
    case FieldKind::PreviousChecksum: return "前のスロットのチェックサム (2/2)";
    case FieldKind::Marker: return "スロットマーカー";
    case FieldKind::Chara: return "キャラクタ " + e + " " + std::string(RosterArray(array).caption);
    case FieldKind::UnitPosition: return "ユニット " + unit + " 位置 " + member;
    case FieldKind::UnitMember: return "ユニット " + unit + " メンバー " + member;
    case FieldKind::Stock: return "ストック " + e;
    case FieldKind::Tarot: return "タロット " + e;
    case FieldKind::InventoryItem: return "アイテム " + e + " 種類";
    case FieldKind::InventoryCount: return "アイテム " + e + " 個数";
    case FieldKind::LeaderName: return "オピニオンリーダー 名前";
    case FieldKind::LeaderSex: return "オピニオンリーダー 性別";
    case FieldKind::Funds: return "総資産";
    case FieldKind::ChaosFrame: return "カオスフレーム";
    case FieldKind::Scenario: return "シナリオ領域";
    case FieldKind::ClearedStages: return "クリアステージ";
    case FieldKind::ElapsedDays: return "経過日数";
    case FieldKind::Checksum: return "チェックサム";
    }
    return {};
}

std::string SlotField::byteLabel(int r) const
{
    // An unnamed run is no field: its bytes have no place to count.
    if (width == 1 || !named())
        return label();
    // The place counts from 1 at first, so r is expected to lie within first..last().
    return label() + " (" + std::to_string(r - first + 1) + "/" + std::to_string(width) + ")";
}

bool SlotField::shownInHex() const
{
    switch (kind) {
    // A Chara field is hex only when its roster array is the flags record, recognized by the
    // record's address.
    case FieldKind::Chara: return RosterArray(array).field == &layout::kCharaFlags;
    case FieldKind::UnitPosition:
    case FieldKind::Checksum:
    case FieldKind::PreviousChecksum: return true;
    default: return false;
    }
}

} // namespace valgard
