// Random sequences of the editor's edits on a save, with slot changes,
// reverts, saves (some failing, some over a file changed on disk) and
// reopens, through the save session and an in-memory disk. Every step may
// change only the bits its fields own; every save writes exactly the
// session's pristine image, which reopens as written and differs from the
// file as opened only inside the three page regions and the checksums.
#include "ChangeMask.h"
#include "DemoSave.h"
#include "FuzzCheck.h"

#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "editor/SaveSession.h"
#include "model/Units.h"
#include "tests/model/FakeFileStore.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace valgard;
using fuzz::ChangeMask;

namespace {

// The only path the session opens and saves; every disk change and check uses this key in the fake
// store.
const std::string kPath = "/saves/game.srm";

// ConsumeEnum draws from 0 to kMaxValue, so kMaxValue must name the last step for every step to be
// reachable.
enum class Step {
    Kind, Present, Class, Size, LeaderFlag, Equip, Name, Stats, SelectChara, SelectUnit,
    Place, Remove, Exchange, ToggleLeaderFlag, AddStock, RemoveStock, StockAll,
    Tarot, Item, AllItems, LeaderName, CampaignFields, Stages, NewGame,
    Slot, Revert, Save, DiskChange, DiskFailures, Reopen,
    kMaxValue = Reopen,
};

// One run of the target: the fake disk, a session over it and base_, the bytes last opened. step()
// may only be called after open() succeeded.
class Run {
public:
    // disk_ is declared before session_, so the session is built over a constructed store; the
    // file must be on disk before open() looks for it.
    Run(FuzzedDataProvider& in, std::vector<std::uint8_t> file) : in_(in), base_(std::move(file))
    {
        disk_.files[kPath] = base_;
    }

    bool open() { return session_.open(kPath).ok(); }

    // Snapshots the working image, lets apply() allow the bits the step's fields own, then
    // compares; any changed bit outside the mask aborts with the offset and both byte values.
    void step()
    {
        const Step step = in_.ConsumeEnum<Step>();
        const SaveImage before = session_.workingImage();
        ChangeMask mask(before.size());
        // A Reopen may replace the image anywhere, so no mask check follows it.
        if (!apply(step, before, mask))
            return; // the working image was replaced as a whole
        if (const auto stray = mask.firstStray(before, session_.workingImage())) {
            std::fprintf(stderr, "step %d changed file offset %zu: %02X -> %02X\n", static_cast<int>(step), *stray,
                         before.bytes()[*stray], session_.workingImage().bytes()[*stray]);
            std::abort();
        }
    }

    bool loaded() const { return session_.loaded(); }

private:
    SlotIndex slot() const { return session_.slotIndex(); }
    SaveImage& image() { return session_.workingImage(); }

    // Draws lie in 0..RosterIndex::last, so every pick is a valid index; odd stored values come
    // from the raw setters and the file patches instead.
    RosterIndex chara() { return RosterIndex(in_.ConsumeIntegralInRange(0, RosterIndex::last)); }
    FormationCell cell() { return FormationCell(in_.ConsumeIntegralInRange(0, FormationCell::last)); }
    std::uint8_t byte() { return in_.ConsumeIntegral<std::uint8_t>(); }

    CharacterForm& character() { return session_.characterForm(); }
    UnitForm& unitForm() { return session_.unitForm(); }
    CampaignForm& campaign() { return session_.campaignForm(); }

    // Used before steps that commit the forms first, so whatever the shown character's form and
    // the campaign form write stays allowed.
    void allowCommit(ChangeMask& mask) { fuzz::AllowFormsCommit(mask, slot(), character().shown()); }

    // The leader bit of every character the unit's member bytes name.
    void allowUnitLeaders(ChangeMask& mask, UnitIndex u)
    {
        // Member bytes that are not valid roster indices fail tryMake and are skipped; each valid
        // one has its leader bit allowed.
        for (std::uint8_t m : ReadUnitBytes({image(), slot()}, u).member)
            if (const auto k = RosterIndex::tryMake(m))
                mask.allow(slot(), layout::kCharaFlags, *k, layout::kLeaderBit);
    }

    void allowUnit(ChangeMask& mask, UnitIndex u)
    {
        // Every member slot of the unit may have its position and member bytes rewritten.
        for (auto j : MemberSlot::all()) {
            mask.allow(slot(), layout::kUnitPosition, MemberPlace{u, j});
            mask.allow(slot(), layout::kUnitMember, MemberPlace{u, j});
        }
    }

