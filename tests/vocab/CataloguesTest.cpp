/*
 * Tests for the lookups that turn class, item, tarot and stage ids into texts, and for the picker
 * lists built on them. They cover where each table gives BlankText and where it gives an empty
 * string.
 */
#include "vocab/Catalogues.h"

#include "vocab/VocabTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace valgard {
namespace {

TEST(FuncClass, IdsOutside1To101ShowBlank)
{
    // Id 256 shows blank as 0 does, and 256 + 5 shows the same text as 5, so only the low 8 bits
    // of a class id count.
    for (const std::uint32_t id : {0u, 102u, 255u, 256u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FuncClass(id), BlankText);
    }
    EXPECT_NE(FuncClass(1), BlankText);
    EXPECT_NE(FuncClass(101), BlankText);
    EXPECT_EQ(FuncClass(256 + 5), FuncClass(5));
}

TEST(FuncClass, SharedTexts)
{
    // These pairs share a text. Across ids 1 to 101 only 90 texts are distinct, so 11 ids repeat
    // another id's text.
    EXPECT_EQ(FuncClass(95), FuncClass(100));
    EXPECT_EQ(FuncClass(83), FuncClass(85));
    EXPECT_EQ(FuncClass(88), FuncClass(90));
    EXPECT_EQ(FuncClass(91), FuncClass(92));
    EXPECT_EQ(FuncClass(93), FuncClass(94));
    std::set<std::string_view> distinct;
    for (std::uint32_t id = 1; id <= 101; ++id)
        distinct.insert(FuncClass(id));
    EXPECT_EQ(distinct.size(), 90u);
}

TEST(FuncItem, EmptySlotItemsAndIdsWithoutAnEntry)
{
    // Id 0 is the empty slot and shows BlankText. Ids 201 to 255 have no entry and give an empty
    // string, which differs from BlankText.
    EXPECT_EQ(FuncItem(0), BlankText);
    EXPECT_FALSE(FuncItem(1).empty());
    EXPECT_FALSE(FuncItem(200).empty());
    EXPECT_NE(FuncItem(200), BlankText);
    EXPECT_EQ(FuncItem(201), "");
    EXPECT_EQ(FuncItem(255), "");
    EXPECT_EQ(FuncItem(256), BlankText) << "only the low 8 bits count";
    std::set<std::string_view> distinct;
    for (std::uint32_t id = 1; id <= 200; ++id)
        distinct.insert(FuncItem(id));
    EXPECT_EQ(distinct.size(), 200u);
}

TEST(FuncTalot, CardsInTheirNumbering)
{
    // Every id from 22 on, up to at least 255, shows blank.
    EXPECT_EQ(FuncTalot(22), BlankText);
    EXPECT_EQ(FuncTalot(255), BlankText);
    // Ids 0..19 are arcana I..XX with Strength at VIII and Justice at XI;
    // then arcanum 0 and XXI.
    EXPECT_EQ(FuncTalot(0), "魔術師");
    EXPECT_EQ(FuncTalot(7), "力");
    EXPECT_EQ(FuncTalot(10), "正義");
    EXPECT_EQ(FuncTalot(19), "審判");
    EXPECT_EQ(FuncTalot(20), "愚者");
    EXPECT_EQ(FuncTalot(21), "世界");
}

TEST(PickerLists, PositionsMapToIdsByTheirOffset)
{
    // Class position j shows id j + 1, so the class list has no entry for id 0, while item
    // position j shows id j with the blank slot at position 0.
    for (std::size_t j = 0; j < ClassListSize; ++j)
        EXPECT_EQ(ClassListText(j), FuncClass(static_cast<std::uint32_t>(j + 1))) << "class position " << j;
    EXPECT_EQ(ClassListText(ClassListSize), BlankText);

    EXPECT_EQ(ItemListText(0), BlankText);
    for (std::size_t j = 0; j < ItemListSize; ++j)
        EXPECT_EQ(ItemListText(j), FuncItem(static_cast<std::uint32_t>(j))) << "item position " << j;
    EXPECT_EQ(ItemListText(ItemListSize), BlankText);

    // Tarot positions equal ids, and positions 22 and 23 lie past the 22 cards.
    for (std::size_t j = 0; j < 22; ++j)
        EXPECT_EQ(TarotListText(j), FuncTalot(static_cast<std::uint32_t>(j))) << "tarot position " << j;
    EXPECT_EQ(TarotListText(22), BlankText);
    EXPECT_EQ(TarotListText(23), BlankText);
}

TEST(StageName, ThirtyStagesFromTheCastle)
{
    EXPECT_EQ(StageName(1), "ラドミルの城");
    for (int stage = 1; stage <= 30; ++stage) {
        EXPECT_FALSE(StageName(stage).empty()) << stage;
        EXPECT_NE(StageName(stage), BlankText) << stage;
    }
    // Stage numbers start at 1, and 0, 31 and negative numbers show blank.
    EXPECT_EQ(StageName(0), BlankText);
    EXPECT_EQ(StageName(31), BlankText);
    EXPECT_EQ(StageName(-1), BlankText);
}

} // namespace
} // namespace valgard
