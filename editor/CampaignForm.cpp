/*
 * Holds the values of the page with funds, days, chaos frame and the leader's sex between a decode
 * and a commit, clamped as the page's fields clamp them, along with the texts of the tarot list,
 * the item grid and the leader's name. Decode steps read the slot into these members, and commit
 * steps write the held numbers back. Tarot, item, name, stage and new-game edits write into the
 * image at once and refresh only their own texts. Every read and write goes through slot(), which
 * is built at each call from the image and the slot index reference, so the form follows the slot
 * the session currently has selected.
 */
#include "editor/CampaignForm.h"

#include "editor/FieldClamp.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/VocabTexts.h"

namespace valgard {

// The funds limit is kFundsPreset, which equals kFundsMax, so the preset and the field's maximum
// are the same value.
void CampaignForm::setFunds(long long v) { funds_ = ClampToField(v, kFundsPreset); }
void CampaignForm::setDays(long long v) { days_ = ClampToField(v, kDaysMax); }
void CampaignForm::setChaosFrame(long long v) { chaosFrame_ = ClampToField(v, kChaosFrameMax); }
void CampaignForm::setItemCount(long long v) { itemCount_ = ClampToField(v, kCountMax); }

// A count of 0 shows an empty cell rather than "0".
std::string CampaignForm::CountText(std::uint8_t count) { return count == 0 ? std::string() : std::to_string(count); }

void CampaignForm::decodeTarot()
{
    const auto hand = ReadTarotHand(slot());
    for (std::size_t place = 0; place < hand.size(); ++place)
        tarot_[place] = std::string(FuncTalot(hand[place]));
}

void CampaignForm::showItem(InventoryIndex e)
{
    const InventoryEntry entry = ReadInventoryEntry(slot(), e);
    items_[e.value()] = {std::string(FuncItem(entry.item)), CountText(entry.count)};
}

void CampaignForm::decodeItems()
{
    for (auto e : InventoryIndex::all())
        showItem(e);
}

void CampaignForm::decodeLeaderName()
{
    leaderName_ = DecodeGameText(ReadOpinionLeaderName(slot()), 0, NameFieldChars);
}

void CampaignForm::decodeSex() { female_ = ReadOpinionLeaderSex(slot()) != 0; }

// The 32-bit count is taken as signed; the field holds 0..99,999,999 of it.
void CampaignForm::decodeFunds() { setFunds(static_cast<std::int32_t>(ReadFunds(slot()))); }
void CampaignForm::decodeChaosFrame() { setChaosFrame(ReadChaosFrame(slot())); }
void CampaignForm::decodeDays() { setDays(ReadElapsedDays(slot())); }

void CampaignForm::commitSex() { WriteOpinionLeaderSex(slot(), female_); }
void CampaignForm::commitFunds() { WriteFunds(slot(), static_cast<std::uint32_t>(funds_)); }
void CampaignForm::commitChaosFrame() { WriteChaosFrame(slot(), chaosFrame_); }
void CampaignForm::commitDays() { WriteElapsedDays(slot(), days_); }

// With days as an example: shown 0 and stored 300 gives 300; shown 300 gives the preset 65,535;
// shown 65,535 gives 0; shown 0 and stored 0 gives 65,535.
std::int32_t CampaignForm::ValueCycle(std::int32_t shown, std::int32_t preset, std::int32_t stored)
{
    if (shown == 0 && stored > 0)
        return stored;
    return shown != preset ? preset : 0;
}

void CampaignForm::cycleFunds()
{
    // The stored value is read as signed, as decodeFunds reads it, so a stored count with the top
    // bit set is negative and never counts as a stored value to return to.
    const auto stored = static_cast<std::int32_t>(ReadFunds(slot()));
    setFunds(ValueCycle(funds_, kFundsPreset, stored));
}

void CampaignForm::cycleDays() { setDays(ValueCycle(days_, kDaysPreset, ReadElapsedDays(slot()))); }

void CampaignForm::cycleChaosFrame()
{
    setChaosFrame(ValueCycle(chaosFrame_, kChaosFramePreset, ReadChaosFrame(slot())));
}

void CampaignForm::setAllItemCounts()
{
    // itemCount_ is already clamped to 0..255, so the narrowing keeps its value.
    const auto count = static_cast<std::uint8_t>(itemCount_);
    SetAllItemCounts(slot(), count);
    // Rows without an item keep what they show, except after emptying it all.
    for (auto e : InventoryIndex::all())
        if (count == 0 || ReadInventoryEntry(slot(), e).item != 0)
            showItem(e);
}

void CampaignForm::setTarotCard(TarotPlace place, std::optional<TarotCard> card)
{
    SetTarotCard(slot(), place, card);
    // Clearing a place (no card) shows BlankText instead of a card name.
    tarot_[place.value()] = card ? std::string(FuncTalot(card->value())) : std::string(BlankText);
}

void CampaignForm::setItem(InventoryIndex entry, std::uint8_t item, std::uint8_t count, std::string itemText,
                           std::string countText)
{
    // The texts are not looked up from the bytes; they are stored exactly as the caller passes
    // them.
    SetInventoryEntry(slot(), entry, item, count);
    items_[entry.value()] = {std::move(itemText), std::move(countText)};
}

void CampaignForm::setLeaderName(const LeaderNameBytes& bytes, std::string text)
{
    SetOpinionLeaderName(slot(), bytes);
    leaderName_ = std::move(text);
}

void CampaignForm::setClearedStages(const StageSet& stages) { WriteClearedStages(slot(), stages); }

// days_ is left as it was, so the next commitDays writes the held days over the ones the new game
// zeroed.
void CampaignForm::newGame() { NewGamePlus(slot()); }

} // namespace valgard
