#pragma once

#include "FileStore.h"
#include "SaveImage.h"
#include "SlotPages.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace valgard {

// What a file command asks the front end to show. Texts are in Messages.h;
// detail carries the system's reason for read and write failures.
enum class Warning {
    None,
    FileMissing,   // ファイルが存在しません
    NoSaveData,    // セーブデータがありません
    NotOpen,       // 現在ファイルを開いていません
    TooShort,
    TooLong,
    ReadFailed,
    WriteFailed,
    BackupFailed,
    ChangedOnDisk, // a question: overwrite a file another program changed?
    DeletedOnDisk, // a question: write again a file another program deleted?
};

const char* WarningText(Warning w);

struct Outcome {
    Warning warning = Warning::None;
    // The file concerned and the reason, for read and write failures.
    std::string path;
    std::string detail;
    // The backup written by a save, if any.
    std::string backupPath;
    // The save overwrote the file in place (a hard link, another owner).
    bool inPlace = false;
    // An open that found no save data asks the open dialog to forget its name.
    bool clearDialogName = false;

    bool ok() const { return warning == Warning::None; }
    // The full text for a warning box.
    std::string message() const;
};

struct SaveOptions {
    bool backup = false;
    // Write even when the file on disk no longer equals the file as last read
    // or written (the user confirmed the ChangedOnDisk or DeletedOnDisk question).
    bool overwriteChanged = false;
};

// The open file: the working and pristine images, the path, the selected
// slot, and the open / select / revert / save sequences. Plain C++; files go
// through a FileStore and the pages through SlotPages.
class SaveSession {
public:
    explicit SaveSession(FileStore& store);

    void setPages(SlotPages* pages) { pages_ = pages; }

    SaveImage& workingImage() { return working_; }
    const SaveImage& workingImage() const { return working_; }
    const SaveImage& pristineImage() const { return pristine_; }
    // The path last named by the user (kept even when its open failed).
    const std::string& fileName() const { return fileName_; }
    void setFileName(const std::string& path) { fileName_ = path; }
    // The file whose bytes are loaded, the one a save writes.
    const std::string& loadedPath() const { return loadedPath_; }
    SlotIndex slotIndex() const { return slot_; }

    bool loaded() const { return loaded_; }
    bool slotEnabled(SlotIndex s) const { return enabled_[s.value()]; }
    std::optional<SlotIndex> checkedSlot() const { return loaded_ ? std::optional(slot_) : std::nullopt; }

    // Names the path (fileName) and opens it. A failure keeps the file that
    // was loaded before; only "no save data" returns to the no-file state.
    Outcome open(const std::string& path);
    // Selects a slot in use: commits the pages into the slot left, decodes the new one.
    bool selectSlot(SlotIndex s);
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
    // Commits the pages, recomputes the checksums and writes the image to
    // path; expected, when given, is what the file must still hold.
    Outcome writeTo(const std::string& path, bool backup, const std::vector<std::uint8_t>* expected);

    FileStore& store_;
    SlotPages* pages_ = nullptr;
    SaveImage working_{kImageSize};
    SaveImage pristine_{kImageSize};
    std::string fileName_;
    std::string loadedPath_;
    SlotIndex slot_{0};
    bool loaded_ = false;
    std::array<bool, 3> enabled_{};
};

Region PageRegion(PageIndex page);

} // namespace valgard
