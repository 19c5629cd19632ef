#pragma once

#include "model/SaveImage.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace valgard {

// One array of a slot record: element e lies at slot-relative offset
// first + stride * e and is width bytes wide (1, 2 or 4, little-endian).
// Every read and write of a record goes through ReadField / WriteField below,
// so each offset of the format is written down exactly once, here.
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

namespace layout {

// Character roster: fifteen parallel arrays of kRosterSize elements packed back to
// back, r = 6..1805. 16-bit elements sit at 2 x RosterIndex.
inline constexpr RecordField kCharaKind{6, 1, 1, kRosterSize};
inline constexpr RecordField kCharaClass{106, 1, 1, kRosterSize};
inline constexpr RecordField kCharaFlags{206, 1, 1, kRosterSize};
inline constexpr RecordField kCharaLv{306, 1, 1, kRosterSize};
inline constexpr RecordField kCharaExp{406, 1, 1, kRosterSize};
inline constexpr RecordField kCharaHp{506, 2, 2, kRosterSize};
inline constexpr RecordField kCharaStr{706, 1, 1, kRosterSize};
inline constexpr RecordField kCharaAgi{806, 1, 1, kRosterSize};
inline constexpr RecordField kCharaInt{906, 1, 1, kRosterSize};
inline constexpr RecordField kCharaCha{1006, 1, 1, kRosterSize};
inline constexpr RecordField kCharaAli{1106, 1, 1, kRosterSize};
inline constexpr RecordField kCharaLuk{1206, 1, 1, kRosterSize};
inline constexpr RecordField kCharaCost{1306, 2, 2, kRosterSize};
inline constexpr RecordField kCharaEquip{1506, 1, 1, kRosterSize};
inline constexpr RecordField kCharaName{1606, 2, 2, kRosterSize};

inline constexpr std::uint8_t kLargeBit = 0x40;
inline constexpr std::uint8_t kLeaderBit = 0x80;

// Units: position and member bytes of 25 units x 5 member slots, element
// 5 x UnitIndex + MemberSlot; then the stock places. r = 1806..2155.
inline constexpr RecordField kUnitPosition{1806, 1, 1, 125};
inline constexpr RecordField kUnitMember{1931, 1, 1, 125};
inline constexpr RecordField kStock{2056, 1, 1, StockPlace::count};

inline constexpr std::uint8_t kNoEntry = 0xFF;      // empty member slot, stock place or tarot place
inline constexpr std::uint8_t kFreedPosition = 0x55; // position byte of a slot freed by a removal

// Campaign state, r = 2156..2728; bytes not listed here are never decoded.
inline constexpr RecordField kTarotHand{2181, 1, 1, 14};
inline constexpr RecordField kInventoryItem{2195, 1, 2, 62};
inline constexpr RecordField kInventoryCount{2196, 1, 2, 62};
inline constexpr RecordField kLeaderName{2321, 1, 1, 16};
inline constexpr RecordField kLeaderSex{2338, 1, 1, 1};
inline constexpr RecordField kFunds{2348, 4, 4, 1};
inline constexpr RecordField kChaosFrame{2352, 1, 1, 1};
inline constexpr RecordField kScenarioBlock{2360, 1, 1, 150};
inline constexpr RecordField kClearedStages{2653, 1, 1, 4};
inline constexpr RecordField kElapsedDays{2659, 2, 2, 1};
// What the new-game reset zeroes: stage map bytes 1..3, the days and the
// undecoded bytes around them.
inline constexpr RecordField kNewGameZeroed{2654, 1, 1, 30};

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

// Slot-relative offset of an element. An element outside the field's count
// throws, so no index can reach the next array or the next slot.
inline int ElementOffset(const RecordField& f, int element)
{
    if (element < 0 || element >= f.count)
        throw std::out_of_range("record element " + std::to_string(element) + " outside 0.."
                                + std::to_string(f.count - 1));
    return f.offset(element);
}

// Element e of a field in slot s.
inline std::uint32_t ReadField(const SaveImage& image, SlotIndex s, const RecordField& f, int element = 0)
{
    const int r = ElementOffset(f, element);
    switch (f.width) {
    case 1: return image.u8(s, r);
    case 2: return image.u16(s, r);
    default: return image.u32(s, r);
    }
}

// Writes the low 8 x width bits of value.
inline void WriteField(SaveImage& image, SlotIndex s, const RecordField& f, int element, std::uint32_t value)
{
    const int r = ElementOffset(f, element);
    switch (f.width) {
    case 1: image.setU8(s, r, static_cast<std::uint8_t>(value)); break;
    case 2: image.setU16(s, r, static_cast<std::uint16_t>(value)); break;
    default: image.setU32(s, r, value); break;
    }
}

} // namespace valgard
