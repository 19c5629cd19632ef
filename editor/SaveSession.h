#pragma once

#include "editor/CampaignForm.h"
#include "editor/CharacterForm.h"
#include "editor/UnitForm.h"
#include "model/FileOutcome.h"
#include "model/FileStore.h"
#include "model/SaveImage.h"
#include "model/Slot.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace valgard {

// The open file: the working and pristine images, the path, the selected
// slot, what the three pages hold (their forms), and the open / select /
// revert / save sequences. Plain C++; files go through a FileStore.
//
// A decode fills the forms from the selected slot, in a fixed order (the
// unit cells and the stock show the roster list's texts decoded before
// them), and then tells the listener, so that a window can redraw. A commit
// writes what the forms hold into the slot.
class SaveSession {
public:
    explicit SaveSession(FileStore& store);
    // The forms refer to this session's image and slot.
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    // Called after every decode of the forms.
    void setDecodeListener(std::function<void()> listener) { decoded_ = std::move(listener); }

    CharacterForm& characterForm() { return character_; }
    const CharacterForm& characterForm() const { return character_; }
    UnitForm& unitForm() { return unit_; }
    const UnitForm& unitForm() const { return unit_; }
    CampaignForm& campaignForm() { return campaign_; }
    const CampaignForm& campaignForm() const { return campaign_; }

    SaveImage& workingImage() { return working_; }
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
    Outcome open(const std::string& path);
    // Selects a slot in use: commits the pages into the slot left, decodes the new one.
    bool selectSlot(SlotIndex s);
    // Selects a slot in use and decodes it without committing into the slot
    // left: for a front end that has let nobody edit yet (the command line
    // right after the open).
    bool showSlot(SlotIndex s);
    // Reverts a page of the selected slot to the pristine bytes.
    void revertPage(PageIndex page);
    Outcome save(const SaveOptions& options);
    // Writes the working image with its checksums to another file, atomically,
    // which then is the file being edited. The file there, if any, is replaced
    // (after a backup when the option is on).
    Outcome saveAs(const std::string& path, const SaveOptions& options);

    void decodeSlot();
    void commitPages();
    void restorePageBytes(PageIndex page);

private:
    // Commits the pages (unless told not to), recomputes the checksums and
    // writes the image to path; expected, when given, is what the file must
    // still hold.
    Outcome writeTo(const std::string& path, const SaveOptions& options, const std::vector<std::uint8_t>* expected);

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
    std::function<void()> decoded_;
    bool loaded_ = false;
    std::array<bool, 3> enabled_{};
};

} // namespace valgard
