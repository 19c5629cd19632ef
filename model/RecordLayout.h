#pragma once

#include "model/Slot.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace valgard {

// The place of one array of a slot record: element e lies at slot-relative
// offset first + stride * e and is width bytes wide (1, 2 or 4,
// little-endian). Every read and write of a record goes through ReadField /
// WriteField below, so each offset of the format is written down exactly
// once, here.
struct RecordField {
    int first;
    int width;
    int stride;
    int count;

    constexpr int offset(int element) const { return first + stride * element; }
    // Last byte of the whole array.
    constexpr int last() const { return offset(count - 1) + width - 1; }
    constexpr int end() const { return last() + 1; }
    // The largest value an element holds.
    constexpr long long maxValue() const { return (1LL << (8 * width)) - 1; }
};

// An array whose elements are addressed by an Element (RosterIndex,
// MemberPlace, StockPlace, ...): one element for each value of the index, so
// an index of another array does not compile where this one's is meant.
template <typename Element>
struct RecordArray : RecordField {
    constexpr RecordArray(int first, int width, int stride) : RecordField{first, width, stride, Element::count} {}
};

// A field of a single value (funds, days, ...).
struct RecordValue : RecordField {
    constexpr RecordValue(int first, int width) : RecordField{first, width, width, 1} {}
};

// A block the editor only ever fills as a whole (no element is addressed).
struct RecordBlock : RecordField {
    constexpr RecordBlock(int first, int length) : RecordField{first, 1, 1, length} {}
};

// The number of an element within its array.
template <typename Tag, int Count, int First>
constexpr int ElementNumber(BoundedIndex<Tag, Count, First> i)
{
    return i.ordinal();
}
constexpr int ElementNumber(MemberPlace p)
{
    return p.number();
}

