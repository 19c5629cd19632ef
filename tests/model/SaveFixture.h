#pragma once

#include "model/Checksum.h"
#include "model/SaveImage.h"

#include <initializer_list>

namespace valgard::test {

// An 8,192-byte image with a recognisable pattern, the given slots marked in
// use and all checksums right.
inline SaveImage MakeSave(std::initializer_list<int> slotsInUse, std::size_t size = kImageSize)
{
    SaveImage image(size);
    for (std::size_t i = 0; i < size; ++i)
        image.setU8(i, static_cast<std::uint8_t>(i * 7 + 3));
    for (auto s : SlotIndex::all())
        image.setU16(s, kMarkerOffset, 0);
    for (int s : slotsInUse)
        image.setU16(SlotIndex(s), kMarkerOffset, kSlotInUseMarker);
    UpdateSlotChecksums(image);
    return image;
}

} // namespace valgard::test
