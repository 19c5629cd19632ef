#pragma once

#include "model/SaveImage.h"

#include <array>
#include <cstdint>
#include <vector>

// Helpers for the record tests. They address the save by the format's own
// offsets, written out here independently of the model's field table, so a
// wrong offset in the model shows up as a failing test.
namespace valgard::test {

// Unit tables and stock, slot-relative.
inline constexpr int kPositionTable = 1806;
inline constexpr int kMemberTable = 1931;
inline constexpr int kStockList = 2056;
inline constexpr int kFlags = 206;

// An 8,192-byte image of pseudo-random bytes: every record holds something,
// and every unit table a mixture of characters, 255s and bytes 100..254.
inline SaveImage NoiseImage(std::uint32_t seed)
{
    SaveImage image(kImageSize);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < image.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        image.setU8(i, static_cast<std::uint8_t>(x >> 24));
    }
    return image;
}

using Bytes5 = std::array<std::uint8_t, 5>;

inline void SetUnit(SaveImage& image, SlotIndex s, int unit, Bytes5 positions, Bytes5 members)
{
    for (int j = 0; j < 5; ++j) {
        image.setU8(s, kPositionTable + 5 * unit + j, positions[j]);
        image.setU8(s, kMemberTable + 5 * unit + j, members[j]);
    }
}

inline Bytes5 Positions(const SaveImage& image, SlotIndex s, int unit)
{
    Bytes5 b{};
    for (int j = 0; j < 5; ++j)
        b[j] = image.u8(s, kPositionTable + 5 * unit + j);
    return b;
}

inline Bytes5 Members(const SaveImage& image, SlotIndex s, int unit)
{
    Bytes5 b{};
    for (int j = 0; j < 5; ++j)
        b[j] = image.u8(s, kMemberTable + 5 * unit + j);
    return b;
}

// Empty units, empty stock, no leader flags in slot s.
inline void ClearArmy(SaveImage& image, SlotIndex s)
{
    for (int u = 0; u < 25; ++u)
        SetUnit(image, s, u, {0x55, 0x55, 0x55, 0x55, 0x55}, {255, 255, 255, 255, 255});
    for (int p = 0; p < 100; ++p)
        image.setU8(s, kStockList + p, 255);
    for (int k = 0; k < 100; ++k)
        image.setU8(s, kFlags + k, image.u8(s, kFlags + k) & 0x7F);
}

inline void SetStockBytes(SaveImage& image, SlotIndex s, const std::vector<std::uint8_t>& places)
{
    for (int p = 0; p < 100; ++p)
        image.setU8(s, kStockList + p, p < static_cast<int>(places.size()) ? places[p] : 255);
}

// File offsets at which two images of the same size differ.
inline std::vector<std::size_t> DifferingOffsets(const SaveImage& a, const SaveImage& b)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.u8(i) != b.u8(i))
            out.push_back(i);
    return out;
}

} // namespace valgard::test
