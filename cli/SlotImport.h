#pragma once

#include "model/Slot.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace valgard {

// Writes a slot's JSON form (as SlotToJson makes it) into slot s of the
// image. Only stored values are read; texts and derived keys (present,
// large, leader, next, fixed, a member's cell and leader, the leader's name)
// are ignored, and keys left out leave their fields alone. A field is
// written only where the JSON's value differs from what the slot holds, so
// exporting and importing into the same slot changes no byte.
//
// Unit members: a listed member's member and position bytes go to its slot;
// a slot not listed that the formation would show gets member 255. The
// formation must then read back exactly as listed. `member_bytes` and
// `position_bytes` carry what the list cannot (bytes after a 255, bytes
// 100..254) and are applied first; `stock` likewise over `stock_bytes`.
//
// "format_version" is checked first (CheckFormatVersion).
// Throws CliError (usage) naming the key of the first bad value; the image
// may then be partly written and must be dropped.
//
// "slot_bytes" (every byte r = 2..2728, marker included) is written first,
// byte for byte; the keys then write their fields over it.
void ImportSlotJson(Slot slot, const nlohmann::json& root);

// Writes one character's JSON form (an entry of the export's "characters",
// "index" ignored) into roster entry i, as ImportSlotJson writes an entry;
// the leader bit of the flags stays what entry i has: it belongs to the
// entry's place in the units, not to the character. Throws as ImportSlotJson.
void ImportCharacterJson(Slot slot, RosterIndex i, const nlohmann::json& character);

// The document text as JSON. Throws CliError (usage) when it is not JSON,
// or when an object gives one key twice (naming the object and the key):
// which of the two values was meant cannot be known.
nlohmann::json ParseSlotJson(std::string_view text);

// Refuses (CliError, usage) a document whose "format_version" is not one
// this program reads: a newer version, or anything but a whole number. A
// document without the key is of version 1, which wrote none.
void CheckFormatVersion(const nlohmann::json& root);

// The slot a document names ("slot", as export writes it): 1, 2 or 3, or
// none when the key is left out. Throws CliError (usage) for any other
// value; a number is range-checked before it is converted.
std::optional<int> ImportDocumentSlot(const nlohmann::json& root);

} // namespace valgard
