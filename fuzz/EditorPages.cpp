/*
 * Implements SlotPages over a SaveSession's working image and selected slot, so a fuzz target can
 * run the editor pages' reads and writes without a UI. Each show or decode step reads records from
 * the working image and looks up their text through the name, class, item and tarot functions,
 * adding the text lengths to shown; scalar fields land in public members instead. The commit steps
 * write those members back into the selected slot. allowCommit marks in a ChangeMask the fields
 * that those commits write.
 */
#include "EditorPages.h"

#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/RecordLayout.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"

namespace valgard::fuzz {

void EditorPages::allowCommit(ChangeMask& mask) const
{
    using namespace layout;
    const SlotIndex s = slot();
    // Allows every stat field of the selected character, plus the sex, funds, chaos frame and days
    // fields: these are what commitStats and the four scalar commits write.
    for (const CharaStatField& f : kCharaStatFields)
        mask.allow(s, *f.field, chara.value());
    for (const RecordField* f : {&kLeaderSex, &kFunds, &kChaosFrame, &kElapsedDays})
        mask.allowField(s, *f);
}

void EditorPages::showCharacter()
{
    const CharaRecord c = ReadChara(image(), slot(), chara);
    stats = StatsOf(c);
    shown += FuncFixName(c.kind).size() + FuncClass(c.classId).size() + FuncItem(c.equip).size()
             + FuncName(c.nameCode).size();
}

void EditorPages::decodeRosterNames()
{
    const auto codes = ReadRosterNames(image(), slot());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // names is indexed by roster position. showUnit and decodeStock look names up here, so
        // they use whatever the last decodeRosterNames call stored.
        names[i] = std::string(FuncName(codes[i]));
        shown += names[i].size();
    }
}

void EditorPages::showUnit()
{
    for (const UnitMember& m : ReadUnit(image(), slot(), unit))
        shown += names[m.chara.value()].size() + (m.cell ? 1 : 0) + (m.leader ? 1 : 0);
    for (auto c : FormationCell::all())
        shown += MemberAtCell(image(), slot(), unit, c) ? 1 : 0;
}

void EditorPages::decodeStock()
{
    for (RosterIndex k : ReadStock(image(), slot()))
        shown += names[k.value()].size();
}

void EditorPages::decodeTarot()
{
    for (std::uint8_t card : ReadTarotHand(image(), slot()))
        shown += FuncTalot(card).size();
}

void EditorPages::decodeItems()
{
    for (const InventoryEntry& e : ReadInventory(image(), slot()))
        shown += FuncItem(e.item).size() + e.count;
}

void EditorPages::decodeLeaderName()
{
    const LeaderNameBytes name = ReadOpinionLeaderName(image(), slot());
    shown += DecodeGameText(name, 0, NameFieldChars).size();
}

// Any nonzero stored byte reads as female; commitSex writes the flag back as a bool.
void EditorPages::decodeSex() { female = ReadOpinionLeaderSex(image(), slot()) != 0; }
void EditorPages::decodeFunds() { funds = ReadFunds(image(), slot()); }
void EditorPages::decodeChaosFrame() { chaosFrame = ReadChaosFrame(image(), slot()); }
void EditorPages::decodeDays() { days = ReadElapsedDays(image(), slot()); }

void EditorPages::commitStats() { WriteCharaStats(image(), slot(), chara, stats); }
void EditorPages::commitSex() { WriteOpinionLeaderSex(image(), slot(), female); }
void EditorPages::commitFunds() { WriteFunds(image(), slot(), funds); }
void EditorPages::commitChaosFrame() { WriteChaosFrame(image(), slot(), chaosFrame); }
void EditorPages::commitDays() { WriteElapsedDays(image(), slot(), days); }

} // namespace valgard::fuzz
