/*
 * Checks MatchesSearch, which finds a query inside a text once both are folded, and FoldForSearch,
 * which gives one form to each character. Kana become katakana, half-width kana become full-width,
 * full-width letters and digits become ASCII, letters become lower case, and a voicing mark joins
 * its kana where a single character exists.
 */
#include "vocab/SearchFold.h"

#include <gtest/gtest.h>

namespace valgard {
namespace {

TEST(MatchesSearch, TreatsTheFormsOfOneCharacterAlike)
{
    struct Case {
        const char* name;
        const char* text;
        const char* query;
        bool found;
    };
    // An empty query matches any text, but small kana and a voicing mark that changes the kana
    // still keep two texts apart.
    const Case cases[] = {
        {"empty query", "ランスロット", "", true},
        {"part of a name", "ランスロット", "スロ", true},
        {"not there", "ランスロット", "ロス", false},
        {"hiragana finds katakana", "ランスロット", "らんす", true},
        {"katakana finds hiragana", "あいうえお", "イウ", true},
        {"half-width kana", "ランスロット", "ﾗﾝｽ", true},
        {"half-width voiced kana", "ウォーレンガード", "ｶﾞｰﾄﾞ", true},
        {"half-width semi-voiced kana", "ペガサス", "ﾍﾟｶﾞ", true},
        {"half-width voicing on ウ", "ヴァンパイア", "ｳﾞｧﾝ", true},
        {"voicing mark changes the kana", "カード", "ｶﾞｰﾄﾞ", false},
        {"combining voicing mark", "ガード", "\u30AB\u3099\u30FC\u30C8\u3099", true},
        {"mark that joins nothing stays", "ンﾞ", "ﾝﾞ", true},
        {"half-width long vowel", "ホーク", "ﾎｰｸ", true},
        {"full-width letters and digits", "Ｌｖ１２", "lv12", true},
        {"ASCII finds full-width", "ＡＢＣ", "bc", true},
        {"case", "Knight", "KNI", true},
        {"ideographic space", "ア　イ", "ア イ", true},
        {"small kana stay small", "ツ", "ッ", false},
        {"ill-formed bytes are left out", "ア\xFFイ", "アイ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesSearch(c.text, c.query), c.found);
    }
}

TEST(FoldForSearch, GivesOneFormForEachCharacter)
{
    EXPECT_EQ(FoldForSearch("ｶﾞｷﾞﾂﾞﾃﾞﾄﾞﾊﾟﾎﾟ"), U"ガギヅデドパポ");
    EXPECT_EQ(FoldForSearch("がっこう"), U"ガッコウ");
    EXPECT_EQ(FoldForSearch("ＡｚＺ０！"), U"azz0!");
    EXPECT_EQ(FoldForSearch("ﾜﾞ"), U"ワ゛"); // no single character: the mark stays apart
}

} // namespace
} // namespace valgard
