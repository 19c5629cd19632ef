#pragma once

#include "model/FileOutcome.h"
#include "model/UnitCheck.h"
#include "model/Units.h"

#include <string>

namespace valgard {

// The command line's words for what the model reports, in its language.
std::string WarningWording(Warning warning);
// The session's warning on one line, with the system's reason after it.
std::string OutcomeWording(const Outcome& outcome);
// The outcome of reading the file `path`: as OutcomeWording, and a missing
// file whose name is a symbolic link to nothing is said to be one.
std::string ReadOutcomeWording(const Outcome& outcome, const std::string& path);
// A unit edit the model refused; empty for Done.
std::string UnitRefusalWording(UnitEditResult result, RosterIndex k);
std::string UnitProblemWording(const UnitProblem& problem);
std::string ChecksumMismatchWording(int slotNumber);
// The opinion leader's sex byte: 0 male, anything else female.
std::string SexWording(unsigned sex);

} // namespace valgard
