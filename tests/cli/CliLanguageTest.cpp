// The tool's language follows the locale as the editor's does: Japanese
// under a Japanese one, English under any other; JSON keys stay the same.
#include "CliFixture.h"
#include "ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace valgard::test {
namespace {

const Environment kJapanese = {{"LANG", "ja_JP.UTF-8"}};
const Environment kC = {{"LANG", "C"}};

// The environment is held by a scoped object that is still alive while RunTool runs, so that run
// sees it; each call brings its own, which lets one SaveDir be run under Japanese and then under
// C.
ToolResult RunIn(const Environment& environment, const SaveDir& dir, const std::vector<std::string>& args)
{
    ScopedToolEnvironment scoped(environment);
    return RunTool(dir.root(), args);
}

// This is a plain substring test, so an empty part would match any text.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CliLanguage, JapaneseUnderAJapaneseLocaleEnglishUnderC)
{
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kFlags + 1), 0xC0); // unit 1 gets a second leader
    // The checksums are recomputed after the flag change so that the save reads as valid and check
    // finds only the second leader, not a wrong checksum as well.
    UpdateSlotChecksums(image);
    SaveDir dir(image);
    // This name inside the save's folder is never written, so info on it gives the status-3
    // message.
    const std::string missing = dir.path("missing.srm");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* japanese; // on standard output, or on standard error when status is 2 or 3
        const char* english;
    } cases[] = {
        {"help", {"--help"}, 0, "使い方: valgard-srm コマンド", "usage: valgard-srm COMMAND"},
        {"command help", {"edit", "--help"}, 0, "操作を順にスロットに適用し", "Applies the operations in order"},
        {"unknown command", {"bogus"}, 2, "不明なコマンド \"bogus\"", "unknown command \"bogus\""},
        {"bad option value", {"dump", dir.save(), "--slot", "9"}, 2, "はスロット番号（1、2、3）ではありません",
         "is not a slot (1, 2 or 3)"},
        {"missing file", {"info", missing}, 3, "ファイルが存在しません", "the file does not exist"},
        {"info", {"info", dir.save()}, 0, "スロット2: 未使用", "slot 2: not in use"},
        {"check", {"check", dir.save()}, 1, "ユニット番号1にはリーダーが2人います", "unit 1 has 2 leaders"},
        {"dump", {"dump", dir.save()}, 0, "\n総資産 5000\n", "\nfunds 5000\n"},
        {"bad value", {"edit", dir.save(), "chara.0.lv=300"}, 2, "は範囲 0..255 の外です", "is outside 0..255"},
        {"dry run", {"edit", dir.save(), "--dry-run", "funds=1"}, 0, "バイト  スロット1 r 2348", "bytes  slot 1 r 2348"},
    };
    // Every case runs twice against the same save, first in Japanese and then in C. None of these
    // commands writes the file (help, usage errors, reads, a refused value, a dry run), so the
    // order of the cases does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool japanese : {true, false}) {
            const auto run = RunIn(japanese ? kJapanese : kC, dir, c.args);
            EXPECT_EQ(run.status, c.status) << run.err;
            // Statuses 2 and 3 put their message on standard error, and 0 and 1 on standard
            // output. For example, check ends with 1 and its finding is read from standard output.
            const std::string& text = c.status >= 2 ? run.err : run.out;
            EXPECT_TRUE(Has(text, japanese ? c.japanese : c.english)) << text;
            // Only the Japanese run is also checked for the absence of the English text, so a
            // message that was left untranslated fails; the C run is not checked for Japanese.
            if (japanese) {
                EXPECT_FALSE(Has(text, c.english)) << text;
            }
        }
    }
    // The saving edits come after the loop because they change the file. The first creates .bak1
    // and the second .bak2, so the backup number keeps counting across runs whatever their
    // language.
    const auto saved = RunIn(kJapanese, dir, {"edit", dir.save(), "--backup", "funds=6000"});
    EXPECT_EQ(saved.out, dir.save() + ": スロット1を保存しました（バックアップ " + dir.save() + ".bak1）\n");
    const auto again = RunIn(kC, dir, {"edit", dir.save(), "--backup", "funds=6001"});
    EXPECT_EQ(again.out, dir.save() + ": saved slot 1 (backup " + dir.save() + ".bak2)\n");
}

