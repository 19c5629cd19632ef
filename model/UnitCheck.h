#pragma once

#include "model/BoundedIndex.h"
#include "model/SaveImage.h"
#include "model/Units.h"

#include <string>

namespace valgard {

// The two texts of the unit check; an empty text means nothing to report.
// Every line ends with "\n\r" (line feed, then carriage return).
struct UnitCheckReport {
    std::string leaders;      // units without exactly one leader
    std::string registration; // characters not registered exactly once

    bool empty() const { return leaders.empty() && registration.empty(); }
};

// Reads the unit tables, the stock and the leader flags of slot s; writes nothing.
// names are the roster list's texts; blank entries are not checked.
UnitCheckReport CheckUnits(const SaveImage& image, SlotIndex s, const DisplayNames& names);

} // namespace valgard
