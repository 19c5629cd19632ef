/*
 * Reads and edits a slot's unit formations and stock through ReadField and WriteField on the
 * layout records. A unit has five member slots, each a member byte (a roster index, or kNoEntry
 * for none) and a position byte whose low nibble names a formation cell. MemberAtCell and ReadUnit
 * stop at the first kNoEntry, while PlaceMember's occupied-cell search, the counts and the stock
 * readers pass over it. Leader flags live in each character's roster record (CharaIsLeader,
 * SetCharaLeader), so the edits that replace or remove a member also move or clear that flag.
 */
#include "model/Units.h"

#include "model/RecordLayout.h"
#include "model/Roster.h"

namespace valgard {

namespace {

using layout::kNoEntry;

std::uint8_t PositionByte(ConstSlot slot, UnitIndex u, MemberSlot j)
{
    return static_cast<std::uint8_t>(ReadField(slot, layout::kUnitPosition, MemberPlace{u, j}));
}

std::uint8_t MemberByte(ConstSlot slot, UnitIndex u, MemberSlot j)
{
    return static_cast<std::uint8_t>(ReadField(slot, layout::kUnitMember, MemberPlace{u, j}));
}

void SetPosition(Slot slot, UnitIndex u, MemberSlot j, std::uint8_t v)
{
    WriteField(slot, layout::kUnitPosition, MemberPlace{u, j}, v);
}

void SetMember(Slot slot, UnitIndex u, MemberSlot j, std::uint8_t v)
{
    WriteField(slot, layout::kUnitMember, MemberPlace{u, j}, v);
}

std::uint8_t StockByte(ConstSlot slot, StockPlace p)
{
    return static_cast<std::uint8_t>(ReadField(slot, layout::kStock, p));
}

void SetStock(Slot slot, StockPlace p, std::uint8_t v)
{
    WriteField(slot, layout::kStock, p, v);
}

// A member or stock byte names a character only below 100.
std::optional<RosterIndex> CharaOf(std::uint8_t byte)
{
    // Empty for any byte of 100 or more, kNoEntry included.
    return RosterIndex::tryMake(byte);
}

bool NamesCell(std::uint8_t position, FormationCell c)
{
    // Only the low nibble is compared, so position bytes 0x23 and 0x03 both name cell 3.
    return (position & 0x0F) == c.value();
}

} // namespace

UnitBytes ReadUnitBytes(ConstSlot slot, UnitIndex u)
{
    UnitBytes b;
    for (auto j : MemberSlot::all()) {
        b.position[j.value()] = PositionByte(slot, u, j);
        b.member[j.value()] = MemberByte(slot, u, j);
    }
    return b;
}

std::optional<MemberSlot> MemberAtCell(ConstSlot slot, UnitIndex u, FormationCell c)
{
    for (auto j : MemberSlot::all()) {
        const auto m = MemberByte(slot, u, j);
        if (m == kNoEntry)
            break;
        if (m >= kRosterSize)
            continue;
        if (NamesCell(PositionByte(slot, u, j), c))
            return j;
    }
    return std::nullopt;
}

std::vector<UnitMember> ReadUnit(ConstSlot slot, UnitIndex u)
{
    std::vector<UnitMember> members;
    members.reserve(MemberSlot::count);
    for (auto j : MemberSlot::all()) {
        const auto m = MemberByte(slot, u, j);
        if (m == kNoEntry)
            break;
        const auto k = CharaOf(m);
        if (!k)
            continue;
        const auto position = PositionByte(slot, u, j);
        // Low nibbles 10..15 name no cell: the member counts but stands nowhere.
        members.push_back({j, position, FormationCell::tryMake(position & 0x0F), *k, CharaIsLeader(slot, *k)});
    }
    return members;
}

namespace {

struct Occupant {
    MemberSlot slot;
    RosterIndex chara;
};

// MemberAtCell with the character standing there (always below 100).
std::optional<Occupant> OccupantAt(ConstSlot slot, UnitIndex u, FormationCell c)
{
    const auto j = MemberAtCell(slot, u, c);
    if (!j)
        return std::nullopt;
    // MemberAtCell has already passed over bytes of kRosterSize and above, so the member byte is
    // used as a roster index directly.
    return Occupant{*j, RosterIndex(MemberByte(slot, u, *j))};
}

} // namespace

UnitEditResult PlaceMember(Slot slot, UnitIndex u, FormationCell c, RosterIndex k,
                           bool cellEmpty)
{
    // The new position byte is the bare cell number with its high bits zero, for a free slot and a
    // replacement alike.
    const auto cellByte = static_cast<std::uint8_t>(c.value());
    if (cellEmpty) {
        // Searches all five slots for the first kNoEntry; the newcomer gets no leader flag here.
        for (auto j : MemberSlot::all()) {
            if (MemberByte(slot, u, j) == kNoEntry) {
                SetMember(slot, u, j, static_cast<std::uint8_t>(k.value()));
                SetPosition(slot, u, j, cellByte);
                return UnitEditResult::Done;
            }
        }
        return UnitEditResult::UnitFull;
    }

    // The occupant is found by the position bytes alone; a 255 does not stop
    // the search.
    for (auto j : MemberSlot::all()) {
        if (!NamesCell(PositionByte(slot, u, j), c))
            continue;
        // Only a byte below 100 names a character whose flags byte may be
        // touched; any other occupant byte has no leader flag to pass on.
        const auto occupant = CharaOf(MemberByte(slot, u, j));
        const bool wasLeader = occupant && CharaIsLeader(slot, *occupant);
        // The flag is cleared on the old occupant before the write and set on k afterwards, so
        // placing the occupant on its own cell clears and then sets it again, leaving it a leader.
        if (wasLeader)
            SetCharaLeader(slot, *occupant, false);
        SetMember(slot, u, j, static_cast<std::uint8_t>(k.value()));
        SetPosition(slot, u, j, cellByte);
        if (wasLeader)
            SetCharaLeader(slot, k, true);
        return UnitEditResult::Done;
    }
    // The caller saw an occupant that no position byte names: nothing to replace.
    return UnitEditResult::CellEmpty;
}

UnitEditResult RemoveMember(Slot slot, UnitIndex u, FormationCell c)
{
    // Found through MemberAtCell, so a member after a kNoEntry or with a byte 100..254 is not
    // found and the result is CellEmpty.
    const auto found = OccupantAt(slot, u, c);
    if (!found)
        return UnitEditResult::CellEmpty;
    if (CharaIsLeader(slot, found->chara))
        SetCharaLeader(slot, found->chara, false);

    // Close the gap; whole bytes move, high bits included.
    for (int i = found->slot.value(); i < MemberSlot::last; ++i) {
        const MemberSlot to(i), from(i + 1);
        SetPosition(slot, u, to, PositionByte(slot, u, from));
        SetMember(slot, u, to, MemberByte(slot, u, from));
    }
    const MemberSlot lastSlot(MemberSlot::last);
    SetPosition(slot, u, lastSlot, layout::kFreedPosition);
    SetMember(slot, u, lastSlot, kNoEntry);
    return UnitEditResult::Done;
}

UnitEditResult ExchangeCells(Slot slot, UnitIndex u, FormationCell a, FormationCell b)
{
    // Same cell: reported Done without reading or writing any byte.
    if (a == b)
        return UnitEditResult::Done;
    const auto ja = MemberAtCell(slot, u, a);
    const auto jb = MemberAtCell(slot, u, b);
    // With both cells occupied, the whole position bytes are swapped, so high bits stay with their
    // member; a single occupant instead gets the bare number of the other cell, dropping its high
    // bits; with neither occupied nothing is written.
    if (ja && jb) {
        const auto pa = PositionByte(slot, u, *ja);
        SetPosition(slot, u, *ja, PositionByte(slot, u, *jb));
        SetPosition(slot, u, *jb, pa);
    } else if (ja) {
        SetPosition(slot, u, *ja, static_cast<std::uint8_t>(b.value()));
    } else if (jb) {
        SetPosition(slot, u, *jb, static_cast<std::uint8_t>(a.value()));
    }
    return UnitEditResult::Done;
}

UnitEditResult ToggleLeader(Slot slot, UnitIndex u, FormationCell c)
{
    const auto found = OccupantAt(slot, u, c);
    if (!found)
        return UnitEditResult::CellEmpty;
    // Only this character's flag changes, so a unit may end with no leader or several, which
    // LeaderProblems reports.
    SetCharaLeader(slot, found->chara, !CharaIsLeader(slot, found->chara));
    return UnitEditResult::Done;
}

std::vector<RosterIndex> ReadStock(ConstSlot slot)
{
    std::vector<RosterIndex> stock;
    // Bytes of 100 and above are skipped and the scan goes on to the last place.
    for (auto p : StockPlace::all())
        if (const auto k = CharaOf(StockByte(slot, p)))
            stock.push_back(*k);
    return stock;
}

std::array<std::uint8_t, StockPlace::count> ReadStockBytes(ConstSlot slot)
{
    std::array<std::uint8_t, StockPlace::count> bytes{};
    for (auto p : StockPlace::all())
        bytes[p.value()] = StockByte(slot, p);
    return bytes;
}

UnitEditResult AddToStock(Slot slot, RosterIndex k)
{
    for (auto p : StockPlace::all()) {
        // Only kNoEntry marks a free place, so a byte 100..254 stays where it is; k is added even
        // when it is already in the stock, which the unit check reports as SeveralInStock.
        if (StockByte(slot, p) == kNoEntry) {
            SetStock(slot, p, static_cast<std::uint8_t>(k.value()));
            return UnitEditResult::Done;
        }
    }
    return UnitEditResult::StockFull;
}

UnitEditResult RemoveFromStock(Slot slot, RosterIndex k)
{
    std::optional<int> found;
    for (auto p : StockPlace::all()) {
        if (StockByte(slot, p) == k.value()) {
            found = p.value();
            break;
        }
    }
    if (!found)
        return UnitEditResult::NotInStock;
    // With k at place 3, each later place moves down by one and the last place is set to kNoEntry.
    for (int i = *found; i < StockPlace::last; ++i)
        SetStock(slot, StockPlace(i), StockByte(slot, StockPlace(i + 1)));
    SetStock(slot, StockPlace(StockPlace::last), kNoEntry);
    return UnitEditResult::Done;
}

int CountInUnits(ConstSlot slot, RosterIndex k)
{
    int n = 0;
    for (auto u : UnitIndex::all())
        for (auto j : MemberSlot::all())
            if (MemberByte(slot, u, j) == k.value())
                ++n;
    return n;
}

int CountInStock(ConstSlot slot, RosterIndex k)
{
    int n = 0;
    for (auto p : StockPlace::all())
        if (StockByte(slot, p) == k.value())
            ++n;
    return n;
}

Registrations CountRegistrations(ConstSlot slot)
{
    Registrations counts;
    // One pass over all member bytes and stock places; bytes of RosterIndex::count and above,
    // kNoEntry included, are counted for nobody.
    for (auto u : UnitIndex::all())
        for (auto j : MemberSlot::all())
            if (const auto m = MemberByte(slot, u, j); m < RosterIndex::count)
                ++counts.inUnits[m];
    for (const auto m : ReadStockBytes(slot))
        if (m < RosterIndex::count)
            ++counts.inStock[m];
    return counts;
}

std::vector<RosterIndex> StockAllUnplaced(Slot slot, const BlankEntries& blank)
{
    std::vector<RosterIndex> added;
    for (auto k : RosterIndex::all()) {
        if (blank[k.value()])
            continue;
        // Placement is judged over every byte, also those after a kNoEntry, so a character listed
        // only after one is not stocked again.
        if (CountInUnits(slot, k) > 0 || CountInStock(slot, k) > 0)
            continue;
        // AddToStock fails only when no place is free, and every later call would fail too, so the
        // loop stops; added lists only the characters actually written.
        if (AddToStock(slot, k) != UnitEditResult::Done)
            break;
        added.push_back(k);
    }
    return added;
}

} // namespace valgard
