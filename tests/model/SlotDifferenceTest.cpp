/*
 * Tests CompareSlot, which reports the differences between two images within one slot. It gives
 * named field changes in offset order, then unnamed byte runs. DifferingRuns is also tested over
 * the bytes past the slots. Bytes are placed directly at the format's offsets. Lines flattens a
 * result into strings for comparison.
 */
#include "RecordFixture.h"
#include "SaveFixture.h"

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/SlotDifference.h"

#include <gtest/gtest.h>

#include <functional>

using namespace valgard;

namespace {

// "key: values" for every named change, then "r A..B" for unnamed runs.
std::vector<std::string> Lines(const SlotDifference& d)
{
    std::vector<std::string> lines;
    for (const auto& c : d.fields)
        lines.push_back(c.field.key() + ": " + c.valuesText());
    for (const auto& c : d.unnamed)
        lines.push_back("r " + std::to_string(c.field.first) + ".." + std::to_string(c.field.last()) + ": "
                        + c.valuesText());
    return lines;
}

// Bytes are placed at the format's own offsets, not through the model.
void Put(SaveImage& image, int slot, int r, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        image.setU8(SlotIndex(slot), r++, static_cast<std::uint8_t>(b));
}

} // namespace

TEST(SlotDifference, ListsExactlyTheEditedFields)
{
    // Known values at a few fields make the expected before/after texts fixed, whatever the noise
    // seed gives elsewhere.
    SaveImage base = test::NoiseImage(7);
    Put(base, 1, 306 + 12, {20});           // chara 12 Lv
    Put(base, 1, 206 + 3, {0x80});          // chara 3 flags
    Put(base, 1, 506 + 2 * 4, {0xE7, 0x03}); // chara 4 HP 999
    // 5000 = 0x1388, stored little-endian as 88 13 00 00.
    Put(base, 1, 2348, {0x88, 0x13, 0, 0}); // funds 5000
    Put(base, 1, 2653, {0xE0, 0, 0, 0});    // stages 1, 2, 3

    struct Case {
        const char* name;
        std::function<void(SaveImage&)> edit;
        std::vector<std::string> lines;
    };
    // Stage changes print as stages added and removed. For example, going from 1, 2, 3 to 1, 2, 7
    // prints +7 -3, and stage bits outside any stage print as raw hex.
    const Case cases[] = {
        {"nothing", [](SaveImage&) {}, {}},
        {"one byte", [](SaveImage& i) { Put(i, 1, 306 + 12, {35}); }, {"chara.12.lv: 20 -> 35"}},
        {"flags in hex", [](SaveImage& i) { Put(i, 1, 206 + 3, {0xC0}); }, {"chara.3.flags: 0x80 -> 0xC0"}},
        {"one byte of two", [](SaveImage& i) { Put(i, 1, 506 + 2 * 4 + 1, {0x04}); }, {"chara.4.hp: 999 -> 1255"}},
        {"funds", [](SaveImage& i) { WriteFunds({i, SlotIndex(1)}, 70000); }, {"funds: 5000 -> 70000"}},
        {"stages",
         [](SaveImage& i) {
             WriteClearedStages({i, SlotIndex(1)}, {StageId(1), StageId(2), StageId(7)});
         },
         {"cleared_stages: +7 -3"}},
        {"stage bits of no stage", [](SaveImage& i) { Put(i, 1, 2656, {0x03}); },
         {"cleared_stages: E0000000 -> E0000003"}},
        {"two fields in offset order",
         [](SaveImage& i) {
             // The member byte at r = 1943 is edited second but listed first, because results
             // follow offset order, not edit order. Its key reads unit.3.member.2.
             Put(i, 1, 2338, {1});
             Put(i, 1, 1931 + 5 * 2 + 2, {7});
         },
         {"unit.3.member.2: " + std::to_string(base.u8(SlotIndex(1), 1943)) + " -> 7",
          "opinion_leader.sex: " + std::to_string(base.u8(SlotIndex(1), 2338)) + " -> 1"}},
        {"unnamed bytes as a run", [](SaveImage& i) { Put(i, 1, 2160, {0xA1, 0xA2}); },
         {"r 2160..2161: " + FieldValueText({}, {base.u8(SlotIndex(1), 2160), base.u8(SlotIndex(1), 2161)})
          + " -> A1A2"}},
        {"scenario bytes", [](SaveImage& i) { Put(i, 1, 2400, {0x100 - 1 - i.u8(SlotIndex(1), 2400)}); },
         {"scenario: 1 byte: r 2400"}},
        {"another slot's edit", [](SaveImage& i) { Put(i, 2, 306, {0}); Put(i, 0, 306, {0}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage edited = base;
        c.edit(edited);
        // Only slot 1 is compared, so the edits to slots 0 and 2 in the last case leave it equal.
        const SlotDifference d = CompareSlot(base, edited, SlotIndex(1));
        EXPECT_EQ(Lines(d), c.lines);
        // equal() must be true exactly when no line is produced.
        EXPECT_EQ(d.equal(), c.lines.empty());
    }
}

TEST(SlotDifference, ChecksumsAndMarkersAreFieldsOfTheirSlot)
{
    const SaveImage base = test::MakeSave({0, 1, 2});
    SaveImage edited = base;
    // r = 100 is 6 + 94, the kind byte of character 94.
    edited.setU8(SlotIndex(0), 100, static_cast<std::uint8_t>(base.u8(SlotIndex(0), 100) + 1));
    // r = 2 of slot 2 holds the slot's marker.
    edited.setU16(SlotIndex(2), 2, 0);
    // Recomputing checksums makes slot 0's checksum change along with its kind byte.
    UpdateSlotChecksums(edited);

    // Slot 1's checksum bytes, r = 2729 and r = 0 of slot 2, are slot 1's
    // alone: slot 2 compares equal.
    auto keys = [](const SlotDifference& d) {
        std::vector<std::string> out;
        for (const auto& c : d.fields)
            out.push_back(c.field.key());
        return out;
    };
    EXPECT_EQ(keys(CompareSlot(base, edited, SlotIndex(0))), (std::vector<std::string>{"chara.94.kind", "checksum"}));
    EXPECT_TRUE(CompareSlot(base, edited, SlotIndex(1)).equal());

    const auto third = CompareSlot(base, edited, SlotIndex(2));
    // The marker lies before the summed bytes: the checksum stays.
    EXPECT_EQ(keys(third), std::vector<std::string>{"marker"});
    EXPECT_EQ(third.fields[0].valuesText(), "2727 -> 0");
}

TEST(SlotDifference, RunsOutsideTheSlots)
{
    // Three slots of 2730 bytes end at 8189, so 8190 onward lies outside. Four extra bytes give
    // the image room past kImageSize.
    SaveImage a(kImageSize + 4, 0);
    SaveImage b = a;
    b.setU8(8191, 1);
    b.setU8(8193, 1);
    b.setU8(8194, 1);
    // The equal byte at 8192 splits the changes into two runs, 8191 alone and 8193..8194.
    const auto runs = DifferingRuns(a, b, kOutsideSlots, a.size());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 8191u);
    EXPECT_EQ(runs[0].last, 8191u);
    EXPECT_EQ(runs[1].first, 8193u);
    EXPECT_EQ(runs[1].last, 8194u);
    // A shorter image ends the comparison.
    EXPECT_TRUE(DifferingRuns(a, SaveImage(kImageSize, 0), kOutsideSlots, a.size()).empty());
}
