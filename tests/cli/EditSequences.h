#pragma once

// Random sequences of the edits that both front ends offer, each once as
// the text of an `edit` operation and once as what a user does in the
// editor's windows for it. The command-line side and the windows' side of
// the differential tests share only this list.

#include "CliFixture.h"
#include "FakeFileStore.h"
#include "cli/SrmTool.h"
#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "vocab/Names.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace valgard::test {

struct EditStep {
    enum class Kind {
        Funds, Days, ChaosFrame, Sex,                          // a: the value
        Stat,                                                  // chara a, field b, value c
        Class, Equip, Fixed, Name, Present, Large,             // chara a, value b (Fixed: picker row;
                                                               // Name: code, c its row or -1)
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
        case 10: {
            // A name of the picker's first pool at a row, or OK without one.
            const int row = chance(25) ? -1 : pick(0, 30);
            s = {K::Name, chara(), row < 0 ? NoNameCode : FuncValue1(static_cast<std::uint32_t>(row)), row};
            break;
        }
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

// The saves the sequences are tried on.
inline std::vector<std::uint8_t> DemoSaveBytes()
{
    std::ifstream in(VALGARD_DEMO_SAVE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stored values the fields cannot show and units the roster list cannot
// name: Exp 150 and HP 65535 on characters 0..5, a sex byte of 2, funds
// above the field's limit, nameless members in units 1 and 3, an absent
// named entry, fixed characters, members after a 255.
inline SaveImage OddValues()
{
    SaveImage image = OddSave();
    for (int i = 0; i < 6; ++i) {
        image.setU8(At(1, r::kExp + i), 150);
        image.setU16(At(1, r::kHp + 2 * i), 65535);
        image.setU8(At(1, r::kKind + i), i % 2 ? 101 + i : 20 + i);
    }
    for (int i = 4; i < 10; ++i)
        image.setU16(At(1, r::kName + 2 * i), i == 6 ? kNoName : FuncValue1(static_cast<std::uint32_t>(i)));
    image.setU8(At(1, r::kKind + 7), 0); // absent, named
    SetUnitBytes(image, 1, 1, {0, 1, 50, 6, 255}, {0, 5, 1, 6, 0x55});
    UpdateSlotChecksums(image);
    return image;
}

// The stock is full (every place holds a character, some twice).
inline SaveImage FullStock()
{
    SaveImage image = OddValues();
    for (int p = 0; p < 100; ++p)
        image.setU8(At(1, r::kStock + p), static_cast<std::uint8_t>(p % 90));
    UpdateSlotChecksums(image);
    return image;
}

inline const std::string kEditedPath = "game.srm";

struct EditOutcome {
    int status = 0; // of the command line
    std::string error;
    std::vector<std::uint8_t> file;
    std::string refused; // the operation refused first, if any
    std::size_t refusedAt = 0; // its place in the sequence
};

// One `edit` call with the steps, in-process on an in-memory disk.
inline EditOutcome ThroughCommandLine(const std::vector<std::uint8_t>& save, const std::vector<EditStep>& steps)
{
    FakeFileStore store;
    store.files[kEditedPath] = save;
    std::istringstream in;
    std::ostringstream out, err;
    SrmTool tool(store, in, out, err);
    std::vector<std::string> args = {"edit", kEditedPath};
    for (const EditStep& s : steps)
        args.push_back(s.text());
    EditOutcome o;
    o.status = tool.run(args);
    o.error = err.str();
    o.file = store.files[kEditedPath];
    if (o.status == 4) {
        // "valgard-srm: OP: why; nothing written"
        const auto start = o.error.find(": ") + 2;
        o.refused = o.error.substr(start, o.error.find(": ", start) - start);
    }
    return o;
}

} // namespace valgard::test
