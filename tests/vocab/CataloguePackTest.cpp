/*
 * Tests for catalogue packs, which are folders of replacement text files standing in for the
 * built-in name pool, class, item, tarot and stage tables. They check that the compiled tables
 * equal what the run-time validator derives from the same files. They check that both the
 * build-time compiler and the loader refuse a broken file with its file, line and rule named. They
 * check that a good pack takes effect until UseBuiltInCatalogues brings back the built-in texts.
 * Each pack comes from PackFolder as the built-in files, which a test then edits line by line. The
 * fixture restores the built-in catalogues after every test, so a loaded pack never carries into
 * the next test.
 */
#include "vocab/CataloguePack.h"

#include "PackFolder.h"
#include "vocab/ActiveCatalogues.h"
#include "vocab/BuiltInCatalogues.h"
#include "vocab/BuiltInData.h"
#include "vocab/CatalogueValidator.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace valgard {
namespace {

class CataloguePack : public ::testing::Test {
protected:
    // TearDown also runs after a failed expectation or an ASSERT that leaves the test early.
    void TearDown() override { UseBuiltInCatalogues(); }
};

// A text that cannot be encoded counts as length 0, so in length comparisons it matches only empty
// or other unencodable texts.
std::size_t GameTextLength(const std::string& text)
{
    const auto bytes = EncodeGameText(text);
    return bytes ? bytes->size() : 0;
}

// The build derives the built-in tables once; they must be exactly what the
// run-time check derives from the same files, texts and codes alike.
TEST_F(CataloguePack, CompiledTablesAreWhatTheCheckDerivesFromTheFiles)
{
    // Each source is the embedded built-in file's text, labelled with its file name for messages.
    CatalogueSources sources;
    for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
        sources.text[f] = BuiltInDataFile(CatalogueFiles[f].name);
        sources.label[f] = std::string(CatalogueFiles[f].name);
    }
    CatalogueData data;
    // An empty string from the validator means every rule held.
    ASSERT_EQ(ValidateCatalogues(sources, data), "");
    const CatalogueTables checked = data.tables();
    const CatalogueTables& compiled = BuiltInCatalogueTables;
    // Compares element by element and also requires equal lengths.
    const auto same = [](auto a, auto b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); };
    // The first four catalogue files are the name pools, each with one text table and one code
    // table.
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(CatalogueFiles[p].name);
        EXPECT_TRUE(same(compiled.poolTexts[p], checked.poolTexts[p]));
        EXPECT_TRUE(same(compiled.poolCodes[p], checked.poolCodes[p]));
    }
    // Name entries are compared on code and text only.
    EXPECT_TRUE(std::equal(compiled.byCode.begin(), compiled.byCode.end(), checked.byCode.begin(), checked.byCode.end(),
                           [](const NameEntry& a, const NameEntry& b) { return a.code == b.code && a.text == b.text; }));
    EXPECT_TRUE(same(compiled.classes, checked.classes));
    EXPECT_TRUE(same(compiled.items, checked.items));
    EXPECT_TRUE(same(compiled.tarot, checked.tarot));
    EXPECT_TRUE(same(compiled.stages, checked.stages));
    // With no pack loaded, the active tables are the compiled object itself, compared by address.
    EXPECT_EQ(&ActiveCatalogues(), &compiled);
    EXPECT_FALSE(CataloguePackActive());
}

