// The command line's words for the model's reports, in English and in
// Japanese, and each carries the facts it is given.
#include "cli/CliLanguage.h"
#include "cli/CliWording.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace valgard {
namespace {

bool Ascii(const std::string& text)
{
    // Counts a text as ASCII only if every byte is below 0x80; the cast to unsigned char keeps the
    // bytes of multibyte UTF-8 text from passing as negative chars.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST(CliWording, EveryWarningHasEnglishWords)
{
    // Walks the warnings by their integer values from FileMissing to DeletedOnDisk, so it counts
    // on the enumerators running contiguously between those two.
    for (int w = static_cast<int>(Warning::FileMissing); w <= static_cast<int>(Warning::DeletedOnDisk); ++w) {
        SCOPED_TRACE(w);
        const std::string text = WarningWording(static_cast<Warning>(w));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(Ascii(text)) << text;
    }
    // The detail is appended after a colon to the warning's own words, as the expected text shows.
    Outcome failed;
    failed.warning = Warning::WriteFailed;
    failed.detail = "No space left on device";
    EXPECT_EQ(OutcomeWording(failed),
              "the file could not be saved; the original file is unchanged: No space left on device");
}

TEST(CliWording, UnitFindingsNameTheirUnitOrCharacterAndCount)
{
    using K = UnitProblem::Kind;
    // Units are named by number and characters by name; the count appears only where the kind
    // shows it: SeveralLeaders with 3 reads "has 3 leaders", while InUnitAndStock's count of 1 is
    // not shown.
    const struct {
        UnitProblem problem;
        const char* text;
    } cases[] = {
        {{K::NoLeader, 7, "", 0}, "unit 7 has no leader"},
        {{K::SeveralLeaders, 25, "", 3}, "unit 25 has 3 leaders"},
        {{K::Unregistered, 0, "Ana", 0}, "Ana is in no unit and not in the stock"},
        {{K::SeveralInStock, 0, "Ana", 2}, "Ana is in the stock 2 times"},
        {{K::InUnitAndStock, 0, "Ana", 1}, "Ana is in a unit and in the stock"},
        {{K::SeveralInUnits, 0, "Ana", 4}, "Ana is in units 4 times"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitProblemWording(c.problem), c.text);
}

// The Japanese texts are the editor's where it has them; a text the table
// lacks stays English, its values still filled in.
TEST(CliWording, JapaneseTakesTheEditorsWords)
{
    // The language is set through a free function and stays set, so this puts English back for
    // later tests however this one ends.
    struct Restore {
        ~Restore() { SetCliLanguage(UiLanguage::English); }
    } restore;
    SetCliLanguage(UiLanguage::Japanese);
    EXPECT_EQ(WarningWording(Warning::FileMissing), "ファイルが存在しません");
    EXPECT_EQ(WarningWording(Warning::TooShort), "ファイルが小さすぎます（8192バイト未満）。セーブデータではありません");
    EXPECT_EQ(UnitRefusalWording(UnitEditResult::UnitFull, RosterIndex(0)), "それ以上キャラクタを追加できません");
    EXPECT_EQ(UnitProblemWording({UnitProblem::Kind::SeveralLeaders, 25, "", 3}), "ユニット番号25にはリーダーが3人います");
    EXPECT_EQ(ChecksumMismatchWording(2), "スロット2のチェックサムが一致しません");
    EXPECT_EQ(SexWording(2), "女性");
    EXPECT_EQ(Say("imported the document's slot {} into slot {}", {"1", "3"}), "文書のスロット1をスロット3に読み込みました");
    // A value of "{}" is inserted as it stands and not filled in again, so the result keeps a
    // literal "{}".
    EXPECT_EQ(Say("no such text {} here {}", {"1", "{}"}), "no such text 1 here {}");

    // The same call now gives English, so the language is read at each call.
    SetCliLanguage(UiLanguage::English);
    EXPECT_EQ(Say("imported the document's slot {} into slot {}", {"1", "3"}), "imported the document's slot 1 into slot 3");
}

} // namespace
} // namespace valgard
