#pragma once

#include "model/BoundedIndex.h"
#include "model/Slot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valgard {

// The roster list's current text of each roster index (UTF-8), in index order.
using DisplayNames = std::array<std::string, kRosterSize>;
// Whether each roster entry shows blank in the roster list (marked absent,
// or a name code without a name), in index order: such an entry holds no
// character for the stock and the unit check.
using BlankEntries = std::array<bool, kRosterSize>;

enum class UnitEditResult {
    Done,
    UnitFull,   // no free member slot: nothing written
    CellEmpty,  // nobody stands on the cell: nothing written
    StockFull,  // no free stock place: nothing written
    NotInStock, // the character is not in the stock: nothing written
};

// One member of a unit as the formation shows it.
struct UnitMember {
    MemberSlot slot;
    std::uint8_t position;             // the whole position byte
    std::optional<FormationCell> cell; // its low nibble, when that names one of the ten cells
    RosterIndex chara;
    bool leader;
};

// The raw five position and member bytes of a unit.
struct UnitBytes {
    std::array<std::uint8_t, 5> position{};
    std::array<std::uint8_t, 5> member{};
};

UnitBytes ReadUnitBytes(ConstSlot slot, UnitIndex u);

// The member slot standing on cell c: the list ends at the first 255, and
// member bytes 100..254 are passed over. The earlier of two members on one
// cell wins.
std::optional<MemberSlot> MemberAtCell(ConstSlot slot, UnitIndex u, FormationCell c);

// The members in slot order, up to the first 255; bytes 100..254 skipped.
std::vector<UnitMember> ReadUnit(ConstSlot slot, UnitIndex u);

// Puts k on cell c. cellEmpty is the caller's view of the cell: an empty cell
// takes the first free member slot (or reports UnitFull); an occupied one
// replaces the first slot whose position names c, and a replaced leader
// passes the leader flag to k (CellEmpty when no position byte names c).
UnitEditResult PlaceMember(Slot slot, UnitIndex u, FormationCell c, RosterIndex k,
                           bool cellEmpty);
// Takes the member off cell c, clears its leader flag and closes the gap;
// the freed last slot holds position 0x55 and member 255.
UnitEditResult RemoveMember(Slot slot, UnitIndex u, FormationCell c);
// Swaps the occupants of two cells (whole position bytes), or moves a single
// occupant to the other cell. Slot order never changes.
UnitEditResult ExchangeCells(Slot slot, UnitIndex u, FormationCell a, FormationCell b);
UnitEditResult ToggleLeader(Slot slot, UnitIndex u, FormationCell c);

// The roster indexes held by the stock, in place order (places below 100;
// a 255 does not end the scan).
std::vector<RosterIndex> ReadStock(ConstSlot slot);
std::array<std::uint8_t, StockPlace::count> ReadStockBytes(ConstSlot slot);
UnitEditResult AddToStock(Slot slot, RosterIndex k);
// Removes the first occurrence of k and closes the gap.
UnitEditResult RemoveFromStock(Slot slot, RosterIndex k);
// Stocks every named character (display name not blank) that no member byte
// and no stock place holds, in roster order, until the stock is full.
// Returns the characters added.
std::vector<RosterIndex> StockAllUnplaced(Slot slot, const BlankEntries& blank);

// How many of the 125 member bytes / 100 stock places equal k; every byte
// counts, also those after a 255.
int CountInUnits(ConstSlot slot, RosterIndex k);
int CountInStock(ConstSlot slot, RosterIndex k);

// Both counts for every roster index, in one pass over the bytes.
struct Registrations {
    std::array<int, RosterIndex::count> inUnits{};
    std::array<int, RosterIndex::count> inStock{};
};
Registrations CountRegistrations(ConstSlot slot);

} // namespace valgard
