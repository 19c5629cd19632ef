#include "cli/CliWording.h"

namespace valgard {

const char* WarningWording(Warning warning)
{
    switch (warning) {
    case Warning::None: return "";
    case Warning::FileMissing: return "the file does not exist";
    case Warning::NoSaveData: return "the file holds no save data";
    case Warning::NotOpen: return "no file is open";
    case Warning::TooShort: return "the file is too small (under 8192 bytes); it is not save data";
    case Warning::TooLong: return "the file is too large (over 1 MiB); it is not save data";
    case Warning::ReadFailed: return "the file cannot be read";
    case Warning::WriteFailed: return "the file could not be saved; the original file is unchanged";
    case Warning::BackupFailed: return "the backup file could not be made, so the save was stopped";
    case Warning::ChangedOnDisk: return "another program has changed the file since it was read";
    case Warning::DeletedOnDisk: return "another program has deleted the file since it was read";
    }
    return "";
}

std::string OutcomeWording(const Outcome& outcome)
{
    std::string text = WarningWording(outcome.warning);
    if (!outcome.detail.empty())
        text += ": " + outcome.detail;
    return text;
}

std::string UnitRefusalWording(UnitEditResult result, RosterIndex k)
{
    switch (result) {
    case UnitEditResult::Done: return {};
    case UnitEditResult::UnitFull: return "the unit cannot take more characters";
    case UnitEditResult::CellEmpty: return "there is no character on that cell";
    case UnitEditResult::StockFull: return "the stock is full";
    case UnitEditResult::NotInStock: return "character " + std::to_string(k.value()) + " is not in the stock";
    }
    return {};
}

std::string UnitProblemWording(const UnitProblem& p)
{
    const std::string unit = "unit " + std::to_string(p.unitNumber);
    const std::string count = std::to_string(p.count);
    switch (p.kind) {
    case UnitProblem::Kind::NoLeader: return unit + " has no leader";
    case UnitProblem::Kind::SeveralLeaders: return unit + " has " + count + " leaders";
    case UnitProblem::Kind::Unregistered: return p.name + " is in no unit and not in the stock";
    case UnitProblem::Kind::SeveralInStock: return p.name + " is in the stock " + count + " times";
    case UnitProblem::Kind::InUnitAndStock: return p.name + " is in a unit and in the stock";
    case UnitProblem::Kind::SeveralInUnits: return p.name + " is in units " + count + " times";
    }
    return {};
}

std::string ChecksumMismatchWording(int slotNumber)
{
    return "slot " + std::to_string(slotNumber) + ": the stored checksum does not match the data";
}

const char* SexWording(unsigned sex) { return sex == 0 ? "male" : "female"; }

} // namespace valgard
