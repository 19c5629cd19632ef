#pragma once

#include "model/RecordLayout.h"
#include "model/Roster.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace valgard {

// The stored fields of a roster entry, each described once: its key (the
// JSON key of export and import, and the edit operation's field name) and
// its array in the slot. Export, import and dump list them in this order.
struct CharaField {
    std::string_view key;
    const RecordField* field;
};

inline constexpr std::array<CharaField, 15> kCharaFields = {{
    {"kind", &layout::kCharaKind},
    {"class", &layout::kCharaClass},
    {"flags", &layout::kCharaFlags},
    {"lv", &layout::kCharaLv},
    {"exp", &layout::kCharaExp},
    {"hp", &layout::kCharaHp},
    {"str", &layout::kCharaStr},
    {"agi", &layout::kCharaAgi},
    {"int", &layout::kCharaInt},
    {"cha", &layout::kCharaCha},
    {"ali", &layout::kCharaAli},
    {"luk", &layout::kCharaLuk},
    {"cost", &layout::kCharaCost},
    {"equip", &layout::kCharaEquip},
    {"name", &layout::kCharaName},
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
    const RecordField* field; // where the value is stored
    int CharaStats::*member;
    int max;       // the page's input limit: the field's width, or kNextLvMax
    int strongest; // the value "最強" puts in
};

namespace detail {
constexpr CharaStatField StoredStat(std::string_view key, std::string_view caption, int CharaStats::*member,
                                    int strongest)
{
    const CharaField* f = FindCharaField(key);
    return {f->key, caption, f->field, member, static_cast<int>(f->field->maxValue()), strongest};
}
} // namespace detail

// Lv 99, HP 999, the six stats 255, Cost 0 and NEXT Lv 100 (Exp 0) at "最強".
inline constexpr std::array<CharaStatField, 10> kCharaStatFields = {{
    detail::StoredStat("lv", "Lv", &CharaStats::lv, 99),
    detail::StoredStat("hp", "HP", &CharaStats::hp, 999),
    detail::StoredStat("str", "Str", &CharaStats::str, 255),
    detail::StoredStat("agi", "Agi", &CharaStats::agi, 255),
    detail::StoredStat("int", "Int", &CharaStats::intel, 255),
    detail::StoredStat("cha", "Cha", &CharaStats::cha, 255),
    detail::StoredStat("ali", "Ali", &CharaStats::ali, 255),
    detail::StoredStat("luk", "Luk", &CharaStats::luk, 255),
    detail::StoredStat("cost", "Cost", &CharaStats::cost, 0),
    {"next", "NEXT Lv", &layout::kCharaExp, &CharaStats::next, kNextLvMax, kNextLvMax},
}};

constexpr const CharaStatField* FindCharaStatField(std::string_view key)
{
    for (const CharaStatField& f : kCharaStatFields)
        if (f.key == key)
            return &f;
    return nullptr;
}

// Writes one page field as the page's commit writes it (the low 8 or 16
// bits; NEXT Lv as Exp = (100 - value) mod 256) and touches no other byte.
void WriteCharaStat(SaveImage& image, SlotIndex s, RosterIndex i, const CharaStatField& f, int value);

} // namespace valgard