// gettext's order: LC_ALL, then LC_MESSAGES, then LANG; C is English.
TEST(CliLanguage, TheFirstLocaleVariableSetDecides)
{
    // The command "bogus" is a usage error, so only its standard error is looked at and the save's
    // content does not matter.
    SaveDir dir;
    const struct {
        Environment environment;
        bool japanese;
    } cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
        {{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "de_DE.UTF-8"}}, false},
        {{}, false},
    };
    // In the first case LC_ALL=C wins over a Japanese LANG. In the second, LC_MESSAGES wins over
    // LANG=C. A German locale and an empty environment both give English.
    for (const auto& c : cases) {
        const auto run = RunIn(c.environment, dir, {"bogus"});
        EXPECT_EQ(Has(run.err, "不明なコマンド"), c.japanese) << run.err;
    }
}

// A script gets the same keys in every language; the texts for people in
// them follow the language, the catalogue's texts do not.
TEST(CliLanguage, JsonKeysAreTheSameInBothLanguages)
{
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kFlags + 1), 0xC0);
    UpdateSlotChecksums(image);
    SaveDir dir(image);
    // b.srm holds the base save, so it differs from the save only by slot 1's flag change. That is
    // the change diff reports as chara.1.flags.
    WriteSave(dir.path("b.srm"), BaseSave());

    // For these three commands the whole standard output must be byte for byte the same in both
    // languages, which means it may hold no translated text at all.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", dir.save(), "--json"},
                                                 std::vector<std::string>{"dump", dir.save(), "--json"},
                                                 std::vector<std::string>{"export", dir.save()}}) {
        SCOPED_TRACE(args[0]);
        const auto ja = RunIn(kJapanese, dir, args);
        EXPECT_EQ(ja.status, 0) << ja.err;
        EXPECT_EQ(ja.out, RunIn(kC, dir, args).out) << "no text for people in them";
    }
    // Output that is not JSON yields an empty object. The chained lookups below then give
    // undefined values, so the expectations fail rather than crash.
    const auto json = [](const std::string& text) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    };
    const QJsonObject ja = json(RunIn(kJapanese, dir, {"check", dir.save(), "--json"}).out);
    const QJsonObject en = json(RunIn(kC, dir, {"check", dir.save(), "--json"}).out);
    // This takes files[0].report.problems[0], the only problem in the save: unit 1's second
    // leader.
    const auto problem = [](const QJsonObject& doc) {
        return doc["files"].toArray()[0].toObject()["report"].toObject()["problems"].toArray()[0].toObject();
    };
    // The key set and "kind" are the same in both languages; only "text" follows the locale.
    EXPECT_EQ(problem(ja).keys(), problem(en).keys());
    EXPECT_EQ(problem(ja)["kind"], problem(en)["kind"]);
    EXPECT_EQ(problem(ja)["text"].toString(), QString::fromUtf8("ユニット番号1にはリーダーが2人います"));
    EXPECT_EQ(problem(en)["text"].toString(), "unit 1 has 2 leaders");

    const QJsonObject diffJa = json(RunIn(kJapanese, dir, {"diff", dir.save(), dir.path("b.srm"), "--json"}).out);
    const QJsonObject diffEn = json(RunIn(kC, dir, {"diff", dir.save(), dir.path("b.srm"), "--json"}).out);
    // This takes the first change in the first slot that diff lists, which is the one flag change
    // between the two files.
    const auto change = [](const QJsonObject& doc) {
        return doc["slots"].toArray()[0].toObject()["changes"].toArray()[0].toObject();
    };
    EXPECT_EQ(change(diffJa)["key"].toString(), "chara.1.flags");
    EXPECT_EQ(change(diffJa)["key"], change(diffEn)["key"]);
    EXPECT_EQ(change(diffJa)["label"].toString(), QString::fromUtf8("キャラクタ 1 フラグ"));
    EXPECT_EQ(change(diffEn)["label"].toString(), "Character 1 Flags");
}

} // namespace
} // namespace valgard::test
