/*
 * Runs every slot reader and the game-text codec over whatever bytes a slot holds, and checks that
 * raw and decoded views agree. ReadWholeSlot decodes the roster names once and reuses them for
 * characters, unit members, the stock and the unit check. It adds text lengths and raw values into
 * one count that the caller keeps, so that no read is skipped.
 */
#include "SlotReadout.h"

#include "FuzzCheck.h"

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/UnitCheck.h"
#include "model/Units.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

namespace valgard::fuzz {

void CheckGameTextRoundTrip(std::string_view text)
{
    const auto encoded = EncodeGameText(text);
    // When the text cannot be encoded, its writable prefix must end before the text does, so the
    // codec and the prefix check have to agree on where the text stops being writable.
    if (!encoded) {
        FUZZ_REQUIRE(WritableGameTextPrefix(text) < text.size());
        return;
    }
    FUZZ_REQUIRE(WritableGameTextPrefix(text) == text.size());
    // Every code takes at least one byte, so as many characters as bytes
    // reads it all; the padding after it decodes to nothing.
    FUZZ_REQUIRE(DecodeGameText(*encoded, 0, static_cast<int>(encoded->size())) == text);
}

std::size_t ReadWholeSlot(ConstSlot slot)
{
    std::size_t shown = 0;
    const auto codes = ReadRosterNames(slot);
    const DisplayNames names = NameTexts(codes);
    for (auto i : RosterIndex::all()) {
        const CharaRecord c = ReadChara(slot, i);
        const CharaStats stats = StatsOf(c);
        // NEXT Lv is derived from Exp, so whatever byte Exp holds, the derived value must stay
        // within 0..kNextLvMax.
        FUZZ_REQUIRE(stats.next >= 0 && stats.next <= kNextLvMax);
        shown += names[i.value()].size() + FuncFixName(c.kind).size() + FuncClass(c.classId).size()
                 + FuncItem(c.equip).size();
    }
    for (auto u : UnitIndex::all()) {
        const UnitBytes bytes = ReadUnitBytes(slot, u);
        for (const UnitMember& m : ReadUnit(slot, u)) {
            // Each decoded member must come from the member byte at its own slot, and that byte
            // must hold the member's roster number.
            FUZZ_REQUIRE(bytes.member[m.slot.value()] == m.chara.value());
            shown += names[m.chara.value()].size();
        }
        // A member found at a cell must have that cell's number in the low nibble of its position
        // byte.
        for (auto c : FormationCell::all())
            if (const auto j = MemberAtCell(slot, u, c))
                FUZZ_REQUIRE((bytes.position[j->value()] & 0x0F) == c.value());
    }
    for (RosterIndex k : ReadStock(slot))
        shown += names[k.value()].size() + CountInStock(slot, k) + CountInUnits(slot, k);
    shown += ReadStockBytes(slot)[0];

    const UnitProblems report = FindUnitProblems(slot, names, BlankNames(codes));
    for (const auto* problems : {&report.leaders, &report.registration})
        for (const UnitProblem& p : *problems)
            shown += p.name.size() + static_cast<std::size_t>(p.unitNumber + p.count);

    for (std::uint8_t card : ReadTarotHand(slot))
        shown += FuncTalot(card).size();
    for (const InventoryEntry& e : ReadInventory(slot))
        shown += FuncItem(e.item).size() + e.count;
    const LeaderNameBytes name = ReadOpinionLeaderName(slot);
    // The leader name is decoded from arbitrary bytes and then put through the round-trip check,
    // so whatever it decodes to must encode back to itself whenever it can be encoded.
    const std::string leader = DecodeGameText(name, 0, NameFieldChars);
    CheckGameTextRoundTrip(leader);
    shown += leader.size() + ReadOpinionLeaderSex(slot) + ReadFunds(slot) + ReadChaosFrame(slot)
             + ReadElapsedDays(slot);
    for (StageId stage : ReadClearedStages(slot))
        shown += StageName(stage.value()).size();
    shown += SlotInUse(slot) + ComputeSlotChecksum(slot) + StoredSlotChecksum(slot);
    return shown;
}

} // namespace valgard::fuzz
