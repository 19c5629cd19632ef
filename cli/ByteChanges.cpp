/*
 * Describes where two save images differ byte by byte, and tells whether they differ anywhere
 * other than slot checksums. DifferingRuns gives the differing runs over the shorter image's
 * length. DescribeByteChanges cuts each run where it enters or leaves checksum bytes, and Line
 * formats each piece with file offsets, length, slot and slot-relative offset. IsChecksumByte is
 * the test both public functions share.
 */
#include "cli/ByteChanges.h"

#include "cli/CliLanguage.h"
#include "model/SlotDifference.h"
#include "model/SlotLayout.h"

#include <algorithm>
#include <cstdio>

namespace valgard {

namespace {

// r = 2729..2730 of some slot: bytes a save recomputes, not the user's.
bool IsChecksumByte(std::size_t offset)
{
    // Both bytes starting at kChecksumOffset within each slot's place in the file count as
    // checksum bytes.
    for (auto s : SlotIndex::all()) {
        const std::size_t at = SaveImage::fileOffset(s, kChecksumOffset);
        if (offset == at || offset == at + 1)
            return true;
    }
    return false;
}

std::string Line(std::size_t first, std::size_t last, SlotIndex preferred)
{
    const std::size_t base = SaveImage::fileOffset(preferred, 0);
    int slot = preferred.value();
    // When the first byte lies outside the preferred slot's extent, the slot comes from the
    // stride, clamped to the last slot for bytes past the end. For an offset of 2 strides plus 5,
    // the slot index is 2, shown as slot 3 with r 5.
    if (first < base || first >= base + kSlotExtent)
        slot = static_cast<int>(std::min<std::size_t>(first / kSlotStride, kSlotCount - 1));
    const std::size_t r = first - static_cast<std::size_t>(slot) * kSlotStride;
    const std::size_t length = last - first + 1;
    char at[32], count[16];
    // A single byte shows one offset; a longer run shows "first..last" and its length
    // right-aligned in four columns.
    if (length == 1)
        std::snprintf(at, sizeof at, "0x%04zX", first);
    else
        std::snprintf(at, sizeof at, "0x%04zX..0x%04zX", first, last);
    std::snprintf(count, sizeof count, "%4zu", length);
    std::string line =
        length == 1 ? Say("{}           1 byte   slot {} r {}", {at, std::to_string(slot + 1), std::to_string(r)})
                    : Say("{}  {} bytes  slot {} r {}..{}", {at, count, std::to_string(slot + 1), std::to_string(r),
                                                             std::to_string(r + length - 1)});
    // Testing only the first byte is enough, because DescribeByteChanges never lets a line mix
    // checksum and other bytes.
    if (IsChecksumByte(first))
        line += Say("  checksum");
    return line + "\n";
}

} // namespace

std::string DescribeByteChanges(const SaveImage& before, const SaveImage& after, SlotIndex preferred)
{
    std::string text;
    for (const ByteRun& run : DifferingRuns(before, after, 0, std::min(before.size(), after.size()))) {
        // A run is split where it enters or leaves checksum bytes, so each
        // line is either the user's change or the recomputed checksum.
        std::size_t first = run.first;
        // A run of one user byte followed by both checksum bytes gives two lines: the user's byte,
        // then the two checksum bytes marked "checksum".
        for (std::size_t o = run.first + 1; o <= run.last; ++o) {
            if (IsChecksumByte(o) != IsChecksumByte(first)) {
                text += Line(first, o - 1, preferred);
                first = o;
            }
        }
        text += Line(first, run.last, preferred);
    }
    return text.empty() ? Say("no byte would change") + "\n" : text;
}

bool DifferBeyondChecksums(const SaveImage& before, const SaveImage& after)
{
    // This stops at the first byte that is not a checksum byte; bytes beyond the shorter image's
    // length are not compared.
    for (const ByteRun& run : DifferingRuns(before, after, 0, std::min(before.size(), after.size())))
        for (std::size_t o = run.first; o <= run.last; ++o)
            if (!IsChecksumByte(o))
                return true;
    return false;
}

} // namespace valgard
