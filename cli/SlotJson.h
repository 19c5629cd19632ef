#pragma once

#include "cli/JsonValue.h"
#include "model/Slot.h"

#include <string>

namespace valgard {

// The version of the form of every JSON document the tool and the editor
// write, at the top level of each as "format_version". It goes up only when
// a reader of the old form would misread the new one.
inline constexpr int kJsonFormatVersion = 1;
// The document with its "format_version" first.
JsonValue Versioned(JsonValue document);

// The decoded slot as JSON: stored values as stored, each with its
// catalogue text beside it (`*_text`), plus the raw unit and stock bytes
// that the decoded lists cannot carry (bytes after a 255, bytes 100..254).
// "slot_bytes" carries every byte r = 2..2728 (marker and data) as hex.
JsonValue SlotToJson(ConstSlot slot);

// The bytes of "slot_bytes": from the marker to the last data byte.
inline constexpr int kSlotBytesFirst = 2;
inline constexpr int kSlotBytesLength = 2727;

// One entry of the export's "characters" list.
JsonValue CharaJson(ConstSlot slot, RosterIndex i);

// File size and, per slot, the marker and both checksums.
JsonValue FileInfoToJson(const SaveImage& image);

// Upper-case hex digits, two a byte.
std::string HexBytes(const std::uint8_t* bytes, std::size_t n);

} // namespace valgard
