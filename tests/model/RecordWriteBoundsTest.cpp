/*
 * Runs every record writer on images of noise bytes, in every slot, and checks that each changes
 * only the bytes it declares. Each Op lambda does two things: it calls its writer with arguments
 * drawn from Args, and it records the allowed slot-relative offsets and bit masks in an Allowed.
 * The test then diffs the result against the untouched noise. It maps each changed file offset
 * back to r by subtracting 2730 times the slot index. A changed byte must appear in the map and
 * may differ only in allowed bits.
 */
#include "RecordFixture.h"

#include "model/Campaign.h"
#include "model/Roster.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Every record operation, run on images of random bytes in every slot, may
// change only the bytes its field owns, and in a flags byte only its own
// bit. The allowed offsets below are the format's, written out here.
using namespace valgard;
using namespace valgard::test;

namespace {

// Offsets missing from the map must not change at all. Masks from repeated or overlapping range
// calls are ORed together, so a byte named twice allows the union of both masks.
struct Allowed {
    std::map<int, std::uint8_t> bits; // slot-relative offset -> bits that may change

    // Both ends are inclusive. The default mask 0xFF lets the whole byte change.
    void range(int first, int last, std::uint8_t mask = 0xFF)
    {
        for (int r = first; r <= last; ++r)
            bits[r] |= mask;
    }
    // Unit u owns five position bytes from 1806 + 5u and five member bytes from 1931 + 5u. For
    // example, unit 2 owns 1816..1820 and 1941..1945.
    void unit(int u)
    {
        range(1806 + 5 * u, 1810 + 5 * u);
        range(1931 + 5 * u, 1935 + 5 * u);
    }
    // Bit 7 of flags bytes 206..305 is the leader bit, one byte per roster index 0..99. Any
    // character's leader bit may change, not only one in the edited unit.
    void leaderFlags() { range(206, 305, 0x80); }
};

// Arguments drawn from the run number.
struct Args {
    std::uint32_t n;
    // Mixes n with a salt in wrapping 32-bit unsigned arithmetic, then reduces modulo count to
    // 0..count-1. A given n and salt always give the same pick, so each run is reproducible.
    // Different salts give different draws from one run, as with cell(3) and cell(7) in
    // ExchangeCells.
    int pick(int count, int salt) const { return static_cast<int>((n * 2654435761u + salt * 40503u) % count); }
    RosterIndex chara(int salt = 1) const { return RosterIndex(pick(100, salt)); }
    UnitIndex unit() const { return UnitIndex(pick(25, 2)); }
    FormationCell cell(int salt = 3) const { return FormationCell(pick(10, salt)); }
    std::uint8_t byte(int salt = 4) const { return static_cast<std::uint8_t>(pick(256, salt)); }
    bool flag() const { return pick(2, 5) == 1; }
};

using Run = std::function<void(SaveImage&, SlotIndex, const Args&, Allowed&)>;

struct Op {
    const char* name;
    Run run;
};

std::vector<Op> Operations()
{
    return {
        {"WriteCharaStats", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // chara() with its default salt is deterministic, so i is the same character the
             // writer receives below.
             const int i = a.chara().value();
             // Several values exceed their field's width or are negative. Examples are up to 69999
             // for a two-byte field and -100..199 for the NEXT Lv value. Even so, only the field's
             // own bytes may change.
             WriteCharaStats({im, s}, a.chara(), {a.byte(1), a.pick(300, 2) - 100, a.pick(70000, 3), a.byte(4), a.byte(5),
                                                a.byte(6), a.byte(7), a.byte(8), a.byte(9), a.pick(70000, 10)});
             // One-byte tables indexed by character: Lv 306, Exp 406, then Str, Agi, Int, Cha, Ali
             // and Luk from 706 to 1206.
             for (int first : {306, 406, 706, 806, 906, 1006, 1106, 1206})
                 ok.range(first + i, first + i);
             // HP and the value at 1306 are two bytes per character, so character i owns base + 2i
             // and the byte after it.
             ok.range(506 + 2 * i, 507 + 2 * i);
             ok.range(1306 + 2 * i, 1307 + 2 * i);
         }},
        {"SetCharaKind", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaKind({im, s}, a.chara(), a.byte());
             ok.range(6 + a.chara().value(), 6 + a.chara().value());
         }},
        {"SetCharaPresent", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Presence has no byte of its own; it is allowed to change only the kind byte at 6 +
             // i.
             SetCharaPresent({im, s}, a.chara(), a.flag());
             ok.range(6 + a.chara().value(), 6 + a.chara().value());
         }},
        {"SetCharaClass", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaClass({im, s}, a.chara(), a.byte());
             ok.range(106 + a.chara().value(), 106 + a.chara().value());
         }},
        {"SetCharaSize", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaSize({im, s}, a.chara(), a.flag());
             // Size is bit 6 of the flags byte, so only the 0x40 bit may flip.
             ok.range(206 + a.chara().value(), 206 + a.chara().value(), 0x40);
         }},
        {"SetCharaLeader", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaLeader({im, s}, a.chara(), a.flag());
             ok.range(206 + a.chara().value(), 206 + a.chara().value(), 0x80);
         }},
        {"SetCharaEquip", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaEquip({im, s}, a.chara(), a.byte());
             ok.range(1506 + a.chara().value(), 1506 + a.chara().value());
         }},
        {"SetCharaName", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             SetCharaName({im, s}, a.chara(), static_cast<std::uint16_t>(a.pick(65536, 6)));
             ok.range(1606 + 2 * a.chara().value(), 1607 + 2 * a.chara().value());
         }},
        {"PlaceMember", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Placing a member may touch the chosen unit's position and member bytes and any
             // character's leader bit, but no other unit's tables.
             PlaceMember({im, s}, a.unit(), a.cell(), a.chara(), a.flag());
             ok.unit(a.unit().value());
             ok.leaderFlags();
         }},
        {"RemoveMember", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             RemoveMember({im, s}, a.unit(), a.cell());
             ok.unit(a.unit().value());
             ok.leaderFlags();
         }},
        {"ExchangeCells", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Exchanging cells is allowed only the unit's five position bytes; its member bytes
             // must stay as they were.
             ExchangeCells({im, s}, a.unit(), a.cell(3), a.cell(7));
             ok.range(1806 + 5 * a.unit().value(), 1810 + 5 * a.unit().value());
         }},
        {"ToggleLeader", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Toggling a leader may touch leader bits only, none of the unit tables.
             ToggleLeader({im, s}, a.unit(), a.cell());
             ok.leaderFlags();
         }},
        {"AddToStock", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             AddToStock({im, s}, a.chara());
             // The stock list is 100 places at 2056..2155. Adding may rewrite any of them.
             ok.range(2056, 2155);
         }},
        {"RemoveFromStock", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             RemoveFromStock({im, s}, a.chara());
             ok.range(2056, 2155);
         }},
        {"StockAllUnplaced", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // About one entry in three is marked blank, each drawn with its own index as the
             // salt.
             BlankEntries blank{};
             for (int k = 0; k < 100; ++k)
                 blank[k] = a.pick(3, k) == 0;
             StockAllUnplaced({im, s}, blank);
             ok.range(2056, 2155);
         }},
        {"SetTarotCard", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             const int p = a.pick(14, 7);
             SetTarotCard({im, s}, TarotPlace(p), TarotCard::tryMake(a.pick(23, 8)));
             // Tarot places are one byte each at 2181..2194, 14 in all.
             ok.range(2181 + p, 2181 + p);
         }},
        {"SetInventoryEntry", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             const int e = a.pick(62, 9);
             SetInventoryEntry({im, s}, InventoryIndex(e), a.byte(1), a.byte(2));
             // Inventory entry e owns two bytes at 2195 + 2e. The table covers 62 entries,
             // 2195..2318.
             ok.range(2195 + 2 * e, 2196 + 2 * e);
         }},
        {"SetAllItemCounts", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Half the runs set every count to zero; the others use a drawn byte.
             SetAllItemCounts({im, s}, a.pick(2, 10) ? a.byte() : 0);
             ok.range(2195, 2318);
         }},
        {"SetOpinionLeaderName", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             LeaderNameBytes name{};
             for (int i = 0; i < 16; ++i)
                 name[i] = a.byte(i);
             SetOpinionLeaderName({im, s}, name);
             // The leader name is 16 bytes at 2321..2336, each byte drawn with its index as the
             // salt.
             ok.range(2321, 2336);
         }},
        {"WriteOpinionLeaderSex", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             WriteOpinionLeaderSex({im, s}, a.flag());
             ok.range(2338, 2338);
         }},
        {"WriteFunds", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // The product wraps in 32-bit unsigned arithmetic, so funds values spread over the
             // full four-byte range at 2348..2351.
             WriteFunds({im, s}, a.n * 2654435761u);
             ok.range(2348, 2351);
         }},
        {"WriteChaosFrame", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Values up to 99999 must still change only the single byte at 2352.
             WriteChaosFrame({im, s}, a.pick(100000, 11));
             ok.range(2352, 2352);
         }},
        {"WriteElapsedDays", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             // Values up to 999999 must change only the two bytes at 2659..2660.
             WriteElapsedDays({im, s}, a.pick(1000000, 12));
             ok.range(2659, 2660);
         }},
        {"WriteClearedStages", [](SaveImage& im, SlotIndex s, const Args& a, Allowed& ok) {
             StageSet stages;
             // Each stage is in the set or not, depending on a pick salted with its id. The set is
             // stored in the four bytes 2653..2656.
             for (auto st : StageId::all())
                 if (a.pick(2, st.value()))
                     stages.insert(st);
             WriteClearedStages({im, s}, stages);
             ok.range(2653, 2656);
         }},
        {"NewGamePlus", [](SaveImage& im, SlotIndex s, const Args&, Allowed& ok) {
             // New Game Plus takes no arguments. It may change the range 2653..2683 and the range
             // 2360..2509, and nothing else.
             NewGamePlus({im, s});
             ok.range(2653, 2683);
             ok.range(2360, 2509);
         }},
    };
}

} // namespace