    // A refused unit or stock edit writes nothing.
    void requireDoneOrUntouched(UnitEditResult result, const SaveImage& before)
    {
        // Anything but Done must leave the whole image byte-for-byte as before the step.
        if (result != UnitEditResult::Done)
            FUZZ_REQUIRE(image() == before);
    }

    bool apply(Step step, const SaveImage& before, ChangeMask& mask)
    {
        using namespace layout;
        const SlotIndex s = slot();
        switch (step) {
        // The direct setters take raw fuzz bytes, so any value reaches the record; each such case
        // allows only the one field of the chosen character.
        case Step::Kind: {
            const auto i = chara();
            mask.allow(s, kCharaKind, i);
            SetCharaKind({image(), s}, i, byte());
            break;
        }
        // Only the kind field is allowed, so the presence flag must be written within it.
        case Step::Present: {
            const auto i = chara();
            mask.allow(s, kCharaKind, i);
            SetCharaPresent({image(), s}, i, in_.ConsumeBool());
            break;
        }
        case Step::Class: {
            const auto i = chara();
            mask.allow(s, kCharaClass, i);
            SetCharaClass({image(), s}, i, byte());
            break;
        }
        // Size and leader each allow a single bit of the flags byte; touching any other flag bit
        // aborts.
        case Step::Size: {
            const auto i = chara();
            mask.allow(s, kCharaFlags, i, kLargeBit);
            SetCharaSize({image(), s}, i, in_.ConsumeBool());
            break;
        }
        case Step::LeaderFlag: {
            const auto i = chara();
            mask.allow(s, kCharaFlags, i, kLeaderBit);
            SetCharaLeader({image(), s}, i, in_.ConsumeBool());
            break;
        }
        case Step::Equip: {
            const auto i = chara();
            mask.allow(s, kCharaEquip, i);
            SetCharaEquip({image(), s}, i, byte());
            break;
        }
        case Step::Name: {
            const auto i = chara();
            mask.allow(s, kCharaName, i);
            SetCharaName({image(), s}, i, in_.ConsumeIntegral<std::uint16_t>());
            break;
        }
        // Nothing is allowed in this case, so a stat that reached the image here would abort the
        // step.
        case Step::Stats: {
            // Typed into the fields: nothing reaches the image before a commit.
            for (int n = 0; n < CharacterForm::kFieldCount; ++n)
                character().setStat(n, in_.ConsumeIntegralInRange(-70000, 70000));
            break;
        }
        case Step::SelectChara:
            // A press on the roster list commits the character shown first.
            allowCommit(mask);
            character().select(chara());
            break;
        case Step::SelectUnit:
            // Only the form's selected unit changes; the mask stays empty.
            unitForm().setUnit(UnitIndex(in_.ConsumeIntegralInRange(0, UnitIndex::last)));
            break;
        // Allowed: the unit's position and member bytes, the leader bits of the members it names
        // before the step, and the leader bit of the placed character.
        case Step::Place: {
            const UnitIndex u = unitForm().unit();
            const auto c = cell();
            const auto k = chara();
            allowUnit(mask, u);
            allowUnitLeaders(mask, u);
            mask.allow(s, kCharaFlags, k, kLeaderBit);
            // One time in four PlaceMember is called directly with a fuzzed flag, bypassing the
            // form's checked cell; otherwise the form places on the cell just checked.
            if (in_.ConsumeIntegralInRange(0, 3) == 0) {
                // A caller whose view of the cell may be wrong.
                requireDoneOrUntouched(PlaceMember({image(), s}, u, c, k, in_.ConsumeBool()), before);
            } else {
                unitForm().setCheckedCell(c);
                requireDoneOrUntouched(*unitForm().placeOnCheckedCell(k), before);
            }
            break;
        }
        case Step::Remove: {
            const UnitIndex u = unitForm().unit();
            allowUnit(mask, u);
            allowUnitLeaders(mask, u);
            unitForm().setCheckedCell(cell());
            requireDoneOrUntouched(*unitForm().removeFromCheckedCell(), before);
            break;
        }
        // Only position bytes are allowed, so an exchange may move members but never change who
        // they are. The first drawn cell is checked and a second drawn cell is pressed; the press
        // must return a result and end exchange mode.
        case Step::Exchange: {
            const UnitIndex u = unitForm().unit();
            for (auto j : MemberSlot::all())
                mask.allow(s, kUnitPosition, MemberPlace{u, j});
            unitForm().setExchangeMode(true);
            unitForm().setCheckedCell(cell());
            FUZZ_REQUIRE(unitForm().pressCell(cell()).has_value() && !unitForm().exchangeMode());
            break;
        }
        // Only the leader bits of the characters the unit names may change.
        case Step::ToggleLeaderFlag:
            allowUnitLeaders(mask, unitForm().unit());
            unitForm().setCheckedCell(cell());
            requireDoneOrUntouched(*unitForm().toggleLeader(), before);
            break;
        // had is the count of k in stock before the edit; a Done add must raise it by exactly one,
        // and a refused one leaves the count and the image alone.
        case Step::AddStock: {
            const auto k = chara();
            const int had = CountInStock({image(), s}, k);
            mask.allowField(s, kStock);
            const auto result = unitForm().addToStock(k);
            requireDoneOrUntouched(result, before);
            FUZZ_REQUIRE(CountInStock({image(), s}, k) == had + (result == UnitEditResult::Done ? 1 : 0));
            break;
        }
        // Mirrors AddStock: a Done removal lowers the count by exactly one.
        case Step::RemoveStock: {
            const auto k = chara();
            const int had = CountInStock({image(), s}, k);
            mask.allowField(s, kStock);
            const auto result = unitForm().removeFromStock(k);
            requireDoneOrUntouched(result, before);
            FUZZ_REQUIRE(CountInStock({image(), s}, k) == had - (result == UnitEditResult::Done ? 1 : 0));
            break;
        }
        // Rows appended past the old row count are the characters just stocked; each must be in
        // stock once and in no unit.
        case Step::StockAll: {
            mask.allowField(s, kStock);
            const std::size_t rows = unitForm().stock().size();
            unitForm().stockAllUnplaced();
            const auto& stock = unitForm().stock();
            for (std::size_t row = rows; row < stock.size(); ++row)
                FUZZ_REQUIRE(CountInStock({image(), s}, stock[row].chara) == 1
                             && CountInUnits({image(), s}, stock[row].chara) == 0);
            break;
        }
        // The drawn number goes through TarotCard::tryMake, so any number it rejects reaches
        // SetTarotCard as no card.
        case Step::Tarot: {
            const TarotPlace place(in_.ConsumeIntegralInRange(0, TarotPlace::last));
            mask.allow(s, kTarotHand, place);
            SetTarotCard({image(), s}, place, TarotCard::tryMake(in_.ConsumeIntegralInRange(0, 23)));
            break;
        }
        // Both the item and the count of this one entry may change.
        case Step::Item: {
            const InventoryIndex e(in_.ConsumeIntegralInRange(0, InventoryIndex::last));
            mask.allow(s, kInventoryItem, e);
            mask.allow(s, kInventoryCount, e);
            SetInventoryEntry({image(), s}, e, byte(), byte());
            break;
        }
        // The whole item and count fields are allowed, since every entry may be rewritten.
        case Step::AllItems:
            mask.allowField(s, kInventoryItem);
            mask.allowField(s, kInventoryCount);
            SetAllItemCounts({image(), s}, byte());
            break;
        // Any byte values are written, and reading the name back must give the same bytes.
        case Step::LeaderName: {
            LeaderNameBytes name{};
            for (auto& b : name)
                b = byte();
            mask.allowField(s, kLeaderName);
            SetOpinionLeaderName({image(), s}, name);
            FUZZ_REQUIRE(ReadOpinionLeaderName({image(), s}) == name);
            break;
        }
        // Only the campaign form's controls change; the values reach the image at a later commit,
        // which allowCommit covers.
        case Step::CampaignFields:
            campaign().setFemale(in_.ConsumeBool());
            campaign().setFunds(in_.ConsumeIntegral<std::uint32_t>());
            campaign().setChaosFrame(in_.ConsumeIntegralInRange(-1000, 1000));
            campaign().setDays(in_.ConsumeIntegralInRange(-100000, 100000));
            break;
        // Bit n of the drawn word selects the stage whose ordinal is n: bits 0b101 pick ordinals 0
        // and 2. Reading the set back must give the same stages.
        case Step::Stages: {
            StageSet stages;
            const auto bits = in_.ConsumeIntegral<std::uint32_t>();
            for (auto stage : StageId::all())
                if (bits & (1u << stage.ordinal()))
                    stages.insert(stage);
            mask.allowField(s, kClearedStages);
            WriteClearedStages({image(), s}, stages);
            FUZZ_REQUIRE(ReadClearedStages({image(), s}) == stages);
            break;
        }
        // A new game may touch the first byte of the stage map, the new-game zeroed field and the
        // scenario block.
        case Step::NewGame:
            mask.allow(s, kClearedStages, StageMapByte(0));
            mask.allowField(s, kNewGameZeroed);
            mask.allowField(s, kScenarioBlock);
            campaign().newGame();
            break;
        // The commit before switching writes the old slot, so allowCommit runs while slot() is
        // still s. selectSlot must switch exactly when the target is enabled and otherwise stay on
        // s.
        case Step::Slot: {
            const SlotIndex to(in_.ConsumeIntegralInRange(0, SlotIndex::last));
            allowCommit(mask);
            const bool changed = session_.selectSlot(to);
            FUZZ_REQUIRE(changed == session_.slotEnabled(to));
            FUZZ_REQUIRE(slot() == (changed ? to : s));
            break;
        }
        // Reverting may commit first and rewrites the page's whole region; afterwards that region
        // must equal the pristine image.
        case Step::Revert: {
            const PageIndex page(in_.ConsumeIntegralInRange(0, PageIndex::last));
            const Region region = PageRegion(page);
            allowCommit(mask);
            mask.allowRange(s, region.first, region.length);
            session_.revertPage(page);
            // region.first is relative to the slot; fileOffset turns it into an index into the
            // file bytes.
            const auto first = static_cast<std::ptrdiff_t>(SaveImage::fileOffset(s, region.first));
            FUZZ_REQUIRE(std::equal(image().bytes().begin() + first, image().bytes().begin() + first + region.length,
                                    session_.pristineImage().bytes().begin() + first));
            break;
        }
        // A save may write the forms' fields and every slot checksum, and nothing else in the
        // working image.
        case Step::Save:
            allowCommit(mask);
            mask.allowChecksums();
            save();
            break;
        case Step::DiskChange:
            changeDisk();
            break;
        // Writes and backups fail one time in four and reads one in eight; the flags stay set
        // until the next DiskFailures step.
        case Step::DiskFailures:
            disk_.failWrites = in_.ConsumeIntegralInRange(0, 3) == 0;
            disk_.failBackups = in_.ConsumeIntegralInRange(0, 3) == 0;
            disk_.failReads = in_.ConsumeIntegralInRange(0, 7) == 0;
            break;
        case Step::Reopen:
            reopen(before);
            return false;
        }
        return true;
    }

