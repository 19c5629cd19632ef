#include "cli/ByteChanges.h"

#include "model/SlotDifference.h"

#include <algorithm>
#include <cstdio>

namespace valgard {

namespace {

std::string Line(std::size_t first, std::size_t last, SlotIndex preferred)
{
    const std::size_t base = SaveImage::fileOffset(preferred, 0);
    int slot = preferred.value();
    if (first < base || first >= base + kSlotExtent)
        slot = static_cast<int>(std::min<std::size_t>(first / kSlotStride, kSlotCount - 1));
    const std::size_t r = first - static_cast<std::size_t>(slot) * kSlotStride;
    const std::size_t length = last - first + 1;
    char buf[128];
    if (length == 1)
        std::snprintf(buf, sizeof buf, "0x%04zX           1 byte   slot %d r %zu\n", first, slot + 1, r);
    else
        std::snprintf(buf, sizeof buf, "0x%04zX..0x%04zX  %4zu bytes  slot %d r %zu..%zu\n", first, last, length,
                      slot + 1, r, r + length - 1);
    return buf;
}

} // namespace

std::string DescribeByteChanges(const SaveImage& before, const SaveImage& after, SlotIndex preferred)
{
    std::string text;
    for (const ByteRun& run : DifferingRuns(before, after, 0, std::min(before.size(), after.size())))
        text += Line(run.first, run.last, preferred);
    return text.empty() ? "no byte would change\n" : text;
}

} // namespace valgard
