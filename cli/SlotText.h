#pragma once

#include "model/Slot.h"

#include <string>

namespace valgard {

// The decoded slot for reading in a terminal: the same values as the JSON
// form, one record a line, numbers first and catalogue texts last.
std::string SlotToText(ConstSlot slot);

// Size, markers and checksums of the three slots.
std::string FileInfoToText(const SaveImage& image, const std::string& path);

} // namespace valgard
