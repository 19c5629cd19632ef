/*
 * Backs the character page. record_ holds the shown character as the image stores it, and stats_
 * holds its numeric fields, which wait for a commit. Each choice writes through its setter into
 * the image, then rereads record_ so labels show what was actually stored. commit writes stats_
 * only into shown_, which show() sets from current_. select therefore commits before moving, so
 * typed values land on the character they were typed for.
 */
#include "editor/CharacterForm.h"

#include "editor/FieldClamp.h"
#include "vocab/Names.h"
#include "vocab/VocabTexts.h"

namespace valgard {

namespace {

// The page shows stored values through the same clamp as typed ones (a
// stored Exp above 100 shows NEXT Lv 0, the field's floor).
CharaStats Clamped(const CharaStats& stats)
{
    CharaStats out;
    for (const CharaStatField& f : kCharaStatFields)
        out.*f.member = ClampToField(stats.*f.member, f.max);
    return out;
}

} // namespace

void CharacterForm::setStat(int field, long long value)
{
    // field indexes kCharaStatFields directly: it must be 0..kFieldCount-1.
    const CharaStatField& f = kCharaStatFields[static_cast<std::size_t>(field)];
    stats_.*f.member = ClampToField(value, f.max);
}

void CharacterForm::show()
{
    // shown_ has to be set before reread, because reread reads the record at shown().
    shown_ = current_;
    reread();
    stats_ = Clamped(StatsOf(record_));
}

void CharacterForm::decodeNames()
{
    // One lookup an entry: the text and whether it shows blank.
    const auto codes = ReadRosterNames(slot());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto text = NameEntryText(codes[i]);
        names_[i] = text.value_or(BlankText);
        blank_[i] = !text;
    }
}

void CharacterForm::commit()
{
    // Until the first show, shown_ is empty and a commit writes nothing.
    if (shown_)
        WriteCharaStats(slot(), *shown_, stats_);
}

void CharacterForm::select(RosterIndex i)
{
    // The commit runs while shown_ is still the old entry, so the pending values go to the
    // character being left.
    commit();
    current_ = i;
    show();
}

void CharacterForm::setPresent(bool present)
{
    SetCharaPresent(slot(), shown(), present);
    reread();
    names_[shown().value()] = present ? std::string(FuncName(record_.nameCode)) : std::string(BlankText);
    // An entry shows blank when it is absent, or when it is present but its name code has no text.
    blank_[shown().value()] = !present || !NameHasText(record_.nameCode);
}

void CharacterForm::setName(std::uint16_t code)
{
    SetCharaName(slot(), shown(), code);
    reread();
    // An absent character's list entry keeps its text.
    if (record_.present) {
        names_[shown().value()] = std::string(FuncName(code));
        blank_[shown().value()] = !NameHasText(code);
    }
}

void CharacterForm::setFixedCharacter(std::optional<int> row)
{
    // A row counts from FirstFixedCharaId: row 0 becomes kind FirstFixedCharaId, row 2 becomes
    // FirstFixedCharaId + 2. With no row, the kind becomes the stored class byte.
    setKind(row ? static_cast<std::uint8_t>(FirstFixedCharaId + *row) : record_.classId);
}

void CharacterForm::setKind(std::uint8_t kind)
{
    SetCharaKind(slot(), shown(), kind);
    reread();
}

void CharacterForm::setClass(std::uint8_t classId)
{
    SetCharaClass(slot(), shown(), classId);
    reread();
}

void CharacterForm::setEquipment(std::uint8_t item)
{
    SetCharaEquip(slot(), shown(), item);
    reread();
}

void CharacterForm::setLarge(bool large)
{
    SetCharaSize(slot(), shown(), large);
    reread();
}

void CharacterForm::toggleStrongest()
{
    bool allStrong = true;
    // The loop stops at the first field that is not at its strongest value.
    for (int n = 0; n < kFieldCount && allStrong; ++n)
        allStrong = stat(n) == kCharaStatFields[static_cast<std::size_t>(n)].strongest;
    if (!allStrong) {
        for (const CharaStatField& f : kCharaStatFields)
            stats_.*f.member = f.strongest;
        return;
    }
    // Back to the values of the last commit.
    reread();
    stats_ = Clamped(StatsOf(record_));
}

} // namespace valgard