// The build step refuses catalogue files that break a rule, naming the
// file, line and rule, and leaves no table behind; good files give a table.
TEST_F(CataloguePack, TheBuildStepStopsAtABrokenFile)
{
    PackFolder pack;
    const std::filesystem::path output = pack.path("tables.cpp");
    const std::filesystem::path log = pack.path("log.txt");
    // Runs the catalogue compiler, whose path the build supplies, on the pack folder and writes
    // its stderr to the log. Every path is single-quoted for the shell, so none may contain a
    // quote. A non-zero result means the compiler refused.
    const auto compile = [&] {
        const std::string command = std::string("'") + VALGARD_COMPILE_CATALOGUES + "' '" + pack.dir().string() + "' '"
                                  + output.string() + "' 2>'" + log.string() + "'";
        return std::system(command.c_str());
    };

    ASSERT_EQ(compile(), 0) << pack.read("log.txt");
    const std::string tables = pack.read("tables.cpp");
    // The generated source holds entries as {code, "text"} pairs. This looks for code 36156 with
    // its built-in text.
    EXPECT_NE(tables.find("{36156, \"" + std::string(FuncName(36156)) + "\"}"), std::string::npos);
    // Removed so that the later check proves the failing run wrote no output of its own.
    std::filesystem::remove(output);

    pack.edit("names_male.txt", [](auto& l) { l[9] += "ン"; });
    EXPECT_NE(compile(), 0);
    const std::string message = pack.read("log.txt");
    for (const std::string& part : {pack.path("names_male.txt").string() + " line 550", std::string("1 byte too long"),
                                   std::string("previous name's code plus")})
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
    // A refused build leaves no tables file at all.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(CataloguePack, AGoodPackReplacesTheTextsUntilTheBuiltInOnesComeBack)
{
    PackFolder pack;
    const std::string builtInFirst(FuncName(36156));
    // As many one-byte characters as the name has bytes, so every code stays.
    std::string renamed;
    for (std::size_t i = 0; i < GameTextLength(builtInFirst); ++i)
        renamed += "ヌ";
    pack.edit("names_male.txt", [&](auto& l) { l[0] = renamed; });
    pack.edit("items.txt", [](auto& l) { l[199] = "試しの品"; });

    const PackResult result = LoadCataloguePack(pack.dir());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(CataloguePackActive());
    const std::string_view fromPack = FuncName(36156);
    EXPECT_EQ(fromPack, renamed);
    EXPECT_EQ(PoolText(NamePool::Male, 0), renamed);
    EXPECT_EQ(FuncItem(200), "試しの品");
    EXPECT_EQ(FuncValue1(549), 39465);

    UseBuiltInCatalogues();
    EXPECT_FALSE(CataloguePackActive());
    EXPECT_EQ(FuncName(36156), builtInFirst);
    // fromPack was taken while the pack was active. It must still read the pack's text after the
    // switch back, so the pack's storage outlives UseBuiltInCatalogues.
    EXPECT_EQ(fromPack, renamed) << "texts handed out earlier stay readable";
}

TEST_F(CataloguePack, WindowsLineEndsAndAByteOrderMarkAreAccepted)
{
    PackFolder pack;
    // Every file is rewritten with CRLF line ends behind a UTF-8 byte order mark.
    for (const CatalogueFileInfo& file : CatalogueFiles) {
        std::string crlf;
        for (const std::string& line : pack.lines(file.name))
            crlf += line + "\r\n";
        pack.write(file.name, "\xEF\xBB\xBF" + crlf);
    }
    const PackResult result = CheckCataloguePack(pack.dir());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(CataloguePackActive()) << "a check does not load";
}

// Each case breaks one rule of a pack that is otherwise the built-in data;
// the pack must be refused with the file, the line and the rule named, and
// the texts in use must stay.
TEST_F(CataloguePack, BrokenPacksAreRefusedWithFileLineAndRule)
{
    // Each case has a label for the trace, an edit made on a fresh pack, and message fragments
    // that must all appear in the error.
    struct Case {
        const char* name;
        std::function<void(const PackFolder&)> breakIt;
        std::vector<std::string> message;
    };
    const std::vector<Case> cases = {
        {"a name one byte too long",
         [](const PackFolder& p) { p.edit("names_male.txt", [](auto& l) { l[9] += "ン"; }); },
         {"names_male.txt line 550", "39466", "39465", "1 byte too long", "previous name's code plus"}},
        {"a fixed name one byte too long",
         [](const PackFolder& p) { p.edit("names_fixed.txt", [](auto& l) { l[5] += "ン"; }); },
         {"names_fixed.txt line 6", "is 6 game-text bytes, it must be 5", "45924", "previous name's code plus"}},
        {"the last name of a pool one byte short",
         [](const PackFolder& p) { p.edit("names_female.txt", [](auto& l) { l[549].pop_back(), l[549].pop_back(), l[549].pop_back(); }); },
         {"names_female.txt line 550", "it must be 6", "42393"}},
        {"a missing entry",
         [](const PackFolder& p) { p.edit("items.txt", [](auto& l) { l.erase(l.begin() + 99); }); },
         {"items.txt line 200", "missing entry", "199 of 200", "exactly 200 entries"}},
        {"one entry too many",
         [](const PackFolder& p) { p.edit("tarot.txt", [](auto& l) { l.push_back("道化"); }); },
         {"tarot.txt line 23", "one entry too many", "exactly 22 entries"}},
        {"an empty line",
         [](const PackFolder& p) { p.edit("classes.txt", [](auto& l) { l[4].clear(); }); },
         {"classes.txt line 5", "empty entry"}},
        {"a character without a game-text code",
         [](const PackFolder& p) { p.edit("names_monster.txt", [](auto& l) { l[2] = "ガQム"; }); },
         {"names_monster.txt line 3", "\"ガQム\" cannot be written in game text", "\"Q\"",
          "written in game text"}},
        {"a halfwidth letter in a name",
         [](const PackFolder& p) { p.edit("names_fixed.txt", [](auto& l) { l[30] = "Abcd"; }); },
         {"names_fixed.txt line 31", "\"A\""}},
        {"the kanji word made writable",
         [](const PackFolder& p) { p.edit("names_fixed.txt", [](auto& l) { l[0] = "アイ"; }); },
         {"names_fixed.txt line 1", "can be written in game text", "1956"}},
        {"a fixed-pool group split",
         [](const PackFolder& p) { p.edit("names_fixed.txt", [](auto& l) { l[3] = "ヌヌヌヌヌヌヌ"; }); },
         {"names_fixed.txt line 4", "differs from line 3"}},
        {"a class group split",
         [](const PackFolder& p) { p.edit("classes.txt", [](auto& l) { l[83] = "試しの職"; }); },
         {"classes.txt line 84", "differs from line 83", "83-85"}},
        {"a repeated class",
         [](const PackFolder& p) { p.edit("classes.txt", [](auto& l) { l[1] = l[0]; }); },
         {"classes.txt line 2", "repeats line 1"}},
        {"a repeated item",
         [](const PackFolder& p) { p.edit("items.txt", [](auto& l) { l[150] = l[10]; }); },
         {"items.txt line 151", "repeats line 11", "all differ"}},
        {"a name repeated inside its pool",
         [](const PackFolder& p) {
             p.edit("names_male.txt", [](auto& l) {
                 for (std::size_t i = 1; i < 549; ++i)
                     if (GameTextLength(l[i]) == GameTextLength(l[0])) {
                         l[i] = l[0];
                         return;
                     }
             });
         },
         {"names_male.txt line", "repeats line 1"}},
        {"a seventh name shared by the male and female pools",
         [](const PackFolder& p) {
             // Finds the first female name that is not already male and replaces it with a male
             // name of equal length that is not yet female. This adds exactly one shared text,
             // making 7 where the message says exactly 6 are allowed. femaleSet is taken before
             // any change.
             const auto male = p.lines("names_male.txt");
             const std::set<std::string> maleSet(male.begin(), male.end());
             p.edit("names_female.txt", [&](auto& l) {
                 const std::set<std::string> femaleSet(l.begin(), l.end());
                 for (std::size_t i = 0; i < 549; ++i) {
                     if (maleSet.count(l[i]))
                         continue;
                     for (const std::string& m : male)
                         if (!femaleSet.count(m) && GameTextLength(m) == GameTextLength(l[i])) {
                             l[i] = m;
                             return;
                         }
                 }
             });
         },
         {"names_female.txt: 7 texts also appear in names_male.txt", "shares exactly 6"}},
        {"another first stage",
         [](const PackFolder& p) { p.edit("stages.txt", [](auto& l) { l[0] = "別の城"; }); },
         {"stages.txt line 1", "ラドミルの城"}},
        {"text that is not UTF-8",
         [](const PackFolder& p) { p.edit("items.txt", [](auto& l) { l[4] = "\xFF\xFE"; }); },
         {"items.txt line 5", "not valid UTF-8"}},
        {"a tab inside a line",
         [](const PackFolder& p) { p.edit("stages.txt", [](auto& l) { l[6] += "\t7"; }); },
         {"stages.txt line 7", "control character"}},
        {"a trailing blank",
         [](const PackFolder& p) { p.edit("tarot.txt", [](auto& l) { l[3] += " "; }); },
         {"tarot.txt line 4", "blank"}},
        {"a missing file",
         [](const PackFolder& p) { std::filesystem::remove(p.path("stages.txt")); },
         {"stages.txt: missing", "all 8 catalogue files"}},
        {"a named pipe in place of a file",
         [](const PackFolder& p) {
             // A loader that opened this pipe for reading would block, because no writer ever
             // opens it.
             std::filesystem::remove(p.path("tarot.txt"));
             ::mkfifo(p.path("tarot.txt").c_str(), 0600);
         },
         {"tarot.txt: not a plain file"}},
    };
    // The built-in text of code 36156 is kept so each case can show that a refused pack left the
    // texts in use unchanged.
    const std::string builtInFirst(FuncName(36156));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pack for every case, so edits never add up across cases.
        PackFolder pack;
        c.breakIt(pack);
        const PackResult result = LoadCataloguePack(pack.dir());
        EXPECT_FALSE(result.ok);
        for (const std::string& part : c.message)
            EXPECT_NE(result.error.find(part), std::string::npos) << "missing \"" << part << "\" in: " << result.error;
        EXPECT_FALSE(CataloguePackActive());
        EXPECT_EQ(FuncName(36156), builtInFirst);
    }
}

