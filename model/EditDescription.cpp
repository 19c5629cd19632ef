#include "EditDescription.h"

#include "Campaign.h"
#include "CharaFields.h"
#include "Roster.h"
#include "SaveImage.h"
#include "SlotDifference.h"

#include <algorithm>
#include <vector>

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

// The subject of one changed field; fields that the editor names alike
// (a unit's members and positions) have one subject.
ChangeSubject SubjectOf(const FieldChange& c)
{
    using Kind = ChangeSubject::Kind;
    const SlotField& f = c.field;
    switch (f.kind) {
    case FieldKind::Chara: {
        ChangeSubject subject{Kind::Field, f.kind, f.array, ChangeSubject::Flag::None};
        if (RosterField(f) == &layout::kCharaFlags) {
            const int bits = c.before.at(0) ^ c.after.at(0);
            if (bits == layout::kLeaderBit)
                subject.flag = ChangeSubject::Flag::Leader;
            else if (bits == layout::kLargeBit)
                subject.flag = ChangeSubject::Flag::Size;
        }
        return subject;
    }
    case FieldKind::UnitPosition:
    case FieldKind::UnitMember: return {Kind::Units};
    case FieldKind::Stock:
    case FieldKind::Tarot:
    case FieldKind::InventoryItem:
    case FieldKind::InventoryCount:
    case FieldKind::LeaderName:
    case FieldKind::LeaderSex:
    case FieldKind::Funds:
    case FieldKind::ChaosFrame:
    case FieldKind::ClearedStages:
    case FieldKind::ElapsedDays: return {Kind::Field, f.kind};
    case FieldKind::Scenario: return {Kind::NewGame};
    default: return {Kind::Data};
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
            d.subject = {ChangeSubject::Kind::Data};
        }
        return d;
    }
    d.byUser = true;
    d.page = PageOf(*firstR);

    std::vector<ChangeSubject> subjects;
    bool allStats = true;
    bool allUnits = true;
    for (const FieldChange& c : fields) {
        const SlotField& f = c.field;
        const ChangeSubject subject = SubjectOf(c);
        if (std::find(subjects.begin(), subjects.end(), subject) == subjects.end())
            subjects.push_back(subject);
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
    using Kind = ChangeSubject::Kind;
    const bool newGame = std::any_of(subjects.begin(), subjects.end(),
                                     [](const ChangeSubject& s) { return s.kind == Kind::NewGame; });
    if (newGame)
        d.subject = {Kind::NewGame};
    else if (subjects.size() == 1)
        d.subject = subjects.front();
    else if (allStats)
        d.subject = {Kind::Stats};
    else if (allUnits)
        d.subject = {Kind::Units};
    else
        d.subject = {Kind::Data};
    return d;
}

} // namespace valgard
