/*
 * Holds the out-of-line parts of SaveImage: the throwing helpers called by the inline checks, the
 * writers, and the range copy. Each writer checks its whole width before storing anything, so a
 * failing write leaves the image unchanged.
 */
#include "SaveImage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace valgard {

void SaveImage::outside(std::size_t offset, std::size_t width) const
{
    throw std::out_of_range("save image access at " + std::to_string(offset) + "+" + std::to_string(width) + " beyond "
                            + std::to_string(bytes_.size()) + " bytes");
}

void SaveImage::outsideSlot(int r)
{
    throw std::out_of_range("slot-relative offset " + std::to_string(r) + " outside 0..2730");
}

void SaveImage::setU8(std::size_t offset, std::uint8_t v)
{
    check(offset, 1);
    bytes_[offset] = v;
}

void SaveImage::setU16(std::size_t offset, std::uint16_t v)
{
    check(offset, 2);
    // The low byte is stored first: 0x1234 becomes the bytes 34 12.
    bytes_[offset] = static_cast<std::uint8_t>(v);
    bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

void SaveImage::setU32(std::size_t offset, std::uint32_t v)
{
    check(offset, 4);
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void SaveImage::copyFrom(const SaveImage& other, std::size_t offset, std::size_t length)
{
    // Both images are checked before any byte moves, so a short source throws without leaving a
    // partial copy.
    check(offset, length);
    other.check(offset, length);
    std::copy_n(other.bytes_.begin() + offset, length, bytes_.begin() + offset);
}

} // namespace valgard
