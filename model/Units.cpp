#include "model/Units.h"

#include "model/RecordLayout.h"
#include "model/Roster.h"

namespace valgard {

namespace {

using layout::kNoEntry;

int Element(UnitIndex u, MemberSlot j)
{
    return MemberSlot::count * u.value() + j.value();
}

std::uint8_t PositionByte(const SaveImage& image, SlotIndex s, UnitIndex u, MemberSlot j)
{
    return static_cast<std::uint8_t>(ReadField(image, s, layout::kUnitPosition, Element(u, j)));
}

std::uint8_t MemberByte(const SaveImage& image, SlotIndex s, UnitIndex u, MemberSlot j)
{
    return static_cast<std::uint8_t>(ReadField(image, s, layout::kUnitMember, Element(u, j)));
}

void SetPosition(SaveImage& image, SlotIndex s, UnitIndex u, MemberSlot j, std::uint8_t v)
{
    WriteField(image, s, layout::kUnitPosition, Element(u, j), v);
}

void SetMember(SaveImage& image, SlotIndex s, UnitIndex u, MemberSlot j, std::uint8_t v)
{
    WriteField(image, s, layout::kUnitMember, Element(u, j), v);
}

std::uint8_t StockByte(const SaveImage& image, SlotIndex s, StockPlace p)
{
    return static_cast<std::uint8_t>(ReadField(image, s, layout::kStock, p.value()));
}

void SetStock(SaveImage& image, SlotIndex s, StockPlace p, std::uint8_t v)
{
    WriteField(image, s, layout::kStock, p.value(), v);
}

// A member or stock byte names a character only below 100.
std::optional<RosterIndex> CharaOf(std::uint8_t byte)
{
    return RosterIndex::tryMake(byte);
}

bool NamesCell(std::uint8_t position, FormationCell c)
{
    return (position & 0x0F) == c.value();
}

} // namespace

UnitBytes ReadUnitBytes(const SaveImage& image, SlotIndex s, UnitIndex u)
{
    UnitBytes b;
    for (auto j : MemberSlot::all()) {
        b.position[j.value()] = PositionByte(image, s, u, j);
        b.member[j.value()] = MemberByte(image, s, u, j);
    }
    return b;
}

std::optional<MemberSlot> MemberAtCell(const SaveImage& image, SlotIndex s, UnitIndex u, FormationCell c)
{
    for (auto j : MemberSlot::all()) {
        const auto m = MemberByte(image, s, u, j);
        if (m == kNoEntry)
            break;
        if (m >= kRosterSize)
            continue;
        if (NamesCell(PositionByte(image, s, u, j), c))
            return j;
    }
    return std::nullopt;
}

std::vector<UnitMember> ReadUnit(const SaveImage& image, SlotIndex s, UnitIndex u)
{
    std::vector<UnitMember> members;
    for (auto j : MemberSlot::all()) {
        const auto m = MemberByte(image, s, u, j);
        if (m == kNoEntry)
            break;
        const auto k = CharaOf(m);
        if (!k)
            continue;
        const auto position = PositionByte(image, s, u, j);
        // Low nibbles 10..15 name no cell: the member counts but stands nowhere.
        members.push_back({j, position, FormationCell::tryMake(position & 0x0F), *k, CharaIsLeader(image, s, *k)});
    }
    return members;
}

namespace {

struct Occupant {
    MemberSlot slot;
    RosterIndex chara;
};

// MemberAtCell with the character standing there (always below 100).
std::optional<Occupant> OccupantAt(const SaveImage& image, SlotIndex s, UnitIndex u, FormationCell c)
{
    const auto j = MemberAtCell(image, s, u, c);
    if (!j)
        return std::nullopt;
    return Occupant{*j, RosterIndex(MemberByte(image, s, u, *j))};
}

} // namespace

UnitEditResult PlaceMember(SaveImage& image, SlotIndex s, UnitIndex u, FormationCell c, RosterIndex k,
                           bool cellEmpty)
{
    const auto cellByte = static_cast<std::uint8_t>(c.value());
    if (cellEmpty) {
        for (auto j : MemberSlot::all()) {
            if (MemberByte(image, s, u, j) == kNoEntry) {
                SetMember(image, s, u, j, static_cast<std::uint8_t>(k.value()));
                SetPosition(image, s, u, j, cellByte);
                return UnitEditResult::Done;
            }
        }
        return UnitEditResult::UnitFull;
    }

    // The occupant is found by the position bytes alone; a 255 does not stop
    // the search.
    for (auto j : MemberSlot::all()) {
        if (!NamesCell(PositionByte(image, s, u, j), c))
            continue;
        // Only a byte below 100 names a character whose flags byte may be
        // touched; any other occupant byte has no leader flag to pass on.
        const auto occupant = CharaOf(MemberByte(image, s, u, j));
        const bool wasLeader = occupant && CharaIsLeader(image, s, *occupant);
        if (wasLeader)
            SetCharaLeader(image, s, *occupant, false);
        SetMember(image, s, u, j, static_cast<std::uint8_t>(k.value()));
        SetPosition(image, s, u, j, cellByte);
        if (wasLeader)
            SetCharaLeader(image, s, k, true);
        return UnitEditResult::Done;
    }
    // The caller saw an occupant that no position byte names: nothing to replace.
    return UnitEditResult::CellEmpty;
}

UnitEditResult RemoveMember(SaveImage& image, SlotIndex s, UnitIndex u, FormationCell c)
{
    const auto found = OccupantAt(image, s, u, c);
    if (!found)
        return UnitEditResult::CellEmpty;
    if (CharaIsLeader(image, s, found->chara))
        SetCharaLeader(image, s, found->chara, false);

    // Close the gap; whole bytes move, high bits included.
    for (int i = found->slot.value(); i < MemberSlot::last; ++i) {
        const MemberSlot to(i), from(i + 1);
        SetPosition(image, s, u, to, PositionByte(image, s, u, from));
        SetMember(image, s, u, to, MemberByte(image, s, u, from));
    }
    const MemberSlot lastSlot(MemberSlot::last);
    SetPosition(image, s, u, lastSlot, layout::kFreedPosition);
    SetMember(image, s, u, lastSlot, kNoEntry);
    return UnitEditResult::Done;
}

UnitEditResult ExchangeCells(SaveImage& image, SlotIndex s, UnitIndex u, FormationCell a, FormationCell b)
{
    if (a == b)
        return UnitEditResult::Done;
    const auto ja = MemberAtCell(image, s, u, a);
    const auto jb = MemberAtCell(image, s, u, b);
    if (ja && jb) {
        const auto pa = PositionByte(image, s, u, *ja);
        SetPosition(image, s, u, *ja, PositionByte(image, s, u, *jb));
        SetPosition(image, s, u, *jb, pa);
    } else if (ja) {
        SetPosition(image, s, u, *ja, static_cast<std::uint8_t>(b.value()));
    } else if (jb) {
        SetPosition(image, s, u, *jb, static_cast<std::uint8_t>(a.value()));
    }
    return UnitEditResult::Done;
}

UnitEditResult ToggleLeader(SaveImage& image, SlotIndex s, UnitIndex u, FormationCell c)
{
    const auto found = OccupantAt(image, s, u, c);
    if (!found)
        return UnitEditResult::CellEmpty;
    SetCharaLeader(image, s, found->chara, !CharaIsLeader(image, s, found->chara));
    return UnitEditResult::Done;
}

std::vector<RosterIndex> ReadStock(const SaveImage& image, SlotIndex s)
{
    std::vector<RosterIndex> stock;
    for (auto p : StockPlace::all())
        if (const auto k = CharaOf(StockByte(image, s, p)))
            stock.push_back(*k);
    return stock;
}

std::array<std::uint8_t, StockPlace::count> ReadStockBytes(const SaveImage& image, SlotIndex s)
{
    std::array<std::uint8_t, StockPlace::count> bytes{};
    for (auto p : StockPlace::all())
        bytes[p.value()] = StockByte(image, s, p);
    return bytes;
}

UnitEditResult AddToStock(SaveImage& image, SlotIndex s, RosterIndex k)
{
    for (auto p : StockPlace::all()) {
        if (StockByte(image, s, p) == kNoEntry) {
            SetStock(image, s, p, static_cast<std::uint8_t>(k.value()));
            return UnitEditResult::Done;
        }
    }
    return UnitEditResult::StockFull;
}

UnitEditResult RemoveFromStock(SaveImage& image, SlotIndex s, RosterIndex k)
{
    std::optional<int> found;
    for (auto p : StockPlace::all()) {
        if (StockByte(image, s, p) == k.value()) {
            found = p.value();
            break;
        }
    }
    if (!found)
        return UnitEditResult::NotInStock;
    for (int i = *found; i < StockPlace::last; ++i)
        SetStock(image, s, StockPlace(i), StockByte(image, s, StockPlace(i + 1)));
    SetStock(image, s, StockPlace(StockPlace::last), kNoEntry);
    return UnitEditResult::Done;
}

int CountInUnits(const SaveImage& image, SlotIndex s, RosterIndex k)
{
    int n = 0;
    for (int e = 0; e < layout::kUnitMember.count; ++e)
        if (ReadField(image, s, layout::kUnitMember, e) == static_cast<std::uint32_t>(k.value()))
            ++n;
    return n;
}

int CountInStock(const SaveImage& image, SlotIndex s, RosterIndex k)
{
    int n = 0;
    for (auto p : StockPlace::all())
        if (StockByte(image, s, p) == k.value())
            ++n;
    return n;
}

std::vector<RosterIndex> StockAllUnplaced(SaveImage& image, SlotIndex s, const DisplayNames& names)
{
    std::vector<RosterIndex> added;
    for (auto k : RosterIndex::all()) {
        if (names[k.value()] == BlankText)
            continue;
        if (CountInUnits(image, s, k) > 0 || CountInStock(image, s, k) > 0)
            continue;
        if (AddToStock(image, s, k) != UnitEditResult::Done)
            break;
        added.push_back(k);
    }
    return added;
}

} // namespace valgard
