// edit: each operation through the real executable, compared byte for byte
// with the file before it.
#include "CliFixture.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace valgard::test {
namespace {

// Slot 1 of the base save, with a stored Exp above 100 on character 0 and a
// sex byte of 2, which an edit of another field must leave as they are.
SaveImage EditSave()
{
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kExp), 150);
    image.setU8(At(1, r::kSex), 2);
    UpdateSlotChecksums(image);
    return image;
}

using Expected = std::map<int, std::uint8_t>; // slot-1 offset -> new byte

Expected Fill(int first, int last, std::uint8_t value)
{
    Expected e;
    for (int r = first; r <= last; ++r)
        e[r] = value;
    return e;
}

// n pairs of bytes a, b from r.
Expected Pairs(int r, std::uint8_t a, std::uint8_t b, int n)
{
    Expected e;
    for (int i = 0; i < n; ++i) {
        e[r + 2 * i] = a;
        e[r + 2 * i + 1] = b;
    }
    return e;
}

Expected operator+(Expected a, const Expected& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

struct EditCase {
    std::vector<std::string> ops;
    Expected bytes;
};

TEST(CliEdit, EachOperationWritesItsOwnBytesAndTheChecksumsOnly)
{
    // Made present, an entry's kind becomes its class, or 1 for class 0.
    auto kindWhenPresent = [](int i) {
        const std::uint8_t c = EditSave().u8(At(1, r::kClass + i));
        return c ? c : std::uint8_t(1);
    };
    const EditCase cases[] = {
        {{"funds=99999999"}, {{2348, 0xFF}, {2349, 0xE0}, {2350, 0xF5}, {2351, 0x05}}},
        {{"days=65535"}, {{2659, 0xFF}, {2660, 0xFF}}},
        {{"chaos=255"}, {{2352, 255}}},
        {{"chaos_frame=254"}, {{2352, 254}}},
        {{"sex=female"}, {{2338, 1}}},
        {{"sex=male"}, {{2338, 0}}},
        {{"chara.0.lv=99"}, {{306, 99}}},
        {{"chara.0.next=0"}, {{406, 100}}},
        {{"chara.1.next=100"}, {{407, 0}}},
        {{"chara.1.hp=999"}, {{508, 0xE7}, {509, 0x03}}},
        {{"chara.1.cost=65535"}, {{1308, 0xFF}, {1309, 0xFF}}},
        {{"chara.1.luk=0x7F"}, {{1207, 0x7F}}},
        {{"chara.2.class=101"}, {{108, 101}}},
        {{"chara.2.equip=200"}, {{1508, 200}}},
        {{"chara.2.kind=125"}, {{8, 125}}},
        {{"chara.3.name=1956"}, {{1612, 0xA4}, {1613, 0x07}}},
        {{"chara.0.present=0"}, {{6, 0}}},
        // The character edited is the one shown, whose values the commit writes.
        {{"chara.50.present=1"}, {{56, kindWhenPresent(50)}, {456, 100}}},
        {{"chara.1.large=0"}, {{207, 0x00}}},
        {{"chara.3.leader=1"}, {{209, 0x80}}},
        {{"tarot.0=none", "tarot.13=21"}, {{2181, 255}, {2194, 21}}},
        {{"item.61=200:99"}, {{2317, 200}, {2318, 99}}},
        {{"items.count=0"}, Fill(2195, 2318, 0)},
        {{"stages=1,3,28-30"}, {{2653, 0xA0}, {2654, 0}, {2655, 0}, {2656, 0x1C}}},
        {{"stages=all"}, {{2653, 0xFF}, {2654, 0xFF}, {2655, 0xFF}, {2656, 0xFC}}},
        // The days held as typed go back over the reset's zeros with the
        // commit, as the editor's page keeps showing them until a save.
        {{"newgame"}, Expected{{2653, 0x01}} + Fill(2654, 2658, 0) + Fill(2661, 2683, 0) + Fill(2360, 2509, 0xAA)},
        // Names as the keyboard enters them.
        {{"leader.name=ぴア"}, Expected{{2321, 0x19}, {2322, 0x19}, {2323, 0xB1}} + Fill(2324, 2336, 0)},
        {{"leader.name=Ａ1(兜)"}, Expected{{2321, 0x41}, {2322, 0x31}, {2323, 0x27}} + Fill(2324, 2336, 0)},
        {{"leader.name=A１（兜）"}, Expected{{2321, 0x41}, {2322, 0x31}, {2323, 0x27}} + Fill(2324, 2336, 0)},
        {{"leader.name=ガガガガガガガガ"}, Pairs(2321, 0x19, 0x20, 8)},
        {{"leader.name="}, Fill(2321, 2336, 0)},
        // Units: an empty cell takes the first free member slot.
        {{"unit.1.place=2:3"}, {{1933, 3}, {1808, 2}}},
        // An occupied cell: the newcomer replaces the leader and takes the flag.
        {{"unit.1.place=0:3"}, {{1931, 3}, {1806, 0}, {206, 0x00}, {209, 0x80}}},
        // Removal closes the gap and clears the leader flag.
        {{"unit.1.remove=0"}, {{1931, 1}, {1932, 255}, {1806, 5}, {1807, 0x55}, {206, 0x00}}},
        {{"unit.1.swap=0:9"}, {{1806, 9}}},
        {{"unit.1.swap=0:5"}, {{1806, 5}, {1807, 0}}},
        {{"unit.1.leader=5"}, {{207, 0xC0}}},
        {{"stock.add=2"}, {{2057, 2}}},
        {{"stock.remove=3"}, {{2056, 255}}},
        // stock.fill skips the characters the roster list shows as blank, as
        // the editor keeps it: a character marked absent during this edit...
        {{"stock.remove=3", "chara.3.present=0", "stock.fill"}, {{2056, 255}, {9, 0}}},
        // ...and stocks a newly named present one.
        {{"chara.4.name=1956", "chara.4.present=1", "stock.fill"},
         {{1614, 0xA4}, {1615, 0x07}, {10, kindWhenPresent(4)}, {2057, 4}}},
        // A member the roster list shows as blank leaves its cell looking
        // empty: a character placed there joins as a further member.
        {{"chara.0.present=0", "unit.1.place=0:3"}, {{6, 0}, {1933, 3}, {1808, 0}}},
    };
    // Every save commits what the pages hold, as the editor's does: the
    // character shown (0, or the last one edited) and the leader's sex come
    // back into their fields' ranges (Exp 150 shows NEXT Lv 0 and is saved
    // as 100; a sex byte of 2 shows "女" and is saved as 1).
    const Expected commit = {{406, 100}, {2338, 1}};

    for (const auto& c : cases) {
        std::string joined;
        for (const auto& op : c.ops)
            joined += op + " ";
        SCOPED_TRACE(joined);
        SaveDir dir(EditSave());
        const auto before = ReadBytes(dir.save());
        std::vector<std::string> args = {"edit", dir.save()};
        args.insert(args.end(), c.ops.begin(), c.ops.end());
        const auto run = RunTool(dir.root(), args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, dir.save() + ": saved slot 1\n");

        const auto after = ReadBytes(dir.save());
        ASSERT_EQ(after.size(), before.size());
        const Expected expected = c.bytes + commit;
        for (const auto& [r, value] : expected)
            EXPECT_EQ(after[At(1, r)], value) << "r = " << r;
        for (const std::size_t offset : Differences(before, after)) {
            const bool owned = offset >= At(1, 0) && offset <= At(1, 2730)
                               && (expected.contains(static_cast<int>(offset)) || offset == At(1, 2729)
                                   || offset == At(1, 2730));
            EXPECT_TRUE(owned) << "byte " << offset << " changed";
        }
        SaveImage written{std::vector<std::uint8_t>(after)};
        SaveImage recomputed = written;
        UpdateSlotChecksums(recomputed);
        EXPECT_EQ(written, recomputed) << "every checksum is right after the edit";
    }
}

// One edit run on image; the slot-1 bytes r of the file afterwards.
struct EditRun {
    ToolResult run;
    std::vector<std::uint8_t> before, after;
    std::uint8_t at(int r) const { return after[At(1, r)]; }
};

EditRun Edit(const SaveImage& image, const std::vector<std::string>& ops)
{
    SaveDir dir(image);
    EditRun e;
    e.before = ReadBytes(dir.save());
    std::vector<std::string> args = {"edit", dir.save()};
    args.insert(args.end(), ops.begin(), ops.end());
    e.run = RunTool(dir.root(), args);
    e.after = ReadBytes(dir.save());
    return e;
}

TEST(CliEdit, PresentMeansWhatThePresenceBoxShows)
{
    // The box already shows the value: no click, no presence rule. The
    // fixed character 2 (kind 104, class 12) stays fixed; nothing is written.
    const auto fixed = Edit(BaseSave(), {"chara.2.present=1"});
    ASSERT_EQ(fixed.run.status, 0) << fixed.run.err;
    EXPECT_NE(fixed.run.out.find("no change; nothing written"), std::string::npos) << fixed.run.out;
    EXPECT_EQ(fixed.after, fixed.before);

    // Entry 5: absent but named, standing alone on cell 3 of unit 3. The
    // roster list keeps its name, so it is a character to stock and a
    // member to take off its cell.
    SaveImage image = BaseSave();
    image.setU16(At(1, r::kName + 2 * 5), kMaleName);
    SetUnitBytes(image, 1, 3, {5, 255, 255, 255, 255}, {3, 0x55, 0x55, 0x55, 0x55});
    UpdateSlotChecksums(image);
    const auto fill = Edit(image, {"chara.5.present=0", "stock.fill"});
    ASSERT_EQ(fill.run.status, 0) << fill.run.err;
    EXPECT_EQ(fill.at(r::kKind + 5), 0);
    EXPECT_EQ(fill.at(r::kStock + 1), 255) << "5 stands in unit 3: nothing to stock";
    const auto removed = Edit(image, {"chara.5.present=0", "unit.3.remove=3", "stock.fill"});
    ASSERT_EQ(removed.run.status, 0) << removed.run.err;
    EXPECT_EQ(removed.at(r::kMember + 10), 255);
    EXPECT_EQ(removed.at(r::kStock + 1), 5) << "the named entry is stocked once it stands nowhere";

    // A change of the box still runs the rule: a fixed character made
    // absent and present again is an ordinary one of its class.
    const auto toggled = Edit(BaseSave(), {"chara.2.present=0", "chara.2.present=1"});
    ASSERT_EQ(toggled.run.status, 0) << toggled.run.err;
    EXPECT_EQ(toggled.at(r::kKind + 2), 12);
}

TEST(CliEdit, PlacingOrStockingShowsTheCharacterAndCommitsItsNumbers)
{
    // Characters 3 and 4 hold an Exp the fields cannot show; placed or
    // stocked from the roster list, they are shown first, and the save
    // writes what their fields show (NEXT Lv 0: Exp 100). Character 0, shown
    // at the start, has its typed level committed when 3 or 4 is shown.
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kExp + 3), 150);
    image.setU8(At(1, r::kExp + 4), 200);
    image.setU16(At(1, r::kName + 2 * 4), kMaleName);
    image.setU8(At(1, r::kKind + 4), 20);
    UpdateSlotChecksums(image);
    const struct {
        std::vector<std::string> ops;
        int chara;
    } cases[] = {
        {{"chara.0.lv=7", "unit.1.place=2:3"}, 3},
        {{"chara.0.lv=7", "unit.1.place=0:4"}, 4},
        {{"chara.0.lv=7", "stock.add=4"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ops.back());
        const auto e = Edit(image, c.ops);
        ASSERT_EQ(e.run.status, 0) << e.run.err;
        EXPECT_EQ(e.at(r::kExp + c.chara), 100);
        EXPECT_EQ(e.at(r::kLv), 7);
        EXPECT_EQ(e.at(r::kExp + (7 - c.chara)), image.u8(At(1, r::kExp + (7 - c.chara)))) << "the other one is untouched";
    }
}

