/*
 * Builds a per-byte mask of the bits one edit may change, mapping slot-relative fields to file
 * offsets, then finds the first byte where two images differ outside it. AllowFormsCommit fills
 * the mask for a commit of the forms.
 */
#include "ChangeMask.h"

#include "model/CharaFields.h"
#include "model/SlotLayout.h"

namespace valgard::fuzz {

void ChangeMask::allowByte(std::size_t offset, std::uint8_t bits)
{
    // Offsets past the mask are dropped; firstStray treats such bytes as allowing no bit.
    if (offset < bits_.size())
        bits_[offset] |= bits;
}

void ChangeMask::allowElement(SlotIndex s, const RecordField& f, int element, std::uint8_t bits)
{
    const int r = ElementOffset(f, element);
    for (int b = 0; b < f.width; ++b)
        allowByte(SaveImage::fileOffset(s, r + b), bits);
}

void ChangeMask::allowField(SlotIndex s, const RecordField& f)
{
    for (int e = 0; e < f.count; ++e)
        allowElement(s, f, e, 0xFF);
}

void ChangeMask::allowRange(SlotIndex s, int first, int length)
{
    for (int r = first; r < first + length; ++r)
        allowByte(SaveImage::fileOffset(s, r), 0xFF);
}

void ChangeMask::allowChecksums()
{
    for (auto s : SlotIndex::all())
        allowRange(s, kChecksumOffset, 2);
}

std::optional<std::size_t> ChangeMask::firstStray(const SaveImage& before, const SaveImage& after) const
{
    // Images of different length stray at the shorter length: 8,192 against 8,200 bytes gives
    // 8192.
    if (before.size() != after.size())
        return std::min(before.size(), after.size());
    if (before == after)
        return std::nullopt;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint8_t allowed = i < bits_.size() ? bits_[i] : 0;
        // XOR marks the changed bits. Any of them outside allowed strays: 0x0F to 0x1F with
        // allowed 0x0F leaves 0x10.
        if ((before.bytes()[i] ^ after.bytes()[i]) & ~allowed)
            return i;
    }
    return std::nullopt;
}

void AllowFormsCommit(ChangeMask& mask, SlotIndex s, RosterIndex shown)
{
    // Only the shown character's element of each stat field is allowed; the campaign fields below
    // are allowed whole.
    for (const CharaStatField& f : kCharaStatFields)
        mask.allow(s, *f.field, shown);
    for (const RecordField* f : {&layout::kLeaderSex, &layout::kFunds, &layout::kChaosFrame, &layout::kElapsedDays})
        mask.allowField(s, *f);
}

} // namespace valgard::fuzz
