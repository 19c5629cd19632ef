#pragma once

#include "model/Slot.h"

#include <cstddef>

namespace valgard::fuzz {

// Every read the editor and the command-line tool make of slot s: all 100
// characters with their catalogue texts, all 25 units cell by cell, the
// stock, the unit check, the campaign fields, the leader's name in game text
// (checked to encode back to itself when it can) and the checksums. Returns
// a number that depends on all of it.
std::size_t ReadWholeSlot(ConstSlot slot);

// Properties of the game-text codec on any text: an encodable text decodes
// back from its encoding, and the writable prefix is the whole text exactly
// when it encodes.
void CheckGameTextRoundTrip(std::string_view text);

} // namespace valgard::fuzz
