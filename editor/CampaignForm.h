#pragma once

#include "model/BoundedIndex.h"
#include "model/Campaign.h"
#include "model/Slot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace valgard {

// What the "その他" page holds: funds, elapsed days, chaos frame and the
// leader's sex from a decode until the next commit (clamped as the page's
// fields clamp them), the count for "全て", and the texts of the tarot
// list, the item grid and the leader's name. Every other edit is written
// into the image at once and shown from the same value.
class CampaignForm {
public:
    static constexpr std::int32_t kFundsPreset = static_cast<std::int32_t>(kFundsMax);
    static constexpr std::int32_t kDaysPreset = 65'535;
    static constexpr std::int32_t kChaosFramePreset = 99;
    static constexpr std::int32_t kDaysMax = 65'535;
    static constexpr std::int32_t kChaosFrameMax = 255;
    static constexpr std::int32_t kCountMax = 255;
    static constexpr std::int32_t kCountPreset = 99;

    struct ItemRow {
        std::string item;
        std::string count; // empty for a count of 0
    };

    CampaignForm(SaveImage& image, const SlotIndex& slot) : image_(image), slot_(slot) {}

    std::int32_t funds() const { return funds_; }
    std::int32_t days() const { return days_; }
    std::int32_t chaosFrame() const { return chaosFrame_; }
    bool female() const { return female_; }
    std::int32_t itemCount() const { return itemCount_; }
    // Typed values, clamped as the fields clamp them; held until the commit.
    void setFunds(long long v);
    void setDays(long long v);
    void setChaosFrame(long long v);
    void setFemale(bool female) { female_ = female; }
    void setItemCount(long long v);

    const std::array<std::string, 14>& tarotTexts() const { return tarot_; }
    const std::array<ItemRow, 62>& itemRows() const { return items_; }
    const std::string& leaderName() const { return leaderName_; }

    // Decode steps, in the session's order.
    void decodeTarot();
    void decodeItems();
    void decodeLeaderName();
    void decodeSex();
    void decodeFunds();
    void decodeChaosFrame();
    void decodeDays();
    // Commit steps, in the session's order.
    void commitSex();
    void commitFunds();
    void commitChaosFrame();
    void commitDays();

    // The double-click cycle of a numeric field: a field at 0 returns to the
    // stored value when there is one; otherwise it jumps to its preset, and
    // from the preset to 0. Returns the value the field shows next.
    static std::int32_t ValueCycle(std::int32_t shown, std::int32_t preset, std::int32_t stored);
    void cycleFunds();
    void cycleDays();
    void cycleChaosFrame();
    // The count field's double-click: 99.
    void presetItemCount() { itemCount_ = kCountPreset; }

    // "全て": the count of every held item (0 empties the inventory).
    void setAllItemCounts();
    void setTarotCard(TarotPlace place, std::optional<TarotCard> card);
    // itemText and countText are the texts the picker showed for the choice.
    void setItem(InventoryIndex entry, std::uint8_t item, std::uint8_t count, std::string itemText,
                 std::string countText);
    void setLeaderName(const LeaderNameBytes& bytes, std::string text);
    void setClearedStages(const StageSet& stages);
    // "強くてニューゲーム": only the image changes; the days held stay and the
    // next commit writes them over the zeroed ones.
    void newGame();

    static std::string CountText(std::uint8_t count);

private:
    void showItem(InventoryIndex e);

    // The session's slot at the time of the call.
    Slot slot() const { return {image_, slot_}; }

    SaveImage& image_;
    const SlotIndex& slot_;
    std::int32_t funds_ = 0;
    std::int32_t days_ = 0;
    std::int32_t chaosFrame_ = 0;
    bool female_ = false;
    std::int32_t itemCount_ = 0;
    std::array<std::string, 14> tarot_;
    std::array<ItemRow, 62> items_;
    std::string leaderName_;
};

} // namespace valgard
