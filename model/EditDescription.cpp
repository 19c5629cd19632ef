#include "EditDescription.h"

#include "Campaign.h"
#include "CharaFields.h"
#include "Roster.h"
#include "SaveImage.h"
#include "SlotDifference.h"

#include <algorithm>
#include <set>

namespace valgard {

namespace {

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t v = 0;
    for (std::size_t k = bytes.size(); k-- > 0;)
        v = (v << 8) | bytes[k];
    return v;
}

// The roster array a field lies in; nullptr outside the roster.
const RecordField* RosterField(const SlotField& f)
{
    return f.kind == FieldKind::Chara ? RosterArray(f.array).field : nullptr;
}

bool IsStat(const SlotField& f) { return IsPageStat(RosterField(f)); }

// The committed fields whose stored value the editor may show the same way
// as another: a commit that writes the other is no change of the user's.
bool ShownTheSame(const FieldChange& c)
{
    const std::uint32_t before = LittleEndian(c.before);
    const std::uint32_t after = LittleEndian(c.after);
    if (c.field.kind == FieldKind::LeaderSex)
        return (before != 0) == (after != 0);
    if (c.field.kind == FieldKind::Funds) {
        // The funds field reads the bytes as a signed number: above 2^31 is below 0, shown as 0.
        auto shown = [](std::uint32_t v) { return static_cast<std::int32_t>(v) < 0 ? 0u : std::min(v, kFundsMax); };
        return shown(before) == shown(after);
    }
    if (RosterField(c.field) == &layout::kCharaExp) {
        auto next = [](std::uint32_t exp) { return std::clamp(kNextLvMax - static_cast<int>(exp), 0, kNextLvMax); };
        return next(before) == next(after);
    }
    return false;
}

// The flags byte holds the size (character page) and the leader mark (unit page).
bool IsLeaderChange(const FieldChange& c)
{
    return RosterField(c.field) == &layout::kCharaFlags && (c.before.at(0) ^ c.after.at(0)) == layout::kLeaderBit;
}

std::string Caption(const FieldChange& c)
{
    const SlotField& f = c.field;
    switch (f.kind) {
    case FieldKind::Chara:
        if (RosterField(f) == &layout::kCharaFlags) {
            const int bits = c.before.at(0) ^ c.after.at(0);
            if (bits == layout::kLeaderBit)
                return "リーダー";
            if (bits == layout::kLargeBit)
                return "サイズ";
        }
        return std::string(RosterArray(f.array).caption);
    case FieldKind::UnitPosition:
    case FieldKind::UnitMember: return "ユニット";
    case FieldKind::Stock: return "ストック";
    case FieldKind::Tarot: return "タロットカード";
    case FieldKind::InventoryItem: return "アイテム";
    case FieldKind::InventoryCount: return "アイテムの個数";
    case FieldKind::LeaderName: return "オピニオンリーダーの名前";
    case FieldKind::LeaderSex: return "オピニオンリーダーの性別";
    case FieldKind::Funds: return "総資産";
    case FieldKind::ChaosFrame: return "カオスフレーム";
    case FieldKind::Scenario: return "シナリオ";
    case FieldKind::ClearedStages: return "クリアステージ";
    case FieldKind::ElapsedDays: return "経過日数";
    default: return "データ";
    }
}

std::optional<PageIndex> PageOf(int r)
{
    for (auto page : PageIndex::all()) {
        const Region region = PageRegion(page);
        if (r >= region.first && r <= region.last())
            return page;
    }
    return std::nullopt;
}

} // namespace

std::string ChangeLabel(const std::string& caption)
{
    const bool latin = !caption.empty() && static_cast<unsigned char>(caption.back()) < 0x80;
    return caption + (latin ? " の変更" : "の変更");
}

ChangeDescription DescribeChange(const SaveImage& before, const SaveImage& after)
{
    ChangeDescription d;
    std::vector<FieldChange> fields;
    std::optional<int> firstR;
    for (auto s : SlotIndex::all()) {
        const SlotDifference diff = CompareSlot(before, after, s);
        auto take = [&](const FieldChange& c) {
            const FieldKind k = c.field.kind;
            if (k == FieldKind::Checksum || k == FieldKind::PreviousChecksum || ShownTheSame(c))
                return;
            if (!d.slot) {
                d.slot = s;
                firstR = c.field.first;
            }
            if (*d.slot == s)
                fields.push_back(c);
        };
        for (const FieldChange& c : diff.fields)
            take(c);
        for (const FieldChange& c : diff.unnamed)
            take(c);
    }
    // Bytes past the slots (the tail of a longer file) are no field of the editor.
    if (fields.empty()) {
        if (before.size() > kOutsideSlots && !DifferingRuns(before, after, kOutsideSlots, before.size()).empty()) {
            d.byUser = true;
            d.label = ChangeLabel("データ");
        }
        return d;
    }
    d.byUser = true;
    d.page = PageOf(*firstR);

    std::set<std::string> captions;
    bool allStats = true;
    bool allUnits = true;
    for (const FieldChange& c : fields) {
        const SlotField& f = c.field;
        captions.insert(Caption(c));
        allStats = allStats && IsStat(f);
        allUnits = allUnits
                   && (f.kind == FieldKind::UnitMember || f.kind == FieldKind::UnitPosition
                       || f.kind == FieldKind::Stock || IsLeaderChange(c));
        if (f.kind == FieldKind::Chara && !d.character)
            d.character = RosterIndex(f.element);
        if ((f.kind == FieldKind::UnitMember || f.kind == FieldKind::UnitPosition) && !d.unit)
            d.unit = UnitIndex(f.element / MemberSlot::count);
    }
    // A leader mark lies in the roster, but it is set on the unit page.
    if (allUnits)
        d.page = PageIndex(1);
    const bool scenario = std::any_of(fields.begin(), fields.end(),
                                      [](const FieldChange& c) { return c.field.kind == FieldKind::Scenario; });
    // Only the new-game reset writes the scenario block.
    if (scenario)
        d.label = "強くてニューゲーム";
    else if (captions.size() == 1)
        d.label = ChangeLabel(*captions.begin());
    else if (allStats)
        d.label = ChangeLabel("能力値");
    else if (allUnits)
        d.label = ChangeLabel("ユニット");
    else
        d.label = ChangeLabel("データ");
    return d;
}

} // namespace valgard
