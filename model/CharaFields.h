#pragma once

#include "model/RecordLayout.h"
#include "model/Roster.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace valgard {

// The stored fields of a roster entry, each described once: its key (the
// JSON key of export and import, the edit operation's field name, the byte
// map's key), its array in the slot and its caption (the character page's
// name of it, used by the byte map and the change descriptions). Export,
// import and dump list them in this order, which is their order in the slot.
struct CharaField {
    std::string_view key;
    const RecordArray<RosterIndex>* field;
    std::string_view caption;
};

inline constexpr std::array<CharaField, 15> kCharaFields = {{
    {"kind", &layout::kCharaKind, "種別"},
    {"class", &layout::kCharaClass, "クラス"},
    {"flags", &layout::kCharaFlags, "フラグ"},
    {"lv", &layout::kCharaLv, "Lv"},
    {"exp", &layout::kCharaExp, "Exp"},
    {"hp", &layout::kCharaHp, "HP"},
    {"str", &layout::kCharaStr, "Str"},
    {"agi", &layout::kCharaAgi, "Agi"},
    {"int", &layout::kCharaInt, "Int"},
    {"cha", &layout::kCharaCha, "Cha"},
    {"ali", &layout::kCharaAli, "Ali"},
    {"luk", &layout::kCharaLuk, "Luk"},
    {"cost", &layout::kCharaCost, "Cost"},
    {"equip", &layout::kCharaEquip, "装備"},
    {"name", &layout::kCharaName, "名前"},
}};

// The stored field of a key; nullptr when no field has it.
constexpr const CharaField* FindCharaField(std::string_view key)
{
    for (const CharaField& f : kCharaFields)
        if (f.key == key)
            return &f;
    return nullptr;
}

// The ten numeric fields of the character page (ExEditChara1..10 in this
// order). Each is a stored field shown as it is, except NEXT Lv, the
// experience still needed, which shows 100 - Exp and has its own key.
struct CharaStatField {
    std::string_view key;     // edit key and JSON key of the page value
    std::string_view caption; // the page's label
    const RecordArray<RosterIndex>* field; // where the value is stored
    int CharaStats::*member;
    int max;       // the page's input limit: the field's width, or kNextLvMax
    int strongest; // the value "最強" puts in
};

namespace detail {
constexpr CharaStatField StoredStat(std::string_view key, int CharaStats::*member, int strongest)
{
    const CharaField* f = FindCharaField(key);
    return {f->key, f->caption, f->field, member, static_cast<int>(f->field->maxValue()), strongest};
}
} // namespace detail

// Lv 99, HP 999, the six stats 255, Cost 0 and NEXT Lv 100 (Exp 0) at "最強".
inline constexpr std::array<CharaStatField, 10> kCharaStatFields = {{
    detail::StoredStat("lv", &CharaStats::lv, 99),
    detail::StoredStat("hp", &CharaStats::hp, 999),
    detail::StoredStat("str", &CharaStats::str, 255),
    detail::StoredStat("agi", &CharaStats::agi, 255),
    detail::StoredStat("int", &CharaStats::intel, 255),
    detail::StoredStat("cha", &CharaStats::cha, 255),
    detail::StoredStat("ali", &CharaStats::ali, 255),
    detail::StoredStat("luk", &CharaStats::luk, 255),
    detail::StoredStat("cost", &CharaStats::cost, 0),
    {"next", "NEXT Lv", &layout::kCharaExp, &CharaStats::next, kNextLvMax, kNextLvMax},
}};

constexpr const CharaStatField* FindCharaStatField(std::string_view key)
{
    for (const CharaStatField& f : kCharaStatFields)
        if (f.key == key)
            return &f;
    return nullptr;
}

// NEXT Lv, the one page value that is not a stored field as it is.
inline constexpr const CharaStatField& kNextLvField = kCharaStatFields.back();
static_assert(kNextLvField.member == &CharaStats::next);

// Whether a roster array is written by one of the page's number fields
// (Exp through NEXT Lv).
constexpr bool IsPageStat(const RecordField* field)
{
    for (const CharaStatField& f : kCharaStatFields)
        if (f.field == field)
            return true;
    return false;
}

// Writes one page field as the page's commit writes it (the low 8 or 16
// bits; NEXT Lv as Exp = (100 - value) mod 256) and touches no other byte.
void WriteCharaStat(Slot slot, RosterIndex i, const CharaStatField& f, int value);

} // namespace valgard
