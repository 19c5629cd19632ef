#pragma once

#include "Slot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace valgard {

// True when the u16 marker at r = 2 of the slot is 2,727.
bool SlotInUse(ConstSlot slot);
// Whether any of the three slots is in use: a file with none holds no save
// data, and the editor cannot open it again.
bool AnySlotInUse(const SaveImage& image);

// 16-bit byte sum of r = 4..2728 of a slot.
std::uint16_t ComputeSlotChecksum(ConstSlot slot);
std::uint16_t StoredSlotChecksum(ConstSlot slot);

// The slots in use whose stored checksum differs from the computed one: the
// game would reject or reset them.
std::vector<SlotIndex> SlotsWithWrongChecksum(const SaveImage& image);

// Recomputes and stores the checksum of all three slots, whatever their
// markers say. Needs an image of at least 8,191 bytes (the last slot's high
// checksum byte is file offset 8,190).
void UpdateSlotChecksums(SaveImage& image);

} // namespace valgard
