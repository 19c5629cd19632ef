#include "SaveImage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace valgard {

void SaveImage::check(std::size_t offset, std::size_t width) const
{
    if (offset > bytes_.size() || width > bytes_.size() - offset)
        throw std::out_of_range("save image access at " + std::to_string(offset) + "+" + std::to_string(width)
                                + " beyond " + std::to_string(bytes_.size()) + " bytes");
}

std::uint8_t SaveImage::u8(std::size_t offset) const
{
    check(offset, 1);
    return bytes_[offset];
}

std::uint16_t SaveImage::u16(std::size_t offset) const
{
    check(offset, 2);
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

std::uint32_t SaveImage::u32(std::size_t offset) const
{
    check(offset, 4);
    return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8)
         | (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16)
         | (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
}

void SaveImage::setU8(std::size_t offset, std::uint8_t v)
{
    check(offset, 1);
    bytes_[offset] = v;
}

void SaveImage::setU16(std::size_t offset, std::uint16_t v)
{
    check(offset, 2);
    bytes_[offset] = static_cast<std::uint8_t>(v);
    bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

void SaveImage::setU32(std::size_t offset, std::uint32_t v)
{
    check(offset, 4);
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t SaveImage::fileOffset(SlotIndex s, int r)
{
    if (r < 0 || r >= kSlotExtent)
        throw std::out_of_range("slot-relative offset " + std::to_string(r) + " outside 0..2730");
    return static_cast<std::size_t>(kSlotStride) * s.value() + r;
}

void SaveImage::copyFrom(const SaveImage& other, std::size_t offset, std::size_t length)
{
    check(offset, length);
    other.check(offset, length);
    std::copy_n(other.bytes_.begin() + offset, length, bytes_.begin() + offset);
}

} // namespace valgard
