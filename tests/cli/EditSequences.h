#pragma once

// Random sequences of the edits that both front ends offer, each once as
// the text of an `edit` operation and once as what a user does in the
// editor's windows for it. The command-line side and the windows' side of
// the differential tests share only this list.

#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "vocab/Names.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace valgard::test {

struct EditStep {
    enum class Kind {
        Funds, Days, ChaosFrame, Sex,                          // a: the value
        Stat,                                                  // chara a, field b, value c
        Class, Equip, Fixed, Name, Present, Large,             // chara a, value b (Fixed: picker row)
        Tarot,                                                 // place a, card b (-1: none)
        Item,                                                  // entry a, item b, count c
        ItemsCount,                                            // count a
        Stages,                                                // the stage numbers
        NewGame,
        Place,                                                 // unit a, cell b, chara c
        Remove, Leader,                                        // unit a, cell b
        Swap,                                                  // unit a, cells b and c
        StockAdd, StockRemove,                                 // chara a
        StockFill,
    };
    EditStep(Kind k, int a_ = 0, int b_ = 0, int c_ = 0) : kind(k), a(a_), b(b_), c(c_) {}

    Kind kind;
    int a, b, c;
    std::vector<int> stages;

    std::string text() const
    {
        const auto n = [](int v) { return std::to_string(v); };
        const std::string chara = "chara." + n(a) + ".";
        const std::string unit = "unit." + n(a) + ".";
        switch (kind) {
        case Kind::Funds: return "funds=" + n(a);
        case Kind::Days: return "days=" + n(a);
        case Kind::ChaosFrame: return "chaos_frame=" + n(a);
        case Kind::Sex: return a ? "sex=female" : "sex=male";
        case Kind::Stat: return chara + std::string(kCharaStatFields[static_cast<std::size_t>(b)].key) + "=" + n(c);
        case Kind::Class: return chara + "class=" + n(b);
        case Kind::Equip: return chara + "equip=" + n(b);
        case Kind::Fixed: return chara + "kind=" + n(FirstFixedCharaId + b);
        case Kind::Name: return chara + "name=" + n(b);
        case Kind::Present: return chara + "present=" + n(b);
        case Kind::Large: return chara + "large=" + n(b);
        case Kind::Tarot: return "tarot." + n(a) + "=" + (b < 0 ? std::string("none") : n(b));
        case Kind::Item: return "item." + n(a) + "=" + n(b) + ":" + n(c);
        case Kind::ItemsCount: return "items.count=" + n(a);
        case Kind::Stages: {
            std::string list;
            for (int s : stages)
                list += (list.empty() ? "" : ",") + n(s);
            return "stages=" + (list.empty() ? std::string("none") : list);
        }
        case Kind::NewGame: return "newgame";
        case Kind::Place: return unit + "place=" + n(b) + ":" + n(c);
        case Kind::Remove: return unit + "remove=" + n(b);
        case Kind::Leader: return unit + "leader=" + n(b);
        case Kind::Swap: return unit + "swap=" + n(b) + ":" + n(c);
        case Kind::StockAdd: return "stock.add=" + n(a);
        case Kind::StockRemove: return "stock.remove=" + n(a);
        case Kind::StockFill: return "stock.fill";
        }
        return {};
    }
};

// 6 to 12 steps. Characters, units and cells come mostly from a few, so
// that the steps meet: the same entry shown, placed, stocked and renamed.
inline std::vector<EditStep> RandomSteps(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    // A value of a field: its ends more often than not.
    const auto value = [&](int max) {
        switch (pick(0, 3)) {
        case 0: return 0;
        case 1: return max;
        default: return pick(0, max);
        }
    };
    const auto chara = [&] { return chance(75) ? pick(0, 9) : pick(0, 99); };
    const auto unit = [&] { return chance(80) ? pick(1, 3) : pick(1, 25); };
    const auto cell = [&] { return pick(0, 9); };

    using K = EditStep::Kind;
    std::vector<EditStep> steps(static_cast<std::size_t>(pick(6, 12)), EditStep{K::NewGame});
    for (EditStep& s : steps) {
        switch (pick(0, 24)) {
        case 0: s = {K::Funds, value(static_cast<int>(kFundsMax))}; break;
        case 1: s = {K::Days, value(65535)}; break;
        case 2: s = {K::ChaosFrame, value(255)}; break;
        case 3: s = {K::Sex, pick(0, 1)}; break;
        case 4:
        case 5:
        case 6: {
            const int field = pick(0, static_cast<int>(kCharaStatFields.size()) - 1);
            s = {K::Stat, chara(), field, value(kCharaStatFields[static_cast<std::size_t>(field)].max)};
            break;
        }
        case 7: s = {K::Class, chara(), pick(1, 101)}; break;
        case 8: s = {K::Equip, chara(), pick(0, 200)}; break;
        case 9: s = {K::Fixed, chara(), pick(0, static_cast<int>(FixedCharaCount) - 1)}; break;
        case 10: s = {K::Name, chara(), chance(25) ? NoNameCode : FuncValue1(static_cast<std::uint32_t>(pick(0, 30)))}; break;
        case 11:
        case 12: s = {K::Present, chara(), pick(0, 1)}; break;
        case 13: s = {K::Large, chara(), pick(0, 1)}; break;
        case 14: s = {K::Tarot, pick(0, 13), pick(-1, 21)}; break;
        case 15: s = {chance(70) ? K::Item : K::ItemsCount, pick(0, 61), pick(0, 200), value(255)}; break;
        case 16:
            s = {K::Stages};
            for (int st = 1; st <= 30; ++st)
                if (chance(30))
                    s.stages.push_back(st);
            break;
        case 17: s = {chance(30) ? K::NewGame : K::StockFill}; break;
        case 18:
        case 19: s = {K::Place, unit(), cell(), chara()}; break;
        case 20: s = {K::Remove, unit(), cell()}; break;
        case 21: s = {K::Swap, unit(), cell(), cell()}; break;
        case 22: s = {K::Leader, unit(), cell()}; break;
        case 23: s = {K::StockAdd, chara()}; break;
        default: s = {K::StockRemove, chara()}; break;
        }
        if (s.kind == K::ItemsCount)
            s.a = value(255);
    }
    return steps;
}

} // namespace valgard::test