namespace layout {

// Character roster: fifteen parallel arrays of kRosterSize elements packed back to
// back, r = 6..1805. 16-bit elements sit at 2 x RosterIndex.
inline constexpr RecordArray<RosterIndex> kCharaKind{6, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaClass{106, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaFlags{206, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaLv{306, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaExp{406, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaHp{506, 2, 2};
inline constexpr RecordArray<RosterIndex> kCharaStr{706, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaAgi{806, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaInt{906, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaCha{1006, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaAli{1106, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaLuk{1206, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaCost{1306, 2, 2};
inline constexpr RecordArray<RosterIndex> kCharaEquip{1506, 1, 1};
inline constexpr RecordArray<RosterIndex> kCharaName{1606, 2, 2};

inline constexpr std::uint8_t kLargeBit = 0x40;
inline constexpr std::uint8_t kLeaderBit = 0x80;

// Units: position and member bytes of 25 units x 5 member slots, one
// element a MemberPlace (5 x unit + member slot); then the stock places.
// r = 1806..2155.
inline constexpr RecordArray<MemberPlace> kUnitPosition{1806, 1, 1};
inline constexpr RecordArray<MemberPlace> kUnitMember{1931, 1, 1};
inline constexpr RecordArray<StockPlace> kStock{2056, 1, 1};

inline constexpr std::uint8_t kNoEntry = 0xFF;      // empty member slot, stock place or tarot place
inline constexpr std::uint8_t kFreedPosition = 0x55; // position byte of a slot freed by a removal

// Campaign state, r = 2156..2728; bytes not listed here are never decoded.
inline constexpr RecordArray<TarotPlace> kTarotHand{2181, 1, 1};
inline constexpr RecordArray<InventoryIndex> kInventoryItem{2195, 1, 2};
inline constexpr RecordArray<InventoryIndex> kInventoryCount{2196, 1, 2};
inline constexpr RecordArray<LeaderNameByte> kLeaderName{2321, 1, 1};
inline constexpr RecordValue kLeaderSex{2338, 1};
inline constexpr RecordValue kFunds{2348, 4};
inline constexpr RecordValue kChaosFrame{2352, 1};
inline constexpr RecordBlock kScenarioBlock{2360, 150};
inline constexpr RecordArray<StageMapByte> kClearedStages{2653, 1, 1};
inline constexpr RecordValue kElapsedDays{2659, 2};
// What the new-game reset zeroes: stage map bytes 1..3, the days and the
// undecoded bytes around them.
inline constexpr RecordBlock kNewGameZeroed{2654, 30};

static_assert(kUnitMember.count == 125 && kStock.count == 100 && kTarotHand.count == 14 && kInventoryItem.count == 62
              && kLeaderName.count == 16 && kClearedStages.count == 4);

// The roster arrays tile their region in the order above, and so do the unit
// tables; a slip in any offset stops the build.
static_assert(kCharaKind.first == kRosterRegion.first);
static_assert(kCharaClass.first == kCharaKind.end() && kCharaFlags.first == kCharaClass.end());
static_assert(kCharaLv.first == kCharaFlags.end() && kCharaExp.first == kCharaLv.end());
static_assert(kCharaHp.first == kCharaExp.end() && kCharaStr.first == kCharaHp.end());
static_assert(kCharaAgi.first == kCharaStr.end() && kCharaInt.first == kCharaAgi.end());
static_assert(kCharaCha.first == kCharaInt.end() && kCharaAli.first == kCharaCha.end());
static_assert(kCharaLuk.first == kCharaAli.end() && kCharaCost.first == kCharaLuk.end());
static_assert(kCharaEquip.first == kCharaCost.end() && kCharaName.first == kCharaEquip.end());
static_assert(kCharaName.last() == kRosterRegion.last());
static_assert(kUnitPosition.first == kUnitRegion.first && kUnitMember.first == kUnitPosition.end());
static_assert(kStock.first == kUnitMember.end() && kStock.last() == kUnitRegion.last());
static_assert(kTarotHand.first >= kCampaignRegion.first && kNewGameZeroed.last() <= kCampaignRegion.last());
static_assert(kInventoryCount.last() < kLeaderName.first && kNewGameZeroed.first == kClearedStages.first + 1);

} // namespace layout

// Slot-relative offset of element number e. A number outside the field's
// count throws, so no element can reach the next array or the next slot.
inline int ElementOffset(const RecordField& f, int element)
{
    if (element < 0 || element >= f.count)
        throw std::out_of_range("record element " + std::to_string(element) + " outside 0.."
                                + std::to_string(f.count - 1));
    return f.offset(element);
}

// The value at slot-relative offset r, f.width bytes wide.
inline std::uint32_t ReadWidth(ConstSlot slot, const RecordField& f, int r)
{
    switch (f.width) {
    case 1: return slot.u8(r);
    case 2: return slot.u16(r);
    default: return slot.u32(r);
    }
}

// Writes the low 8 x f.width bits of value at slot-relative offset r.
inline void WriteWidth(Slot slot, const RecordField& f, int r, std::uint32_t value)
{
    switch (f.width) {
    case 1: slot.setU8(r, static_cast<std::uint8_t>(value)); break;
    case 2: slot.setU16(r, static_cast<std::uint16_t>(value)); break;
    default: slot.setU32(r, value); break;
    }
}

// One element of an array.
template <typename Element>
std::uint32_t ReadField(ConstSlot slot, const RecordArray<Element>& f, std::type_identity_t<Element> element)
{
    return ReadWidth(slot, f, ElementOffset(f, ElementNumber(element)));
}

// The same read from a slot's bytes (SaveImage::slotBytes): the element's
// type keeps its offset inside the array, and the layout's checks above keep
// every array inside the slot, so no further check is needed.
template <typename Element>
std::uint32_t ReadField(SaveImage::SlotBytes slot, const RecordArray<Element>& f,
                        std::type_identity_t<Element> element)
{
    const std::uint8_t* at = slot.data() + f.offset(ElementNumber(element));
    std::uint32_t value = 0;
    for (int b = f.width - 1; b >= 0; --b)
        value = value << 8 | at[b];
    return value;
}

// Writes the low 8 x width bits of value.
template <typename Element>
void WriteField(Slot slot, const RecordArray<Element>& f, std::type_identity_t<Element> element, std::uint32_t value)
{
    WriteWidth(slot, f, ElementOffset(f, ElementNumber(element)), value);
}

inline std::uint32_t ReadField(ConstSlot slot, const RecordValue& f)
{
    return ReadWidth(slot, f, f.first);
}

inline void WriteField(Slot slot, const RecordValue& f, std::uint32_t value)
{
    WriteWidth(slot, f, f.first, value);
}

// Every element of a field set to value.
inline void FillField(Slot slot, const RecordField& f, std::uint32_t value)
{
    for (int e = 0; e < f.count; ++e)
        WriteWidth(slot, f, f.offset(e), value);
}

} // namespace valgard
