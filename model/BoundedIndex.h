#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace valgard {

// A number that can only hold First..First+Count-1. Every record index of the
// save (slot, roster entry, unit, cell, ...) is one of these, so an index is
// checked once, where it enters, and cannot be passed where another belongs.
template <typename Tag, int Count, int First = 0>
class BoundedIndex {
public:
    static constexpr int first = First;
    static constexpr int last = First + Count - 1;
    static constexpr int count = Count;

    constexpr explicit BoundedIndex(long long v) : value_(static_cast<int>(v))
    {
        if (v < First || v > last)
            outOfRange(v);
    }

    static constexpr std::optional<BoundedIndex> tryMake(long long v)
    {
        if (v < First || v > last)
            return std::nullopt;
        return BoundedIndex(static_cast<int>(v), InRange{});
    }

    constexpr int value() const { return value_; }
    // Position of the index within its range, 0-based (StageId 1 is 0).
    constexpr int ordinal() const { return value_ - First; }

    constexpr auto operator<=>(const BoundedIndex&) const = default;

    // Iterate the whole range: for (auto i : SlotIndex::all()) ...
    struct Range {
        // Made only by the range, so it holds First..last + 1 and the
        // indices it gives need no second check (end() is not one to read).
        class It {
        public:
            constexpr BoundedIndex operator*() const { return BoundedIndex(v_, InRange{}); }
            constexpr It& operator++() { ++v_; return *this; }
            constexpr bool operator!=(const It& o) const { return v_ != o.v_; }

        private:
            friend struct Range;
            constexpr explicit It(int v) : v_(v) {}
            int v_;
        };
        constexpr It begin() const { return It(First); }
        constexpr It end() const { return It(last + 1); }
    };
    static constexpr Range all() { return {}; }

private:
    // For a value already known to lie in the range (a range's own
    // iteration, tryMake): no second check.
    struct InRange {};
    constexpr BoundedIndex(int v, InRange) : value_(v) {}

    // Kept out of line, so that the checking constructor stays small
    // enough to be inlined where an index enters.
    [[noreturn, gnu::cold, gnu::noinline]] static void outOfRange(long long v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "index %lld outside %d..%d", v, First, last);
        throw std::out_of_range(text);
    }

    int value_;
};

// Entries of the character roster; a member or stock byte below this names one.
inline constexpr int kRosterSize = 100;

using SlotIndex = BoundedIndex<struct SlotIndexTag, 3>;
using RosterIndex = BoundedIndex<struct RosterIndexTag, kRosterSize>;
using UnitIndex = BoundedIndex<struct UnitIndexTag, 25>;
using MemberSlot = BoundedIndex<struct MemberSlotTag, 5>;
using FormationCell = BoundedIndex<struct FormationCellTag, 10>;
using StockPlace = BoundedIndex<struct StockPlaceTag, 100>;
using TarotPlace = BoundedIndex<struct TarotPlaceTag, 14>;
using InventoryIndex = BoundedIndex<struct InventoryIndexTag, 62>;
using StageId = BoundedIndex<struct StageIdTag, 30, 1>;
using PageIndex = BoundedIndex<struct PageIndexTag, 3>;
// Byte i of the opinion leader's name field; byte i of the cleared-stage map.
using LeaderNameByte = BoundedIndex<struct LeaderNameByteTag, 16>;
using StageMapByte = BoundedIndex<struct StageMapByteTag, 4>;

// One member place of the unit tables: unit u, member slot j. The position
// and member arrays hold these in unit order, five to a unit.
struct MemberPlace {
    static constexpr int count = UnitIndex::count * MemberSlot::count;

    UnitIndex unit;
    MemberSlot slot;

    // The element's number within its array: 5 x unit + slot.
    constexpr int number() const { return MemberSlot::count * unit.value() + slot.value(); }
    constexpr auto operator<=>(const MemberPlace&) const = default;
};

} // namespace valgard
