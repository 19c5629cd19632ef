#pragma once

#include "model/SaveImage.h"

#include <string>

namespace valgard {

// The decoded slot for reading in a terminal: the same values as the JSON
// form, one record a line, numbers first and catalogue texts last.
std::string SlotToText(const SaveImage& image, SlotIndex s);

// Size, markers and checksums of the three slots.
std::string FileInfoToText(const SaveImage& image, const std::string& path);

} // namespace valgard
