/*
 * Loads the sample save from the source tree as raw bytes and checks it with the same model code
 * the editor uses: slot markers and checksums, roster entries, unit checks and campaign fields.
 * One test repeats the writes a commit performs, then compares byte for byte with the loaded
 * image. NamesOf turns roster name codes into display text for the unit check.
 */
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/UnitCheck.h"
#include "model/Units.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace valgard;

// The committed demo save must open in the editor as a plausible game: every
// slot in use with right checksums, every stored value one the editor writes
// back unchanged, and names and fixed characters that agree.
namespace {

SaveImage LoadDemo()
{
    // The path comes from a compile-time macro. If the file is missing the image is empty, and the
    // size assertion in the first test fails.
    std::ifstream in(VALGARD_SOURCE_DIR "/samples/demo.srm", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SaveImage(std::move(bytes));
}

DisplayNames NamesOf(const SaveImage& image, SlotIndex s)
{
    DisplayNames names;
    const auto codes = ReadRosterNames({image, s});
    // Each of the first 100 roster name codes is mapped to its display text.
    for (int i = 0; i < 100; ++i)
        names[i] = std::string(FuncName(codes[i]));
    return names;
}

} // namespace

TEST(DemoSave, EverySlotInUseWithItsChecksum)
{
    const SaveImage image = LoadDemo();
    ASSERT_EQ(image.size(), kImageSize);
    for (auto s : SlotIndex::all()) {
        EXPECT_TRUE(SlotInUse({image, s})) << s.value();
        EXPECT_EQ(StoredSlotChecksum({image, s}), ComputeSlotChecksum({image, s})) << s.value();
    }
}

TEST(DemoSave, CommittingWithoutAnEditChangesNoByte)
{
    const SaveImage demo = LoadDemo();
    SaveImage image = demo;
    for (auto s : SlotIndex::all()) {
        // What the pages hold after a load and write back at the next commit.
        for (auto i : RosterIndex::all())
            WriteCharaStats({image, s}, i, StatsOf(ReadChara({image, s}, i)));
        WriteOpinionLeaderSex({image, s}, ReadOpinionLeaderSex({image, s}) != 0);
        const auto funds = static_cast<std::int32_t>(ReadFunds({image, s}));
        // Funds are read as signed and clamped to 0 to 99999999, as a commit does, so a value
        // outside that range would change bytes here.
        WriteFunds({image, s}, static_cast<std::uint32_t>(std::clamp(funds, 0, 99999999)));
        WriteChaosFrame({image, s}, ReadChaosFrame({image, s}));
        WriteElapsedDays({image, s}, ReadElapsedDays({image, s}));
    }
    // Checksums are recomputed, so the comparison covers them as well as the rewritten fields.
    UpdateSlotChecksums(image);
    EXPECT_EQ(image, demo);
}

TEST(DemoSave, RosterIsConsistent)
{
    const SaveImage image = LoadDemo();
    for (auto s : SlotIndex::all()) {
        int present = 0;
        for (auto i : RosterIndex::all()) {
            SCOPED_TRACE(testing::Message() << "slot " << s.value() << " chara " << i.value());
            const auto c = ReadChara({image, s}, i);
            // An absent entry must carry the blank name, and a present one must not.
            if (!c.present) {
                EXPECT_EQ(FuncName(c.nameCode), "（空白）");
                continue;
            }
            ++present;
            EXPECT_NE(FuncName(c.nameCode), "（空白）");
            EXPECT_GE(c.classId, 1);
            EXPECT_LE(c.classId, 101);
            EXPECT_LE(c.exp, 100);
            EXPECT_EQ(c.flags & 0x3F, 0);
            // An entry whose kind is between 101 and 125 must show FuncFixName's name for that
            // kind. Any other entry must have a kind equal to its class.
            if (c.kind >= 101 && c.kind <= 125)
                EXPECT_EQ(FuncName(c.nameCode), FuncFixName(c.kind)); // the fixed character's own name
            else
                EXPECT_EQ(c.kind, c.classId);
        }
        EXPECT_GE(present, 10);
    }
}

TEST(DemoSave, UnitCheckIsCleanExceptTheFlawsOfTheLastSlot)
{
    const SaveImage image = LoadDemo();
    const auto check = [&image](int s) {
        const ConstSlot slot{image, SlotIndex(s)};
        return FindUnitProblems(slot, NamesOf(image, SlotIndex(s)), BlankNames(ReadRosterNames(slot)));
    };
    for (int s : {0, 1}) {
        const auto report = check(s);
        EXPECT_TRUE(report.leaders.empty() && report.registration.empty()) << "slot " << s + 1;
    }
    // Slot index 2, the third slot, must report exactly one NoLeader problem, for unit 2, and one
    // unregistered character with a name.
    const auto report = check(2);
    ASSERT_EQ(report.leaders.size(), 1u);
    EXPECT_EQ(report.leaders[0].kind, UnitProblem::Kind::NoLeader);
    EXPECT_EQ(report.leaders[0].unitNumber, 2);
    ASSERT_EQ(report.registration.size(), 1u);
    EXPECT_EQ(report.registration[0].kind, UnitProblem::Kind::Unregistered);
    EXPECT_FALSE(report.registration[0].name.empty());
}

TEST(DemoSave, CampaignFieldsAreInTheEditorsRanges)
{
    const SaveImage image = LoadDemo();
    const char* leaders[] = {"ミレイユ", "ガルドラン", "シェラ"};
    for (auto s : SlotIndex::all()) {
        SCOPED_TRACE(s.value());
        const auto name = ReadOpinionLeaderName({image, s});
        // The leader name field is decoded as game text and compared with the expected name for
        // each slot.
        EXPECT_EQ(DecodeGameText(name, 0, NameFieldChars), leaders[s.value()]);
        for (auto card : ReadTarotHand({image, s}))
            EXPECT_TRUE(card <= 21 || card == 255);
        for (auto entry : ReadInventory({image, s}))
            EXPECT_EQ(entry.item == 0, entry.count == 0);
        EXPECT_FALSE(ReadClearedStages({image, s}).empty());
        EXPECT_LE(ReadFunds({image, s}), 99999999u);
    }
}
