#include "Checksum.h"

#include <cstring>
#include <span>

namespace valgard {

bool SlotInUse(ConstSlot slot)
{
    return slot.u16(kMarkerOffset) == kSlotInUseMarker;
}

bool AnySlotInUse(const SaveImage& image)
{
    for (auto s : SlotIndex::all())
        if (SlotInUse({image, s}))
            return true;
    return false;
}

namespace {

// The sum of the bytes, eight at a time: the even and the odd bytes of a
// word add into four 16-bit lanes, which are folded into the sum before
// they can overflow (at most 2 x 255 a word, so 128 words).
unsigned ByteSum(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr std::size_t kWordsPerFold = 128;
    auto fold = [](std::uint64_t lanes) {
        return static_cast<unsigned>((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF)
                                     + (lanes >> 48));
    };
    unsigned sum = 0;
    std::size_t i = 0;
    while (i + 8 <= bytes.size()) {
        std::uint64_t lanes = 0;
        for (std::size_t w = 0; w < kWordsPerFold && i + 8 <= bytes.size(); ++w, i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
        }
        sum += fold(lanes);
    }
    for (; i < bytes.size(); ++i)
        sum += bytes[i];
    return sum;
}

} // namespace

std::uint16_t ComputeSlotChecksum(ConstSlot slot)
{
    const std::size_t first = slot.fileOffset(kChecksumFirst);
    const std::size_t last = slot.fileOffset(kChecksumLast);
    const auto bytes = slot.image().span();
    if (last >= bytes.size())
        return static_cast<std::uint16_t>(slot.image().u8(last)); // throws: image too short
    return static_cast<std::uint16_t>(ByteSum(bytes.subspan(first, last - first + 1)));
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