    // Another program writes, shortens or deletes the file, or it comes back
    // as the editor last saw it.
    void changeDisk()
    {
        auto it = disk_.files.find(kPath);
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
            if (it != disk_.files.end() && !it->second.empty())
                it->second[in_.ConsumeIntegralInRange<std::size_t>(0, it->second.size() - 1)] = byte();
            break;
        case 1:
            if (it != disk_.files.end())
                it->second.resize(in_.ConsumeIntegralInRange<std::size_t>(0, it->second.size()));
            break;
        case 2:
            disk_.files.erase(kPath);
            break;
        default:
            disk_.files[kPath] = session_.pristineImage().bytes();
            break;
        }
    }

    // Snapshots the pristine image and the file on disk first, so each outcome can be checked
    // against the state before the call.
    void save()
    {
        const SaveImage pristineBefore = session_.pristineImage();
        const auto found = disk_.files.find(kPath);
        const std::optional<std::vector<std::uint8_t>> diskBefore =
            found == disk_.files.end() ? std::nullopt : std::optional(found->second);
        const bool backup = in_.ConsumeBool();
        const bool overwrite = in_.ConsumeBool();

        const Outcome out = session_.save({backup, overwrite});

        // Without the user's yes, only the file as the editor last saw it is replaced.
        const bool compared = !overwrite && diskBefore && !disk_.failReads;
        FUZZ_REQUIRE((out.warning == Warning::ChangedOnDisk) == (compared && *diskBefore != pristineBefore.bytes()));
        FUZZ_REQUIRE((out.warning == Warning::DeletedOnDisk) == (!overwrite && !diskBefore));
        const auto now = disk_.files.find(kPath);
        // A failed save leaves the pristine image and the file on disk as they were, or the file
        // still absent.
        if (!out.ok()) {
            // A failed write says why; the questions need no reason.
            FUZZ_REQUIRE((out.warning != Warning::WriteFailed && out.warning != Warning::BackupFailed)
                         || !out.detail.empty());
            FUZZ_REQUIRE(session_.pristineImage() == pristineBefore);
            FUZZ_REQUIRE(diskBefore ? now != disk_.files.end() && now->second == *diskBefore : now == disk_.files.end());
            return;
        }
        const SaveImage& written = session_.pristineImage();
        // On success the disk holds exactly the new pristine image, which keeps the size of the
        // file as opened.
        FUZZ_REQUIRE(now != disk_.files.end() && now->second == written.bytes());
        FUZZ_REQUIRE(written.size() == base_.size());
        // Only the first kImageSize bytes must match the working image; written keeps base_'s
        // length, tail included.
        FUZZ_REQUIRE(std::equal(written.bytes().begin(), written.bytes().begin() + kImageSize, image().bytes().begin()));
        for (auto s : SlotIndex::all())
            FUZZ_REQUIRE(StoredSlotChecksum({written, s}) == ComputeSlotChecksum({written, s}));
        // Outside the page regions and the checksums, the file is the one opened.
        ChangeMask pages(base_.size());
        // Compared against base_, not the previous save, so changes from every earlier save must
        // also stay inside the page regions.
        pages.allowChecksums();
        for (auto s : SlotIndex::all())
            for (auto p : PageIndex::all())
                pages.allowRange(s, PageRegion(p).first, PageRegion(p).length);
        FUZZ_REQUIRE(!pages.firstStray(SaveImage(base_), written));
        // A backup is made only when asked and the file existed; it holds the file as it was
        // before the write.
        if (backup && diskBefore) {
            FUZZ_REQUIRE(!out.backupPath.empty());
            FUZZ_REQUIRE(disk_.files.at(out.backupPath) == *diskBefore);
        } else {
            FUZZ_REQUIRE(out.backupPath.empty());
        }
        // Reopening the written bytes on a fresh store must load them unchanged into both images.
        test::FakeFileStore copy;
        copy.files[kPath] = now->second;
        SaveSession again(copy);
        FUZZ_REQUIRE(again.open(kPath).ok());
        FUZZ_REQUIRE(again.pristineImage() == written && again.workingImage() == written);
    }

