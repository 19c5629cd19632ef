#pragma once

#include "EditHistory.h"
#include "SaveImage.h"
#include "SlotFieldMap.h"

#include <optional>

namespace valgard {

// What a change is about, as facts: each front end words it in its own
// language ("Lv の変更", "change of Lv").
struct ChangeSubject {
    enum class Kind : unsigned char {
        Field,    // fields of one kind: `field`, with `array` and `flag` for the roster
        Stats,    // several of the character page's numeric fields
        Units,    // unit members and positions, the stock, the leader mark
        Data,     // fields of different kinds, or bytes no field holds
        NewGame,  // the new-game reset (it alone writes the scenario block)
        RevertAll // a page put back as the file holds it
    };
    // The bit of the roster's flags byte a change flipped, when only one.
    enum class Flag : unsigned char { None, Leader, Size };

    Kind kind = Kind::Data;
    FieldKind field = FieldKind::Unnamed;
    int array = -1; // the roster array of a FieldKind::Chara field (index into kCharaFields)
    Flag flag = Flag::None;

    bool operator==(const ChangeSubject&) const = default;
};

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
