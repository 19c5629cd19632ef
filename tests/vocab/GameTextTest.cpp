/*
 * Tests for game text, the byte encoding of name fields. Decoding uses two tables: a byte looks up
 * FuncChara1, and the escape byte 0x19 takes the next byte as an index into FuncChara2. Encoding
 * must give the shortest byte string or nothing. Decoding must stay inside the given bytes and
 * character count. The round-trip test sends every pool name through EncodeGameText and back
 * through DecodeGameText.
 */
#include "vocab/GameText.h"

#include "vocab/Names.h"
#include "vocab/Utf8.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace valgard {
namespace {

// Pads the given head bytes with zeros to the full NameFieldBytes of a field.
std::vector<std::uint8_t> Field(std::initializer_list<std::uint8_t> head)
{
    std::vector<std::uint8_t> bytes(head);
    bytes.resize(NameFieldBytes, 0);
    return bytes;
}

TEST(DecodeGameText, NameFields)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // A 0 byte shows nothing but still counts toward the character limit, so seven zeros and 0xB1
    // show ア as the eighth character, while an eighth zero pushes it out.
    const Case cases[] = {
        {"katakana", Field({0xB1, 0xB2, 0xB3}), "アイウ"},
        {"escaped then long vowel", Field({0x19, 0x20, 0xB0}), "ガー"},
        {"a 0 byte uses up a character", Field({0xB1, 0x00, 0xB2}), "アイ"},
        {"index 25 after the escape", Field({0x19, 0x19}), "ぴ"},
        {"table-2 index without entry", Field({0x19, 0x68}), ""},
        {"table-1 code without character", Field({0xFE}), "*"},
        {"hiragana", Field({0x91}), "あ"},
        {"letter", Field({0x41}), "Ａ"},
        {"item mark", Field({0x3C}), "（アクセサリ）"},
        {"8th character after zeros still shows", Field({0, 0, 0, 0, 0, 0, 0, 0xB1}), "ア"},
        {"9th character does not", Field({0, 0, 0, 0, 0, 0, 0, 0, 0xB1}), ""},
        {"eight escaped fill the field",
         {0x19, 0x20, 0x19, 0x21, 0x19, 0x22, 0x19, 0x23, 0x19, 0x24, 0x19, 0x00, 0x19, 0x1D, 0x19, 0x30},
         "ガギグゲゴがヴバ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeGameText(c.bytes, 0, NameFieldChars), c.text);
    }
}

TEST(DecodeGameText, NeverReadsPastTheEnd)
{
    // Offset 1 skips 0xFF. Offset 3, the end, and the largest size_t both lie at or past the end,
    // and a count of 0 or a negative count decodes nothing.
    const std::vector<std::uint8_t> bytes = {0xFF, 0xB1, 0xB2};
    EXPECT_EQ(DecodeGameText(bytes, 1, 8), "アイ");
    EXPECT_EQ(DecodeGameText(bytes, 3, 8), "");
    EXPECT_EQ(DecodeGameText(bytes, std::numeric_limits<std::size_t>::max(), 8), "");
    EXPECT_EQ(DecodeGameText({}, 0, 8), "");
    EXPECT_EQ(DecodeGameText(bytes, 1, 0), "");
    EXPECT_EQ(DecodeGameText(bytes, 1, -3), "");
    // An escape byte at the very end takes the missing byte as index 0.
    const std::vector<std::uint8_t> cut = {0xB1, 0x19};
    EXPECT_EQ(DecodeGameText(cut, 0, 8), "アが");
}

TEST(FuncChara1, Table)
{
    struct Case {
        std::uint8_t code;
        const char* text;
    };
    // Codes without a character show "*" and 0x00 shows nothing, while some codes stand for two
    // characters or a bracketed word.
    const Case cases[] = {
        {0x00, ""},      {0x01, "*"},           {0x19, "*"},       {0x24, "*"},  {0x25, "％"},  {0x2A, "（小手）"},
        {0x2D, "－"},    {0x39, "９"},          {0x3A, "："},      {0x3B, "（腕輪）"},         {0x3F, "？"},
        {0x40, "*"},     {0x5A, "Ｚ"},          {0x5B, "左"},      {0x5F, "*"},  {0x60, "→"},  {0x61, "HP"},
        {0x72, "th"},    {0x73, "*"},           {0x7B, "の"},      {0x7F, "・・"},             {0x85, "（道具）"},
        {0x86, "を"},    {0x90, "ー"},          {0x9F, "そ"},      {0xA0, "指差"},             {0xA2, "『"},
        {0xB0, "ー"},    {0xDD, "ン"},          {0xDE, "､､"},      {0xDF, "。"}, {0xE0, "た"},  {0xFD, "ん"},
        {0xFE, "*"},     {0xFF, "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuncChara1(c.code), c.text) << "code " << int(c.code);
}

// The two hiragana runs mirror katakana runs 32 codes away; in Unicode each
// hiragana lies 0x60 below its katakana, and both long-vowel marks are ー.
TEST(FuncChara1, HiraganaRunsMirrorTheKatakanaRuns)
{
    // Decodes three UTF-8 bytes by hand from the low 4 bits of the lead byte and 6 bits of each
    // continuation byte. For example ア, E3 82 A2, gives 0x30A2.
    const auto codePoint = [](std::string_view s) {
        EXPECT_EQ(Utf8SequenceLength(s, 0), 3u) << s;
        return ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    };
    const auto mirror = [&](int hira, int kata) {
        const std::string_view h = FuncChara1(static_cast<std::uint8_t>(hira));
        const std::string_view k = FuncChara1(static_cast<std::uint8_t>(kata));
        // Where the hiragana code is the long-vowel mark, the katakana code must be the same mark
        // instead of lying 0x60 apart.
        if (h == "ー") {
            EXPECT_EQ(k, "ー");
        } else {
            EXPECT_EQ(codePoint(k) - codePoint(h), 0x60) << h << " " << k;
        }
    };
    // Katakana 0xA6 to 0xBF pair with hiragana 32 codes below, 0x86 to 0x9F, and 0xC0 to 0xDD pair
    // with 32 above, 0xE0 to 0xFD. 0x90 and 0xB0 form the long-vowel pair.
    for (int kata = 0xA6; kata <= 0xBF; ++kata)
        mirror(kata - 32, kata);
    for (int kata = 0xC0; kata <= 0xDD; ++kata)
        mirror(kata + 32, kata);
}

TEST(FuncChara2, Table)
{
    struct Case {
        std::uint8_t index;
        const char* text;
    };
    // Indexes from 0x68 on have no entry and give an empty string.
    const Case cases[] = {{0x00, "が"}, {0x0F, "・゛"}, {0x19, "ぴ"}, {0x1D, "ヴ"}, {0x2F, "ヴ"}, {0x35, "ビ"},
                          {0x47, "､､゛"}, {0x4A, "だ"}, {0x67, "ん゛"}, {0x68, ""}, {0xFF, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(FuncChara2(c.index), c.text) << "index " << int(c.index);
}

TEST(EncodeGameText, ShortestBytesOrNothing)
{
    using Bytes = std::vector<std::uint8_t>;
    // ガ takes the escape byte and an index, and ア takes one byte.
    EXPECT_EQ(EncodeGameText("ガア"), (Bytes{0x19, 0x20, 0xB1}));
    EXPECT_EQ(EncodeGameText("ー"), (Bytes{0x90})) << "of two equal codes the lower";
    EXPECT_EQ(EncodeGameText("Ａあ"), (Bytes{0x41, 0x91}));
    EXPECT_EQ(EncodeGameText("・・"), (Bytes{0x7F})) << "one code beats two";
    // Taking ・・ as 0x7F would leave ゛ alone, and ゛ has no code, so the encoder must pick the
    // three-byte split.
    EXPECT_EQ(EncodeGameText("・・゛"), (Bytes{0xA5, 0x19, 0x0F})) << "the only split that works";
    EXPECT_EQ(EncodeGameText(""), Bytes{});
    EXPECT_FALSE(EncodeGameText("A").has_value()) << "halfwidth letters are key captions, not game text";
    EXPECT_FALSE(EncodeGameText("*").has_value());
    EXPECT_FALSE(EncodeGameText("゛").has_value());
    EXPECT_FALSE(EncodeGameText("\xE3\x82").has_value()) << "cut UTF-8";
    // The result is the byte length of the encodable UTF-8 prefix. ア is 3 bytes and Q stops the
    // prefix, giving 3, while アイ is all encodable, giving 6.
    EXPECT_EQ(WritableGameTextPrefix("アQイ"), 3u);
    EXPECT_EQ(WritableGameTextPrefix("アイ"), 6u);
}

TEST(EncodeGameText, EveryNameDecodesBackToItself)
{
    for (const NamePool pool : {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed}) {
        // Fixed entry 0 is the one name that the pack rules require to be unwritable in game text,
        // so it has no bytes to round-trip.
        for (std::size_t i = (pool == NamePool::Fixed ? 1 : 0); i < PoolSize(pool); ++i) {
            const std::string_view name = PoolText(pool, i);
            const auto bytes = EncodeGameText(name);
            ASSERT_TRUE(bytes.has_value()) << name;
            // The byte count serves as the character limit, since every character takes at least
            // one byte.
            EXPECT_EQ(DecodeGameText(*bytes, 0, static_cast<int>(bytes->size())), name);
        }
    }
}

} // namespace
} // namespace valgard
