#include "model/RecordLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

using namespace valgard;

namespace {

template <typename Field, typename Element>
concept ReadableWith = requires(ConstSlot slot, const Field& f, Element e) { ReadField(slot, f, e); };
template <typename Field, typename Element>
concept WritableWith = requires(Slot slot, const Field& f, Element e) { WriteField(slot, f, e, 0u); };

// An array takes only its own element type: a roster index is no member
// place, a plain number is neither, and a single value takes no element.
static_assert(ReadableWith<decltype(layout::kUnitMember), MemberPlace>);
static_assert(!ReadableWith<decltype(layout::kUnitMember), RosterIndex>);
static_assert(!ReadableWith<decltype(layout::kUnitMember), int>);
static_assert(!WritableWith<decltype(layout::kUnitPosition), StockPlace>);
static_assert(ReadableWith<decltype(layout::kCharaLv), RosterIndex>);
static_assert(!WritableWith<decltype(layout::kCharaLv), MemberPlace>);
static_assert(!WritableWith<decltype(layout::kStock), RosterIndex>);
static_assert(!ReadableWith<decltype(layout::kFunds), int>);
// A read-only slot reaches no writer.
template <typename SlotType>
concept WritesThrough = requires(SlotType slot) { WriteField(slot, layout::kStock, StockPlace(0), 0u); };
static_assert(WritesThrough<Slot> && !WritesThrough<ConstSlot>);
static_assert(std::is_convertible_v<Slot, ConstSlot> && !std::is_convertible_v<ConstSlot, Slot>);

} // namespace

TEST(RecordLayout, MemberPlacesAndSlotsAddressTheFormatsOffsets)
{
    // Unit u, member slot j lies at r = 1931 + 5u + j (member) and
    // 1806 + 5u + j (position); slot s starts at file offset 2730 s.
    struct Case {
        int slot, unit, member;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 2, 3}, Case{2, 24, 4}}) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.unit << " " << c.member);
        SaveImage image(kImageSize, 0);
        const Slot slot{image, SlotIndex(c.slot)};
        const MemberPlace place{UnitIndex(c.unit), MemberSlot(c.member)};
        WriteField(slot, layout::kUnitMember, place, 0xA5);
        WriteField(slot, layout::kUnitPosition, place, 0x3C);
        const std::size_t base = 2730 * static_cast<std::size_t>(c.slot) + 5 * c.unit + c.member;
        EXPECT_EQ(image.u8(base + 1931), 0xA5);
        EXPECT_EQ(image.u8(base + 1806), 0x3C);
        EXPECT_EQ(std::count(image.bytes().begin(), image.bytes().end(), 0), static_cast<long>(kImageSize) - 2);
        EXPECT_EQ(ReadField(ConstSlot(slot), layout::kUnitMember, place), 0xA5u);
    }
}
