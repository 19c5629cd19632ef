#pragma once

#include "BoundedIndex.h"
#include "SlotLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace valgard {

// A byte image of the whole .srm file. Integers are little-endian. Every
// access is bounds-checked: an access past the end throws std::out_of_range
// instead of touching memory it does not own.
class SaveImage {
public:
    SaveImage() = default;
    explicit SaveImage(std::size_t size, std::uint8_t fill = 0) : bytes_(size, fill) {}
    explicit SaveImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::span<const std::uint8_t> span() const { return bytes_; }

    // The readers are inline: a dump or a decode reads some thousands of
    // fields, and a call for each bounds check would cost more than the read.
    std::uint8_t u8(std::size_t offset) const
    {
        check(offset, 1);
        return bytes_[offset];
    }
    std::uint16_t u16(std::size_t offset) const
    {
        check(offset, 2);
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const
    {
        check(offset, 4);
        return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8)
             | (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16)
             | (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    void setU8(std::size_t offset, std::uint8_t v);
    void setU16(std::size_t offset, std::uint16_t v);
    void setU32(std::size_t offset, std::uint32_t v);

    // Slot-relative access: r may be 0..2730 (the last byte is the high byte
    // of the slot's checksum).
    static std::size_t fileOffset(SlotIndex s, int r)
    {
        if (r < 0 || r >= kSlotExtent) [[unlikely]]
            outsideSlot(r);
        return static_cast<std::size_t>(kSlotStride) * s.value() + static_cast<std::size_t>(r);
    }
    std::uint8_t u8(SlotIndex s, int r) const { return u8(fileOffset(s, r)); }
    // The slot's bytes r = 0..2730, bounds-checked once: for a reader that
    // goes over many records (ReadField on the bytes).
    using SlotBytes = std::span<const std::uint8_t, static_cast<std::size_t>(kSlotExtent)>;
    SlotBytes slotBytes(SlotIndex s) const
    {
        check(fileOffset(s, 0), kSlotExtent);
        return SlotBytes(bytes_.data() + fileOffset(s, 0), kSlotExtent);
    }
    std::uint16_t u16(SlotIndex s, int r) const { return u16(fileOffset(s, r)); }
    std::uint32_t u32(SlotIndex s, int r) const { return u32(fileOffset(s, r)); }
    void setU8(SlotIndex s, int r, std::uint8_t v) { setU8(fileOffset(s, r), v); }
    void setU16(SlotIndex s, int r, std::uint16_t v) { setU16(fileOffset(s, r), v); }
    void setU32(SlotIndex s, int r, std::uint32_t v) { setU32(fileOffset(s, r), v); }

    // Copies [offset, offset+length) from another image of at least that size.
    void copyFrom(const SaveImage& other, std::size_t offset, std::size_t length);

    bool operator==(const SaveImage&) const = default;

private:
    void check(std::size_t offset, std::size_t width) const
    {
        if (offset > bytes_.size() || width > bytes_.size() - offset) [[unlikely]]
            outside(offset, width);
    }
    [[noreturn]] void outside(std::size_t offset, std::size_t width) const;
    [[noreturn]] static void outsideSlot(int r);

    std::vector<std::uint8_t> bytes_;
};

// The bytes of a slot that a page of the editor shows and "全て戻す" restores.
constexpr Region PageRegion(PageIndex page)
{
    constexpr Region regions[] = {kRosterRegion, kUnitRegion, kCampaignRegion};
    return regions[page.value()];
}

} // namespace valgard