    // Three outcomes: a successful open, a failure that keeps the loaded file, or a failure that
    // leaves nothing loaded, which ends the run.
    void reopen(const SaveImage& before)
    {
        const SaveImage pristineBefore = session_.pristineImage();
        const Outcome out = session_.open(kPath);
        if (out.ok()) {
            // base_ becomes the newly opened file, so later saves are compared against it.
            base_ = disk_.files.at(kPath);
            FUZZ_REQUIRE(session_.pristineImage().bytes() == base_ && session_.workingImage().bytes() == base_);
        } else if (session_.loaded()) {
            // A failed open keeps the file that was loaded, edits and all.
            FUZZ_REQUIRE(out.warning != Warning::NoSaveData);
            FUZZ_REQUIRE(session_.workingImage() == before && session_.pristineImage() == pristineBefore);
        } else {
            FUZZ_REQUIRE(out.warning == Warning::NoSaveData);
            FUZZ_REQUIRE(session_.workingImage().empty() && session_.pristineImage().empty());
        }
    }

    // A reference: the caller's provider must outlive the Run.
    FuzzedDataProvider& in_;
    std::vector<std::uint8_t> base_; // the file as last opened
    test::FakeFileStore disk_;
    SaveSession session_{disk_};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    // The demo save with a few bytes of the input written over it, so that
    // odd stored values meet the edits; sometimes with a tail past 8 KiB.
    std::vector<std::uint8_t> file = fuzz::DemoSave().bytes();
    // Up to 16 bytes are overwritten at random offsets; a patch can hit any byte, checksums
    // included.
    const int patches = in.ConsumeIntegralInRange(0, 16);
    for (int n = 0; n < patches; ++n)
        file[in.ConsumeIntegralInRange<std::size_t>(0, file.size() - 1)] = in.ConsumeIntegral<std::uint8_t>();
    // One time in eight, 1 to 64 bytes of 0xA5 are appended past the image.
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        file.resize(file.size() + in.ConsumeIntegralInRange(1, 64), 0xA5);

    Run run(in, std::move(file));
    // A file the session refuses to open ends the input with no steps.
    if (!run.open())
        return 0;
    // Stops when the input runs out or a failed reopen leaves nothing loaded.
    while (in.remaining_bytes() > 0 && run.loaded())
        run.step();
    return 0;
}
