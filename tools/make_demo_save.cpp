// Writes the demo save: a synthetic .srm of 8,192 bytes with all three slots
// in use, built only from the model's record operations and the built-in
// catalogues. The output depends on nothing but this file and the catalogue
// data, so the same sources always give the same bytes.
//
//   make_demo_save <output.srm>

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "model/SaveImage.h"
#include "model/Units.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace valgard;

namespace {

// A fixed linear congruential generator: the standard library's
// distributions differ between implementations, this does not.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : x_(seed) {}
    std::uint32_t next()
    {
        x_ = x_ * 1664525u + 1013904223u;
        return x_ >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    void shuffle(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }

private:
    std::uint32_t x_;
};

// Class ids by the kind of character that plausibly holds them.
struct ClassChoice {
    std::vector<std::uint8_t> people, heroes, monsters;
};

struct SlotPlan {
    std::uint32_t seed;
    int fixedCharas;
    int ordinaryCharas;
    int minLv, maxLv;
    int units;
    int tarotCards;
    int inventoryEntries;
    int lastClearedStage;
    std::uint32_t funds;
    int days;
    int chaosFrame;
    bool femaleLeader;
    const char* leaderName;
    // Leave one character out of every unit and the stock, and one unit
    // without a leader, so the unit check has something to report.
    bool flaws;
};

const SlotPlan kPlans[3] = {
    {0x5A17, 12, 46, 16, 34, 12, 14, 36, 22, 1234560, 412, 178, true, "ミレイユ", false},
    {0x2B0C, 6, 30, 7, 19, 8, 9, 22, 11, 86400, 143, 121, false, "ガルドラン", false},
    {0x0E71, 2, 15, 1, 8, 4, 4, 9, 3, 9870, 21, 150, true, "シェラ", true},
};

std::vector<std::uint8_t> Ids(int first, int last)
{
    std::vector<std::uint8_t> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(static_cast<std::uint8_t>(id));
    return ids;
}

std::uint8_t Pick(Dice& dice, const std::vector<std::uint8_t>& ids)
{
    return ids[static_cast<std::size_t>(dice.below(static_cast<int>(ids.size())))];
}

void WriteStats(Slot slot, RosterIndex i, Dice& dice, const SlotPlan& plan, bool monster)
{
    const int lv = dice.range(plan.minLv, plan.maxLv);
    auto stat = [&](int base) { return std::min(255, base + 2 * lv + dice.range(0, 30)); };
    CharaStats v;
    v.lv = lv;
    v.next = dice.range(1, 100); // stored Exp 0..99
    v.hp = (monster ? 90 : 60) + 8 * lv + dice.range(0, 40);
    v.str = stat(monster ? 55 : 40);
    v.agi = stat(monster ? 30 : 40);
    v.intel = stat(monster ? 25 : 40);
    v.cha = stat(35);
    v.ali = dice.range(10, 90);
    v.luk = dice.range(20, 90);
    v.cost = 20 + 6 * lv + dice.range(0, 30);
    WriteCharaStats(slot, i, v);
}

// Roster entries 0..n-1 present: first the fixed characters, then the
// ordinary ones. Returns the number of characters.
int BuildRoster(Slot slot, Dice& dice, const SlotPlan& plan, const ClassChoice& classes)
{
    std::vector<int> fixedIds;
    for (int j = 0; j < static_cast<int>(FixedCharaCount); ++j)
        fixedIds.push_back(j);
    dice.shuffle(fixedIds);

    int n = 0;
    for (int f = 0; f < plan.fixedCharas; ++f, ++n) {
        const RosterIndex i(n);
        const int j = fixedIds[static_cast<std::size_t>(f)];
        SetCharaClass(slot, i, Pick(dice, classes.heroes));
        SetCharaKind(slot, i, static_cast<std::uint8_t>(FirstFixedCharaId + j));
        // The fixed characters' names are the last 25 of the fixed pool.
        SetCharaName(slot, i, FuncValue4(static_cast<std::uint32_t>(20 + j)));
        SetCharaEquip(slot, i, static_cast<std::uint8_t>(dice.range(1, 200)));
        WriteStats(slot, i, dice, plan, false);
    }
    for (int o = 0; o < plan.ordinaryCharas; ++o, ++n) {
        const RosterIndex i(n);
        const int roll = dice.below(100);
        const bool monster = roll >= 80;
        const auto position = static_cast<std::uint32_t>(dice.below(550));
        std::uint16_t name = 0;
        if (monster) {
            name = FuncValue3(position);
            SetCharaClass(slot, i, Pick(dice, classes.monsters));
            SetCharaSize(slot, i, dice.chance(50));
        } else if (roll < 45) {
            name = FuncValue1(position);
            SetCharaClass(slot, i, Pick(dice, classes.people));
        } else {
            name = FuncValue2(position);
            SetCharaClass(slot, i, Pick(dice, classes.people));
        }
        SetCharaPresent(slot, i, true); // kind = class, as the editor does
        SetCharaName(slot, i, name);
        if (dice.chance(80))
            SetCharaEquip(slot, i, static_cast<std::uint8_t>(dice.range(1, 200)));
        WriteStats(slot, i, dice, plan, monster);
    }
    return n;
}

// An army with nobody in it: every position byte 0x55 (what a removal
// leaves), every member byte and stock place 255.
void ClearArmy(Slot slot)
{
    FillField(slot, layout::kUnitPosition, layout::kFreedPosition);
    FillField(slot, layout::kUnitMember, layout::kNoEntry);
    FillField(slot, layout::kStock, layout::kNoEntry);
}

void BuildArmy(Slot slot, Dice& dice, const SlotPlan& plan, int charas)
{
    std::vector<int> order;
    for (int k = 0; k < charas; ++k)
        order.push_back(k);
    dice.shuffle(order);
    if (plan.flaws)
        order.pop_back(); // this character stands nowhere

    std::size_t next = 0;
    for (int u = 0; u < plan.units && next < order.size(); ++u) {
        const UnitIndex unit(u);
        std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        dice.shuffle(cells);
        const int size = dice.range(3, 5);
        for (int m = 0; m < size && next < order.size(); ++m, ++next) {
            const RosterIndex k(order[next]);
            PlaceMember(slot, unit, FormationCell(cells[static_cast<std::size_t>(m)]), k, true);
            const bool leads = m == 0 && !(plan.flaws && u == 1);
            SetCharaLeader(slot, k, leads);
        }
    }
    for (; next < order.size(); ++next) {
        const RosterIndex k(order[next]);
        SetCharaLeader(slot, k, false);
        AddToStock(slot, k);
    }
}

void BuildCampaign(Slot slot, Dice& dice, const SlotPlan& plan)
{
    for (auto p : TarotPlace::all())
        SetTarotCard(slot, p, std::nullopt);
    for (int p = 0; p < plan.tarotCards; ++p)
        SetTarotCard(slot, TarotPlace(p), TarotCard(dice.below(TarotCard::count)));

    std::vector<std::uint8_t> items = Ids(1, 200);
    dice.shuffle(items);
    for (int e = 0; e < plan.inventoryEntries; ++e)
        SetInventoryEntry(slot, InventoryIndex(e), items[static_cast<std::size_t>(e)],
                          static_cast<std::uint8_t>(dice.range(1, 20)));

    const auto encoded = EncodeGameText(plan.leaderName);
    if (!encoded || encoded->size() > NameFieldBytes)
        throw std::logic_error(std::string("not a game-text name: ") + plan.leaderName);
    LeaderNameBytes name{};
    std::copy(encoded->begin(), encoded->end(), name.begin());
    SetOpinionLeaderName(slot, name);
    WriteOpinionLeaderSex(slot, plan.femaleLeader);

    WriteFunds(slot, plan.funds);
    WriteChaosFrame(slot, plan.chaosFrame);
    WriteElapsedDays(slot, plan.days);
    StageSet cleared;
    for (int st = 1; st <= plan.lastClearedStage; ++st)
        cleared.insert(StageId(st));
    WriteClearedStages(slot, cleared);
}

SaveImage MakeDemoSave()
{
    // Class ids of the catalogue: 1..60 the ranks of people, 48..63 the
    // higher ones that suit a fixed character, 65..94 creatures.
    const ClassChoice classes{Ids(1, 60), Ids(48, 63), Ids(65, 94)};

    SaveImage image(kImageSize, 0);
    for (auto s : SlotIndex::all()) {
        const SlotPlan& plan = kPlans[s.value()];
        Dice dice(plan.seed);
        const Slot slot{image, s};
        slot.setU16(kMarkerOffset, kSlotInUseMarker);
        const int charas = BuildRoster(slot, dice, plan, classes);
        ClearArmy(slot);
        BuildArmy(slot, dice, plan, charas);
        BuildCampaign(slot, dice, plan);
    }
    UpdateSlotChecksums(image);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_save <output.srm>\n");
        return 2;
    }
    const SaveImage image = MakeDemoSave();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes().data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_demo_save: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
