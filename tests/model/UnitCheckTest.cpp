#include "RecordFixture.h"

#include "model/UnitCheck.h"

#include <gtest/gtest.h>

using namespace valgard;
using namespace valgard::test;

namespace {

const SlotIndex kSlot(1);
// What the fixture names a blank entry: any text would do, the blanks are given apart.
const std::string kBlank = "（空白）";

DisplayNames Blank()
{
    DisplayNames names;
    names.fill(kBlank);
    return names;
}

// The entries the fixture names blank are the blank ones.
BlankEntries BlanksOf(const DisplayNames& names)
{
    BlankEntries blank{};
    for (std::size_t k = 0; k < names.size(); ++k)
        blank[k] = names[k] == kBlank;
    return blank;
}

void Leader(SaveImage& image, int k)
{
    image.setU8(kSlot, kFlags + k, image.u8(kSlot, kFlags + k) | 0x80);
}

// Two units with one leader each, a stocked character; every named
// character registered once.
struct Clean {
    SaveImage image = NoiseImage(21);
    DisplayNames names = Blank();

    Clean()
    {
        ClearArmy(image, kSlot);
        SetUnit(image, kSlot, 0, {0, 1, 0x55, 0x55, 0x55}, {0, 1, 255, 255, 255});
        SetUnit(image, kSlot, 24, {0, 0x55, 0x55, 0x55, 0x55}, {2, 255, 255, 255, 255});
        SetStockBytes(image, kSlot, {3});
        Leader(image, 0);
        Leader(image, 2);
        for (int k = 0; k < 4; ++k)
            names[k] = "キャラ" + std::to_string(k);
        names[50] = kBlank; // blank entries are nowhere and fine
    }
};

using Kind = UnitProblem::Kind;
using Found = std::vector<UnitProblem>;

UnitProblem InUnit(Kind kind, int unitNumber, int count = 0) { return {kind, unitNumber, {}, count}; }
UnitProblem Of(Kind kind, const std::string& name, int count = 0) { return {kind, 0, name, count}; }

} // namespace

namespace valgard {
void PrintTo(const UnitProblem& p, std::ostream* os)
{
    *os << "{kind " << static_cast<int>(p.kind) << ", unit " << p.unitNumber << ", " << p.name << ", " << p.count << "}";
}
} // namespace valgard

TEST(UnitCheck, CleanArmyReportsNothing)
{
    Clean army;
    const SaveImage before = army.image;
    const auto report = FindUnitProblems({army.image, kSlot}, army.names, BlanksOf(army.names));
    EXPECT_EQ(report.leaders, Found{});
    EXPECT_EQ(report.registration, Found{});
    EXPECT_EQ(army.image, before);
}

TEST(UnitCheck, LeaderPass)
{
    Clean army;
    // Unit 2: two leaders. Unit 5: no leader. Unit 9: one leader standing
    // after a 255 still counts. Unit 12: only a byte 120, members but no
    // leader. Unit 14: the same leader twice counts twice.
    SetUnit(army.image, kSlot, 1, {0, 1, 0x55, 0x55, 0x55}, {10, 11, 255, 255, 255});
    SetUnit(army.image, kSlot, 4, {0, 0x55, 0x55, 0x55, 0x55}, {12, 255, 255, 255, 255});
    SetUnit(army.image, kSlot, 8, {0, 1, 2, 0x55, 0x55}, {13, 255, 14, 255, 255});
    SetUnit(army.image, kSlot, 11, {0, 0x55, 0x55, 0x55, 0x55}, {120, 255, 255, 255, 255});
    SetUnit(army.image, kSlot, 13, {0, 1, 2, 0x55, 0x55}, {15, 15, 16, 255, 255});
    for (int k : {10, 11, 14, 15})
        Leader(army.image, k);
    const auto report = FindUnitProblems({army.image, kSlot}, army.names, BlanksOf(army.names));
    EXPECT_EQ(report.leaders, (Found{InUnit(Kind::SeveralLeaders, 2, 2), InUnit(Kind::NoLeader, 5),
                                     InUnit(Kind::NoLeader, 12), InUnit(Kind::SeveralLeaders, 14, 2)}));
    EXPECT_EQ(report.registration, Found{}); // 10..16 have blank names
}

TEST(UnitCheck, RegistrationPass)
{
    Clean army;
    auto& image = army.image;
    for (int k = 4; k < 12; ++k)
        army.names[k] = "キャラ" + std::to_string(k);
    // 4: nowhere. 5: twice in the stock. 6: once in a unit, twice in the
    // stock. 7: in two units and the stock. 8: twice in one unit, the second
    // after a 255. 9: in unit 25 alone (fine). 10: once in the stock (fine).
    SetUnit(image, kSlot, 1, {0, 1, 2, 0x55, 0x55}, {6, 8, 255, 8, 255});
    SetUnit(image, kSlot, 2, {0, 0x55, 0x55, 0x55, 0x55}, {7, 255, 255, 255, 255});
    SetUnit(image, kSlot, 3, {0, 1, 0x55, 0x55, 0x55}, {11, 7, 255, 255, 255});
    SetUnit(image, kSlot, 24, {0, 1, 0x55, 0x55, 0x55}, {2, 9, 255, 255, 255});
    SetStockBytes(image, kSlot, {3, 5, 6, 255, 5, 6, 7, 10, 11});
    Leader(image, 6);
    Leader(image, 7);
    const auto report = FindUnitProblems({image, kSlot}, army.names, BlanksOf(army.names));
    EXPECT_EQ(report.leaders, Found{});
    EXPECT_EQ(report.registration,
              (Found{Of(Kind::Unregistered, "キャラ4"), Of(Kind::SeveralInStock, "キャラ5", 2),
                     Of(Kind::InUnitAndStock, "キャラ6", 2), Of(Kind::SeveralInUnits, "キャラ7", 2),
                     Of(Kind::SeveralInUnits, "キャラ8", 2), Of(Kind::InUnitAndStock, "キャラ11", 1)}));
}

TEST(UnitCheck, BothPassesReportIndependently)
{
    Clean army;
    army.image.setU8(kSlot, kFlags + 0, 0x00); // unit 1 loses its leader
    army.names[60] = "キャラ60";               // and 60 stands nowhere
    const auto report = FindUnitProblems({army.image, kSlot}, army.names, BlanksOf(army.names));
    EXPECT_EQ(report.leaders, Found{InUnit(Kind::NoLeader, 1)});
    EXPECT_EQ(report.registration, Found{Of(Kind::Unregistered, "キャラ60")});
}
