#pragma once

#include "model/SaveImage.h"

namespace valgard::fuzz {

// samples/demo.srm, read once: the save the edit and import targets start from.
const SaveImage& DemoSave();

} // namespace valgard::fuzz
