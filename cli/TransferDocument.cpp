/*
 * Turns a slot or one character into versioned JSON text, and pastes such text back into a save
 * image. Each paste parses the text into an object, then writes into a copy of the image. Bad
 * JSON, the wrong kind of document or an unused slot therefore leaves the image untouched and
 * comes back as a TransferRefusal rather than an exception. The LooksLike checks parse quietly and
 * inspect only keys, to tell what a clipboard text holds.
 */
#include "cli/TransferDocument.h"

#include "cli/CliError.h"
#include "cli/CliLanguage.h"
#include "cli/SlotImport.h"
#include "cli/SlotJson.h"
#include "model/Checksum.h"

#include <nlohmann/json.hpp>

namespace valgard {

namespace {

// The document as an object, or a refusal.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::optional<TransferRefusal>& refusal)
{
    // ParseSlotJson's CliError becomes the refusal's text; valid JSON that is not an object, such
    // as an array, is refused as well.
    try {
        nlohmann::json doc = ParseSlotJson(text);
        if (doc.is_object())
            return doc;
        refusal = TransferRefusal{Say("expected a JSON object")};
    } catch (const CliError& e) {
        refusal = TransferRefusal{e.what()};
    }
    return std::nullopt;
}

// The write goes into a copy that replaces the image only on success, so an import that throws
// part way leaves the image as it was; only CliError is caught, and any other exception
// propagates.
template <class Write>
std::optional<TransferRefusal> WriteOnCopy(SaveImage& image, const nlohmann::json& doc, Write&& write)
{
    SaveImage copy = image;
    try {
        write(copy, doc);
    } catch (const CliError& e) {
        return TransferRefusal{e.what()};
    }
    image = std::move(copy);
    return std::nullopt;
}

bool HasKey(const nlohmann::json& doc, const char* key) { return doc.find(key) != doc.end(); }

// The keys export writes for one character and not for a slot.
bool IsCharacterDocument(const nlohmann::json& doc)
{
    // A character document has "kind" and "name"; a document carrying both is still a slot if it
    // also has "characters".
    return HasKey(doc, "kind") && HasKey(doc, "name") && !HasKey(doc, "characters");
}

std::optional<nlohmann::json> QuietParse(std::string_view text)
{
    // Not every clipboard text is JSON; that is no error here. The parser
    // would stop at a NUL byte and read a text cut short there.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    // With exceptions off, a parse failure yields a discarded value instead of throwing.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    return doc;
}

} // namespace

std::string SlotDocument(ConstSlot slot) { return Versioned(SlotToJson(slot)).toText(); }

std::string CharacterDocument(ConstSlot slot, RosterIndex i) { return Versioned(CharaJson(slot, i)).toText(); }

std::optional<TransferRefusal> PasteSlotDocument(SaveImage& image, SlotIndex s, std::string_view text)
{
    std::optional<TransferRefusal> refusal;
    const auto doc = ParseObject(text, refusal);
    return doc ? PasteSlotDocument(image, s, *doc) : refusal;
}

namespace {

std::optional<TransferRefusal> PasteCharacterDocument(SaveImage& image, SlotIndex s, RosterIndex i,
                                                      const nlohmann::json& doc)
{
    return WriteOnCopy(image, doc, [s, i](SaveImage& copy, const nlohmann::json& doc) {
        // A slot document pasted onto one character is refused here, before any import starts.
        if (HasKey(doc, "characters"))
            throw CliError(ExitCode::Usage, Say("a whole slot, not one character"));
        ImportCharacterJson({copy, s}, i, doc);
    });
}

} // namespace

std::optional<TransferRefusal> PasteSlotDocument(SaveImage& image, SlotIndex s, const nlohmann::json& doc)
{
    return WriteOnCopy(image, doc, [s](SaveImage& copy, const nlohmann::json& doc) {
        if (IsCharacterDocument(doc))
            throw CliError(ExitCode::Usage, Say("one character, not a whole slot"));
        // Text without "slot_bytes" can only overwrite a slot already in use; the message counts
        // from 1, so SlotIndex 1 reads "slot 2".
        if (!HasKey(doc, "slot_bytes") && !SlotInUse({copy, s}))
            throw CliError(ExitCode::Usage, Say("slot {} is not in use; only a whole-slot document (with "
                                                "\"slot_bytes\", as export writes it) fills it",
                                                {std::to_string(s.value() + 1)}));
        ImportSlotJson({copy, s}, doc);
    });
}

std::optional<TransferRefusal> PasteCharacterDocument(SaveImage& image, SlotIndex s, RosterIndex i,
                                                      std::string_view text)
{
    std::optional<TransferRefusal> refusal;
    const auto doc = ParseObject(text, refusal);
    return doc ? PasteCharacterDocument(image, s, i, *doc) : refusal;
}

bool LooksLikeSlotDocument(std::string_view text)
{
    const auto doc = QuietParse(text);
    // Either key suffices, so text with "characters" but no "slot_bytes" counts here even though
    // pasting it into an empty slot is refused.
    return doc && (HasKey(*doc, "slot_bytes") || HasKey(*doc, "characters"));
}

bool LooksLikeCharacterDocument(std::string_view text)
{
    const auto doc = QuietParse(text);
    return doc && IsCharacterDocument(*doc);
}

} // namespace valgard
