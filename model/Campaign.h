#pragma once

#include "model/BoundedIndex.h"
#include "model/Slot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>

namespace valgard {

// A card of the major arcana (TarotId 0..21); a place without a card holds 255.
using TarotCard = BoundedIndex<struct TarotCardTag, 22>;
using StageSet = std::set<StageId>;
using LeaderNameBytes = std::array<std::uint8_t, 16>;

struct InventoryEntry {
    std::uint8_t item = 0; // ItemId, 0 = empty entry
    std::uint8_t count = 0;

    bool operator==(const InventoryEntry&) const = default;
};

// Tarot hand: the raw byte of a place (TarotId, or 255 for none).
std::uint8_t ReadTarotCard(ConstSlot slot, TarotPlace place);
std::array<std::uint8_t, 14> ReadTarotHand(ConstSlot slot);
// Writes the card's id, or 255 for none.
void SetTarotCard(Slot slot, TarotPlace place, std::optional<TarotCard> card);

InventoryEntry ReadInventoryEntry(ConstSlot slot, InventoryIndex e);
std::array<InventoryEntry, 62> ReadInventory(ConstSlot slot);
void SetInventoryEntry(Slot slot, InventoryIndex e, std::uint8_t item, std::uint8_t count);
// 0 empties every entry, ids included; n > 0 sets the count of every entry
// that holds an item and leaves empty entries alone.
void SetAllItemCounts(Slot slot, std::uint8_t n);

// The opinion leader's name field in game text: 8 characters of one or two
// bytes, zero-padded after the last.
LeaderNameBytes ReadOpinionLeaderName(ConstSlot slot);
void SetOpinionLeaderName(Slot slot, const LeaderNameBytes& bytes);

// The stored sex byte: 0 is male, any other value female.
std::uint8_t ReadOpinionLeaderSex(ConstSlot slot);
// Writes 0 for male, 1 for female.
void WriteOpinionLeaderSex(Slot slot, bool female);

// Funds are a 32-bit count; the page shows them as a signed 32-bit number.
// The editor lets a user enter at most 99,999,999.
inline constexpr std::uint32_t kFundsMax = 99'999'999;
std::uint32_t ReadFunds(ConstSlot slot);
void WriteFunds(Slot slot, std::uint32_t funds);
std::uint8_t ReadChaosFrame(ConstSlot slot);
// Stores the low 8 bits of value.
void WriteChaosFrame(Slot slot, long long value);
std::uint16_t ReadElapsedDays(ConstSlot slot);
// Stores the low 16 bits of value.
void WriteElapsedDays(Slot slot, long long value);

// Cleared stages: stage n is bit 7 - ((n - 1) mod 8) of map byte (n - 1) div 8,
// so stage 1 is the top bit of the first byte. Bits for stages 31 and 32 are
// ignored on reading and written as 0.
bool StageCleared(ConstSlot slot, StageId stage);
StageSet ReadClearedStages(ConstSlot slot);
void WriteClearedStages(Slot slot, const StageSet& stages);

// The value the new-game reset puts into the first byte of the stage map.
inline constexpr std::uint8_t kNewGameStageByte = 0x01;

// Resets the scenario state: the first stage-map byte becomes 0x01, the 30
// bytes after it (the other stage bytes and the elapsed days among them)
// become 0, and the 150-byte scenario block becomes 0xAA. Nothing else changes.
void NewGamePlus(Slot slot);

} // namespace valgard
