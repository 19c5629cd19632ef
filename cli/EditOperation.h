#pragma once

#include "editor/SaveSession.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valgard {

// What the operations of one edit share: the session with the slot
// selected. Operations go through its forms as the editor's pages do, so the
// roster list's texts are the editor's (a character marked absent shows
// "（空白）": stock.fill skips it, and a unit cell it stands on counts as
// empty), typed values wait for the commit before the save (a "newgame"
// leaves the days as they were), and the commit brings the values the
// forms hold into their fields' ranges.
struct EditContext {
    SaveSession& session;

    SaveImage& image() { return session.workingImage(); }
    SlotIndex slot() const { return session.slotIndex(); }
    // The character form with i shown, as after a click on its roster entry.
    CharacterForm& chara(RosterIndex i);
    UnitForm& unit(UnitIndex u);
    CampaignForm& campaign() { return session.campaignForm(); }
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
    static std::string Summary();
    // Every key Parse takes, as the shell completions offer it: "funds=",
    // "chara.I.lv=", "unit.U.place=", and "newgame" and "stock.fill" without
    // a value; I, U, P and E stand for a roster entry, a unit, a tarot place
    // and an inventory entry.
    static std::vector<std::string> Keys();

    using Action = std::function<std::optional<std::string>(EditContext&)>;

private:
    EditOperation(std::string text, Action action) : text_(std::move(text)), action_(std::move(action)) {}

    std::string text_;
    Action action_;
};

} // namespace valgard
