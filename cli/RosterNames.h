#pragma once

#include "model/Slot.h"
#include "model/Units.h"

namespace valgard {

// The roster list as the editor fills it when a slot is opened: the name
// text of every entry's code, present or not.
DisplayNames RosterNamesAtOpen(ConstSlot slot);

} // namespace valgard
