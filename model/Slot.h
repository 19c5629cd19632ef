#pragma once

#include "model/BoundedIndex.h"
#include "model/SaveImage.h"

#include <cstddef>
#include <cstdint>

namespace valgard {

// One slot of a save image, read-only: what every record read works on. A
// small value, cheap to copy; the image must outlive it. Offsets r are
// slot-relative (0..2730) and bounds-checked by the image.
class ConstSlot {
public:
    ConstSlot(const SaveImage& image, SlotIndex index) : image_(&image), index_(index) {}

    const SaveImage& image() const { return *image_; }
    SlotIndex index() const { return index_; }
    std::size_t fileOffset(int r) const { return SaveImage::fileOffset(index_, r); }

    std::uint8_t u8(int r) const { return image_->u8(index_, r); }
    std::uint16_t u16(int r) const { return image_->u16(index_, r); }
    std::uint32_t u32(int r) const { return image_->u32(index_, r); }

private:
    const SaveImage* image_;
    SlotIndex index_;
};

// One slot of a save image that record operations may write; converts to
// a ConstSlot wherever only reading is asked for.
class Slot {
public:
    Slot(SaveImage& image, SlotIndex index) : image_(&image), index_(index) {}

    SaveImage& image() const { return *image_; }
    SlotIndex index() const { return index_; }
    std::size_t fileOffset(int r) const { return SaveImage::fileOffset(index_, r); }
    operator ConstSlot() const { return {*image_, index_}; }

    std::uint8_t u8(int r) const { return image_->u8(index_, r); }
    std::uint16_t u16(int r) const { return image_->u16(index_, r); }
    std::uint32_t u32(int r) const { return image_->u32(index_, r); }
    void setU8(int r, std::uint8_t v) const { image_->setU8(index_, r, v); }
    void setU16(int r, std::uint16_t v) const { image_->setU16(index_, r, v); }
    void setU32(int r, std::uint32_t v) const { image_->setU32(index_, r, v); }

private:
    SaveImage* image_;
    SlotIndex index_;
};

} // namespace valgard
