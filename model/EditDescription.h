#pragma once

#include "ChangeSubject.h"
#include "EditHistory.h"
#include "SaveImage.h"
#include "SlotFieldMap.h"

#include <optional>

namespace valgard {

// What a change of the working image is, as the undo history names it.
struct ChangeDescription {
    // False when the change is none of the user's: only checksums, or a
    // commit that wrote back a stored value the editor shows the same way
    // (a sex byte of 2 written as 1, an Exp above 100 as 100, funds above
    // the editor's limit as the limit).
    bool byUser = false;
    ChangeSubject subject;
    // Where the change lies, as far as its bytes tell: the first slot it
    // touches, the page whose region holds it, the character or unit of it.
    std::optional<SlotIndex> slot;
    std::optional<PageIndex> page;
    std::optional<RosterIndex> character;
    std::optional<UnitIndex> unit;
};

// Describes the change from `before` to `after` (images of one length).
ChangeDescription DescribeChange(const SaveImage& before, const SaveImage& after);

} // namespace valgard
