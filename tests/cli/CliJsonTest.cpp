// export and import through the real executable.
#include "CliFixture.h"
#include "ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace valgard::test {
namespace {

// Parses tool output into an object; text that is not JSON, or is JSON but not an object, gives an
// empty object, so a later key lookup finds nothing rather than crashing.
QJsonObject Json(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Renders an object as indented JSON text. QJsonObject keeps its keys sorted, so two objects with
// equal contents give equal text whatever order their keys were set in.
std::string Text(const QJsonObject& o)
{
    return QJsonDocument(o).toJson().toStdString();
}

// Writes the text byte for byte in binary mode; operator<< writes the string's whole size, so the
// NUL-byte case below reaches the file intact.
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs export on the fixture's save for one slot and returns its standard output, flagging a
// nonzero status as a failure without stopping the test.
std::string Export(const SaveDir& dir, const std::string& slot = "1")
{
    const auto run = RunTool(dir.root(), {"export", dir.save(), "--slot", slot});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(CliJson, ExportImportedIntoTheSameSlotChangesNoByte)
{
    // The odd save holds what the decoded lists cannot show: bytes after a
    // 255, members and stock bytes 100..254, Exp 150, sex 2, stage bits 31
    // and 32, funds above the editor's limit. A checksum already wrong in
    // another slot is no change of the import's: a save would recompute it,
    // but nothing is saved.
    SaveImage wrongChecksum = BaseSave();
    // Flipping one bit of slot 2, which is not in use, leaves its stored checksum wrong; the final
    // byte comparison shows import did not recompute it.
    wrongChecksum.setU8(At(2, 100), wrongChecksum.u8(At(2, 100)) ^ 1);
    for (const SaveImage& image : {OddSave(), BaseSave(), wrongChecksum}) {
        SaveDir dir(image);
        // Slots 1 and 3 are both in use in every image, so each round trip is checked from two
        // different slot offsets.
        for (const std::string slot : {"1", "3"}) {
            SCOPED_TRACE(slot);
            Write(dir.path("slot.json"), Export(dir, slot));
            // The dry run must report no change before the real import runs, so both paths agree
            // on an unchanged slot.
            const auto dry = RunTool(dir.root(), {"import", dir.save(), "--slot", slot, "--dry-run", dir.path("slot.json")});
            EXPECT_EQ(dry.out, "no byte would change\n") << dry.err;
            const auto run = RunTool(dir.root(), {"import", dir.save(), "--slot", slot, dir.path("slot.json")});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, dir.save() + ": no change; nothing written\n");
            // The file must still equal the image it was made from, odd bytes and the wrong slot-2
            // checksum included.
            EXPECT_EQ(ReadBytes(dir.save()), image.bytes());
        }
    }
}

TEST(CliJson, ImportIntoAnotherSaveCarriesEveryStoredField)
{
    SaveDir source(OddSave());
    SaveDir target(BaseSave());
    Write(target.path("slot.json"), Export(source));
    const auto run = RunTool(target.root(), {"import", target.save(), "--slot", "3", target.path("slot.json")});
    ASSERT_EQ(run.status, 0) << run.err;

    // Roster, units and stock come over byte for byte, raw unit bytes included.
    const auto from = ReadBytes(source.save());
    const auto to = ReadBytes(target.save());
    // Offsets 6 through 2155 span kind, class, flags, Lv, Exp, HP, equipment, names, positions,
    // members and stock; stock starts at 2056 and holds 100 bytes, so its last byte is 2155.
    for (int r = 6; r <= 2155; ++r)
        ASSERT_EQ(to[At(3, r)], from[At(1, r)]) << "r = " << r;
    QJsonObject a = Json(Export(source, "1"));
    QJsonObject b = Json(Export(target, "3"));
    // The exports differ only in the slot number (1 against 3), so that key is dropped before
    // comparing.
    a.remove("slot");
    b.remove("slot");
    EXPECT_EQ(Text(a), Text(b));
    // Slot 1 of the target is untouched.
    for (int r = 0; r < 2729; ++r)
        ASSERT_EQ(to[At(1, r)], BaseSave().u8(At(1, r))) << "r = " << r;
}

TEST(CliJson, ImportWritesOnlyTheValuesThatChanged)
{
    SaveDir dir;
    QJsonObject slot = Json(Export(dir));
    slot["funds"] = 70000;
    QJsonArray chars = slot["characters"].toArray();
    QJsonObject c1 = chars[1].toObject();
    c1["lv"] = 42;
    c1["name_text"] = "ignored";
    // Neither name_text nor next has an entry in the expected map below, so changing them must
    // write no byte.
    c1["next"] = 0; // derived: ignored
    chars[1] = c1;
    slot["characters"] = chars;
    // Unit 1 loses the member in slot 1; the member bytes still list it.
    QJsonArray units = slot["units"].toArray();
    QJsonObject u1 = units[0].toObject();
    QJsonArray members = u1["members"].toArray();
    members.removeAt(1);
    u1["members"] = members;
    units[0] = u1;
    slot["units"] = units;
    // Place 0 keeps its 3, so only place 1 changes, from 255 to 5.
    slot["stock"] = QJsonArray{3, 5};
    Write(dir.path("slot.json"), Text(slot));

    const auto before = ReadBytes(dir.save());
    // With no --slot, every change must fall in slot 1, as the offset check below requires.
    const auto run = RunTool(dir.root(), {"import", dir.save(), dir.path("slot.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = ReadBytes(dir.save());
    // Offsets are slot-relative, and slot 1 starts at file offset 0, so they double as file
    // offsets. Funds 5000 was 0x1388; 70000 = 0x011170 is stored low byte first, which changes
    // offsets 2348 to 2350 and leaves 2351 at 0.
    const std::map<int, std::uint8_t> expected = {
        {2348, 0x70}, {2349, 0x11}, {2350, 0x01}, // funds 70000 = 0x011170
        {307, 42},                                // character 1's Lv
        {1932, 255},                              // unit 1, member slot 1
        {2057, 5},                                // stock place 1
        {2729, 0},    {2730, 0},                  // checksum
    };
    for (const std::size_t offset : Differences(before, after))
        EXPECT_TRUE(offset <= At(1, 2730) && expected.contains(static_cast<int>(offset))) << offset;
    for (const auto& [r, value] : expected) {
        // The checksum's new value is not predicted; its two entries only permit those offsets to
        // change.
        if (r < 2729) {
            EXPECT_EQ(after[At(1, r)], value) << r;
        }
    }

    // A document with a single key touches that field alone.
    Write(dir.path("funds.json"), R"({"funds": 7})");
    ASSERT_EQ(RunTool(dir.root(), {"import", dir.save(), dir.path("funds.json")}).status, 0);
    const auto fundsOnly = ReadBytes(dir.save());
    // Funds go from 70000 to 7, so at most the three low funds bytes and the checksum may differ.
    for (const std::size_t offset : Differences(after, fundsOnly))
        EXPECT_TRUE(offset == At(1, 2348) || offset == At(1, 2349) || offset == At(1, 2350) || offset >= At(1, 2729))
            << offset;
    EXPECT_EQ(fundsOnly[At(1, r::kFunds)], 7);
}

TEST(CliJson, BadDocumentsAreRefusedWithStatus2AndNothingWritten)
{
    SaveDir dir;
    const QJsonObject good = Json(Export(dir));
    // Each builder copies the good export and replaces one part, so every case differs from an
    // accepted document in one place only.
    auto with = [&](const char* key, const QJsonValue& v) {
        QJsonObject o = good;
        o[key] = v;
        return Text(o);
    };
    auto withChar0 = [&](const char* key, const QJsonValue& v) {
        QJsonArray chars = good["characters"].toArray();
        QJsonObject c = chars[0].toObject();
        // An undefined value means the key is removed, which produces the "index is missing" case.
        if (v.isUndefined())
            c.remove(key);
        else
            c[key] = v;
        chars[0] = c;
        return with("characters", chars);
    };
    auto withUnit1 = [&](const QJsonValue& members) {
        QJsonArray units = good["units"].toArray();
        QJsonObject u = units[0].toObject();
        u["members"] = members;
        units[0] = u;
        return with("units", units);
    };
    // Exporting with --chara gives a one-character document, which import must refuse as not being
    // a whole slot.
    const auto exported = RunTool(dir.root(), {"export", dir.save(), "--chara", "3"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string character = exported.out;
    QJsonArray twoChars = good["characters"].toArray();
    // Appending character 0's entry a second time gives a roster index that appears twice.
    twoChars.append(twoChars[0]);
    QJsonArray shortItems = good["items"].toArray();
    shortItems.removeLast();
    QJsonObject leader = good["opinion_leader"].toObject();
    // The string has 32 characters, but its last two are not hex digits.
    leader["bytes"] = "B1B2B3000000000000000000000000ZZ";
    // Unit 1 listing slots 0 and 2: slot 1 gets 255, so slot 2 would not show.
    const QJsonArray gap = {QJsonObject{{"slot", 0}, {"position", 0}, {"roster", 0}},
                            QJsonObject{{"slot", 2}, {"position", 3}, {"roster", 3}}};

    // name labels the trace, text is the file's contents, and message is a substring that must
    // appear on standard error.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"not JSON", "{\"funds\": ", "not JSON"},
        // The parser would stop at the NUL and read {"funds": 5} alone.
        {"NUL byte", std::string("{\"funds\": 5}\0{\"funds\": 9", 25), "not JSON: a NUL byte at offset 12"},
        // Too small for a double: no whole number, not 0.
        {"underflow", "{\"funds\": 1e-400}", "funds: expected an integer"},
        {"negative underflow", "{\"days\": -0.0000001e-330}", "days: expected an integer"},
        {"one character", character, "one character, not a whole slot"},
        {"not an object", "[1, 2]", "expected a JSON object"},
        // A newer form may mean something else by the same keys.
        {"newer format", with("format_version", 2),
         "format_version 2, made by a newer program; this one reads format_version 1"},
        {"format as text", with("format_version", "1"), "\"format_version\" must be a whole number"},
        {"format zero", with("format_version", 0), "\"format_version\" must be a whole number"},
        // Which of two values was meant cannot be known: the path names the object.
        {"key twice", "{\"funds\": 1, \"days\": 2, \"funds\": 1}", "(top level): the key \"funds\" is given twice"},
        {"key twice deeper",
         "{\"units\": [{\"unit\": 1, \"members\": [{\"slot\": 0, \"position\": 0, \"roster\": 0},"
         " {\"slot\": 1, \"roster\": 2, \"slot\": 1}]}]}",
         "units[0].members[1]: the key \"slot\" is given twice"},
        {"unknown key", with("gold", 1), "unknown key \"gold\""},
        {"negative", with("funds", -1), "funds: -1 is outside 0..4294967295"},
        {"huge", with("funds", 1e300), "funds: 1e+300 is outside 0..4294967295"},
        {"fraction", with("days", 1.5), "days: expected an integer"},
        {"string", with("chaos_frame", "x"), "chaos_frame: expected an integer"},
        {"byte too large", withChar0("lv", 256), "characters[0].lv: 256 is outside 0..255"},
        {"index missing", withChar0("index", QJsonValue::Undefined), "\"index\" is missing"},
        {"index twice", with("characters", twoChars), "listed twice"},
        {"items short", with("items", shortItems), "items: expected 62 entries"},
        {"tarot short", with("tarot", QJsonArray{1, 2}), "tarot: expected 14 entries"},
        {"name bytes", with("opinion_leader", leader), "opinion_leader.bytes: expected 32 hex digits"},
        {"member gap", withUnit1(gap), "would not show"},
        {"member roster", withUnit1(QJsonArray{QJsonObject{{"slot", 0}, {"position", 0}, {"roster", 100}}}),
         "roster: 100 is outside 0..99"},
        {"stage", with("cleared_stages", QJsonArray{31}), "cleared_stages[0]: 31 is outside 1..30"},
        {"stock entry", with("stock", QJsonArray{100}), "stock[0]: 100 is outside 0..99"},
    };
    const auto before = ReadBytes(dir.save());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir.path("bad.json"), c.text);
        // Every case runs with --backup; the checks after the loop show that refusal comes before
        // any backup or write.
        const auto run = RunTool(dir.root(), {"import", dir.save(), "--backup", dir.path("bad.json")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No case may change the save, and no backup file may exist.
    EXPECT_EQ(ReadBytes(dir.save()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
}

TEST(CliJson, ExportToAFileAndImportFromStandardInput)
{
    SaveDir dir(OddSave());
    const std::string json = Export(dir);
    // With -o the document goes to the file and standard output stays empty.
    const auto out = RunTool(dir.root(), {"export", dir.save(), "-o", dir.path("out.json")});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, "");
    EXPECT_EQ(Slurp(dir.path("out.json")), json);
    // rfind from position 0 serves as a starts-with test, so format_version must be the first key.
    EXPECT_EQ(json.rfind("{\n  \"format_version\": 1,\n", 0), 0u) << "the version comes first";

    SaveDir other;
    // "-" reads the document from standard input, fed here with the odd save's export.
    const auto in = RunTool(other.root(), {"import", other.save(), "-"}, json);
    ASSERT_EQ(in.status, 0) << in.err;
    // The target's export must equal the source's exactly, odd stored values included.
    EXPECT_EQ(Export(other), json);

    // A missing input file gives status 3, apart from the 2 given for a bad document.
    EXPECT_EQ(RunTool(other.root(), {"import", other.save(), other.path("missing.json")}).status, 3);
    // Only a whole slot ("slot_bytes") fills a slot not in use.
    const auto unused = RunTool(other.root(), {"import", other.save(), "--slot", "2", "-"}, "{\"funds\": 5}");
    EXPECT_EQ(unused.status, 2);
    EXPECT_NE(unused.err.find("slot 2 is not in use"), std::string::npos);
}

} // namespace
} // namespace valgard::test
