/*
 * Turns the roster name codes read from the slot into display texts.
 */
#include "cli/RosterNames.h"

#include "model/Roster.h"
#include "vocab/Names.h"

namespace valgard {

DisplayNames RosterNamesAtOpen(ConstSlot slot)
{
    return NameTexts(ReadRosterNames(slot));
}

} // namespace valgard