TEST(CliEdit, ValuesOutsideTheEditorsRangeAreRefusedWithStatus2)
{
    const char* const ops[] = {
        "funds=100000000", "days=65536", "chaos=256", "chaos_frame=256", "chara.0.lv=256", "chara.0.lv=-1", "chara.0.lv=abc",
        "chara.0.next=101", "chara.0.hp=65536", "chara.0.class=0", "chara.0.class=102", "chara.0.equip=201",
        "chara.0.name=36157", "chara.0.kind=256", "chara.100.lv=1", "chara.0.present=2", "chara.0.speed=1",
        "sex=other", "tarot.14=1", "tarot.0=22", "item.62=1:1", "item.0=201:1", "item.0=1:256", "item.0=1",
        "items.count=256", "unit.0.remove=0", "unit.26.remove=0", "unit.1.remove=10", "unit.1.place=0:100",
        "unit.1.swap=0", "stock.add=100", "stock.shuffle=1", "stages=0", "stages=31", "stages=5-3",
        "leader.name=あいうえおかきくけ", "leader.name=漢", "leader.name=a", "newgame=1", "gold=5",
    };
    SaveDir dir(EditSave());
    const auto before = ReadBytes(dir.save());
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        // A good operation before the bad one: it must not be written either.
        const auto run = RunTool(dir.root(), {"edit", dir.save(), "--backup", "funds=1", op});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(std::string("valgard-srm: ") + op + ": ", 0), 0u) << run.err;
    }
    EXPECT_EQ(ReadBytes(dir.save()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
}

TEST(CliEdit, ANegativeOrHugeValueIsReportedOutsideTheRangeNotAsNoNumber)
{
    const struct {
        const char* op;
        const char* message;
    } cases[] = {
        {"chara.0.lv=-1", "lv -1 is outside 0..255"},
        {"funds=-5", "funds -5 is outside 0..99999999"},
        {"chara.0.lv=-0x1", "lv \"-0x1\" is not a number"},
        {"chara.0.lv=+1", "lv \"+1\" is not a number"},
        // Beyond any integer the program holds, still a number.
        {"chara.0.lv=99999999999999999999999", "lv 99999999999999999999999 is outside 0..255"},
        {"funds=18446744073709551615", "funds 18446744073709551615 is outside 0..99999999"},
        {"chara.0.lv=0x10000000000000000", "lv 0x10000000000000000 is outside 0..255"},
        {"chara.0.lv=-99999999999999999999", "lv -99999999999999999999 is outside 0..255"},
    };
    SaveDir dir(EditSave());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        const auto run = RunTool(dir.root(), {"edit", dir.save(), c.op});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(CliEdit, RefusalOfTheModelWritesNothingWithStatus4)
{
    SaveImage image = EditSave();
    SetUnitBytes(image, 1, 5, {10, 11, 12, 13, 14}, {0, 1, 2, 3, 4}); // unit 5 is full
    UpdateSlotChecksums(image);
    SaveImage fullStock = image;
    for (int p = 0; p < 100; ++p)
        fullStock.setU8(At(1, r::kStock + p), 20);
    UpdateSlotChecksums(fullStock);

    const struct {
        SaveImage save;
        const char* op;
        const char* message;
    } cases[] = {
        {image, "unit.5.place=9:3", "the unit cannot take more characters"},
        {image, "unit.2.remove=9", "there is no character on that cell"},
        {image, "unit.2.leader=9", "there is no character on that cell"},
        {image, "stock.remove=2", "not in the stock"},
        {fullStock, "stock.add=2", "the stock is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        SaveDir dir(c.save);
        const auto before = ReadBytes(dir.save());
        // The refused operation is the third; the two before it succeed in memory only.
        const auto run = RunTool(dir.root(), {"edit", dir.save(), "--backup", "funds=1", "unit.1.swap=0:9", c.op});
        EXPECT_EQ(run.status, 4);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(dir.save()), before);
        EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
    }

    // A member the roster list shows as blank stands on a cell that looks
    // empty, so there is nobody to take off, as in the editor.
    SaveDir dir(EditSave());
    const auto before = ReadBytes(dir.save());
    const auto blank = RunTool(dir.root(), {"edit", dir.save(), "chara.0.present=0", "unit.1.remove=0"});
    EXPECT_EQ(blank.status, 4);
    EXPECT_NE(blank.err.find("there is no character on that cell"), std::string::npos) << blank.err;
    EXPECT_EQ(ReadBytes(dir.save()), before);
}

TEST(CliEdit, DryRunShowsTheRangesAndWritesNothing)
{
    SaveDir dir(EditSave());
    const auto before = ReadBytes(dir.save());
    const auto run = RunTool(dir.root(), {"edit", dir.save(), "--dry-run", "--backup", "funds=99999999", "chara.0.lv=7"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0x0132           1 byte   slot 1 r 306\n"
                       "0x0196           1 byte   slot 1 r 406\n"
                       "0x0922           1 byte   slot 1 r 2338\n"
                       "0x092C..0x092F     4 bytes  slot 1 r 2348..2351\n"
                       "0x0AA9..0x0AAA     2 bytes  slot 1 r 2729..2730  checksum\n");
    EXPECT_EQ(ReadBytes(dir.save()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));

    SaveDir plain(BaseSave());
    const auto same = RunTool(plain.root(), {"edit", plain.save(), "--dry-run", "funds=5000"});
    EXPECT_EQ(same.out, "no byte would change\n");
}

TEST(CliEdit, SlotOptionEditsThatSlotAndRefusesOneNotInUse)
{
    SaveDir dir(EditSave());
    const auto before = ReadBytes(dir.save());
    const auto unused = RunTool(dir.root(), {"edit", dir.save(), "--slot", "2", "funds=1"});
    EXPECT_EQ(unused.status, 2);
    EXPECT_NE(unused.err.find("slot 2 is not in use"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.save()), before);

    ASSERT_EQ(RunTool(dir.root(), {"edit", dir.save(), "--slot", "3", "funds=1"}).status, 0);
    const auto after = ReadBytes(dir.save());
    for (const std::size_t offset : Differences(before, after))
        EXPECT_TRUE(offset >= At(3, 2348) && offset <= At(3, 2730)) << offset;
    EXPECT_EQ(after[At(3, r::kFunds)], 1);
}

TEST(CliEdit, BackupsTakeTheFirstFreeNumber)
{
    SaveDir dir(EditSave());
    const auto original = ReadBytes(dir.save());
    WriteSave(dir.save() + ".bak1", SaveImage(3, 0x11)); // someone else's file

    auto first = RunTool(dir.root(), {"edit", dir.save(), "--backup", "funds=1"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, dir.save() + ": saved slot 1 (backup " + dir.save() + ".bak2)\n");
    const auto afterFirst = ReadBytes(dir.save());
    ASSERT_EQ(RunTool(dir.root(), {"edit", dir.save(), "--backup", "funds=2"}).status, 0);

    EXPECT_EQ(ReadBytes(dir.save() + ".bak1"), std::vector<std::uint8_t>(3, 0x11));
    EXPECT_EQ(ReadBytes(dir.save() + ".bak2"), original);
    EXPECT_EQ(ReadBytes(dir.save() + ".bak3"), afterFirst);
}

} // namespace
} // namespace valgard::test
