/*
 * Checks the name catalogue: FuncValue1 to FuncValue4 turn a position in the male, female, monster
 * and fixed pools into a 16-bit name code, FuncName turns a code into its text, and FuncFixName
 * turns a fixed character's kind byte into its name. Codes are offsets into one run of terminated
 * game-text strings, so the catalogue test walks the pools in order and compares each code with
 * where the previous text ended.
 */
#include "vocab/Names.h"

#include "vocab/GameText.h"
#include "vocab/VocabTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace valgard {
namespace {

TEST(FuncName, CodesWithoutAnEntryShowBlank)
{
    struct Case {
        const char* name;
        std::uint32_t code;
    };
    // Only a code at which a name's string starts has text: 36157 is one past the first male code,
    // and 46161 is where the run ends.
    for (const Case& c : {Case{"zero", 0}, Case{"NoNameCode", NoNameCode}, Case{"inside a name's string", 36157},
                          Case{"past the run", 46161}, Case{"top", 0xFFFF}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FuncName(c.code), BlankText);
    }
}

TEST(FuncName, KanjiWordAtCode1956IsTheFixedPoolsFirstName)
{
    EXPECT_EQ(FuncName(1956), PoolText(NamePool::Fixed, 0));
    EXPECT_NE(FuncName(1956), BlankText);
    // Its text cannot be encoded as game text, and its code 1956 lies apart from the run that
    // starts at 36156.
    EXPECT_FALSE(EncodeGameText(FuncName(1956)).has_value());
}

TEST(FuncName, OnlyTheLow16BitsCount)
{
    // Bits above the low 16 are dropped, so 0x10000 + 36156 gives the same name as 36156.
    EXPECT_EQ(FuncName(0x10000u + 36156), FuncName(36156));
    EXPECT_EQ(FuncName(0xABCD0000u + 1956), FuncName(1956));
    EXPECT_NE(FuncName(36156), BlankText);
}

TEST(FuncName, SharedTextsInTheFixedPool)
{
    EXPECT_EQ(FuncName(45894), FuncName(45902));
    EXPECT_EQ(FuncName(45902), FuncName(45910));
    EXPECT_EQ(FuncName(45930), FuncName(45935));
    EXPECT_EQ(FuncName(45935), FuncName(45940));
    EXPECT_EQ(FuncName(45972), FuncName(46005));
    EXPECT_NE(FuncName(45894), FuncName(45918));
}

TEST(FuncValue, PositionsToCodes)
{
    struct Case {
        const char* name;
        std::uint16_t (*lookup)(std::uint32_t);
        std::uint32_t position;
        std::uint16_t code;
    };
    // The male, female and monster pools hold 550 positions each and the fixed pool 45; a position
    // at or past the end, including 4294967295 with every bit set, gives NoNameCode.
    const Case cases[] = {
        {"male first", FuncValue1, 0, 36156},
        {"male last", FuncValue1, 549, 39465},
        {"male past the end", FuncValue1, 550, NoNameCode},
        {"male empty selection", FuncValue1, 4294967295u, NoNameCode},
        {"female first", FuncValue2, 0, 39472},
        {"female last", FuncValue2, 549, 42386},
        {"female past the end", FuncValue2, 550, NoNameCode},
        {"monster first", FuncValue3, 0, 42393},
        {"monster last", FuncValue3, 549, 45882},
        {"monster empty selection", FuncValue3, 4294967295u, NoNameCode},
        {"fixed first", FuncValue4, 0, 1956},
        {"fixed second", FuncValue4, 1, 45887},
        {"fixed last", FuncValue4, 44, 46156},
        {"fixed past the end", FuncValue4, 45, NoNameCode},
        {"fixed empty selection", FuncValue4, 4294967295u, NoNameCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(c.position), c.code);
    }
}

TEST(FuncValue, FixedPoolCodesAreTheListedOnes)
{
    constexpr std::array<std::uint16_t, 45> listed = {
        1956,  45887, 45894, 45902, 45910, 45918, 45924, 45930, 45935, 45940, 45945, 45950, 45957, 45964, 45972,
        45979, 45985, 45991, 45999, 46005, 46012, 46019, 46024, 46030, 46036, 46043, 46050, 46055, 46061, 46068,
        46073, 46078, 46087, 46092, 46097, 46103, 46110, 46114, 46119, 46126, 46132, 46138, 46145, 46150, 46156};
    ASSERT_EQ(PoolSize(NamePool::Fixed), listed.size());
    for (std::uint32_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(FuncValue4(i), listed[i]) << "position " << i;
}

// Each code is where its name's string starts in one run of terminated
// game-text strings, so walking the pools in order must land on every code.
TEST(NameCatalogue, EveryPositionNamesItsOwnCodeAndTheCodesFollowTheTexts)
{
    // 36156 is the first male code; each following code is the previous one plus the encoded
    // length plus one byte for the terminator.
    std::uint32_t expected = 36156;
    std::set<std::string> distinct;
    for (const NamePool pool : {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed}) {
        for (std::uint32_t i = 0; i < PoolSize(pool); ++i) {
            SCOPED_TRACE("pool " + std::to_string(static_cast<int>(pool)) + " position " + std::to_string(i));
            const std::uint16_t code = PoolCode(pool, i);
            const std::string_view text = PoolText(pool, i);
            EXPECT_EQ(FuncName(code), text);
            distinct.insert(std::string(text));
            if (pool == NamePool::Fixed && i == 0)
                continue;
            EXPECT_EQ(code, expected);
            const auto bytes = EncodeGameText(text);
            ASSERT_TRUE(bytes.has_value());
            expected = code + static_cast<std::uint32_t>(bytes->size()) + 1;
        }
    }
    // The last fixed name starts at 46156 and is four bytes long, so the walk ends at 46156 + 4 +
    // 1 = 46161.
    EXPECT_EQ(expected, 46161u) << "the last name is four bytes long and ends the run at 46160";
    EXPECT_EQ(PoolSize(NamePool::Male) + PoolSize(NamePool::Female) + PoolSize(NamePool::Monster)
                  + PoolSize(NamePool::Fixed),
              1695u);
    // There are 1695 names but only 1681 distinct texts, because some different codes in the fixed
    // pool give the same text.
    EXPECT_EQ(distinct.size(), 1681u);
}

TEST(FuncFixName, KindBytesOutsideTheFixedCharactersShowNone)
{
    // Only kind bytes 101..125 belong to fixed characters; 100 and 126 lie just outside that
    // range.
    for (const std::uint32_t id : {0u, 1u, 100u, 126u, 255u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FuncFixName(id), NoFixedCharaText);
    }
}

TEST(FuncFixName, FixedCharactersAreTheFixedPoolsLast25Names)
{
    // Kind byte 101 + j names fixed pool position 20 + j, so 101 gives position 20 and 125 gives
    // 44, the last; only the low byte counts, so 357 names the same as 101.
    EXPECT_EQ(FuncFixName(101), FuncName(FuncValue4(20)));
    EXPECT_EQ(FuncFixName(125), FuncName(FuncValue4(44)));
    EXPECT_EQ(FuncFixName(256 + 101), FuncFixName(101));
    for (std::size_t j = 0; j < FixedCharaCount; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(FixedCharaText(j), FuncFixName(static_cast<std::uint32_t>(101 + j)));
        EXPECT_EQ(FixedCharaText(j), PoolText(NamePool::Fixed, 20 + j));
    }
    // FixedCharaCount is one past the last fixed character and gives blank text.
    EXPECT_EQ(FixedCharaText(FixedCharaCount), BlankText);
}

TEST(PoolText, OutsideAPoolIsBlank)
{
    // Position 550 is one past the end of the male pool, and 45 is one past the end of the fixed
    // pool.
    EXPECT_EQ(PoolText(NamePool::Male, 550), BlankText);
    EXPECT_EQ(PoolText(NamePool::Fixed, 45), BlankText);
}

} // namespace
} // namespace valgard
