#pragma once

#include <cstdint>
#include <span>

namespace valgard {

// One rendering of the window icon: side x side pixels, row by row, each a
// premultiplied 0xAARRGGBB value (the layout of
// QImage::Format_ARGB32_Premultiplied). Generated at build time from the
// installed PNG renderings.
struct IconPixels {
    int side;
    const std::uint32_t* argb;
};

std::span<const IconPixels> AppIconRenderings();

} // namespace valgard
