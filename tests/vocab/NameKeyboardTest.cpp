/*
 * Checks the name-entry key table and the NameKeyboard that builds a 16-byte name field from it.
 * The table tests look up keys by caption through Key, turn each key into the one or two bytes it
 * stands for with KeyBytes, and decode them with DecodeGameText. The keyboard tests add and remove
 * keys and compare the field with Field, a zero-padded 16-byte array. Together they pin the byte
 * form of escaped and plain keys, the rule that a removal takes off a whole character, and the
 * limit of eight escaped characters.
 */
#include "vocab/NameKeyboard.h"

#include "vocab/GameText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace valgard {
namespace {

// Matches the caption exactly; a caption no key has throws std::invalid_argument, so a mistyped
// caption fails the test instead of testing some other key.
const NameKey& Key(std::string_view caption)
{
    const auto keys = NameKeys();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const NameKey& k) { return k.caption == caption; });
    if (it == keys.end())
        throw std::invalid_argument("no key " + std::string(caption));
    return *it;
}

// An escaped key is written as GameTextEscape followed by its code, and a plain key as its code
// alone, so an escaped character takes two bytes of the field.
std::vector<std::uint8_t> KeyBytes(const NameKey& key)
{
    if (key.escaped)
        return {GameTextEscape, key.code};
    return {key.code};
}

// Bytes past the given head stay zero, as in the unused tail of a name field.
std::array<std::uint8_t, 16> Field(std::initializer_list<std::uint8_t> head)
{
    std::array<std::uint8_t, 16> bytes{};
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}

TEST(NameKeys, LayoutOfTheGrid)
{
    const auto keys = NameKeys();
    ASSERT_EQ(keys.size(), 227u);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const NameKey& k) { return k.escaped; }), 51);
    std::set<std::pair<int, int>> cells;
    std::set<std::string_view> captions;
    // Rows run 1..12 and columns 1..20; no two keys may share a cell or a caption, and each key
    // must come strictly after the one before it in row-then-column order.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const NameKey& k = keys[i];
        SCOPED_TRACE(std::string(k.caption));
        EXPECT_FALSE(k.caption.empty());
        EXPECT_TRUE(k.row >= 1 && k.row <= 12 && k.column >= 1 && k.column <= 20);
        EXPECT_TRUE(cells.insert({k.row, k.column}).second) << "two keys in one cell";
        EXPECT_TRUE(captions.insert(k.caption).second) << "two keys with one caption";
        if (i > 0) {
            EXPECT_LT(std::pair(keys[i - 1].row, keys[i - 1].column), std::pair(k.row, k.column));
        }
    }
    EXPECT_EQ(Key("あ").row, 1);
    EXPECT_EQ(Key("ヴ").column, 20);
    EXPECT_EQ(Key("ゆ").column, 3);
    EXPECT_EQ(Key("・").column, 17);
    EXPECT_EQ(Key("(具)").column, 19);
}

// A key's caption is what the display shows; its bytes must decode to the
// same character, except where the caption is a short or halfwidth form.
TEST(NameKeys, EveryKeyDecodesToItsCharacter)
{
    for (const NameKey& k : NameKeys()) {
        SCOPED_TRACE(std::string(k.caption));
        // Decodes at most one character from offset 0, so one-byte and two-byte keys are checked
        // alike.
        const std::string decoded = DecodeGameText(KeyBytes(k), 0, 1);
        EXPECT_FALSE(decoded.empty());
        EXPECT_NE(decoded, "*");
        // A caption is a short form when it is all ASCII, starts with a bracket or is ‥; those
        // decode to another text, checked below case by case, e.g. A to Ａ and (具) to （道具）.
        const bool shortForm = std::all_of(k.caption.begin(), k.caption.end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; })
                            || k.caption.starts_with("(") || k.caption == "‥";
        if (!shortForm) {
            EXPECT_EQ(decoded, k.caption);
        }
    }
    struct Case {
        const char* caption;
        const char* decoded;
    };
    for (const Case& c : {Case{"A", "Ａ"}, Case{"0", "０"}, Case{"%", "％"}, Case{"/", "／"}, Case{"?", "？"},
                          Case{"‥", "・・"}, Case{"(手)", "（小手）"}, Case{"(腕)", "（腕輪）"},
                          Case{"(ア)", "（アクセサリ）"}, Case{"(具)", "（道具）"}})
        EXPECT_EQ(DecodeGameText(KeyBytes(Key(c.caption)), 0, 1), c.decoded) << c.caption;
}

