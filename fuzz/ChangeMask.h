#pragma once

#include "model/RecordLayout.h"
#include "model/SaveImage.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace valgard::fuzz {

// The bits of an image that one step may change: filled from the field
// table before the step, checked against the images before and after it.
class ChangeMask {
public:
    explicit ChangeMask(std::size_t size) : bits_(size, 0) {}

    template <typename Element>
    void allow(SlotIndex s, const RecordArray<Element>& f, std::type_identity_t<Element> element,
               std::uint8_t bits = 0xFF)
    {
        allowElement(s, f, ElementNumber(element), bits);
    }
    void allowField(SlotIndex s, const RecordField& f);
    // Slot-relative bytes first..first+length-1.
    void allowRange(SlotIndex s, int first, int length);
    void allowChecksums();

    // The first file offset where the images differ in a bit that was not
    // allowed (also any difference in length).
    std::optional<std::size_t> firstStray(const SaveImage& before, const SaveImage& after) const;

private:
    void allowElement(SlotIndex s, const RecordField& f, int element, std::uint8_t bits);
    void allowByte(std::size_t offset, std::uint8_t bits);

    std::vector<std::uint8_t> bits_;
};

// The bits a commit of the editor's forms may change: the ten numeric
// fields of the character shown and the campaign fields, in slot s.
void AllowFormsCommit(ChangeMask& mask, SlotIndex s, RosterIndex shown);

} // namespace valgard::fuzz
