#pragma once

#include "model/FileOutcome.h"
#include "model/BoundedIndex.h"

#include <QString>

#include <vector>

namespace valgard {

// The shared texts of model/Messages.h in the interface's language. The
// model stays free of Qt; its texts are translated here, in the context
// "Messages" (scripts/update-translations hands them to lupdate).
QString messageText(const char* text);
// A session's warning in the interface's language, with the system's
// reason on the next line.
QString outcomeText(const Outcome& outcome);
// Slot numbers as the menu shows them, joined for a message: "1、3" ("1, 3").
QString slotNumbersText(const std::vector<SlotIndex>& numbers);

} // namespace valgard
