#pragma once

#include "model/SaveImage.h"
#include "model/Units.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace valgard {

// What the operations of one edit share: the image, the slot, and the
// roster list's texts as the editor would keep them while the user works
// (a character marked absent shows "（空白）" and is skipped by stock.fill).
struct EditContext {
    SaveImage& image;
    SlotIndex slot;
    DisplayNames names;
};

// One KEY=VALUE operation of `edit`, checked when parsed and applied later
// through the same model operation the editor uses.
class EditOperation {
public:
    // Throws CliError (usage) for an unknown key or a value outside the
    // range the editor allows; nothing is touched then.
    static EditOperation Parse(std::string_view text);

    // Applies the operation to the image. Returns the refusal when the model
    // refuses (unit full, stock full, empty cell, not in the stock); the
    // image is unchanged then.
    std::optional<std::string> apply(EditContext& context) const;

    const std::string& text() const { return text_; }

    // The operations with their values, for --help.
    static const char* Summary();

    using Action = std::function<std::optional<std::string>(EditContext&)>;

private:
    EditOperation(std::string text, Action action) : text_(std::move(text)), action_(std::move(action)) {}

    std::string text_;
    Action action_;
};

} // namespace valgard
