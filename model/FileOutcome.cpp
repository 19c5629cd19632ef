/*
 * Turns a Warning into the editor's shared text and adds the path and system reason, when there is
 * one, on a second line.
 */
#include "FileOutcome.h"

#include "Messages.h"

namespace valgard {

const char* WarningText(Warning w)
{
    switch (w) {
    case Warning::None: return "";
    case Warning::FileMissing: return msg::kFileMissing;
    case Warning::NoSaveData: return msg::kNoSaveData;
    case Warning::NotOpen: return msg::kNotOpen;
    case Warning::TooShort: return msg::kTooShort;
    case Warning::TooLong: return msg::kTooLong;
    case Warning::ReadFailed: return msg::kReadFailed;
    case Warning::WriteFailed: return msg::kWriteFailed;
    case Warning::BackupFailed: return msg::kBackupFailed;
    case Warning::ChangedOnDisk: return msg::kChangedOnDisk;
    case Warning::DeletedOnDisk: return msg::kDeletedOnDisk;
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

std::string Outcome::message() const
{
    std::string text = WarningText(warning);
    // Without a detail only the warning text is returned, which is empty for None.
    if (!detail.empty())
        text += "\n" + (path.empty() ? detail : path + ": " + detail);
    return text;
}

} // namespace valgard
