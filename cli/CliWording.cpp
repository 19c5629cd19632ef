/*
 * Maps what the model reports to the command line's message texts through Say, so every message
 * follows the run's language. This covers file warnings and outcomes, refused unit edits, unit
 * check problems, checksum mismatches and the sex byte. ReadOutcomeWording builds on
 * OutcomeWording, which builds on WarningWording.
 */
#include "cli/CliWording.h"

#include "cli/CliLanguage.h"

#include <filesystem>
#include <system_error>

namespace valgard {

std::string WarningWording(Warning warning)
{
    switch (warning) {
    case Warning::None: return "";
    case Warning::FileMissing: return Say("the file does not exist");
    case Warning::NoSaveData: return Say("the file holds no save data");
    case Warning::NotOpen: return Say("no file is open");
    case Warning::TooShort: return Say("the file is too small (under 8192 bytes); it is not save data");
    case Warning::TooLong: return Say("the file is too large (over 1 MiB); it is not save data");
    case Warning::ReadFailed: return Say("the file cannot be read");
    case Warning::WriteFailed: return Say("the file could not be saved; the original file is unchanged");
    case Warning::BackupFailed: return Say("the backup file could not be made, so the save was stopped");
    case Warning::ChangedOnDisk: return Say("another program has changed the file since it was read");
    case Warning::DeletedOnDisk: return Say("another program has deleted the file since it was read");
    }
    // This is reached only for a Warning value that is none of the enumerators, such as one made
    // by a cast from an integer.
    return "";
}

std::string OutcomeWording(const Outcome& outcome)
{
    std::string text = WarningWording(outcome.warning);
    // The system's reason follows the warning untranslated. For example, ReadFailed with detail
    // "Permission denied" gives "the file cannot be read: Permission denied".
    if (!outcome.detail.empty())
        text += ": " + outcome.detail;
    return text;
}

std::string ReadOutcomeWording(const Outcome& outcome, const std::string& path)
{
    // The error_code overload keeps a failing status query from throwing. symlink_status looks at
    // the name itself, not its target, so a link to nothing still reports as a link. This check is
    // made only for FileMissing.
    std::error_code error;
    if (outcome.warning == Warning::FileMissing
        && std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return Say("the file does not exist: the name is a symbolic link to nothing");
    return OutcomeWording(outcome);
}

std::string UnitRefusalWording(UnitEditResult result, RosterIndex k)
{
    switch (result) {
    case UnitEditResult::Done: return {};
    case UnitEditResult::UnitFull: return Say("the unit cannot take more characters");
    case UnitEditResult::CellEmpty: return Say("there is no character on that cell");
    case UnitEditResult::StockFull: return Say("the stock is full");
    // k appears only in the NotInStock wording; every other result ignores it.
    case UnitEditResult::NotInStock: return Say("character {} is not in the stock", {std::to_string(k.value())});
    }
    return {};
}

std::string UnitProblemWording(const UnitProblem& p)
{
    // Both numbers are formatted for every kind, though only NoLeader and SeveralLeaders use
    // unitNumber and only three kinds use count.
    const std::string unit = std::to_string(p.unitNumber);
    const std::string count = std::to_string(p.count);
    switch (p.kind) {
    case UnitProblem::Kind::NoLeader: return Say("unit {} has no leader", {unit});
    case UnitProblem::Kind::SeveralLeaders: return Say("unit {} has {} leaders", {unit, count});
    case UnitProblem::Kind::Unregistered: return Say("{} is in no unit and not in the stock", {p.name});
    case UnitProblem::Kind::SeveralInStock: return Say("{} is in the stock {} times", {p.name, count});
    case UnitProblem::Kind::InUnitAndStock: return Say("{} is in a unit and in the stock", {p.name});
    case UnitProblem::Kind::SeveralInUnits: return Say("{} is in units {} times", {p.name, count});
    }
    return {};
}

std::string ChecksumMismatchWording(int slotNumber)
{
    return Say("slot {}: the stored checksum does not match the data", {std::to_string(slotNumber)});
}

// Any nonzero byte reads as female, so 2 gives "female".
std::string SexWording(unsigned sex) { return sex == 0 ? Say("male") : Say("female"); }

} // namespace valgard
