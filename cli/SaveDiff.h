#pragma once

#include "cli/JsonValue.h"
#include "model/SaveImage.h"
#include "model/SlotDifference.h"

#include <string>
#include <vector>

namespace valgard {

// The differences of CompareSaves as the command line writes them.
std::string SaveDiffToText(const SaveDiff& diff, const SaveImage& a, const SaveImage& b);
JsonValue SaveDiffToJson(const SaveDiff& diff, const SaveImage& a, const SaveImage& b);

} // namespace valgard
