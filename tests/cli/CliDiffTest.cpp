// diff: two saves compared field by field, through the real executable.
#include "CliFixture.h"
#include "ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace valgard::test {
namespace {

// Expected values below are read from the demo's own bytes, so the test follows whatever the file
// at VALGARD_DEMO_SAVE holds.
SaveImage DemoSave()
{
    return SaveImage(ReadBytes(VALGARD_DEMO_SAVE));
}

// snprintf cuts output to seven characters plus the terminator; "0x%04X" of a 16-bit value needs
// six, "0x%02X" of a byte four.
std::string Hex(const char* format, unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// The lines of one slot's block: from its header to the next header.
std::vector<std::string> SlotBlock(const std::string& out, int slot)
{
    std::vector<std::string> lines;
    bool in = false;
    std::size_t at = 0;
    while (at < out.size()) {
        const auto end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        // On the last line find gives npos, so substr takes the rest and at jumps to the end,
        // which stops the loop.
        at = end == std::string::npos ? out.size() : end + 1;
        // A header picks the block; the colon keeps slot 1 from matching "slot 12:". An unindented
        // other line ends the block, and indented lines keep the current state.
        if (line.rfind("slot ", 0) == 0)
            in = line.rfind("slot " + std::to_string(slot) + ":", 0) == 0;
        else if (line.rfind("  ", 0) != 0)
            in = false;
        if (in)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CliDiff, DemoSaveAgainstAnEditedCopyListsExactlyTheEditedFields)
{
    const SaveImage demo = DemoSave();
    ASSERT_EQ(demo.size(), 8192u);
    // Reads slot 2 only; word is little-endian, so bytes 0x34 then 0x12 give 0x1234.
    auto byte = [&](int r) { return static_cast<unsigned>(demo.u8(At(2, r))); };
    auto word = [&](int r) { return byte(r) | byte(r + 1) << 8; };

    // The demo's slot 2 clears stages 1..11; cleared_stages=1-7 clears 8..11.
    std::string stagesLine = "  cleared_stages:";
    // Stages are packed highest bit first: stage 8 is byte 0 mask 0x01, stage 9 is byte 1 mask
    // 0x80. Every stage from 8 that the demo sets is listed as removed.
    for (int s = 8; s <= 30; ++s)
        if (byte(r::kStages + (s - 1) / 8) & (0x80 >> ((s - 1) % 8)))
            stagesLine += " -" + std::to_string(s);

    // Bit 0x80 of the flags byte is the one leader= sets, so the case asks for the opposite of the
    // demo's state and expects only that bit flipped.
    const unsigned flags7 = byte(r::kFlags + 7);
    const struct Case {
        std::vector<std::string> ops;
        std::vector<std::string> lines;
    } cases[] = {
        {{"chara.12.lv=35"}, {"  chara.12.lv: " + std::to_string(byte(r::kLv + 12)) + " -> 35"}},
        {{"chara.5.hp=999"}, {"  chara.5.hp: " + std::to_string(word(r::kHp + 10)) + " -> 999"}},
        {{"chara.7.leader=" + std::string(flags7 & 0x80 ? "0" : "1")},
         {"  chara.7.flags: " + Hex("0x%02X", flags7) + " -> " + Hex("0x%02X", flags7 ^ 0x80)}},
        {{"days=7", "funds=123456"},
         {"  funds: " + std::to_string(demo.u32(At(2, r::kFunds))) + " -> 123456",
          "  days: " + std::to_string(word(r::kDays)) + " -> 7"}},
        {{"tarot.0=none"}, {"  tarot.0: " + std::to_string(byte(r::kTarot)) + " -> 255"}},
        {{"cleared_stages=1-7"}, {stagesLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ops.front());
        // The demo stays as dir.save() and a copy is edited, so diff compares the untouched file
        // with the edited one.
        SaveDir dir(demo);
        WriteSave(dir.path("edited.srm"), demo);
        std::vector<std::string> edit = {"edit", dir.path("edited.srm"), "--slot", "2"};
        edit.insert(edit.end(), c.ops.begin(), c.ops.end());
        ASSERT_EQ(RunTool(dir.root(), edit).status, 0);

        const auto run = RunTool(dir.root(), {"diff", dir.save(), dir.path("edited.srm")});
        // Status 1 means the files differ; the header is checked and dropped so the remaining
        // lines match the case's field lines exactly.
        EXPECT_EQ(run.status, 1) << run.err;
        auto block = SlotBlock(run.out, 2);
        ASSERT_FALSE(block.empty()) << run.out;
        // The save recomputed the checksum: right on both sides, another value.
        EXPECT_NE(block.front().find("checksum 0x"), std::string::npos) << block.front();
        EXPECT_NE(block.front().find(" right -> 0x"), std::string::npos) << block.front();
        block.erase(block.begin());
        EXPECT_EQ(block, c.lines) << run.out;
        // Slots 1 and 3 are untouched, so each shows only its header, with the demo's stored
        // checksum and "equal".
        for (int other : {1, 3}) {
            const std::string header = "slot " + std::to_string(other) + ": marker 2727 in use; checksum "
                                     + Hex("0x%04X", demo.u16(At(other, r::kChecksum))) + " right; equal";
            EXPECT_EQ(SlotBlock(run.out, other), std::vector<std::string>{header});
        }
    }
}

TEST(CliDiff, EqualFilesExit0AndErrorsExit3)
{
    SaveDir dir;
    WriteSave(dir.path("copy.srm"), BaseSave());
    // One byte short of 8192, which the test expects diff to refuse with status 3 and the file's
    // name.
    WriteSave(dir.path("short.srm"), SaveImage(8191));
    const auto same = RunTool(dir.root(), {"diff", dir.save(), dir.path("copy.srm")});
    EXPECT_EQ(same.status, 0) << same.err;
    // Field lines start with two spaces, so any such run means a field was reported.
    EXPECT_EQ(same.out.find("  "), std::string::npos) << "no field lines: " << same.out;

    EXPECT_EQ(RunTool(dir.root(), {"diff", dir.save(), dir.path("missing.srm")}).status, 3);
    const auto shorter = RunTool(dir.root(), {"diff", dir.path("short.srm"), dir.save()});
    EXPECT_EQ(shorter.status, 3);
    EXPECT_NE(shorter.err.find("short.srm"), std::string::npos) << shorter.err;
}

TEST(CliDiff, BytesNoFieldCoversAppearAsRanges)
{
    SaveImage a = BaseSave();
    SaveImage b = a;
    // Three adjacent bytes that no field covers; slot 1 starts at file offset 0, so r 2157 is
    // 0x086D.
    for (int r = 2157; r <= 2159; ++r)
        b.setU8(At(1, r), static_cast<std::uint8_t>(a.u8(At(1, r)) ^ 0xFF));
    // Slots sit 2730 bytes apart, so three fill 0..8189 and byte 8191 lies outside them.
    b.setU8(8191, static_cast<std::uint8_t>(a.u8(8191) ^ 1));
    SaveDir dir(a);
    WriteSave(dir.path("b.srm"), b);

    const auto run = RunTool(dir.root(), {"diff", dir.save(), dir.path("b.srm")});
    EXPECT_EQ(run.status, 1);
    char expected[160];
    std::snprintf(expected, sizeof expected, "  unnamed r 2157..2159 (file 0x086D..0x086F): %02X%02X%02X -> %02X%02X%02X\n",
                  a.u8(At(1, 2157)), a.u8(At(1, 2158)), a.u8(At(1, 2159)), b.u8(At(1, 2157)), b.u8(At(1, 2158)),
                  b.u8(At(1, 2159)));
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("outside the slots 0x1FFF: "), std::string::npos) << run.out;
    // The slot's checksum no longer matches its bytes, in the second file only.
    EXPECT_NE(run.out.find("right -> 0x"), std::string::npos);
    // Bytes are changed without recomputing the checksum, so only the second file's is wrong.
    EXPECT_NE(run.out.find(" wrong (computed 0x"), std::string::npos) << run.out;

    // --slot 3 looks at slot 3 alone, which is equal.
    const auto third = RunTool(dir.root(), {"diff", dir.save(), dir.path("b.srm"), "--slot", "3"});
    EXPECT_EQ(third.status, 0) << third.out;
    EXPECT_EQ(third.out.find("slot 1"), std::string::npos);
    EXPECT_EQ(third.out.find("outside"), std::string::npos);
}

TEST(CliDiff, SlotInUseInNeitherFileIsCountedUnlessAll)
{
    SaveImage a = BaseSave(); // slot 2 is not in use
    SaveImage b = a;
    // The byte that chara.4.lv names, which is counted but not named while slot 2 is unused in
    // both files.
    b.setU8(At(2, r::kLv + 4), static_cast<std::uint8_t>(a.u8(At(2, r::kLv + 4)) + 1));
    SaveDir dir(a);
    WriteSave(dir.path("b.srm"), b);

    const auto plain = RunTool(dir.root(), {"diff", dir.save(), dir.path("b.srm")});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find("  1 byte differs (in use in neither file"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("chara.4.lv"), std::string::npos);

    const auto all = RunTool(dir.root(), {"diff", dir.save(), dir.path("b.srm"), "--all"});
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.out.find("  chara.4.lv: "), std::string::npos) << all.out;
}

TEST(CliDiff, JsonListsEachChangeWithKeyLabelOffsetsAndValues)
{
    SaveImage a = BaseSave();
    SaveImage b = a;
    b.setU32(At(3, r::kFunds), 8000);
    SaveDir dir(a);
    WriteSave(dir.path("b.srm"), b);

    const auto run = RunTool(dir.root(), {"diff", dir.save(), dir.path("b.srm"), "--json", "--slot", "3"});
    EXPECT_EQ(run.status, 1) << run.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(root["format_version"].toInt(), 1);
    EXPECT_FALSE(root["equal"].toBool());
    const QJsonArray compared = root["slots"].toArray();
    ASSERT_EQ(compared.size(), 1);
    const QJsonObject slot = compared[0].toObject();
    EXPECT_EQ(slot["slot"].toInt(), 3);
    EXPECT_TRUE(slot["before"].toObject()["checksum_ok"].toBool());
    EXPECT_FALSE(slot["after"].toObject()["checksum_ok"].toBool());
    const QJsonArray changes = slot["changes"].toArray();
    ASSERT_EQ(changes.size(), 1);
    const QJsonObject funds = changes[0].toObject();
    EXPECT_EQ(funds["key"].toString(), "funds");
    EXPECT_EQ(funds["label"].toString(), "Funds") << "the byte view's English name";
    EXPECT_EQ(funds["r"].toArray()[0].toInt(), 2348);
    // The offset pair appears to end at the field's last byte: funds spans r 2348..2351 in slot 3,
    // which starts at 2*2730.
    EXPECT_EQ(funds["offset"].toArray()[1].toInt(), 2 * 2730 + 2351);
    EXPECT_EQ(funds["before"].toInt(), 7000);
    EXPECT_EQ(funds["after"].toInt(), 8000);
}

} // namespace valgard::test
