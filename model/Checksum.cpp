#include "Checksum.h"

namespace valgard {

bool SlotInUse(const SaveImage& image, SlotIndex s)
{
    return image.u16(s, kMarkerOffset) == kSlotInUseMarker;
}

std::uint16_t ComputeSlotChecksum(const SaveImage& image, SlotIndex s)
{
    const std::size_t first = SaveImage::fileOffset(s, kChecksumFirst);
    const std::size_t last = SaveImage::fileOffset(s, kChecksumLast);
    const auto bytes = image.span();
    if (last >= bytes.size())
        return static_cast<std::uint16_t>(image.u8(last)); // throws: image too short
    unsigned sum = 0;
    for (std::size_t i = first; i <= last; ++i)
        sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t StoredSlotChecksum(const SaveImage& image, SlotIndex s)
{
    return image.u16(s, kChecksumOffset);
}

std::vector<SlotIndex> SlotsWithWrongChecksum(const SaveImage& image)
{
    std::vector<SlotIndex> wrong;
    for (auto s : SlotIndex::all())
        if (SlotInUse(image, s) && StoredSlotChecksum(image, s) != ComputeSlotChecksum(image, s))
            wrong.push_back(s);
    return wrong;
}

std::string SlotNumbers(const std::vector<SlotIndex>& slots)
{
    std::string text;
    for (auto s : slots)
        text += (text.empty() ? "" : "、") + std::to_string(s.value() + 1);
    return text;
}

void UpdateSlotChecksums(SaveImage& image)
{
    for (auto s : SlotIndex::all())
        image.setU16(s, kChecksumOffset, ComputeSlotChecksum(image, s));
}

} // namespace valgard
