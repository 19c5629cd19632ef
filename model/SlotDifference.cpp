/*
 * Finds and describes the differences between two save images, one slot at a time. CompareSlot
 * jumps from one differing byte to the next with NextDifference and maps each to its field with
 * FieldAt. It records named fields whole, adds cleared-stage sets for the stage map, and splits
 * unnamed fields into runs of differing bytes. CompareSaves collects this for the chosen slots and
 * can also add the bytes from kOutsideSlots onward. valuesText and FieldValueText render a change
 * as text, and CopyFields copies chosen fields between images.
 */
#include "model/SlotDifference.h"

#include "model/Campaign.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace valgard {

namespace {

// Each byte becomes two uppercase digits with no separator, so {0x0A, 0xFF} becomes "0AFF".
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

std::vector<std::uint8_t> BytesAt(const SaveImage& image, std::size_t first, int width)
{
    const auto span = image.span().subspan(first, static_cast<std::size_t>(width));
    return {span.begin(), span.end()};
}

std::vector<int> Ordinals(const StageSet& stages)
{
    std::vector<int> out;
    for (auto s : stages)
        out.push_back(s.value());
    return out;
}

std::string RangeText(int first, int last)
{
    // (5, 5) gives "5" and (5, 8) gives "5..8".
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

// The runs of differing bytes inside a long field, slot-relative.
std::string DifferingBytesText(const FieldChange& c)
{
    int count = 0;
    std::string runs;
    const int n = static_cast<int>(c.before.size());
    // before and after have the field's width. For a field at r 2360 whose bytes 0, 1 and 4
    // differ, the result is "3 bytes: r 2360..2361, 2364".
    for (int i = 0; i < n;) {
        if (c.before[i] == c.after[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && c.before[j + 1] != c.after[j + 1])
            ++j;
        runs += (runs.empty() ? "" : ", ") + RangeText(c.field.first + i, c.field.first + j);
        count += j - i + 1;
        i = j + 1;
    }
    return std::to_string(count) + (count == 1 ? " byte: r " : " bytes: r ") + runs;
}

// Fields longer than this show which of their bytes differ, not their values.
constexpr int kLongestShownValue = 16;

} // namespace

std::uint32_t LittleEndianValue(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t v = 0;
    // Bytes are combined from the last one down, so {0x34, 0x12} gives 0x1234. A uint32 holds at
    // most four bytes, which is why FieldValueText shows longer fields as hex.
    for (std::size_t i = bytes.size(); i-- > 0;)
        v = (v << 8) | bytes[i];
    return v;
}

std::string FieldValueText(const SlotField& field, const std::vector<std::uint8_t>& bytes)
{
    // A bit map and unnamed bytes read as bytes, not as a number.
    if (!field.named() || bytes.size() > 4 || field.kind == FieldKind::ClearedStages)
        return Hex(bytes);
    const std::uint32_t v = LittleEndianValue(bytes);
    if (!field.shownInHex())
        return std::to_string(v);
    char buf[16];
    // One byte 10 shows as "0x0A", and two bytes 0x1234 show as "0x1234".
    std::snprintf(buf, sizeof buf, bytes.size() == 1 ? "0x%02X" : "0x%04X", v);
    return buf;
}

std::string FieldChange::valuesText(const char* arrow) const
{
    // Stage changes replace the byte view: added {3, 5} and removed {1} give "+3 +5 -1".
    if (!stagesAdded.empty() || !stagesRemoved.empty()) {
        std::string text;
        for (int s : stagesAdded)
            text += (text.empty() ? "+" : " +") + std::to_string(s);
        for (int s : stagesRemoved)
            text += (text.empty() ? "-" : " -") + std::to_string(s);
        return text;
    }
    // A wide block such as the 150-byte scenario block is listed as runs of differing offsets
    // rather than as two hex dumps.
    if (field.width > kLongestShownValue)
        return DifferingBytesText(*this);
    return FieldValueText(field, before) + arrow + FieldValueText(field, after);
}

SlotDifference CompareSlot(const SaveImage& before, const SaveImage& after, SlotIndex s)
{
    SlotDifference d;
    d.slot = s;
    const auto a = before.span();
    const auto b = after.span();
    const std::size_t base = SaveImage::fileOffset(s, 0);
    // The whole slot must lie inside both images before the subspans below are taken.
    if (base + kSlotExtent > a.size() || base + kSlotExtent > b.size())
        throw std::out_of_range("slot " + std::to_string(s.value() + 1) + " lies past the end of the image");

    // Only the fields that hold a differing byte are looked at: find the
    // next such byte, take its field and go on after the field.
    constexpr auto kExtent = static_cast<std::size_t>(kSlotExtent);
    const auto was = a.subspan(base, kExtent);
    const auto now = b.subspan(base, kExtent);
    std::size_t r = 0;
    while ((r = NextDifference(was, now, r)) < kExtent) {
        const SlotField& f = FieldAt(s, static_cast<int>(r));
        // Moving past the end of the field reports a field once, however many of its bytes differ.
        // The move also happens before the skip below, so a skipped field is not found again.
        r = static_cast<std::size_t>(f.first + f.width);
        if (f.kind == FieldKind::PreviousChecksum)
            continue;
        const std::size_t first = base + f.first;
        if (f.named()) {
            // The four trailing lists stay empty except for the stage map.
            FieldChange c{f, BytesAt(before, first, f.width), BytesAt(after, first, f.width), {}, {}, {}, {}};
            if (f.kind == FieldKind::ClearedStages) {
                c.stagesBefore = Ordinals(ReadClearedStages({before, s}));
                c.stagesAfter = Ordinals(ReadClearedStages({after, s}));
                const auto& was = c.stagesBefore;
                const auto& is = c.stagesAfter;
                // set_difference needs both lists in ascending order. Before {1, 2} and after {2,
                // 3} give added {3} and removed {1}.
                std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(c.stagesAdded));
                std::set_difference(was.begin(), was.end(), is.begin(), is.end(),
                                    std::back_inserter(c.stagesRemoved));
            }
            d.fields.push_back(std::move(c));
            continue;
        }
        // Each run becomes its own entry, with first made slot-relative by subtracting base and
        // width equal to the run's length.
        for (const ByteRun& run : DifferingRuns(before, after, first, first + f.width)) {
            SlotField part{FieldKind::Unnamed, static_cast<int>(run.first - base),
                           static_cast<int>(run.last - run.first + 1), 0, 0};
            const int width = part.width;
            d.unnamed.push_back(
                {part, BytesAt(before, run.first, width), BytesAt(after, run.first, width), {}, {}, {}, {}});
        }
    }
    return d;
}

int SlotDifference::differingBytes() const
{
    int n = 0;
    // Bytes are counted one at a time, so a 2-byte field with one changed byte adds 1.
    for (const auto* list : {&fields, &unnamed})
        for (const auto& c : *list)
            for (std::size_t i = 0; i < c.before.size(); ++i)
                n += c.before[i] != c.after[i];
    return n;
}

bool SaveDiff::equal(const SaveImage& a, const SaveImage& b) const
{
    for (const auto& s : compared)
        if (!s.equal())
            return false;
    // DifferingRuns stops at the shorter image, so extra trailing bytes show up only in the size
    // test.
    return !wholeFile || (outside.empty() && a.size() == b.size());
}

SaveDiff CompareSaves(const SaveImage& a, const SaveImage& b, const std::vector<SlotIndex>& compared, bool wholeFile,
                      bool detailUnused)
{
    SaveDiff d;
    d.wholeFile = wholeFile;
    d.detailUnused = detailUnused;
    for (auto s : compared)
        d.compared.push_back(CompareSlot(a, b, s));
    if (wholeFile)
        d.outside = DifferingRuns(a, b, kOutsideSlots, std::max(a.size(), b.size()));
    return d;
}

void CopyFields(SaveImage& into, const SaveImage& from, const std::vector<PlacedField>& fields)
{
    // copyFrom throws when either image is too short, and fields copied before that point stay
    // copied.
    for (const PlacedField& p : fields)
        into.copyFrom(from, SaveImage::fileOffset(p.slot, p.field.first), static_cast<std::size_t>(p.field.width));
}

std::vector<ByteRun> DifferingRuns(const SaveImage& before, const SaveImage& after, std::size_t from, std::size_t to)
{
    std::vector<ByteRun> runs;
    const auto a = before.span();
    const auto b = after.span();
    // Clamping to both sizes keeps every index below valid for both spans.
    to = std::min({to, a.size(), b.size()});
    for (std::size_t i = from; (i = NextDifference(a.first(to), b.first(to), i)) < to;) {
        std::size_t j = i;
        while (j + 1 < to && a[j + 1] != b[j + 1])
            ++j;
        runs.push_back({i, j});
        i = j + 1;
    }
    return runs;
}

std::size_t NextDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t from)
{
    constexpr std::size_t kBlock = 64;
    // Equal 64-byte blocks are skipped with memcmp, then bytes are compared one by one. With the
    // first difference at 130, blocks 0..63 and 64..127 are skipped, the block 128..191 fails, and
    // the byte loop stops at 130.
    const std::size_t to = std::min(a.size(), b.size());
    while (from + kBlock <= to && std::memcmp(a.data() + from, b.data() + from, kBlock) == 0)
        from += kBlock;
    while (from < to && a[from] == b[from])
        ++from;
    // When no byte differs, this returns the shorter size, which callers treat as "none".
    return std::min(from, to);
}

} // namespace valgard
