#pragma once

#include "model/FileOutcome.h"
#include "model/UnitCheck.h"
#include "model/Units.h"

#include <string>

namespace valgard {

// The command line speaks English: its words for what the model reports.
// The editor words the same facts in the interface's language.
const char* WarningWording(Warning warning);
// The session's warning on one line, with the system's reason after it.
std::string OutcomeWording(const Outcome& outcome);
// A unit edit the model refused; empty for Done.
std::string UnitRefusalWording(UnitEditResult result, RosterIndex k);
std::string UnitProblemWording(const UnitProblem& problem);
std::string ChecksumMismatchWording(int slotNumber);
// The opinion leader's sex byte: 0 male, anything else female.
const char* SexWording(unsigned sex);

} // namespace valgard
