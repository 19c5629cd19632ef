#include "model/Campaign.h"

#include "model/RecordLayout.h"

namespace valgard {

namespace {

std::uint8_t Byte(const SaveImage& image, SlotIndex s, const RecordField& f, int element = 0)
{
    return static_cast<std::uint8_t>(ReadField(image, s, f, element));
}

void Fill(SaveImage& image, SlotIndex s, const RecordField& f, std::uint8_t value)
{
    for (int e = 0; e < f.count; ++e)
        WriteField(image, s, f, e, value);
}

} // namespace

std::uint8_t ReadTarotCard(const SaveImage& image, SlotIndex s, TarotPlace place)
{
    return Byte(image, s, layout::kTarotHand, place.value());
}

std::array<std::uint8_t, 14> ReadTarotHand(const SaveImage& image, SlotIndex s)
{
    std::array<std::uint8_t, 14> hand{};
    for (auto p : TarotPlace::all())
        hand[p.value()] = ReadTarotCard(image, s, p);
    return hand;
}

void SetTarotCard(SaveImage& image, SlotIndex s, TarotPlace place, std::optional<TarotCard> card)
{
    WriteField(image, s, layout::kTarotHand, place.value(),
               card ? static_cast<std::uint32_t>(card->value()) : layout::kNoEntry);
}

InventoryEntry ReadInventoryEntry(const SaveImage& image, SlotIndex s, InventoryIndex e)
{
    return {Byte(image, s, layout::kInventoryItem, e.value()), Byte(image, s, layout::kInventoryCount, e.value())};
}

std::array<InventoryEntry, 62> ReadInventory(const SaveImage& image, SlotIndex s)
{
    std::array<InventoryEntry, 62> entries{};
    for (auto e : InventoryIndex::all())
        entries[e.value()] = ReadInventoryEntry(image, s, e);
    return entries;
}

void SetInventoryEntry(SaveImage& image, SlotIndex s, InventoryIndex e, std::uint8_t item, std::uint8_t count)
{
    WriteField(image, s, layout::kInventoryItem, e.value(), item);
    WriteField(image, s, layout::kInventoryCount, e.value(), count);
}

void SetAllItemCounts(SaveImage& image, SlotIndex s, std::uint8_t n)
{
    for (auto e : InventoryIndex::all()) {
        if (n == 0)
            SetInventoryEntry(image, s, e, 0, 0);
        else if (ReadInventoryEntry(image, s, e).item != 0)
            WriteField(image, s, layout::kInventoryCount, e.value(), n);
    }
}

LeaderNameBytes ReadOpinionLeaderName(const SaveImage& image, SlotIndex s)
{
    LeaderNameBytes bytes{};
    for (int i = 0; i < layout::kLeaderName.count; ++i)
        bytes[i] = Byte(image, s, layout::kLeaderName, i);
    return bytes;
}

void SetOpinionLeaderName(SaveImage& image, SlotIndex s, const LeaderNameBytes& bytes)
{
    for (int i = 0; i < layout::kLeaderName.count; ++i)
        WriteField(image, s, layout::kLeaderName, i, bytes[i]);
}

std::uint8_t ReadOpinionLeaderSex(const SaveImage& image, SlotIndex s)
{
    return Byte(image, s, layout::kLeaderSex);
}

void WriteOpinionLeaderSex(SaveImage& image, SlotIndex s, bool female)
{
    WriteField(image, s, layout::kLeaderSex, 0, female ? 1 : 0);
}

std::uint32_t ReadFunds(const SaveImage& image, SlotIndex s)
{
    return ReadField(image, s, layout::kFunds);
}

void WriteFunds(SaveImage& image, SlotIndex s, std::uint32_t funds)
{
    WriteField(image, s, layout::kFunds, 0, funds);
}

std::uint8_t ReadChaosFrame(const SaveImage& image, SlotIndex s)
{
    return Byte(image, s, layout::kChaosFrame);
}

void WriteChaosFrame(SaveImage& image, SlotIndex s, long long value)
{
    WriteField(image, s, layout::kChaosFrame, 0, static_cast<std::uint32_t>(value));
}

std::uint16_t ReadElapsedDays(const SaveImage& image, SlotIndex s)
{
    return static_cast<std::uint16_t>(ReadField(image, s, layout::kElapsedDays));
}

void WriteElapsedDays(SaveImage& image, SlotIndex s, long long value)
{
    WriteField(image, s, layout::kElapsedDays, 0, static_cast<std::uint32_t>(value));
}

StageSet ReadClearedStages(const SaveImage& image, SlotIndex s)
{
    StageSet stages;
    for (auto stage : StageId::all()) {
        const int n = stage.ordinal();
        if (Byte(image, s, layout::kClearedStages, n / 8) & (0x80 >> (n % 8)))
            stages.insert(stage);
    }
    return stages;
}

void WriteClearedStages(SaveImage& image, SlotIndex s, const StageSet& stages)
{
    for (int b = 0; b < layout::kClearedStages.count; ++b) {
        unsigned byte = 0;
        for (int i = 0; i < 8; ++i) {
            byte <<= 1;
            const auto stage = StageId::tryMake(8 * b + i + 1);
            if (stage && stages.contains(*stage))
                byte |= 1;
        }
        WriteField(image, s, layout::kClearedStages, b, byte);
    }
}

void NewGamePlus(SaveImage& image, SlotIndex s)
{
    WriteField(image, s, layout::kClearedStages, 0, kNewGameStageByte);
    Fill(image, s, layout::kNewGameZeroed, 0x00);
    Fill(image, s, layout::kScenarioBlock, 0xAA);
}

} // namespace valgard
