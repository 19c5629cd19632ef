#include "cli/RosterNames.h"

#include "model/Roster.h"
#include "vocab/Names.h"

namespace valgard {

DisplayNames RosterNamesAtOpen(const SaveImage& image, SlotIndex s)
{
    return NameTexts(ReadRosterNames({image, s}));
}

} // namespace valgard
