#pragma once

#include "model/SaveImage.h"
#include "model/Slot.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace valgard {

// Slots and characters carried between files as the JSON documents export
// writes: through the clipboard, a file or the command line. A paste works
// on a copy of the image and takes it only when the whole document was
// good: a refused document changes no byte.

// The export of one slot (every byte r = 2..2728 among its keys).
std::string SlotDocument(ConstSlot slot);
// One entry of the export's "characters" list.
std::string CharacterDocument(ConstSlot slot, RosterIndex i);

// What went wrong with a document: the import's message ("characters[3].lv:
// 300 is outside 0..255", "not JSON: ...").
struct TransferRefusal {
    std::string detail;
};

// Writes a slot document into slot s of image; the slot is in use afterwards
// when the document carries "slot_bytes" of a slot in use. A document
// without "slot_bytes" fills only a slot that is in use already.
std::optional<TransferRefusal> PasteSlotDocument(SaveImage& image, SlotIndex s, std::string_view text);
// The same for a document already parsed (import checks its version and
// slot first).
std::optional<TransferRefusal> PasteSlotDocument(SaveImage& image, SlotIndex s, const nlohmann::json& doc);
// Writes a character document into roster entry i of slot s; the entry's
// leader bit stays (see ImportCharacterJson).
std::optional<TransferRefusal> PasteCharacterDocument(SaveImage& image, SlotIndex s, RosterIndex i,
                                                      std::string_view text);

// Cheap looks at a text, for enabling the paste commands: a JSON object
// with the keys of a slot document ("slot_bytes" or "characters"), or of a
// character document ("name" and "kind", no "characters").
bool LooksLikeSlotDocument(std::string_view text);
bool LooksLikeCharacterDocument(std::string_view text);

} // namespace valgard
