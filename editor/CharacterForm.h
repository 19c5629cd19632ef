#pragma once

#include "model/CharaFields.h"
#include "model/Roster.h"
#include "model/Slot.h"
#include "model/Units.h"

#include <cstdint>
#include <optional>
#include <string>

namespace valgard {

// What the character page holds: the current character, the values of its
// ten numeric fields until they are committed, and the roster list's texts.
//
// Choices (presence, name, fixed character, class, size, equipment) go into
// the image the moment they are made. The numeric values wait for a commit:
// a change of the current character, and the session's commit before a
// save, a slot change or a revert. Values are held as the page's fields
// hold them: clamped to 0..the field's limit.
class CharacterForm {
public:
    static constexpr int kFieldCount = static_cast<int>(kCharaStatFields.size());

    // image and slot are the session's: the form always works on the slot selected.
    CharacterForm(SaveImage& image, const SlotIndex& slot) : image_(image), slot_(slot) {}

    // The current character: the roster entry selected; kept across opens
    // and slot changes. setCurrent moves it without showing it.
    RosterIndex current() const { return current_; }
    void setCurrent(RosterIndex i) { current_ = i; }
    // The character whose values the form holds and every choice changes:
    // the current one as of the last show. A commit writes there, even if
    // the current index was moved meanwhile.
    RosterIndex shown() const { return shown_.value_or(current_); }

    // The shown character as stored, for its choices and labels.
    const CharaRecord& record() const { return record_; }
    const CharaStats& stats() const { return stats_; }
    int stat(int field) const { return stats_.*kCharaStatFields[field].member; }
    // A typed value, clamped as the field clamps it; held until the commit.
    void setStat(int field, long long value);

    // The roster list's texts: the name of every entry as decoded, and as
    // changed by presence and name choices since.
    const DisplayNames& names() const { return names_; }
    const std::string& name(RosterIndex i) const { return names_[i.value()]; }
    // Which of those texts show blank, as the vocabulary and the presence
    // choices decide (not by comparing texts).
    const BlankEntries& blanks() const { return blank_; }

    // Decode steps: the current character, then the roster list's texts.
    void show();
    void decodeNames();
    // The commit step: the held values into the shown character.
    void commit();
    // Makes i current as a click on its roster entry does: commits the
    // values of the character shown, then shows i.
    void select(RosterIndex i);

    // The choices, written at once.
    void setPresent(bool present);
    void setName(std::uint16_t code);
    // The fixed character at row of its list, or none: back to an ordinary
    // character, whose kind becomes its class byte.
    void setFixedCharacter(std::optional<int> row);
    // Any kind byte (0 absent, 101..125 a fixed character).
    void setKind(std::uint8_t kind);
    void setClass(std::uint8_t classId);
    void setEquipment(std::uint8_t item);
    void setLarge(bool large);
    // "最強": every field to its strongest value (pending like typed values),
    // or, when all are there already, back to the values stored.
    void toggleStrongest();

private:
    void reread() { record_ = ReadChara(slot(), shown()); }

    // The session's slot at the time of the call.
    Slot slot() const { return {image_, slot_}; }

    SaveImage& image_;
    const SlotIndex& slot_;
    RosterIndex current_{0};
    std::optional<RosterIndex> shown_;
    CharaRecord record_;
    CharaStats stats_;
    DisplayNames names_;
    BlankEntries blank_{};
};

} // namespace valgard