TEST_F(CataloguePack, AFolderThatIsNotThereIsRefused)
{
    const PackResult result = LoadCataloguePack("/nonexistent/valgard-pack");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not a folder"), std::string::npos) << result.error;
}

TEST_F(CataloguePack, AFileFarTooLargeIsRefusedUnread)
{
    PackFolder pack;
    // (1 << 20) + 1 is 1048577 bytes, one byte over the 1 MiB limit that the message names.
    pack.write("items.txt", std::string((1 << 20) + 1, 'x'));
    const PackResult result = CheckCataloguePack(pack.dir());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("items.txt: larger than 1 MiB"), std::string::npos) << result.error;
}

TEST_F(CataloguePack, PackBesideTheProgramLoadsOnlyWhenPresent)
{
    PackFolder programDir;
    // With no catalogue folder present the result is an empty optional, meaning nothing was tried,
    // which is distinct from a load that failed.
    EXPECT_FALSE(LoadCataloguePackBeside(programDir.dir()).has_value());

    PackFolder pack;
    pack.edit("stages.txt", [](auto& l) { l[29] = "試しの地"; });
    // The pack becomes the folder named "catalogue" inside the program folder.
    std::filesystem::rename(pack.dir(), programDir.dir() / "catalogue");
    const auto result = LoadCataloguePackBeside(programDir.dir());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(StageName(30), "試しの地");
}

} // namespace
} // namespace valgard