TEST(NameKeyboard, StartsEmpty)
{
    const NameKeyboard keyboard;
    EXPECT_EQ(keyboard.bytes(), Field({}));
    EXPECT_EQ(keyboard.byteCount(), 0);
    EXPECT_EQ(keyboard.charCount(), 0);
    EXPECT_EQ(keyboard.displayText(), "");
}

TEST(NameKeyboard, EscapedIndex25ThenPlainAndBackToEmpty)
{
    NameKeyboard keyboard;
    keyboard.AddKey(Key("ぴ"));
    keyboard.AddKey(Key("ア"));
    // ぴ takes two bytes and ア one, so two keys give three bytes; after ア is removed, two bytes
    // remain but only one character, and removing from an empty field changes nothing.
    EXPECT_EQ(keyboard.bytes(), Field({0x19, 0x19, 0xB1}));
    EXPECT_EQ(keyboard.displayText(), "ぴア");

    keyboard.RemoveLast();
    EXPECT_EQ(keyboard.bytes(), Field({0x19, 0x19}));
    EXPECT_EQ(keyboard.byteCount(), 2);
    EXPECT_EQ(keyboard.charCount(), 1);
    EXPECT_EQ(keyboard.displayText(), "ぴ");

    keyboard.RemoveLast();
    EXPECT_EQ(keyboard.bytes(), Field({}));
    EXPECT_EQ(keyboard.byteCount(), 0);
    EXPECT_EQ(keyboard.displayText(), "");

    keyboard.RemoveLast();
    EXPECT_EQ(keyboard.charCount(), 0) << "nothing to remove";
    EXPECT_EQ(keyboard.bytes(), Field({}));
}

TEST(NameKeyboard, RemovesAnEscapedCharacterWhole)
{
    NameKeyboard keyboard;
    keyboard.AddKey(Key("ア"));
    keyboard.AddKey(Key("ぴ"));
    keyboard.AddKey(Key("ガ"));
    // ガ takes two bytes as well, so RemoveLast must drop both of them and take the field from five
    // bytes to three, not four.
    EXPECT_EQ(keyboard.bytes(), Field({0xB1, 0x19, 0x19, 0x19, 0x20}));
    keyboard.RemoveLast();
    EXPECT_EQ(keyboard.bytes(), Field({0xB1, 0x19, 0x19}));
    EXPECT_EQ(keyboard.byteCount(), 3);
    EXPECT_EQ(keyboard.displayText(), "アぴ");
    keyboard.RemoveLast();
    EXPECT_EQ(keyboard.bytes(), Field({0xB1}));
    EXPECT_EQ(keyboard.displayText(), "ア");
}

TEST(NameKeyboard, CaptionsShowWhileBytesDecodeToTheGamesText)
{
    NameKeyboard keyboard;
    keyboard.AddKey(Key("あ"));
    keyboard.AddKey(Key("A"));
    // The display keeps the caption A while the stored byte decodes to the full-width Ａ.
    EXPECT_EQ(keyboard.bytes(), Field({0x91, 0x41}));
    EXPECT_EQ(keyboard.displayText(), "あA");
    EXPECT_EQ(DecodeGameText(keyboard.bytes(), 0, NameFieldChars), "あＡ");
}

TEST(NameKeyboard, EightEscapedCharactersFillTheFieldAndANinthIsIgnored)
{
    NameKeyboard keyboard;
    const char* const captions[] = {"ガ", "ギ", "グ", "ゲ", "ゴ", "ヴ", "ぱ", "ド"};
    for (const char* caption : captions)
        keyboard.AddKey(Key(caption));
    // Eight two-byte characters use all 16 bytes and leave no zero byte; a ninth key, even a
    // one-byte one, leaves the field as it was.
    EXPECT_EQ(keyboard.byteCount(), 16);
    EXPECT_EQ(keyboard.charCount(), 8);
    const auto full = keyboard.bytes();
    EXPECT_TRUE(std::none_of(full.begin(), full.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(DecodeGameText(full, 0, NameFieldChars), "ガギグゲゴヴぱド");
    EXPECT_EQ(keyboard.displayText(), "ガギグゲゴヴぱド");

    keyboard.AddKey(Key("ア"));
    EXPECT_EQ(keyboard.bytes(), full);
    EXPECT_EQ(keyboard.charCount(), 8);
    EXPECT_EQ(keyboard.displayText(), "ガギグゲゴヴぱド");
}

} // namespace
} // namespace valgard
