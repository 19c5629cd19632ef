#pragma once

#include "SlotFieldMap.h"

#include <string_view>

namespace valgard {

// What a change of the save is about, as facts: each front end words it in
// its own language ("Lv の変更", "change of Lv"). The edit that makes the
// change names it; the history keeps it with the step.
struct ChangeSubject {
    enum class Kind : unsigned char {
        Field,         // fields of one kind: `field`, with `array` and `flag` for the roster
        Stats,         // several of the character page's numeric fields
        Units,         // unit members and positions, the stock, the leader mark
        Data,          // fields of different kinds, or bytes no field holds
        NewGame,       // the new-game reset (it alone writes the scenario block)
        RevertAll,     // a page put back as the file holds it
        SlotPasted,    // a whole slot replaced by another one
        SlotCleared,   // a slot marked empty
        CharacterPasted, // one roster entry replaced by another character
        ValuesTaken,   // values taken over from another save
        Reloaded,      // the file read again from disk
        BackupRestored // a backup taken in whole
    };
    // The bit of the roster's flags byte a change flipped, when only one.
    enum class Flag : unsigned char { None, Leader, Size };

    Kind kind = Kind::Data;
    FieldKind field = FieldKind::Unnamed;
    int array = -1; // the roster array of a FieldKind::Chara field (index into kCharaFields)
    Flag flag = Flag::None;

    bool operator==(const ChangeSubject&) const = default;

    static constexpr ChangeSubject of(Kind kind) { return {kind}; }
    static constexpr ChangeSubject ofField(FieldKind field) { return {Kind::Field, field}; }
    // A roster array by its key ("class", "equip"); see kCharaFields.
    static ChangeSubject ofChara(std::string_view key);
    // One bit of the roster's flags byte.
    static ChangeSubject ofFlag(Flag flag);
};

} // namespace valgard
