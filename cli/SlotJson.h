#pragma once

#include "cli/JsonValue.h"
#include "model/Slot.h"

#include <string>

namespace valgard {

// The decoded slot as JSON: stored values as stored, each with its
// catalogue text beside it (`*_text`), plus the raw unit and stock bytes
// that the decoded lists cannot carry (bytes after a 255, bytes 100..254).
JsonValue SlotToJson(ConstSlot slot);

// File size and, per slot, the marker and both checksums.
JsonValue FileInfoToJson(const SaveImage& image);

// Upper-case hex digits, two a byte.
std::string HexBytes(const std::uint8_t* bytes, std::size_t n);

} // namespace valgard
