// The command line against the editor's windows: random sequences of the
// edits both offer, once as one `edit` call and once as the windows drive
// the page state for a user who does the same, each followed by a save; the
// two files must be equal byte for byte.
//
// The windows' side is written here from what their event handlers do
// (ui/CharacterPage, ui/UnitPage, ui/CampaignPage, the main window's
// save), apart from the command line's code: a press on a roster entry
// commits the numbers of the character shown and a changed selection
// shows the entry; the presence box runs its rule only when a click
// changes it; the unit page places and stocks the roster list's selection;
// the unit chosen in the list is drawn again only when it changes, or when
// the page is shown again; "保存" commits the pages and writes.
// tests/ui/EditDifferentialTest runs the same sequences through the real
// windows, fewer of them, and so checks this account of them too.
//
// Allowed differences, each with the sentence of the README that allows it:
// - "a refused operation or a bad value means the file is not touched": where
//   the command line refuses an operation (unit full, stock full, empty cell,
//   not in the stock), it writes nothing, while the window shows its warning
//   (or, for "リーダー" on an empty cell, does nothing) and goes on. The test
//   then checks that the window refused the same operation first and that
//   the refusal changed nothing there either.
// Not compared, since only one front end offers them: chara.I.leader and
// chara.I.kind values that the fixed-character picker cannot give (the
// command line), and leader.name, whose window is the name keyboard.
#include "EditSequences.h"
#include "FakeFileStore.h"
#include "editor/SaveSession.h"
#include "vocab/Catalogues.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace valgard::test {
namespace {

// The session as the main window's controls drive it.
class Windows {
public:
    explicit Windows(SaveSession& session) : s_(session) {}

    // The user's actions for one step; false when the window refused it (a
    // warning box, or a button that did nothing).
    bool apply(const EditStep& step)
    {
        beforeAction_ = s_.workingImage();
        using K = EditStep::Kind;
        CharacterForm& chara = s_.characterForm();
        CampaignForm& campaign = s_.campaignForm();
        UnitForm& unit = s_.unitForm();
        switch (step.kind) {
        case K::Funds: campaign.setFunds(step.a); return true;
        case K::Days: campaign.setDays(step.a); return true;
        case K::ChaosFrame: campaign.setChaosFrame(step.a); return true;
        case K::Sex:
            // "女" toggled on or off; a click on the choice shown toggles nothing.
            if (campaign.female() != (step.a != 0))
                campaign.setFemale(step.a != 0);
            return true;
        case K::Stat: showCharacter(step.a); chara.setStat(step.b, step.c); return true;
        case K::Class: showCharacter(step.a); chara.setClass(static_cast<std::uint8_t>(step.b)); return true;
        case K::Equip: showCharacter(step.a); chara.setEquipment(static_cast<std::uint8_t>(step.b)); return true;
        case K::Fixed: showCharacter(step.a); chara.setFixedCharacter(step.b); return true;
        case K::Name: showCharacter(step.a); chara.setName(static_cast<std::uint16_t>(step.b)); return true;
        case K::Present:
            showCharacter(step.a);
            // The user ticks or unticks the box only when it shows otherwise.
            if (chara.record().present != (step.b != 0))
                chara.setPresent(!chara.record().present);
            return true;
        case K::Large: showCharacter(step.a); chara.setLarge(step.b != 0); return true;
        case K::Tarot:
            campaign.setTarotCard(TarotPlace(step.a), TarotCard::tryMake(step.b));
            return true;
        case K::Item: {
            const auto item = static_cast<std::uint8_t>(step.b);
            const auto count = static_cast<std::uint8_t>(step.c);
            campaign.setItem(InventoryIndex(step.a), item, count, std::string(FuncItem(item)),
                             CampaignForm::CountText(count));
            return true;
        }
        case K::ItemsCount:
            campaign.setItemCount(step.a);
            campaign.setAllItemCounts();
            return true;
        case K::Stages: {
            StageSet stages;
            for (int n : step.stages)
                stages.insert(StageId(n));
            campaign.setClearedStages(stages);
            return true;
        }
        case K::NewGame: campaign.newGame(); return true;
        case K::Place: {
            showUnit(step.a);
            unit.setCheckedCell(FormationCell(step.b));
            // The double-click on the roster entry: its press and selection first.
            pressRosterEntry(step.c);
            const auto result = unit.placeOnCheckedCell(RosterIndex(row_));
            return result == UnitEditResult::Done;
        }
        case K::Remove:
            showUnit(step.a);
            unit.setCheckedCell(FormationCell(step.b));
            return unit.removeFromCheckedCell() == UnitEditResult::Done;
        case K::Leader:
            showUnit(step.a);
            unit.setCheckedCell(FormationCell(step.b));
            return unit.toggleLeader() == UnitEditResult::Done;
        case K::Swap:
            showUnit(step.a);
            // "入れ替え", a press on the first cell (which checks it), one on the second.
            unit.setExchangeMode(true);
            if (unit.pressCell(FormationCell(step.b)))
                return false;
            unit.setCheckedCell(FormationCell(step.b));
            unit.pressCell(FormationCell(step.c));
            unit.setCheckedCell(FormationCell(step.c));
            return true;
        case K::StockAdd:
            showUnitPage();
            pressRosterEntry(step.a);
            return unit.addToStock(RosterIndex(row_)) == UnitEditResult::Done;
        case K::StockRemove: {
            showUnitPage();
            // The user selects the row of the character, the first one.
            const auto& rows = unit.stock();
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (rows[r].chara == RosterIndex(step.a))
                    return unit.removeStockRow(r);
            return false;
        }
        case K::StockFill: showUnitPage(); unit.stockAllUnplaced(); return true;
        }
        return false;
    }

