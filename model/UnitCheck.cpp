#include "model/UnitCheck.h"

#include "model/RecordLayout.h"
#include "model/Roster.h"

namespace valgard {

namespace {

constexpr const char* kLineEnd = "\n\r";

std::string LeaderLines(const SaveImage& image, SlotIndex s)
{
    std::string text;
    for (auto u : UnitIndex::all()) {
        const auto unit = ReadUnitBytes(image, s, u);
        // All five slots count here, also those after a 255.
        int members = 0;
        int leaders = 0;
        for (const auto m : unit.member) {
            if (m == layout::kNoEntry)
                continue;
            ++members;
            if (const auto k = RosterIndex::tryMake(m); k && CharaIsLeader(image, s, *k))
                ++leaders;
        }
        if (members == 0)
            continue;
        const std::string unitText = "ユニット番号" + std::to_string(u.value() + 1);
        if (leaders == 0)
            text += unitText + "にはリーダーがいません" + kLineEnd;
        else if (leaders >= 2)
            text += unitText + "にはリーダーが" + std::to_string(leaders) + "人います" + kLineEnd;
    }
    return text;
}

std::string RegistrationLines(const SaveImage& image, SlotIndex s, const DisplayNames& names)
{
    std::string text;
    for (auto k : RosterIndex::all()) {
        const std::string& name = names[k.value()];
        if (name == kBlankEntryText)
            continue;
        const int inUnits = CountInUnits(image, s, k);
        if (inUnits == 0) {
            const int inStock = CountInStock(image, s, k);
            if (inStock == 0)
                text += name + "がユニットにもストックにも登録されていません！" + kLineEnd;
            else if (inStock >= 2)
                text += name + "がストックに" + std::to_string(inStock) + "人分います" + kLineEnd;
        } else if (inUnits == 1) {
            if (CountInStock(image, s, k) > 0)
                text += name + "がユニットとストックにいます" + kLineEnd;
        } else {
            text += name + "がユニットに" + std::to_string(inUnits) + "人分います" + kLineEnd;
        }
    }
    return text;
}

} // namespace

UnitCheckReport CheckUnits(const SaveImage& image, SlotIndex s, const DisplayNames& names)
{
    return {LeaderLines(image, s), RegistrationLines(image, s, names)};
}

} // namespace valgard
