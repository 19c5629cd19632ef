/*
 * Reads and writes the campaign fields of a slot: the tarot hand, inventory, opinion leader,
 * funds, chaos frame, elapsed days, the cleared-stage bitmap and the new-game reset. Each accessor
 * goes through ReadField, WriteField or FillField with a layout:: descriptor and an index, so that
 * bounds come from the index types. Readers of whole tables loop over the index range and call the
 * single-entry readers.
 */
#include "model/Campaign.h"

#include "model/RecordLayout.h"

namespace valgard {

namespace {

// Narrows a stored field to one byte. Because of type_identity_t, Element is deduced from the
// array alone, and the index argument is then converted to it.
template <typename Element>
std::uint8_t Byte(ConstSlot slot, const RecordArray<Element>& f, std::type_identity_t<Element> element)
{
    return static_cast<std::uint8_t>(ReadField(slot, f, element));
}

std::uint8_t Byte(ConstSlot slot, const RecordValue& f)
{
    return static_cast<std::uint8_t>(ReadField(slot, f));
}

} // namespace

std::uint8_t ReadTarotCard(ConstSlot slot, TarotPlace place)
{
    return Byte(slot, layout::kTarotHand, place);
}

std::array<std::uint8_t, 14> ReadTarotHand(ConstSlot slot)
{
    std::array<std::uint8_t, 14> hand{};
    for (auto p : TarotPlace::all())
        hand[p.value()] = ReadTarotCard(slot, p);
    return hand;
}

void SetTarotCard(Slot slot, TarotPlace place, std::optional<TarotCard> card)
{
    // An empty place gets layout::kNoEntry, and a card gets its id.
    WriteField(slot, layout::kTarotHand, place,
               card ? static_cast<std::uint32_t>(card->value()) : layout::kNoEntry);
}

InventoryEntry ReadInventoryEntry(ConstSlot slot, InventoryIndex e)
{
    return {Byte(slot, layout::kInventoryItem, e), Byte(slot, layout::kInventoryCount, e)};
}

std::array<InventoryEntry, 62> ReadInventory(ConstSlot slot)
{
    std::array<InventoryEntry, 62> entries{};
    for (auto e : InventoryIndex::all())
        entries[e.value()] = ReadInventoryEntry(slot, e);
    return entries;
}

void SetInventoryEntry(Slot slot, InventoryIndex e, std::uint8_t item, std::uint8_t count)
{
    WriteField(slot, layout::kInventoryItem, e, item);
    WriteField(slot, layout::kInventoryCount, e, count);
}

void SetAllItemCounts(Slot slot, std::uint8_t n)
{
    for (auto e : InventoryIndex::all()) {
        // With n == 0, every entry becomes item 0 with count 0. Otherwise only entries whose item
        // is non-zero get the new count, so an empty entry never gains a count.
        if (n == 0)
            SetInventoryEntry(slot, e, 0, 0);
        else if (ReadInventoryEntry(slot, e).item != 0)
            WriteField(slot, layout::kInventoryCount, e, n);
    }
}

LeaderNameBytes ReadOpinionLeaderName(ConstSlot slot)
{
    LeaderNameBytes bytes{};
    for (auto i : LeaderNameByte::all())
        bytes[i.value()] = Byte(slot, layout::kLeaderName, i);
    return bytes;
}

void SetOpinionLeaderName(Slot slot, const LeaderNameBytes& bytes)
{
    for (auto i : LeaderNameByte::all())
        WriteField(slot, layout::kLeaderName, i, bytes[i.value()]);
}

std::uint8_t ReadOpinionLeaderSex(ConstSlot slot)
{
    return Byte(slot, layout::kLeaderSex);
}

void WriteOpinionLeaderSex(Slot slot, bool female)
{
    WriteField(slot, layout::kLeaderSex, female ? 1 : 0);
}

std::uint32_t ReadFunds(ConstSlot slot)
{
    return ReadField(slot, layout::kFunds);
}

void WriteFunds(Slot slot, std::uint32_t funds)
{
    WriteField(slot, layout::kFunds, funds);
}

std::uint8_t ReadChaosFrame(ConstSlot slot)
{
    return Byte(slot, layout::kChaosFrame);
}

void WriteChaosFrame(Slot slot, long long value)
{
    // The cast keeps the low 32 bits, and the field keeps only its own width. For example, 300 is
    // stored in the 8-bit chaos frame as 44.
    WriteField(slot, layout::kChaosFrame, static_cast<std::uint32_t>(value));
}

std::uint16_t ReadElapsedDays(ConstSlot slot)
{
    return static_cast<std::uint16_t>(ReadField(slot, layout::kElapsedDays));
}

void WriteElapsedDays(Slot slot, long long value)
{
    WriteField(slot, layout::kElapsedDays, static_cast<std::uint32_t>(value));
}

bool StageCleared(ConstSlot slot, StageId stage)
{
    const int n = stage.ordinal();
    // Stage 10 has ordinal 9, so it is read from map byte 1 with mask 0x80 >> 1 = 0x40.
    return (Byte(slot, layout::kClearedStages, StageMapByte(n / 8)) & (0x80 >> (n % 8))) != 0;
}

StageSet ReadClearedStages(ConstSlot slot)
{
    StageSet stages;
    for (auto stage : StageId::all())
        if (StageCleared(slot, stage))
            stages.insert(stage);
    return stages;
}

void WriteClearedStages(Slot slot, const StageSet& stages)
{
    // Each map byte is built by shifting in eight bits, lowest stage first, so that stage first
    // ends up in the top bit. For byte 3, i = 6 and 7 give stages 31 and 32, which fail tryMake
    // and stay 0.
    for (auto b : StageMapByte::all()) {
        unsigned byte = 0;
        for (int i = 0; i < 8; ++i) {
            byte <<= 1;
            const auto stage = StageId::tryMake(8 * b.value() + i + 1);
            if (stage && stages.contains(*stage))
                byte |= 1;
        }
        WriteField(slot, layout::kClearedStages, b, byte);
    }
}

void NewGamePlus(Slot slot)
{
    WriteField(slot, layout::kClearedStages, StageMapByte(0), kNewGameStageByte);
    FillField(slot, layout::kNewGameZeroed, 0x00);
    FillField(slot, layout::kScenarioBlock, 0xAA);
}

} // namespace valgard
