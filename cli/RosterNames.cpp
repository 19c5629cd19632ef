#include "cli/RosterNames.h"

#include "model/Roster.h"
#include "vocab/Names.h"

namespace valgard {

DisplayNames RosterNamesAtOpen(const SaveImage& image, SlotIndex s)
{
    DisplayNames names;
    const auto codes = ReadRosterNames(image, s);
    for (std::size_t i = 0; i < codes.size(); ++i)
        names[i] = std::string(FuncName(codes[i]));
    return names;
}

} // namespace valgard
