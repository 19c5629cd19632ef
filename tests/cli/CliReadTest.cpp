// info, dump, check and the command line itself, through the real executable.
#include "CliFixture.h"
#include "ToolRun.h"

#include "vocab/BuiltInData.h"
#include "vocab/CatalogueFile.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>

namespace valgard::test {
namespace {

QJsonObject Json(const std::string& text)
{
    // A parse error is recorded as a test failure, but the object is still returned (empty then),
    // so the caller's checks go on and show what is missing.
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// The report of a run on one file: every --json of info, dump and check is
// {"format_version": 1, "files": [{"file", "report"}...]}, one file or many.
QJsonObject Report(const std::string& text)
{
    // Report checks the shared envelope (format_version 1, a single file) and hands back only that
    // file's report.
    const QJsonObject doc = Json(text);
    EXPECT_EQ(doc["format_version"].toInt(), 1) << text;
    const QJsonArray files = doc["files"].toArray();
    EXPECT_EQ(files.size(), 1) << text;
    return files.first().toObject()["report"].toObject();
}

std::string Str(const QJsonValue& v)
{
    return v.toString().toStdString();
}

// The byte sum of r = 4..2728, computed here apart from the model.
unsigned Sum(const SaveImage& image, int slot)
{
    // The byte sum is kept in an unsigned value and cut to its low 16 bits at the end, which is
    // the form info reports for "computed_checksum".
    unsigned s = 0;
    for (int r = 4; r <= 2728; ++r)
        s += image.u8(At(slot, r));
    return s & 0xFFFF;
}

TEST(CliInfo, ReportsMarkersAndBothChecksumsOfEverySlot)
{
    SaveImage image = BaseSave();
    // Only the data byte changes, not the checksum, so slot 3's stored and computed sums disagree.
    image.setU8(At(3, r::kFunds), 0x99); // slot 3's stored checksum is now wrong
    SaveDir dir(image);

    // A slot in use with a wrong checksum is a finding: status 1.
    const auto json = RunTool(dir.root(), {"info", dir.save(), "--json"});
    ASSERT_EQ(json.status, 1) << json.err;
    const QJsonObject info = Report(json.out);
    // The base save is 8192 bytes.
    EXPECT_EQ(info["size"].toInt(), 8192);
    const QJsonArray slotList = info["slots"].toArray();
    ASSERT_EQ(slotList.size(), 3);
    // In the base save slot 2 is not in use. A slot in use shows marker 2727, and an unused slot
    // shows 0.
    const bool inUse[] = {true, false, true};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const QJsonObject o = slotList[s - 1].toObject();
        EXPECT_EQ(o["slot"].toInt(), s);
        EXPECT_EQ(o["in_use"].toBool(), inUse[s - 1]);
        EXPECT_EQ(o["marker"].toInt(), inUse[s - 1] ? 2727 : 0);
        // The stored checksum is read little-endian from offsets 2729 (low byte) and 2730 (high
        // byte). For example, bytes 0x34 and 0x12 give 0x1234.
        EXPECT_EQ(o["stored_checksum"].toInt(), image.u8(At(s, 2729)) | image.u8(At(s, 2730)) << 8);
        EXPECT_EQ(o["computed_checksum"].toInt(), static_cast<int>(Sum(image, s)));
        // Slot 2's stored sum still matches its data, so only slot 3 is wrong, even though slot 2
        // is unused.
        EXPECT_EQ(o["checksum_ok"].toBool(), s != 3);
    }

    const auto text = RunTool(dir.root(), {"info", dir.save()});
    ASSERT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("slot 1: in use"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("slot 2: not in use"), std::string::npos);
    // find and rfind agree when "WRONG" occurs once. The next check puts that occurrence after
    // slot 3's line.
    const auto wrong = text.out.find("WRONG");
    EXPECT_EQ(wrong, text.out.rfind("WRONG")) << "exactly one slot is wrong";
    EXPECT_LT(text.out.find("slot 3: in use"), wrong);
}

TEST(CliInfo, FilesThatAreNoSaveEndWithStatus3)
{
    SaveDir dir;
    SaveImage none = BaseSave();
    none.setU16(At(1, 2), 0xA70A); // the marker big-endian does not count
    // With slot 3's marker cleared and slot 2 unused, no slot holds a marker the tool accepts.
    none.setU16(At(3, 2), 0);
    WriteSave(dir.path("none.srm"), none);
    // This file is one byte short of the minimum size, and the next one is one byte over 1 MiB.
    WriteSave(dir.path("short.srm"), SaveImage(8191));
    WriteSave(dir.path("long.srm"), SaveImage(1024 * 1024 + 1));
    SaveImage longer = BaseSave();
    // The base save is padded to 9000 bytes: a file longer than 8192 bytes but within 1 MiB is
    // still read, with status 0.
    longer = SaveImage([&] { auto b = longer.bytes(); b.resize(9000, 0x5A); return b; }());
    WriteSave(dir.path("longer.srm"), longer);

    const struct {
        const char* file;
        int status;
        const char* message;
    } cases[] = {
        {"missing.srm", 3, "missing.srm: the file does not exist"},
        {"short.srm", 3, "under 8192 bytes"},
        {"long.srm", 3, "over 1 MiB"},
        {"none.srm", 3, "holds no save data"},
        {"longer.srm", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto run = RunTool(dir.root(), {"info", dir.path(c.file)});
        EXPECT_EQ(run.status, c.status);
        if (c.status != 0) {
            // rfind with a start position of 0 is a starts-with test: every error line begins with
            // the program's name.
            EXPECT_EQ(run.err.rfind("valgard-srm: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
    }
    // A file without save data is still described.
    const auto none_run = RunTool(dir.root(), {"info", dir.path("none.srm")});
    // Even though it ends with status 3, info still prints the slots of a file without save data,
    // including the marker it found.
    EXPECT_NE(none_run.out.find("slot 1: not in use  marker 0xA70A"), std::string::npos) << none_run.out;
    EXPECT_NE(RunTool(dir.root(), {"info", dir.path("longer.srm")}).out.find("9000 bytes"), std::string::npos);
}

TEST(CliDump, JsonHoldsStoredValuesUnclampedWithTheirTexts)
{
    SaveDir dir(OddSave());
    const auto run = RunTool(dir.root(), {"dump", dir.save(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject slot = Report(run.out);
    EXPECT_EQ(slot["slot"].toInt(), 1);

    const QJsonArray chars = slot["characters"].toArray();
    ASSERT_EQ(chars.size(), 100);
    const QJsonObject c0 = chars[0].toObject();
    EXPECT_EQ(c0["exp"].toInt(), 150);
    // Values appear as stored, not clamped: a next value below zero is kept as -50.
    EXPECT_EQ(c0["next"].toInt(), -50);
    EXPECT_EQ(c0["flags"].toInt(), 0x80);
    EXPECT_TRUE(c0["leader"].toBool());
    EXPECT_FALSE(c0["large"].toBool());
    // The expected texts come from the same vocab lookup functions rather than from literals, so
    // the test does not depend on the catalogue's wording.
    EXPECT_EQ(Str(c0["class_text"]), FuncClass(10));
    EXPECT_EQ(c0["name"].toInt(), kMaleName);
    EXPECT_EQ(Str(c0["name_text"]), FuncName(kMaleName));
    EXPECT_EQ(Str(chars[2].toObject()["fixed"]), FuncFixName(104));
    EXPECT_FALSE(chars[50].toObject()["present"].toBool());

    const QJsonArray units = slot["units"].toArray();
    ASSERT_EQ(units.size(), 25);
    // Unit 3: the list ends at the first 255; the raw bytes keep the rest.
    const QJsonObject u3 = units[2].toObject();
    EXPECT_EQ(u3["unit"].toInt(), 3);
    const QJsonArray m3 = u3["members"].toArray();
    ASSERT_EQ(m3.size(), 1);
    EXPECT_EQ(m3[0].toObject()["roster"].toInt(), 7);
    EXPECT_EQ(m3[0].toObject()["cell"].toInt(), 3);
    EXPECT_EQ(m3[0].toObject()["position"].toInt(), 0x13);
    EXPECT_EQ(u3["member_bytes"].toArray()[3].toInt(), 120);
    EXPECT_EQ(u3["position_bytes"].toArray()[4].toInt(), 0xAB);
    // Unit 4: member 120 is passed over; a position nibble of 12 names no cell.
    const QJsonArray m4 = units[3].toObject()["members"].toArray();
    ASSERT_EQ(m4.size(), 1);
    EXPECT_EQ(m4[0].toObject()["slot"].toInt(), 1);
    EXPECT_EQ(m4[0].toObject()["roster"].toInt(), 5);
    EXPECT_TRUE(m4[0].toObject()["cell"].isNull());

    // "stock" lists the stock as decoded, while "stock_bytes" keeps the raw bytes, which can hold
    // more than the list.
    EXPECT_EQ(slot["stock"].toArray(), (QJsonArray{3, 2}));
    EXPECT_EQ(slot["stock_bytes"].toArray()[1].toInt(), 150);
    EXPECT_EQ(slot["tarot"].toArray()[2].toInt(), 30);
    EXPECT_EQ(Str(slot["tarot_text"].toArray()[0]), FuncTalot(3));
    const QJsonObject item0 = slot["items"].toArray()[0].toObject();
    EXPECT_EQ(item0["id"].toInt(), 5);
    EXPECT_EQ(item0["count"].toInt(), 2);
    EXPECT_EQ(Str(item0["text"]), FuncItem(5));
    const QJsonObject leader = slot["opinion_leader"].toObject();
    EXPECT_EQ(Str(leader["name"]), "アイウ");
    EXPECT_EQ(Str(leader["bytes"]), "B1B2B300000000000000000000000000");
    EXPECT_EQ(leader["sex"].toInt(), 2);
    // Funds of 4294967295 do not fit an int, so toInteger is needed; toInt would give 0.
    EXPECT_EQ(slot["funds"].toInteger(), 4294967295LL);
    EXPECT_EQ(slot["chaos_frame"].toInt(), 40);
    EXPECT_EQ(slot["days"].toInt(), 120);
    EXPECT_EQ(slot["cleared_stages"].toArray(), (QJsonArray{1, 2, 30}));
}

TEST(CliDump, SlotOptionChoosesOnlySlotsInUse)
{
    SaveDir dir;
    // The base save's slot 3 holds funds of 7000. Without --slot, dump reports slot 1 with 5000.
    const auto third = RunTool(dir.root(), {"dump", dir.save(), "--slot", "3", "--json"});
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(Report(third.out)["funds"].toInt(), 7000);
    EXPECT_EQ(Report(RunTool(dir.root(), {"dump", dir.save(), "--json"}).out)["funds"].toInt(), 5000);

    // The --slot=N form is accepted as well. Asking for an unused slot is a usage error, with
    // nothing on standard output.
    const auto unused = RunTool(dir.root(), {"dump", dir.save(), "--slot=2"});
    EXPECT_EQ(unused.status, 2);
    EXPECT_NE(unused.err.find("slot 2 is not in use"), std::string::npos) << unused.err;
    EXPECT_TRUE(unused.out.empty());

    const auto text = RunTool(dir.root(), {"dump", dir.save()});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("funds 5000"), std::string::npos);
    EXPECT_NE(text.out.find(std::string(FuncName(kFemaleName))), std::string::npos);
}

TEST(CliInfo, WrongChecksumOfASlotInUseEndsWith1UntilFixed)
{
    SaveImage image = BaseSave();
    image.setU8(At(2, r::kFunds), 0x99); // slot 2 is not in use: its sum does not count
    SaveDir dir(image);
    EXPECT_EQ(RunTool(dir.root(), {"info", dir.save()}).status, 0);

    // Slot 1 is in use, so changing its level without fixing the checksum turns info's status to
    // 1.
    image.setU8(At(1, r::kLv), 77);
    WriteSave(dir.save(), image);
    EXPECT_EQ(RunTool(dir.root(), {"info", dir.save()}).status, 1);
    const auto check = RunTool(dir.root(), {"check", dir.save()});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "slot 1: the stored checksum does not match the data\n");
    // Limited to slot 3, which is consistent, check finds nothing despite slot 1.
    EXPECT_EQ(RunTool(dir.root(), {"check", dir.save(), "--slot", "3"}).status, 0) << "slot 3 is right";

    // After fix-checksums rewrites the sums, info and check both return to status 0.
    ASSERT_EQ(RunTool(dir.root(), {"fix-checksums", dir.save()}).status, 0);
    EXPECT_EQ(RunTool(dir.root(), {"info", dir.save()}).status, 0);
    EXPECT_EQ(RunTool(dir.root(), {"check", dir.save()}).status, 0);
}

TEST(CliCheck, CleanSlotReportsNothing)
{
    SaveDir dir;
    const auto run = RunTool(dir.root(), {"check", dir.save()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(CliCheck, PrintsLeaderReportThenRegistrationReportAndExits1)
{
    SaveImage image = BaseSave();
    image.setU8(At(3, r::kFlags + 1), 0xC0);          // slot 3: unit 1 gets a second leader
    image.setU8(At(3, r::kStock + 1), 3);             // character 3 twice in the stock
    image.setU16(At(3, r::kName + 2 * 4), kFixedName); // absent, but named: the check counts it
    UpdateSlotChecksums(image);
    SaveDir dir(image);

    const auto run = RunTool(dir.root(), {"check", dir.save(), "--slot", "3"});
    EXPECT_EQ(run.status, 1) << run.err;
    // The lines come in a fixed order: leader findings, then stock findings, then registration
    // findings.
    EXPECT_EQ(run.out, "unit 1 has 2 leaders\n" + std::string(FuncName(kFixedName1))
                           + " is in the stock 2 times\n" + std::string(FuncName(kFixedName))
                           + " is in no unit and not in the stock\n");
    // Without --slot, check looks at slot 1, which none of these changes touched.
    EXPECT_EQ(RunTool(dir.root(), {"check", dir.save()}).status, 0) << "slot 1 is clean";

    // The same findings for scripts: a kind to test, the facts, the line.
    const auto json = RunTool(dir.root(), {"check", dir.save(), "--slot", "3", "--json"});
    EXPECT_EQ(json.status, 1) << json.err;
    const QJsonObject report = Report(json.out);
    EXPECT_EQ(report["slot"].toInt(), 3);
    EXPECT_FALSE(report["ok"].toBool());
    EXPECT_TRUE(report["checksum_ok"].toBool());
    const QJsonArray problems = report["problems"].toArray();
    ASSERT_EQ(problems.size(), 3) << json.out;
    EXPECT_EQ(Str(problems[0].toObject()["kind"]), "several_leaders");
    EXPECT_EQ(problems[0].toObject()["unit"].toInt(), 1);
    EXPECT_EQ(problems[0].toObject()["count"].toInt(), 2);
    EXPECT_EQ(Str(problems[0].toObject()["text"]), "unit 1 has 2 leaders");
    EXPECT_EQ(Str(problems[1].toObject()["kind"]), "several_in_stock");
    EXPECT_EQ(Str(problems[1].toObject()["name"]), FuncName(kFixedName1));
    EXPECT_EQ(Str(problems[2].toObject()["kind"]), "unregistered");

    // A wrong checksum alone is a finding too, with an empty list.
    image.setU8(At(1, r::kFunds), 0x42);
    WriteSave(dir.save(), image);
    const QJsonObject wrong = Report(RunTool(dir.root(), {"check", dir.save(), "--json"}).out);
    EXPECT_FALSE(wrong["ok"].toBool());
    EXPECT_FALSE(wrong["checksum_ok"].toBool());
    EXPECT_TRUE(wrong["problems"].toArray().isEmpty());
}

// A script written against one file handles many: the --json of every
// command that takes several files has one shape, and is valid UTF-8 even
// for a file name that is not (the bad bytes read U+FFFD; "file_bytes"
// gives the name's bytes so the file can still be found).
TEST(CliSeveralFiles, JsonHasOneShapeForOneFileOrManyAndIsAlwaysUtf8)
{
    SaveDir dir;
    // \xE9 alone is not valid UTF-8, so this name cannot be carried as-is in a JSON string.
    const std::string odd = dir.root() + "/caf\xE9.srm"; // Latin-1, not UTF-8
    WriteSave(odd, BaseSave());
    // Each command runs once with one file and once with two, and both runs must give the same
    // shape.
    for (const char* command : {"info", "dump", "check"}) {
        SCOPED_TRACE(command);
        for (const std::vector<std::string>& files :
             {std::vector<std::string>{dir.save()}, std::vector<std::string>{dir.save(), odd}}) {
            std::vector<std::string> args = {command};
            args.insert(args.end(), files.begin(), files.end());
            args.push_back("--json");
            const auto run = RunTool(dir.root(), args);
            EXPECT_EQ(run.status, 0) << run.err;
            QJsonParseError error;
            const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
            ASSERT_TRUE(doc.isObject());
            EXPECT_EQ(doc.object()["format_version"].toInt(), 1);
            const QJsonArray list = doc.object()["files"].toArray();
            ASSERT_EQ(list.size(), static_cast<qsizetype>(files.size()));
            EXPECT_EQ(Str(list[0].toObject()["file"]), dir.save());
            // file_bytes appears only for names that are not valid UTF-8, so the plain save's
            // entry has none.
            EXPECT_FALSE(list[0].toObject().contains("file_bytes"));
            EXPECT_TRUE(list[0].toObject()["report"].isObject());
            if (files.size() == 2) {
                // A strict decoder (QJsonDocument keeps going on bad bytes) would refuse it.
                EXPECT_TRUE(QString::fromUtf8(run.out).toUtf8() == QByteArray::fromStdString(run.out));
                const QJsonObject second = list[1].toObject();
                // The byte 0xE9 reads as U+FFFD, which is EF BF BD in UTF-8.
                EXPECT_EQ(second["file"].toString(), QString::fromStdString(dir.root() + "/caf\xEF\xBF\xBD.srm"));
                // file_bytes is the hex of the raw name; decoded, it gives back the path as
                // written to disk.
                const QByteArray name = QByteArray::fromHex(second["file_bytes"].toString().toLatin1());
                EXPECT_EQ(name.toStdString(), odd);
                // Both files hold the base save, so their reports must be equal.
                EXPECT_EQ(second["report"].toObject(), list[0].toObject()["report"].toObject());
            }
        }
    }
}

// info, dump and check over several files: each file's report is the one a
// run on that file alone gives, in the order given, headed by the file's
// name; a file that fails is named on standard error and does not stop the
// others; the status is the highest of them.
TEST(CliSeveralFiles, OneReportAFileInOrderAndTheHighestStatus)
{
    SaveImage twoLeaders = BaseSave();
    twoLeaders.setU8(At(1, r::kFlags + 1), 0xC0); // unit 1 gets a second leader
    UpdateSlotChecksums(twoLeaders);
    SaveDir dir;
    // The three files are a consistent save, one whose check finds a second leader, and one too
    // short to be read.
    const std::string clean = dir.save(), faulty = dir.path("faulty.srm"), cut = dir.path("short.srm");
    WriteSave(faulty, twoLeaders);
    WriteSave(cut, SaveImage(8191));
    // alone runs a single-file command and keeps only its standard output, which is the part each
    // combined report must repeat.
    const auto alone = [&](std::vector<std::string> args) { return RunTool(dir.root(), args).out; };

    const auto check = RunTool(dir.root(), {"check", clean, faulty});
    EXPECT_EQ(check.status, 1);
    // A clean file adds neither a heading nor a line in check, so only the faulty file's heading
    // appears.
    EXPECT_EQ(check.out, "==> " + faulty + " <==\n" + alone({"check", faulty})) << "a clean file says nothing";
    const auto checkAll = RunTool(dir.root(), {"check", cut, clean, faulty});
    EXPECT_EQ(checkAll.status, 3);
    // The short file fails on standard error and is passed over. Its status 3 is the highest, so
    // it is the run's status.
    EXPECT_EQ(checkAll.out, check.out) << "the file that fails stops nothing";
    EXPECT_NE(checkAll.err.find(cut + ": "), std::string::npos) << checkAll.err;
    EXPECT_NE(checkAll.err.find("under 8192 bytes"), std::string::npos) << checkAll.err;

    const auto dump = RunTool(dir.root(), {"dump", faulty, clean});
    EXPECT_EQ(dump.status, 0) << dump.err;
    // dump heads every file's report and separates the reports with a blank line.
    EXPECT_EQ(dump.out, "==> " + faulty + " <==\n" + alone({"dump", faulty}) + "\n==> " + clean + " <==\n"
                            + alone({"dump", clean}));

    const auto info = RunTool(dir.root(), {"info", clean, faulty});
    EXPECT_EQ(info.status, 0) << info.err;
    // info adds no heading, because each report already opens with its file's name; a blank line
    // separates them. Status 0: info looks only at checksums, and the faulty save's are right.
    EXPECT_EQ(info.out, alone({"info", clean}) + "\n" + alone({"info", faulty})) << "info's first line names its file";

    for (const char* command : {"info", "dump", "check"}) {
        SCOPED_TRACE(command);
        // In JSON the file that fails keeps its place in the list but carries "error" instead of
        // "report".
        const auto json = RunTool(dir.root(), {command, clean, cut, faulty, "--json"});
        EXPECT_EQ(json.status, 3);
        const QJsonArray reports = Json(json.out)["files"].toArray();
        ASSERT_EQ(reports.size(), 3);
        const std::string files[] = {clean, cut, faulty};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Str(reports[i].toObject()["file"]), files[i]);
        EXPECT_EQ(reports[0].toObject()["report"].toObject(), Report(alone({command, clean, "--json"})));
        EXPECT_EQ(reports[2].toObject()["report"].toObject(), Report(alone({command, faulty, "--json"})));
        EXPECT_FALSE(reports[1].toObject().contains("report"));
        EXPECT_NE(Str(reports[1].toObject()["error"]).find("under 8192 bytes"), std::string::npos);
    }
}

TEST(CliCommandLine, MistakesAreUsageErrorsWithStatus2)
{
    SaveDir dir;
    const std::string f = dir.save();
    // Each case is a usage error: a missing or unknown command, a missing file or value, --slot
    // where it does not apply or out of range, conflicting diff options, a catalogue folder that
    // does not exist, and export onto the save itself.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", f},
        {"info"},
        {"info", f, "--bogus"},
        {"info", f, "--slot", "1"},
        {"dump", f, "--slot", "4"},
        {"dump", f, "--slot"},
        {"edit", f},
        {"edit", f, "funds"},
        {"import", f},
        {"export", f, "-o", f},
        {"diff", f},
        {"diff", f, f, "--slot", "1", "--all"},
        {"diff", f, f, "--backup"},
        {"--catalogue", dir.path("no-such-pack"), "info", f},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const auto run = RunTool(dir.root(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("valgard-srm: ", 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The export case names the save as its output, so the save's bytes must be unchanged
    // afterwards.
    EXPECT_EQ(ReadBytes(f), BaseSave().bytes()) << "export -o onto the save itself must not replace it";
}

TEST(CliCommandLine, VersionAndHelp)
{
    SaveDir dir;
    const auto version = RunTool(dir.root(), {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with a start position of 0 is a starts-with test on the version line.
    EXPECT_EQ(version.out.rfind("valgard-srm ", 0), 0u);
    // -v as the editor and most tools take it.
    const auto shortVersion = RunTool(dir.root(), {"-v"});
    EXPECT_EQ(shortVersion.status, 0);
    EXPECT_EQ(shortVersion.out, version.out);
    const auto help = RunTool(dir.root(), {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"info", "dump", "check", "edit", "fix-checksums", "export", "import", "diff"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    const auto edit = RunTool(dir.root(), {"edit", "--help"});
    EXPECT_EQ(edit.status, 0);
    // The edit help must spell out the operation syntax, not just list the command.
    EXPECT_NE(edit.out.find("unit.U.place=CELL:I"), std::string::npos) << edit.out;
}

TEST(CliCommandLine, CataloguePackReplacesTheTexts)
{
    SaveDir dir;
    const std::filesystem::path pack = dir.path("pack");
    std::filesystem::create_directory(pack);
    // Every built-in catalogue file is copied into the pack, and only the class text of class 10
    // is changed.
    for (const auto& file : CatalogueFiles) {
        std::string text(BuiltInDataFile(file.name));
        // The loop walks lines from the start. When line is 9 (the tenth line), the text from pos
        // to the next newline is replaced. The loop stops right after that, so the length change
        // does not matter.
        if (file.name == "classes.txt") // class 10 is line 10
            for (int line = 0, pos = 0; line < 10; ++line) {
                const auto end = text.find('\n', pos);
                if (line == 9)
                    text.replace(pos, end - pos, "テスト騎士");
                pos = static_cast<int>(end) + 1;
            }
        std::ofstream(pack / file.name, std::ios::binary) << text;
    }
    // --catalogue is accepted after the command's arguments as well as before the command.
    const auto run = RunTool(dir.root(), {"dump", dir.save(), "--json", "--catalogue", pack.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Str(Report(run.out)["characters"].toArray()[0].toObject()["class_text"]), "テスト騎士");

    // A pack in catalogue/ beside the program is used as the editor uses it.
    const std::filesystem::path bin = dir.path("bin");
    std::filesystem::create_directory(bin);
    // The binary is copied next to a catalogue folder holding the pack. The fifth argument of
    // ToolProcess runs that copy instead.
    std::filesystem::copy_file(VALGARD_SRM, bin / "valgard-srm");
    std::filesystem::copy(pack, bin / "catalogue");
    const auto beside =
        ToolProcess(dir.root(), {"dump", dir.save(), "--json"}, {}, {}, (bin / "valgard-srm").string()).wait();
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(Str(Report(beside.out)["characters"].toArray()[0].toObject()["class_text"]), "テスト騎士");

    // A broken pack named on the command line is a usage error; beside the
    // program it is reported and the built-in texts serve.
    std::ofstream(pack / "classes.txt", std::ios::app) << "余分な行\n";
    std::ofstream(bin / "catalogue" / "classes.txt", std::ios::app) << "余分な行\n";
    // Here the pack is named before the command, and the refusal names the file at fault.
    const auto bad = RunTool(dir.root(), {"--catalogue", pack.string(), "dump", dir.save()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("classes.txt"), std::string::npos) << bad.err;
    const auto badBeside =
        ToolProcess(dir.root(), {"dump", dir.save(), "--json"}, {}, {}, (bin / "valgard-srm").string()).wait();
    EXPECT_EQ(badBeside.status, 0) << badBeside.err;
    EXPECT_NE(badBeside.err.find("the built-in texts are used"), std::string::npos) << badBeside.err;
    // The beside-the-program pack was refused, so the class text is the built-in one, not the
    // test's.
    EXPECT_NE(Str(Report(badBeside.out)["characters"].toArray()[0].toObject()["class_text"]), "テスト騎士");
}

} // namespace
} // namespace valgard::test
