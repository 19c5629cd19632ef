#pragma once

#include <string>

namespace valgard {

// What a file command asks the front end to show; each front end words it.
// detail carries the system's reason for read and write failures.
enum class Warning {
    None,
    FileMissing,
    NoSaveData,
    NotOpen,       // a command that needs an open file
    TooShort,
    TooLong,
    ReadFailed,
    WriteFailed,
    BackupFailed,
    ChangedOnDisk, // a question: overwrite a file another program changed?
    DeletedOnDisk, // a question: write again a file another program deleted?
};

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
};

struct SaveOptions {
    bool backup = false;
    // Write even when the file on disk no longer equals the file as last read
    // or written (the user confirmed the ChangedOnDisk or DeletedOnDisk question).
    bool overwriteChanged = false;
    // Commit what the pages hold before writing, as every save of the editor
    // does. The command line's import writes stored values as given and
    // turns it off.
    bool commitPages = true;
};

} // namespace valgard
