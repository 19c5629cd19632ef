#pragma once

#include "model/FileOutcome.h"
#include "model/FileStore.h"
#include "model/SaveImage.h"
#include "model/SlotDifference.h"

#include <array>
#include <string>
#include <vector>

namespace valgard {

// A file read as a save: its bytes and the slots that hold save data, or
// why it is none (missing, unreadable, too short or too long, no slot in use).
struct SaveRead {
    Warning warning = Warning::None;
    std::string detail; // the system's reason for ReadFailed
    SaveImage image;
    std::array<bool, 3> inUse{};

    bool ok() const { return warning == Warning::None; }
};

SaveRead ReadSave(FileStore& store, const std::string& path);

// What differs between two saves: the fields of the three slots and the
// bytes past them.
struct SaveComparison {
    std::vector<SlotDifference> slotChanges;
    std::vector<ByteRun> outside;

    // How many fields changed, as a user counts them: every named field and
    // every run of unnamed bytes, without the checksums, which follow from
    // the rest; only when nothing else differs are the checksums counted.
    int changedFields() const;
};

SaveComparison CompareSaveFiles(const SaveImage& before, const SaveImage& after);

// One side of a change as a view shows both side by side: the value as the
// command line's diff writes it, the opinion leader's name also as text, the
// cleared stages as their numbers with runs as ranges ("1-5 7", "-" for
// none), and of a run longer than
// kSideBytesShown its first bytes followed by an ellipsis.
inline constexpr std::size_t kSideBytesShown = 16;
std::string ChangeSideText(const FieldChange& change, bool after);

} // namespace valgard