    // The image before the step's action: after the press on a roster
    // entry that selects the character to place or stock, which commits
    // even when the action is then refused.
    const SaveImage& beforeAction() const { return beforeAction_; }

    // "保存".
    void save()
    {
        s_.commitPages();
        ASSERT_TRUE(s_.save({}).ok());
    }

private:
    // ListBoxCharaMouseDown commits; the selection's change shows the entry.
    void pressRosterEntry(int i)
    {
        s_.characterForm().commit();
        if (row_ != i) {
            row_ = i;
            s_.characterForm().select(RosterIndex(i));
        }
        beforeAction_ = s_.workingImage();
    }

    void showCharacter(int i)
    {
        onUnitPage_ = false;
        if (row_ != i)
            pressRosterEntry(i);
    }

    // The unit page shown again draws its cells and stock rows anew.
    void showUnitPage()
    {
        if (onUnitPage_)
            return;
        onUnitPage_ = true;
        s_.unitForm().show();
        s_.unitForm().decodeStock();
    }

    void showUnit(int number)
    {
        showUnitPage();
        if (s_.unitForm().unit() != UnitIndex(number - 1))
            s_.unitForm().setUnit(UnitIndex(number - 1));
    }

    SaveSession& s_;
    SaveImage beforeAction_;
    int row_ = 0; // the roster list's selection: entry 0 at start
    bool onUnitPage_ = false;
};

EditOutcome ThroughWindows(const std::vector<std::uint8_t>& save, const std::vector<EditStep>& steps)
{
    FakeFileStore store;
    store.files[kEditedPath] = save;
    SaveSession session(store);
    EXPECT_TRUE(session.open(kEditedPath).ok());
    Windows windows(session);
    EditOutcome o;
    for (const EditStep& step : steps) {
        if (!windows.apply(step) && o.refused.empty()) {
            o.refused = step.text();
            o.refusedAt = static_cast<std::size_t>(&step - steps.data());
            EXPECT_TRUE(session.workingImage() == windows.beforeAction()) << "a refusal changes nothing: " << step.text();
        }
    }
    windows.save();
    o.file = store.files[kEditedPath];
    return o;
}

int SeedCount()
{
    // The fuzz step of CI runs a longer version.
    if (const char* n = std::getenv("VALGARD_DIFFERENTIAL_SEEDS"))
        return std::max(1, std::atoi(n));
    return 400;
}

TEST(CliDifferential, EditActsAsTheWindowsDoByteForByte)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } saves[] = {
        {"demo", DemoSaveBytes()},
        {"odd values", OddValues().bytes()},
        {"full stock", FullStock().bytes()},
    };
    const int seeds = SeedCount();
    int refused = 0;
    for (const auto& save : saves) {
        ASSERT_EQ(save.bytes.size(), kImageSize) << save.name;
        for (int seed = 0; seed < seeds; ++seed) {
            auto steps = RandomSteps(static_cast<std::uint32_t>(seed));
            std::string trace = std::string(save.name) + ", seed " + std::to_string(seed) + ":";
            for (const EditStep& s : steps)
                trace += " " + s.text();
            SCOPED_TRACE(trace);
            EditOutcome cli = ThroughCommandLine(save.bytes, steps);
            ASSERT_TRUE(cli.status == 0 || cli.status == 4) << cli.error;
            EditOutcome window = ThroughWindows(save.bytes, steps);
            ASSERT_EQ(cli.refused, window.refused);
            if (!cli.refused.empty()) {
                ++refused;
                ASSERT_EQ(cli.file, save.bytes) << "a refusal writes nothing";
                // The steps before the refusal still compare (an edit
                // needs one at least).
                if (window.refusedAt == 0)
                    continue;
                steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(window.refusedAt), steps.end());
                cli = ThroughCommandLine(save.bytes, steps);
                window = ThroughWindows(save.bytes, steps);
                ASSERT_TRUE(cli.refused.empty() && window.refused.empty());
            }
            const auto at = Differences(cli.file, window.file);
            ASSERT_TRUE(at.empty()) << at.size() << " bytes differ, the first at file offset " << at.front();
        }
    }
    // Both outcomes are exercised.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 3 * seeds);
}

} // namespace
} // namespace valgard::test
