#pragma once

#include <cstddef>

namespace valgard {

// Geometry of the .srm file: three slots of 2,730 bytes from offset 0. A
// field of slot i at slot-relative offset r sits at file offset 2730*i + r.
inline constexpr std::size_t kImageSize = 8192;
inline constexpr int kSlotStride = 2730;
inline constexpr int kSlotCount = 3;
// Refuse anything larger: an .srm is 8 KiB; longer files up to this are kept whole.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

inline constexpr int kMarkerOffset = 2;           // u16
inline constexpr unsigned kSlotInUseMarker = 2727; // 0x0AA7
// The checksum covers r = 4..2728 (2,725 bytes) and is stored at r = 2729..2730,
// so its high byte lands one byte past the slot stride: on r = 0 of the next
// slot, or on file offset 8,190 for the last slot.
inline constexpr int kChecksumFirst = 4;
inline constexpr int kChecksumLast = 2728;
inline constexpr int kChecksumOffset = 2729;
inline constexpr int kSlotExtent = 2731; // r = 0..2730 may be addressed

// What "revert" restores for each page of the editor.
struct Region {
    int first;
    int length;
    constexpr int last() const { return first + length - 1; }
};
inline constexpr Region kRosterRegion{6, 1800};
inline constexpr Region kUnitRegion{1806, 350};
inline constexpr Region kCampaignRegion{2156, 573};

} // namespace valgard
