#pragma once

#include "editor/CampaignForm.h"
#include "editor/CharacterForm.h"
#include "editor/SaveFiles.h"
#include "editor/UnitForm.h"
#include "model/EditDescription.h"
#include "model/EditRecorder.h"
#include "model/FileOutcome.h"
#include "model/FileStore.h"
#include "model/SaveImage.h"
#include "model/Slot.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace valgard {

// What a change of the session touched, as its observers are told.
struct SessionChange {
    // The working image changed (an edit, an undo, a commit, a revert).
    bool bytes = false;
    // The forms were filled anew from the image: every page redraws whole.
    bool decoded = false;
    // Another file, slot or saved state: titles, menus, marks.
    bool file = false;
    // The held values of a page changed (typed, not committed yet).
    bool pending = false;
    // An undo or redo: the place of its step, to be shown.
    std::optional<EditPlace> shown;
};

// The open file: the working and pristine images, the path, the selected
// slot, what the three pages hold (their forms), the undo history, and the
// open / select / revert / save sequences. Plain C++; files go through a
// FileStore.
//
// Every change of the save goes through change(): the edit runs, the bytes
// it changed become one undo step named by its subject, and the observers
// are told once. A decode fills the forms from the selected slot, in a
// fixed order (the unit cells and the stock show the roster list's texts
// decoded before them). A commit writes what the forms hold into the slot.
class SaveSession {
public:
    using Observer = std::function<void(const SessionChange&)>;

    explicit SaveSession(FileStore& store);
    // The forms refer to this session's image and slot.
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    // Observers are told after every change, in the order they were added.
    int addObserver(Observer observer);
    void removeObserver(int id);

    // The door for every change of the save. Runs edit (which writes the
    // working image through the forms or the record operations) and records
    // what it changed as one step about subject; without a subject, the
    // step is named from the fields it touched. A change that only wrote
    // back stored values as the editor shows them is no step. Returns true
    // when a step was recorded.
    template <class Edit>
    bool change(const std::optional<ChangeSubject>& subject, Edit&& edit)
    {
        const bool settled = settleReset();
        std::forward<Edit>(edit)();
        return recordChange(subject, false, settled);
    }
    // As change(), and the forms are decoded again afterwards (an edit that
    // changes more than the page that made it shows).
    template <class Edit>
    bool changeAndDecode(const std::optional<ChangeSubject>& subject, Edit&& edit)
    {
        const bool settled = settleReset();
        std::forward<Edit>(edit)();
        return recordChange(subject, true, settled);
    }
    // The values a page holds changed (typed, not committed): unsaved at once.
    void pendingChanged();
    // Commits the held values as a step of their own, as every commit point does.
    bool commitPending();

    // The history of the open file: what undo and redo would apply, the
    // saved state, the cap of EditHistory.
    const EditHistory& history() const { return recorder_.history(); }
    // Undoes or redoes the next step: commits the held values first, shows
    // the slot, character and unit of the step, applies its bytes, decodes,
    // and tells the observers where it was (SessionChange::shown).
    bool undo();
    bool redo();
    // Walks the history to position (the number of steps applied, 0..count):
    // commits the held values first, as undo does, then undoes or redoes
    // step by step and tells the observers once, showing the place of the
    // last step walked. False when nothing was walked (already there, or no
    // such position once the held values are a step).
    bool goTo(std::size_t position);
    // What a commit now would change, without keeping it: the subject of
    // the typed values, or nothing.
    std::optional<ChangeSubject> pendingChange();
    // Away from the saved state, or a typed value that is not stored yet.
    bool modified();
    // The page the user works on, for the place of a step no field names.
    void setActivePage(PageIndex page) { page_ = page; }
    PageIndex activePage() const { return page_; }

    // Whoever may write through a form or the image by hand forgets the
    // preview the session keeps (see preview()).
    CharacterForm& characterForm() { forgetPreview(); return character_; }
    const CharacterForm& characterForm() const { return character_; }
    UnitForm& unitForm() { forgetPreview(); return unit_; }
    const UnitForm& unitForm() const { return unit_; }
    CampaignForm& campaignForm() { forgetPreview(); return campaign_; }
    const CampaignForm& campaignForm() const { return campaign_; }

    SaveImage& workingImage() { forgetPreview(); return working_; }
    const SaveImage& workingImage() const { return working_; }
    const SaveImage& pristineImage() const { return pristine_; }
    // The path last named by the user (kept even when its open failed).
    const std::string& fileName() const { return fileName_; }
    void setFileName(const std::string& path) { fileName_ = path; }
    // The file whose bytes are loaded, the one a save writes.
    const std::string& loadedPath() const { return loadedPath_; }
    SlotIndex slotIndex() const { return slot_; }
    // The selected slot of the working image, for record operations.
    Slot slot() { return {working_, slot_}; }
    ConstSlot slot() const { return {working_, slot_}; }

    bool loaded() const { return loaded_; }
    bool slotEnabled(SlotIndex s) const { return enabled_[s.value()]; }
    std::optional<SlotIndex> checkedSlot() const { return loaded_ ? std::optional(slot_) : std::nullopt; }

