#include "Checksum.h"

namespace valgard {

bool SlotInUse(ConstSlot slot)
{
    return slot.u16(kMarkerOffset) == kSlotInUseMarker;
}

std::uint16_t ComputeSlotChecksum(ConstSlot slot)
{
    const std::size_t first = slot.fileOffset(kChecksumFirst);
    const std::size_t last = slot.fileOffset(kChecksumLast);
    const auto bytes = slot.image().span();
    if (last >= bytes.size())
        return static_cast<std::uint16_t>(slot.image().u8(last)); // throws: image too short
    unsigned sum = 0;
    for (std::size_t i = first; i <= last; ++i)
        sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t StoredSlotChecksum(ConstSlot slot)
{
    return slot.u16(kChecksumOffset);
}

std::vector<SlotIndex> SlotsWithWrongChecksum(const SaveImage& image)
{
    std::vector<SlotIndex> wrong;
    for (auto s : SlotIndex::all()) {
        const ConstSlot slot{image, s};
        if (SlotInUse(slot) && StoredSlotChecksum(slot) != ComputeSlotChecksum(slot))
            wrong.push_back(s);
    }
    return wrong;
}

void UpdateSlotChecksums(SaveImage& image)
{
    for (auto s : SlotIndex::all()) {
        const Slot slot{image, s};
        slot.setU16(kChecksumOffset, ComputeSlotChecksum(slot));
    }
}

} // namespace valgard