TEST(RecordWriteBounds, EveryOperationWritesOnlyItsOwnBytesInItsOwnSlot)
{
    const auto ops = Operations();
    // Forty runs, each with its own noise seed. Every run crossed with every slot and every
    // operation gives the full matrix.
    for (std::uint32_t n = 0; n < 40; ++n) {
        const SaveImage noise = NoiseImage(100 + n);
        for (auto s : SlotIndex::all()) {
            for (const auto& op : ops) {
                SCOPED_TRACE(testing::Message() << op.name << " run " << n << " slot " << s.value());
                // A fresh copy for each operation keeps one operation's writes out of the next
                // one's diff.
                SaveImage image = noise;
                Allowed ok;
                op.run(image, s, Args{n}, ok);
                for (std::size_t i : DifferingOffsets(noise, image)) {
                    // A write into another slot gives an r that is negative or past the slot,
                    // which the map never holds. ASSERT_NE then ends the whole test at the first
                    // stray write.
                    const long long r = static_cast<long long>(i) - 2730LL * s.value();
                    const auto it = ok.bits.find(static_cast<int>(r));
                    ASSERT_NE(it, ok.bits.end()) << "wrote file offset " << i << " (r = " << r << ")";
                    const auto changed = static_cast<std::uint8_t>(noise.u8(i) ^ image.u8(i));
                    // XOR marks the flipped bits. Any flipped bit outside the allowed mask fails.
                    EXPECT_EQ(changed & ~it->second, 0) << "changed bits " << int(changed) << " at r = " << r;
                }
            }
        }
    }
}