    // Names the path (fileName) and opens it. A failure keeps the file that
    // was loaded before; only "no save data" returns to the no-file state.
    // withoutSaveData: a file of the right size whose slots are all unused
    // is loaded too (none enabled, slot 1 selected), for writing a whole
    // slot into it.
    Outcome open(const std::string& path, bool withoutSaveData = false);
    // Selects a slot in use: commits the pages into the slot left, decodes the new one.
    bool selectSlot(SlotIndex s);
    // Selects a slot in use and decodes it without committing into the slot
    // left: for a front end that has let nobody edit yet (the command line
    // right after the open).
    bool showSlot(SlotIndex s);
    // Reverts a page of the selected slot to the pristine bytes: one step.
    void revertPage(PageIndex page);
    // What a save would write now: the held values committed into a copy
    // (or not, commitPending false), every checksum recomputed, the tail of
    // a longer file as it was read. The working image stays as it is. The
    // views all ask after one change: the answer is kept until the next
    // change is announced or a form or the image is handed out for writing.
    SaveImage preview(bool commitPending = true);
    // Commits the held values (when options.commitPages) as a step and
    // writes the preview.
    Outcome save(const SaveOptions& options);
    // Writes image, a preview taken just before, as it is; the working image
    // takes its bytes. For a front end that reports the preview first.
    Outcome write(const SaveImage& image, const SaveOptions& options);
    // Writes the working image with its checksums to another file, atomically,
    // which then is the file being edited. The file there, if any, is replaced
    // (after a backup when the option is on).
    Outcome saveAs(const std::string& path, const SaveOptions& options);

    // The loaded file as it is on disk now against the file as last read or
    // written: contents, not times. The image when it changed.
    struct DiskState {
        enum class Status { Same, Changed, Missing, NotSave };
        Status status = Status::Same;
        SaveImage image;
    };
    DiskState readDisk();
    // Reads the loaded file again: its bytes become the file as read and,
    // through the door, the working bytes (one step, "再読み込み", so an undo
    // brings back what was shown before; typed values are committed as their
    // own step first). The slot, character and unit shown stay (the slot
    // unless it no longer holds save data). Afterwards nothing is unsaved.
    // A file that is no save any more is refused and nothing changes.
    // changes, when given, receives what differs from the file as last read.
    Outcome reload(SaveComparison* changes = nullptr);
    // Takes the save in backupPath whole into the working image as one step;
    // only the next save writes it. A file that is no save is refused.
    Outcome restore(const std::string& backupPath);
    // Takes the bytes of the given fields from another save (of at least
    // 8,191 bytes) into the working image as one step, "values taken"; typed
    // values are committed as their own step first. A marker taken makes its
    // slot one in use or an empty one, as a pasted or cleared slot does.
    bool takeValues(const SaveImage& other, const std::vector<PlacedField>& fields);
    // Whether the working image, edited so, would still have a slot in use:
    // a file with none holds no save data and cannot be opened again. Asked
    // before such an edit (clearing a slot, taking a marker); nothing changes.
    bool keepsASlotInUse(const std::function<void(SaveImage&)>& edit) const;

    // Fills the forms from the image and tells the observers.
    void decodeSlot();
    // Writes the held values into the image, outside the history: for
    // front ends that keep none (the command line's import and edit
    // paths, the fuzzers). Editors use commitPending().
    void commitPages();

private:
    // Records what changed since the last step (see change()).
    // `settled`: the last step was amended just before (see settleReset), so
    // the observers are told of changed bytes even when no step is recorded.
    bool recordChange(const std::optional<ChangeSubject>& subject, bool decode, bool settled);
    // The new-game reset zeroes the elapsed days in the slot while the page
    // keeps showing them, for the next commit to write back. Whether that
    // is so now: the reset is the last step, and the page shows the days
    // the slot held before it.
    bool resetDaysPending() const;
    // Writes those days back as part of the reset's own step (one undo
    // restores every byte of it), before any other change is recorded.
    // True when it did.
    bool settleReset();
    void notify(const SessionChange& change);
    void decodeForms();
    SaveImage buildPreview(bool commitPending);
    void forgetPreview()
    {
        preview_.reset();
        pending_.reset();
    }
    EditPlace placeOf(const ChangeDescription& change) const;
    bool step(bool forward);
    // Applies the next step's bytes after selecting its slot, character and
    // unit; nothing is decoded or told. The place of the step, or none.
    std::optional<EditPlace> applyStep(bool forward);
    // After steps were applied: shows the place, decodes, tells.
    void stepped(const EditPlace& place);
    void restorePageBytes(PageIndex page);
    // The slots in use as the working image has them now (a slot pasted or
    // cleared, or such a step undone); a selected slot no longer in use
    // gives way to the first one in use. True when anything changed.
    bool refreshSlotsInUse();
    // Writes next to path; expected, when given, is what the file must still hold.
    Outcome writeTo(const std::string& path, const SaveImage& next, const SaveOptions& options,
                    const std::vector<std::uint8_t>* expected);

    FileStore& store_;
    SaveImage working_{kImageSize};
    SaveImage pristine_{kImageSize};
    std::string fileName_;
    std::string loadedPath_;
    SlotIndex slot_{0};
    // The forms work on working_ and slot_ (declared before them).
    CharacterForm character_{working_, slot_};
    UnitForm unit_{working_, slot_, character_};
    CampaignForm campaign_{working_, slot_};
    EditRecorder recorder_;
    std::optional<SaveImage> preview_;
    std::optional<std::optional<ChangeSubject>> pending_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 0;
    // Observers are being told; held values that change meanwhile (a page
    // redrawing its fields) are told once, after them.
    bool notifying_ = false;
    bool pendingWhileNotifying_ = false;
    PageIndex page_{0};
    bool loaded_ = false;
    std::array<bool, 3> enabled_{};
};

} // namespace valgard
