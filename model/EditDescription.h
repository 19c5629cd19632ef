#pragma once

#include "EditHistory.h"
#include "SaveImage.h"

#include <optional>
#include <string>

namespace valgard {

// What a change of the working image is, as the undo history names it.
struct ChangeDescription {
    // False when the change is none of the user's: only checksums, or a
    // commit that wrote back a stored value the editor shows the same way
    // (a sex byte of 2 written as 1, an Exp above 100 as 100, funds above
    // the editor's limit as the limit).
    bool byUser = false;
    // "Lv の変更", "タロットカードの変更", "能力値の変更", "ユニットの変更",
    // "強くてニューゲーム".
    std::string label;
    // Where the change lies, as far as its bytes tell: the first slot it
    // touches, the page whose region holds it, the character or unit of it.
    std::optional<SlotIndex> slot;
    std::optional<PageIndex> page;
    std::optional<RosterIndex> character;
    std::optional<UnitIndex> unit;
};

// Describes the change from `before` to `after` (images of one length).
ChangeDescription DescribeChange(const SaveImage& before, const SaveImage& after);

// "<caption>の変更", with a space after a Latin caption: "Lv の変更", "名前の変更".
std::string ChangeLabel(const std::string& caption);

} // namespace valgard
