#pragma once

#include "model/SaveImage.h"
#include "model/SlotFieldMap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace valgard {

// One field whose bytes differ between two images, or one run of differing
// unnamed bytes (field.kind Unnamed, first and width the run).
struct FieldChange {
    SlotField field;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    // The cleared-stage map compares as stages.
    std::vector<int> stagesAdded;
    std::vector<int> stagesRemoved;
    // Each side's cleared stages, for a view that shows both side by side.
    std::vector<int> stagesBefore;
    std::vector<int> stagesAfter;

    // "20 -> 35", "0x80 -> 0xC0", "+7 -3", "1920D9 -> 19200A", "2 bytes: r 2365..2366".
    std::string valuesText(const char* arrow = " -> ") const;
};

struct SlotDifference {
    SlotIndex slot{0};
    // Named fields in offset order, marker and checksum among them.
    std::vector<FieldChange> fields;
    // Runs of differing bytes that no field covers, in offset order.
    std::vector<FieldChange> unnamed;

    bool equal() const { return fields.empty() && unnamed.empty(); }
    // How many bytes differ, named or not.
    int differingBytes() const;
};

// The differences of slot s between two images of at least 8,191 bytes. The
// byte r = 0 of slots 2 and 3 belongs to the slot before's checksum and is
// reported there.
SlotDifference CompareSlot(const SaveImage& before, const SaveImage& after, SlotIndex s);

// Runs of differing bytes among file offsets [from, to) of two images; past
// the end of either image nothing is compared.
struct ByteRun {
    std::size_t first;
    std::size_t last;
};
std::vector<ByteRun> DifferingRuns(const SaveImage& before, const SaveImage& after, std::size_t from, std::size_t to);

// The first index at or after `from` where a and b differ, or the shorter
// one's size; runs of equal bytes are passed over a block at a time.
std::size_t NextDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t from);

// The first file offset that no slot frame covers: 8,191 (8,190 is the last
// slot's checksum high byte).
inline constexpr std::size_t kOutsideSlots = static_cast<std::size_t>(kSlotStride) * (kSlotCount - 1) + kSlotExtent;

// The little-endian number of up to four bytes.
std::uint32_t LittleEndianValue(const std::vector<std::uint8_t>& bytes);

// The differences between two saves: per compared slot its changed fields
// (marker and checksum among them), then (when every slot is compared) the
// bytes outside the slots. The command line's diff and the editor's compare
// window both read them.
struct SaveDiff {
    std::vector<SlotDifference> compared;
    std::vector<ByteRun> outside;
    bool wholeFile = false; // the bytes past the slots were compared too
    // A slot in use in neither file is listed field by field, instead of
    // counting its differing bytes.
    bool detailUnused = false;

    bool equal(const SaveImage& a, const SaveImage& b) const;
};

SaveDiff CompareSaves(const SaveImage& a, const SaveImage& b, const std::vector<SlotIndex>& compared, bool wholeFile,
                      bool detailUnused);

// A field of one slot, for what acts on fields of several slots.
struct PlacedField {
    SlotIndex slot{0};
    SlotField field;
};

// Copies each field's bytes from `from` into `into`, byte for byte: the
// values of another save taken over. Checksums are left to the save.
void CopyFields(SaveImage& into, const SaveImage& from, const std::vector<PlacedField>& fields);

// A field's value as shown: decimal, hex for flags, positions and checksums,
// hex digits for the leader name, the stage map and unnamed runs.
std::string FieldValueText(const SlotField& field, const std::vector<std::uint8_t>& bytes);

} // namespace valgard
